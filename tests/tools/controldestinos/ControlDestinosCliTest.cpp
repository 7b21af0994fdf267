// The command-line target check on a demo company whose group database is a real file:
// what it prints and its exit codes.
#include "ControlDestinosCli.h"

#include "BaseSqlite.h"
#include "EntornoPrograma.h"
#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "session/Sesion.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A demo company with its group database as a real file beside it. SetUp turns the group on
// (GRP_Deshabilitado '0') and points GRP_Server at the temporary folder, then copies the company's
// Ta_Parfisca rows into the group so both start equal. ejecutar does not reset the shared
// connection; the tests do so where they need to.
class ControlDestinosCli : public EntornoPrograma {
public:
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(archivo("EMPRESA"), &error)) << error.toStdString();
        ASSERT_TRUE(empresa::crearBaseDestino(archivo("EMPRESA_GRUPO"), &error)) << error.toStdString();
        // This writable handle is opened only for these setup edits.
        BaseSqlite e(archivo("EMPRESA"), BaseSqlite::Escritura);
        e.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'GRP_Deshabilitado'"));
        e.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'sqlite:%1' WHERE CLAVE = 'GRP_Server'")
                       .arg(dir_.path()));
        // The group holds the company's record, copied by hand.
        e.ejecutar(QStringLiteral("ATTACH '%1' AS g").arg(archivo("EMPRESA_GRUPO")));
        // ATTACH plus INSERT ... SELECT copies every row and column of Ta_Parfisca into the group,
        // so the "iguales" case has identical data on both sides.
        e.ejecutar(QStringLiteral("INSERT INTO g.Ta_Parfisca SELECT * FROM Ta_Parfisca"));
    }
    void TearDown() override {
        EntornoPrograma::TearDown();
    }
    QString archivo(const char* base) const { return dir_.filePath(QLatin1String(base) + QStringLiteral(".db")); }
    QString sesion(const char* base = "EMPRESA") const {
        return QStringLiteral("@Server=sqlite:%1;@DbName=%2;@Usuario=ADMIN;@Password=;").arg(dir_.path(), QLatin1String(base));
    }
    int ejecutar(const QStringList& args) {
        salida_.clear();
        errores_.clear();
        QTextStream s(&salida_), e(&errores_);
        const int r = controldestinos::ejecutar(args, s, e);
        s.flush();
        e.flush();
        return r;
    }

    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    QString salida_;
    QString errores_;
};

// The cases run in order on one fixture, and each preparation adds to the last. "distinto" edits
// the group database, and "inalcanzable" then deletes it outright. Each state must map to its own
// exit code and report line.
TEST_F(ControlDestinosCli, ExitCodeTellsWhetherEveryTargetHoldsTheRecord) {
    const struct {
        const char* caso;
        std::function<void(ControlDestinosCli&)> preparar;
        int salida;
        const char* linea;  // a line the report must hold
    } casos[] = {
        {"iguales", [](ControlDestinosCli&) {}, controldestinos::SalidaIguales, "Grupo ("},
        {"distinto",
         [](ControlDestinosCli& t) {
             // Every group row gets PG_RETIVA '9.9.99'. The report names the column with its
             // description and quotes both values, company first.
             BaseSqlite(t.archivo("EMPRESA_GRUPO"), BaseSqlite::Escritura)
                 .ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETIVA = '9.9.99'"));
         },
         controldestinos::SalidaDistintos,
         "  PG_RETIVA (Pagos - Retención I.V.A.): empresa \"2.1.04.08\", destino \"9.9.99\""},
        {"inalcanzable", [](ControlDestinosCli& t) { QFile::remove(t.archivo("EMPRESA_GRUPO")); },
         controldestinos::SalidaInalcanzables, ": Inalcanzable. "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar(*this);
        // Each case connects anew, so it sees the files exactly as its preparation left them.
        data::DB_Dll::reiniciarCompartido();
        EXPECT_EQ(ejecutar({sesion()}), c.salida) << errores_.toStdString();
        EXPECT_TRUE(salida_.contains(QString::fromUtf8(c.linea))) << salida_.toStdString();
        // Whatever the group's state, the report opens with point of sale 1. It is listed as not
        // receiving Ta_Parfisca, so it is never compared.
        EXPECT_TRUE(salida_.startsWith(QStringLiteral(
            "Punto de venta 1 - Sucursal Centro (EMPRESA_PV01 en sqlite:): No recibe la tabla. "
            "Los puntos de venta no reciben Ta_Parfisca\n")))
            << salida_.toStdString();
    }
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(ControlDestinosCli, WrongArgumentsAndNoConnection) {
    // With no arguments the usage goes to stderr as SalidaUso. --ayuda prints the same usage to
    // stdout and exits SalidaIguales. A second word after the session line is a table name, so a
    // third word is a usage error.
    EXPECT_EQ(ejecutar({}), controldestinos::SalidaUso);
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("uso: controldestinos")));
    EXPECT_EQ(ejecutar({"--ayuda"}), controldestinos::SalidaIguales);
    EXPECT_TRUE(salida_.startsWith(QStringLiteral("uso: controldestinos")));
    EXPECT_EQ(ejecutar({sesion(), "Ta_Parfisca", "otra"}), controldestinos::SalidaUso);

    // A missing database exits SalidaSinConexion and names the database.
    EXPECT_EQ(ejecutar({sesion("NO_EXISTE")}), controldestinos::SalidaSinConexion);
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("controldestinos: no se pudo abrir la base NO_EXISTE")))
        << errores_.toStdString();
    // The failed connection is dropped, so the next run opens EMPRESA again.
    data::DB_Dll::reiniciarCompartido();
    // An unknown table name exits with the same code as no connection, and the message names the
    // table.
    EXPECT_EQ(ejecutar({sesion(), "NO_HAY_TABLA"}), controldestinos::SalidaSinConexion);
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("controldestinos: no se pudo leer NO_HAY_TABLA de la empresa: ")))
        << errores_.toStdString();
    EXPECT_TRUE(ui_.mensajes().empty());
}

}  // namespace
