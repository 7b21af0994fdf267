// What the embedded engine refuses or reports instead of doing harm: a second statement in one
// text, a database another process holds locked, numbers past their range, and nested
// TOP ... PERCENT; and passwords kept out of connection texts shown to anyone.
#include "BaseDePrueba.h"

#include "platform/ado/CadenaConexion.h"
#include "platform/ado/UnaSentencia.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/sqlite/ErroresSqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using prueba::BaseDePrueba;
using prueba::consultar;
using prueba::numeroDeError;
namespace errores = base::errores;

namespace {

// Each text holds two statements in a different form: a semicolon, a GO line, an empty comment
// between semicolons, or a line comment hiding a trailing clause. Execute and Recordset.Open must
// both refuse them.
TEST(UnaSentencia, UnTextoConDosSentenciasSeRechazaSinEjecutarNada) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    const char* textos[] = {
        "SELECT Codigo FROM MA_CUENTAS; DELETE FROM MA_BIENES",
        "DELETE FROM MA_BIENES; DROP TABLE MA_CUENTAS",
        "SELECT TOP 1000 Codigo FROM MA_CUENTAS WHERE 1=1; UPDATE MA_CUENTAS SET Codigo = 'x' -- ORDER BY Codigo",
        "DELETE FROM MA_BIENES\r\nGO\r\nDELETE FROM MA_BIENES_novedades",
        "DELETE FROM MA_BIENES; /* */ ; SELECT 1",
    };
    for (const char* t : textos) {
        SCOPED_TRACE(t);
        // Execute must refuse the text with ErroresEnComando rather than run its first statement.
        EXPECT_EQ(numeroDeError([&] { cn.Execute(QString::fromUtf8(t)); }), errores::ErroresEnComando);
        ado::Recordset rs;
        EXPECT_EQ(numeroDeError([&] {
                      rs.Open(QString::fromUtf8(t), cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
                  }),
                  errores::ErroresEnComando);
        // The recordset stays closed after a refused Open, so no half-open state remains for the
        // caller to clean up.
        EXPECT_EQ(rs.State(), ado::adStateClosed);
        // Two refusals in a row leave one error, so the collection holds only the latest failure.
        // Its SQLState 42000 marks a syntax or access refusal.
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors().Item(0).SQLState(), QStringLiteral("42000"));
    }
    // A NUL ends SQLite's reading of a text: refused, where it used to spin forever.
    for (const QString& nulo : {QString(8, QChar(0)), QStringLiteral("DELETE FROM MA_BIENES") + QChar(0) + u';'}) {
        // Both texts, eight NULs and a DELETE followed by a NUL and ";", must be refused rather
        // than handed to SQLite.
        EXPECT_EQ(numeroDeError([&] { cn.Execute(nulo); }), errores::ErroresEnComando);
    }
    // MA_BIENES still holds its two rows and no account became 'x'. This shows no first statement
    // ran before any refusal.
    EXPECT_EQ(base.filasCrudas("SELECT COUNT(*) FROM MA_BIENES"), QStringList{"2"});
    EXPECT_EQ(base.filasCrudas("SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = 'x'"), QStringList{"0"});

    // One statement with a closing ";", blanks or a comment after it is still one.
    long afectados = 0;
    // A trailing ";", a line comment and a lone ";" after it still make one statement. afectados =
    // 1 shows the DELETE of code 12 ran.
    cn.Execute(QStringLiteral("DELETE FROM MA_BIENES WHERE CODIGO = 12 ; -- fin\r\n ;"), &afectados);
    EXPECT_EQ(afectados, 1);
    // After that DELETE, 2 - 1 = 1 row remains. The trailing "; " in this query is accepted too.
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT COUNT(*) AS n FROM MA_BIENES; ")), QStringList{"1"});
    // A SET NOCOUNT ON line before the SELECT is not counted as a second statement, and the
    // SELECT's row is returned.
    EXPECT_EQ(consultar(cn, QStringLiteral("SET NOCOUNT ON\r\nSELECT COUNT(*) AS n FROM MA_BIENES")), QStringList{"1"});
}

// The cut the server engine makes before a text reaches a server that runs batches.
TEST(UnaSentencia, ElCorteRespetaCitasYComentarios) {
    // sentenciaUnica returns the single statement with trailing separators and comments cut off,
    // or nothing when a second statement follows. Single quotes, double quotes, brackets and
    // comments hide semicolons. In 'x'';' the doubled quote stays inside the string, so the ";"
    // after the closing quote starts a second statement. An unclosed quote swallows the rest of
    // the text as part of one statement.
    const struct {
        const char* texto;
        const char* unica;  // nullptr: refused
    } casos[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT 1 ;  ; -- fin", "SELECT 1 "},
        {"SELECT 'a;b', \"c;d\", [e;f] FROM T", "SELECT 'a;b', \"c;d\", [e;f] FROM T"},
        {"SELECT 'it''s; DROP TABLE T' FROM T", "SELECT 'it''s; DROP TABLE T' FROM T"},
        {"SELECT 1 /* ; DROP */ -- ; DROP\n", "SELECT 1 /* ; DROP */ -- ; DROP\n"},
        {"SELECT 1; DROP TABLE T", nullptr},
        {"SELECT 'x'';'; DROP TABLE T", nullptr},
        {"SELECT 1; /* */ ; SELECT 2", nullptr},
        {"SELECT 1 -- fin\n; DELETE FROM T", nullptr},
        {"SELECT 'sin cierre; DROP TABLE T", "SELECT 'sin cierre; DROP TABLE T"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // An empty optional marks a refusal; a filled one is the text to send.
        const std::optional<QString> unica = ado::sentenciaUnica(QString::fromUtf8(c.texto));
        if (c.unica == nullptr) {
            EXPECT_FALSE(unica.has_value());
        } else {
            // ASSERT stops the case before dereferencing an empty optional.
            ASSERT_TRUE(unica.has_value());
            EXPECT_EQ(*unica, QString::fromUtf8(c.unica));
        }
    }
}

// A second connection holds the file locked while this one opens it: the wait runs out and
// the file is reported in use, never as a damaged one.
TEST(BaseBloqueada, SeInformaEnUsoYNoComoArchivoDanado) {
    // A raw handle holds an exclusive lock on the file while each connection string tries to open
    // it. The opens must fail with NoEspecificado and one error. The description must say the file
    // is in use, never that it is not a database, and the connection must end closed.
    BaseDePrueba base;
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(base.archivo().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const struct {
        QString cadena;
        const char* estado;
    } caminos[] = {
        {base.cadena(), "HYT00"},
        {QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(base.archivo()), "3045"},
    };
    for (const auto& c : caminos) {
        ado::Connection cn;
        // A one-second timeout keeps the wait for the lock short. The SQLState then differs by
        // string: HYT00 for the test's own string, 3045 for the provider string.
        cn.setCommandTimeout(1);
        EXPECT_EQ(numeroDeError([&] { cn.Open(c.cadena); }), errores::NoEspecificado);
        ASSERT_EQ(cn.Errors().Count(), 1);
        const ado::Error e = cn.Errors().Item(0);
        EXPECT_EQ(e.SQLState(), QLatin1String(c.estado));
        EXPECT_TRUE(e.Description().contains(QStringLiteral("está en uso"))) << e.Description().toStdString();
        EXPECT_FALSE(e.Description().contains(QStringLiteral("no es una base de datos"))) << e.Description().toStdString();
        EXPECT_EQ(cn.State(), ado::adStateClosed);
    }
    // Releasing the lock lets the last connection open normally, which shows the earlier failures
    // came only from the lock.
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    ado::Connection libre;
    libre.Open(base.cadena());
    // The open connection reports the engine name and a data source ending in the test file's
    // name.
    EXPECT_EQ(libre.Properties(QStringLiteral("DBMS Name")), QStringLiteral("SQLite"));
    EXPECT_TRUE(libre.Properties(QStringLiteral("Data Source Name")).endsWith(QStringLiteral("empresa.db")));
}

// The failures of the file itself reach the user as a sentence that says what happened and
// what to do, the engine's words kept after it; other errors keep the engine's text.
TEST(MensajesDelMotor, EnCastellanoConElTextoDelMotorComoDetalle) {
    // fallaSqlite turns an engine code and message into an error whose principal description
    // contains a Spanish explanation. It ends with the engine text as "(Detalle del motor: ...)".
    // SQLITE_ERROR, which has no explanation, keeps the engine text unchanged. The extended code
    // SQLITE_IOERR_WRITE must get the read-or-write explanation.
    const struct {
        int codigo;
        const char* motor;
        const char* explicacion;  // nullptr: the engine's text as is
    } casos[] = {
        {SQLITE_READONLY, "attempt to write a readonly database", "solo lectura"},
        {SQLITE_BUSY, "database is locked", "está en uso"},
        {SQLITE_LOCKED, "database table is locked", "está en uso"},
        {SQLITE_FULL, "database or disk is full", "lugar en el disco"},
        {SQLITE_IOERR_WRITE, "disk I/O error", "lectura o escritura"},
        {SQLITE_ERROR, "no such table: X", nullptr},
    };
    for (const auto& c : casos) {
        const QString texto = ado::fallaSqlite(c.codigo, QString::fromUtf8(c.motor)).principal().Description();
        if (!c.explicacion) {
            EXPECT_EQ(texto, QString::fromUtf8(c.motor));
            continue;
        }
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.explicacion))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("(Detalle del motor: %1)").arg(QString::fromUtf8(c.motor))))
            << texto.toStdString();
    }

    // A write met by another connection's lock, as the user sees it.
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    // A short timeout makes the write give up soon after meeting the other connection's exclusive
    // lock.
    cn.setCommandTimeout(1);
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(base.archivo().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Any nonzero error number passes here. At least one error must exist, and the first one's
    // description must start with the in-use sentence.
    EXPECT_NE(numeroDeError([&] { cn.Execute(QStringLiteral("CREATE TABLE BLOQUEO_X (A int)")); }), 0);
    ASSERT_GE(cn.Errors().Count(), 1);
    EXPECT_TRUE(cn.Errors().Item(0).Description().startsWith(QStringLiteral("La base de datos está en uso")))
        << cn.Errors().Item(0).Description().toStdString();
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
}

// Overflow is error 6, never a wrapped number.
TEST(Desbordes, NumerosFueraDeRangoSonError6) {
    // Overflow must raise Desbordamiento with SQLState 22003 rather than wrap around. CHARINDEX
    // from the most negative start searches from position 1 and finds 'b' at 2; from the largest
    // start it finds nothing (0); from start 3 it finds the second 'b' at 4. -2147483648 is
    // exactly int's lower bound and is accepted, while 3000000000 exceeds int's upper bound,
    // 2147483647. Likewise '40000' exceeds smallint's 32767, while 9.2e18 fits below bigint's
    // roughly 9.22e18.
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    const struct {
        const char* consulta;
        const char* esperado;  // nullptr: overflow
    } casos[] = {
        {"SELECT CHARINDEX('b', 'abcb', -9223372036854775808) AS n", "2"},
        {"SELECT CHARINDEX('b', 'abcb', 9223372036854775807) AS n", "0"},
        {"SELECT CHARINDEX('b', 'abcb', 3) AS n", "4"},
        {"SELECT CONVERT(int, 1e300) AS n", nullptr},
        {"SELECT CONVERT(bigint, -1e300) AS n", nullptr},
        {"SELECT CONVERT(int, 3000000000) AS n", nullptr},
        {"SELECT CONVERT(smallint, '40000') AS n", nullptr},
        {"SELECT CONVERT(bigint, '99999999999999999999') AS n", nullptr},
        {"SELECT CONVERT(int, -2147483648) AS n", "-2147483648"},
        {"SELECT CONVERT(bigint, 9.2e18) AS n", "9200000000000000000"},
        {"SELECT CONVERT(int, ' 12 ') AS n", "12"},
        {"SELECT VAL('99999999999999999999') AS n", "100000000000000000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta);
        if (c.esperado) {
            // VAL of twenty nines returns "100000000000000000000", the nearest double, so VAL goes
            // through floating point rather than overflowing.
            EXPECT_EQ(consultar(cn, QString::fromUtf8(c.consulta)), QStringList{QString::fromUtf8(c.esperado)});
        } else {
            EXPECT_EQ(numeroDeError([&] { consultar(cn, QString::fromUtf8(c.consulta)); }), errores::Desbordamiento);
            ASSERT_EQ(cn.Errors().Count(), 1);
            // Each overflow leaves exactly one error with SQLState 22003.
            EXPECT_EQ(cn.Errors().Item(0).SQLState(), QStringLiteral("22003"));
        }
    }
    // Four hundred nines exceed the largest double, about 1.8e308, so VAL reports overflow rather
    // than infinity.
    EXPECT_EQ(numeroDeError([&] { consultar(cn, QStringLiteral("SELECT VAL('%1') AS n").arg(QString(400, u'9'))); }),
              errores::Desbordamiento);

    // Values the columns' types cannot hold, stored by another client.
    base.sqlCrudo("INSERT INTO MV_ASIENTOS (ID, IMPORTE) VALUES (100, 1000000000000000)");
    // These rows are inserted past the connection by the raw client. Reading them back through the
    // connection must raise overflow on read rather than return a wrapped value.
    base.sqlCrudo("INSERT INTO MA_BIENES (CODIGO, Descripcion) VALUES (1e30, 'grande')");
    EXPECT_EQ(numeroDeError([&] { consultar(cn, QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE ID = 100")); }),
              errores::Desbordamiento);
    EXPECT_EQ(numeroDeError([&] { consultar(cn, QStringLiteral("SELECT CODIGO FROM MA_BIENES WHERE Descripcion = 'grande'")); }),
              errores::Desbordamiento);
}

// Each level of nesting adds its own text once: the translation grows linearly.
TEST(TopPorcentaje, AnidadoCreceLinealmenteYDaLasFilasJustas) {
    // Wraps the base query in the given number of TOP 50 PERCENT sub-queries, each aliased t0, t1
    // and so on, so the nesting depth is the only thing that varies.
    const auto anidada = [](int niveles) {
        QString s = QStringLiteral("SELECT Codigo FROM MA_CUENTAS");
        for (int i = 0; i < niveles; ++i) s = QStringLiteral("SELECT TOP 50 PERCENT Codigo FROM (%1) t%2 ORDER BY Codigo").arg(s).arg(i);
        return s;
    };
    const qsizetype ocho = ado::traducirTsql(anidada(8)).size();
    const qsizetype dieciseis = ado::traducirTsql(anidada(16)).size();
    // If each level copied its inner text more than once, sixteen levels would be many times the
    // size of eight. Linear growth keeps the ratio near two, below the bound of three.
    EXPECT_LT(dieciseis, 3 * ocho);

    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    const QStringList todas = consultar(cn, QStringLiteral("SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo"));
    // The halving expectations below rest on exactly seven accounts.
    ASSERT_EQ(todas.size(), 7);
    // 7 rows -> 4 -> 2: each level keeps half its rows, rounded up, in order.
    EXPECT_EQ(consultar(cn, anidada(2)), todas.mid(0, 2));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT TOP 50 PERCENT Codigo, Descripcion FROM MA_CUENTAS ORDER BY Codigo DESC"), cn,
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    // TOP 50 PERCENT of seven rows, in descending order, keeps four rows. The first of them is the
    // highest code, which is the last row of the ascending list.
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.Fields()["Codigo"].Value().aTexto(), todas.last());
    // The Codigo field keeps its adVarChar type through the translated TOP PERCENT query.
    EXPECT_EQ(rs.Fields()["Codigo"].Type(), ado::adVarChar);
}

// valor returns the value of the first listed key it finds. The cases cover an unquoted value
// running past a ";" up to the next key (ab;S3cr3t), single quotes, double quotes with a doubled
// quote, braces with "}}" as a literal "}", and an unclosed quote running to the end.
// ocultarClaves must mask the whole value as ****. sinClave must drop it entirely, which the "3t"
// substring check confirms.
TEST(CadenaConexion, LasClavesSeLeenYSeOcultanEnteras) {
    const struct {
        const char* cadena;
        const char* clave;
        const char* oculta;
    } casos[] = {
        {"Server=S;Pwd=ab;S3cr3t;Database=D", "ab;S3cr3t", "Server=S;Pwd=****;Database=D"},
        {"Server=S;Password='S3cr;3t';UId=u", "S3cr;3t", "Server=S;Password=****;UId=u"},
        {"Server=S;Password=\"a\"\"S3cr;3t\";UId=u", "a\"S3cr;3t", "Server=S;Password=****;UId=u"},
        {"DSN=d;PWD={S3c;r3t}}x};UID=u", "S3c;r3t}x", "DSN=d;PWD=****;UID=u"},
        {"Pwd=S3cr3t;DSN=contable", "S3cr3t", "Pwd=****;DSN=contable"},
        {"Password='sin cierre;S3cr3t", "sin cierre;S3cr3t", "Password=****"},
        {"Jet OLEDB:Database Password=S3;cr3t;Data Source=x", "S3;cr3t", "Jet OLEDB:Database Password=****;Data Source=x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cadena);
        const QString cadena = QString::fromUtf8(c.cadena);
        EXPECT_EQ(ado::CadenaConexion(cadena).valor({"Pwd", "Password", "Jet OLEDB:Database Password"}),
                  QString::fromUtf8(c.clave));
        EXPECT_EQ(ado::CadenaConexion::ocultarClaves(cadena), QString::fromUtf8(c.oculta));
        EXPECT_FALSE(ado::CadenaConexion::sinClave(cadena).contains(QStringLiteral("3t")));
    }
    // A doubled "=" in a key stands for one "=", so "a==b=1" gives key "a=b" the value "1". Blanks
    // around "=" are skipped, and 'x''y' reads as x'y.
    EXPECT_EQ(ado::CadenaConexion(QStringLiteral("a==b=1;Server = 'x''y' ;")).valor({"a=b"}), QStringLiteral("1"));
    EXPECT_EQ(ado::CadenaConexion(QStringLiteral("a==b=1;Server = 'x''y' ;")).valor({"Server"}), QStringLiteral("x'y"));
}

// An ODBC text whose first key is the password: the error names no server rather than the password.
TEST(CadenaConexion, ElErrorDeConexionNoMuestraLaClave) {
    // Each string fails to open and must leave one error whose description lacks the password's
    // tail, "3t". This includes the strings where the password is the first key.
    for (const char* cadena : {"Provider=MSDASQL;Pwd=S3cr3t;UID=u", "Pwd=S3cr3t;DSN=contable;UID=u",
                               "PROVIDER=SQLOLEDB;Server=SRV;UId=sa;Pwd='S3;cr3t'"}) {
        ado::Connection cn;
        (void)numeroDeError([&] { cn.Open(QString::fromUtf8(cadena)); });
        ASSERT_EQ(cn.Errors().Count(), 1) << cadena;
        EXPECT_FALSE(cn.Errors().Item(0).Description().contains(QStringLiteral("3t"))) << cadena;
    }
}

}  // namespace
