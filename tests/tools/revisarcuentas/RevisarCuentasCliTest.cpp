// The command-line check of the parameter accounts on a demo company: what it prints and
// its exit codes.
#include "RevisarCuentasCli.h"

#include "BaseSqlite.h"
#include "EntornoPrograma.h"
#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ui/testing/InteraccionPrueba.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A demo company in a temporary folder. Each ejecutar resets the shared data-layer object and
// flushes both streams, so a run sees edits made to the file just before it.
class RevisarCuentasCli : public EntornoPrograma {
public:
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(archivo(), &error)) << error.toStdString();
    }
    QString archivo() const { return dir_.filePath(QStringLiteral("EMPRESA.db")); }
    QString sesion(const char* base = "EMPRESA") const {
        return QStringLiteral("@Server=sqlite:%1;@DbName=%2;@Usuario=ADMIN;@Password=;").arg(dir_.path(), QLatin1String(base));
    }
    int ejecutar(const QStringList& args) {
        salida_.clear();
        errores_.clear();
        data::DB_Dll::reiniciarCompartido();
        QTextStream s(&salida_), e(&errores_);
        const int r = revisarcuentas::ejecutar(args, s, e);
        s.flush();
        e.flush();
        return r;
    }

    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    QString salida_;
    QString errores_;
};

// The untouched demo has no account problems: nothing on stdout, and the exit is
// SalidaSinProblemas.
TEST_F(RevisarCuentasCli, ExitCodeTellsWhetherAnAccountHasAProblem) {
    EXPECT_EQ(ejecutar({sesion()}), revisarcuentas::SalidaSinProblemas) << errores_.toStdString();
    EXPECT_EQ(salida_, QString());

    // PG_RETIVA gets 2.1.04, which the chart holds as a title, and CB_RETIB gets an account
    // missing from the chart. Each problem prints as "Error", two spaces, the column, then in
    // parentheses its description and tab, then the reason. PG_RETIVA's line comes before
    // CB_RETIB's.
    BaseSqlite(archivo(), BaseSqlite::Escritura)
        .ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETIVA = '2.1.04', CB_RETIB = '9.9.99'"));
    EXPECT_EQ(ejecutar({sesion()}), revisarcuentas::SalidaConProblemas) << errores_.toStdString();
    EXPECT_EQ(salida_,
              QStringLiteral("Error  PG_RETIVA (Pagos - Retención I.V.A., solapa Asientos Modelo Compras): La cuenta 2.1.04 "
                             "es un título y no recibe imputaciones\n"
                             "Error  CB_RETIB (Cobranzas - Retención de Impuestos S/Ingresos Brutos, solapa Asientos Modelo "
                             "Ventas): La cuenta 9.9.99 no existe en el plan de cuentas\n"));

    // A notice alone is a problem too; an empty table has every account empty.
    BaseSqlite(archivo(), BaseSqlite::Escritura).ejecutar(QStringLiteral("DELETE FROM Ta_Parfisca"));
    // With no row, the first notice reported is for C_CFI_CTACPRA.
    EXPECT_EQ(ejecutar({sesion()}), revisarcuentas::SalidaConProblemas);
    EXPECT_TRUE(salida_.startsWith(QStringLiteral(
        "Aviso  C_CFI_CTACPRA (Compras - Cuenta de Compras a Imputar por Omisión, solapa Asientos Modelo Compras): "
        "No tiene cuenta\n")))
        << salida_.toStdString();
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(RevisarCuentasCli, WrongArgumentsNoCompanyAndAnUnreadableChart) {
    // Usage errors are: no arguments, an extra word after the session line, and an unknown option
    // such as "--pdf". --ayuda prints the usage to stdout and exits SalidaSinProblemas.
    EXPECT_EQ(ejecutar({}), revisarcuentas::SalidaUso);
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("uso: revisarcuentas")));
    EXPECT_EQ(ejecutar({sesion(), "otra"}), revisarcuentas::SalidaUso);
    EXPECT_EQ(ejecutar({"--pdf"}), revisarcuentas::SalidaUso);
    EXPECT_EQ(ejecutar({"--ayuda"}), revisarcuentas::SalidaSinProblemas);
    EXPECT_TRUE(salida_.startsWith(QStringLiteral("uso: revisarcuentas")));

    // A missing database exits SalidaSinConexion and names the database.
    EXPECT_EQ(ejecutar({sesion("NO_EXISTE")}), revisarcuentas::SalidaSinConexion);
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("revisarcuentas: no se pudo abrir la base NO_EXISTE")))
        << errores_.toStdString();

    // A chart that cannot be read prints no result: it is no list of missing accounts.
    BaseSqlite(archivo(), BaseSqlite::Escritura)
        .ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_VIEJA"));
    // With MA_CUENTAS renamed away, the run exits as if unconnected rather than reporting every
    // account as missing.
    EXPECT_EQ(ejecutar({sesion()}), revisarcuentas::SalidaSinConexion);
    EXPECT_EQ(salida_, QString());
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("revisarcuentas: no se pudieron leer los parámetros o el plan de cuentas: ")))
        << errores_.toStdString();
    EXPECT_TRUE(ui_.mensajes().empty());
}

}  // namespace
