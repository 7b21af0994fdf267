// Redirection of restricted tables to their SS_ views.
#include "data/Sinonimos.h"

#include <gtest/gtest.h>

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Non-administrator, confidentiality off, no MV_ASIENTOS in the text.
QString restringido(const char* sql) { return data::sql::SS_TSinonimos(q(sql), false, false); }

TEST(SS_TSinonimos, AdministradorSoloPierdeLaMarca) {
    EXPECT_EQ(data::sql::SS_TSinonimos(q("SELECT * FROM @Admin_MA_CUENTAS, MA_CUENTAS , @ADMIN_TA_X WHERE 1=1"), true, true),
              q("SELECT * FROM MA_CUENTAS, MA_CUENTAS , TA_X WHERE 1=1"));
}

TEST(SS_TSinonimos, AsientosSegunConfidencialidad) {
    const QString sql = q("SELECT * FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO");
    EXPECT_EQ(data::sql::SS_TSinonimos(sql, false, false), sql);
    EXPECT_EQ(data::sql::SS_TSinonimos(sql, false, true),
              q("SELECT * FROM SS_MV_ASIENTOS INNER JOIN SS_MA_CUENTAS ON SS_MV_ASIENTOS.CUENTA = SS_MA_CUENTAS.CODIGO"));
    EXPECT_EQ(restringido("SELECT * FROM MA_CUENTAS WHERE 1=1"), q("SELECT * FROM SS_MA_CUENTAS WHERE 1=1"));
}

TEST(SS_TSinonimos, ContextosDeUnNombreDeTabla) {
    struct Caso {
        const char* entrada;
        const char* esperado;
    };
    const Caso casos[] = {
        // The five contexts and the braces of ODBC escapes.
        {"SELECT * FROM MA_CUENTAS WHERE A = 1", "SELECT * FROM SS_MA_CUENTAS WHERE A = 1"},
        {"SELECT * FROM (MA_CUENTAS INNER JOIN X ON 1=1)", "SELECT * FROM (SS_MA_CUENTAS INNER JOIN X ON 1=1)"},
        {"SELECT MA_CUENTAS.CODIGO FROM X", "SELECT SS_MA_CUENTAS.CODIGO FROM X"},
        {"SELECT MAX(MA_CUENTAS.CODIGO) FROM X", "SELECT MAX(SS_MA_CUENTAS.CODIGO) FROM X"},
        {"SELECT A,MA_CUENTAS.CODIGO FROM X", "SELECT A,SS_MA_CUENTAS.CODIGO FROM X"},
        {"SELECT {MA_CUENTAS.CODIGO} FROM X", "SELECT {SS_MA_CUENTAS.CODIGO} FROM X"},
        // Letter case is ignored; the view is written as the table says.
        {"select * from ma_cuentas where a = 1", "select * from SS_MA_CUENTAS where a = 1"},
        // Every spelling that names the table: at the end, after a line break, in a list,
        // in parentheses, in brackets or quotes, with a schema, in a subquery, in a UNION,
        // as a text where SQLite takes it for a table, a marker inside the name.
        {"SELECT * FROM MA_CUENTAS", "SELECT * FROM SS_MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTAS\nWHERE A = 1", "SELECT * FROM SS_MA_CUENTAS\nWHERE A = 1"},
        {"SELECT * FROM MA_CUENTAS, X", "SELECT * FROM SS_MA_CUENTAS, X"},
        {"SELECT * FROM (MA_CUENTAS)", "SELECT * FROM (SS_MA_CUENTAS)"},
        {"SELECT * FROM [ma_cuentas] c", "SELECT * FROM [SS_MA_CUENTAS] c"},
        {"SELECT * FROM dbo.MA_CUENTAS", "SELECT * FROM dbo.SS_MA_CUENTAS"},
        {"SELECT * FROM [dbo].[Ma_Cuentas]", "SELECT * FROM [dbo].[SS_MA_CUENTAS]"},
        {"SELECT * FROM \"MA_CUENTAS\"", "SELECT * FROM \"SS_MA_CUENTAS\""},
        {"SELECT * FROM X WHERE (SELECT count(*) FROM [MA_CUENTAS] WHERE Confidencial=1) > 5",
         "SELECT * FROM X WHERE (SELECT count(*) FROM [SS_MA_CUENTAS] WHERE Confidencial=1) > 5"},
        {"SELECT Codigo FROM X UNION SELECT Codigo FROM ma_cuentas", "SELECT Codigo FROM X UNION SELECT Codigo FROM SS_MA_CUENTAS"},
        {"SELECT * FROM 'MA_CUENTAS'", "SELECT * FROM 'SS_MA_CUENTAS'"},
        {"SELECT * FROM X, 'ma_cuentas' m", "SELECT * FROM X, 'SS_MA_CUENTAS' m"},
        {"SELECT 'MA_CUENTAS'.Codigo FROM X", "SELECT 'SS_MA_CUENTAS'.Codigo FROM X"},
        {"SELECT * FROM MA_@Admin_CUENTAS", "SELECT * FROM SS_MA_CUENTAS"},
        {"SELECT * FROM [MA_@admin_CUENTAS]", "SELECT * FROM [SS_MA_CUENTAS]"},
        // A text the reader cannot split: every occurrence goes, the longer names first.
        {"SELECT * FROM MA_CUENTAS, AC_CUENTASDIARIO_CCOSTO /* unclosed",
         "SELECT * FROM SS_MA_CUENTAS, SS_AC_CUENTAS_DIARIO_CCOSTO /* unclosed"},
        // Texts that are values, comments and longer names keep the name.
        {"SELECT 'MA_CUENTAS', A FROM X WHERE T = 'MA_CUENTAS' -- MA_CUENTAS",
         "SELECT 'MA_CUENTAS', A FROM X WHERE T = 'MA_CUENTAS' -- MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTASADIC WHERE 1=1", "SELECT * FROM MA_CUENTASADIC WHERE 1=1"},
        // The marked name keeps the real table.
        {"SELECT * FROM @Admin_MA_CUENTAS WHERE A = 1", "SELECT * FROM MA_CUENTAS WHERE A = 1"},
        {"SELECT * FROM @admin_ma_cuentas WHERE A = 1", "SELECT * FROM MA_CUENTAS WHERE A = 1"},
        {"DELETE FROM @Admin_TA_X WHERE A = 1", "DELETE FROM TA_X WHERE A = 1"},
        // The other tables of the list.
        {"SELECT * FROM V_TA_DEPOSITO , V_TA_FAMILIAS , V_TA_CAJAS WHERE 1=1",
         "SELECT * FROM SS_V_TA_DEPOSITO , SS_V_TA_FAMILIAS , SS_V_TA_CAJAS WHERE 1=1"},
        {"SELECT * FROM AC_CUENTASDIARIO A INNER JOIN AC_CUENTASDIARIO_CCOSTO B ON 1=1",
         "SELECT * FROM SS_AC_CUENTASDIARIO A INNER JOIN SS_AC_CUENTAS_DIARIO_CCOSTO B ON 1=1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(restringido(c.entrada), q(c.esperado));
    }
}

// With confidentiality off only a statement that reads the entries sees every row; a
// name in a comment or a text is no reading.
TEST(SS_TSinonimos, LosAsientosEnUnComentarioNoAbrenLasCuentas) {
    EXPECT_EQ(restringido("SELECT * FROM MA_CUENTAS /* MV_ASIENTOS */ WHERE 'MV_ASIENTOS' <> ''"),
              q("SELECT * FROM SS_MA_CUENTAS /* MV_ASIENTOS */ WHERE 'MV_ASIENTOS' <> ''"));
}

TEST(SS_TSinonimos, MarcaProtegeTambienConConfidencialidad) {
    EXPECT_EQ(data::sql::SS_TSinonimos(q("SELECT * FROM @Admin_MV_ASIENTOS WHERE 1=1"), false, true),
              q("SELECT * FROM MV_ASIENTOS WHERE 1=1"));
}

}  // namespace
