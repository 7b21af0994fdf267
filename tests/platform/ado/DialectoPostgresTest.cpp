// Statements in SQL Server's dialect on PostgreSQL: what the rewrite writes, and what
// the loopback server (scripts/con_postgres.sh) answers to it.
#include "BaseDePrueba.h"
#include "BasePostgres.h"
#include "NombreCaso.h"

#include "platform/ado/dialecto/DialectoSqlServer.h"

#include <gtest/gtest.h>

using prueba::BasePostgres;
using prueba::consultar;

namespace {

// ---- the text written ----

struct Escritura {
    const char* nombre;
    const char* sql;
    const char* esperado;
};

// Gives each case the test name held in its nombre field, so these names must stay unique and
// usable as test names.
std::string nombreEscritura(const ::testing::TestParamInfo<Escritura>& i) { return i.param.nombre; }

// Builds the column description once, in a function-local static, and hands it out by reference;
// the pointer that the lambda in Escribe returns therefore stays valid for the whole run. The
// expected texts depend on these columns. Codigo compared to 101 is cast to NUMERIC, Titulo set to
// 1 becomes (1 <> 0), and Alta's ORDER BY gets NULLS LAST. The order of the agregar calls matches
// the value positions of LogicoPorPosicion, where the second value becomes a date and the third a
// logical.
const ado::EsquemaFechas& esquemaDePrueba() {
    static const ado::EsquemaFechas e = [] {
        ado::EsquemaFechas r;
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Codigo"), false, true, false, true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Alta"), true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Titulo"), false, false, true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Nivel"), false);
        return r;
    }();
    return e;
}

// Rewrite-only cases: each turns one statement into PostgreSQL text without any server, so these
// cases always run.
class EscrituraPostgres : public ::testing::TestWithParam<Escritura> {};

TEST_P(EscrituraPostgres, Escribe) {
    const Escritura& c = GetParam();
    // The schema is passed as a callable, not as a value. A statement whose rewrite needs no
    // column facts can then be rewritten without building it.
    const QString r = ado::traducirTsql(QString::fromUtf8(c.sql), [] { return &esquemaDePrueba(); },
                                        ado::DestinoSql::PostgreSql);
    // Compares std::string rather than QString so that a mismatch prints both texts readably.
    EXPECT_EQ(r.toStdString(), std::string(c.esperado));
}

// Each row holds a case name, the statement in SQL Server's dialect and the exact PostgreSQL text
// expected, blanks included. Removed keywords such as TOP leave their surrounding spaces, as in
// "SELECT  Codigo". For TopPorcentaje, 50 percent of 6 rows gives CEIL(6 * 50 / 100.0) = 3.
// Ilegible shows that an unclosed string comes back unchanged.
const Escritura kEscrituras[] = {
    {"Top", "SELECT TOP 5 Codigo FROM CUENTAS ORDER BY Codigo", "SELECT  Codigo FROM CUENTAS ORDER BY Codigo LIMIT 5"},
    // PostgreSQL's CAST to INTEGER rounds: the ceiling is taken before.
    {"TopPorcentaje", "SELECT TOP 50 PERCENT Codigo FROM CUENTAS",
     "WITH tsql_top_1 AS (SELECT  Codigo FROM CUENTAS) SELECT * FROM tsql_top_1 LIMIT (SELECT CAST(CEIL(COUNT(*) * (50) "
     "/ 100.0) AS INTEGER) FROM tsql_top_1)"},
    {"Prefijos", "SELECT [Codigo] FROM [EMPRESA].DBO.[Cuentas] c with(nolock) WHERE c.[Nro Asiento] = 1",
     "SELECT \"codigo\" FROM \"cuentas\" c   WHERE c.\"nro asiento\" = 1"},
    // NULLs first going up, last going down; a NOT NULL column keeps its index order.
    {"NulosComoSqlServer", "SELECT Codigo FROM CUENTAS c ORDER BY Alta DESC, c.Codigo, Nivel ASC, (SELECT 1) OFFSET 0 ROWS",
     "SELECT Codigo FROM CUENTAS c ORDER BY Alta DESC NULLS LAST, c.Codigo, Nivel ASC NULLS FIRST, (SELECT 1) NULLS FIRST "
     "OFFSET 0 ROWS"},
    {"NulosConJuntaExterna", "SELECT a.Codigo FROM CUENTAS a LEFT JOIN CUENTAS b ON b.Nivel = a.Nivel ORDER BY b.Codigo",
     "SELECT a.Codigo FROM CUENTAS a LEFT JOIN CUENTAS b ON b.Nivel = a.Nivel ORDER BY b.Codigo NULLS FIRST"},
    // A quoted alias of a select list is a name; a function's body after AS stays a text.
    {"AliasEntreComillas", "SELECT Codigo AS 'Cuenta', (SELECT MAX(Nivel) AS 'x' FROM CUENTAS) AS 'Maximo' FROM CUENTAS",
     "SELECT Codigo AS \"cuenta\", (SELECT MAX(Nivel) AS \"x\" FROM CUENTAS) AS \"maximo\" FROM CUENTAS"},
    {"CuerpoDeFuncion", "CREATE FUNCTION pg_temp.f(t text) RETURNS void LANGUAGE plpgsql AS 'BEGIN EXECUTE t; END'",
     "CREATE FUNCTION pg_temp.f(t text) RETURNS void LANGUAGE plpgsql AS 'BEGIN EXECUTE t; END'"},
    {"DeleteSinFrom", "DELETE CUENTAS WHERE Nivel = 3", "DELETE FROM CUENTAS WHERE Nivel = 3"},
    // The server's own readings of a text (escapes, code escapes, dollar quotes) are kept
    // from it: it reads the statement as the rewrite does (E '\\' is a column and its alias),
    // or fails.
    {"SinLecturasPropias", "SELECT E'\\', U&\"x\", $$a$$, $1 FROM CUENTAS WHERE Codigo = e'x'",
     "SELECT E \"\\\", U& \"x\", $ $ a$$, $1 FROM CUENTAS WHERE Codigo = e 'x'"},
    {"IsNullLen", "SELECT ISNULL(Codigo, 'x'), LEN(Codigo) FROM CUENTAS",
     "SELECT COALESCE(Codigo, 'x'), LENGTH(RTRIM(CAST(Codigo AS TEXT))) FROM CUENTAS"},
    // Calls inside calls are rewritten from the innermost out.
    {"Anidadas", "SELECT LEN(ISNULL(Codigo, '')) FROM CUENTAS",
     "SELECT LENGTH(RTRIM(CAST(COALESCE(Codigo, '') AS TEXT))) FROM CUENTAS"},
    {"ConvertEstilo", "SELECT CONVERT(varchar(10), Alta, 103) FROM CUENTAS",
     "SELECT CAST(TO_CHAR(CAST(Alta AS timestamp), 'DD/MM/YYYY') AS varchar(10)) FROM CUENTAS"},
    // Decimals dropped, not rounded; a text of blanks is 0.
    {"ConvertEntero", "SELECT CONVERT(int, Nivel * 1.5)",
     "SELECT CAST(TRUNC(CAST(CASE WHEN CAST(Nivel * 1.5 AS TEXT) COLLATE \"C\" ~ '^\\s*$' THEN '0' WHEN CAST(Nivel * 1.5 AS "
     "TEXT) COLLATE \"C\" = 'true' THEN '1' WHEN CAST(Nivel * 1.5 AS TEXT) COLLATE \"C\" = 'false' THEN '0' ELSE "
     "CAST(Nivel * 1.5 AS TEXT) END AS NUMERIC)) AS int)"},
    {"Getdate", "SELECT GETDATE()", "SELECT CAST(statement_timestamp() AS timestamp(3))"},
    {"Mes", "SELECT MONTH(Alta) FROM CUENTAS", "SELECT CAST(EXTRACT(MONTH FROM CAST(Alta AS timestamp)) AS INTEGER) FROM CUENTAS"},
    {"FechaDiaMes", "SELECT Codigo FROM CUENTAS WHERE Alta >= '01/03/2024' AND Alta < #2024-04-01#",
     "SELECT Codigo FROM CUENTAS WHERE Alta >= '2024-03-01 00:00:00' AND Alta < '2024-04-01 00:00:00'"},
    {"AlterAdd", "ALTER TABLE CUENTAS ADD Clase varchar(10) CONSTRAINT DF_C DEFAULT 'A', Activa bit CONSTRAINT DF_A DEFAULT 1",
     "ALTER TABLE CUENTAS ADD Clase varchar(10) COLLATE tsql_ci CONSTRAINT DF_C DEFAULT 'A', ADD Activa boolean "
     "CONSTRAINT DF_A DEFAULT TRUE"},
    {"CreateTable",
     "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nombre nvarchar(30) COLLATE NOCASE NOT NULL, Saldo money, "
     "Alta datetime, Activo bit NOT NULL DEFAULT (0), N tinyint, Z varchar(max), K int IDENTITY(1,1))",
     "CREATE TABLE T (ID integer PRIMARY KEY GENERATED BY DEFAULT AS IDENTITY, Nombre varchar(30) COLLATE tsql_ci NOT "
     "NULL, Saldo numeric(19,4), Alta timestamp(3), Activo boolean NOT NULL DEFAULT (FALSE), N smallint, Z text COLLATE "
     "tsql_ci, K int GENERATED BY DEFAULT AS IDENTITY)"},
    {"SumaDeTextos", "SELECT Codigo + ' - ' + RTRIM(Codigo), Nivel + 1, Codigo + Codigo FROM CUENTAS",
     "SELECT Codigo || ' - ' || RTRIM(CAST(Codigo AS TEXT)), Nivel + 1, Codigo || Codigo FROM CUENTAS"},
    {"TextoContraNumero", "SELECT Codigo FROM CUENTAS WHERE Codigo = 101 AND Nivel = 3",
     "SELECT Codigo FROM CUENTAS WHERE CAST(Codigo AS NUMERIC) = 101 AND Nivel = 3"},
    {"Logicos", "UPDATE CUENTAS SET Titulo = 1 WHERE Titulo = 0",
     "UPDATE CUENTAS SET Titulo = (1 <> 0) WHERE Titulo = (0 <> 0)"},
    {"LogicoPorPosicion", "INSERT INTO CUENTAS VALUES ('9', '15/03/2024', 1, 2)",
     "INSERT INTO CUENTAS VALUES ('9', '2024-03-15 00:00:00', (1 <> 0), 2)"},
    {"Like", "SELECT 1 FROM CUENTAS WHERE Codigo NOT LIKE 'a%' ESCAPE '!'",
     "SELECT 1 FROM CUENTAS WHERE LOWER(RTRIM(CAST(Codigo AS TEXT)) COLLATE \"und-x-icu\") NOT LIKE LOWER(CAST('a%' AS "
     "TEXT) COLLATE \"und-x-icu\") ESCAPE '!'"},
    // Trailing blanks go from a literal compared, not from one assigned.
    {"BlancosFinales", "UPDATE CUENTAS SET Codigo = 'a  ' WHERE Codigo = 'b  '",
     "UPDATE CUENTAS SET Codigo = 'a  ' WHERE Codigo = 'b'"},
    {"Ilegible", "SELECT 'sin cerrar FROM CUENTAS", "SELECT 'sin cerrar FROM CUENTAS"},
};

// Runs every Escritura row as its own test under the Postgres prefix.
INSTANTIATE_TEST_SUITE_P(Postgres, EscrituraPostgres, ::testing::ValuesIn(kEscrituras), nombreEscritura);

// ---- on the server ----

// The fixture, written in SQL Server's dialect as a company's scripts write it.
QString plantilla() {
    // The statements are built once and passed to crearPlantilla under the name "dialecto" along
    // with an error slot. The rows are chosen to drive the server cases: a NULL Alta, accented
    // descriptions, a negative Saldo, and users differing only in letter case.
    static const QStringList sentencias = {
        QStringLiteral("CREATE TABLE MA_CUENTAS (Codigo varchar(20) NOT NULL PRIMARY KEY, Descripcion varchar(60), "
                       "CodigoOpcional varchar(20), TITULO bit NOT NULL DEFAULT 0, Nivel int, Alta datetime, Saldo money)"),
        QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('1', 'ACTIVO', NULL, 1, 1, NULL, NULL)"),
        QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('1.1.01', 'Caja', 'alt01', 0, 3, '15/03/2024 13:45', 10.25)"),
        QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('1.1.02', 'Ñandú Banco', NULL, 0, 3, '31/12/2023', -2.5)"),
        QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('2.1.01', 'IVA Débito Fiscal', NULL, 0, 3, #2024-04-01#, 0)"),
        QStringLiteral("CREATE TABLE V_TA_FAMILIAS (IdFamilia varchar(10) NOT NULL PRIMARY KEY, Descripcion varchar(40))"),
        QStringLiteral("INSERT INTO V_TA_FAMILIAS VALUES ('1', 'Almacén'), ('11', 'Pastas'), ('111', 'Secas'), "
                       "('12', 'Aceites'), ('2', 'Limpieza'), ('21', 'Jabones')"),
        QStringLiteral("CREATE TABLE TA_USUARIOS (nombre varchar(30) NOT NULL, Activo bit NOT NULL DEFAULT 1)"),
        QStringLiteral("INSERT INTO TA_USUARIOS (nombre) VALUES ('JUAN'), ('Juan'), ('ana')"),
    };
    QString error;
    const QString nombre = prueba::crearPlantilla(QStringLiteral("dialecto"), sentencias, &error);
    // Reports only an empty name that comes with an error text. The callers' ASSERT_FALSE on the
    // returned name still stops any empty result.
    if (nombre.isEmpty() && !error.isEmpty()) ADD_FAILURE() << error.toStdString();
    return nombre;
}

// Expected rows are written one string per row, columns joined by '|', with NULL and True spelled
// out as consultar returns them.
struct EnServidor {
    const char* sentencia;
    const char* control;  // query that shows the effect; empty: the statement itself
    QStringList esperado;
};

// Lets gtest print a failing case as its statement text alone.
void PrintTo(const EnServidor& c, std::ostream* os) { *os << c.sentencia; }

class DialectoEnPostgres : public ::testing::TestWithParam<EnServidor> {};

TEST_P(DialectoEnPostgres, DaLasFilasEsperadas) {
    // Without the server's connection text the case is skipped, not failed, so the suite still
    // passes on machines with no PostgreSQL.
    if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set (scripts/test.sh sets it)";
    const QString modelo = plantilla();
    ASSERT_FALSE(modelo.isEmpty());
    // Each case gets its own database built from the template, and the cases rely on that. After
    // the DELETE case four rows become 3. The UPDATE case still expects 4 titled accounts: row '1'
    // plus the three at Nivel 3.
    BasePostgres base(modelo);
    // A non-empty motivoOmision means the database could not be prepared; its text becomes the
    // failure message.
    ASSERT_TRUE(base.motivoOmision().isEmpty()) << base.motivoOmision().toStdString();
    ado::Connection cn;
    cn.setCursorLocation(ado::adUseClient);
    cn.Open(base.cadena());
    const EnServidor& c = GetParam();
    QStringList obtenido;
    try {
        // Tests the first character, so an empty control string means the statement itself is the
        // query.
        if (*c.control) {
            cn.Execute(QString::fromUtf8(c.sentencia));
            obtenido = consultar(cn, QString::fromUtf8(c.control));
        } else {
            obtenido = consultar(cn, QString::fromUtf8(c.sentencia));
        }
    } catch (const base::ErrorEjecucion& e) {
        FAIL() << e.descripcion().toStdString();
    }
    EXPECT_EQ(obtenido, c.esperado);
}

// Worked examples. TOP 34 PERCENT of 6 families gives 2.04, rounded up to 3. LEN('abc  ') is 3
// because trailing blanks are ignored. CHARINDEX('.', '1.1.02', 3) finds position 4.
// CHARINDEX('BANCO', 'Ñandú Banco') gives 7 despite the letter case. CONVERT(int, 3 * 1.9) drops
// 5.7 to 5. Alta < GETDATE() counts 3 because the NULL Alta of row '1' is left out.
const EnServidor kEnServidor[] = {
    {"SELECT TOP 2 Codigo FROM MA_CUENTAS ORDER BY Codigo DESC", "", {"2.1.01", "1.1.02"}},
    {"SELECT TOP 50 PERCENT IdFamilia FROM V_TA_FAMILIAS ORDER BY IdFamilia", "", {"1", "11", "111"}},
    {"SELECT COUNT(*) FROM (SELECT TOP 34 PERCENT IdFamilia FROM V_TA_FAMILIAS ORDER BY IdFamilia) x", "", {"3"}},
    // The families tree: TOP 100 PERCENT, an inner TOP 1, LEN, brackets, dbo.
    {"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where "
     "a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
     "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
     "", {"1|Almacén|NULL", "11|Pastas|1", "111|Secas|11", "12|Aceites|1", "2|Limpieza|NULL", "21|Jabones|2"}},
    {"SELECT [Codigo] FROM [EMPRESA].DBO.[MA_CUENTAS] with(nolock) WHERE [Codigo] = '1.1.01'", "", {"1.1.01"}},
    {"DELETE MA_CUENTAS WHERE Codigo = '1'", "SELECT COUNT(*) FROM MA_CUENTAS", {"3"}},
    {"SELECT ISNULL(CodigoOpcional, '-') FROM MA_CUENTAS ORDER BY Codigo", "", {"-", "alt01", "-", "-"}},
    {"SELECT LEN('abc  '), LEN(Descripcion), LEN(Nivel) FROM MA_CUENTAS WHERE Codigo = '1.1.01'", "", {"3|4|1"}},
    {"SELECT CHARINDEX('BANCO', Descripcion), CHARINDEX('.', Codigo, 3), CHARINDEX('', Codigo), CHARINDEX('z', Codigo) "
     "FROM MA_CUENTAS WHERE Codigo = '1.1.02'", "", {"7|4|0|0"}},
    {"SELECT SUBSTRING(Codigo, 3, 2) FROM MA_CUENTAS WHERE Codigo = '1.1.02'", "", {"1."}},
    {"SELECT CONVERT(varchar(10), Alta, 103), CONVERT(int, Nivel * 1.9), CONVERT(varchar, Nivel) FROM MA_CUENTAS "
     "WHERE Codigo = '1.1.01'", "", {"15/03/2024|5|3"}},
    {"SELECT Codigo FROM MA_CUENTAS WHERE Alta = CONVERT(datetime, '31/12/2023', 103)", "", {"1.1.02"}},
    {"SELECT COUNT(*) FROM MA_CUENTAS WHERE Alta < GETDATE()", "", {"3"}},
    {"SELECT DAY(Alta), MONTH(Alta), YEAR(Alta) FROM MA_CUENTAS WHERE Codigo = '1.1.01'", "", {"15|3|2024"}},
    {"SELECT VAL('12.5abc'), VAL('x'), VAL(NULL), VAL(' -3')", "", {"12.5|0|0|-3"}},
    {"SELECT Codigo FROM MA_CUENTAS WHERE Alta BETWEEN '01/03/2024' AND '31/03/2024 23:59'", "", {"1.1.01"}},
    {"SELECT Codigo FROM MA_CUENTAS WHERE Alta >= #2024-01-01# ORDER BY Codigo", "", {"1.1.01", "2.1.01"}},
    {"ALTER TABLE MA_CUENTAS ADD Clase varchar(10) CONSTRAINT DF_Clase DEFAULT 'A', Activa bit CONSTRAINT DF_Activa "
     "DEFAULT 1", "SELECT Clase, Activa FROM MA_CUENTAS WHERE Clase = 'a' AND Activa = 1 AND Codigo = '1'", {"A|True"}},
    {"SELECT Codigo + ' ' + Descripcion, RTRIM(Codigo) + '-' + CodigoOpcional FROM MA_CUENTAS WHERE Codigo = '1.1.01'",
     "", {"1.1.01 Caja|1.1.01-alt01"}},
    {"SELECT Descripcion FROM V_TA_FAMILIAS WHERE IdFamilia = 021", "", {"Jabones"}},
    {"SELECT Descripcion FROM V_TA_FAMILIAS WHERE RTRIM(LTRIM(IdFamilia)) = 11.0", "", {"Pastas"}},
    {"UPDATE MA_CUENTAS SET TITULO = 1 WHERE TITULO = 0 AND Nivel = 3", "SELECT COUNT(*) FROM MA_CUENTAS WHERE TITULO = 1",
     {"4"}},
    {"INSERT INTO TA_USUARIOS VALUES ('pedro', 0)", "SELECT nombre FROM TA_USUARIOS WHERE Activo = 0", {"pedro"}},
    {"SELECT Saldo FROM MA_CUENTAS WHERE Saldo < 0", "", {"-2.5"}},
    // REPLACE finds the text without regard to letter case, accents kept; signs are plain text.
    {"SELECT REPLACE('ABCabc', 'b', 'x'), REPLACE('árbol Arbol', 'a', 'o'), REPLACE('a(b)', '(B)', '[x]'), "
     "REPLACE('abc', '', 'x'), REPLACE(Descripcion, 'CAJA', 'Efectivo') FROM MA_CUENTAS WHERE Codigo = '1.1.01'",
     "", {"AxCaxc|árbol orbol|a[x]|abc|Efectivo"}},
    {"SELECT Codigo FROM MA_CUENTAS WHERE REPLACE(Codigo, '.', '') = '1101'", "", {"1.1.01"}},
};

// The case name is derived from the statement text and its index in kEnServidor.
std::string nombreEnServidor(const ::testing::TestParamInfo<EnServidor>& i) {
    return pruebas::nombreCaso(i.param.sentencia, i.index);
}

INSTANTIATE_TEST_SUITE_P(Postgres, DialectoEnPostgres, ::testing::ValuesIn(kEnServidor), nombreEnServidor);

// Texts compare as SQL Server's usual collation compares them: letter case and
// trailing blanks aside, accents kept. PostgreSQL 15 gives the first through a
// nondeterministic collation, which refuses LIKE, and ignores no trailing blank.
class TextosEnPostgres : public ::testing::Test {
protected:
    // Repeats DaLasFilasEsperadas' setup, giving every TEST_F a fresh database, so tables and rows
    // added by one test are not seen by another.
    void SetUp() override {
        if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
        const QString modelo = plantilla();
        ASSERT_FALSE(modelo.isEmpty());
        // Held through a pointer because it can only be constructed once the template name is
        // known. When the test is skipped it is never constructed.
        base_ = std::make_unique<BasePostgres>(modelo);
        ASSERT_TRUE(base_->motivoOmision().isEmpty()) << base_->motivoOmision().toStdString();
        cn.setCursorLocation(ado::adUseClient);
        cn.Open(base_->cadena());
    }
    // Runs a query on the fixture's connection and returns its rows in consultar's '|'-joined
    // form.
    QStringList filas(const char* sql) { return consultar(cn, QString::fromUtf8(sql)); }

    // Declared before cn, so members are destroyed in reverse order and the connection goes before
    // the database object.
    std::unique_ptr<BasePostgres> base_;
    ado::Connection cn;
};

// 'iva DÉBITO fiscal' finds 'IVA Débito Fiscal' because letter case is ignored, while 'Debito'
// without its accent finds nothing.
TEST_F(TextosEnPostgres, IgualdadSinMayusculasConAcentos) {
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'iva DÉBITO fiscal'"), QStringList{"2.1.01"});
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'IVA Debito Fiscal'"), QStringList{});
    // JUAN, Juan and ana make two distinct names, since JUAN and Juan count as one.
    EXPECT_EQ(filas("SELECT COUNT(DISTINCT nombre) FROM TA_USUARIOS"), QStringList{"2"});
    EXPECT_EQ(filas("SELECT nombre FROM TA_USUARIOS GROUP BY nombre ORDER BY nombre"), (QStringList{"ana", "JUAN"}));
    EXPECT_EQ(filas("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo LIKE '1.1%' ORDER BY Descripcion DESC"),
              (QStringList{"Ñandú Banco", "Caja"}));
}

// Under the case-insensitive comparison, 'ABC' duplicates the stored 'abc' and the primary key
// rejects it. The stored spelling 'abc' still comes back for a lookup by 'aBc'.
TEST_F(TextosEnPostgres, LaClavePrimariaNoAdmiteOtraMayuscula) {
    cn.Execute(QStringLiteral("CREATE TABLE CLAVES (Clave varchar(10) NOT NULL PRIMARY KEY)"));
    cn.Execute(QStringLiteral("INSERT INTO CLAVES VALUES ('abc')"));
    // numeroDeError runs the lambda and yields the number of the error it raised, which is
    // compared with the integrity-violation code.
    EXPECT_EQ(prueba::numeroDeError([&] { cn.Execute(QStringLiteral("INSERT INTO CLAVES VALUES ('ABC')")); }),
              base::errores::ViolacionIntegridad);
    EXPECT_EQ(filas("SELECT Clave FROM CLAVES WHERE Clave = 'aBc'"), QStringList{"abc"});
}

TEST_F(TextosEnPostgres, LikeEnLaColacionDeLasColumnas) {
    // The server refuses LIKE on the columns' collation (~~ is LIKE, untouched by the dialect)...
    const int error = prueba::numeroDeError([&] { filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion ~~ 'Caja'"); });
    // A non-zero number only shows that some error occurred; the next check pins it to the
    // collation refusal.
    EXPECT_NE(error, 0);
    // Reads the first error kept on the connection, checking Count first so Item(0) is never asked
    // of an empty list.
    EXPECT_TRUE(cn.Errors().Count() > 0 &&
                cn.Errors().Item(0).Description().contains(QLatin1String("nondeterministic collations are not supported for LIKE")));
    // ... so LIKE is written in a deterministic one, letter case folded, accents kept,
    // the trailing blanks of the text matched ignored.
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion LIKE '%ÑANDÚ%'"), QStringList{"1.1.02"});
    // 'nandu' misses 'Ñandú Banco' because accents are kept while letter case is folded.
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion LIKE '%nandu%'"), QStringList{});
    // NOT LIKE 'c_ja' drops Caja, leaving 1.1.02 among the two codes starting with 1.1.
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion NOT LIKE 'c_ja' AND Codigo LIKE '1.1.%'"),
              QStringList{"1.1.02"});
    // A bracket class matches as on SQL Server, letter case folded: [1-2], [^...], [%].
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE '[1-2].1%' ORDER BY Codigo"),
              (QStringList{"1.1.01", "1.1.02", "2.1.01"}));
    // [2-9] keeps only the code whose first character is 2.
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE '[2-9]%'"), QStringList{"2.1.01"});
    // [c] matches the capital C of Caja because the class is folded as well.
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion LIKE '[c]AJA'"), QStringList{"1.1.01"});
    // NOT LIKE '[^c]%' keeps descriptions that start with c, which among codes starting with 1 is
    // only Caja.
    EXPECT_EQ(filas("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion NOT LIKE '[^c]%' AND Codigo LIKE '1%'"),
              QStringList{"1.1.01"});
    // [%] stands for a literal percent sign, and no description holds one, so the count is 0.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM MA_CUENTAS WHERE Descripcion LIKE '%[%]%'"), QStringList{"0"});
    cn.Execute(QStringLiteral("INSERT INTO TA_USUARIOS (nombre) VALUES ('luis  ')"));
    // The stored 'luis  ' matches LIKE 'LUIS' because the trailing blanks of the text matched are
    // ignored and case is folded.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre LIKE 'LUIS'"), QStringList{"1"});
    // The pattern built by RTRIM('ju') + '%' becomes 'ju%' and finds both JUAN and Juan, so
    // concatenation in a pattern is rewritten too.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre LIKE RTRIM('ju') + '%'"), QStringList{"2"});
}

TEST_F(TextosEnPostgres, BlancosFinalesDeUnTextoComparado) {
    // The server tells 'juan ' from 'juan' (the literal inside CAST is left as written)...
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre = CAST('juan ' AS varchar(30))"), QStringList{"0"});
    // ... so a text compared loses its trailing blanks, as SQL Server ignores them.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre = 'juan '"), QStringList{"2"});
    // Trailing blanks are dropped from a literal on either side of the comparison: 'ANA   ' finds
    // ana.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE 'ANA   ' = nombre"), QStringList{"1"});
    // Items of an IN list are compared texts too: 'ana ' finds one row.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre IN ('ana ', 'nadie')"), QStringList{"1"});
    // NOT IN ('juan  ') excludes JUAN and Juan, leaving ana alone.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre NOT IN ('juan  ')"), QStringList{"1"});
    // An assigned text keeps them.
    cn.Execute(QStringLiteral("UPDATE TA_USUARIOS SET nombre = 'ana  ' WHERE nombre = 'ana'"));
    // The UPDATE stored 'ana  ' with its blanks, as the '|' shows. LIKE 'ana' still matches it
    // because the matched text's trailing blanks are ignored.
    EXPECT_EQ(filas("SELECT nombre + '|' FROM TA_USUARIOS WHERE nombre LIKE 'ana'"), QStringList{"ana  |"});
}

}  // namespace
