// A server connection that is lost (its session cut by the server) opens again on the
// next call; work of a transaction cut off with it is reported as undone; while the
// server takes no connection every call says so, and the connection stays usable.
#include "BasePostgres.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaccion.h"
#include "platform/base/ErrorEjecucion.h"

#include <gtest/gtest.h>

using prueba::BasePostgres;

namespace {

class Reconexion : public ::testing::Test {
protected:
    void SetUp() override {
        if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
        base_ = std::make_unique<BasePostgres>();
        ASSERT_TRUE(base_->motivoOmision().isEmpty()) << base_->motivoOmision().toStdString();
        cn_.Open(base_->cadena());
        cn_.Execute(QStringLiteral("CREATE TABLE T (N int)"));
    }
    void TearDown() override {
        if (cn_.State() != ado::adStateClosed) cn_.Close();
        if (base_) permitirConexiones(true);
        base_.reset();
    }

    QString pid() {
        ado::Recordset rs = cn_.Execute(QStringLiteral("SELECT pg_backend_pid()"));
        return rs.Fields()[0].Value().aTexto();
    }
    // The server ends every session of the database, as a restart does.
    void cortar() const {
        ASSERT_EQ(BasePostgres::enMantenimiento(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                               "WHERE datname = '%1'")
                                                    .arg(base_->nombre())),
                  QString());
    }
    void permitirConexiones(bool si) const {
        BasePostgres::enMantenimiento(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                          .arg(base_->nombre(), si ? QStringLiteral("true") : QStringLiteral("false")));
    }
    qint64 filas() {
        ado::Recordset rs = cn_.Execute(QStringLiteral("SELECT COUNT(*) FROM T"));
        return rs.Fields()[0].Value().aEntero();
    }

    std::unique_ptr<BasePostgres> base_;
    ado::Connection cn_;
};

TEST_F(Reconexion, LaSiguienteLlamadaAbreDeNuevoYSigue) {
    const QString antes = pid();
    cortar();
    EXPECT_NE(pid(), antes);
    // A transaction begun on the dead session is begun again on the new one.
    cortar();
    {
        ado::Transaccion t(cn_);
        cn_.bloquearTabla(QStringLiteral("T"));
        cn_.Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        t.confirmar();
    }
    EXPECT_EQ(filas(), 1);
}

TEST_F(Reconexion, UnaTransaccionCortadaSeInformaDeshechaYNadaQueda) {
    try {
        ado::Transaccion t(cn_);
        cn_.Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        cortar();
        cn_.Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
        ADD_FAILURE() << "the second insert ran on a lost session";
        t.confirmar();
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("Se perdió la conexión con la base de datos durante la "
                                                              "operación: se deshizo y no se grabó nada.")))
            << e.descripcion().toStdString();
        EXPECT_EQ(cn_.Errors().Item(0).SQLState(), QStringLiteral("08007"));
    }
    EXPECT_EQ(cn_.State(), ado::adStateOpen);
    EXPECT_EQ(filas(), 0);
}

TEST_F(Reconexion, MientrasElServidorNoAtiendeCadaLlamadaLoDiceSinMostrarLaClave) {
    permitirConexiones(false);
    cortar();
    for (int vez = 0; vez < 2; ++vez) {
        try {
            filas();
            ADD_FAILURE() << "a statement ran with the database closed";
        } catch (const base::ErrorEjecucion& e) {
            EXPECT_TRUE(e.descripcion().startsWith(
                QStringLiteral("Se perdió la conexión con la base de datos y no se pudo restablecer: ")))
                << e.descripcion().toStdString();
            EXPECT_FALSE(e.descripcion().contains(BasePostgres::valorServidor("PWD")));
        }
        // Still open for its callers: never "the object is closed".
        EXPECT_EQ(cn_.State(), ado::adStateOpen);
    }
    permitirConexiones(true);
    EXPECT_EQ(filas(), 0);
}

}  // namespace
