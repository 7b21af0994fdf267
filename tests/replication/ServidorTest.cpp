// Replication from a company on the loopback PostgreSQL server: a point of sale and the
// group on the same server (databases of their own) and a point of sale in an embedded
// file, mixed; a target whose server stops between two saves is reported and the
// others still get their rows.
#include "BasePostgres.h"
#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"
#include "db/GuionesSql.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "replication/ModGruposEmp.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using prueba::BasePostgres;

namespace {

// The template is built once per process from the schema script. If that fails, every test records
// the error and the name is empty, which SetUp rejects.
QString plantillaEsquema() {
    static const QString nombre = [] {
        QString error;
        const QString n = prueba::crearPlantilla(QStringLiteral("esquema"),
                                                 empresa::sentenciasDelGuion(empresa::guionEsquema()), &error);
        if (n.isEmpty()) ADD_FAILURE() << error.toStdString();
        return n;
    }();
    return nombre;
}

// Opens its own connection and reads every row, joining the fields with '|' into one string per
// row.
QStringList filas(const QString& cadena, const QString& sql) {
    ado::Connection cn;
    cn.Open(cadena);
    ado::Recordset rs = cn.Execute(sql);
    QStringList r;
    for (; !rs.adoEOF(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs.Fields().Count(); ++i) fila << rs.Fields().Item(i).Value().aTexto();
        r << fila.join(u'|');
    }
    return r;
}

// Runs one statement on a fresh connection, so the program's shared connection is not used.
void ejecutar(const QString& cadena, const QString& sql) {
    ado::Connection cn;
    cn.Open(cadena);
    cn.Execute(sql);
}

class ReplicacionEnServidor : public EntornoPrograma {
protected:
    void SetUp() override {
        EntornoPrograma::SetUp();
        // These tests need a reachable server, so without one configured they are skipped rather
        // than failed.
        if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
        ASSERT_FALSE(plantillaEsquema().isEmpty());
        // The suite's driver name is set for the run and cleared again in TearDown so it does not
        // leak into other tests.
        qputenv("SUITE_ODBC_SQLSERVER", "PostgreSQL Unicode");
        // Each database is a copy of the same template under a name of its own, so the three never
        // share rows.
        empresa_ = std::make_unique<BasePostgres>(plantillaEsquema());
        pv01_ = std::make_unique<BasePostgres>(plantillaEsquema());
        grupo_ = std::make_unique<BasePostgres>(plantillaEsquema());
        QString error;
        // The second point of sale is an embedded file, so one run mixes both engines.
        ASSERT_TRUE(empresa::crearBaseDestino(archivo(QStringLiteral("EMPRESA_PV02")), &error)) << error.toStdString();

        sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
        sesion::valores().gRutaPrograma = dir_.path() + u'/';

        const QString usuario = BasePostgres::valorServidor("UID");
        const QString clave = BasePostgres::valorServidor("PWD");
        const QString servidor = BasePostgres::servidorYPuerto();
        // The login user is registered as an administrator, which the gEsAdmin check below
        // requires.
        enEmpresa(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, GRUPO, Administrador) VALUES ('%1', 'ADMINISTRADORES', 1)")
                      .arg(usuario));
        // Codes are padded to twenty characters. Server holds a label, a slash and then the real
        // server text. Neither point of sale is excepted from accounts.
        enEmpresa(QStringLiteral(
                      "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, DBName, Usuario, Password, CONECTADO, "
                      "OL_ExceptoCuentas) VALUES ('                   1', 'Sucursal Centro', 'PV01/%1', '%2', '%3', '%4', 1, 0), "
                      "('                   2', 'Sucursal Belgrano', 'PV02/sqlite:%5', 'EMPRESA_PV02', '', '', 1, 0)")
                      .arg(servidor, pv01_->nombre(), usuario, clave, dir_.path()));
        // The group is enabled, takes MA_CUENTAS, allows all three kinds of change and uses the
        // same server and login.
        for (const auto& [k, v, aux] : std::initializer_list<std::tuple<const char*, QString, QString>>{
                 {"GRP_Deshabilitado", QStringLiteral("0"), {}},
                 {"GRP_Tablas", {}, QStringLiteral("MA_CUENTAS|")},
                 {"GRP_Tipos", QStringLiteral("111"), {}},
                 {"GRP_Server", servidor, {}},
                 {"GRP_Base", grupo_->nombre(), {}},
                 {"GRP_User", usuario, {}},
                 {"GRP_Password", clave, {}}}) {
            enEmpresa(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES ('%1', '%2', '%3')")
                          .arg(QLatin1String(k), v, aux));
        }

        // The shared connection is opened on the company database, and replication reads from it.
        data::DB_Dll& db = data::DB_Dll::compartido();
        db.gServidor = servidor;
        db.gDBName = empresa_->nombre();
        db.gUsuario = usuario;
        db.gUserPassWord = clave;
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
        ASSERT_TRUE(db.gEsAdmin);
    }

    void TearDown() override {
        qunsetenv("SUITE_ODBC_SQLSERVER");
        EntornoPrograma::TearDown();
    }

    void enEmpresa(const QString& sql) { ejecutar(empresa_->cadena(), sql); }
    QString archivo(const QString& base) const { return dir_.filePath(base + QStringLiteral(".db")); }
    QStringList cuentas(const BasePostgres& b) const {
        return filas(b.cadena(), QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS ORDER BY Codigo"));
    }
    QStringList cuentasPv02() const {
        QStringList r;
        for (const QStringList& f : BaseSqlite(archivo(QStringLiteral("EMPRESA_PV02")))
                                        .filas(QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS ORDER BY Codigo"))) {
            r << f.join(u'|');
        }
        return r;
    }
    // Joins each message's title and text so that failures can print them.
    QStringList textos() const {
        QStringList t;
        for (const auto& m : ui_.mensajes()) t << m.titulo + u'|' + m.texto;
        return t;
    }

    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    std::unique_ptr<BasePostgres> empresa_, pv01_, grupo_;
};

TEST_F(ReplicacionEnServidor, LlegaALosPuntosDeVentaAlGrupoYAlArchivo) {
    enEmpresa(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.1.04.01', 'IVA Crédito Fiscal')"));

    // A single call must reach the two server databases and the file.
    ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'1.1.04.01'"));

    EXPECT_TRUE(ui_.mensajes().empty()) << textos().join(u'\n').toStdString();
    const QStringList esperadas{"1.1.04.01|IVA Crédito Fiscal"};
    EXPECT_EQ(cuentas(*pv01_), esperadas);
    EXPECT_EQ(cuentas(*grupo_), esperadas);
    EXPECT_EQ(cuentasPv02(), esperadas);

    // A change replaces the row everywhere: the delete and the insert as one unit.
    enEmpresa(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'IVA CF 21%' WHERE Codigo = '1.1.04.01'"));
    // The delete and the insert together replace the row on every target.
    ModGruposEmp::ReplicarCambios(QStringLiteral("MA_CUENTAS"), {3, 1}, {QStringLiteral("'1.1.04.01'")});
    EXPECT_TRUE(ui_.mensajes().empty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(cuentas(*pv01_), QStringList{"1.1.04.01|IVA CF 21%"});
    EXPECT_EQ(cuentas(*grupo_), QStringList{"1.1.04.01|IVA CF 21%"});
    EXPECT_EQ(cuentasPv02(), QStringList{"1.1.04.01|IVA CF 21%"});
}

TEST_F(ReplicacionEnServidor, UnServidorQueSeDetieneSeInformaYLosDemasSeActualizan) {
    enEmpresa(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('6.1', 'Primera')"));
    ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'6.1'"));
    ASSERT_TRUE(ui_.mensajes().empty()) << textos().join(u'\n').toStdString();

    // The group's server goes away while its connection is kept: its sessions are cut
    // and it takes no new one.
    ASSERT_EQ(BasePostgres::enMantenimiento(
                  QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(grupo_->nombre())),
              QString());
    ASSERT_EQ(BasePostgres::enMantenimiento(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                           "WHERE datname = '%1'")
                                                .arg(grupo_->nombre())),
              QString());
    enEmpresa(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('6.2', 'Segunda')"));
    // The answers are used in order: no retry, then two acknowledgements.
    ui_.responder(ui::respuesta::No);  // the connection question: do not try again
    ui_.responder(ui::respuesta::Aceptar);
    ui_.responder(ui::respuesta::Aceptar);

    ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'6.2'"));

    const QStringList textosVistos = textos();
    // The lost connection shows where the target's columns are read (VerificaCampos, the
    // driver's words), then the target is reported with its database and server.
    ASSERT_EQ(textosVistos.size(), 3) << textosVistos.join(u'\n').toStdString();
    EXPECT_TRUE(textosVistos[0].contains(QLatin1String("VerificaCampos"))) << textosVistos[0].toStdString();
    EXPECT_TRUE(textosVistos[1].contains(QLatin1String("VerificaCampos"))) << textosVistos[1].toStdString();
    // The last message reports the group's database and server.
    EXPECT_TRUE(textosVistos[2].startsWith(QStringLiteral("Atención|"))) << textosVistos.join(u'#').toStdString();
    EXPECT_TRUE(textosVistos[2].endsWith(QStringLiteral("No se pudo actualizar la base de datos %1 Server: %2")
                                             .arg(grupo_->nombre(), BasePostgres::servidorYPuerto())))
        << textosVistos[2].toStdString();
    // The driver's messages must not reveal the server password.
    EXPECT_FALSE(textosVistos.join(u'\n').contains(BasePostgres::valorServidor("PWD")));
    const QStringList ambas{"6.1|Primera", "6.2|Segunda"};
    EXPECT_EQ(cuentas(*pv01_), ambas);
    EXPECT_EQ(cuentasPv02(), ambas);
    // The record of the lost insert carries the table and the key filter.
    EXPECT_EQ(filas(empresa_->cadena(), QStringLiteral("SELECT SQL FROM AUX_ERR")),
              QStringList{"MA_CUENTAS WHERE codigo = '6.2'"});

    // Once the group accepts connections again it still lacks 6.2, because the failed row is not
    // sent again.
    ASSERT_EQ(BasePostgres::enMantenimiento(
                  QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(grupo_->nombre())),
              QString());
    EXPECT_EQ(cuentas(*grupo_), QStringList{"6.1|Primera"});
}

// What replication keeps between two saves (settings, points of sale, a target's
// columns) is read again when another program changed it, though the rows sent in
// between left their marks alone.
TEST_F(ReplicacionEnServidor, LoCambiadoPorOtroProgramaEntreDosGrabacionesSeRespeta) {
    enEmpresa(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('7.1', 'Primera')"));
    ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'7.1'"));
    ASSERT_TRUE(ui_.mensajes().empty()) << textos().join(u'\n').toStdString();

    // PV01 becomes excepted and the group's mask lets only updates through.
    enEmpresa(QStringLiteral("UPDATE V_TA_TPV SET OL_ExceptoCuentas = 1 WHERE Descripcion = 'Sucursal Centro'"));
    enEmpresa(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '010' WHERE CLAVE = 'GRP_Tipos'"));  // updates only
    enEmpresa(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('7.2', 'Segunda')"));
    ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'7.2'"));
    // The new account reaches neither PV01 nor the group, so both changes were re-read before this
    // save.
    EXPECT_EQ(cuentas(*pv01_), QStringList{"7.1|Primera"});
    EXPECT_EQ(cuentas(*grupo_), QStringList{"7.1|Primera"});
    EXPECT_EQ(cuentasPv02(), (QStringList{"7.1|Primera", "7.2|Segunda"}));

    // The new column goes to the company and the group only, so the group's column list must be
    // read again.
    for (const BasePostgres* b : {empresa_.get(), grupo_.get()}) {
        ejecutar(b->cadena(), QStringLiteral("ALTER TABLE MA_CUENTAS ADD Nota varchar(20)"));
    }
    enEmpresa(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '111' WHERE CLAVE = 'GRP_Tipos'"));
    enEmpresa(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Nota) VALUES ('7.3', 'Tercera', 'nueva')"));
    ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'7.3'"));
    EXPECT_TRUE(ui_.mensajes().empty()) << textos().join(u'\n').toStdString();
    // 7.3 arrives with its note. 7.2 never reached the group.
    EXPECT_EQ(filas(grupo_->cadena(), QStringLiteral("SELECT Codigo, COALESCE(Nota, '-') FROM MA_CUENTAS ORDER BY Codigo")),
              (QStringList{"7.1|-", "7.3|nueva"}));
}

}  // namespace
