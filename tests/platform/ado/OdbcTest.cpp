// The server engine's own pieces: the text each road gives the driver manager, passwords
// kept out of driver messages, the error numbers of driver states, currencies as drivers
// write them, and the single table of a plain SELECT.
#include "platform/ado/DestinoConexion.h"
#include "platform/ado/odbc/ErroresOdbc.h"
#include "platform/ado/odbc/TablaDeConsulta.h"
#include "platform/ado/odbc/TextoConexionOdbc.h"
#include "platform/ado/odbc/TiposOdbc.h"
#include "platform/base/ErrorEjecucion.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace odbc = ado::odbc;
namespace errores = base::errores;

// Builds the settings by hand so that no environment variable or INI file can change a case. The
// caller picks only the SQL Server driver name. The Oracle driver name and the 15-second connect
// wait stay fixed, and the Oracle row and every row expecting 15 depend on that.
odbc::AjustesOdbc ajustes(const char* sqlServer = "FreeTDS") {
    odbc::AjustesOdbc a;
    a.controladorSqlServer = QString::fromUtf8(sqlServer);
    a.controladorOracle = QStringLiteral("Oracle 19 ODBC driver");
    a.segundosConexion = 15;
    return a;
}

// Runs the same two steps as a real connection, in the same order. First resolverProveedor picks
// the route from the ADO-style string. Then textoParaOdbc writes the driver-manager text and the
// connect wait for that route.
odbc::ConexionOdbc paraOdbc(const QString& cadena, const odbc::AjustesOdbc& a = ajustes()) {
    return odbc::textoParaOdbc(ado::resolverProveedor(cadena), cadena, a);
}

TEST(TextoOdbc, CadaCaminoLlegaASuControlador) {
    // Each row gives an ADO string, the SQL Server driver chosen, and the text and wait expected.
    // With FreeTDS the text gains TDS_Version=7.4 and a Timeout taken from the wait, unless the
    // string already sets them. The gExtended row keeps TDS_Version=7.3, turns Connect Timeout=5
    // into Timeout=5 and a wait of 5, renames Application Name to APP and drops Persist Security
    // Info. The vendor driver gets neither extra.
    const struct {
        const char* nombre;
        const char* cadena;
        const char* sqlServer;
        const char* esperado;
        int segundos;
    } casos[] = {
        {"sql server por freetds", "PROVIDER=SQLOLEDB;Server=SRV01\\CONTA;Database =empresa;UId=sa;Pwd=x1;", "FreeTDS",
         "DRIVER={FreeTDS};SERVER=SRV01\\CONTA;DATABASE=empresa;UID=sa;PWD=x1;TDS_Version=7.4;Timeout=15", 15},
        {"driver del fabricante", "PROVIDER=SQLOLEDB;Server=SRV01,1433;Database =empresa;UId=sa;Pwd=x1;",
         "ODBC Driver 18 for SQL Server",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01,1433;DATABASE=empresa;UID=sa;PWD=x1", 15},
        {"extras de gExtended", "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;Connect Timeout=5;"
         "Application Name=Parametros;Persist Security Info=False;TDS_Version=7.3;", "FreeTDS",
         "DRIVER={FreeTDS};SERVER=S;DATABASE=D;UID=U;PWD=P;APP=Parametros;TDS_Version=7.3;Timeout=5", 5},
        {"clave con signos", "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=\"a;b}c\";", "FreeTDS",
         "DRIVER={FreeTDS};SERVER=S;DATABASE=D;UID=U;PWD={a;b}}c};TDS_Version=7.4;Timeout=15", 15},
        {"seguridad integrada", "PROVIDER=SQLOLEDB;Server=S;Database =D;Integrated Security=SSPI;", "FreeTDS",
         "DRIVER={FreeTDS};SERVER=S;DATABASE=D;Trusted_Connection=Yes;TDS_Version=7.4;Timeout=15", 15},
        {"oracle", "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u;Password=p;", "FreeTDS",
         "DRIVER={Oracle 19 ODBC driver};DBQ=ORCL;UID=u;PWD=p", 15},
        {"msdasql tal cual", "Provider=MSDASQL;Driver={PostgreSQL Unicode};Server=db;PWD={x;y};Port=5432", "FreeTDS",
         "Driver={PostgreSQL Unicode};Server=db;PWD={x;y};Port=5432", 15},
        {"dsn con usuario de ado", "Provider=MSDASQL.1;DSN=contable;User ID=ana;Password=z", "FreeTDS",
         "DSN=contable;UID=ana;PWD=z", 15},
        // PostgreSQL's driver takes the port apart; an IPv6 address keeps its colons.
        {"postgres con puerto", "PROVIDER=SQLOLEDB;Server=db1,5433;Database =empresa;UId=ana;Pwd=z;", "PostgreSQL Unicode",
         "DRIVER={PostgreSQL Unicode};SERVER=db1;PORT=5433;DATABASE=empresa;UID=ana;PWD=z", 15},
        {"postgres host:puerto", "PROVIDER=SQLOLEDB;Server=db1:5433;Database =e;UId=a;Pwd=z;", "PostgreSQL Unicode",
         "DRIVER={PostgreSQL Unicode};SERVER=db1;PORT=5433;DATABASE=e;UID=a;PWD=z", 15},
        {"postgres ipv6", "PROVIDER=SQLOLEDB;Server=::1;Database =e;UId=a;Pwd=z;", "PostgreSQL Unicode",
         "DRIVER={PostgreSQL Unicode};SERVER=::1;DATABASE=e;UID=a;PWD=z", 15},
    };
    // Other rows to note. A quoted password holding ';' and '}' is written braced with '}'
    // doubled, so "a;b}c" becomes {a;b}}c}. Integrated Security becomes Trusted_Connection=Yes. An
    // MSDASQL string loses only its Provider key. A DSN string gets UID and PWD from User ID and
    // Password. With the PostgreSQL driver, host,port and host:port split into SERVER and PORT,
    // while ::1 stays whole.
    for (const auto& c : casos) {
        // Every row shares one loop body, so the trace names the failing row.
        SCOPED_TRACE(c.nombre);
        const odbc::ConexionOdbc r = paraOdbc(QString::fromUtf8(c.cadena), ajustes(c.sqlServer));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.esperado));
        EXPECT_EQ(r.segundosConexion, c.segundos);
    }
}

// delEntorno reads the SQL Server driver name and the connect wait from SUITE_ODBC_SQLSERVER and
// SUITE_ODBC_ESPERA_CONEXION. The second read, with both variables unset, must give the defaults
// FreeTDS, Oracle and 15.
TEST(TextoOdbc, LosControladoresSalenDelEntorno) {
    qputenv("SUITE_ODBC_SQLSERVER", "ODBC Driver 18 for SQL Server");
    qputenv("SUITE_ODBC_ESPERA_CONEXION", "7");
    const odbc::AjustesOdbc a = odbc::AjustesOdbc::delEntorno();
    // Unset before the checks, so that neither the default read nor any later test in this process
    // sees these variables.
    qunsetenv("SUITE_ODBC_SQLSERVER");
    qunsetenv("SUITE_ODBC_ESPERA_CONEXION");
    EXPECT_EQ(a.controladorSqlServer, QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(a.segundosConexion, 7);
    const odbc::AjustesOdbc porDefecto = odbc::AjustesOdbc::delEntorno();
    EXPECT_EQ(porDefecto.controladorSqlServer, QStringLiteral("FreeTDS"));
    EXPECT_EQ(porDefecto.controladorOracle, QStringLiteral("Oracle"));
    EXPECT_EQ(porDefecto.segundosConexion, 15);
}

TEST(TextoOdbc, LosControladoresSalenTambienDelIni) {
    QTemporaryDir dir;
    {
        // The file is looked for in the folder named by SUITE_CARPETA_INI. The same key under
        // [Otra] is not taken. The [odbc] section and its key match without regard to case, and
        // the blanks around '=' are dropped.
        QFile f(dir.filePath(QStringLiteral("CN000p.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Otra]\r\nSQLServer=No esta\r\n[odbc]\r\nsqlserver = PostgreSQL Unicode\r\nEsperaConexion=9\r\n");
    }
    qputenv("SUITE_CARPETA_INI", QFile::encodeName(dir.path()));
    // Read with only the INI in force. The SQL Server name and the wait (9) come from the file,
    // and the Oracle name keeps its default because the file does not set it.
    const odbc::AjustesOdbc delIni = odbc::AjustesOdbc::delEntorno();
    // The environment, when it says, wins.
    qputenv("SUITE_ODBC_SQLSERVER", "FreeTDS");
    // Second read with the variable set as well. Only the SQL Server name is checked, since only
    // that key was given both ways.
    const odbc::AjustesOdbc delEntorno = odbc::AjustesOdbc::delEntorno();
    qunsetenv("SUITE_ODBC_SQLSERVER");
    qunsetenv("SUITE_CARPETA_INI");
    EXPECT_EQ(delIni.controladorSqlServer, QStringLiteral("PostgreSQL Unicode"));
    EXPECT_EQ(delIni.segundosConexion, 9);
    EXPECT_EQ(delIni.controladorOracle, QStringLiteral("Oracle"));
    EXPECT_EQ(delEntorno.controladorSqlServer, QStringLiteral("FreeTDS"));
}

// The driver settings are read with the same rules as every other key of the file: its
// encoding, a comment after the header, quotes, the first of two keys, the file name's case.
TEST(TextoOdbc, ElIniSeLeeConLasReglasDeLosDemasProgramas) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("cn000p.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Expected behaviour: the comment after the header is allowed, and the quotes around the
        // value are dropped. The first SQLServer key wins over the second. The ';Oracle' line is a
        // comment, so the Oracle name keeps its default. The lower-case file name is found just as
        // the upper-case one was in the test before.
        const QString texto = QStringLiteral("[ODBC] ; controladores\r\nSQLServer=\"PostgreSQL Unicode\"\r\n"
                                             "SQLServer=Segundo\r\n;Oracle=Comentado\r\n");
        QByteArray bytes("\xFF\xFE");
        // Writes UTF-16 little-endian by hand after the FF FE byte-order mark: each QChar gives
        // its low byte, then its high byte. Every character in this text fits in one QChar.
        for (QChar c : texto) bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        f.write(bytes);
    }
    qputenv("SUITE_CARPETA_INI", QFile::encodeName(dir.path()));
    const odbc::AjustesOdbc a = odbc::AjustesOdbc::delEntorno();
    qunsetenv("SUITE_CARPETA_INI");
    EXPECT_EQ(a.controladorSqlServer, QStringLiteral("PostgreSQL Unicode"));
    EXPECT_EQ(a.controladorOracle, QStringLiteral("Oracle"));
}

// ocultarClave masks the password in driver text. A PWD= key in any case has its whole value
// replaced by ****, even a braced value with a doubled '}' such as {a;b}}c}. Elsewhere in the
// text, the bare password is replaced wherever it appears.
TEST(TextoOdbc, LaClaveNoQuedaEnLosMensajes) {
    const struct {
        const char* texto;
        const char* clave;
        const char* esperado;
    } casos[] = {
        {"Login failed; DRIVER={X};UID=sa;PWD=Secreto9;Port=1", "Secreto9", "Login failed; DRIVER={X};UID=sa;PWD=****;Port=1"},
        {"pwd={a;b}}c};x=1", "a;b}c", "pwd=****;x=1"},
        {"password authentication failed for Secreto9", "Secreto9", "password authentication failed for ****"},
        {"error at token 'ab'", "ab", "error at token 'ab'"},  // too short to hide without spoiling the text
    };
    for (const auto& c : casos) {
        EXPECT_EQ(odbc::ocultarClave(QString::fromUtf8(c.texto), QString::fromUtf8(c.clave)), QString::fromUtf8(c.esperado))
            << c.texto;
    }
}

// numeroAdo chooses by SQLSTATE first: 42S02 and 42P01 give TablaInexistente, 42000 and 42601 give
// ErroresEnComando, and 23000 and 23505 give ViolacionIntegridad. The general state HY000 names no
// class, so the message decides: 'no such table', 'UNIQUE constraint failed' and 'syntax error'
// map to those same three. A connection failure (08001) and a timeout (HYT00) get NoEspecificado.
TEST(ErroresOdbc, NumeroSegunElEstadoOElMensaje) {
    const struct {
        const char* estado;
        const char* mensaje;
        int numero;
    } casos[] = {
        {"42S02", "Invalid object name 'X'.", errores::TablaInexistente},
        {"42P01", "relation \"x\" does not exist", errores::TablaInexistente},
        {"42000", "Incorrect syntax near 'FORM'.", errores::ErroresEnComando},
        {"42601", "syntax error at or near", errores::ErroresEnComando},
        {"23000", "Violation of PRIMARY KEY constraint", errores::ViolacionIntegridad},
        {"23505", "duplicate key value", errores::ViolacionIntegridad},
        {"HY000", "no such table: nada (1)", errores::TablaInexistente},
        {"HY000", "UNIQUE constraint failed: T.a (19)", errores::ViolacionIntegridad},
        {"HY000", "near \"SELEC\": syntax error (1)", errores::ErroresEnComando},
        {"08001", "Unable to connect to data source", errores::NoEspecificado},
        {"HYT00", "Timeout expired", errores::NoEspecificado},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(odbc::numeroAdo(QLatin1String(c.estado), QString::fromUtf8(c.mensaje)), c.numero) << c.mensaje;
    }
}

// leerMoneda returns the amount in ten-thousandths, so 1234.5000 gives 12345000. Currency signs
// and blanks are ignored, and parentheses mean negative. With both '.' and ',' present, the last
// one is the decimal mark: 1.234,56 gives 12345600. 1,234 is read as thousands and gives 12340000.
// A fifth decimal rounds, so 12.34567 gives 123457. The value 922337203685477.5807 gives exactly
// INT64_MAX.
TEST(TiposOdbc, MonedaComoLaEscribenLosControladores) {
    const struct {
        const char* texto;
        bool leida;
        std::int64_t diezmilesimos;
    } casos[] = {
        {"1234.5000", true, 12345000},   {"-2.5", true, -25000},        {"$1,234.50", true, 12345000},
        {"($12.30)", true, -123000},     {"1.234,56 €", true, 12345600}, {"0", true, 0},
        {".0001", true, 1},              {"12.34567", true, 123457},    {"abc", false, 0},
        {"1,234", true, 12340000},       {"1.234.567,5", true, 12345675000},
        {"922337203685477.5807", true, INT64_MAX},
    };
    for (const auto& c : casos) {
        std::int64_t d = 0;
        bool desborda = false;
        EXPECT_EQ(odbc::leerMoneda(QString::fromUtf8(c.texto), d, desborda), c.leida) << c.texto;
        if (c.leida) {
            EXPECT_EQ(d, c.diezmilesimos) << c.texto;
        }
    }
    std::int64_t d = 0;
    bool desborda = false;
    // Each value falls outside int64 once scaled. 922337203685478 times 10000 exceeds INT64_MAX,
    // and .5807 plus one gives .5808, one step over. -922337203685477.99999 is below INT64_MIN
    // (-…5808) even before rounding. For each, leerMoneda must return false and set desborda.
    for (const char* fuera : {"922337203685478", "922337203685477.5808", "-922337203685477.99999"}) {
        EXPECT_FALSE(odbc::leerMoneda(QString::fromLatin1(fuera), d, desborda)) << fuera;
        EXPECT_TRUE(desborda) << fuera;
    }
}

// tablaDeConsulta gives a table and its columns only for a plain SELECT on one table. Database and
// schema prefixes and brackets are dropped, and [MA CUENTAS] keeps its blank. A hint, WHERE and
// ORDER BY do not matter, even with a comma inside quotes. A column prefix such as t. is dropped,
// and SELECT * gives no columns. Aggregates, aliases, joins, a comma list of tables, DISTINCT and
// any statement other than SELECT give no value.
TEST(TablaDeConsulta, SoloUnaTablaSinExpresiones) {
    const struct {
        const char* sql;
        const char* tabla;  // nullptr: not a single table
        const char* columnas;
    } casos[] = {
        {"Select top 1 * from Control_Acceso", "Control_Acceso", ""},
        {"SELECT * FROM dbo.[MA CUENTAS] with(nolock) WHERE Codigo = 'a, b' ORDER BY Codigo", "MA CUENTAS", ""},
        {"SELECT Codigo, [NUMERO ASIENTO], t.Descripcion FROM empresa.dbo.MV_ASIENTOS", "MV_ASIENTOS",
         "Codigo|NUMERO ASIENTO|Descripcion"},
        {"SELECT COUNT(*) FROM MA_CUENTAS", nullptr, ""},
        {"SELECT Codigo AS c FROM MA_CUENTAS", nullptr, ""},
        {"SELECT a.Codigo FROM MA_CUENTAS a", nullptr, ""},
        {"SELECT * FROM A INNER JOIN B ON A.x = B.x", nullptr, ""},
        {"SELECT * FROM A, B", nullptr, ""},
        {"SELECT DISTINCT Codigo FROM MA_CUENTAS", nullptr, ""},
        {"UPDATE MA_CUENTAS SET a = 1", nullptr, ""},
    };
    for (const auto& c : casos) {
        const auto t = odbc::tablaDeConsulta(QString::fromUtf8(c.sql));
        // ASSERT rather than EXPECT, so a wrong has_value ends the case before t is dereferenced.
        ASSERT_EQ(t.has_value(), c.tabla != nullptr) << c.sql;
        if (!t) continue;
        EXPECT_EQ(t->tabla, QString::fromUtf8(c.tabla)) << c.sql;
        EXPECT_EQ(t->columnas.join(u'|'), QString::fromUtf8(c.columnas)) << c.sql;
    }
}

}  // namespace
