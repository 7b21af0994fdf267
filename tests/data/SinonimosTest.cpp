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
        // Not a table context: start, end, line break, comma, parenthesis, longer names.
        {"MA_CUENTAS WHERE", "MA_CUENTAS WHERE"},
        {"SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTAS\nWHERE A = 1", "SELECT * FROM MA_CUENTAS\nWHERE A = 1"},
        {"SELECT * FROM MA_CUENTAS, X", "SELECT * FROM MA_CUENTAS, X"},
        {"SELECT * FROM (MA_CUENTAS)", "SELECT * FROM (MA_CUENTAS)"},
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

TEST(SS_TSinonimos, MarcaProtegeTambienConConfidencialidad) {
    EXPECT_EQ(data::sql::SS_TSinonimos(q("SELECT * FROM @Admin_MV_ASIENTOS WHERE 1=1"), false, true),
              q("SELECT * FROM MV_ASIENTOS WHERE 1=1"));
}

}  // namespace
