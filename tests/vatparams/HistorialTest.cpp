// The change history: what a save and a delete write, in their own transaction, the
// table created when missing, and the list with its filters and its CSV export.
#include "DialogoModal.h"
#include "EntornoPantalla.h"

#include "session/Sesion.h"
#include "suitelib/ClsEquipo.h"
#include "suitelib/utilorb/UtilOrb.h"
#include "vatparams/ArchivoCsv.h"

#include "DiscoLleno.h"
#include "vatparams/Frm_HistorialParametros.h"
#include "vatparams/HistorialParametros.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QStringDecoder>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QLabel>

using vatparams::ArchivoCsv;
using vatparams::CodificacionCsv;
using vatparams::Frm_HistorialParametros;
using vatparams::HistorialParametros;

namespace {

// Lists every history column except ID and FECHA_HORA, so expected rows depend on neither the
// clock nor the numbering; ORDER BY ID returns rows in the order they were inserted.
const QString kFilas = QStringLiteral(
    "SELECT USUARIO, PUESTO, OPERACION, COLUMNA, CAMPO, CODIGO_ANTERIOR, CODIGO_NUEVO, DESCRIPCION_ANTERIOR, "
    "DESCRIPCION_NUEVA FROM TA_PARFISCA_HIST ORDER BY ID");
// A snapshot of the whole parameter record, compared before and after a save that must roll back.
const QString kRegistro = QStringLiteral("SELECT * FROM Ta_Parfisca");

}  // namespace

class Historial : public EntornoPantalla {
protected:
    // Queues an Aceptar answer for the message the save shows, then runs the toolbar's GRABAR
    // command. A test that expects another question queues that answer before calling this.
    void grabar() {
        ui_.responder(ui::respuesta::Aceptar);
        p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
    }
    // The row count of the history table, used to check both that nothing was written and that a
    // later save added rows.
    qint64 filasHistorial() { return empresa().entero(QStringLiteral("SELECT count(*) FROM TA_PARFISCA_HIST")); }
    // The station name as the PUESTO column is expected to hold it: the machine name with blanks
    // trimmed and in upper case.
    QString puesto() const { return suitelib::ClsEquipo::compartido().NombreEquipo().trimmed().toUpper(); }
};

// Screen fields 11 and 21 get new codes and field 16 gets its stored code, so two history rows are
// expected, not three.
TEST_F(Historial, SaveWritesOneRowPerChangedColumn) {
    cargar();
    poner(11, QStringLiteral("5.1.01.02"));
    poner(21, QStringLiteral("2.1.04.20"));  // DFI_IVARI: its twin, field 4, follows
    poner(16, QStringLiteral("2.1.04.08"));  // unchanged
    // FECHA_HORA has one-second precision, so the accepted window runs from two seconds before the
    // save to two seconds after it.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    // Answers the question about the retired account with Si, so the save goes on.
    ui_.responder(ui::respuesta::Si);  // 2.1.04.20 is retired: saved anyway
    grabar();

    EXPECT_EQ(ui_.mensajes().back().texto, QStringLiteral("Grabacion Finalizada"));
    // Each row carries the user, station, operation, column name, its caption, and the code and
    // description before and after. Field 16 writes no row because its value did not change.
    EXPECT_EQ(empresa().filas(kFilas),
              QList<QStringList>({{"ADMIN", puesto(), "GRABAR", "C_CFI_CTACPRA",
                                   "Compras - Cuenta de Compras a Imputar por Omisión", "5.1.01.01", "5.1.01.02",
                                   "Compras de mercaderías", "Compras de materias primas"},
                                  {"ADMIN", puesto(), "GRABAR", "DFI_IVARI", "Ventas - Cuenta de IVA", "2.1.04.01",
                                   "2.1.04.20", "IVA Débito Fiscal", "IVA Débito Fiscal adicional no inscripto"}}));
    // A stored value in any other format parses to an invalid QDateTime, and the range check below
    // then fails.
    const QDateTime cuando =
        QDateTime::fromString(empresa().valor(QStringLiteral("SELECT max(FECHA_HORA) FROM TA_PARFISCA_HIST")),
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(cuando >= antes && cuando <= QDateTime::currentDateTime().addSecs(2)) << cuando.toString().toStdString();

    // Read back newest first: a later save comes before, its rows in the order written.
    sesion::valores().gUsuarioLogeado = QStringLiteral("OPERADOR");
    poner(13, QStringLiteral("4.2.01.03"));
    ui_.responder(ui::respuesta::Si);
    grabar();
    // Three rows come back. The OPERADOR save is first. After it come the first save's rows,
    // DFI_IVARI ahead of C_CFI_CTACPRA, which is the reverse of their ID order in kFilas.
    const auto leidas = HistorialParametros::leer();
    ASSERT_EQ(leidas.size(), 3u);
    EXPECT_EQ(leidas[0].columna, QStringLiteral("C_CFI_DESCUENTO"));
    EXPECT_EQ(leidas[0].usuario, QStringLiteral("OPERADOR"));
    EXPECT_EQ(leidas[1].columna, QStringLiteral("DFI_IVARI"));
    EXPECT_EQ(leidas[2].columna, QStringLiteral("C_CFI_CTACPRA"));
}

TEST_F(Historial, SaveThatChangesNothingWritesNothing) {
    cargar();
    // The stored code with blanks around it counts as no change. The save still reports completion
    // but writes no history row.
    poner(11, QStringLiteral(" 5.1.01.01 "));  // the stored code, blanks trimmed on save
    grabar();
    EXPECT_EQ(ui_.mensajes().back().texto, QStringLiteral("Grabacion Finalizada"));
    EXPECT_EQ(filasHistorial(), 0);
}

// Si confirms the delete and Aceptar acknowledges the result. Afterwards the table is empty and
// each column of the record has one BORRAR row.
TEST_F(Historial, DeleteWritesTheDeletedValues) {
    cargar();
    const QStringList columnas = empresa().columnas(QStringLiteral("Ta_Parfisca"));
    ui_.responder(ui::respuesta::Si);
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("BORRAR"));

    EXPECT_EQ(empresa().entero(QStringLiteral("SELECT count(*) FROM Ta_Parfisca")), 0);
    // The expected count is the number of columns in Ta_Parfisca, one history row per column the
    // delete removed.
    ASSERT_EQ(filasHistorial(), columnas.size());  // the demo record fills every column
    // In the screen's keyboard order: the purchase account comes first.
    EXPECT_EQ(empresa().filas(kFilas + QStringLiteral(" LIMIT 1")),
              QList<QStringList>({{"ADMIN", puesto(), "BORRAR", "C_CFI_CTACPRA",
                                   "Compras - Cuenta de Compras a Imputar por Omisión", "5.1.01.01", "",
                                   "Compras de mercaderías", ""}}));
    // Checks that every row is a BORRAR with an old code and an empty new code, by counting the
    // rows that break any of these and expecting zero.
    EXPECT_EQ(empresa().entero(QStringLiteral("SELECT count(*) FROM TA_PARFISCA_HIST WHERE CODIGO_NUEVO <> '' "
                                              "OR OPERACION <> 'BORRAR' OR CODIGO_ANTERIOR = ''")),
              0);
}

// A save that rolls back leaves no history, and history that cannot be written rolls the
// save back: an insert refused on either table.
class HistorialSinGrabar : public Historial, public ::testing::WithParamInterface<const char*> {};

// An SQLite trigger that aborts every insert on the table under test makes that insert fail.
// Either table failing must undo the whole save.
TEST_P(HistorialSinGrabar, RolledBackSaveLeavesNoHistory) {
    empresa().ejecutar(QStringLiteral("CREATE TRIGGER bloqueo BEFORE INSERT ON %1 BEGIN "
                                      "SELECT RAISE(ABORT, 'bloqueado'); END")
                           .arg(QLatin1String(GetParam())));
    cargar();
    const auto antes = empresa().filas(kRegistro);
    poner(11, QStringLiteral("5.1.01.02"));
    grabar();

    // Only the error is shown, with no completion message after it, and the error includes the
    // trigger's own text.
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("No se pudieron grabar los parámetros: ")))
        << ui_.mensajes()[0].texto.toStdString();
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("bloqueado")));
    EXPECT_EQ(empresa().filas(kRegistro), antes);
    EXPECT_EQ(filasHistorial(), 0);
    // The edit stays on screen, marked as unsaved, so the user can try the save again.
    EXPECT_TRUE(p().datosModificados());
}

// Names each instance after its table. A name starting with "Ta_" becomes Registro.
// "TA_PARFISCA_HIST" starts with upper-case "TA_", so the comparison fails and it becomes
// Historial.
INSTANTIATE_TEST_SUITE_P(Tablas, HistorialSinGrabar, ::testing::Values("Ta_Parfisca", "TA_PARFISCA_HIST"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3) == "Ta_" ? "Registro" : "Historial"; });

// The column list is read before the drop, so the table created again must match the schema's
// columns and their order.
TEST_F(Historial, MissingTableIsCreatedOnTheFirstSave) {
    const QStringList enEsquema = empresa().columnas(HistorialParametros::Tabla);
    empresa().ejecutar(QStringLiteral("DROP TABLE TA_PARFISCA_HIST"));
    cargar();
    poner(11, QStringLiteral("5.1.01.02"));
    grabar();

    EXPECT_EQ(ui_.mensajes().size(), 1u);
    // The first row in the created table gets ID 1.
    EXPECT_EQ(empresa().columnas(HistorialParametros::Tabla), enEsquema);
    EXPECT_EQ(empresa().filas(QStringLiteral("SELECT ID, COLUMNA, CODIGO_NUEVO FROM TA_PARFISCA_HIST")),
              QList<QStringList>({{"1", "C_CFI_CTACPRA", "5.1.01.02"}}));
}

// SQLite keeps tables and indexes in one name space, so an index holding the name makes CREATE
// TABLE fail. The save must warn and still write the record.
TEST_F(Historial, TableThatCannotBeCreatedIsReportedAndTheSaveGoesOn) {
    empresa().ejecutar(QStringLiteral("DROP TABLE TA_PARFISCA_HIST"));
    // The name is taken by an index: the table cannot be created.
    empresa().ejecutar(QStringLiteral("CREATE INDEX TA_PARFISCA_HIST ON Ta_Parfisca (CFI_IVARI)"));
    cargar();
    poner(11, QStringLiteral("5.1.01.02"));
    // This second Aceptar answers the warning. The one inside grabar answers the completion
    // message.
    ui_.responder(ui::respuesta::Aceptar);
    grabar();

    // Two messages in order: the warning about the history table, then the usual completion
    // message.
    ASSERT_EQ(ui_.mensajes().size(), 2u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(
        QStringLiteral("No se pudo crear la tabla del historial de cambios TA_PARFISCA_HIST: ")))
        << ui_.mensajes()[0].texto.toStdString();
    EXPECT_TRUE(ui_.mensajes()[0].texto.endsWith(QStringLiteral("Los parámetros se graban sin registrar el cambio.")));
    EXPECT_EQ(ui_.mensajes()[1].texto, QStringLiteral("Grabacion Finalizada"));
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT C_CFI_CTACPRA FROM Ta_Parfisca")), QStringLiteral("5.1.01.02"));
}

// ---- the list -------------------------------------------------------------------

namespace {

// Builds one GRABAR change made on a fixed station. Its caption comes from leyendaColumna, the
// same way the list gets it, and its timestamp is parsed as ISO 8601.
vatparams::CambioParametro cambio(qint64 id, const char* fecha, const char* usuario, const char* columna,
                                  const char* antes, const char* despues) {
    vatparams::CambioParametro c;
    c.id = id;
    c.fechaHora = QDateTime::fromString(QLatin1String(fecha), Qt::ISODate);
    c.usuario = QLatin1String(usuario);
    c.puesto = QStringLiteral("PC-CONTABLE");
    c.operacion = HistorialParametros::OperacionGrabar;
    c.columna = QLatin1String(columna);
    c.campo = HistorialParametros::leyendaColumna(c.columna);
    c.codigoAnterior = QLatin1String(antes);
    c.codigoNuevo = QLatin1String(despues);
    return c;
}

// Newest first, as read.
std::vector<vatparams::CambioParametro> tresCambios() {
    // Ids 3, 2, 1, newest first. Two users, two distinct columns with CFI_IVARI used twice, and
    // ids 2 and 1 share user and timestamp.
    return {cambio(3, "2026-03-02T10:00:00", "OPERADOR", "CFI_IVARI", "1.1.04.01", "1.1.04.02"),
            cambio(2, "2026-03-01T09:30:00", "ADMIN", "PG_RETIVA", "2.1.04.08", ""),
            cambio(1, "2026-03-01T09:30:00", "ADMIN", "CFI_IVARI", "", "1.1.04.01")};
}

// Takes one cell from each visible row. QList::at asserts that the index is in range.
QStringList columnaDeFilas(const std::vector<QStringList>& filas, int columna) {
    QStringList r;
    for (const QStringList& f : filas) r << f.at(columna);
    return r;
}

}  // namespace

TEST(HistorialLista, FiltersByFieldAndByUser) {
    Frm_HistorialParametros d;
    d.cargar(tresCambios());
    using M = vatparams::ModeloHistorial;
    // The date is shown day first with seconds, and all three changes are visible when no filter
    // is set.
    EXPECT_EQ(columnaDeFilas(d.filtro().filasVisibles(), M::FechaHora), QStringList({"02/03/2026 10:00:00", "01/03/2026 09:30:00", "01/03/2026 09:30:00"}));

    // The field list names each column by its caption, in the screen's order.
    ASSERT_EQ(d.cmbCampo()->count(), 3);
    EXPECT_EQ(d.cmbCampo()->itemText(1), QStringLiteral("Compras - Cuenta de IVA (CFI_IVARI)"));
    EXPECT_EQ(d.cmbCampo()->itemText(2), QStringLiteral("Pagos - Retención I.V.A. (PG_RETIVA)"));
    EXPECT_EQ(d.cmbUsuario()->count(), 3);

    // Field CFI_IVARI leaves ids 3 and 1, whose users are OPERADOR and ADMIN.
    d.cmbCampo()->setCurrentIndex(1);
    EXPECT_EQ(columnaDeFilas(d.filtro().filasVisibles(), M::Usuario), QStringList({"OPERADOR", "ADMIN"}));
    d.cmbUsuario()->setCurrentIndex(d.cmbUsuario()->findText(QStringLiteral("ADMIN")));
    // The filters combine: CFI_IVARI and ADMIN leave only id 1.
    EXPECT_EQ(columnaDeFilas(d.filtro().filasVisibles(), M::CodigoNuevo), QStringList({"1.1.04.01"}));
    d.cmbCampo()->setCurrentIndex(0);  // (Todos)
    // Going back to all fields keeps the ADMIN filter, leaving ids 2 and 1.
    EXPECT_EQ(columnaDeFilas(d.filtro().filasVisibles(), M::ColumnaTabla), QStringList({"PG_RETIVA", "CFI_IVARI"}));
}

// A delete is one entry at the top that opens to the columns it deleted; a field's filter
// shows it with that column only, and the export writes its columns as rows.
TEST(HistorialLista, ADeleteIsOneEntryThatOpensToItsColumns) {
    // Three BORRAR rows with the same id, time and user are put ahead of the three saves.
    std::vector<vatparams::CambioParametro> filas = tresCambios();
    std::vector<vatparams::CambioParametro> borrado;
    for (const char* columna : {"PG_RETIVA", "DFI_IVARI", "CFI_IVARI"}) {
        vatparams::CambioParametro c = cambio(10, "2026-03-03T08:00:00", "ADMIN", columna, "x", "");
        c.operacion = HistorialParametros::OperacionBorrar;
        borrado.push_back(c);
    }
    filas.insert(filas.begin(), borrado.begin(), borrado.end());
    Frm_HistorialParametros d;
    d.cargar(filas);
    using M = vatparams::ModeloHistorial;
    const QAbstractItemModel& m = d.filtro();
    // Four top-level entries: the delete group plus the three saves. The group has three children
    // and the saves have none.
    ASSERT_EQ(m.rowCount(), 4);
    const QModelIndex entrada = m.index(0, M::Campo);
    EXPECT_EQ(entrada.data().toString(), QStringLiteral("Parámetros eliminados (3 campos)"));
    EXPECT_EQ(m.index(0, M::Operacion).data().toString(), QStringLiteral("BORRAR"));
    EXPECT_EQ(m.rowCount(entrada), 3);
    EXPECT_EQ(m.rowCount(m.index(1, 0)), 0);
    // filasVisibles lists the group's three children and the three saves, six in all, without the
    // group row itself.
    EXPECT_EQ(d.filtro().filasVisibles().size(), 6u);

    // findData shows that each field item holds its column name as data. With PG_RETIVA, the group
    // keeps only its PG_RETIVA child and id 2 stays.
    d.cmbCampo()->setCurrentIndex(d.cmbCampo()->findData(QStringLiteral("PG_RETIVA")));
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.rowCount(m.index(0, 0)), 1);
    EXPECT_EQ(columnaDeFilas(d.filtro().filasVisibles(), M::Operacion), QStringList({"BORRAR", "GRABAR"}));
}

// Cells are separated by semicolons and rows end in CRLF. A cell with a semicolon, quote or
// newline is quoted, with its quotes doubled, and "=1+1" gets the formula guard.
TEST(HistorialCsv, BytesForASpreadsheet) {
    const QStringList encabezados{QStringLiteral("Código"), QStringLiteral("Descripción")};
    const std::vector<QStringList> filas{{QStringLiteral("1.1.04.01"), QStringLiteral("IVA; \"débito\"")},
                                         {QStringLiteral("=1+1"), QStringLiteral("línea\nsegunda")}};
    const QByteArray texto = "C\xF3" "digo;Descripci\xF3n\r\n"
                             "1.1.04.01;\"IVA; \"\"d\xE9" "bito\"\"\"\r\n"
                             "'=1+1;\"l\xED" "nea\nsegunda\"\r\n";
    EXPECT_EQ(ArchivoCsv::contenido(encabezados, filas, CodificacionCsv::Windows1252), std::optional(texto));

    // The UTF-8 output is the same text as the Windows-1252 output, re-encoded, with the byte
    // order mark in front.
    QStringDecoder desde1252("Windows-1252");
    const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + QString(desde1252(texto)).toUtf8();
    EXPECT_EQ(ArchivoCsv::contenido(encabezados, filas, CodificacionCsv::Utf8ConBom), std::optional(utf8));

    QString error;
    // Characters that Windows-1252 cannot hold give nullopt and a non-empty error, not a lossy
    // file.
    EXPECT_EQ(ArchivoCsv::contenido({QStringLiteral("漢字")}, {}, CodificacionCsv::Windows1252, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

// Each cell a spreadsheet could run as a formula is guarded, blanks before it or not.
TEST(HistorialCsv, FormulaGuard) {
    // A cell is guarded with a leading apostrophe when it starts with a tab or carriage return, or
    // when its first character after spaces or non-breaking spaces is =, + or @. A blank cell, an
    // empty cell, or one where another character comes first is left as is.
    const struct {
        const char* texto;
        const char* escrita;
    } casos[] = {
        {"=1+1", "'=1+1"},         {"+54 11", "'+54 11"},   {"-5", "'-5"},
        {"@SUMA(A1)", "'@SUMA(A1)"}, {" =1", "' =1"},       {"   -1", "'   -1"},
        {"\t=1", "'\t=1"},          {"\tTexto", "'\tTexto"}, {"\r=1", "\"'\r=1\""},
        {"\xC2\xA0@x", "'\xC2\xA0@x"}, {"1.1.04.01", "1.1.04.01"}, {"a=b", "a=b"},
        {"   ", "   "},           {"", ""},               {" x-1", " x-1"},
    };
    // The input text is passed through the expectation so a failing case names itself.
    for (const auto& c : casos)
        EXPECT_EQ(ArchivoCsv::celda(QString::fromUtf8(c.texto)), QString::fromUtf8(c.escrita)) << c.texto;
}

// Each test gets an empty temporary folder, scripted answers to the dialogs, and a list loaded
// with the three changes. The ASSERT in SetUp stops the test when the folder cannot be made.
class HistorialExportar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        d_.cargar(tresCambios());
    }
    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    Frm_HistorialParametros d_;
};

// The user filter leaves one row, and only that row is written. The header order is not the
// model's column order, and empty descriptions become empty cells.
TEST_F(HistorialExportar, WritesTheRowsShownAndSaysSo) {
    const QString ruta = dir_.filePath(QStringLiteral("historial.csv"));
    d_.cmbUsuario()->setCurrentIndex(d_.cmbUsuario()->findText(QStringLiteral("OPERADOR")));
    // Replacing pedirArchivo skips the file dialog and fixes the path and encoding.
    d_.pedirArchivo = [&] { return Frm_HistorialParametros::DestinoCsv{ruta, CodificacionCsv::Utf8ConBom}; };
    ui_.responder(ui::respuesta::Aceptar);
    EXPECT_TRUE(d_.exportar());

    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                      "Campo;Código Anterior;Descripción Anterior;Código Nuevo;Descripción Nueva;"
                                      "Fecha y Hora;Usuario;Operación;Puesto;Columna\r\n"
                                      "Compras - Cuenta de IVA;1.1.04.01;;1.1.04.02;;"
                                      "02/03/2026 10:00:00;OPERADOR;GRABAR;PC-CONTABLE;CFI_IVARI\r\n"));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Se exportaron 1 fila a ") + QDir::toNativeSeparators(ruta));
}

// A path inside a folder that does not exist makes the export fail, and no file is left at that
// path.
TEST_F(HistorialExportar, FailedWriteLeavesNoFileAndTellsTheUser) {
    const QString ruta = dir_.filePath(QStringLiteral("no-existe/historial.csv"));
    d_.pedirArchivo = [&] { return Frm_HistorialParametros::DestinoCsv{ruta, CodificacionCsv::Windows1252}; };
    ui_.responder(ui::respuesta::Aceptar);
    EXPECT_FALSE(d_.exportar());
    EXPECT_FALSE(QFile::exists(ruta));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("No se pudo exportar el historial a ")));

    // An existing file stays whole when the new text cannot be written.
    const QString otra = dir_.filePath(QStringLiteral("previo.csv"));
    // An existing file whose contents the second export must not change.
    QFile previo(otra);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior");
    previo.close();
    auto filas = tresCambios();
    filas[0].descripcionNueva = QStringLiteral("漢字");
    d_.cargar(filas);
    d_.pedirArchivo = [&] { return Frm_HistorialParametros::DestinoCsv{otra, CodificacionCsv::Windows1252}; };
    ui_.responder(ui::respuesta::Aceptar);
    // The caption cannot be written in Windows-1252, so the export fails before the existing file
    // is touched.
    EXPECT_FALSE(d_.exportar());
    ASSERT_TRUE(previo.open(QIODevice::ReadOnly));
    EXPECT_EQ(previo.readAll(), QByteArray("anterior"));
}

// A full disk or a file that may not be written: the message says why and the old file stays.
TEST_F(HistorialExportar, FailureNamesTheCauseAndKeepsTheOldFile) {
    // A 4096-byte old file. Both failures below must leave it byte for byte as it was.
    const QString ruta = dir_.filePath(QStringLiteral("historial.csv"));
    const QByteArray anterior(4096, 'a');
    {
        QFile previo(ruta);
        ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
        ASSERT_EQ(previo.write(anterior), anterior.size());
    }
    d_.pedirArchivo = [&] { return Frm_HistorialParametros::DestinoCsv{ruta, CodificacionCsv::Windows1252}; };
    const QString aviso = QStringLiteral("No se pudo exportar el historial a ") + QDir::toNativeSeparators(ruta) +
                          QStringLiteral(": ");
    ui_.responder(ui::respuesta::Aceptar);
    {
        // The export runs while DiscoLleno is alive, and its effect ends when the block closes.
        DiscoLleno disco(64);
        EXPECT_FALSE(d_.exportar());
    }
    // With the file read-only, the second failure must be reported as a permission problem, not as
    // a full disk.
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ui_.responder(ui::respuesta::Aceptar);
    EXPECT_FALSE(d_.exportar());

    ASSERT_EQ(ui_.mensajes().size(), 2u);
    EXPECT_EQ(ui_.mensajes()[0].texto,
              aviso + QStringLiteral("no queda espacio en el disco. El archivo anterior quedó intacto."));
    EXPECT_EQ(ui_.mensajes()[1].texto, aviso + QStringLiteral("no tiene permiso para escribir ese archivo o su "
                                                              "carpeta. El archivo anterior quedó intacto."));
    QFile leido(ruta);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), anterior);
    // Hidden files are listed as well: no temporary file is left next to the old one.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("historial.csv")});
}

// The next export's dialog opens in the folder of the last one.
TEST_F(HistorialExportar, TheDialogOpensInTheLastFolderUsed) {
    const QString ruta = dir_.filePath(QStringLiteral("historial.csv"));
    d_.pedirArchivo = [&] { return Frm_HistorialParametros::DestinoCsv{ruta, CodificacionCsv::Windows1252}; };
    ui_.responder(ui::respuesta::Aceptar);
    ASSERT_TRUE(d_.exportar());

    // A new dialog instance still opens in the last export's folder, so the folder is kept beyond
    // one instance.
    Frm_HistorialParametros otro;
    otro.cargar(tresCambios());
    QString carpeta;
    // The hook runs when the file dialog appears, records its folder, and cancels it, so exportar
    // returns false.
    alMostrarse<QFileDialog>([&](QFileDialog& f) {
        carpeta = f.directory().absolutePath();
        f.reject();
    });
    EXPECT_FALSE(otro.exportar());
    EXPECT_EQ(carpeta, QDir(dir_.path()).absolutePath());
}

// F7 on the screen opens the history with the saved change in it.
TEST_F(Historial, KeyOpensTheListWithTheChange) {
    cargar();
    poner(11, QStringLiteral("5.1.01.02"));
    grabar();
    // Stays -1 if the history dialog never opened and the hook never ran.
    int filas = -1;
    alMostrarse<Frm_HistorialParametros>([&](Frm_HistorialParametros& d) {
        filas = d.filtro().rowCount();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::keyClick(campo(0), Qt::Key_F7);
    EXPECT_EQ(filas, 1);
}

// Restaurar after an accidental delete: the record comes back on the screen from the
// history, unsaved until F10, and the save writes it and its history as any save does.
TEST_F(Historial, RestaurarBringsBackADeletedRecord) {
    // After the delete the screen is empty. Restaurar puts the four columns back from the history,
    // and a save writes them.
    cargar();
    const QString columnas = QStringLiteral("SELECT CFI_IVARI, DFI_IVARI, C_CFI_IMPINT, PG_RETIVA FROM Ta_Parfisca");
    const auto antes = empresa().filas(columnas);
    ASSERT_EQ(antes.size(), 1);
    ui_.responder(ui::respuesta::Si);
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("BORRAR"));
    ASSERT_EQ(empresa().entero(QStringLiteral("SELECT count(*) FROM Ta_Parfisca")), 0);
    ASSERT_EQ(campo(0)->text(), QString());

    QString entrada;
    alMostrarse<Frm_HistorialParametros>([&](Frm_HistorialParametros& d) {
        // The history opens with the delete entry current, and the restore button is shown for it.
        ASSERT_TRUE(d.CmdRestaurar()->isVisible());
        entrada = d.ListView1()->currentIndex().siblingAtColumn(0).data().toString();
        ui_.responder(ui::respuesta::Aceptar);
        d.CmdRestaurar()->click();
    });
    QTest::keyClick(campo(0), Qt::Key_F7);
    EXPECT_TRUE(entrada.startsWith(QStringLiteral("Parámetros eliminados"))) << entrada.toStdString();
    // The record is back on screen with its description looked up, but nothing is written until
    // the save.
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
    EXPECT_NE(p().lblDescripcion(3)->text(), vatparams::PantallaParametrosIVA::SinDescripcion);
    EXPECT_TRUE(p().datosModificados());
    EXPECT_EQ(empresa().entero(QStringLiteral("SELECT count(*) FROM Ta_Parfisca")), 0) << "nothing saved yet";

    const qint64 historial = filasHistorial();
    grabar();
    EXPECT_EQ(empresa().filas(columnas), antes);
    EXPECT_GT(filasHistorial(), historial);
}

// The record before a change: every save and delete from the chosen one on undone,
// newest first; the rows of one save go together.
TEST(HistorialRestaurar, RecordBeforeAChange) {
    const auto fila = [](qint64 id, const char* fecha, const char* operacion, const char* columna, const char* antes,
                         const char* despues) {
        vatparams::CambioParametro c = cambio(id, fecha, "ADMIN", columna, antes, despues);
        c.operacion = QLatin1String(operacion);
        return c;
    };
    // Newest first, as read: a save, a second save of two columns, then a delete.
    const std::vector<vatparams::CambioParametro> filas{
        fila(5, "2026-03-03T10:00:00", "BORRAR", "PG_RETIVA", "2.1.04.09", ""),
        fila(4, "2026-03-03T10:00:00", "BORRAR", "CFI_IVARI", "1.1.04.02", ""),
        fila(3, "2026-03-02T10:00:00", "GRABAR", "PG_RETIVA", "2.1.04.08", "2.1.04.09"),
        fila(2, "2026-03-02T10:00:00", "GRABAR", "CFI_IVARI", "1.1.04.01", "1.1.04.02"),
        fila(1, "2026-03-01T10:00:00", "GRABAR", "CFI_IVARI", "", "1.1.04.01"),
    };
    using R = vatparams::RegistroParametros;
    // The record now is empty because it was deleted, so every value must come from the history.
    const R ahora;  // deleted
    const struct {
        qint64 id;
        R esperado;
    } casos[] = {
        {5, R{{"CFI_IVARI", "1.1.04.02"}, {"PG_RETIVA", "2.1.04.09"}}},
        {4, R{{"CFI_IVARI", "1.1.04.02"}, {"PG_RETIVA", "2.1.04.09"}}},
        {3, R{{"CFI_IVARI", "1.1.04.01"}, {"PG_RETIVA", "2.1.04.08"}}},
        {2, R{{"CFI_IVARI", "1.1.04.01"}, {"PG_RETIVA", "2.1.04.08"}}},
        {1, R{{"PG_RETIVA", "2.1.04.08"}}},
    };
    // Asking for either row of a two-row save or delete gives the same record.
    for (const auto& c : casos) {
        EXPECT_EQ(HistorialParametros::registroAntesDe(ahora, filas, c.id), std::optional<R>(c.esperado)) << c.id;
    }
    // An id that is not in the history gives nullopt.
    EXPECT_EQ(HistorialParametros::registroAntesDe(ahora, filas, 99), std::nullopt);
}

// The screen's toolbar: the four commands as they were, then the new ones, every
// key standing for one command only.
TEST(HistorialBarra, NewCommandsAfterTheOriginalOnesWithFreeKeys) {
    // The four original commands keep their places, and the new ones follow in this order.
    vatparams::Frm_LibrosParametros pantalla;
    suitelib::UtilOrb* barra = pantalla.UtilOrb1();
    EXPECT_EQ(barra->comandos(), QStringList({"CONSULTAR", "GRABAR", "BORRAR", "CERRAR", "HISTORIAL", "DESTINOS", "REVISAR",
                                             "ASIENTOSMODELO"}));
    QList<QKeyCombination> vistas;
    // Across all commands, each key combination may be bound only once.
    for (const QString& c : barra->comandos()) {
        for (const QKeyCombination& t : barra->teclas(c)) {
            EXPECT_FALSE(vistas.contains(t)) << QKeySequence(t).toString().toStdString();
            vistas << t;
        }
    }
    // CONSULTAR keeps F3 as its only key, and the tooltips name each new command's key.
    EXPECT_EQ(barra->teclas(QStringLiteral("CONSULTAR")), QList<QKeyCombination>{QKeyCombination(Qt::Key_F3)});
    EXPECT_EQ(barra->boton(QStringLiteral("HISTORIAL"))->toolTip(), QStringLiteral("Historial de cambios (F7)"));
    EXPECT_EQ(barra->boton(QStringLiteral("DESTINOS"))->toolTip(),
              QStringLiteral("Control de los destinos de la replicación (F8)"));
}
