// Fixture of the accounting tests.
#include "EntornoAsiento.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Constantes.h"
#include "session/Sesion.h"

#include <QFile>
#include <memory>

namespace {

// The demo database is built once per run; every test works on its own copy.
QString baseDemo() {
    // Both statics outlive each test, so the demo database is built on the first call only and
    // kept in a folder that lasts until the process exits.
    static std::unique_ptr<QTemporaryDir> dir;
    static QString archivo;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        archivo = dir->filePath(QStringLiteral("EMPRESA_DEMO.db"));
        QString error;
        // A failed build is reported, yet the path is still returned, so SetUp's copy then fails
        // its assertion.
        if (!empresa::crearBaseDemo(archivo, &error)) ADD_FAILURE() << error.toStdString();
    }
    return archivo;
}

}  // namespace

void EntornoAsiento::SetUp() {
    EntornoPrograma::SetUp();
    ASSERT_TRUE(dir_.isValid());
    // Resets this accounting global before each test so a value set by one test cannot reach the
    // next.
    accounting::gTalonario() = 0;
    // The copy is named EMPRESA.db because conectar() opens the database EMPRESA in dir_.
    ASSERT_TRUE(QFile::copy(baseDemo(), dir_.filePath(QStringLiteral("EMPRESA.db"))));
}

void EntornoAsiento::TearDown() {
    EntornoPrograma::TearDown();
}

void EntornoAsiento::ejecutar(const QString& sql) {
    ASSERT_FALSE(conectado_) << "fixture rows go in before the connection opens";
    // Each call opens its own writable connection to the file, which is why rows must be in place
    // before the shared connection is opened.
    BaseSqlite(dir_.filePath(QStringLiteral("EMPRESA.db")), BaseSqlite::Escritura).ejecutar(sql);
}

void EntornoAsiento::configurar(const QString& clave, const QString& valor) {
    // Deletes first so the key exists at most once. A null value stops after the delete, while an
    // empty non-null text stores an empty value.
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
    if (!valor.isNull()) {
        ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')").arg(clave, valor));
    }
}

void EntornoAsiento::agregarLinea(const Linea& l) {
    // Wraps a text in quotes and doubles any inner quote, so V'E becomes 'V''E'. numero,
    // cabimporte and cabcuenta skip this and go in as SQL values.
    auto texto = [](const QString& t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; };
    // Each multi-argument arg() fills the lowest remaining placeholders: the first call takes %3
    // to %7, importe takes %8 as, for example, "100.00", and the last call takes %9 to %16.
    // SECUENCIA is always 1, and the date gets a midnight time.
    ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, "
                            "FECHA, CUENTA, [DEBE-HABER], Importe, TC, SUCURSAL, NUMERO, LETRA, Detalle, Cabimporte, "
                            "CABCUENTA, ESRESUMEN) VALUES "
                            "(%1, %2, %3, %4, 1, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16)")
                 .arg(l.periodo)
                 .arg(l.mes)
                 .arg(l.numero, texto(l.tipoReg), texto(l.fecha + QStringLiteral(" 00:00:00")), texto(l.cuenta),
                      texto(l.debeHaber))
                 .arg(l.importe, 0, 'f', 2)
                 .arg(texto(l.tc), texto(l.sucursal), texto(l.comprobante), texto(l.letra), texto(l.detalle),
                      l.cabimporte, l.cabcuenta, l.esResumen ? QStringLiteral("1") : QStringLiteral("0")));
}

QList<QStringList> EntornoAsiento::consultar(const QString& sql) const {
    // Opens the file without the write flag; this works before and after conectar().
    return BaseSqlite(dir_.filePath(QStringLiteral("EMPRESA.db"))).filas(sql);
}

void EntornoAsiento::ejercicios(const QStringList& filas) {
    // Dropped and recreated so the flag columns accept NULL whatever the demo's own table allows.
    ejecutar(QStringLiteral("DROP TABLE MV_EJERCICIOS"));
    ejecutar(QStringLiteral("CREATE TABLE MV_EJERCICIOS (PERIODO smallint NOT NULL PRIMARY KEY, "
                            "[Fecha Desde] datetime, [fecha hasta] datetime, Cerrado bit, Cancelacion bit, Cierre bit)"));
    for (const QString& f : filas) ejecutar(QStringLiteral("INSERT INTO MV_EJERCICIOS VALUES (%1)").arg(f));
}

void EntornoAsiento::conectar() {
    // Later calls do nothing, so asiento() can be called many times in one test.
    if (conectado_) return;
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = QStringLiteral("sqlite:") + dir_.path();
    db.gDBName = QStringLiteral("EMPRESA");
    db.gUsuario = QStringLiteral("ADMIN");
    // The server path points at dir_, where SetUp copied EMPRESA.db.
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
    ASSERT_TRUE(db.gOpenFlag);
    conectado_ = true;
}

accounting::Lbc_Asiento EntornoAsiento::asiento() {
    conectar();
    return accounting::Lbc_Asiento();
}

void EntornoAsiento::verificarManejarError(const QString& operacion) {
    // The check is on the most recent dialog: its text must name the procedure, and it must be the
    // critical Abort/Retry/Ignore dialog.
    ASSERT_FALSE(ui_.mensajes().empty());
    const auto& m = ui_.mensajes().back();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("en el procedimiento ") + operacion)) << m.texto.toStdString();
    EXPECT_EQ(m.estilo, ui::estilo::AbortarReintentarIgnorar | ui::estilo::Critico);
}
