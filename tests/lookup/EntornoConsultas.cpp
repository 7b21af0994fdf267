// Fixture of the lookup tests.
#include "EntornoConsultas.h"

#include "DialogoModal.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "session/Sesion.h"
#include "suitelib/ClsEntorno.h"

#include <QApplication>
#include <QTimer>

// The base SetUp runs first. The application path is then moved to the temporary directory, and
// its old value is saved for TearDown.
void EntornoConsultas::SetUp() {
    EntornoPrograma::SetUp();
    ASSERT_TRUE(dir_.isValid());
    rutaAnterior_ = suitelib::ClsEntorno::compartido().RutaAplicacion();
    suitelib::ClsEntorno::compartido().RutaAplicacion(dir_.path());
    QString error;
    ASSERT_TRUE(empresa::crearEsquema(dir_.filePath(QStringLiteral("EMPRESA.db")), &error)) << error.toStdString();
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.ArchivoErrores(base::Variante(dir_.filePath(QStringLiteral("OXERR.LOG"))));
    // The sqlite: server and the EMPRESA name point at the EMPRESA.db just created in the same
    // directory.
    db.gServidor = QStringLiteral("sqlite:") + dir_.path();
    db.gDBName = QStringLiteral("EMPRESA");
    db.gUsuario = QStringLiteral("ana");
    db.OpenServerADODB(false, 3, QString(), false, true);
    // Every lookup test needs the shared connection open.
    ASSERT_TRUE(db.gOpenFlag);
}

void EntornoConsultas::TearDown() {
    // Restores the path before the base TearDown, the reverse of the order in SetUp.
    suitelib::ClsEntorno::compartido().RutaAplicacion(rutaAnterior_);
    EntornoPrograma::TearDown();
}

void EntornoConsultas::ejecutar(const QStringList& sentencias) {
    // Runs each statement on the shared connection, one after another.
    for (const QString& s : sentencias) data::DB_Dll::compartido().gCnn.Execute(s);
}

void EntornoConsultas::configurar(const QString& clave, const QString& valor) {
    // The values go between quotes as they are, so they must not contain a single quote.
    ejecutar({QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')").arg(clave, valor)});
}

void EntornoConsultas::cargarCuentas() {
    // Five accounts, of which only 2.1 is a title account.
    ejecutar({
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO) VALUES ('1.1', 'Caja', 0)"),
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO) VALUES ('1.2', 'Bancos', 0)"),
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO) VALUES ('2.1', 'Proveedores', 1)"),
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO) VALUES ('4.1', 'Ventas', 0)"),
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO) VALUES ('5.1', 'Compras', 0)"),
    });
}

QString EntornoConsultas::escribirMascaras(const QList<lookup::MascaraConsulta>& mascaras) {
    // Always the same consultas.orx path, overwritten on each call.
    const QString r = ruta(QStringLiteral("consultas.orx"));
    QString error;
    EXPECT_TRUE(lookup::ArchivoMascaras::escribir(r, mascaras, false, &error)) << error.toStdString();
    return r;
}

// Passes the action to the shared helper with a label for this dialog type.
void EntornoConsultas::alMostrarse(std::function<void(lookup::Lib_FrmCons3&)> accion) {
    ::alMostrarse<lookup::Lib_FrmCons3>(std::move(accion), "lookup dialog");
}

void EntornoConsultas::alMostrarseArbol(std::function<void(lookup::Lib_FrmCons3Tree&)> accion) {
    ::alMostrarse<lookup::Lib_FrmCons3Tree>(std::move(accion), "tree lookup");
}

// Builds DEMO.db and resets the shared DB_Dll, so the EMPRESA connection opened in SetUp is
// replaced by one to the demo as ADMIN.
void EntornoConsultas::abrirDemo() {
    QString error;
    ASSERT_TRUE(empresa::crearBaseDemo(dir_.filePath(QStringLiteral("DEMO.db")), &error)) << error.toStdString();
    data::DB_Dll::reiniciarCompartido();
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.ArchivoErrores(base::Variante(dir_.filePath(QStringLiteral("OXERR.LOG"))));
    db.gServidor = QStringLiteral("sqlite:") + dir_.path();
    db.gDBName = QStringLiteral("DEMO");
    db.gUsuario = QStringLiteral("ADMIN");
    db.OpenServerADODB(false, 3, QString(), true, true);
    ASSERT_TRUE(db.gOpenFlag);
}

// SQL is set before show, and the caller owns the returned dialog.
std::unique_ptr<lookup::Lib_FrmCons3> EntornoConsultas::dialogoSobre(const QString& sql) {
    auto d = std::make_unique<lookup::Lib_FrmCons3>();
    d->SQL = sql;
    d->show();
    return d;
}
