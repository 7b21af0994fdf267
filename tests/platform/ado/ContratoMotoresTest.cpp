// What every engine must do the same, the same test bodies run on each: the embedded
// engine, SQLite through its ODBC driver, and a PostgreSQL server through its ODBC driver
// (PRUEBA_ODBC_POSTGRES, set by scripts/con_postgres.sh). An engine that cannot be reached
// skips, saying why.
#include "BaseDePrueba.h"

#include "platform/ado/FabricaMotores.h"
#include "platform/ado/Transaccion.h"
#include "platform/ado/odbc/MotorOdbc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using prueba::consultar;
using prueba::numeroDeError;
namespace errores = base::errores;

namespace {

// Each value is one route to a database that the parameterized suites below run over. The
// instantiations at the end choose the routes for each suite: Contrato runs on all three,
// SinTablaDelControlador only on the two ODBC routes, and ComoSqlServer on the embedded engine and
// PostgreSql.
enum class Via { Embebido, SqliteOdbc, PostgreSql };

// Turns the parameter into the suffix gtest adds to each test name, so a failure names its route,
// for example "Motores/Contrato.TiposYValoresDeCadaColumna/SqliteOdbc". The "?" return is reached
// only for a value outside the enum.
std::string nombreVia(const ::testing::TestParamInfo<Via>& i) {
    switch (i.param) {
    case Via::Embebido: return "Embebido";
    case Via::SqliteOdbc: return "SqliteOdbc";
    case Via::PostgreSql: return "PostgreSql";
    }
    return "?";
}

// One password shared by the embedded and SQLite connection strings. The tests then check that it
// never shows up in ConnectionString() or in an error description, so it must be a text that would
// not appear there for any other reason.
const QString kClave = QStringLiteral("Secreto99");

// The password of an ODBC text ("PWD=...").
QString claveDe(const QString& texto) {
    // Splits on ';' and compares the key before the first '=' without regard to case. It returns
    // everything after that '=', trimmed, so "Server=h; pwd = a=b ;" gives "a=b". The result is
    // empty when there is no PWD pair.
    for (const QString& par : texto.split(u';')) {
        if (par.section(u'=', 0, 0).trimmed().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0) {
            return par.section(u'=', 1).trimmed();
        }
    }
    return {};
}

// One empty database for one test, on the engine under test.
class BaseContrato {
public:
    // Each branch either fills cadena_ and clave_ or sets motivo_. Contrato::SetUp skips the test
    // when motivo_ is not empty. Only the SQLite ODBC and PostgreSql branches can set it.
    explicit BaseContrato(Via via) : via_(via) {
        switch (via) {
        case Via::Embebido: {
            // The empty contrato.db file is created in the temporary directory before any Open, so
            // the embedded engine finds the database named "contrato". EXPECT_TRUE records a
            // failure here but does not stop the constructor.
            QFile f(dir_.filePath(QStringLiteral("contrato.db")));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            cadena_ = QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =contrato;UId=sa;Pwd=%2;")
                          .arg(dir_.path(), kClave);
            clave_ = kClave;
            break;
        }
        case Via::SqliteOdbc: {
            // PRUEBA_ODBC_SQLITE replaces the whole driver fragment. It is placed directly before
            // "Database=", so it must end in ';' just as the default does.
            QString controlador = qEnvironmentVariable("PRUEBA_ODBC_SQLITE");
            if (controlador.isEmpty()) controlador = QStringLiteral("Driver={SQLite3};");
            cadena_ = QStringLiteral("Provider=MSDASQL;%1Database=%2;PWD=%3;")
                          .arg(controlador, dir_.filePath(QStringLiteral("contrato.db")), kClave);
            clave_ = kClave;
            // The connection is opened once here only as a probe. When Open reports a nonzero
            // error, the route is skipped with the first driver message when there is one, instead
            // of failing every test.
            ado::Connection cn;
            if (numeroDeError([&] { cn.Open(cadena_); }) != 0) {
                motivo_ = QStringLiteral("the SQLite ODBC driver cannot be reached (apt-get install libsqliteodbc): ") +
                          (cn.Errors().Count() ? cn.Errors().Item(0).Description() : QString());
            }
            break;
        }
        case Via::PostgreSql: crearEnPostgres(); break;
        }
    }

    // Only the PostgreSql route owns something outside the temporary directory. nombre_ stays
    // empty when the server could not be reached, so nothing is dropped then. WITH (FORCE) ends
    // any session still attached, such as a second connection a test opened and did not close.
    ~BaseContrato() {
        if (via_ != Via::PostgreSql || nombre_.isEmpty()) return;
        ado::Connection admin;
        admin.Open(administracion_);
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre_));
    }

    const QString& motivoOmision() const { return motivo_; }
    const QString& cadena() const { return cadena_; }
    const QString& clave() const { return clave_; }
    Via via() const { return via_; }

    // Each call builds a new, separate connection. The client cursor location is set before Open,
    // which the RecordCount checks rely on. The tests also use this method to get "another user"
    // whose commits the fixture's own connection must see.
    ado::Connection abrir() const {
        ado::Connection cn;
        cn.setCursorLocation(ado::adUseClient);
        cn.Open(cadena_);
        return cn;
    }

    // A statement with the few type names and truth values that differ between engines.
    QString sql(QString plantilla) const {
        const bool pg = via_ == Via::PostgreSql;
        const std::pair<const char*, const char*> fichas[] = {
            {"{IDENT}", pg ? "serial PRIMARY KEY" : "integer PRIMARY KEY AUTOINCREMENT"},
            {"{BIT}", pg ? "boolean" : "bit"},
            {"{FECHA}", pg ? "timestamp" : "datetime"},
            {"{SI}", pg ? "true" : "1"},
            {"{NO}", pg ? "false" : "0"},
        };
        for (const auto& [ficha, valor] : fichas) plantilla.replace(QLatin1String(ficha), QLatin1String(valor));
        return plantilla;
    }

    // The tables of the tests, with a few rows.
    void crearTablas(ado::Connection& cn) const {
        // The tests count on these rows. CUENTAS has four rows: three at Nivel 3, one at Nivel 1,
        // two codes matching '1.1.%', and Saldo and Alta NULL only on '1' and '2.1.01'. NOVEDADES
        // starts empty, with an identity key and a default for Tarea. PARAMETROS has no key and
        // one row.
        const char* const sentencias[] = {
            "CREATE TABLE CUENTAS (Codigo varchar(20) NOT NULL PRIMARY KEY, Descripcion varchar(60), Saldo money, "
            "Alta {FECHA}, Titulo {BIT} DEFAULT {NO} NOT NULL, Nivel int)",
            "CREATE TABLE NOVEDADES (ID {IDENT}, Codigo varchar(20), Detalle text, Tarea varchar(20) DEFAULT 'sin tarea')",
            "CREATE TABLE PARAMETROS (CFI varchar(20), DFI varchar(20))",
            "INSERT INTO CUENTAS (Codigo, Descripcion, Saldo, Alta, Titulo, Nivel) VALUES "
            "('1', 'ACTIVO', NULL, NULL, {SI}, 1), ('1.1.01', 'Caja', 10.25, '2024-03-15 13:45:00', {NO}, 3), "
            "('1.1.02', 'Ñandú Banco €', -2.5, '2023-12-31 00:00:00', {NO}, 3), ('2.1.01', 'IVA Débito Fiscal', 0, NULL, {NO}, 3)",
            "INSERT INTO PARAMETROS VALUES ('1.1.01', '2.1.01')",
        };
        // The literals are UTF-8 source text with accents, the ñ and the euro sign, so they are
        // decoded with fromUtf8 before the tokens are replaced and the statement runs.
        for (const char* s : sentencias) cn.Execute(sql(QString::fromUtf8(s)));
    }

private:
    // Creates a private database for each test on the server named by PRUEBA_ODBC_POSTGRES. It
    // connects to the "postgres" database to do so. The name joins the process id with a random
    // number below 1000000, so concurrent test processes and successive tests are unlikely to
    // collide.
    void crearEnPostgres() {
        const QString texto = qEnvironmentVariable("PRUEBA_ODBC_POSTGRES");
        if (texto.isEmpty()) {
            motivo_ = QStringLiteral("PRUEBA_ODBC_POSTGRES is not set: run the tests with scripts/test.sh, or as "
                                     "scripts/con_postgres.sh ctest ...");
            return;
        }
        // Both connection strings append "Database=..." directly after this text, so a missing
        // final ';' would merge it into the previous pair.
        const QString base = texto.endsWith(u';') ? texto : texto + u';';
        administracion_ = QStringLiteral("Provider=MSDASQL;") + base + QStringLiteral("Database=postgres;");
        nombre_ = QStringLiteral("contrato_%1_%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->bounded(1000000));
        ado::Connection admin;
        // Open and CREATE DATABASE run inside one numeroDeError call. A failure in either leaves a
        // nonzero number, and the reason is taken from admin's error collection.
        const int error = numeroDeError([&] {
            admin.Open(administracion_);
            // Windows-1252 on the server: the driver converts to and from UTF-16.
            admin.Execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'WIN1252' LC_COLLATE 'C' LC_CTYPE 'C' "
                                         "TEMPLATE template0").arg(nombre_));
        });
        if (error != 0) {
            motivo_ = QStringLiteral("the PostgreSQL server cannot be reached: ") +
                      (admin.Errors().Count() ? admin.Errors().Item(0).Description() : QString());
            // Clearing the name keeps the destructor from trying to drop a database that was never
            // created.
            nombre_.clear();
            return;
        }
        cadena_ = QStringLiteral("Provider=MSDASQL;") + base + QStringLiteral("Database=%1;").arg(nombre_);
        // The password is read from the server text itself, so the hiding checks compare against
        // the password actually sent. It is empty when that text has no PWD pair.
        clave_ = claveDe(base);
    }

    Via via_;
    // Holds contrato.db for the embedded and SQLite routes. It lives exactly as long as this
    // object, and the fixture destroys it in TearDown.
    QTemporaryDir dir_;
    QString cadena_;
    QString clave_;
    QString motivo_;
    // The administrative connection text and the created database name. Only crearEnPostgres sets
    // them, and the destructor reads them back.
    QString administracion_;
    QString nombre_;
};

class Contrato : public ::testing::TestWithParam<Via> {
protected:
    // The database is built before anything else. When it reports a reason, GTEST_SKIP ends SetUp
    // and the test body does not run, leaving cn never opened. When it is reachable, the tables
    // are created through the same connection the test uses.
    void SetUp() override {
        base_ = std::make_unique<BaseContrato>(GetParam());
        if (!base_->motivoOmision().isEmpty()) GTEST_SKIP() << base_->motivoOmision().toStdString();
        cn = base_->abrir();
        base_->crearTablas(cn);
    }
    // The connection may be closed or never opened after a skip, so Close is called only when it
    // is open. It is closed before the database object is destroyed, so this fixture holds no
    // session on the database that the destructor drops.
    void TearDown() override {
        if (cn.State() == ado::adStateOpen) cn.Close();
        base_.reset();
    }

    QString sql(const char* plantilla) const { return base_->sql(QString::fromUtf8(plantilla)); }
    QStringList filas(const char* consulta) { return consultar(cn, sql(consulta)); }
    // Every statement goes through sql(), so the engine tokens work in tests too. The cursor is
    // dynamic and the lock optimistic unless the caller passes read-only, so a recordset is
    // writable by default.
    ado::Recordset abrir(const char* consulta, int bloqueo = ado::adLockOptimistic) {
        ado::Recordset rs;
        rs.Open(sql(consulta), cn, ado::adOpenDynamic, bloqueo, ado::adCmdUnspecified);
        return rs;
    }

    std::unique_ptr<BaseContrato> base_;
    ado::Connection cn;
};

// The kind of an ADO type, as the data layer classifies fields.
QString clase(int tipo) {
    switch (tipo) {
    case ado::adChar: case ado::adVarChar: case ado::adWChar: case ado::adVarWChar: case ado::adLongVarChar:
    case ado::adLongVarWChar: return QStringLiteral("texto");
    case ado::adSmallInt: case ado::adInteger: case ado::adBigInt: case ado::adTinyInt: case ado::adUnsignedTinyInt:
        return QStringLiteral("entero");
    case ado::adDouble: case ado::adSingle: case ado::adNumeric: case ado::adDecimal: return QStringLiteral("real");
    case ado::adCurrency: return QStringLiteral("moneda");
    case ado::adBoolean: return QStringLiteral("logico");
    case ado::adDBTimeStamp: case ado::adDBDate: case ado::adDate: return QStringLiteral("fecha");
    default: return QString::number(tipo);
    }
}

// The password must not appear in the text the connection gives back. The engine family is known
// while the connection is open and unknown after Close. Reopening with the same text must work.
TEST_P(Contrato, AbreCierraYNoMuestraLaClave) {
    EXPECT_EQ(cn.State(), ado::adStateOpen);
    EXPECT_EQ(numeroDeError([&] { cn.Open(base_->cadena()); }), errores::ObjetoYaAbierto);
    EXPECT_FALSE(cn.ConnectionString().contains(base_->clave()));
    const ado::SistemaGestor esperado =
        GetParam() == Via::PostgreSql ? ado::SistemaGestor::PostgreSql : ado::SistemaGestor::Sqlite;
    EXPECT_EQ(cn.gestor().sistema, esperado) << cn.gestor().nombre.toStdString();
    EXPECT_FALSE(cn.gestor().version.isEmpty());
    EXPECT_TRUE(cn.admite(ado::Capacidad::Transacciones));
    cn.Close();
    EXPECT_EQ(cn.State(), ado::adStateClosed);
    EXPECT_EQ(cn.gestor().sistema, ado::SistemaGestor::Desconocido);
    cn.Open(base_->cadena());
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"4"});
    // The data layer names the database it opened once more: nothing changes.
    const QString nombre = cn.DefaultDatabase();
    EXPECT_FALSE(nombre.isEmpty());
    // Setting the default database to the name it already has, in another letter case, must keep
    // the connection on the same database. The comparison uppercases both sides because engines
    // may report the name in their own case.
    cn.setDefaultDatabase(nombre.toUpper());
    EXPECT_EQ(cn.DefaultDatabase().toUpper(), nombre.toUpper());
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"4"});
}

TEST_P(Contrato, UnaConexionQueFallaDiceElEstadoYNoLaClave) {
    QString cadena = base_->cadena();
    // Each route breaks its connection differently: the embedded engine is given a database name
    // that has no file, SQLite a file in a folder that does not exist, and PostgreSql a wrong
    // password. Every route must still report a five-character SQLSTATE and hide both passwords.
    switch (GetParam()) {
    case Via::Embebido: cadena.replace(QLatin1String("contrato"), QLatin1String("falta")); break;
    case Via::SqliteOdbc: cadena.replace(QLatin1String("contrato.db"), QLatin1String("no/hay/carpeta.db")); break;
    case Via::PostgreSql: cadena.replace(base_->clave(), QStringLiteral("ClaveIncorrecta77")); break;
    }
    ado::Connection otra;
    EXPECT_EQ(numeroDeError([&] { otra.Open(cadena); }), errores::NoEspecificado);
    EXPECT_EQ(otra.State(), ado::adStateClosed);
    ASSERT_GE(otra.Errors().Count(), 1);
    for (int i = 0; i < otra.Errors().Count(); ++i) {
        const ado::Error& e = otra.Errors().Item(i);
        EXPECT_EQ(e.SQLState().size(), 5) << e.SQLState().toStdString();
        EXPECT_FALSE(e.Description().isEmpty());
        EXPECT_FALSE(e.Description().contains(base_->clave()));
        EXPECT_FALSE(e.Description().contains(QLatin1String("ClaveIncorrecta77")));
    }
}

TEST_P(Contrato, TiposYValoresDeCadaColumna) {
    ado::Recordset rs = abrir("SELECT Codigo, Descripcion, Saldo, Alta, Titulo, Nivel FROM CUENTAS ORDER BY Codigo",
                              ado::adLockReadOnly);
    // f is taken once, before any move, and later reads must follow the current row. Ordered by
    // Codigo, the rows are '1' (NULL Saldo and Alta, Titulo true), then '1.1.01', then '1.1.02'.
    const ado::Fields f = rs.Fields();
    const struct {
        const char* campo;
        const char* clase;
    } tipos[] = {{"Codigo", "texto"}, {"Descripcion", "texto"}, {"Saldo", "moneda"},
                 {"Alta", "fecha"},   {"Titulo", "logico"},     {"Nivel", "entero"}};
    for (const auto& t : tipos) EXPECT_EQ(clase(f[t.campo].Type()), QLatin1String(t.clase)) << t.campo;
    EXPECT_TRUE(f["Saldo"].Value().esNulo());
    EXPECT_TRUE(f["Alta"].Value().esNulo());
    EXPECT_TRUE(f["Titulo"].Value() == base::Variante(true));
    rs.MoveNext();
    // Money is built from ten-thousandths: the inserted 10.25 is 102500, and -2.5 two rows below
    // is -25000.
    EXPECT_TRUE(f["Saldo"].Value() == base::Variante(base::Moneda::desdeDiezmilesimos(102500)));
    EXPECT_TRUE(f["Alta"].Value() == base::Variante(QDateTime(QDate(2024, 3, 15), QTime(13, 45))));
    EXPECT_TRUE(f["Titulo"].Value() == base::Variante(false));
    EXPECT_TRUE(f["Nivel"].Value() == base::Variante(3));
    rs.MoveNext();
    EXPECT_EQ(f["Descripcion"].Value().aTexto(), QStringLiteral("Ñandú Banco €"));
    EXPECT_TRUE(f["Saldo"].Value() == base::Variante(base::Moneda::desdeDiezmilesimos(-25000)));
}

TEST_P(Contrato, ValoresEscritosPorElRecordsetVuelvenIguales) {
    QString largo;
    // Each pass adds five characters, three of them non-ASCII, so the text reaches 100000
    // characters. This checks that a long text column survives a round trip through a recordset.
    for (int i = 0; i < 20000; ++i) largo += QStringLiteral("ñá€%1 ").arg(i % 10);
    // The filter matches no row. The recordset is opened only to have the table's columns for
    // AddNew.
    ado::Recordset rs = abrir("SELECT * FROM CUENTAS WHERE Codigo = 'nada'");
    rs.AddNew();
    rs.Fields()["Codigo"] = QStringLiteral("5.1.01");
    rs.Fields()["Descripcion"] = QStringLiteral("Compras «Año» ü");
    rs.Fields()["Saldo"] = base::Variante(base::Moneda::desdeDiezmilesimos(-123456700));
    rs.Fields()["Alta"] = base::Variante(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    rs.Fields()["Titulo"] = true;
    rs.Fields()["Nivel"] = 7;
    rs.Update();
    ado::Recordset nov = abrir("SELECT * FROM NOVEDADES");
    nov.AddNew();
    nov.Fields()["Detalle"] = largo;
    nov.Update();

    // consultar joins the columns of a row with '|'. The Saldo written as -123456700
    // ten-thousandths reads back as -12345.67, the leap day 29/02/2024 survives, and a true bit
    // reads as "True".
    EXPECT_EQ(filas("SELECT Descripcion, Saldo, Alta, Titulo, Nivel FROM CUENTAS WHERE Codigo = '5.1.01'"),
              QStringList{QStringLiteral("Compras «Año» ü|-12345.67|29/02/2024 23:59:58|True|7")});
    ado::Recordset leido = abrir("SELECT Detalle FROM NOVEDADES", ado::adLockReadOnly);
    EXPECT_EQ(leido.Fields()["Detalle"].Value().aTexto(), largo);

    ado::Recordset vaciar = abrir("SELECT * FROM CUENTAS WHERE Codigo = '5.1.01'");
    // There is no AddNew here, so the assignments edit the current row, the one just written, and
    // Update turns all three columns into NULL.
    vaciar.Fields()["Nivel"] = base::Variante::nulo();
    vaciar.Fields()["Alta"] = base::Variante::nulo();
    vaciar.Fields()["Saldo"] = base::Variante::nulo();
    vaciar.Update();
    EXPECT_EQ(filas("SELECT Nivel, Alta, Saldo FROM CUENTAS WHERE Codigo = '5.1.01'"), QStringList{"NULL|NULL|NULL"});
}

TEST_P(Contrato, RecorreFilasEnAmbosSentidos) {
    // RecordCount is 2 only because the cursor is on the client. The lookup "codigo" in lower case
    // shows that field names match whatever their case.
    ado::Recordset rs = abrir("SELECT Codigo FROM CUENTAS WHERE Codigo LIKE '1.1.%' ORDER BY Codigo", ado::adLockReadOnly);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields()["codigo"].Value().aTexto(), QStringLiteral("1.1.01"));
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_TRUE(rs.adoEOF());
    // Past the last row another MoveNext is an error. MovePrevious from that end position comes
    // back to the last row, '1.1.02'.
    EXPECT_EQ(numeroDeError([&] { rs.MoveNext(); }), errores::SinRegistroActual);
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields()[0].Value().aTexto(), QStringLiteral("1.1.02"));
    rs.MoveFirst();
    // GetRows returns one vector per column: one column with two rows here, so the outer size is 1
    // and the inner size is 2.
    const auto datos = rs.GetRows();
    ASSERT_EQ(datos.size(), 1u);
    EXPECT_EQ(datos[0].size(), 2u);

    ado::Recordset vacio = abrir("SELECT * FROM CUENTAS WHERE Codigo = 'no hay'", ado::adLockReadOnly);
    EXPECT_TRUE(vacio.BOF());
    EXPECT_TRUE(vacio.adoEOF());
    EXPECT_EQ(vacio.RecordCount(), 0);
}

TEST_P(Contrato, EjecutarCuentaLasFilasCambiadas) {
    long afectados = 0;
    // A statement that yields no rows returns a closed recordset. The count is 3 because three
    // rows of CUENTAS are at Nivel 3.
    ado::Recordset nada = cn.Execute(sql("UPDATE CUENTAS SET Nivel = 4 WHERE Nivel = 3"), &afectados);
    EXPECT_EQ(nada.State(), ado::adStateClosed);
    EXPECT_EQ(afectados, 3);
    // The count is written again even when nothing matches, so it goes from 3 to 0 and does not
    // keep the earlier value.
    cn.Execute(sql("DELETE FROM CUENTAS WHERE Codigo = 'no hay'"), &afectados);
    EXPECT_EQ(afectados, 0);
    ado::Recordset rs = cn.Execute(sql("SELECT Codigo FROM CUENTAS WHERE Nivel = 4"), &afectados);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_P(Contrato, ErroresConNumeroEstadoYOrigen) {
    const struct {
        const char* nombre;
        const char* sentencia;
        int numero;
    } casos[] = {
        {"sintaxis", "SELEC Codigo FROM CUENTAS", errores::ErroresEnComando},
        {"tabla", "SELECT * FROM NO_EXISTE", errores::TablaInexistente},
        {"clave repetida", "INSERT INTO CUENTAS (Codigo, Titulo) VALUES ('1', {NO})", errores::ViolacionIntegridad},
        {"nulo prohibido", "INSERT INTO CUENTAS (Descripcion) VALUES ('sin codigo')", errores::ViolacionIntegridad},
    };
    // Each case must give the same number both thrown and stored as the first item of Errors().
    // The case name is shown on failure. The duplicate key '1' and the missing NOT NULL Codigo
    // both map to ViolacionIntegridad.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(numeroDeError([&] { cn.Execute(sql(c.sentencia)); }), c.numero);
        ASSERT_GE(cn.Errors().Count(), 1);
        const ado::Error& e = cn.Errors().Item(0);
        EXPECT_EQ(e.Number(), c.numero);
        EXPECT_EQ(e.SQLState().size(), 5);
        EXPECT_FALSE(e.Description().isEmpty());
        EXPECT_FALSE(e.Source().isEmpty());
    }
    // Four rows show that none of the failed statements changed anything. The empty Errors() after
    // this successful query shows that a statement that succeeds clears the previous errors.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"4"});
    EXPECT_EQ(cn.Errors().Count(), 0);
}

// Each execution runs one statement: a second one after ";" is refused before anything runs,
// whatever the server would accept as a batch.
TEST_P(Contrato, UnTextoConDosSentenciasSeRechazaEntero) {
    // The second text hides one ';' in a block comment and then has a real one, followed by a line
    // comment and an UPDATE. The real ';' is what makes it two statements.
    for (const char* t : {"DELETE FROM CUENTAS WHERE Nivel = 3; DELETE FROM CUENTAS",
                          "SELECT Codigo FROM CUENTAS /* ; */ ; -- x\n UPDATE CUENTAS SET Nivel = 9"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(numeroDeError([&] { cn.Execute(sql(t)); }), errores::ErroresEnComando);
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors().Item(0).SQLState(), QStringLiteral("42000"));
    }
    // Every row of CUENTAS has a Nivel, so a count of four with Nivel <> 9 shows that neither the
    // DELETEs nor the UPDATE of either text ran at all.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS WHERE Nivel <> 9"), QStringList{"4"});
    // A ";" inside a text, a name or a comment, or closing the only statement, is no second one.
    long afectados = 0;
    // Here the ';' inside the quoted text and inside the line comment do not count, and the empty
    // statements after the only real one are accepted. The three rows at Nivel 3 change.
    cn.Execute(sql("UPDATE CUENTAS SET Descripcion = 'a;b' WHERE Nivel = 3 ; -- fin;\n ;"), &afectados);
    EXPECT_EQ(afectados, 3);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS WHERE Descripcion = 'a;b'"), QStringList{"3"});
}

// Engines that give a mark of the database's state: reading leaves it, a commit of
// this connection or another one moves it, and none is given inside a transaction.
TEST_P(Contrato, LaMarcaDeCambiosVeLoQueSeConfirma) {
    // The mark is compared by value. An empty one means the engine offers none, and the test is
    // skipped instead of failed.
    const auto inicial = cn.marcaCambios();
    if (!inicial) GTEST_SKIP() << "this engine gives no mark of the whole database";
    filas("SELECT Codigo FROM CUENTAS");
    EXPECT_EQ(cn.marcaCambios(), inicial) << "reading changes nothing";
    ado::Connection otra = base_->abrir();
    // This commit from the second connection must move the first connection's mark, even though
    // the first connection did nothing.
    otra.Execute(sql("UPDATE CUENTAS SET Nivel = 9 WHERE Nivel = 3"));
    const auto ajena = cn.marcaCambios();
    ASSERT_TRUE(ajena);
    EXPECT_NE(ajena, inicial) << "another connection committed";
    cn.Execute(sql("UPDATE CUENTAS SET Nivel = 8 WHERE Nivel = 9"));
    EXPECT_NE(cn.marcaCambios(), ajena) << "this connection committed";
    cn.BeginTrans();
    EXPECT_FALSE(cn.marcaCambios()) << "none inside a transaction";
    cn.RollbackTrans();
    otra.Close();
}

// A mark of what a caller keeps: the kept rows and columns move it, whoever changed them;
// an engine that watches by table lets commits to other rows and tables pass.
TEST_P(Contrato, LaMarcaDeLoGuardadoVeSusTablas) {
    // The first list names tables whose rows the caller keeps, and the second names tables whose
    // columns it keeps. "Parametros" is matched against the table created as PARAMETROS regardless
    // of case. Each check below compares with the mark taken just before it, so the order of these
    // steps matters.
    const ado::LoGuardado guardado{{QStringLiteral("Parametros")}, {QStringLiteral("CUENTAS")}};
    const auto inicial = cn.marcaCambios(guardado);
    if (!inicial) GTEST_SKIP() << "this engine gives no mark: callers keep nothing";
    EXPECT_TRUE(inicial->cubre(guardado));
    filas("SELECT Codigo FROM CUENTAS");
    EXPECT_EQ(cn.marcaCambios(guardado), inicial) << "reading changes nothing";
    // Only an engine that reports watched columns follows changes table by table. Only then must
    // an update to CUENTAS rows, kept only for its columns, leave the mark unchanged.
    const bool porTabla = !inicial->columnasVigiladas.isEmpty();
    ado::Connection otra = base_->abrir();
    otra.Execute(sql("UPDATE CUENTAS SET Nivel = 9 WHERE Nivel = 3"));
    const auto cuentas = cn.marcaCambios(guardado);
    ASSERT_TRUE(cuentas);
    EXPECT_TRUE(cuentas->mismoEsquema(*inicial));
    if (porTabla) {
        EXPECT_EQ(cuentas, inicial) << "rows of a table kept for its columns only";
    }
    otra.Execute(sql("INSERT INTO PARAMETROS (CFI, DFI) VALUES ('1', '2')"));
    const auto ajena = cn.marcaCambios(guardado);
    EXPECT_NE(ajena, cuentas) << "another connection changed kept rows";
    cn.Execute(sql("UPDATE PARAMETROS SET DFI = '3'"));
    const auto propia = cn.marcaCambios(guardado);
    EXPECT_NE(propia, ajena) << "this connection changed kept rows";
    EXPECT_TRUE(propia->mismoEsquema(*ajena));
    // Adding a column, dropping a kept table and creating it again must each change the schema
    // part of the mark relative to the mark just before.
    otra.Execute(sql("ALTER TABLE CUENTAS ADD Nota varchar(10)"));
    const auto alterada = cn.marcaCambios(guardado);
    EXPECT_FALSE(alterada->mismoEsquema(*propia)) << "a column added to a kept table";
    otra.Execute(sql("DROP TABLE PARAMETROS"));
    const auto sinTabla = cn.marcaCambios(guardado);
    EXPECT_FALSE(sinTabla->mismoEsquema(*alterada)) << "a kept table dropped";
    otra.Execute(sql("CREATE TABLE PARAMETROS (CFI varchar(20), DFI varchar(20))"));
    const auto creada = cn.marcaCambios(guardado);
    EXPECT_FALSE(creada->mismoEsquema(*sinTabla)) << "a kept table created";
    otra.Execute(sql("INSERT INTO PARAMETROS (CFI, DFI) VALUES ('1', '2')"));
    EXPECT_NE(cn.marcaCambios(guardado), creada) << "rows of a kept table created anew";
    const ado::LoGuardado novedades{{}, {QStringLiteral("NOVEDADES")}};
    // A mark asked for another set must still cover the earlier set, so one reading of the
    // database answers every caller.
    const auto ampliada = cn.marcaCambios(novedades);
    EXPECT_TRUE(ampliada->cubre(guardado) && ampliada->cubre(novedades)) << "one reading serves every caller";
    cn.BeginTrans();
    EXPECT_FALSE(cn.marcaCambios(guardado)) << "none inside a transaction";
    cn.RollbackTrans();
    otra.Close();
}

TEST_P(Contrato, TransaccionesDeshacenYConfirman) {
    // Committing without a transaction is an error.
    EXPECT_EQ(numeroDeError([&] { cn.CommitTrans(); }), errores::NoEspecificado);
    cn.BeginTrans();
    cn.Execute(sql("DELETE FROM CUENTAS WHERE Nivel = 3"));
    // Both the direct DELETE and the write through a recordset are inside the transaction, and the
    // rollback must undo both: CUENTAS still has four rows and PARAMETROS one.
    ado::Recordset rs = abrir("SELECT * FROM PARAMETROS");
    rs.AddNew();
    rs.Fields()["CFI"] = QStringLiteral("x");
    rs.Update();
    cn.RollbackTrans();
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"4"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM PARAMETROS"), QStringList{"1"});

    cn.BeginTrans();
    cn.Execute(sql("DELETE FROM PARAMETROS"));
    cn.CommitTrans();
    ado::Connection otra = base_->abrir();
    EXPECT_EQ(consultar(otra, sql("SELECT COUNT(*) FROM PARAMETROS")), QStringList{"0"});

    try {
        // The failing INSERT throws before confirmar is reached. Leaving the scope without
        // confirmar must undo the DELETE, so CUENTAS still has four rows after the catch.
        ado::Transaccion t(cn);
        cn.Execute(sql("DELETE FROM CUENTAS"));
        cn.Execute(sql("INSERT INTO NO_EXISTE VALUES (1)"));
        t.confirmar();
    } catch (const base::ErrorEjecucion&) {
    }
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"4"});
}

TEST_P(Contrato, ValoresEnlazadosYLecturaPorLotes) {
    // A bound value is a value, whatever it holds; the types come back as they went.
    const QString raro = QStringLiteral("x'); DELETE FROM CUENTAS; -- ñ");
    long cambiadas = 0;
    // The twelve values fill the two rows of six placeholders in order. The quote and semicolon in
    // raro are stored as text and not run as SQL. The second row binds NULL to everything except
    // Codigo and Titulo. 12345 ten-thousandths reads back as 1.2345.
    cn.ejecutar(sql("INSERT INTO CUENTAS (Codigo, Descripcion, Saldo, Alta, Titulo, Nivel) VALUES (?, ?, ?, ?, ?, ?), "
                    "(?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("9.1"), raro, base::Moneda::desdeDiezmilesimos(12345), QDateTime(QDate(2026, 3, 17), QTime(10, 20, 30)),
                 false, 4, QStringLiteral("9.2"), base::Variante::nulo(), base::Variante::nulo(), base::Variante::nulo(), true,
                 base::Variante::nulo()},
                &cambiadas);
    EXPECT_EQ(cambiadas, 2);
    EXPECT_EQ(filas("SELECT Descripcion, Saldo, Alta, Nivel FROM CUENTAS WHERE Codigo = '9.1'"),
              (QStringList{raro + QStringLiteral("|1.2345|17/03/2026 10:20:30|4")}));

    // 6 rows in batches of 4: every row once, at most 4 held at a time.
    std::vector<std::size_t> lotes;
    QStringList codigos;
    // CUENTAS now has six rows, so batches of at most four arrive as 4 and then 2. The SELECT has
    // no ORDER BY, so the codes are sorted before they are compared.
    cn.recorrer(sql("SELECT Codigo, Nivel FROM CUENTAS"), 4,
                [&](const std::vector<ado::ColumnaResultado>& columnas, std::vector<ado::Fila>& lote) {
                    EXPECT_EQ(columnas.size(), 2u);
                    lotes.push_back(lote.size());
                    for (const ado::Fila& f : lote) codigos << f[0].aTexto();
                });
    EXPECT_EQ(lotes, (std::vector<std::size_t>{4, 2}));
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"1", "1.1.01", "1.1.02", "2.1.01", "9.1", "9.2"}));
    // What the receiver raises ends the read and leaves the connection usable.
    EXPECT_THROW(cn.recorrer(sql("SELECT Codigo FROM CUENTAS"), 1,
                             [](const std::vector<ado::ColumnaResultado>&, std::vector<ado::Fila>&) {
                                 throw base::ErrorEjecucion(errores::NoEspecificado, QStringLiteral("corte"));
                             }),
                 base::ErrorEjecucion);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"6"});
}

TEST_P(Contrato, AltaLeeIdentidadYValoresPorDefecto) {
    ado::Recordset rs = abrir("SELECT * FROM NOVEDADES");
    rs.AddNew();
    rs.Fields()["Codigo"] = QStringLiteral("1.1.01");
    rs.Update();
    // After Update the recordset holds the row as stored: the identity the engine generated and
    // the column default for Tarea, neither of which was assigned.
    const std::int64_t id = rs.Fields()["ID"].Value().aEntero();
    EXPECT_GT(id, 0);
    EXPECT_EQ(rs.Fields()["Tarea"].Value().aTexto(), QStringLiteral("sin tarea"));
    rs.AddNew();
    rs.Fields()["Codigo"] = QStringLiteral("1.1.02");
    rs.Update();
    // The second insert must get the next identity value, id + 1, on this fresh table.
    EXPECT_EQ(rs.Fields()["ID"].Value().aEntero(), id + 1);
    EXPECT_EQ(filas("SELECT ID, Codigo FROM NOVEDADES ORDER BY ID"),
              (QStringList{QStringLiteral("%1|1.1.01").arg(id), QStringLiteral("%1|1.1.02").arg(id + 1)}));
}

TEST_P(Contrato, ModificaYBorraSinPisarCambiosAjenos) {
    ado::Recordset rs = abrir("SELECT * FROM CUENTAS WHERE Codigo LIKE '1.1.%' ORDER BY Codigo");
    // The recordset opens on '1.1.01', the first row in Codigo order, so this Update writes that
    // row.
    rs.Fields()["Descripcion"] = QStringLiteral("Caja chica");
    rs.Update();
    EXPECT_EQ(filas("SELECT Descripcion FROM CUENTAS WHERE Codigo = '1.1.01'"), QStringList{"Caja chica"});

    ado::Connection otra = base_->abrir();
    otra.Execute(sql("UPDATE CUENTAS SET Descripcion = 'Otro usuario' WHERE Codigo = '1.1.01'"));
    rs.Fields()["Descripcion"] = QStringLiteral("Pisada");
    // The other connection changed the same row after this recordset read it. The optimistic
    // Update finds the row no longer matches and fails. CancelUpdate drops the pending value, and
    // the other user's text stays.
    EXPECT_EQ(numeroDeError([&] { rs.Update(); }), errores::NoEspecificado);
    rs.CancelUpdate();
    EXPECT_EQ(filas("SELECT Descripcion FROM CUENTAS WHERE Codigo = '1.1.01'"), QStringList{"Otro usuario"});

    rs.MoveNext();
    rs.Delete();
    EXPECT_EQ(filas("SELECT Codigo FROM CUENTAS WHERE Codigo LIKE '1.1.%'"), QStringList{"1.1.01"});
    // A table without a key: the row is found by all its values.
    ado::Recordset sinClave = abrir("SELECT * FROM PARAMETROS");
    sinClave.Delete();
    EXPECT_TRUE(filas("SELECT * FROM PARAMETROS").isEmpty());
}

TEST_P(Contrato, UnaVistaDeUnaTablaSeEscribe) {
    // Drivers that do not say which table a column of a view comes from leave the engine
    // to find the one table of the statement.
    cn.Execute(sql("CREATE VIEW V_CUENTAS AS SELECT Codigo, Descripcion FROM CUENTAS"));
    ado::Recordset rs = abrir("SELECT * FROM V_Cuentas WHERE Codigo = '1.1.01'");
    rs.Fields()["Descripcion"] = QStringLiteral("Caja grande");
    rs.Update();
    EXPECT_EQ(filas("SELECT Descripcion FROM CUENTAS WHERE Codigo = '1.1.01'"), QStringList{"Caja grande"});
}

TEST_P(Contrato, SoloLecturaYVariasTablasNoSeEscriben) {
    ado::Recordset lectura = abrir("SELECT * FROM CUENTAS", ado::adLockReadOnly);
    // On a read-only recordset the assignment itself fails, before any Update.
    EXPECT_EQ(numeroDeError([&] { lectura.Fields()["Descripcion"] = QStringLiteral("x"); }),
              ado::errores::NoAdmiteActualizar);
    ado::Recordset junta = abrir("SELECT n.ID, c.Descripcion FROM NOVEDADES n INNER JOIN CUENTAS c ON c.Codigo = n.Codigo");
    // A join of two tables gives no single table to write to, so AddNew is refused.
    EXPECT_EQ(numeroDeError([&] { junta.AddNew(); }), ado::errores::NoAdmiteActualizar);
}

TEST_P(Contrato, EsquemaDeTablasYColumnasSinMayusculas) {
    // The restrictions are catalog, schema, table and column, in that order. An empty Variante
    // leaves a position unrestricted. The lowercase table name must still find CUENTAS.
    ado::Recordset tablas = cn.OpenSchema(ado::adSchemaTables, {base::Variante(), base::Variante(), QStringLiteral("cuentas")});
    ASSERT_EQ(tablas.RecordCount(), 1);
    EXPECT_EQ(tablas.Fields()["TABLE_NAME"].Value().aTexto().toUpper(), QStringLiteral("CUENTAS"));
    EXPECT_EQ(tablas.Fields()["TABLE_TYPE"].Value().aTexto(), QStringLiteral("TABLE"));

    ado::Recordset cols = cn.OpenSchema(ado::adSchemaColumns,
                                        {cn.DefaultDatabase(), base::Variante(), QStringLiteral("Cuentas"), base::Variante()});
    QStringList vistas;
    while (!cols.adoEOF()) {
        // Names are lowercased because engines report unquoted names in their own case. The
        // positions 1 to 6 follow the column order of the CREATE TABLE.
        vistas << cols.Fields()["COLUMN_NAME"].Value().aTexto().toLower() + u'|' +
                      clase(static_cast<int>(cols.Fields()["DATA_TYPE"].Value().aEntero())) + u'|' +
                      cols.Fields()["ORDINAL_POSITION"].Value().aTexto();
        cols.MoveNext();
    }
    EXPECT_EQ(vistas, (QStringList{"codigo|texto|1", "descripcion|texto|2", "saldo|moneda|3", "alta|fecha|4",
                                   "titulo|logico|5", "nivel|entero|6"}));
    EXPECT_EQ(cn.OpenSchema(ado::adSchemaColumns, {base::Variante(), base::Variante(), QStringLiteral("CUENTAS"),
                                                   QStringLiteral("DESCRIPCION")}).RecordCount(), 1);
    EXPECT_EQ(cn.OpenSchema(ado::adSchemaColumns, {base::Variante(), base::Variante(), QStringLiteral("NO_EXISTE")})
                  .RecordCount(), 0);
}

TEST_P(Contrato, UnaSentenciaLargaSeCortaAlVencerLaEspera) {
    cn.setCommandTimeout(1);
    // The recursive query yields 3000 rows, and the three-way cross join counts 27,000,000,000
    // combinations, far more than one second allows. The timeout must stop it with the ODBC
    // timeout state HYT00 and a NoEspecificado number.
    const int numero = numeroDeError([&] {
        cn.Execute(sql("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
                       "SELECT COUNT(*) FROM c a, c b, c d"));
    });
    EXPECT_EQ(numero, errores::NoEspecificado);
    ASSERT_GE(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors().Item(0).SQLState(), QStringLiteral("HYT00"));
    cn.setCommandTimeout(30);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM CUENTAS"), QStringList{"4"});  // the connection still works
}

// The road of drivers that do not name the table of a column (FreeTDS without a server
// here), taken on the drivers at hand.
class SinTablaDelControlador : public Contrato {
protected:
    // The factory is registered globally before the base SetUp, so the fixture's connection is
    // built with tablaPorLaSentencia set, on top of the settings read from the environment.
    void SetUp() override {
        ado::registrarMotor(ado::TipoMotor::Odbc, [] {
            ado::odbc::AjustesOdbc a = ado::odbc::AjustesOdbc::delEntorno();
            a.tablaPorLaSentencia = true;
            return std::unique_ptr<ado::Motor>(std::make_unique<ado::odbc::MotorOdbc>(a));
        });
        Contrato::SetUp();
    }
    // The base TearDown runs first, while the altered factory is still in place. Then plain
    // MotorOdbc creation is restored, so suites that run later are not left with this setting.
    void TearDown() override {
        Contrato::TearDown();
        ado::registrarMotor(ado::TipoMotor::Odbc, [] { return std::unique_ptr<ado::Motor>(std::make_unique<ado::odbc::MotorOdbc>()); });
    }
};

TEST_P(SinTablaDelControlador, LaTablaSaleDeLaSentencia) {
    // The table is written "Cuentas" here, and the update and delete must still find CUENTAS from
    // the statement text.
    ado::Recordset rs = abrir("SELECT * FROM Cuentas WHERE Codigo LIKE '1.1.%' ORDER BY Codigo");
    rs.Fields()["Descripcion"] = QStringLiteral("Caja grande");
    rs.Update();
    rs.MoveNext();
    rs.Delete();
    EXPECT_EQ(filas("SELECT Codigo, Descripcion FROM CUENTAS WHERE Codigo LIKE '1.1.%'"),
              QStringList{"1.1.01|Caja grande"});

    // The key is the table's: another user's change of another column does not stop the write.
    ado::Recordset lista = abrir("SELECT Codigo, Nivel FROM CUENTAS WHERE Codigo = '2.1.01'");
    // The temporary connection changes Descripcion, a column this recordset does not hold. The
    // Update of Nivel must still succeed and keep the other user's text, unlike
    // ModificaYBorraSinPisarCambiosAjenos, where the changed column was part of the recordset.
    base_->abrir().Execute(sql("UPDATE CUENTAS SET Descripcion = 'IVA DF' WHERE Codigo = '2.1.01'"));
    lista.Fields()["Nivel"] = 9;
    lista.Update();
    EXPECT_EQ(filas("SELECT Descripcion, Nivel FROM CUENTAS WHERE Codigo = '2.1.01'"), QStringList{"IVA DF|9"});

    ado::Recordset alta = abrir("SELECT * FROM novedades");
    alta.AddNew();
    alta.Fields()["Codigo"] = QStringLiteral("1");
    alta.Update();
    EXPECT_GT(alta.Fields()["ID"].Value().aEntero(), 0);

    // An aliased column and a table that does not exist each leave no table to write. Either
    // refusal number is accepted, because the missing table can already fail at Open.
    for (const char* ajena : {"SELECT Codigo AS c FROM CUENTAS", "SELECT * FROM NO_EXISTE_TAMPOCO_VISTA"}) {
        SCOPED_TRACE(ajena);
        ado::Recordset rs2;
        const int numero = numeroDeError([&] {
            rs2.Open(sql(ajena), cn, ado::adOpenDynamic, ado::adLockOptimistic);
            rs2.AddNew();
        });
        EXPECT_TRUE(numero == ado::errores::NoAdmiteActualizar || numero == errores::TablaInexistente) << numero;
    }
}

// The answers SQL Server gives, on the engines that take its dialect.
class ComoSqlServer : public Contrato {};

TEST_P(ComoSqlServer, FechasYTextos) {
    // Row '1.1.01' has Alta 15/03/2024 13:45. Adding 36 hours gives 17/03 01:45. A 2.9-day step
    // counts as 2 days. Day of year 75 is 31 + 29 + 15. Day of week 6 is Friday when Sunday is 1.
    // AVG(Nivel) over 1, 3, 3 and 3 is 10 / 4 = 2.5, which becomes 2.
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        // A month past the end of the next one ends on its last day; a count is a whole number.
        {"SELECT DATEADD(dd, 1, Alta), DATEADD(month, 1, '20240131'), DATEADD(yy, -1, '20240229'), DATEADD(hh, 36, Alta), "
         "DATEADD(qq, 1, Alta), DATEADD(wk, -2, Alta), DATEADD(mi, 15, Alta), DATEADD(d, 2.9, Alta) FROM CUENTAS WHERE "
         "Codigo = '1.1.01'",
         "16/03/2024 13:45:00|29/02/2024|28/02/2023|17/03/2024 01:45:00|15/06/2024 13:45:00|01/03/2024 13:45:00|"
         "15/03/2024 14:00:00|17/03/2024 13:45:00"},
        // Boundaries crossed: one midnight, one Sunday (16/03/2024 was a Saturday), none within a week.
        {"SELECT DATEDIFF(yy, '20231231', '20240101'), DATEDIFF(mm, '20240131', '20240201'), DATEDIFF(dd, Alta, '20240316'), "
         "DATEDIFF(wk, '20240316', '20240317'), DATEDIFF(week, '20240317', '20240323'), DATEDIFF(hh, '20240315 13:59', "
         "'20240315 14:01'), DATEDIFF(quarter, '20240331', '20240401'), DATEDIFF(mi, Alta, DATEADD(hh, 1, Alta)), "
         "DATEDIFF(day, '20240316', Alta) FROM CUENTAS WHERE Codigo = '1.1.01'",
         "1|1|1|1|0|1|1|60|-1"},
        // Weeks and week days start on Sunday; 15/03/2024 was a Friday of the 11th week.
        {"SELECT DATEPART(yyyy, Alta), DATEPART(q, Alta), DATEPART(m, Alta), DATEPART(dy, Alta), DATEPART(d, Alta), "
         "DATEPART(wk, Alta), DATEPART(dw, Alta), DATEPART(hh, Alta), DATEPART(n, Alta), DATEPART(ss, Alta) FROM CUENTAS "
         "WHERE Codigo = '1.1.01'",
         "2024|1|3|75|15|11|6|13|45|0"},
        {"SELECT REPLICATE('ab', 3), REPLICATE('x', 0), REPLICATE('x', -1), CONVERT(varchar(19), Alta, 120) FROM CUENTAS "
         "WHERE Codigo = '1.1.01'",
         "ababab||NULL|2024-03-15 13:45:00"},
        {"SELECT ISDATE('20240229'), ISDATE('20230229'), ISDATE('31/04/2024'), ISDATE('30/04/2024 23:59'), "
         "ISDATE('2024-03-15 13:45:00'), ISDATE('hola'), ISDATE(Alta), ISDATE(NULL), ISDATE('2024-03-15 24:00') FROM CUENTAS "
         "WHERE Codigo = '1.1.01'",
         "1|0|0|1|1|0|1|0|0"},
        // A whole number loses its decimals; blanks are 0; a date stays a date.
        {"SELECT CAST(10.9 AS INT), CAST(-10.9 AS INT), CAST('' AS INT), CAST(' 12 ' AS INT), CAST(Saldo AS INT), "
         "CONVERT(int, 7.99), CAST(CAST('20240315 10:30' AS datetime) AS date) FROM CUENTAS WHERE Codigo = '1.1.01'",
         "10|-10|0|12|10|7|15/03/2024"},
        // Two texts compare as the columns do: letter case and trailing blanks ignored, accents kept.
        {"SELECT CASE WHEN 'abc' = 'ABC' THEN 1 ELSE 0 END, CASE WHEN 'a' < 'B' THEN 1 ELSE 0 END, "
         "CASE WHEN 'á' = 'a' THEN 1 ELSE 0 END, CASE WHEN 'a ' = 'A' THEN 1 ELSE 0 END, "
         "CASE WHEN 'ñandú' > 'nube' THEN 1 ELSE 0 END",
         "1|1|0|1|1"},
        // Ñ is a letter of its own, after N.
        {"SELECT LEFT(Descripcion, 1) FROM CUENTAS WHERE Descripcion < 'O' ORDER BY Descripcion DESC", "Ñ\nI\nC\nA"},
        // Values that are no column compare as the columns do wherever they meet.
        {"SELECT COUNT(*) FROM (SELECT 'abc' AS x UNION SELECT 'ABC' UNION SELECT UPPER(Descripcion) FROM CUENTAS "
         "WHERE Codigo = '1') u",
         "2"},
        {"SELECT MAX(x), MIN(LOWER(x)), COUNT(DISTINCT x) FROM (SELECT 'a' AS x UNION ALL SELECT 'B' UNION ALL SELECT 'A') u",
         "B|a|2"},
        {"SELECT LEFT(Descripcion, 1) FROM CUENTAS WHERE Codigo IN ('1.1.01', '1.1.02') ORDER BY UPPER(Descripcion) DESC", "Ñ\nC"},
        {"SELECT UPPER(LEFT(Descripcion, 1)) AS Letra, COUNT(*) FROM CUENTAS GROUP BY UPPER(LEFT(Descripcion, 1)), "
         "LOWER(LEFT(Descripcion, 1)) ORDER BY Letra",
         "A|1\nC|1\nI|1\nÑ|1"},
        {"SELECT COUNT(*) FROM CUENTAS WHERE UPPER(Descripcion) IN ('caja', 'activo ') AND LOWER(Codigo) NOT IN ('X')", "2"},
        {"SELECT DISTINCT UPPER(LEFT(Codigo, 1)) FROM CUENTAS WHERE Nivel = 3 AND LEFT(Codigo, 1) = '1' "
         "UNION SELECT LOWER('1') ORDER BY 1",
         "1"},
        // The average of whole numbers is a whole number (1, 3, 3, 3: 2).
        {"SELECT AVG(Nivel), AVG(DISTINCT c.Nivel), AVG(Nivel * 1.0) FROM CUENTAS c", "2|2|2.5"},
        {"SELECT AVG(CAST(Saldo AS int)), AVG(CONVERT(int, Nivel * 1.5)), AVG(CASE WHEN Nivel = 3 THEN 1 ELSE 0 END), "
         "AVG(CASE WHEN Nivel = 3 THEN 1.0 ELSE 0 END) FROM CUENTAS",
         "2|3|0|0.75"},
        // Money as text: two decimals, style 1 with thousands commas, style 2 with four.
        {"SELECT CAST(Saldo AS varchar(20)), CONVERT(varchar(20), Saldo, 1), CONVERT(varchar, Saldo, 2), "
         "CAST(CAST(1234567.505 AS money) AS varchar), CONVERT(varchar(30), CAST(-1234567.5 AS money), 1) FROM CUENTAS "
         "WHERE Codigo = '1.1.01'",
         "10.25|10.25|10.2500|1234567.51|-1,234,567.50"},
        {"SELECT CAST(SUM(Saldo) AS varchar(20)), CONVERT(varchar(20), MIN(c.Saldo)), 7 / 2, 7 % 3, 7.0 / NULLIF(0, 0), "
         "100 / (10 / -2) FROM CUENTAS c",
         "7.75|-2.50|3|1|NULL|-20"},
        {"SELECT CAST(CAST(2.5 AS money) AS int), CONVERT(int, Saldo), CAST(Saldo AS bigint), CAST(2.5 AS int) FROM CUENTAS "
         "WHERE Codigo = '1.1.02'",
         "3|-3|-3|2"},
        // ROUND to tens and hundreds, half away from zero, and cut with a third argument; a
        // decimal type keeps its decimals.
        {"SELECT ROUND(1234.5678, -2), ROUND(1234.5678, 2), ROUND(2.675, 2), ROUND(-2.5, 0), ROUND(1234.5678, 2, 1), "
         "ROUND(1250, -2), ROUND(CAST(Saldo AS float), 1), CAST(1234.567 AS decimal(10,2)), CAST(2.5 AS decimal(5,0)) "
         "FROM CUENTAS WHERE Codigo = '1.1.01'",
         "1200|1234.57|2.68|-3|1234.56|1300|10.3|1234.57|3"},
        // A whole amount of money or decimals divides with its decimals; whole numbers as whole numbers.
        {"SELECT ROUND((Saldo + 1000) / 7, 2), ROUND(CAST(1 AS decimal(10,2)) / 3, 2), ROUND(Nivel * c.Saldo / 3, 2), "
         "Nivel / 2, ROUND(100 / (Saldo + 8), 2) FROM CUENTAS c WHERE Codigo = '2.1.01'",
         "142.86|0.33|0|1|12.5"},
        // A number added to a date column counts days.
        {"SELECT Alta + 1, c.Alta - 30, Nivel + 1 FROM CUENTAS c WHERE Alta + 1 > '16/03/2024'", "16/03/2024 13:45:00|"
         "14/02/2024 13:45:00|4"},
        // 'yyyymmdd' is a date wherever it meets one.
        {"SELECT Codigo FROM CUENTAS WHERE Alta >= '20240301' AND Alta < '20240401 00:00'", "1.1.01"},
        {"SELECT Codigo FROM CUENTAS WHERE Alta = '2024-03-15T13:45:00' OR Alta = '2023-12-31T00:00' ORDER BY Codigo",
         "1.1.01\n1.1.02"},
        // A bit counts as 1 or 0.
        {"SELECT SUM(CAST(Titulo AS int)), SUM(CONVERT(int, Titulo)) FROM CUENTAS", "1|1"},
    };
    // Each case reports its own failure and the loop goes on, so one refused statement does not
    // hide the results of the others. Rows are joined with '\n' and columns with '|'.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        QStringList r;
        try {
            r = filas(c.sql);
        } catch (const base::ErrorEjecucion& e) {
            ADD_FAILURE() << e.descripcion().toStdString();
            continue;
        }
        EXPECT_EQ(r.join(u'\n').toStdString(), std::string(c.esperado));
    }
}

// What SQL Server refuses is an error, never a quiet answer.
TEST_P(ComoSqlServer, LoQueSqlServerRechazaEsUnError) {
    // Every statement must throw: negative lengths, invalid dates, a division or remainder by
    // zero, and an amount of money out of range. Nivel / (Nivel - 3) divides by zero on the three
    // rows at Nivel 3.
    for (const char* sentencia : {"SELECT LEFT('abc', -1)", "SELECT RIGHT(Codigo, -2) FROM CUENTAS",
                                  "SELECT CAST('x' AS datetime)", "SELECT CAST('31/02/2024' AS datetime)", "SELECT 1/0",
                                  "SELECT Nivel / (Nivel - 3) FROM CUENTAS", "SELECT 5 % CASE WHEN 1 = 1 THEN 0 END",
                                  "SELECT CAST(-1e308 AS money)"}) {
        SCOPED_TRACE(sentencia);
        EXPECT_THROW(filas(sentencia), base::ErrorEjecucion);
    }
    // A negative length is checked when the call runs, not when the statement is read.
    EXPECT_EQ(filas("SELECT LEFT('abc', 2), RIGHT('abc', 0)"), QStringList{"ab|"});
}

// Each case writes the names in a different way: bracketed, bare alias, table-qualified column,
// quoted alias, and the "name = expression" form. The result must give the names exactly as
// written.
TEST_P(ComoSqlServer, LosNombresDelResultadoComoSeEscriben) {
    const struct {
        const char* sql;
        QStringList nombres;
    } casos[] = {
        {"SELECT TOP 1 Codigo AS [MiCodigo], Descripcion Nombre, c.Alta, [Saldo], LEN(Codigo) AS Largo "
         "FROM CUENTAS c WHERE Codigo = '1'",
         {"MiCodigo", "Nombre", "Alta", "Saldo", "Largo"}},
        {"SELECT COUNT(*) AS [Cantidad], MAX(Codigo) AS 'Ultimo' FROM CUENTAS", {"Cantidad", "Ultimo"}},
        {"SELECT Cantidad = COUNT(*), [Ultimo Codigo] = MAX(Codigo), Total=SUM(Nivel) FROM CUENTAS",
         {"Cantidad", "Ultimo Codigo", "Total"}},
        {"SELECT TOP 1 Codigo 'Cuenta', MAX(Nivel) 'Nivel Mayor', CASE WHEN 1 = 1 THEN 'x' ELSE 'y' END 'Letra' FROM CUENTAS "
         "GROUP BY Codigo ORDER BY Codigo",
         {"Cuenta", "Nivel Mayor", "Letra"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        ado::Recordset rs = cn.Execute(sql(c.sql));
        QStringList nombres;
        for (int i = 0; i < rs.Fields().Count(); ++i) nombres << rs.Fields().Item(i).Name();
        EXPECT_EQ(nombres, c.nombres);
    }
}

TEST_P(ComoSqlServer, LosNulosVanPrimeroAlSubirYUltimosAlBajar) {
    // Row '1' has a NULL Saldo, so it comes first going up. Going down, 10.25 on '1.1.01' is the
    // largest. With Alta descending, the two NULL dates go last and are ordered by Codigo.
    EXPECT_EQ(filas("SELECT TOP 1 Codigo FROM CUENTAS ORDER BY Saldo"), QStringList{"1"});
    EXPECT_EQ(filas("SELECT TOP 1 Codigo FROM CUENTAS ORDER BY Saldo DESC"), QStringList{"1.1.01"});
    EXPECT_EQ(filas("SELECT Codigo FROM CUENTAS ORDER BY Alta DESC, Codigo"), (QStringList{"1.1.01", "1.1.02", "1", "2.1.01"}));
    EXPECT_EQ(filas("SELECT (SELECT TOP 1 b.Codigo FROM CUENTAS b ORDER BY b.Alta) FROM CUENTAS WHERE Codigo = '1'"),
              QStringList{"1"});
}

// The SQLite ODBC route is not in this list.
INSTANTIATE_TEST_SUITE_P(Motores, ComoSqlServer, ::testing::Values(Via::Embebido, Via::PostgreSql), nombreVia);

// The embedded route is not in this list.
INSTANTIATE_TEST_SUITE_P(Motores, SinTablaDelControlador, ::testing::Values(Via::SqliteOdbc, Via::PostgreSql), nombreVia);

// The one suite that every route runs.
INSTANTIATE_TEST_SUITE_P(Motores, Contrato, ::testing::Values(Via::Embebido, Via::SqliteOdbc, Via::PostgreSql),
                         nombreVia);

}  // namespace
