// The company database on the loopback PostgreSQL server, from the same scripts as the
// embedded file: the same tables and the same demo rows; re-runs and foreign databases
// left untouched; all or nothing.
#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"
#include "db/GuionesSql.h"
#include "BasePostgres.h"
#include "BaseSqlite.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using prueba::BasePostgres;

namespace {

// Appends the database name to the server's connection text. It serves the test's own database, a
// database that does not exist yet, and the maintenance database postgres.
QString textoOdbc(const QString& base) { return BasePostgres::textoServidor() + QStringLiteral("Database=%1;").arg(base); }

// Returns the first column of the first row as text, or an empty string when the query returns no
// rows.
QString valor(ado::Connection& cn, const QString& sql) {
    ado::Recordset rs = cn.Execute(sql);
    return rs.adoEOF() ? QString() : rs.Fields().Item(0).Value().aTexto();
}

// Each test gets its own BasePostgres, so each test starts from its own database; every statement
// below runs against it.
class EnServidor : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = std::make_unique<BasePostgres>();
        // A non-empty reason (for example, no server configured) skips the whole test from SetUp,
        // before the body runs.
        if (!base_->motivoOmision().isEmpty()) GTEST_SKIP() << base_->motivoOmision().toStdString();
    }
    // Opens the test database with base_->cadena(), a connection text separate from the ODBC text
    // that odbc() hands to the empresa functions.
    ado::Connection abrir() const {
        ado::Connection cn;
        cn.Open(base_->cadena());
        return cn;
    }
    QString odbc() const { return textoOdbc(base_->nombre()); }
    std::unique_ptr<BasePostgres> base_;
};

TEST_F(EnServidor, LaDemoTieneLasMismasFilasQueElArchivo) {
    QString error;
    bool creada = false;
    // The third argument is set to whether the demo was actually created, which lets later tests
    // tell a fresh load from a re-run.
    ASSERT_TRUE(empresa::crearBaseDemoEnServidor(odbc(), &error, &creada)) << error.toStdString();
    EXPECT_TRUE(creada);

    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("demo.db"));
    // Builds the embedded file from the same scripts so every table can be compared row for row
    // with the server.
    ASSERT_TRUE(empresa::crearBaseDemo(archivo, &error)) << error.toStdString();
    BaseSqlite sqlite(archivo);
    ado::Connection cn = abrir();
    // Takes every table and view the file holds, leaving out SQLite's own internal tables.
    const auto tablas = sqlite.filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                                    "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    // Keeps the comparison from passing on an empty or partial list: more than thirty names are
    // required.
    ASSERT_GT(tablas.size(), 30);
    for (const QStringList& t : tablas) {
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM ") + t[0];
        // Both counts are compared as text, so the two databases must also render the number the
        // same way.
        EXPECT_EQ(valor(cn, cuenta), sqlite.valor(cuenta)) << t[0].toStdString();
    }
    // Values as well as counts: amounts, texts with accents, padded codes, dates.
    EXPECT_EQ(valor(cn, QStringLiteral("SELECT SUM(Importe) FROM MV_ASIENTOS")).toDouble(),
              sqlite.valor(QStringLiteral("SELECT SUM(Importe) FROM MV_ASIENTOS")).toDouble());
    // These queries are written in SQL Server syntax; they run unchanged on the server and are
    // rewritten below for SQLite.
    const char* const iguales[] = {
        "SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.01.02'",
        "SELECT '[' + CODIGO + ']' FROM V_TA_TPV WHERE Descripcion = 'Sucursal Centro'",
        "SELECT COUNT(*) FROM MA_CUENTAS WHERE TITULO = 1",
        "SELECT COUNT(*) FROM MV_ASIENTOS WHERE FECHA >= '01/07/2026'",
    };
    for (const char* q : iguales) {
        QString enSqlite = QString::fromUtf8(q);
        // Two rewrites: string concatenation with + becomes ||, and the day-first date literal
        // becomes ISO form, so both sides should return the same value.
        enSqlite.replace(QLatin1String("'[' + CODIGO + ']'"), QLatin1String("'[' || CODIGO || ']'"))
            .replace(QLatin1String("'01/07/2026'"), QLatin1String("'2026-07-01'"));
        EXPECT_EQ(valor(cn, QString::fromUtf8(q)), sqlite.valor(enSqlite)) << q;
    }
    // Text columns compare as on SQL Server; bit columns read as truth values.
    EXPECT_EQ(valor(cn, QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'CAJA EN PESOS'")),
              QStringLiteral("1.1.01.01"));
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT TITULO FROM MA_CUENTAS WHERE Codigo = '1'"));
    // TITULO must come back from the server as a boolean field, not as a number.
    EXPECT_EQ(rs.Fields().Item(0).Type(), ado::adBoolean);
}

// A search by the start of a text, as the lookups write it, is served by an index.
TEST_F(EnServidor, LaBusquedaPorElComienzoUsaUnIndice) {
    QString error;
    ASSERT_TRUE(empresa::crearBaseDemoEnServidor(odbc(), &error)) << error.toStdString();
    ado::Connection cn = abrir();
    // With sequential scans disabled the planner takes an index wherever one can serve the
    // predicate. The plan then shows whether a usable index exists, even on tables small enough to
    // be scanned.
    cn.Execute(QStringLiteral("SET enable_seqscan = off"));
    const char* const busquedas[][2] = {
        {"SELECT Codigo FROM MA_CUENTAS c WHERE c.Descripcion LIKE 'caja%'", "ix_ma_cuentas_descripcion_like"},
        {"SELECT Codigo FROM MA_CUENTAS WHERE MA_CUENTAS.Codigo like '1.1.%' ORDER BY Codigo", "ix_ma_cuentas_codigo_like"},
        {"SELECT * FROM V_MA_ARTICULOS WHERE Descripcion LIKE 'ACEITE%'", "ix_v_ma_articulos_descripcion_like"},
    };
    for (const auto& [sql, indice] : busquedas) {
        // EXPLAIN returns one row per plan line; the lines are joined so the index name can be
        // searched for.
        ado::Recordset rs = cn.Execute(QStringLiteral("EXPLAIN ") + QString::fromUtf8(sql));
        QString plan;
        for (; !rs.adoEOF(); rs.MoveNext()) plan += rs.Fields().Item(0).Value().aTexto() + u'\n';
        EXPECT_TRUE(plan.contains(QLatin1String(indice))) << sql << "\n" << plan.toStdString();
    }
    // Checks that the prefix search also returns rows, not only a plan: five demo accounts start
    // with CAJA.
    EXPECT_EQ(valor(cn, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE Descripcion LIKE 'CAJA%'")), QStringLiteral("5"));
}

TEST_F(EnServidor, SegundaCorridaNoCambiaNada) {
    QString error;
    // Only the schema is created first, with no demo rows, so the later demo call finds an
    // existing company database.
    ASSERT_TRUE(empresa::crearEsquemaEnServidor(odbc(), &error)) << error.toStdString();
    ado::Connection cn = abrir();
    // A row of the test's own. If the demo were loaded again, the count would rise above one.
    cn.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PROPIA', 'x')"));
    // Starts as true so that the EXPECT_FALSE below proves the function wrote false.
    bool creada = true;
    ASSERT_TRUE(empresa::crearBaseDemoEnServidor(odbc(), &error, &creada)) << error.toStdString();
    EXPECT_FALSE(creada);
    // Only the added row is left: demo rows are not loaded into a database that already has the
    // schema.
    EXPECT_EQ(valor(cn, QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")), QStringLiteral("1"));
}

TEST_F(EnServidor, UnaBaseConOtrasTablasNoSeToca) {
    ado::Connection cn = abrir();
    // The foreign table makes the database non-empty without making it a company database.
    cn.Execute(QStringLiteral("CREATE TABLE AJENA (X int)"));
    QString error;
    EXPECT_FALSE(empresa::crearBaseDemoEnServidor(odbc(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("pero no las de una empresa"))) << error.toStdString();
    // Only AJENA remains in the current schema: the refusal created nothing.
    EXPECT_EQ(valor(cn, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                       "current_schema()")),
              QStringLiteral("1"));
}

TEST_F(EnServidor, UnGuionQueFallaNoDejaNada) {
    QString error;
    // The scripts run in order. The second one fails after the schema script has succeeded, so the
    // check below requires both to run as one unit.
    EXPECT_FALSE(empresa::crearEnServidor(odbc(), {empresa::guionEsquema(), "INSERT INTO NO_EXISTE VALUES (1);"}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("NO_EXISTE"))) << error.toStdString();
    // The error text must not carry the password key of the connection text.
    EXPECT_FALSE(error.contains(QLatin1String("PWD=")));
    ado::Connection cn = abrir();
    // Zero tables means the tables the first script created were undone along with the failure.
    EXPECT_EQ(valor(cn, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                       "current_schema()")),
              QStringLiteral("0"));
}

// This test does not use the fixture, because the database must not exist before the call.
TEST(CreacionEnServidor, CreaLaBaseQueNoExiste) {
    if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
    // The process id in the name keeps concurrent runs from sharing a database.
    const QString nombre = QStringLiteral("nueva_%1").arg(QCoreApplication::applicationPid());
    QString error;
    bool creada = false;
    // The result is asserted only after the drop, so the database is removed even when creation
    // fails.
    const bool ok = empresa::crearEsquemaEnServidor(textoOdbc(nombre), &error, &creada);
    {
        ado::Connection cn;
        // Connects to the postgres maintenance database because a database cannot be dropped from
        // a session connected to it; FORCE ends any other sessions on it.
        cn.Open(QStringLiteral("Provider=MSDASQL;") + textoOdbc(QStringLiteral("postgres")));
        cn.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre));
    }
    EXPECT_TRUE(ok) << error.toStdString();
    EXPECT_TRUE(creada);
}

TEST(GuionDelServidor, CortaEnCadaPuntoYComaFueraDeTextosYComentarios) {
    // Semicolons inside line comments, block comments, quoted strings with doubled quotes, and
    // brackets do not split the text. Pieces holding only a comment or nothing are dropped, the
    // last statement needs no semicolon, and each result is trimmed without its semicolon.
    const QStringList s = empresa::sentenciasDelGuion(
        "-- a comment; with a semicolon\nCREATE TABLE T (A varchar(10)); /* and; here */\n"
        "INSERT INTO T VALUES ('a;b'), ('it''s; fine');\n  -- only a comment;\n;\nSELECT [x;y] FROM T");
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE T (A varchar(10))"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO T VALUES ('a;b'), ('it''s; fine')"));
    EXPECT_EQ(s[2], QStringLiteral("SELECT [x;y] FROM T"));
}

// Roles belong to the whole server: names of this run only, dropped at the end.
TEST_F(EnServidor, LosUsuariosDeLaEmpresaSonLoginsConSusDerechos) {
    QString error;
    ASSERT_TRUE(empresa::crearBaseDemoEnServidor(odbc(), &error)) << error.toStdString();
    const QString sufijo = QString::number(QCoreApplication::applicationPid());
    // The server role must keep this exact name, so it has to be quoted as an identifier; the DROP
    // ROLE below quotes it the same way.
    const QString operador = QStringLiteral("Op'%1").arg(sufijo);  // a quote and capitals, kept as they are
    const QString jefe = QStringLiteral("Jefe%1").arg(sufijo);
    const QString sinClave = QStringLiteral("Sin%1").arg(sufijo);
    {
        ado::Connection cn = abrir();
        // Three users: a non-administrator, an administrator, and one that gets no password below.
        for (const auto& [nombre, admin] : {std::pair{operador, 0}, {jefe, 1}, {sinClave, 0}}) {
            cn.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, GRUPO, Administrador, Activo) VALUES (?, '', ?, 1)"),
                        {nombre, admin});
        }
    }
    // The guard runs at scope exit, even after a failed ASSERT. It releases base_ first and then
    // drops the two roles given logins; sinClave never gets one.
    const auto limpiar = qScopeGuard([&] {
        base_.reset();
        for (const QString& n : {operador, jefe}) {
            BasePostgres::enMantenimiento(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(n));
        }
    });
    // Rebuilds the server text without its UID and PWD pairs, matching keys trimmed and in any
    // case, so the given user's credentials take their place.
    const auto comoUsuario = [&](const QString& usuario, const QString& clave) {
        QString texto = QStringLiteral("Provider=MSDASQL;");
        for (const QString& par : BasePostgres::textoServidor().split(u';', Qt::SkipEmptyParts)) {
            // This clave is the key of each pair and hides the lambda's parameter only inside the
            // loop; the Open call after it still uses the password.
            const QString clave = par.section(u'=', 0, 0).trimmed().toUpper();
            if (clave != QLatin1String("UID") && clave != QLatin1String("PWD")) texto += par + u';';
        }
        ado::Connection cn;
        cn.Open(texto + QStringLiteral("Database=%1;UID=%2;PWD=%3;").arg(base_->nombre(), usuario, clave));
        return cn;
    };
    QStringList informe;
    // Only two users have passwords; sinClave, absent from the map, must be reported as having no
    // server user.
    const QHash<QString, QString> claves{{operador, QStringLiteral("clave'1")}, {jefe, QStringLiteral("jefe2")}};
    ASSERT_TRUE(empresa::crearUsuariosEnServidor(odbc(), claves, &informe, &error)) << error.toStdString();
    EXPECT_TRUE(informe.join(u'\n').contains(sinClave + QStringLiteral(": no tiene usuario en el servidor"))) << informe.join(u'\n').toStdString();

    ado::Connection op = comoUsuario(operador, QStringLiteral("clave'1"));
    // The non-administrator reads accounts through the SS_ view. TA_USUARIOS holds six rows, which
    // means the demo's three users plus the three inserted above.
    EXPECT_EQ(valor(op, QStringLiteral("SELECT COUNT(*) FROM SS_MA_CUENTAS WHERE Codigo = '1.1.04.01'")), QStringLiteral("1"));
    EXPECT_EQ(valor(op, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS")), QStringLiteral("6"));
    // An update that sets a column to itself tests write permission without changing any data.
    op.Execute(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETIVA = PG_RETIVA"));
    // Reading the base tables directly must be refused for the non-administrator.
    EXPECT_THROW(op.Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), base::ErrorEjecucion);
    EXPECT_THROW(op.Execute(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), base::ErrorEjecucion);
    ado::Connection jefeCn = comoUsuario(jefe, QStringLiteral("jefe2"));
    EXPECT_EQ(valor(jefeCn, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = '1.1.04.01'")), QStringLiteral("1"));

    // Again, the operator now an administrator: the login stays, its rights follow the table.
    abrir().ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET Administrador = 1 WHERE nombre = ?"), {base::Variante(operador)});
    informe.clear();
    // The second run gets an empty password map. The existing login is kept with its old password,
    // as the connection with the first password below shows.
    ASSERT_TRUE(empresa::crearUsuariosEnServidor(odbc(), {}, &informe, &error)) << error.toStdString();
    EXPECT_TRUE(informe.join(u'\n').contains(operador + QStringLiteral(": usuario conservado"))) << informe.join(u'\n').toStdString();
    ado::Connection ahoraJefe = comoUsuario(operador, QStringLiteral("clave'1"));
    // Its new administrator rights reach the base table that was refused before.
    EXPECT_EQ(valor(ahoraJefe, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = '1.1.04.01'")), QStringLiteral("1"));
}

}  // namespace
