// Connections: provider resolution, errors, transactions, schema lists and field types.
#include "BaseDePrueba.h"

#include "platform/ado/Transaccion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using prueba::BaseDePrueba;
using prueba::consultar;
using prueba::numeroDeError;
namespace errores = base::errores;

namespace {

// Opens and returns the first error's SQL state and the run-time error number.
std::pair<int, QString> fallaAlAbrir(const QString& cadena, ado::Connection& cn) {
    // Open runs inside numeroDeError, so a failure gives its number instead of ending the test.
    // The SQL state is that of the first Errors entry, or empty when the collection has none.
    const int numero = numeroDeError([&] { cn.Open(cadena); });
    return {numero, cn.Errors().Count() > 0 ? cn.Errors().Item(0).SQLState() : QString()};
}

// Provider, keys and values are accepted whatever their case and surrounding blanks. Opening an
// already open connection raises ObjetoYaAbierto, and 7 is the account count the fixture inserts.
TEST(Conexion, CadenaSqlOledbConBlancosYMayusculasDistintas) {
    BaseDePrueba base;
    ado::Connection cn;
    cn.Open(QStringLiteral("provider = sqloledb ; SERVER= sqlite:%1 ;database = empresa;uid=sa;pwd=x").arg(base.carpeta()));
    EXPECT_EQ(cn.State(), ado::adStateOpen);
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringList{"7"});
    EXPECT_EQ(numeroDeError([&] { cn.Open(base.cadena()); }), errores::ObjetoYaAbierto);
    cn.Close();
    EXPECT_EQ(cn.State(), ado::adStateClosed);
    cn.Open(base.cadena());  // a closed connection opens again
    EXPECT_EQ(cn.State(), ado::adStateOpen);
}

// With "Server=sqlite" and no folder, Database names a .db file in the program's own directory.
// The process id keeps the copied file's name apart from other runs sharing that directory.
TEST(Conexion, CarpetaRelativaAlProgramaYServidorSqliteSolo) {
    QDir programa(QCoreApplication::applicationDirPath());
    BaseDePrueba base;
    const QString nombre = QStringLiteral("prueba_ado_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QFile::copy(base.archivo(), programa.filePath(nombre + QStringLiteral(".db"))));
    ado::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =%1;UId=u;Pwd=p;").arg(nombre));
    EXPECT_EQ(cn.DefaultDatabase(), nombre);
    cn.Close();
    QFile::remove(programa.filePath(nombre + QStringLiteral(".db")));
}

// ConnectionString keeps the other keys as written but drops the password. Error descriptions
// leave it out both for a missing database and for a server that cannot be reached.
TEST(Conexion, LaClaveNuncaQuedaALaVista) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    EXPECT_FALSE(cn.ConnectionString().contains(QLatin1String("Secreto99")));
    EXPECT_TRUE(cn.ConnectionString().contains(QLatin1String("Database =empresa")));
    ado::Connection mala;
    const QString cadena = QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =noexiste;UId=sa;Pwd=Secreto99;")
                               .arg(base.carpeta());
    EXPECT_EQ(numeroDeError([&] { mala.Open(cadena); }), errores::NoEspecificado);
    ASSERT_EQ(mala.Errors().Count(), 1);
    EXPECT_FALSE(mala.Errors().Item(0).Description().contains(QLatin1String("Secreto99")));
    ado::Connection servidor;
    (void)numeroDeError([&] { servidor.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =x;UId=sa;Pwd=Secreto99;")); });
    EXPECT_FALSE(servidor.Errors().Item(0).Description().contains(QLatin1String("Secreto99")));
}

// A missing database gives state 08004 with native error 4060, leaves the connection closed and
// creates no file.
TEST(Conexion, BaseFaltanteNoSeCreaYDaEstadoClaro) {
    BaseDePrueba base;
    ado::Connection cn;
    const auto [numero, estado] = fallaAlAbrir(
        QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =otra;UId=sa;Pwd=;").arg(base.carpeta()), cn);
    EXPECT_EQ(numero, errores::NoEspecificado);
    EXPECT_EQ(estado, QStringLiteral("08004"));
    EXPECT_EQ(cn.Errors().Item(0).NativeError(), 4060);
    EXPECT_FALSE(QFile::exists(QDir(base.carpeta()).filePath(QStringLiteral("otra.db"))));
    EXPECT_EQ(cn.State(), ado::adStateClosed);
    // A name that would leave the folder is refused.
    EXPECT_EQ(fallaAlAbrir(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =../empresa;").arg(base.carpeta()), cn)
                  .second, QStringLiteral("08001"));
}

TEST(Conexion, RutaJetEstadosQueLeeLaRecuperacion) {
    BaseDePrueba base;
    QFile access(QDir(base.carpeta()).filePath(QStringLiteral("vieja.mdb")));
    ASSERT_TRUE(access.open(QIODevice::WriteOnly));
    // Builds a 220-byte file: a 20-byte header naming the Jet format followed by 200 zero bytes,
    // so it resembles an Access file without holding a database.
    access.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(200, '\0'));
    access.close();
    QFile texto(QDir(base.carpeta()).filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("esto no es una base de datos, aunque tenga texto suficiente");
    texto.close();

    // Jet failures report four-digit states. 3024 is for a missing file and 3044 for a missing
    // folder. 3051 is for a file that exists but cannot be opened as a database, whether it
    // imitates the Jet header or holds plain text.
    const struct {
        QString archivo;
        const char* estado;
    } casos[] = {
        {QDir(base.carpeta()).filePath(QStringLiteral("falta.mdb")), "3024"},
        {QDir(base.carpeta()).filePath(QStringLiteral("no/hay/carpeta.mdb")), "3044"},
        {access.fileName(), "3051"},
        {texto.fileName(), "3051"},
    };
    for (const auto& c : casos) {
        ado::Connection cn;
        const auto [numero, estado] = fallaAlAbrir(
            QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;User ID=admin;Password=;").arg(c.archivo), cn);
        EXPECT_EQ(numero, errores::NoEspecificado) << c.archivo.toStdString();
        EXPECT_EQ(estado, QLatin1String(c.estado)) << c.archivo.toStdString();
    }
    ado::Connection cn;
    // The Jet provider pointed at the SQLite fixture file does open it and answers queries.
    cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;User ID=admin;Password=;").arg(base.archivo()));
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE ID = 2")), QStringList{"1.1.01"});
}

// Each case checks the number, a five-character state, that the description contains texto (an
// empty texto always matches) and that the connection stays closed.
TEST(Conexion, ProveedoresOdbcYDesconocidosDanErrorClaro) {
    // Server roads reach ODBC drivers: their state depends on what is installed (no
    // server answers here, or the driver is missing), but the failure is always clear.
    const struct {
        const char* cadena;
        int numero;
        const char* estado;  // nullptr: the driver's own
        const char* texto;
    } casos[] = {
        {"PROVIDER=SQLOLEDB;Server=SRV01;Database =empresa;UId=sa;Pwd=x;", errores::NoEspecificado, nullptr, ""},
        {"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u;Password=p;", errores::NoEspecificado, nullptr, "Oracle"},
        {"Provider=MSDASQL;DSN=contable;", errores::NoEspecificado, "IM002", ""},
        {"Provider=Inventado.1;Data Source=x;", ado::errores::ProveedorNoEncontrado, "IM002", "Inventado.1"},
    };
    for (const auto& c : casos) {
        ado::Connection cn;
        const auto [numero, estado] = fallaAlAbrir(QString::fromUtf8(c.cadena), cn);
        EXPECT_EQ(numero, c.numero) << c.cadena;
        // Even when the driver supplies its own state, it must be five characters long.
        EXPECT_EQ(estado.size(), 5) << c.cadena;
        if (c.estado) {
            EXPECT_EQ(estado, QLatin1String(c.estado)) << c.cadena;
        }
        EXPECT_TRUE(cn.Errors().Item(0).Description().contains(QLatin1String(c.texto))) << c.cadena;
        EXPECT_EQ(cn.State(), ado::adStateClosed);
    }
}

// Each case maps an engine failure to a number and SQL state. A misspelt keyword gives 42000, an
// unknown column 42S22 and a missing table 42S02. A repeated Codigo (UNIQUE, and '1.1.01' already
// exists) or an absent one (NOT NULL) gives 23000, and a failed CONVERT gives HY000.
TEST(Conexion, ErroresTipicosNumeroYEstado) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    const struct {
        const char* sql;
        int numero;
        const char* estado;
    } casos[] = {
        {"SELEC * FROM MA_CUENTAS", errores::ErroresEnComando, "42000"},
        {"SELECT NoHay FROM MA_CUENTAS", errores::ErroresEnComando, "42S22"},
        {"SELECT * FROM TA_NOEXISTE", errores::TablaInexistente, "42S02"},
        {"INSERT INTO MA_CUENTAS (Codigo) VALUES ('1.1.01')", errores::ViolacionIntegridad, "23000"},
        {"INSERT INTO MA_CUENTAS (Descripcion) VALUES ('sin código')", errores::ViolacionIntegridad, "23000"},
        {"SELECT CONVERT(INT, 'abc')", errores::NoEspecificado, "HY000"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(numeroDeError([&] { cn.Execute(QString::fromUtf8(c.sql)); }), c.numero) << c.sql;
        // Each failing call leaves exactly one entry, so errors from earlier cases are not kept.
        ASSERT_EQ(cn.Errors().Count(), 1) << c.sql;
        const ado::Error& e = cn.Errors().Item(0);
        EXPECT_EQ(e.Number(), c.numero) << c.sql;
        EXPECT_EQ(e.SQLState(), QLatin1String(c.estado)) << c.sql;
        EXPECT_NE(e.NativeError(), 0) << c.sql;
        EXPECT_FALSE(e.Description().isEmpty());
        EXPECT_FALSE(e.Source().isEmpty());
    }
    // The next operation that works starts with an empty collection.
    long afectados = 0;
    cn.Execute(QStringLiteral("UPDATE MA_BIENES SET Descripcion = 'x'"), &afectados);
    // Both MA_BIENES rows are updated, and that success empties Errors by itself, before the
    // explicit Clear.
    EXPECT_EQ(afectados, 2);
    EXPECT_EQ(cn.Errors().Count(), 0);
    cn.Errors().Clear();
    // Item on an empty collection raises ElementoNoEncontrado rather than returning a blank error.
    EXPECT_EQ(numeroDeError([&] { (void)cn.Errors().Item(0); }), errores::ElementoNoEncontrado);
}

TEST(Conexion, ExecuteDevuelveFilasOCerradoYCuentaAfectadas) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    long afectados = 0;
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM MA_BIENES"), &afectados);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    // A SELECT reports -1 affected rows and an open recordset. The DELETE, written without FROM as
    // SQL Server allows, returns a closed recordset and counts the two novedades of CODIGO 12.
    EXPECT_EQ(afectados, -1);
    ado::Recordset nada = cn.Execute(QStringLiteral("DELETE MA_BIENES_novedades WHERE CODIGO = 12"), &afectados);
    EXPECT_EQ(nada.State(), ado::adStateClosed);
    EXPECT_EQ(afectados, 2);
    // SET NOCOUNT and a closing GO line, as written for SQL Server, around one statement.
    cn.Execute(QStringLiteral("SET NOCOUNT ON\r\nINSERT INTO MA_BIENES VALUES (20, 'a')\r\nGO\r\n"), &afectados);
    // NOCOUNT does not hide the count here: one row is reported, and MA_BIENES goes from 2 to 3
    // rows.
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT * FROM MA_BIENES")).RecordCount(), 3);
    // A batch of several is not run by one execution: scripts go through the data layer's cutter.
    EXPECT_EQ(numeroDeError([&] {
                  cn.Execute(QStringLiteral("INSERT INTO MA_BIENES VALUES (21, 'b')\r\nGO\r\n"
                                            "INSERT INTO MA_BIENES VALUES (22, 'c')\r\nGO\r\n"));
              }),
              base::errores::ErroresEnComando);
    // Still 3: the failed batch inserted neither row.
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT * FROM MA_BIENES")).RecordCount(), 3);
}

TEST(Conexion, TransaccionesDeshacerNoDejaNadaConfirmarGuarda) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    // BeginTrans returns the nesting level, 1 for the first transaction.
    EXPECT_EQ(cn.BeginTrans(), 1);
    // RTRIM(LTRIM()) plus the NOCASE column make both ' juan ' and 'JUAN' match, so two rows go.
    cn.Execute(QStringLiteral("DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'JUAN'"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM AUX_SUBDIARIOS"), cn, ado::adOpenDynamic, ado::adLockOptimistic);
    rs.AddNew();
    rs.Fields()["USUARIO"] = QStringLiteral("JUAN");
    rs.Update();
    cn.RollbackTrans();
    // filasCrudas reads through a separate raw handle, so seeing all three original rows in order
    // proves both the DELETE and the AddNew were undone.
    EXPECT_EQ(base.filasCrudas("SELECT USUARIO FROM AUX_SUBDIARIOS ORDER BY ID"), (QStringList{" juan ", "JUAN", "ana"}));

    cn.BeginTrans();
    cn.Execute(QStringLiteral("DELETE AUX_SUBDIARIOS WHERE USUARIO = 'ana'"));
    cn.CommitTrans();
    EXPECT_EQ(base.filasCrudas("SELECT COUNT(*) FROM AUX_SUBDIARIOS"), QStringList{"2"});
    // A second CommitTrans with no transaction open raises NoEspecificado.
    EXPECT_EQ(numeroDeError([&] { cn.CommitTrans(); }), errores::NoEspecificado);  // none active
}

TEST(Conexion, GuardaDeTransaccionDeshaceSiNoSeConfirma) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    try {
        ado::Transaccion t(cn);
        cn.Execute(QStringLiteral("DELETE MA_BIENES"));
        cn.Execute(QStringLiteral("INSERT INTO MA_BIENES VALUES (1)"));  // wrong number of values
        t.confirmar();
    } catch (const base::ErrorEjecucion&) {
    }
    // Both rows remain: the INSERT gives one value to a two-column table and throws before
    // confirmar, so the guard undoes the DELETE as it leaves scope.
    EXPECT_EQ(base.filasCrudas("SELECT COUNT(*) FROM MA_BIENES"), QStringList{"2"});
    {
        ado::Transaccion t(cn);
        cn.Execute(QStringLiteral("DELETE MA_BIENES WHERE CODIGO = 3"));
        t.confirmar();
    }
    // Once confirmed, the DELETE stays, and only CODIGO 12 is left.
    EXPECT_EQ(base.filasCrudas("SELECT COUNT(*) FROM MA_BIENES"), QStringList{"1"});
}

TEST(Conexion, EsquemaDeTablasYColumnasConRestricciones) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    ado::Recordset tablas = cn.OpenSchema(ado::adSchemaTables);
    bool hayCuentas = false, hayVista = false;
    while (!tablas.adoEOF()) {
        // TABLE_TYPE tells tables from views: the fixture's SS_MA_CUENTAS must come back as VIEW.
        const QString nombre = tablas.Fields()["TABLE_NAME"].Value().aTexto();
        hayCuentas = hayCuentas || (nombre == QLatin1String("MA_CUENTAS") &&
                                    tablas.Fields()["TABLE_TYPE"].Value().aTexto() == QLatin1String("TABLE"));
        hayVista = hayVista || (nombre == QLatin1String("SS_MA_CUENTAS") &&
                                tablas.Fields()["TABLE_TYPE"].Value().aTexto() == QLatin1String("VIEW"));
        tablas.MoveNext();
    }
    EXPECT_TRUE(hayCuentas);
    EXPECT_TRUE(hayVista);
    // Restrictions follow the schema's column order: catalog, schema, table name and, for columns,
    // column name. Null entries restrict nothing, and names match whatever their case, so
    // "ta_parfisca" finds Ta_Parfisca.
    EXPECT_EQ(cn.OpenSchema(ado::adSchemaTables, {base::Variante(), base::Variante(), QStringLiteral("ta_parfisca")}).RecordCount(), 1);

    ado::Recordset cols = cn.OpenSchema(
        ado::adSchemaColumns, {QStringLiteral("empresa"), base::Variante(), QStringLiteral("ma_cuentas"), base::Variante()});
    // DATA_TYPE uses ADO's type numbers: 3 for integer, 200 for varchar and 11 for boolean.
    // ORDINAL_POSITION counts from 1 in declaration order, and names come back as declared, not as
    // written in the restriction.
    EXPECT_EQ(prueba::filas(cols, {"TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "ORDINAL_POSITION"}),
              (QStringList{"MA_CUENTAS|ID|3|1", "MA_CUENTAS|Codigo|200|2", "MA_CUENTAS|CodigoOpcional|200|3",
                           "MA_CUENTAS|Descripcion|200|4", "MA_CUENTAS|TITULO|11|5", "MA_CUENTAS|DADA_DE_BAJA|11|6"}));
    EXPECT_EQ(cn.OpenSchema(ado::adSchemaColumns, {base::Variante(), base::Variante(), QStringLiteral("MA_CUENTAS"),
                                                   QStringLiteral("descripcion")}).RecordCount(), 1);
    // A column that does not exist yields an empty recordset rather than an error.
    EXPECT_EQ(cn.OpenSchema(ado::adSchemaColumns, {base::Variante(), base::Variante(), QStringLiteral("MA_CUENTAS"),
                                                   QStringLiteral("NoExiste")}).RecordCount(), 0);
}

// Each declared type must map to its ADO type, size and value. Money 10.25 arrives as 102500
// ten-thousandths, decimal and numeric report size 19, text, ntext and image report 2147483647,
// and bit reports size 2.
TEST(Conexion, TiposDeCampoSegunElTipoDeclarado) {
    BaseDePrueba base;
    // The table is added through the raw API on the same file before the connection opens.
    base.sqlCrudo(
        "CREATE TABLE Tipos (a int, b smallint, c tinyint, d bigint, e bit, f float, g real, h money, i smallmoney, "
        "j decimal(12,2), k numeric(10,4), l datetime, m smalldatetime, n char(3), o varchar(40), p nchar(5), "
        "q nvarchar(30), r text, s ntext, t image);"
        "INSERT INTO Tipos VALUES (1, 2, 3, 4, 1, 1.5, 2.5, 10.25, 3, 7.5, 1.25, '2024-03-15 13:45:00', "
        "'2024-03-15 00:00:00', 'abc', 'de', 'f', 'g', 'h', 'i', NULL);");
    ado::Connection cn = base.abrir();
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM Tipos"));
    const struct {
        const char* campo;
        int tipo;
        int tamano;
        base::Variante valor;
    } casos[] = {
        {"a", ado::adInteger, 4, base::Variante(1)},          {"b", ado::adSmallInt, 2, base::Variante(2)},
        {"c", ado::adUnsignedTinyInt, 1, base::Variante(3)},  {"d", ado::adBigInt, 8, base::Variante(4)},
        {"e", ado::adBoolean, 2, base::Variante(true)},       {"f", ado::adDouble, 8, base::Variante(1.5)},
        {"g", ado::adSingle, 4, base::Variante(2.5)},
        {"h", ado::adCurrency, 8, base::Variante(base::Moneda::desdeDiezmilesimos(102500))},
        {"i", ado::adCurrency, 8, base::Variante(base::Moneda::desdeDiezmilesimos(30000))},
        {"j", ado::adNumeric, 19, base::Variante(7.5)},       {"k", ado::adNumeric, 19, base::Variante(1.25)},
        {"l", ado::adDBTimeStamp, 16, base::Variante(QDateTime(QDate(2024, 3, 15), QTime(13, 45)))},
        {"m", ado::adDBTimeStamp, 16, base::Variante(QDate(2024, 3, 15))},
        {"n", ado::adChar, 3, base::Variante("abc")},         {"o", ado::adVarChar, 40, base::Variante("de")},
        {"p", ado::adWChar, 5, base::Variante("f")},          {"q", ado::adVarWChar, 30, base::Variante("g")},
        {"r", ado::adLongVarChar, 2147483647, base::Variante("h")},
        {"s", ado::adLongVarWChar, 2147483647, base::Variante("i")},
        {"t", ado::adLongVarBinary, 2147483647, base::Variante::nulo()},
    };
    for (const auto& c : casos) {
        const ado::Field f = rs.Fields()[c.campo];
        EXPECT_EQ(f.Type(), c.tipo) << c.campo;
        EXPECT_EQ(f.DefinedSize(), c.tamano) << c.campo;
        // Values are compared with Variante's own ==, and the field's text is printed when they
        // differ; a smalldatetime at midnight must equal a plain date.
        EXPECT_TRUE(f.Value() == c.valor) << c.campo << ": " << f.Value().aTexto().toStdString();
    }
}

}  // namespace
