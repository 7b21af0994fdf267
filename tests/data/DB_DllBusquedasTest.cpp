// DB_Dll: the one-call lookups and schema helpers — their statements, what they find
// on a real database, their dialogs — and the rewriting members.
#include "BaseDePrueba.h"

#include "data/SentenciasBusqueda.h"

#include <QFile>

namespace {

namespace r = ui::respuesta;
namespace b = data::busqueda;
using V = base::Variante;

// Worked cases for DatosTabla: with trimming, " 4.1.01 " becomes '4.1.01' and the column is
// wrapped in LTRIM(RTRIM()), while without it ' x ' keeps its blanks. A quote is doubled (O'Brien
// gives 'O''Brien'). As a number, "12abc" gives 12, an empty value gives 0 and " 3.50x" gives 3.5.
// A condition is joined with AND, but a blank one adds only its spaces.
TEST(SentenciasDeBusqueda, TextosExactos) {
    // The type codes behave as their names say: the expected texts quote code 8 values, wrap code
    // 7 values in # for DatosTabla, read codes 3 and 5 as numbers, and put a value with an empty
    // Variante in just as written.
    const V texto(8), fecha(7), entero(3), doble(5), otro;
    struct Caso {
        // Built while the array is initialised, so every builder runs before the first comparison
        // is made.
        QString obtenida;
        const char* esperada;
    } casos[] = {
        {b::sentenciaDatosTabla("ma_cuentas", " 4.1.01 ", "Codigo", texto, "", true),
         "SELECT TOP 1 * FROM ma_cuentas with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='4.1.01' "},
        {b::sentenciaDatosTabla("T", " x ", "C", texto, "", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE C =' x ' "},
        {b::sentenciaDatosTabla("T", "x", "C", texto, "A=1", false),
         "SELECT TOP 1 * FROM T with(nolock)  WHERE C ='x'  AND A=1"},
        {b::sentenciaDatosTabla("T", "x", "C", texto, "   ", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE C ='x'    "},
        {b::sentenciaDatosTabla("T", "O'Brien", "C", texto, "", false),
         "SELECT TOP 1 * FROM T with(nolock)  WHERE C ='O''Brien' "},
        {b::sentenciaDatosTabla("T", " 01/02/2024 ", "F", fecha, "", false),
         "SELECT TOP 1 * FROM T with(nolock)  WHERE F = #01/02/2024# "},
        {b::sentenciaDatosTabla("T", "12abc", "N", entero, "", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 12"},
        {b::sentenciaDatosTabla("T", "", "N", entero, "", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 0"},
        {b::sentenciaDatosTabla("T", " 3.50x", "N", doble, "", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 3.5"},
        {b::sentenciaDatosTabla("T", "X(1)", "C", otro, "", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE C = X(1)"},

        {b::sentenciaExisteEnTabla("T", "x", "C", texto, "A=1"), "SELECT TOP 1 * FROM T with(nolock)  WHERE A=1"},
        {b::sentenciaExisteEnTabla("T", "x", "C", texto, " WHERE A=1"), "SELECT TOP 1 * FROM T with(nolock)   WHERE A=1"},
        {b::sentenciaExisteEnTabla("T", " O'B ", "C", texto, ""),
         "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='O''B'"},
        {b::sentenciaExisteEnTabla("T", " '01/02/2024' ", "F", fecha, ""),
         "SELECT TOP 1 * FROM T with(nolock)  WHERE F = '01/02/2024' "},
        {b::sentenciaExisteEnTabla("T", "7", "N", doble, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 7"},

        {b::sentenciaExisteEnTablaST("T", "x", "C", texto, "A=1"), "SELECT * FROM T with(nolock)   WHERE A=1"},
        {b::sentenciaExisteEnTablaST("T", " x'", "C", texto, ""), "SELECT * FROM T with(nolock)   WHERE C =' x'''"},
        {b::sentenciaExisteEnTablaST("T", "4", "N", entero, ""), "SELECT * FROM T with(nolock)   WHERE N = 4"},

        {b::sentenciaBuscaMaximo("T", "C", otro), "SELECT MAX(C) AS MAYOR FROM T"},
        {b::sentenciaBuscaMaximo("T", "C", V(" A=1 ")), "SELECT MAX(C) AS MAYOR FROM T WHERE A=1"},
        {b::sentenciaBuscaMinimo("T", "C", otro), "SELECT MIN(C) AS MENOR FROM T  with(nolock) "},
        {b::sentenciaBuscaMinimo("T", "C", V("A=1 ")), "SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE A=1"},
        {b::sentenciaBuscaUltimoCodigo("T", "C", "  "), "SELECT MAX(C) AS MAYOR FROM T"},
        {b::sentenciaBuscaUltimoCodigo("T", "C", " A=1"), "SELECT MAX(C) AS MAYOR FROM T WHERE  A=1"},

        {b::sentenciaAddField("T", "C", "VARCHAR(10)", false, V("''")),
         "ALTER TABLE dbo.T ADD C VARCHAR(10) Not Null  CONSTRAINT DF_T_C DEFAULT ('')"},
        {b::sentenciaAddField(" T ", " C", "INT", true, otro), "ALTER TABLE dbo. T  ADD  C INT Null "},
    };
    // For sentenciaExisteEnTabla, a condition replaces the value test, a leading WHERE is not
    // doubled, text is trimmed even unasked, and a quoted date is used as given. The ST form drops
    // TOP 1 and does not trim. Only the minimum query carries with(nolock). A blank last-code
    // condition adds no WHERE, and sentenciaAddField names its default constraint
    // DF_<table>_<column>.
    for (const Caso& c : casos) EXPECT_EQ(c.obtenida, QString::fromUtf8(c.esperada));
}

// Lookups run against a real embedded file rather than only comparing statement texts.
class Busquedas : public BaseDePrueba {
protected:
    // The shared object is opened on an empty file and given test tables. One account key holds a
    // quote, one row has a NULL description, and '9.9' is left out of the SS_MA_CUENTAS view.
    // TA_VACIA has no rows, for the empty-table cases.
    void SetUp() override {
        BaseDePrueba::SetUp();
        // abrir opens the shared object itself, so every lookup below runs on the connection this
        // fixture filled.
        abrir(compartido());
        ejecutar(compartido(),
                 {QStringLiteral("CREATE TABLE MA_CUENTAS (Codigo VARCHAR(20) PRIMARY KEY, Descripcion VARCHAR(40))"),
                  QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('4.1.01', 'Ventas'), ('O''Brien', 'Apostrofe'), "
                                 "('O', 'Otra'), ('nulo', NULL), ('9.9', 'Reservada')"),
                  QStringLiteral("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE Codigo <> '9.9'"),
                  QStringLiteral("CREATE TABLE TA_N (Numero INT, Nombre VARCHAR(10))"),
                  QStringLiteral("INSERT INTO TA_N VALUES (5, 'cinco'), (12, 'doce'), (7, 'siete')"),
                  QStringLiteral("CREATE TABLE TA_VACIA (Numero INT)")});
    }
    // Looks up Descripcion by Codigo as a code 8 value. The last argument is false here; setting
    // it true drops the lookup's own error dialog, as the error test shows.
    V datos(const QString& valor, bool usaTrim = false, const QString& condicion = {}) {
        return compartido().DatosTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("Descripcion"),
                                       QStringLiteral("Codigo"), V(8), condicion, usaTrim, false);
    }
};

// Worked: "  4.1.01 " with trimming finds 'Ventas'. A missing key and a NULL column both give
// empty text, as does a condition that no matching row meets.
TEST_F(Busquedas, DatosTablaDevuelveLaColumnaDeLaPrimeraFila) {
    EXPECT_EQ(datos(QStringLiteral("  4.1.01 "), true), V(QStringLiteral("Ventas")));
    EXPECT_EQ(datos(QStringLiteral("O'Brien")), V(QStringLiteral("Apostrofe")));
    EXPECT_EQ(datos(QStringLiteral("no esta")), V(QString()));
    EXPECT_EQ(datos(QStringLiteral("nulo")), V(QString()));
    EXPECT_EQ(datos(QStringLiteral("4.1.01"), false, QStringLiteral("Descripcion = 'Otra'")), V(QString()));
    // On the numeric column the key "12abc" is read as 12, so the row found is 'doce'.
    EXPECT_EQ(compartido().DatosTabla(QStringLiteral("TA_N"), QStringLiteral("12abc"), QStringLiteral("Nombre"),
                                      QStringLiteral("Numero"), V(3)),
              V(QStringLiteral("doce")));
    // The restricted view stands in for a user who is not an administrator.
    EXPECT_EQ(datos(QStringLiteral("9.9")), V(QStringLiteral("Reservada")));
    // With gEsAdmin false, the same key is looked up through the restricted view, where '9.9' is
    // absent, so the answer turns empty.
    compartido().gEsAdmin = false;
    EXPECT_EQ(datos(QStringLiteral("9.9")), V(QString()));
    // None of these lookups, found or not, shows a message.
    EXPECT_TRUE(pantalla.mensajes().empty());
}

TEST_F(Busquedas, DatosTablaConErrorPreguntaOCallaSegunIgnoraError) {
    // Queued answers are used in the order the dialogs come up.
    pantalla.responder(r::Abortar);  // AbrirRecordset's own dialog
    pantalla.responder(r::Ignorar);  // the lookup's
    EXPECT_EQ(compartido().DatosTabla(QStringLiteral("NoExiste"), QStringLiteral("x"), QStringLiteral("A"),
                                      QStringLiteral("B"), V(8)),
              V(QString()));
    // Both dialogs were shown: the recordset's first, then the lookup's warning.
    ASSERT_EQ(pantalla.mensajes().size(), 2u);
    EXPECT_EQ(pantalla.mensajes()[1].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(pantalla.mensajes()[1].estilo, 18);

    // Cleared so that the count below holds only the second call's messages.
    pantalla.olvidarMensajes();
    pantalla.responder(r::Abortar);
    // With the last argument true, only the recordset's own dialog appears.
    EXPECT_EQ(compartido().DatosTabla(QStringLiteral("NoExiste"), QStringLiteral("x"), QStringLiteral("A"),
                                      QStringLiteral("B"), V(8), {}, false, true),
              V(QString()));
    EXPECT_EQ(pantalla.mensajes().size(), 1u);
}

TEST_F(Busquedas, ExisteEnTablaYElRecordsetQueDejaAbierto) {
    data::DB_Dll& db = compartido();
    // The text value is trimmed, so " O'Brien " finds the key 'O''Brien'.
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral(" O'Brien "), QStringLiteral("Codigo"),
                                 nullptr, V(8)));
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("x"), QStringLiteral("Codigo"), nullptr, V(8)));
    // With no field or value, the condition alone decides; one that already starts with WHERE is
    // used without adding a second WHERE.
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("TA_N"), {}, {}, nullptr, {}, QStringLiteral("Numero > 6")));
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("TA_N"), {}, {}, nullptr, {}, QStringLiteral(" WHERE Numero > 20")));

    ado::Recordset lectura;
    // The last argument true opens the recordset read-only and leaves it open on the found row for
    // the caller to read.
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("TA_N"), QStringLiteral("7"), QStringLiteral("Numero"), &lectura, V(3), {}, true));
    ASSERT_EQ(lectura.State(), ado::adStateOpen);
    EXPECT_EQ(lectura.LockType(), ado::adLockReadOnly);
    EXPECT_EQ(lectura.Fields()["Nombre"].Value(), V(QStringLiteral("siete")));

    // Not read-only: the recordset keeps its own lock type, so the caller can change the row.
    ado::Recordset edicion;
    // Cursor and lock are set before the call and kept, because read-only is not asked for.
    edicion.setCursorType(ado::adOpenDynamic);
    edicion.setLockType(ado::adLockOptimistic);
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("TA_N"), QStringLiteral("5"), QStringLiteral("Numero"), &edicion, V(3)));
    edicion.Fields()["Nombre"] = V(QStringLiteral("CINCO"));
    // Update writes through to the table, and the query below reads the change back.
    edicion.Update();
    EXPECT_EQ(columna(db, QStringLiteral("SELECT Nombre FROM TA_N WHERE Numero = 5")), QStringList{QStringLiteral("CINCO")});
    EXPECT_TRUE(pantalla.mensajes().empty());

    // Abortar answers the failed open; the call then reports false under the same warning title
    // DatosTabla uses.
    pantalla.responder(r::Abortar);
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("NoExiste"), QStringLiteral("x"), QStringLiteral("A"), nullptr, V(8)));
    ASSERT_EQ(pantalla.mensajes().size(), 1u);
    EXPECT_EQ(pantalla.mensajes()[0].titulo, QStringLiteral("Aviso al Operador"));
}

// The object is opened on a file without MA_CUENTAS, yet rows are found, so the search runs on the
// shared object the fixture filled, not on this one.
TEST_F(Busquedas, ExisteEnTablaSTSiempreMiraLaBaseCompartida) {
    data::DB_Dll remota;
    abrir(remota, QStringLiteral("remota"));  // has no MA_CUENTAS
    EXPECT_TRUE(remota.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'Brien"), QStringLiteral("Codigo"),
                                       nullptr, V(8)));
    // Not trimmed: " O" does not match the key 'O'.
    EXPECT_FALSE(remota.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral(" O"), QStringLiteral("Codigo"),
                                        nullptr, V(8)));
    ado::Recordset todas;
    // Of 5, 12 and 7, only two are above 6, and the recordset passed in holds both.
    EXPECT_TRUE(remota.ExisteEnTablaST(QStringLiteral("TA_N"), {}, {}, &todas, {}, QStringLiteral("Numero > 6"), true));
    EXPECT_EQ(todas.RecordCount(), 2);
}

// Results come back as doubles whatever the column's type.
TEST_F(Busquedas, MaximoMinimoYUltimoCodigo) {
    data::DB_Dll& db = compartido();
    const QString t = QStringLiteral("TA_N"), n = QStringLiteral("Numero");
    EXPECT_EQ(db.BuscaMaximo(t, n), V(12.0));
    EXPECT_EQ(db.BuscaMinimo(t, n), V(5.0));
    EXPECT_EQ(db.BuscaUltimoCodigo(t, n), V(12.0));
    // The largest value below 10 among 5, 12 and 7 is 7; the smallest above 5 is also 7.
    EXPECT_EQ(db.BuscaMaximo(t, n, {}, V(QStringLiteral("Numero < 10"))), V(7.0));
    EXPECT_EQ(db.BuscaMinimo(t, n, {}, V(QStringLiteral("Numero > 5"))), V(7.0));
    EXPECT_EQ(db.BuscaUltimoCodigo(t, n, {}, QStringLiteral("Numero < 10")), V(7.0));
    // An empty table, or a condition no row meets, gives 0.0 rather than a null.
    EXPECT_EQ(db.BuscaMaximo(QStringLiteral("TA_VACIA"), n), V(0.0));
    EXPECT_EQ(db.BuscaMinimo(t, n, {}, V(QStringLiteral("Numero > 100"))), V(0.0));
    // No handling of their own: the caller gets the error.
    EXPECT_THROW(db.BuscaMaximo(QStringLiteral("NoExiste"), n), base::ErrorEjecucion);
    // Not even the failing call shows a dialog.
    EXPECT_TRUE(pantalla.mensajes().empty());
}

TEST_F(Busquedas, TablasYCamposDelEsquema) {
    data::DB_Dll& db = compartido();
    // Table and column names are trimmed and matched without regard to case.
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral(" ma_cuentas ")));
    EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("NoExiste")));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_N"), QStringLiteral(" nombre")));
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_N"), QStringLiteral("Otro")));

    // With the third argument false, the call returns true but adds no column.
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("TA_N"), QStringLiteral("Activo"), false, QStringLiteral("INT"), true));
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_N"), QStringLiteral("Activo")));
    // Still true when the table does not exist.
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("NoExiste"), QStringLiteral("Activo"), true, QStringLiteral("INT"), true));
    // With the third argument true, the column is added, and its default 'AC' fills the three rows
    // already there.
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("TA_N"), QStringLiteral("Estado"), true, QStringLiteral("VARCHAR(2)"), false,
                              V(QStringLiteral("'AC'"))));
    EXPECT_EQ(columna(db, QStringLiteral("SELECT DISTINCT Estado FROM TA_N")), QStringList{QStringLiteral("AC")});

    // An Oracle company connection answers yes without looking.
    db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_N"), QStringLiteral("Otro")));
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// This object was never opened, so the schema check fails. Its dialog is answered first with
// Reintentar, then Abortar, and each answer is logged to the file the fixture named on the shared
// object.
TEST_F(Busquedas, FallasDelEsquemaVanATratamientoErroresDelObjetoCompartido) {
    data::DB_Dll cerrada;
    pantalla.responder(r::Reintentar);
    pantalla.responder(r::Abortar);
    EXPECT_FALSE(cerrada.ExisteTablaDB(QStringLiteral("MA_CUENTAS")));
    ASSERT_EQ(pantalla.mensajes().size(), 2u);
    EXPECT_EQ(pantalla.mensajes()[0].titulo, QStringLiteral("ADODB.Connection - VerificaCampos Aviso al operador!!! "));
    EXPECT_EQ(pantalla.mensajes()[0].estilo, 18);

    QFile log(rutaLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = log.readAll().split('\n');
    // Each entry ends with CR LF, so two entries split on LF leave three pieces, the last one
    // empty.
    ASSERT_EQ(lineas.size(), 3);  // two lines and what follows the last CR LF
    EXPECT_TRUE(lineas[0].contains(" Rutina: - VerificaCampos Mensaje Ha ocurrido el Siguiente Error (3709) "));
    EXPECT_TRUE(lineas[0].endsWith(" : Reintentar\r"));
    EXPECT_TRUE(lineas[1].endsWith(" : Abortar\r"));
}

TEST_F(Busquedas, ElRegistroDeErroresSeNombraPorArchivoErrores) {
    data::DB_Dll db;
    // A new object names no log file until one is set.
    EXPECT_EQ(db.ArchivoErrores(), V(QString()));
    db.ArchivoErrores(V(QStringLiteral("/tmp/otro.log")));
    EXPECT_EQ(db.gLogErr, QStringLiteral("/tmp/otro.log"));
    EXPECT_EQ(db.ArchivoErrores(), V(QStringLiteral("/tmp/otro.log")));
    base::ErrorEjecucion sinError(0, QStringLiteral("nada"));
    // An error numbered 0 counts as no error and gives 0.
    EXPECT_EQ(db.TratamientoErrores(sinError), 0);
}

// ---- The rewriting members read the object's state ----

TEST(Reescritura, SinonimosSegunAdministradorYConfidencialidad) {
    // A fresh object leaves MV_ASIENTOS untouched, while MA_CUENTAS becomes SS_MA_CUENTAS.
    data::DB_Dll db;
    const QString asientos = QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE 1=1");
    EXPECT_EQ(db.SS_TSinonimos(asientos), asientos);
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM MA_CUENTAS ")), QStringLiteral("SELECT * FROM SS_MA_CUENTAS "));
    // The confidentiality hook is set on the class, not on db; once it answers true, MV_ASIENTOS
    // is rewritten too.
    data::DB_Dll::establecerConfidencialidad([] { return true; });
    EXPECT_EQ(db.SS_TSinonimos(asientos), QStringLiteral("SELECT * FROM SS_MV_ASIENTOS WHERE 1=1"));
    db.gEsAdmin = true;
    // For an administrator, an @Admin_ prefix is stripped back to the plain table name.
    EXPECT_EQ(db.SS_TSinonimos(QStringLiteral("SELECT * FROM @Admin_MV_ASIENTOS ")), QStringLiteral("SELECT * FROM MV_ASIENTOS "));
    // Cleared so that the class-wide hook does not carry over into later tests.
    data::DB_Dll::establecerConfidencialidad({});
}

TEST(Reescritura, OracleSegunLaCadenaGuardada) {
    data::DB_Dll db;
    const QString s = QStringLiteral("SELECT ISNULL(A, 0) FROM [T]");
    // With no connection string saved, the text comes back as given.
    EXPECT_EQ(db.ORACLE_Dicc(s), s);
    db.gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=X;");
    // Once the saved string names the Oracle provider, ISNULL becomes NVL and the bracketed name
    // becomes a double-quoted one.
    EXPECT_EQ(db.ORACLE_Dicc(s), QStringLiteral("SELECT NVL(A, 0) FROM \"T\""));
}

}  // namespace
