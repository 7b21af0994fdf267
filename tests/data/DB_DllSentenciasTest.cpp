// DB_Dll: opening and closing recordsets, running statements, the Oracle script road,
// and which failures reach the operator.
#include "BaseDePrueba.h"
#include "MotorOracleDePrueba.h"

#include "platform/ado/Error.h"

namespace {

namespace r = ui::respuesta;

class Recordsets : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // The statements below run through db, so it has to be opened first.
        abrir(db);
        // The view leaves out '9.9', so a query that reaches SS_MA_CUENTAS returns one row and one
        // that reaches MA_CUENTAS returns two; that row count is how the tests tell which name the
        // rewrite chose.
        ejecutar(db, {QStringLiteral("CREATE TABLE MA_CUENTAS (Codigo VARCHAR(20) PRIMARY KEY, Descripcion VARCHAR(40))"),
                      QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('1.1', 'Caja'), ('9.9', 'Reservada')"),
                      QStringLiteral("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE Codigo <> '9.9'")});
    }
    data::DB_Dll db;
};

// Three cases. A non-admin's MA_CUENTAS becomes SS_MA_CUENTAS and returns one row. The @Admin_
// prefix is removed so the table is read directly and returns two rows. An admin's text is left as
// written. The sentence is passed by reference, so the caller's variable holds the rewritten text
// afterwards.
TEST_F(Recordsets, LosSinonimosSeAplicanYElLlamadorRecibeElTexto) {
    struct Caso {
        bool admin;
        const char* sentencia;
        const char* reescrita;
        QStringList filas;
    } casos[] = {
        {false, "SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo", "SELECT Codigo FROM SS_MA_CUENTAS ORDER BY Codigo",
         {QStringLiteral("1.1")}},
        {false, "SELECT Codigo FROM @Admin_MA_CUENTAS ORDER BY Codigo", "SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo",
         {QStringLiteral("1.1"), QStringLiteral("9.9")}},
        {true, "SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo", "SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo",
         {QStringLiteral("1.1"), QStringLiteral("9.9")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia);
        db.gEsAdmin = c.admin;
        QString sentencia = QString::fromUtf8(c.sentencia);
        ado::Recordset rs;
        // The final true is the same flag the Oracle test passes as convOracle; db is not an
        // Oracle connection, so only the synonym rewrite shows in sentencia.
        db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        EXPECT_EQ(sentencia, QString::fromUtf8(c.reescrita));
        QStringList filas;
        // ORDER BY Codigo in every case keeps the collected list in a fixed order for the
        // comparison.
        for (; !rs.adoEOF(); rs.MoveNext()) filas << rs.Fields()["Codigo"].Value().aTexto();
        EXPECT_EQ(filas, c.filas);
        db.CierraRecordset(rs);
        EXPECT_EQ(rs.State(), ado::adStateClosed);
    }
}

// On an Oracle connection with convOracle true, the recordset opens on the translated text, where
// [Codigo] becomes "Codigo". With false it opens on the text as written. In both cases the
// caller's string stays unchanged, unlike the synonym rewrite above.
TEST_F(Recordsets, EnOracleSeAbreElTextoTraducidoYElLlamadorConservaElSuyo) {
    // Declared before oracle, so by scope rules it is built first and destroyed after the
    // connection opened below.
    ServidorDePrueba servidor(dir.path());
    data::DB_Dll oracle;
    abrirOracle(oracle, QStringLiteral("ORCL"));
    ejecutar(oracle, {QStringLiteral("CREATE TABLE T (Codigo VARCHAR(10))"), QStringLiteral("INSERT INTO T VALUES ('a')")});
    const QString original = QStringLiteral("SELECT [Codigo] FROM T");
    struct Caso {
        data::DB_Dll* base;
        bool convOracle;
        QString abierta;
    } casos[] = {
        {&oracle, true, QStringLiteral("SELECT \"Codigo\" FROM T")},
        {&oracle, false, original},
    };
    for (const Caso& c : casos) {
        QString sentencia = original;
        ado::Recordset rs;
        c.base->AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, c.convOracle);
        EXPECT_EQ(sentencia, original);
        EXPECT_EQ(rs.Source(), c.abierta);
        EXPECT_EQ(rs.Fields()[0].Value().aTexto(), QStringLiteral("a"));
    }
    // A connection given by the caller is used; translation still follows this object's own.
    ado::Recordset rs;
    // db is not Oracle, so Source keeps the brackets even though the statement runs on oracle's
    // connection and reads back 'a'.
    db.AbrirRecordset(original, rs, &oracle.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    EXPECT_EQ(rs.Source(), original);
    EXPECT_EQ(rs.Fields()[0].Value().aTexto(), QStringLiteral("a"));
}

// Opening a missing table goes to the error handler, which asks the operator. The queued answers
// Reintentar then Abortar make it try once more and then give up, leaving rs closed.
TEST_F(Recordsets, UnaAperturaFallidaPasaPorManejarErrorYQuedaCerrada) {
    ado::Recordset rs;
    pantalla.responder(r::Reintentar);
    pantalla.responder(r::Abortar);
    db.AbrirRecordset(QStringLiteral("SELECT * FROM NoExiste"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    ASSERT_EQ(pantalla.mensajes().size(), 2u);  // retried once, then given up
    EXPECT_TRUE(pantalla.mensajes()[0].texto.contains(QStringLiteral("AbrirRecordset")));
    // Only the combined style value 18 is checked; the plain notice in Sentencias carries 16
    // alone.
    EXPECT_EQ(pantalla.mensajes()[0].estilo, 2 + 16);
}

// No answer is queued with pantalla, so closing with an AddNew pending must not ask anything. The
// count of 2 afterwards shows the pending '2.2' row was dropped rather than saved.
TEST_F(Recordsets, CerrarConUnaEdicionPendienteLaDescartaSinPreguntar) {
    ado::Recordset rs;
    db.CierraRecordset(rs);  // never opened: nothing to do
    db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    rs.AddNew();
    rs.Fields()["Codigo"] = base::Variante(QStringLiteral("2.2"));
    db.CierraRecordset(rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(columna(db, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringList{QStringLiteral("2")});
}

// ---- Statements ----

class Sentencias : public BaseDePrueba {
protected:
    // These tests use the shared connection compartido(). gEsAdmin false turns the synonym rewrite
    // on, and TA_X starts with 1, 2, 3 for the row checks.
    void SetUp() override {
        BaseDePrueba::SetUp();
        abrir(compartido());
        compartido().gEsAdmin = false;
        ejecutar(compartido(), {QStringLiteral("CREATE TABLE MA_CUENTAS (Codigo VARCHAR(20) PRIMARY KEY)"),
                                QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('1.1'), ('9.9')"),
                                QStringLiteral("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE Codigo <> '9.9'"),
                                QStringLiteral("CREATE TABLE TA_X (A INT)"),
                                QStringLiteral("INSERT INTO TA_X VALUES (1), (2), (3)")});
    }
    // Pushes cuantos copies of the same truncation error into the given connection's Errors, so a
    // test can see whether a statement run by another object removes them.
    static void plantarTruncado(data::DB_Dll& db, int cuantos) {
        for (int i = 0; i < cuantos; ++i) {
            db.gCnn.Errors().agregar(ado::Error(base::errores::NoEspecificado, QStringLiteral("truncado"),
                                                QStringLiteral("22001"), 8152, QStringLiteral("prueba")));
        }
    }
};

// EjecutaConsultaSQL also rewrites in place. In a view body MA_CUENTAS becomes SS_MA_CUENTAS,
// @Admin_ is stripped from a name, and the third case keeps its MA_CUENTAS as written. The counts
// after the loop show which object each statement actually reached.
TEST_F(Sentencias, ElPasoPrevioReescribeOQuitaLaMarca) {
    struct Caso {
        const char* entrada;
        const char* salida;
    } casos[] = {
        {"DROP VIEW IF EXISTS V1; CREATE VIEW V1 AS SELECT Codigo FROM MA_CUENTAS WHERE 1=1",
         "DROP VIEW IF EXISTS V1; CREATE VIEW V1 AS SELECT Codigo FROM SS_MA_CUENTAS WHERE 1=1"},
        {"DROP VIEW IF EXISTS V2; CREATE VIEW V2 AS SELECT Codigo FROM @Admin_MA_CUENTAS WHERE 1=1",
         "DROP VIEW IF EXISTS V2; CREATE VIEW V2 AS SELECT Codigo FROM MA_CUENTAS WHERE 1=1"},
        {"DROP TABLE IF EXISTS Z; CREATE TABLE Z (A INT); DELETE FROM Z WHERE A IN (SELECT 1 FROM MA_CUENTAS )",
         "DROP TABLE IF EXISTS Z; CREATE TABLE Z (A INT); DELETE FROM Z WHERE A IN (SELECT 1 FROM MA_CUENTAS )"},
        {"DELETE FROM @Admin_TA_X WHERE A = 1", "DELETE FROM TA_X WHERE A = 1"},
    };
    for (const Caso& c : casos) {
        QString sentencia = QString::fromUtf8(c.entrada);
        compartido().EjecutaConsultaSQL(sentencia);
        EXPECT_EQ(sentencia, QString::fromUtf8(c.salida));
    }
    // V1 reads through the view that hides '9.9', so it counts 1; V2 reads the table itself and
    // counts 2.
    EXPECT_EQ(columna(compartido(), QStringLiteral("SELECT COUNT(*) FROM V1")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(columna(compartido(), QStringLiteral("SELECT COUNT(*) FROM V2")), QStringList{QStringLiteral("2")});
    // The DELETE ran on TA_X after @Admin_ was removed, so only row 1 is gone.
    EXPECT_EQ(columna(compartido(), QStringLiteral("SELECT A FROM TA_X ORDER BY A")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

// Rows 2 and 3 match A > 1, so afectadas is 2. The third argument receives an open recordset, and
// descending order puts 3 × 10 = 30 first.
TEST_F(Sentencias, DevuelveLasFilasAfectadasYElRecordsetPedido) {
    long afectadas = 0;
    compartido().EjecutaConsultaSQL(QStringLiteral("UPDATE TA_X SET A = A * 10 WHERE A > 1"), &afectadas);
    EXPECT_EQ(afectadas, 2);
    ado::Recordset rs;
    compartido().EjecutaConsultaSQL(QStringLiteral("SELECT A FROM TA_X ORDER BY A DESC"), nullptr, &rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields()[0].Value().aEntero(), 30);
}

// Each failing call leaves exactly one error in gCnn.Errors, never 2 or 3, so an earlier call's
// error does not carry over into the next count. No failure reaches the operator.
TEST_F(Sentencias, LosErroresDelProveedorNoSeMuestranYQuedanEnErrors) {
    const char* fallidas[] = {
        "UPDATE TA_X SET A = WHERE",              // syntax
        "DELETE FROM NoExiste",                   // unknown table
        "INSERT INTO MA_CUENTAS VALUES ('1.1')",  // integrity
    };
    for (const char* s : fallidas) {
        SCOPED_TRACE(s);
        compartido().EjecutaConsultaSQL(QString::fromUtf8(s));
        EXPECT_EQ(compartido().gCnn.Errors().Count(), 1);
    }
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// A never-opened object fails outside the provider, so the operator gets a notice with this title
// and style 16.
TEST_F(Sentencias, OtrosErroresSeMuestranSalvoEnTextosConTrans) {
    data::DB_Dll cerrada;  // never opened
    pantalla.responder(r::Aceptar);
    cerrada.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_X"));
    ASSERT_EQ(pantalla.mensajes().size(), 1u);
    EXPECT_EQ(pantalla.mensajes()[0].titulo, QStringLiteral("Aviso al operador!!!"));
    EXPECT_EQ(pantalla.mensajes()[0].estilo, 16);
    EXPECT_FALSE(pantalla.mensajes()[0].texto.isEmpty());

    // TRANSMISION contains TRANS, so this failure is not shown and the count stays at one.
    cerrada.EjecutaConsultaSQL(QStringLiteral("UPDATE TA_X SET TRANSMISION = 1"));
    EXPECT_EQ(pantalla.mensajes().size(), 1u);
}

// A statement run by another object, remota, removes truncation errors left on the shared
// connection when there are one or two of them. Three are kept. So is one whose statement contains
// "trans", even in lower case as in "transferencia".
TEST_F(Sentencias, ElTruncadoSeLimpiaEnLaConexionCompartida) {
    data::DB_Dll remota;
    abrir(remota, QStringLiteral("remota"));
    ejecutar(remota, {QStringLiteral("CREATE TABLE R (A INT)")});
    struct Caso {
        const char* nombre;
        const char* sentencia;
        int plantados;
        bool limpio;
    } casos[] = {
        {"uno", "INSERT INTO R VALUES (1)", 1, true},
        {"dos", "INSERT INTO R VALUES (1)", 2, true},
        {"tres son demasiados", "INSERT INTO R VALUES (1)", 3, false},
        {"texto con TRANS", "INSERT INTO R VALUES (1) -- transferencia", 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cleared first, so each case starts from exactly its planted errors.
        compartido().gCnn.Errors().Clear();
        plantarTruncado(compartido(), c.plantados);
        remota.EjecutaConsultaSQL(QString::fromUtf8(c.sentencia));
        EXPECT_EQ(compartido().gCnn.Errors().Count() == 0, c.limpio);
    }
    // After a failure too, and then nothing is shown even for an error that would be.
    compartido().gCnn.Errors().Clear();
    // Three errors survive a successful statement, as the loop showed. The failure of a
    // never-opened object removes them all and shows nothing, whereas the same failure produced a
    // notice in OtrosErroresSeMuestranSalvoEnTextosConTrans.
    plantarTruncado(compartido(), 3);
    data::DB_Dll cerrada;
    cerrada.EjecutaConsultaSQL(QStringLiteral("DELETE FROM R"));
    EXPECT_EQ(compartido().gCnn.Errors().Count(), 0);
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// ---- The script road of Oracle connections ----

class ScriptsOracle : public BaseDePrueba {
protected:
    // The shared connection is opened too; db is the Oracle connection that owns table T.
    void SetUp() override {
        BaseDePrueba::SetUp();
        abrir(compartido());
        abrirOracle(db, QStringLiteral("ORCL"));
        ejecutar(db, {QStringLiteral("CREATE TABLE T (A INT)")});
    }
    // Returns T's values in order; an empty list means the table has no rows.
    QStringList filas() { return columna(db, QStringLiteral("SELECT A FROM T ORDER BY A")); }
    // Declared before db, so member order builds it first and destroys it after db.
    ServidorDePrueba servidor{dir.path()};
    data::DB_Dll db;
};

// On Oracle a CR LF script runs each statement separately, and the TRANSACTION lines go to the
// connection. With ROLLBACK both the insert and the update vanish. afectadas is added to rather
// than reset: 10 + 1 insert + 1 update = 12. A script that runs to the end is handed back empty.
TEST_F(ScriptsOracle, CadaSentenciaCorreAparteYLasTransaccionesVanALaConexion) {
    for (const char* fin : {"COMMIT TRANSACTION", "ROLLBACK TRANSACTION"}) {
        SCOPED_TRACE(fin);
        ejecutar(db, {QStringLiteral("DELETE FROM T")});
        QString script = QStringLiteral("BEGIN TRANSACTION\r\nINSERT INTO T (A) VALUES (1)\r\nGO\r\n"
                                        "UPDATE T SET A = 2 WHERE A = 1\r\n") + QString::fromLatin1(fin);
        long afectadas = 10;
        db.EjecutaConsultaSQL(script, &afectadas);
        EXPECT_EQ(afectadas, 12);
        EXPECT_TRUE(script.isEmpty());
        const bool confirmado = QString::fromLatin1(fin).startsWith(QStringLiteral("COMMIT"));
        EXPECT_EQ(filas(), confirmado ? QStringList{QStringLiteral("2")} : QStringList{});
    }
    EXPECT_TRUE(pantalla.mensajes().empty());
}

TEST_F(ScriptsOracle, LoQueOracleNoAceptaSeQuitaYLoDemasSeTraduce) {
    // SET NOCOUNT ON and the IF NOT EXISTS line are dropped rather than run, and the insert still
    // goes through without an error.
    QString script = QStringLiteral("SET NOCOUNT ON\r\nIF NOT EXISTS (SELECT * FROM T) SELECT 1\r\n"
                                    "INSERT INTO T (A) VALUES (3)");
    db.EjecutaConsultaSQL(script);
    EXPECT_EQ(filas(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(db.gCnn.Errors().Count(), 0);

    // ISNULL becomes NVL, which this engine does not know: the translated text is what ran.
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO T (A) VALUES (ISNULL(NULL, 4))"));
    // The failed insert leaves one error and no new row, and it is still not shown.
    EXPECT_EQ(db.gCnn.Errors().Count(), 1);
    EXPECT_EQ(filas(), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// A script with nothing the script road recognises runs nothing, so afectadas keeps its 7. The
// text comes back with each CR turned into a blank: "SELECT 1\r\nGO" becomes "SELECT 1 \nGO".
TEST_F(ScriptsOracle, SinPalabrasClaveNoCorreNadaYVuelveNormalizado) {
    QString script = QStringLiteral("SELECT 1\r\nGO");
    long afectadas = 7;
    db.EjecutaConsultaSQL(script, &afectadas);
    EXPECT_EQ(script, QStringLiteral("SELECT 1 \nGO"));
    EXPECT_EQ(afectadas, 7);
}

// What decides the Oracle road is the provider, or the database the connection reports.
TEST_F(ScriptsOracle, LaPalabraOracleEnUnaRutaNoCambiaElDialecto) {
    // An SQLite file named ORACLE inside a folder named oracle. ISNULL, TOP and '' then run as
    // written and return 'a', which they could not do if translated.
    const QString carpeta = dir.filePath(QStringLiteral("oracle"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    {
        QFile f(carpeta + QStringLiteral("/ORACLE.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    data::DB_Dll empresa;
    empresa.gServidor = QStringLiteral("sqlite:") + carpeta;
    empresa.gDBName = QStringLiteral("ORACLE");
    empresa.OpenServerADODB(false, 3, {}, false, true);
    ASSERT_TRUE(empresa.gOpenFlag);
    EXPECT_FALSE(empresa.esOracle());
    empresa.EjecutaConsultaSQL(QStringLiteral("CREATE TABLE T (Codigo VARCHAR(10))"));
    empresa.EjecutaConsultaSQL(QStringLiteral("INSERT INTO T (Codigo) VALUES (ISNULL(NULL, 'a'))"));
    ado::Recordset rs;
    empresa.AbrirRecordset(QStringLiteral("SELECT TOP 1 Codigo FROM T WHERE Codigo <> ''"), rs);
    EXPECT_EQ(rs.Source(), QStringLiteral("SELECT TOP 1 Codigo FROM T WHERE Codigo <> ''"));
    ASSERT_FALSE(rs.adoEOF());
    EXPECT_EQ(rs.Fields()[0].Value().aTexto(), QStringLiteral("a"));
    EXPECT_TRUE(pantalla.mensajes().empty());

    EXPECT_TRUE(db.esOracle());  // the Oracle provider
    // Over MSDASQL the product name the server reports decides the dialect: "Oracle" turns
    // translation on, so ISNULL becomes NVL, while "Microsoft SQL Server" leaves it off.
    for (const auto& [producto, oracle] : {std::pair{QStringLiteral("Oracle"), true},
                                           std::pair{QStringLiteral("Microsoft SQL Server"), false}}) {
        ServidorDePrueba odbc(dir.path(), producto);
        data::DB_Dll fuente;
        fuente.OpenServerADODB(false, 3, QStringLiteral("Provider=MSDASQL;DSN=ORCL;UID=u;PWD=p"), false, true);
        ASSERT_TRUE(fuente.gOpenFlag);
        EXPECT_EQ(fuente.esOracle(), oracle) << producto.toStdString();
        EXPECT_EQ(fuente.ORACLE_Dicc(QStringLiteral("SELECT ISNULL(A, 0) FROM T")),
                  oracle ? QStringLiteral("SELECT NVL(A, 0) FROM T") : QStringLiteral("SELECT ISNULL(A, 0) FROM T"));
    }
}

// The failure stops the script. The first insert ran (row 1, afectadas 1) and the third never did.
// The failed statement and everything after it come back in script, joined with " \n".
TEST_F(ScriptsOracle, UnaFallaDetieneElScriptYDejaElRestoAlLlamador) {
    QString script = QStringLiteral("INSERT INTO T (A) VALUES (1)\r\nINSERT INTO NoExiste VALUES (2)\r\n"
                                    "INSERT INTO T (A) VALUES (3)");
    long afectadas = 0;
    db.EjecutaConsultaSQL(script, &afectadas);
    EXPECT_EQ(db.gCnn.Errors().Count(), 1);
    EXPECT_EQ(filas(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(afectadas, 1);
    EXPECT_EQ(script, QStringLiteral("INSERT INTO NoExiste VALUES (2) \nINSERT INTO T (A) VALUES (3)"));
    EXPECT_TRUE(pantalla.mensajes().empty());
}

}  // namespace
