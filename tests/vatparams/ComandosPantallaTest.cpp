// The toolbar commands on the demo database: save (one row, the shared columns, the
// replication, the refusals, a failing save), close, delete, the INI entry and the
// window's close control.
#include "EntornoPantalla.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/InteraccionQt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// The four columns compared after a save, in the order of the expected row. CFI_IVARI and
// DFI_IVARI are each bound to two fields, so their stored value shows which edit won.
const QString kColumnasCompartidas = QStringLiteral("CFI_IVARI, DFI_IVARI, C_CFI_IMPINT, CFI_RETPERC");
// The entry the screen writes to the INI file. Tests check it after a save or CERRAR, and check
// that it is absent after the window's own close control.
const QString kEntradaIni = QStringLiteral("Parametros de I.V.A.=True");

}  // namespace

// Fixture for the toolbar-command tests: it adds a flattened view of the shown messages and two
// ways of running a named command, one for commands that return and one for commands that end the
// program.
class ComandosPantalla : public EntornoPantalla {
protected:
    // The messages shown, as "title|text".
    QStringList mensajes() const {
        // Each message becomes "title|text", so one QStringList comparison checks the titles, the
        // texts and their order together.
        QStringList m;
        for (const auto& x : ui_.mensajes()) m << x.titulo + u'|' + x.texto;
        return m;
    }
    // Runs a command by name through UtilOrb1_Comando, the same entry the toolbar uses; the names
    // passed here are plain ASCII, which is what QLatin1String needs.
    void comando(const char* nombre) { p().UtilOrb1_Comando(QLatin1String(nombre)); }
    // Ending the program surfaces as a ui::ProgramaTerminado exception, so the command must be
    // wrapped in EXPECT_THROW or it would abort the test.
    void terminaCon(const char* nombre) {
        EXPECT_THROW(comando(nombre), ui::ProgramaTerminado);
        // The test interaction records the exit code; 0 here means a normal end, and the window
        // must be hidden afterwards.
        EXPECT_EQ(ui_.terminado(), 0);
        EXPECT_FALSE(p().isVisible());
    }
};

TEST_F(ComandosPantalla, SaveStoresOneRowWithTheLastEditOfEachSharedColumnAndReplicatesIt) {
    // Turns on replication, so the save must also reach EMPRESA_GRUPO.
    activarReplicacion();
    // Two rows at load: said once, and the save leaves one.
    empresa().ejecutar(QStringLiteral("INSERT INTO Ta_Parfisca (CFI_IVARI) VALUES ('1.1.04.05')"));
    // Queued answer for the two-rows warning shown during cargar().
    ui_.responder(ui::respuesta::Aceptar);
    cargar();
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("La tabla Ta_Parfisca tiene 2 registros")))
        << ui_.mensajes()[0].texto.toStdString();
    // Clears the load's message, so the list checked after the save holds only the save's own
    // message.
    ui_.olvidarMensajes();
    // Each shared column is edited through both of its fields: 0 then 34 for CFI_IVARI, and 4 then
    // 21 for DFI_IVARI. The second edit of each pair is the one expected in the table.
    poner(0, QStringLiteral("1.1.04.02"));
    poner(34, QStringLiteral("1.1.04.03"));
    poner(4, QStringLiteral("2.1.04.02"));
    poner(21, QStringLiteral("2.1.04.03"));
    poner(12, QStringLiteral("510105"));  // alternative code: stored as the main code
    // Field 35 is emptied; it maps to the last shared column, CFI_RETPERC, which is expected as
    // "".
    poner(35, QString());
    // Answer for the "Grabacion Finalizada" notice.
    ui_.responder(ui::respuesta::Aceptar);
    comando("grabar");  // letter case ignored

    EXPECT_EQ(mensajes(), QStringList({"Aviso al operador!|Grabacion Finalizada"}));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::Informacion);
    const QStringList esperada{"1.1.04.03", "2.1.04.03", "5.1.01.05", ""};
    // Exactly one row in the company database and the same single row in the group, although the
    // company held two rows before.
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_DEMO"), kColumnasCompartidas), QList<QStringList>({esperada}));
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_GRUPO"), kColumnasCompartidas), QList<QStringList>({esperada}));
    // The parameters belong to no point-of-sale table group.
    EXPECT_TRUE(filasParametros(QStringLiteral("EMPRESA_PV01"), kColumnasCompartidas).isEmpty());
    // All 36 columns travel.
    const QString todas = QStringLiteral("SELECT * FROM Ta_Parfisca");
    // Whole-table equality, not just the four shared columns, shows that every column reached the
    // group.
    EXPECT_EQ(BaseSqlite(archivo(QStringLiteral("EMPRESA_GRUPO"))).filas(todas), empresa().filas(todas));

    // After a successful save the screen no longer counts as modified, which is why the close
    // below asks no question.
    EXPECT_FALSE(p().datosModificados());
    EXPECT_TRUE(textoIni().contains(kEntradaIni));
    // Saved: closing asks nothing.
    ui_.olvidarMensajes();
    terminaCon("CERRAR");
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(ComandosPantalla, SaveWithAnUnknownAccountShowsItFocusesItAndStoresNothing) {
    cargar();
    const auto antes = empresa().filas(QStringLiteral("SELECT * FROM Ta_Parfisca"));
    // The focus is on a field of the sales tab, so the jump to the purchases tab checked below is
    // caused by the save itself.
    enfocar(24);  // on the sales tab; the unknown account is on the purchases tab
    poner(12, QStringLiteral("9.9.99"));
    // Answer for the unknown-account warning that the refused save shows.
    ui_.responder(ui::respuesta::Aceptar);
    comando("GRABAR");

    EXPECT_EQ(mensajes(), QStringList({"Aviso al Operador...|La cuenta ingresada es inexistente"}));
    // The save switched to tab 0, the one holding field 12, and put the focus on the bad field.
    EXPECT_EQ(p().SSTab1()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), campo(12));
    EXPECT_TRUE(p().cuentaInvalida());
    EXPECT_TRUE(p().datosModificados());
    // The table is identical to the snapshot taken before the edit: nothing was written.
    EXPECT_EQ(empresa().filas(QStringLiteral("SELECT * FROM Ta_Parfisca")), antes);
    // The INI entry is present although the save was refused.
    EXPECT_TRUE(textoIni().contains(kEntradaIni));
}

TEST_F(ComandosPantalla, SaveWhileAnUnknownCodeIsPendingSaysWhyUntilItIsEmptied) {
    cargar();
    enfocar(12);
    poner(12, QStringLiteral("9.9.99"));
    ui_.responder(ui::respuesta::Aceptar);
    // Enter runs the account lookup on field 12; the lookup shows the first "inexistente" message
    // and leaves the code pending.
    QTest::keyClick(campo(12), Qt::Key_Return);
    // A change made behind the screen's back, standing for another user's edit. The later save
    // must keep it.
    empresa().ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETGAN = 'MARCA'"));

    // Still holding the unknown code (the user cannot leave it): GRABAR says why.
    ui_.responder(ui::respuesta::Aceptar);
    // GRABAR while the code is still pending repeats the same warning; that is the second entry in
    // the list below.
    comando("GRABAR");
    EXPECT_EQ(mensajes(), QStringList({"Aviso al Operador...|La cuenta ingresada es inexistente",
                                       "Aviso al Operador...|La cuenta ingresada es inexistente"}));
    EXPECT_EQ(ui_.mensajes()[1].estilo, ui::estilo::Informacion);
    EXPECT_EQ(QApplication::focusWidget(), campo(12));
    // The bad code is left selected, so the next keystroke replaces it.
    EXPECT_EQ(campo(12)->selectedText(), QStringLiteral("9.9.99"));

    // The refused save did not overwrite the other user's change.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT PG_RETGAN FROM Ta_Parfisca")), QStringLiteral("MARCA"));

    // Emptied: nothing unknown is left, and GRABAR saves it beside the other user's change.
    poner(12, QString());
    ui_.olvidarMensajes();
    // From here the test does not fix how many messages appear; it only checks that none of them
    // mentions an unknown account.
    ui_.permitirMensajes(ui::respuesta::Aceptar);
    comando("GRABAR");
    EXPECT_FALSE(mensajes().filter(QStringLiteral("inexistente")).size());
    EXPECT_FALSE(p().cuentaInvalida());
    // COALESCE turns both NULL and '' into an empty left side, so "|MARCA" means the emptied code
    // was stored and PG_RETGAN kept its value.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COALESCE(C_CFI_IMPINT, '') || '|' || PG_RETGAN FROM Ta_Parfisca")),
              QStringLiteral("|MARCA"));
}

// A code found unknown once (say while the chart could not be read) is looked up again by
// the next save, not reported again until it is retyped.
TEST_F(ComandosPantalla, SaveLooksAPendingUnknownCodeUpAgain) {
    cargar();
    enfocar(12);
    poner(12, QStringLiteral("9.9.98"));
    ui_.responder(ui::respuesta::Aceptar);
    QTest::keyClick(campo(12), Qt::Key_Return);
    // The precondition for this test: the code is marked unknown before the account exists.
    ASSERT_TRUE(p().cuentaInvalida());
    // The account is created only after the failed lookup, so only a fresh lookup during the save
    // can find it.
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('9.9.98', 'Cuenta nueva')"));

    ui_.olvidarMensajes();
    ui_.responder(ui::respuesta::Aceptar);
    comando("GRABAR");
    EXPECT_EQ(mensajes(), QStringList({"Aviso al operador!|Grabacion Finalizada"}));
    EXPECT_FALSE(p().cuentaInvalida());
    // The save looked the code up again and stored it, with no second warning.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT C_CFI_IMPINT FROM Ta_Parfisca")), QStringLiteral("9.9.98"));
}

TEST_F(ComandosPantalla, AnEditInTheFirstCuentaDeIvaIsWhatIsSaved) {
    cargar();
    // Typed on the purchases tab; its twin on "Version Anterior" is never touched.
    campo(0)->clear();
    // keyClicks types the code keystroke by keystroke, as a user would, rather than setting the
    // text directly.
    QTest::keyClicks(campo(0), QStringLiteral("1.1.04.02"));
    ui_.responder(ui::respuesta::Aceptar);
    comando("GRABAR");
    EXPECT_EQ(mensajes(), QStringList({"Aviso al operador!|Grabacion Finalizada"}));
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT CFI_IVARI FROM Ta_Parfisca")), QStringLiteral("1.1.04.02"));
    // The twin field bound to the same column now shows the saved value too.
    EXPECT_EQ(campo(34)->text(), QStringLiteral("1.1.04.02"));
}

TEST_F(ComandosPantalla, AFailingSaveKeepsThePreviousRecordAndTouchesNoTarget) {
    activarReplicacion();
    {
        // The group starts with a different row ("ANTERIOR"), so any replication from the failing
        // save would be visible there.
        BaseSqlite grupo(archivo(QStringLiteral("EMPRESA_GRUPO")), BaseSqlite::Escritura);
        grupo.ejecutar(QStringLiteral("INSERT INTO Ta_Parfisca (CFI_IVARI) VALUES ('ANTERIOR')"));
        // The trigger aborts every INSERT into the company's table, which makes the save fail
        // after the screen has loaded. The block limits both handles to this setup.
        BaseSqlite e = empresa();
        e.ejecutar(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON Ta_Parfisca "
                                  "BEGIN SELECT RAISE(ABORT, 'tabla bloqueada'); END"));
    }
    // Snapshot of the company table before the screen touches it.
    const auto antes = empresa().filas(QStringLiteral("SELECT * FROM Ta_Parfisca"));
    cargar();
    poner(0, QStringLiteral("1.1.04.02"));
    ui_.responder(ui::respuesta::Aceptar);
    comando("GRABAR");

    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Aviso al operador!"));
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("No se pudieron grabar los parámetros: ")))
        << ui_.mensajes()[0].texto.toStdString();
    // The message carries the database's own error text, raised by the trigger.
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("tabla bloqueada")));
    // The existing row is still there, although the trigger blocks only inserts.
    EXPECT_EQ(empresa().filas(QStringLiteral("SELECT * FROM Ta_Parfisca")), antes);
    // Replication did not run: the group still holds only its earlier row.
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_GRUPO"), QStringLiteral("CFI_IVARI")),
              QList<QStringList>({{"ANTERIOR"}}));
    EXPECT_TRUE(p().datosModificados());  // nothing saved: closing must still ask

    // The screen is back on the kept row: a delete removes it.
    ui_.olvidarMensajes();
    // Two answers are queued: Si confirms the delete question and Aceptar dismisses the "deleted"
    // notice.
    ui_.responder(ui::respuesta::Si);
    ui_.responder(ui::respuesta::Aceptar);
    comando("BORRAR");
    // The delete removed the row that was kept, so the screen was working on that row after the
    // failed save.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringLiteral("0"));
}

// One CERRAR scenario: whether the screen is dirtied first, the answer to the abandon question,
// and whether the program must end.
struct CasoCerrar {
    const char* nombre;
    bool modificar;
    int respuesta;  // 0: no question expected
    // True when CERRAR must end the program; false when the screen must stay open.
    bool termina;
};

// Runs the CERRAR scenario once for each CasoCerrar value.
class Cerrar : public ComandosPantalla, public ::testing::WithParamInterface<CasoCerrar> {};

TEST_P(Cerrar, WritesTheIniEntryFirstAndAsksOnlyWhenSomethingChanged) {
    const CasoCerrar& c = GetParam();
    cargar();
    // Leaving field 0 with Tab marks the screen modified even though its text is unchanged, as the
    // window-close test asserts.
    if (c.modificar) QTest::keyClick(campo(0), Qt::Key_Tab);
    // An answer is queued only when a question is expected. A question that was not expected would
    // then find no answer queued.
    if (c.respuesta) ui_.responder(c.respuesta);
    if (c.termina) {
        terminaCon("CERRAR");
    } else {
        comando("CERRAR");
        EXPECT_TRUE(p().isVisible());
        // The screen stays open and no exit code was recorded.
        EXPECT_FALSE(ui_.terminado().has_value());
    }
    // The INI entry is written in every case, including when the user answers No and stays.
    EXPECT_TRUE(textoIni().contains(kEntradaIni));
    if (c.respuesta) {
        ASSERT_EQ(ui_.mensajes().size(), 1u);
        EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("¿Está seguro de abandonar la carga de datos?"));
        EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("ATENCIÓN!!!"));
        // Yes/No buttons, the exclamation icon, and the second button (No) as the default.
        EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SiNo | ui::estilo::Exclamacion | ui::estilo::BotonPorDefecto2);
    } else {
        EXPECT_TRUE(ui_.mensajes().empty());
    }
}

// Three scenarios: an unmodified screen closes without asking; a modified one asks and stays on
// No, or ends on Si. Each test is named after its nombre field.
INSTANTIATE_TEST_SUITE_P(Casos, Cerrar,
                         ::testing::Values(CasoCerrar{"Clean", false, 0, true},
                                           CasoCerrar{"ChangedAnsweredNo", true, ui::respuesta::No, false},
                                           CasoCerrar{"ChangedAnsweredYes", true, ui::respuesta::Si, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ComandosPantalla, TheWindowsCloseControlEndsAtOnceWithoutQuestionOrIniEntry) {
    cargar();
    // The screen is made modified, so skipping the question below is not explained by a clean
    // screen.
    QTest::keyClick(campo(0), Qt::Key_Tab);
    ASSERT_TRUE(p().datosModificados());
    // The window's own close ends the program at once, by the same exception CERRAR throws.
    EXPECT_THROW(p().close(), ui::ProgramaTerminado);
    EXPECT_EQ(ui_.terminado(), 0);
    EXPECT_TRUE(ui_.mensajes().empty());
    // The INI file is still empty: this path writes no entry, unlike CERRAR.
    EXPECT_EQ(textoIni(), QString());
}

TEST_F(ComandosPantalla, TheIniEntryGoesToTheSectionOfTheCompanyName) {
    cargar();
    terminaCon("CERRAR");
    // Splits on CRLF or LF and drops blank lines, so the check does not depend on the file's line
    // endings.
    const QStringList lineas = textoIni().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // The section name is the company name ("EMPRESA DEMO S.A."), with the entry written beneath
    // it.
    EXPECT_EQ(lineas, QStringList({QStringLiteral("[EMPRESA DEMO S.A.]"), kEntradaIni}));
}

TEST_F(ComandosPantalla, WithoutACompanyNameTheIniSectionIsABlank) {
    // Removes the company name, the row that names the INI section.
    empresa().ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'nombre'"));
    cargar();
    ui_.responder(ui::respuesta::Aceptar);
    comando("GRABAR");  // nothing changed: the fields validate and the record is saved again
    EXPECT_EQ(mensajes(), QStringList({"Aviso al operador!|Grabacion Finalizada"}));
    const QStringList lineas = textoIni().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // The blank name is trimmed, as Windows writes a new section.
    EXPECT_EQ(lineas, QStringList({QStringLiteral("[]"), kEntradaIni}));
}

// F4 then Enter, as typed, in the real message box: No is the default and the record stays.
TEST_F(ComandosPantalla, F4ThenEnterKeepsTheRecord) {
    cargar();
    // The window is shown and activated so that real key events reach its widgets and the real
    // message box.
    p().show();
    p().activateWindow();
    enfocar(0);
    ui::InteraccionQt qt;
    // Installs the real Qt interaction and keeps the previous one, so it can be put back once F4
    // returns.
    ui::Interaccion* anterior = ui::establecerInteraccion(&qt);
    QString visto;
    // The zero-delay timer fires inside the modal message box's event loop, which the F4 key press
    // below blocks in.
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a modal box nothing is pressed; visto stays empty and the expectation below
        // fails.
        if (!caja) return;
        visto = caja->text();
        QWidget* foco = QApplication::focusWidget();
        // Enter goes to the widget that has the focus, which is the default button. Enter
        // therefore picks whatever the box made the default.
        QTest::keyClick(foco ? foco : caja, Qt::Key_Return);
        // If Enter did not close the box, reject() closes it, so the key press on F4 can return.
        if (caja->isVisible()) caja->reject();
    });
    QTest::keyClick(campo(0), Qt::Key_F4);
    // Puts back the test interaction before the assertions.
    ui::establecerInteraccion(anterior);
    EXPECT_EQ(visto, QStringLiteral("Desea Eliminar los Parametros"));
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringLiteral("1"));
    // The field still shows the stored code, so the screen was not cleared.
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
}

TEST_F(ComandosPantalla, DeleteAsksFirstAndASecondDeleteChangesNothing) {
    cargar();
    // Answering No must leave the row and the fields as they were.
    ui_.responder(ui::respuesta::No);
    comando("BORRAR");
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringLiteral("1"));
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Desea Eliminar los Parametros"));
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Aviso al Operador..."));
    // The delete question defaults to its second button, No.
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SiNo | ui::estilo::BotonPorDefecto2);

    // The first pass deletes the row; the second finds nothing to delete and must leave the same
    // empty state.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ui_.olvidarMensajes();
        ui_.responder(ui::respuesta::Si);
        // The Aceptar answer is queued only on the first pass, the only pass that shows the
        // "deleted" notice.
        if (vez == 1) ui_.responder(ui::respuesta::Aceptar);
        comando("BORRAR");
        // The delete says it was done; a second one finds nothing to delete.
        QStringList esperados{"Aviso al Operador...|Desea Eliminar los Parametros"};
        if (vez == 1) {
            esperados << QStringLiteral("Aviso al operador!|Los parámetros se eliminaron.\r\nPara recuperarlos: "
                                        "Historial (F7), elija la eliminación y pulse Restaurar.");
        }
        EXPECT_EQ(mensajes(), esperados);
        EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringLiteral("0"));
        // All 38 fields are empty after each pass.
        for (int i = 0; i < 38; ++i) EXPECT_EQ(campo(i)->text(), QString()) << i;
        // No description is left beside an emptied field.
        for (int j = 0; j < 28; ++j) {
            // All 28 labels read "..." after the delete, including labels 22 to 27, which start as
            // ".....".
            EXPECT_EQ(p().lblDescripcion(j)->text(), QStringLiteral("...")) << j;
            EXPECT_EQ(p().lblDescripcion(j)->toolTip(), QString()) << j;
        }
    }
}

TEST_F(ComandosPantalla, DeleteOnATableThatWasEmptyAtLoadLeavesTheFields) {
    // The table is emptied before loading, so the screen loads with no record.
    empresa().ejecutar(QStringLiteral("DELETE FROM Ta_Parfisca"));
    cargar();
    poner(0, QStringLiteral("1.1.04.01"));
    ui_.responder(ui::respuesta::Si);
    comando("BORRAR");
    // With no row loaded, the delete leaves the typed value in place.
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
    // Only the question was shown; no "deleted" notice followed.
    EXPECT_EQ(ui_.mensajes().size(), 1u);
}
