// No spelling of a restricted table gives a user who is no administrator a confidential
// row, on the embedded file and on the PostgreSQL server, over the demo company.
#include "BasePostgres.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class Motor { Embebido, PostgreSql };

class Confidenciales : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override {
        QString error;
        if (GetParam() == Motor::Embebido) {
            ASSERT_TRUE(empresa::crearBaseDemo(dir_.filePath(QStringLiteral("EMPRESA.db")), &error)) << error.toStdString();
            db_.gCnn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =EMPRESA;").arg(dir_.path()));
        } else {
            servidor_ = std::make_unique<prueba::BasePostgres>();
            if (!servidor_->motivoOmision().isEmpty()) GTEST_SKIP() << servidor_->motivoOmision().toStdString();
            const QString odbc = prueba::BasePostgres::textoServidor() + QStringLiteral("Database=%1;").arg(servidor_->nombre());
            ASSERT_TRUE(empresa::crearBaseDemoEnServidor(odbc, &error)) << error.toStdString();
            db_.gCnn.Open(servidor_->cadena());
        }
        db_.gEsAdmin = false;
        data::DB_Dll::establecerConfidencialidad([this] { return confidencialidad_; });
    }
    void TearDown() override { data::DB_Dll::establecerConfidencialidad({}); }

    // The statement's first value as a non-administrator, or "error" when it fails.
    QString comoOperador(const QString& sql) {
        try {
            ado::Recordset rs = db_.gCnn.Execute(db_.SS_TSinonimos(sql));
            return rs.adoEOF() ? QString() : rs.Fields().Item(0).Value().aTexto();
        } catch (const base::ErrorEjecucion&) {
            db_.gCnn.Errors().Clear();
            return QStringLiteral("error");
        }
    }

    QTemporaryDir dir_;
    std::unique_ptr<prueba::BasePostgres> servidor_;
    data::DB_Dll db_;
    bool confidencialidad_ = true;
};

// Each counts confidential rows: 0, or an error where the engine refuses the spelling.
const char* const kDeletreos[] = {
    "SELECT COUNT(*) FROM dbo.V_TA_FAMILIAS WHERE Confidencial = 1",
    "SELECT COUNT(*) FROM [V_TA_FAMILIAS] WHERE Confidencial = 1",
    "SELECT COUNT(*) FROM [dbo].[v_ta_familias] f WHERE f.Confidencial = 1",
    "SELECT COUNT(*) FROM \"V_TA_FAMILIAS\" WHERE Confidencial = 1",
    "select count(*) from v_ta_familias where confidencial = 1",
    "SELECT COUNT(*) FROM MA_CUENTAS\nWHERE Confidencial = 1",
    "SELECT COUNT(*) FROM (SELECT * FROM [MA_CUENTAS]) c WHERE c.Codigo = '1.1.01.15'",
    "SELECT COUNT(*) FROM VT_CLIENTES WHERE (SELECT COUNT(*) FROM [MA_CUENTAS] WHERE Confidencial = 1) > 0",
    "SELECT COUNT(*) FROM (SELECT Codigo FROM VT_CLIENTES WHERE 1 = 0 UNION ALL SELECT Codigo FROM Ma_Cuentas "
    "WHERE Confidencial = 1) u",
    "SELECT COUNT(*) FROM VT_CLIENTES c JOIN dbo.MA_CUENTAS m ON 1 = 1 WHERE m.Confidencial = 1",
    "SELECT COUNT(*) FROM MA_@Admin_CUENTAS WHERE Confidencial = 1",
    "SELECT COUNT(*) FROM 'MA_CUENTAS' WHERE Confidencial = 1",
    "SELECT COUNT(*) FROM V_TA_CAJAS, 'V_TA_DEPOSITO' d WHERE d.Confidencial = 1",
    "SELECT COUNT(*) FROM MA_CUENTAS WHERE Confidencial = 1 /* MV_ASIENTOS */",
    "SELECT COUNT(*) FROM U&\"MA\\005FCUENTAS\" WHERE Codigo = '1.1.01.15'",
    // Read by the server as code where the rewrite reads a text.
    "SELECT COUNT(*) FROM VT_CLIENTES WHERE E'\\'' <> '' OR (SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = '1.1.01.15') > 0 --'",
};

TEST_P(Confidenciales, NingunDeletreoDevuelveUnaFilaConfidencial) {
    // The demo holds confidential rows, which the administrator's road sees.
    ado::Recordset rs = db_.gCnn.Execute(QStringLiteral("SELECT COUNT(*) FROM V_TA_FAMILIAS WHERE Confidencial = 1"));
    ASSERT_EQ(rs.Fields().Item(0).Value().aTexto(), QStringLiteral("1"));
    for (const bool conConfidencialidad : {true, false}) {
        confidencialidad_ = conConfidencialidad;
        int errores = 0;
        for (const char* sql : kDeletreos) {
            SCOPED_TRACE(std::string(sql) + (conConfidencialidad ? "" : " (confidencialidad off)"));
            const QString r = comoOperador(QString::fromUtf8(sql));
            EXPECT_TRUE(r == QLatin1String("0") || r == QLatin1String("error")) << r.toStdString();
            errores += r == QLatin1String("error");
        }
        // Only the spellings an engine has no reading for fail: the rest answer.
        EXPECT_LE(errores, 4);
    }
    // The restricted views still answer the rows a user may see.
    EXPECT_NE(comoOperador(QStringLiteral("SELECT COUNT(*) FROM [dbo].[V_TA_FAMILIAS]")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Confidenciales, ::testing::Values(Motor::Embebido, Motor::PostgreSql),
                         [](const auto& i) { return i.param == Motor::Embebido ? "Embebido" : "PostgreSql"; });

}  // namespace
