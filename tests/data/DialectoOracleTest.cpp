// Translation of SQL Server statements into Oracle's dialect.
#include "data/DialectoOracle.h"

#include "platform/base/ErrorEjecucion.h"

#include <gtest/gtest.h>

namespace {

// A connection string whose provider is Oracle's; the translation applies only with such a
// provider, as SinOracleNadaCambia checks.
const QString oracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=u;Password=p");

struct Caso {
    const char* nombre;
    QString entrada;
    QString esperado;
};

QString q(const char* s) { return QString::fromUtf8(s); }

// Expected texts pin the exact blanks produced. TOP n turns into ROWNUM <= n, added as WHERE
// before GROUP BY or ORDER BY, or as AND after an existing WHERE. Day-first dates are padded into
// TO_DATE, with '31-12-99' becoming 31/12/1999 and any time dropped. Impossible or ISO dates stay
// as written. = '' becomes IS NULL only from WHERE on, so SET A = '' is kept.
const Caso casos[] = {
    // Row limit: the blanks are those of the assembly rule.
    {"top con orden", q("SELECT TOP 5 * FROM T ORDER BY A"), q("SELECT  * FROM T    WHERE ROWNUM <= 5  ORDER BY A")},
    {"top con where", q("SELECT TOP 1 A FROM T WHERE B = 1"), q("SELECT  A FROM T WHERE B = 1  AND ROWNUM <= 1  ")},
    {"top con grupo", q("SELECT TOP 3 A, COUNT(*) FROM T GROUP BY A ORDER BY A"),
     q("SELECT  A, COUNT(*) FROM T    WHERE ROWNUM <= 3  GROUP BY A ORDER BY A ")},
    {"top en minusculas", q("select top 10 a from t where b = 2 order by a"),
     q("select  a from t where b = 2    AND ROWNUM <= 10  order by a")},
    {"desktop", q("SELECT DESKTOP FROM T"), q("SELECT DESK T  WHERE ROWNUM <= FROM  ")},
    {"stop", q("SELECT A FROM T WHERE STOP = 1"), q("SELECT A FROM T WHERE S 1  AND ROWNUM <= =  ")},
    // Length function.
    {"len tras blanco", q("SELECT LEN(A), LEN (B) FROM T"), q("SELECT LENGTH(A), LENGTH(B) FROM T")},
    {"len con cuatro blancos", q("SELECT len    (A) FROM T"), q("SELECT LENGTH(A) FROM T")},
    {"len tras coma o parentesis", q("SELECT A,LEN(B), (LEN(C)) FROM T"), q("SELECT A,LEN(B), (LEN(C)) FROM T")},
    // Names, functions.
    {"corchetes y funciones",
     q("SELECT ISNULL([Nombre Largo], 0), SUBSTRING(A,1,2), CHARINDEX('x', B), CONVERT(INT, C) FROM [T]"),
     q("SELECT NVL(\"Nombre Largo\", 0), SUBSTR(A,1,2), InStr('x', B), TO_NUMBER( C) FROM \"T\"")},
    // Dates.
    {"fecha dos veces", q("SELECT A FROM T WHERE F >= '1/2/2024' AND G < '1/2/2024'"),
     q("SELECT A FROM T WHERE F >= TO_DATE('01/02/2024','DD/MM/YYYY') AND G < TO_DATE('01/02/2024','DD/MM/YYYY')")},
    {"fecha con guiones y dos cifras", q("SELECT A FROM T WHERE F = '31-12-99'"),
     q("SELECT A FROM T WHERE F = TO_DATE('31/12/1999','DD/MM/YYYY')")},
    {"fecha con hora", q("SELECT A FROM T WHERE F = '5/3/24 10:30'"),
     q("SELECT A FROM T WHERE F = TO_DATE('05/03/2024','DD/MM/YYYY')")},
    {"dia primero", q("SELECT A FROM T WHERE F = '13/01/2024'"),
     q("SELECT A FROM T WHERE F = TO_DATE('13/01/2024','DD/MM/YYYY')")},
    {"no son fechas", q("SELECT A FROM T WHERE N = 'ABC' AND F = '31/02/2024' AND G = '2024-01-31' AND H = '1/2'"),
     q("SELECT A FROM T WHERE N = 'ABC' AND F = '31/02/2024' AND G = '2024-01-31' AND H = '1/2'")},
    {"fecha ya convertida", q("SELECT A FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"),
     q("SELECT A FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')")},
    {"apostrofe duplicado", q("SELECT A FROM T WHERE N = 'O''Brien'"), q("SELECT A FROM T WHERE N = 'O''Brien'")},
    // Style 103.
    {"convert 103", q("SELECT CONVERT(NVARCHAR, F, 103) FROM T"), q("SELECT TO_CHAR( F, 'DD/MM/YYYY') FROM T")},
    {"103 fuera de to_char", q("SELECT A FROM T WHERE (C = 41030) OR D = 103"),
     q("SELECT A FROM T WHERE (C = 41030) OR D = 103")},
    {"103 dentro de un numero tras to_char", q("SELECT CONVERT(NVARCHAR, F, 103) FROM T WHERE C = 41030"),
     q("SELECT TO_CHAR( F, 'DD/MM/YYYY') FROM T WHERE C = 41030")},
    // Empty-text comparisons, only from WHERE on.
    {"comparaciones vacias", q("UPDATE T SET A = '' WHERE B = '' AND C=''"),
     q("UPDATE T SET A = '' WHERE B  IS NULL  AND C IS NULL ")},
    // Single words.
    {"palabra len", q("LEN"), q("LENGTH")},
    {"palabra len minuscula", q("len"), q("LENGTH")},
    {"otra palabra", q("[TABLA]"), q("[TABLA]")},
    {"vacio", q(""), q("")},
};

// Both sides are turned into std::string, so gtest can print the two texts in full when they
// differ.
TEST(ORACLE_Dicc, Traducciones) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(data::sql::ORACLE_Dicc(c.entrada, oracle).toStdString(), c.esperado.toStdString());
    }
}

// Without an Oracle provider every case comes back unchanged, including the unpaired quote that
// raises an error under Oracle. This holds for an empty string and for the word inside a server,
// folder, database or DSN. The provider test ignores case and blanks around '=', and MSDAORA also
// counts as Oracle.
TEST(ORACLE_Dicc, SinOracleNadaCambia) {
    // The word in a folder, a server or a database name is not an Oracle provider.
    for (const QString& conexion :
         {QStringLiteral("PROVIDER=SQLOLEDB;Server=S;Database =D"), QString(),
          QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:/srv/oracle;Database =ORACLE;UId=u;Pwd=p;"),
          QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/datos/Oracle/empresa.mdb;"),
          QStringLiteral("Provider=MSDASQL;DSN=OracleViejo")}) {
        for (const Caso& c : casos) {
            EXPECT_EQ(data::sql::ORACLE_Dicc(c.entrada, conexion), c.entrada);
        }
        EXPECT_EQ(data::sql::ORACLE_Dicc(QStringLiteral("SELECT A FROM T WHERE B = 'X"), conexion),
                  QStringLiteral("SELECT A FROM T WHERE B = 'X"));
    }
    EXPECT_EQ(data::sql::ORACLE_Dicc(QStringLiteral("LEN"), QStringLiteral("provider=oraoledb.oracle.1")),
              QStringLiteral("LENGTH"));
    EXPECT_EQ(data::sql::ORACLE_Dicc(QStringLiteral("LEN"), QStringLiteral("Provider = MSDAORA.1;Data Source=x")),
              QStringLiteral("LENGTH"));
}

// An apostrophe left without a pair raises ErrorEjecucion with ArgumentoInvalido instead of
// returning text; FAIL catches the case where translation returns normally.
TEST(ORACLE_Dicc, ApostrofeSinParejaEsErrorDeEjecucion) {
    try {
        data::sql::ORACLE_Dicc(QStringLiteral("SELECT A FROM T WHERE B = 'X' AND C = 'Y"), oracle);
        FAIL() << "no error raised";
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), base::errores::ArgumentoInvalido);
    }
}

}  // namespace
