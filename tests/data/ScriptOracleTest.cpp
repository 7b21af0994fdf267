// Cutting SQL Server batches into the statements an Oracle connection runs.
#include "data/ScriptOracle.h"

#include <gtest/gtest.h>

#include <ostream>

namespace data::sql {
// Defining PrintTo in the type's own namespace lets gtest print a failing AccionScript as its kind
// and text. The array must list the names in the order of Tipo's enumerators, because the cast
// uses the value as an index.
void PrintTo(const AccionScript& a, std::ostream* os) {
    static const char* const nombres[] = {"Iniciar", "Confirmar", "Deshacer", "Ejecutar"};
    *os << nombres[static_cast<int>(a.tipo)] << " [" << a.texto.toStdString() << "]";
}
}  // namespace data::sql

namespace {

using data::sql::AccionScript;
using T = AccionScript::Tipo;

QString q(const char* s) { return QString::fromUtf8(s); }
AccionScript ejecutar(const char* s) { return {T::Ejecutar, q(s)}; }
// Only Ejecutar actions carry a statement. The three transaction actions below have empty text.
const AccionScript iniciar{T::Iniciar, {}};
const AccionScript confirmar{T::Confirmar, {}};
const AccionScript deshacer{T::Deshacer, {}};

// A connection string of an Oracle provider. It makes sentenciaParaEjecutar apply the Oracle
// translation.
const QString oracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA");

// The actions of a script as the runner would see them, positions left aside.
std::vector<AccionScript> cortar(const char* script) {
    std::vector<AccionScript> acciones = data::sql::cortarScript(data::sql::normalizarScript(q(script)));
    // Zeroing desde lets the expected lists name only kind and text. TextoPendienteDeCadaAccion is
    // the test that checks the positions.
    for (AccionScript& a : acciones) a.desde = 0;
    return acciones;
}

// The transaction words become Iniciar and Confirmar around the statements. The GO line between
// the two statements splits them and belongs to neither.
TEST(cortarScript, TransaccionConLineaGo) {
    const std::vector<AccionScript> esperado{iniciar, ejecutar("INSERT INTO T (A) VALUES (1)"),
                                             ejecutar("UPDATE T SET A = 2"), confirmar};
    EXPECT_EQ(cortar("BEGIN TRANSACTION\r\nINSERT INTO T (A) VALUES (1)\r\nGO\r\nUPDATE T SET A = 2\r\n"
                     "COMMIT TRANSACTION\r\n"),
              esperado);
}

// desde indexes the normalized text, where each carriage return has become a blank. The expected
// texts below therefore show " \n".
TEST(cortarScript, TextoPendienteDeCadaAccion) {
    const QString normalizado = data::sql::normalizarScript(q("-- carga\r\nINSERT INTO T VALUES (1)\r\nDELETE FROM T"));
    const std::vector<AccionScript> acciones = data::sql::cortarScript(normalizado);
    ASSERT_EQ(acciones.size(), 2u);
    // While the first statement runs the runner still holds the whole text; then from the DELETE on.
    EXPECT_EQ(normalizado.mid(acciones[0].desde), q("-- carga \nINSERT INTO T VALUES (1) \nDELETE FROM T"));
    EXPECT_EQ(normalizado.mid(acciones[1].desde), q("DELETE FROM T"));
}

TEST(cortarScript, Cortes) {
    struct Caso {
        const char* nombre;
        const char* script;
        std::vector<AccionScript> acciones;
    };
    // As the expected lists show, several behaviours hold. SET NOCOUNT is dropped. A final GO with
    // no line break after it stays in the statement. Text before the first keyword is dropped, and
    // SELECT is no keyword, so it rides with the statement before it. Keywords cut even inside a
    // word (LAST_UPDATE) and after ON. BEGIN TRAN yields no Iniciar, yet COMMIT TRANS still yields
    // Confirmar, and lower case is recognised.
    const Caso casos[] = {
        {"sin nocount", "SET NOCOUNT ON\r\nINSERT INTO T VALUES (1)\r\nSET NOCOUNT OFF",
         {ejecutar("INSERT INTO T VALUES (1)")}},
        {"go final sin salto queda", "INSERT INTO T VALUES (1)\r\nGO", {ejecutar("INSERT INTO T VALUES (1) \nGO")}},
        {"go entre blancos", "INSERT INTO T VALUES (1) GO DELETE FROM T",
         {ejecutar("INSERT INTO T VALUES (1)"), ejecutar("DELETE FROM T")}},
        {"go al principio de linea", "INSERT INTO T VALUES (1)\r\nGO DELETE FROM T",
         {ejecutar("INSERT INTO T VALUES (1)"), ejecutar("DELETE FROM T")}},
        {"texto antes de la primera clave", "-- carga\nPRINT 'x'\nINSERT INTO T VALUES (1)",
         {ejecutar("INSERT INTO T VALUES (1)")}},
        {"select viaja con la sentencia anterior", "INSERT INTO T SELECT * FROM U\nSELECT 1 FROM DUAL",
         {ejecutar("INSERT INTO T SELECT * FROM U\nSELECT 1 FROM DUAL")}},
        {"clave dentro de una sentencia", "UPDATE T SET LAST_UPDATE = 1",
         {ejecutar("UPDATE T SET LAST_"), ejecutar("UPDATE = 1")}},
        {"on delete", "CREATE TABLE X (A INT REFERENCES Y ON DELETE CASCADE)",
         {ejecutar("CREATE TABLE X (A INT REFERENCES Y ON"), ejecutar("DELETE CASCADE)")}},
        {"if not exists hasta la siguiente clave",
         "IF NOT EXISTS (SELECT * FROM T WHERE A = 1)\r\nINSERT INTO T VALUES (1)",
         {ejecutar("IF NOT EXISTS (SELECT * FROM T WHERE A = 1)"), ejecutar("INSERT INTO T VALUES (1)")}},
        {"transacciones en minusculas", "begin trans\ndelete from t \nrollback transaction",
         {iniciar, ejecutar("delete from t"), deshacer}},
        {"commit trans", "BEGIN TRAN\nDROP TABLE X\nCOMMIT TRANS",
         {ejecutar("DROP TABLE X"), confirmar}},
        {"grant y alter", "ALTER TABLE X ADD B INT GRANT SELECT ON X TO PUBLIC",
         {ejecutar("ALTER TABLE X ADD B INT"), ejecutar("GRANT SELECT ON X TO PUBLIC")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(cortar(c.script), c.acciones);
    }
}

// Normalization removes SET NOCOUNT ON and the GO line. Since neither SELECT nor EXEC is a
// keyword, the script yields no action at all.
TEST(cortarScript, SinClavesNoEjecutaNada) {
    const QString normalizado = data::sql::normalizarScript(q("SET NOCOUNT ON\r\nSELECT * FROM T\r\nGO\r\nEXEC P\r\n"));
    EXPECT_EQ(normalizado, q(" \nSELECT * FROM T EXEC P \n"));
    EXPECT_TRUE(data::sql::cortarScript(normalizado).empty());
}

// Both the result and the argument are emptied for SET NOCOUNT in any letter case, even when
// another statement follows it, and also for IF NOT EXISTS and IF NOT EXIST. IF EXISTS is kept in
// both.
TEST(FiltraSentencia, QuitaLoQueOracleNoAcepta) {
    for (const char* s : {"SET NOCOUNT ON", "set nocount off INSERT INTO T VALUES (1)",
                          "IF NOT EXISTS (SELECT 1 FROM T) INSERT INTO T VALUES (1)", "if not exist x"}) {
        QString texto = q(s);
        EXPECT_EQ(data::sql::FiltraSentencia(texto), QString()) << s;
        EXPECT_EQ(texto, QString());
    }
    QString texto = q("IF EXISTS (SELECT 1 FROM T)");
    EXPECT_EQ(data::sql::FiltraSentencia(texto), q("IF EXISTS (SELECT 1 FROM T)"));
    EXPECT_EQ(texto, q("IF EXISTS (SELECT 1 FROM T)"));
}

// For Oracle, a d/m/yyyy text literal becomes TO_DATE with day and month padded to two digits, and
// "= ''" becomes IS NULL. A statement that FiltraSentencia empties comes back empty.
TEST(sentenciaParaEjecutar, TraduceYFiltra) {
    EXPECT_EQ(data::sql::sentenciaParaEjecutar(q("DELETE FROM T WHERE F < '1/2/2024' AND N = ''"), oracle),
              q("DELETE FROM T WHERE F < TO_DATE('01/02/2024','DD/MM/YYYY') AND N  IS NULL "));
    EXPECT_EQ(data::sql::sentenciaParaEjecutar(q("IF NOT EXISTS (SELECT * FROM T WHERE A = 1)"), oracle), QString());
}

}  // namespace
