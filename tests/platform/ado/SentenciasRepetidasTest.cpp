// Statements run again and again: kept translations and preparations stay right when the
// schema moves under them, values travel as parameters without changing what a
// statement means, searches by trimmed code use their index, and the state mark and
// file check tell a caller when what it kept is stale.
#include "BaseDePrueba.h"

#include "platform/ado/dialecto/ValoresSentencia.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using prueba::BaseDePrueba;
using prueba::consultar;

namespace {

// A chart of its own, in place of the one of the small company database.
const char* const kCuentas =
    "DROP VIEW SS_MA_CUENTAS; DROP TABLE MA_CUENTAS;"
    "CREATE TABLE MA_CUENTAS (Codigo varchar(20) COLLATE NOCASE NOT NULL PRIMARY KEY,"
    " Descripcion varchar(60) COLLATE NOCASE NOT NULL, CodigoOpcional varchar(20) COLLATE NOCASE, TITULO bit DEFAULT 0,"
    " Alta datetime);"
    "INSERT INTO MA_CUENTAS VALUES ('1.1', 'Caja', '11', 0, '2024-03-05 00:00:00'), ('  2.1 ', 'IVA Débito', ' 21  ', 0, NULL),"
    " ('3.1', 'Capital', NULL, 1, '2024-12-31 00:00:00');";

// Each test builds its own chart before it opens cn, so the connection starts on the table
// kCuentas makes: three rows, one of them with a code padded by blanks on both sides ('  2.1 ')
// and an optional code ' 21  ', which the trimmed searches below rely on.
class SentenciasRepetidas : public ::testing::Test {
protected:
    // Declared before cn, so cn is destroyed first and closes while base still exists.
    BaseDePrueba base;
    ado::Connection cn;
    void SetUp() override {
        base.sqlCrudo(kCuentas);
        cn = base.abrir();
    }
};

TEST_F(SentenciasRepetidas, LaSentenciaGuardadaVeLaColumnaQueAgregoOtraConexion) {
    const QString todo = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Codigo = '1.1'");
    // consultar gives each row as its fields joined by '|'; the bit reads False and the stored
    // '2024-03-05 00:00:00' comes back as day/month/year.
    ASSERT_EQ(consultar(cn, todo), QStringList{"1.1|Caja|11|False|05/03/2024"});
    // More statements than are kept, so the first is pushed out and prepared anew.
    for (int i = 0; i < 300; ++i) consultar(cn, QStringLiteral("SELECT %1 AS n FROM MA_CUENTAS WHERE Codigo = '1.1'").arg(i));
    ASSERT_EQ(consultar(cn, todo).size(), 1);

    // The column is added through base, not cn, so cn only sees it if it re-reads the schema for
    // the kept statement.
    base.sqlCrudo("ALTER TABLE MA_CUENTAS ADD COLUMN Nivel tinyint DEFAULT 4");
    ado::Recordset rs;
    rs.Open(todo, cn);
    // Five columns from kCuentas plus Nivel.
    EXPECT_EQ(rs.Fields().Count(), 6);
    EXPECT_EQ(rs.Fields()["Nivel"].Value().aTexto(), QStringLiteral("4"));
    EXPECT_EQ(rs.Fields()["Nivel"].Type(), ado::adUnsignedTinyInt);

    // A date literal is read against the schema: a column that became a date counts.
    base.sqlCrudo("ALTER TABLE MA_CUENTAS ADD COLUMN Baja datetime");
    base.sqlCrudo("UPDATE MA_CUENTAS SET Baja = '2025-01-02 00:00:00' WHERE Codigo = '3.1'");
    // '02/01/2025' is read day first, matching the stored 2025-01-02, the same way '05/03/2024'
    // matches Alta of row 1.1; Baja only became a date column after cn was opened.
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE Baja = '02/01/2025'")), QStringList{"3.1"});
}

// Each literal may travel as a bound value, yet every case must return the rows the literal text
// would: Descripcion compares without case ('caja' finds 'Caja'), and the padded code comes back
// with its blanks intact.
TEST_F(SentenciasRepetidas, ValoresComoParametrosSinCambiarElSentido) {
    const struct {
        const char* sql;
        QStringList filas;
    } casos[] = {
        {"SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'caja'", {"1.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'IVA DÉBITO'", {"  2.1 "}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE Descripcion IN ('Capital', 'Caja') ORDER BY 1", {"1.1", "3.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE Descripcion LIKE 'Ca%' AND TITULO = 0", {"1.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE Alta = '05/03/2024'", {"1.1"}},   // a date where it meets a date column
        {"SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = N'Caja'", {"1.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'O''Higgins'", {}},
        // Whole numbers beside a comparison go as bound integers too.
        {"SELECT Codigo FROM MA_CUENTAS WHERE TITULO = 1", {"3.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE 1 = TITULO", {"3.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE TITULO <> 0 AND Codigo >= '3'", {"3.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE RTRIM(LTRIM(CodigoOpcional)) = 21", {"  2.1 "}},  // text read as a number
        {"SELECT Codigo FROM MA_CUENTAS WHERE CodigoOpcional = 11", {"1.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE TITULO = 001", {"3.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE TITULO = 1.0", {"3.1"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE TITULO + 1 = 2", {"3.1"}},
    };
    // Rows are compared in order, so cases with several rows sort with ORDER BY.
    for (const auto& c : casos) {
        EXPECT_EQ(consultar(cn, QString::fromUtf8(c.sql)), c.filas) << c.sql;
    }
    cn.Execute(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'O''Higgins' WHERE Codigo = '3.1'"));
    cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('4.1', 'Ventas ''A''')"));
    // Read through base rather than cn: a doubled quote in a literal must be stored as one quote,
    // as in O'Higgins and Ventas 'A'.
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo IN ('3.1', '4.1') ORDER BY Codigo"),
              (QStringList{"O'Higgins", "Ventas 'A'"}));

    // A literal of the select list names its column: it stays in the text.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT 'fijo', Codigo FROM MA_CUENTAS WHERE Codigo = '1.1'"), cn);
    // The column name keeps the quotes of the literal, which shows the literal was not replaced by
    // a parameter.
    EXPECT_EQ(rs.Fields()[0].Name(), QStringLiteral("'fijo'"));
}

TEST(ValoresSentencia, QueSeSeparaYQueNo) {
    const struct {
        const char* sql;
        // Text literals are counted; numbers are not, since the second argument is left out: 'x',
        // 1, N'y' gives 2, and b = 2 is not counted.
        int valores;  // -1: the text is left whole
    } casos[] = {
        {"SELECT * FROM T WHERE a = 'x' AND b IN ('y', 'z')", 3},
        {"UPDATE T SET a = 'x', b = 2 WHERE c = 'y'", 2},
        {"INSERT INTO T (a, b) VALUES ('x', 1, N'y')", 2},
        {"DELETE T WHERE a = 'x'", 1},
        {"SELECT 'x' FROM T ORDER BY 'y'", -1},
        {"SELECT * FROM T WHERE d = '05/03/2024'", -1},
        {"SELECT * FROM T WHERE b = X'00'", -1},
        {"SELECT * FROM T WHERE a = ?", -1},
        {"SELECT * FROM T WHERE a = 'x'; DELETE T", -1},
        {"CREATE TABLE T (a varchar(2) DEFAULT 'x')", -1},
        {"SELECT * FROM T WHERE a IN (SELECT 'k' FROM U WHERE b = 'x')", 1},
    };
    for (const auto& c : casos) {
        const auto r = ado::separarValores(QString::fromUtf8(c.sql));
        // A nullopt result counts as -1: literals in the select list or ORDER BY, a day/month
        // date, a blob, an existing ?, several statements, or DDL leave the text whole. In the
        // subquery only 'x' is taken; 'k' is in its select list.
        EXPECT_EQ(r ? static_cast<int>(r->valores.size()) : -1, c.valores) << c.sql;
    }
    // Whole numbers, where asked: only one that stands alone beside a comparison.
    const struct {
        const char* sql;
        std::vector<QString> valores;
    } numeros[] = {
        {"SELECT * FROM T WHERE a = 12 AND (b <> 3) AND 4 <= c", {"12", "3", "4"}},
        {"SELECT * FROM T WHERE a = 'x' AND b = 7 ORDER BY 2", {"x", "7"}},
        {"UPDATE T SET a = 5 WHERE b = 6", {"5", "6"}},
        {"SELECT 1 FROM T WHERE a = -5 OR a = 1.5 OR a = 1e3 OR a = b + 2 OR a = 2 * b OR a IN (1, 2)", {}},
        {"SELECT * FROM T WHERE a = 99999999999999999999 OR x1 = 3", {"3"}},
        {"SELECT TOP 5 * FROM T WHERE a BETWEEN 1 AND 2", {}},
    };
    for (const auto& c : numeros) {
        const auto r = ado::separarValores(QString::fromUtf8(c.sql), true);
        EXPECT_EQ(r ? r->valores : std::vector<QString>{}, c.valores) << c.sql;
        if (r) {
            // numeros flags which values were numbers; it must match the expected values that
            // start with a digit, e.g. {"x", "7"} gives 1.
            EXPECT_EQ(std::count(r->numeros.begin(), r->numeros.end(), true),
                      std::count_if(c.valores.begin(), c.valores.end(), [](const QString& v) { return v.front().isDigit(); }))
                << c.sql;
        }
    }
    // Without the flag a number-only condition has nothing to separate, so the result is empty.
    EXPECT_FALSE(ado::separarValores(QStringLiteral("SELECT * FROM T WHERE a = 12")));  // numbers only when asked
    const auto n = ado::separarValores(QStringLiteral("SELECT * FROM T WHERE a = 12 AND b = 'z'"), true);
    ASSERT_TRUE(n);
    // Numbers and texts alike become '?' in the byte text that goes to the driver.
    EXPECT_EQ(ado::marcasAParametros(n->esqueleto).texto, QByteArray("SELECT * FROM T WHERE a = ? AND b = ?"));

    const auto r = ado::separarValores(QStringLiteral("SELECT * FROM T WHERE a = 'O''H' AND b = 'z'"));
    ASSERT_TRUE(r);
    // Values come back unescaped: 'O''H' gives O'H.
    EXPECT_EQ(r->valores, (std::vector<QString>{QStringLiteral("O'H"), QStringLiteral("z")}));
    const ado::SentenciaConParametros p = ado::marcasAParametros(r->esqueleto);
    EXPECT_EQ(p.texto, QByteArray("SELECT * FROM T WHERE a = ? AND b = ?"));
    // orden gives, for each '?' in text order, the index of its value in valores.
    EXPECT_EQ(p.orden, (std::vector<int>{0, 1}));
}

// cn is closed while the index is dropped, so it is the reopening that must create both
// trimmed-code indexes again, counted as 2 in sqlite_schema.
TEST_F(SentenciasRepetidas, BusquedaPorCodigoRecortadoUsaSuIndice) {
    // The plain file had no such index: opening it adds one.
    cn.Close();
    base.sqlCrudo("DROP INDEX IF EXISTS IX_MA_CUENTAS_CodigoRecortado");
    cn = base.abrir();
    EXPECT_EQ(base.filasCrudas("SELECT count(*) FROM sqlite_schema WHERE name IN "
                               "('IX_MA_CUENTAS_CodigoRecortado', 'IX_MA_CUENTAS_OpcionalRecortado')"),
              QStringList{"2"});
    const struct {
        const char* sql;
        QStringList filas;
    } casos[] = {
        {"SELECT TOP 1 Codigo, Descripcion FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='2.1' ",
         {"  2.1 |IVA Débito"}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE LTRIM(RTRIM(codigo)) = '2.1 '", {"  2.1 "}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE LTRIM(RTRIM(CodigoOpcional)) ='21'", {"  2.1 "}},
        {"SELECT Codigo FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) ='9.9'", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(consultar(cn, QString::fromUtf8(c.sql)), c.filas) << c.sql;
    // The engine's own comparison (collated, a parameter) reaches the index.
    cn.Close();
    // With cn closed, base asks the engine itself; the index appears in the plan only if this
    // expression, collation and parameter form matches it.
    const QStringList plan = base.filasCrudas(
        "EXPLAIN QUERY PLAN SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = ? COLLATE NOCASE");
    EXPECT_TRUE(plan.join(' ').contains(QLatin1String("IX_MA_CUENTAS_CodigoRecortado"))) << plan.join(' ').toStdString();
}

// marcaCambios gives an optional mark that stays equal while nothing is written, even after an
// update that touches no row.
TEST_F(SentenciasRepetidas, LaMarcaSeMueveConCualquierCambio) {
    const auto inicial = cn.marcaCambios();
    ASSERT_TRUE(inicial);
    consultar(cn, QStringLiteral("SELECT * FROM MA_CUENTAS"));
    EXPECT_EQ(cn.marcaCambios(), inicial) << "reading changes nothing";
    cn.Execute(QStringLiteral("UPDATE MA_CUENTAS SET TITULO = 0 WHERE Codigo = 'nada'"));
    EXPECT_EQ(cn.marcaCambios(), inicial) << "an update of no row changes nothing";

    cn.Execute(QStringLiteral("UPDATE MA_CUENTAS SET TITULO = 1 WHERE Codigo = '1.1'"));
    const auto propia = cn.marcaCambios();
    EXPECT_NE(propia, inicial);
    base.sqlCrudo("UPDATE MA_CUENTAS SET TITULO = 0");
    const auto ajena = cn.marcaCambios();
    EXPECT_NE(ajena, propia);
    // A data change by base moves the mark but keeps mismoEsquema true; a new table makes it
    // false.
    EXPECT_TRUE(ajena->mismoEsquema(*propia));
    base.sqlCrudo("CREATE TABLE Otra (a int)");
    EXPECT_FALSE(cn.marcaCambios()->mismoEsquema(*ajena));

    cn.BeginTrans();
    // Inside a transaction no mark is given, so nothing kept is judged by it there.
    EXPECT_FALSE(cn.marcaCambios()) << "none inside a transaction";
    cn.RollbackTrans();

    ado::Connection otra = base.abrir();
    // Each connection carries its own conexion value in its mark.
    EXPECT_NE(otra.marcaCambios()->conexion, cn.marcaCambios()->conexion);
}

// sigueDisponible turns false once the file is removed and stays false when a copy is put back
// under the same name, so it follows the file rather than its path.
TEST_F(SentenciasRepetidas, UnArchivoReemplazadoYaNoEsElMismo) {
    EXPECT_TRUE(cn.sigueDisponible());
    const QString copia = base.archivo() + QStringLiteral(".copia");
    ASSERT_TRUE(QFile::copy(base.archivo(), copia));
    ASSERT_TRUE(QFile::remove(base.archivo()));
    EXPECT_FALSE(cn.sigueDisponible());
    ASSERT_TRUE(QFile::rename(copia, base.archivo()));
    EXPECT_FALSE(cn.sigueDisponible()) << "another file under the same name";
}

}  // namespace
