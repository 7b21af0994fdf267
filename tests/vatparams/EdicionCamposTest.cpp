// The parameter screen on the demo database: the load, Enter on a field, the key
// filter, the account lookup from a right click, the description labels.
#include "NombreCaso.h"
#include "DialogoModal.h"
#include "EntornoPantalla.h"

#include "lookup/Lib_FrmCons3.h"
#include "suitelib/utilorb/UtilOrb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using vatparams::Frm_LibrosParametros;

namespace {

const QString kInexistente = QStringLiteral("La cuenta ingresada es inexistente");

// Types text key by key, letters outside ASCII included.
void teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Qt's key code for a letter is its upper-case form, while the event text keeps the
        // character as typed. For example, 'ñ' is sent with the key of 'Ñ' and the text "ñ", so
        // the field alone decides the case. sendEvent delivers the press and the release at once,
        // with no event loop.
        const int tecla = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &abajo);
        QApplication::sendEvent(w, &arriba);
    }
}

}  // namespace

// Adds nothing to EntornoPantalla, so every test below runs on the same loaded-screen environment.
class EdicionCampos : public EntornoPantalla {};

TEST_F(EdicionCampos, LoadFillsTheFieldsAndLabelsAndLeavesTheFocusOnTheFirstField) {
    {
        // The braces end e's lifetime before cargar runs. The update puts an unknown code in one
        // column and empties another, so one label must read the inexistent marker and another the
        // dots.
        BaseSqlite e = empresa();
        e.ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET C_CFI_IMPINT = '9.9.99', PG_RETGAN = ''"));
    }
    cargar();
    // A load on the demo data raises no message box.
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(p().nombreTabla(), QStringLiteral("Ta_Parfisca"));
    // Fields 0 and 34 show one stored value, and labels 3 and 22 repeat one description.
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
    EXPECT_EQ(campo(34)->text(), QStringLiteral("1.1.04.01"));
    EXPECT_EQ(campo(10)->text(), QStringLiteral("2.1.04.05"));
    EXPECT_EQ(campo(12)->text(), QStringLiteral("9.9.99"));
    EXPECT_EQ(p().lblDescripcion(3)->text(), QStringLiteral("IVA Crédito Fiscal 21%"));
    EXPECT_EQ(p().lblDescripcion(3)->toolTip(), QStringLiteral("IVA Crédito Fiscal 21%"));
    EXPECT_EQ(p().lblDescripcion(22)->text(), QStringLiteral("IVA Crédito Fiscal 21%"));
    EXPECT_EQ(p().lblDescripcion(14)->text(), QStringLiteral("IVA Débito Fiscal"));
    EXPECT_EQ(p().lblDescripcion(2)->text(), QStringLiteral("** INEXISTENTE ***"));
    EXPECT_EQ(p().lblDescripcion(10)->text(), QStringLiteral("..."));

    // After the load the first tab is current, field 0 is both focused and current, and neither
    // the modified nor the invalid flag is set.
    EXPECT_EQ(p().SSTab1()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), campo(0));
    EXPECT_EQ(p().campoActual(), 0);
    EXPECT_FALSE(p().datosModificados());
    EXPECT_FALSE(p().cuentaInvalida());
    // The load turns the switches off; the first field's focus turns the lookup back on.
    auto* barra = p().UtilOrb1();
    // Of the commands the screen switches, only Consultar is expected on; each other one is
    // checked off by name.
    EXPECT_TRUE(barra->habilitado(suitelib::UtilOrb::Consultar));
    for (const QString& c : Frm_LibrosParametros::comandosHabilitaBotones()) {
        if (c != suitelib::UtilOrb::Consultar) {
            EXPECT_FALSE(barra->habilitado(c)) << c.toStdString();
        }
    }
}

// With no row to read, each of the 38 fields stays empty and each of the 28 labels keeps its dots.
TEST_F(EdicionCampos, AnEmptyTableLoadsNoFieldAndEveryLabelShowsDots) {
    empresa().ejecutar(QStringLiteral("DELETE FROM Ta_Parfisca"));
    cargar();
    for (int i = 0; i < 38; ++i) EXPECT_EQ(campo(i)->text(), QString()) << i;
    for (int j = 0; j < 28; ++j) EXPECT_EQ(p().lblDescripcion(j)->text(), QStringLiteral("...")) << j;
}

TEST_F(EdicionCampos, TheLoadGoesOnPastAMissingParameterTable) {
    empresa().ejecutar(QStringLiteral("DROP TABLE Ta_Parfisca"));
    // Abortar is the answer given to the single error box the failed open raises.
    ui_.responder(ui::respuesta::Abortar);  // the data layer's error on the open: leave it
    cargar();

    // Exactly one message is expected, and its text must name the missing table.
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Error de ejecución"));
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("Ta_Parfisca"))) << ui_.mensajes()[0].texto.toStdString();
    // The steps after it ran: labels, switches, first tab, focus on the first field.
    for (int j = 0; j < 28; ++j) EXPECT_EQ(p().lblDescripcion(j)->text(), QStringLiteral("...")) << j;
    // The table name is set even though opening it failed.
    EXPECT_EQ(p().nombreTabla(), QStringLiteral("Ta_Parfisca"));
    EXPECT_EQ(p().SSTab1()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), campo(0));
}

TEST_F(EdicionCampos, TheLoadGoesOnPastAnUnreadableSetUp) {
    // The suite's INI file cannot be read (a folder in its place): icon and settings are skipped.
    ASSERT_TRUE(QDir(carpeta()).mkdir(QStringLiteral("CN000p.INI")));
    cargar();
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
    EXPECT_EQ(p().lblDescripcion(3)->text(), QStringLiteral("IVA Crédito Fiscal 21%"));
    EXPECT_EQ(QApplication::focusWidget(), campo(0));
}

// Enter on field 0, which has the focus after the load (label 3; field 1 comes next).
struct CasoEnter {
    // Becomes the test name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
    const char* nombre;
    QString escrito;
    QString queda;     // the field's text afterwards
    QString etiqueta;  // label 3 afterwards
    // Chooses every expectation below: focus on field 1 or field 0, the invalid and modified
    // flags, and whether a message was recorded.
    bool valida;
};

// Runs one Enter check for each CasoEnter value.
class EnterEnCampo : public EntornoPantalla, public ::testing::WithParamInterface<CasoEnter> {};

TEST_P(EnterEnCampo, ValidatesTheCodeAndMovesOnOnlyWhenTheAccountExists) {
    const CasoEnter& c = GetParam();
    cargar();
    poner(0, c.escrito);
    // Only the failing cases expect a message box, so only they queue an answer for it.
    if (!c.valida) ui_.responder(ui::respuesta::Aceptar);
    QTest::keyClick(campo(0), Qt::Key_Return);

    EXPECT_EQ(campo(0)->text(), c.queda);
    EXPECT_EQ(p().lblDescripcion(3)->text(), c.etiqueta);
    // A valid code moves the focus on and marks the screen modified. An invalid one keeps the
    // focus, sets the invalid flag and leaves the modified flag off.
    EXPECT_EQ(QApplication::focusWidget(), c.valida ? campo(1) : campo(0));
    EXPECT_EQ(p().cuentaInvalida(), !c.valida);
    EXPECT_EQ(p().datosModificados(), c.valida);
    if (c.valida) {
        EXPECT_TRUE(ui_.mensajes().empty());
    } else {
        // The failure is reported by exactly one information box, titled for the operator.
        ASSERT_EQ(ui_.mensajes().size(), 1u);
        EXPECT_EQ(ui_.mensajes()[0].texto, kInexistente);
        EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::Informacion);
        EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Aviso al Operador..."));
    }
}

const QString kIva21 = QStringLiteral("IVA Crédito Fiscal 21%");
const QString kIva105 = QStringLiteral("IVA Crédito Fiscal 10,5%");
const QString kInexistenteEtiqueta = QStringLiteral("** INEXISTENTE ***");

INSTANTIATE_TEST_SUITE_P(
    Casos, EnterEnCampo,
    ::testing::Values(
        CasoEnter{"MainCode", QStringLiteral("1.1.04.02"), QStringLiteral("1.1.04.02"), kIva105, true},
        CasoEnter{"BlanksAround", QStringLiteral("  1.1.04.02 "), QStringLiteral("1.1.04.02"), kIva105, true},
        CasoEnter{"AlternativeCode", QStringLiteral("110402"), QStringLiteral("1.1.04.02"), kIva105, true},
        CasoEnter{"Empty", QString(), QString(), QStringLiteral("..."), true},
        // The name of the account held before goes: the unknown code must not look valid.
        CasoEnter{"Unknown", QStringLiteral("9.9.99"), QStringLiteral("9.9.99"), kInexistenteEtiqueta, false},
        CasoEnter{"Quote", QStringLiteral("1.1.04.01' OR '1'='1"), QStringLiteral("1.1.04.01' OR '1'='1"),
                  kInexistenteEtiqueta, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An empty field is a valid one: emptying the unknown code ends its failure.
TEST_F(EdicionCampos, EmptyingAnUnknownCodeEndsTheFailure) {
    // Field 12 already holds the unknown code 9.9.99 from the demo update, so Enter on it fails
    // first.
    cargar();
    enfocar(12);
    poner(12, QStringLiteral("9.9.99"));
    ui_.responder(ui::respuesta::Aceptar);
    QTest::keyClick(campo(12), Qt::Key_Return);
    ASSERT_TRUE(p().cuentaInvalida());
    ASSERT_EQ(QApplication::focusWidget(), campo(12));

    // Enter on the now empty field must clear the invalid flag, move the focus away and add no
    // second message; the count stays at one.
    poner(12, QString());
    QTest::keyClick(campo(12), Qt::Key_Return);
    EXPECT_FALSE(p().cuentaInvalida());
    EXPECT_NE(QApplication::focusWidget(), campo(12));
    EXPECT_EQ(ui_.mensajes().size(), 1u);
}

TEST_F(EdicionCampos, LeavingAnUnknownCodeWithTabKeepsTheFocusOnIt) {
    cargar();
    // The failed check keeps field 28 focused, and tab 1 stays current instead of Tab changing
    // page.
    enfocar(28);  // last field of the sales tab: Tab would cross to the next tab
    poner(28, QStringLiteral("X"));
    ui_.responder(ui::respuesta::Aceptar);
    QTest::keyClick(campo(28), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo(28));
    EXPECT_EQ(p().SSTab1()->currentIndex(), 1);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, kInexistente);
}

// No text changes here, yet leaving field 0 with Tab is enough to set the modified flag.
TEST_F(EdicionCampos, MerelyTabbingThroughAFieldMarksTheScreenModified) {
    cargar();
    ASSERT_FALSE(p().datosModificados());
    QTest::keyClick(campo(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo(1));
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.01"));
    EXPECT_TRUE(p().datosModificados());
}

// Enter validated the field and moved on; coming back, changing it and leaving validates anew.
TEST_F(EdicionCampos, AFieldChangedAfterEnterIsValidatedAgainWhenLeft) {
    cargar();
    enfocar(0);
    // The unchanged demo code is valid, so Enter moves on to field 1.
    QTest::keyClick(campo(0), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), campo(1));
    enfocar(0);
    // Only the Tab after this edit can raise the message, since the earlier Enter passed.
    poner(0, QStringLiteral("X"));
    ui_.responder(ui::respuesta::Aceptar);
    QTest::keyClick(campo(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), campo(0));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, kInexistente);
}

// Each parameter is written as the ESCRIBE_SOLO_MAYUSCULAS value before the load.
class MayusculasAlEscribir : public EntornoPantalla, public ::testing::WithParamInterface<const char*> {};

TEST_P(MayusculasAlEscribir, TypedLettersFollowTheSetting) {
    const QString valor = QLatin1String(GetParam());
    empresa().ejecutar(
        QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'ESCRIBE_SOLO_MAYUSCULAS'").arg(valor));
    cargar();
    // Clearing the field first means the typed text stands alone in it.
    campo(0)->clear();
    teclear(campo(0), QStringLiteral("1.a-ñb x"));
    // Only "NO" keeps the typed case. For "SI" and "si" letters become upper case, "ñ" included,
    // while digits, dots, hyphens and spaces stay: "1.a-ñb x" becomes "1.A-ÑB X".
    EXPECT_EQ(campo(0)->text(), valor == QLatin1String("NO") ? QStringLiteral("1.a-ñb x") : QStringLiteral("1.A-ÑB X"));
}

// "si" is named SiMinusculas; "SI" and "NO" are named by their own value.
INSTANTIATE_TEST_SUITE_P(Valores, MayusculasAlEscribir, ::testing::Values("SI", "si", "NO"),
                         [](const auto& i) { return std::string(i.param) == "si" ? std::string("SiMinusculas") : std::string(i.param); });

TEST_F(EdicionCampos, RightClickLooksTheAccountUpAndValidatesTheChoice) {
    cargar();
    responderConsulta(QStringLiteral("4.2.01.03"));
    QTest::mouseClick(campo(13), Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p()));  // back from the dialog
    EXPECT_EQ(campo(13)->text(), QStringLiteral("4.2.01.03"));
    EXPECT_EQ(p().lblDescripcion(1)->text(), QStringLiteral("Descuentos obtenidos por pronto pago"));
    // The move after field 13 lands on field 12, so the next field is not always the next index.
    EXPECT_EQ(p().campoActual(), 12);  // moved on, as Enter does
    EXPECT_EQ(QApplication::focusWidget(), campo(12));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// F3 opens the list at the field's account; Enter in the search box takes the row found.
TEST_F(EdicionCampos, TheLookupOpensAtTheFieldsAccount) {
    cargar();
    enfocar(13);
    poner(13, QStringLiteral("5.1.01.02"));
    QString abierta;
    alMostrarse<lookup::Lib_FrmCons3>([&](lookup::Lib_FrmCons3& dialogo) {
        // IndiceColumna is one-based, hence the minus one. A fatal ASSERT here returns only from
        // the lambda, not from the test.
        const int fila = dialogo.filaSeleccionada();
        const int codigo = dialogo.IndiceColumna(QStringLiteral("Codigo")) - 1;
        ASSERT_GE(fila, 0);
        ASSERT_GE(codigo, 0);
        // Records which account the list was positioned on when it opened, to compare with the
        // field's code.
        abierta = dialogo.modelo().texto(fila, codigo).trimmed();
        // Typing into the code column's search box and pressing Enter there accepts the row found.
        QComboBox* caja = dialogo.CmbSearch(codigo);
        caja->setEditText(QString());
        QTest::keyClicks(caja, QStringLiteral("4.2.01.03"));
        QTest::keyClick(caja->lineEdit(), Qt::Key_Return);
    });
    QTest::keyClick(campo(13), Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p()));
    EXPECT_EQ(abierta, QStringLiteral("5.1.01.02"));
    EXPECT_EQ(campo(13)->text(), QStringLiteral("4.2.01.03"));
}

// How the user leaves the lookup dialog without choosing.
enum class Salida { Cancelar, Escape, Cerrar };

class ConsultaCancelada : public EntornoPantalla, public ::testing::WithParamInterface<Salida> {};

TEST_P(ConsultaCancelada, LeavesTheFieldItsDescriptionAndTheScreenAsTheyWere) {
    cargar();  // on field 0, nothing validated yet
    // Captures the screen's state before the lookup so the test can show that none of it changed.
    const QString codigo = campo(0)->text();
    const QString etiqueta = p().lblDescripcion(3)->text();
    ASSERT_FALSE(codigo.isEmpty());
    ASSERT_FALSE(p().datosModificados());
    const Salida salida = GetParam();
    // salida is captured by value because the lambda runs later, once the dialog shows.
    alMostrarse<lookup::Lib_FrmCons3>([salida](lookup::Lib_FrmCons3& dialogo) {
        if (salida == Salida::Cancelar) dialogo.CmdCancelar()->click();
        if (salida == Salida::Escape) QTest::keyClick(&dialogo, Qt::Key_Escape);
        if (salida == Salida::Cerrar) dialogo.close();
    });
    QTest::keyClick(campo(0), Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p()));  // back from the dialog

    EXPECT_EQ(campo(0)->text(), codigo);
    // Field 34 shares field 0's column and must keep the same code too.
    EXPECT_EQ(campo(34)->text(), codigo);
    EXPECT_EQ(p().lblDescripcion(3)->text(), etiqueta);
    // A cancelled lookup neither marks the screen modified nor raises a message.
    EXPECT_FALSE(p().datosModificados());
    EXPECT_FALSE(p().cuentaInvalida());
    EXPECT_EQ(QApplication::focusWidget(), campo(0));
    EXPECT_TRUE(ui_.mensajes().empty());
}

std::string nombreSalida(const ::testing::TestParamInfo<Salida>& info) {
    switch (info.param) {
    case Salida::Cancelar: return "Cancelar";
    case Salida::Escape: return "Escape";
    case Salida::Cerrar: return "Cerrar";
    }
    // Reached only by a value outside the three enumerators; it keeps every path returning a name.
    return "Otra";
}

INSTANTIATE_TEST_SUITE_P(Salidas, ConsultaCancelada,
                         ::testing::Values(Salida::Cancelar, Salida::Escape, Salida::Cerrar), nombreSalida);

TEST_F(EdicionCampos, ALookupThatStopsBeforeItsDialogLeavesTheField) {
    // A one-column mask for the chart: the lookup ends with its own message, no dialog.
    cargar();
    responderConsulta(QStringLiteral("4.2.01.03"));
    QTest::mouseClick(campo(13), Qt::RightButton);  // a first lookup leaves a choice behind
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p()));
    ASSERT_EQ(campo(13)->text(), QStringLiteral("4.2.01.03"));
    // The mask is changed after the first lookup, so only the second one meets the one-column
    // mask.
    escribirMascaraCuentas(QStringLiteral("Codigo"));

    enfocar(11);
    const QString codigo = campo(11)->text();
    // The answer is for the lookup's own configuration message.
    ui_.responder(ui::respuesta::Aceptar);
    QTest::mouseClick(campo(11), Qt::RightButton);

    EXPECT_EQ(campo(11)->text(), codigo);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Debe configurar la consulta para esta tabla"));
}

TEST_F(EdicionCampos, TheInstalledAccountMaskShowsCodeDescriptionAndAlternativeCodeWithoutHeadings) {
    // Written before cargar, so the load and the lookup both read this three-column mask.
    escribirMascaraCuentas(QStringLiteral("Codigo|Descripcion|CodigoOpcional"));
    cargar();
    QStringList encabezados;
    int filas = 0;
    bool hayTitulos = true;
    alMostrarse<lookup::Lib_FrmCons3>([&](lookup::Lib_FrmCons3& dialogo) {
        encabezados = dialogo.modelo().encabezados();
        filas = dialogo.modelo().cantidadFilas();
        // Busqueda returns a one-based row, where zero or less means no match. hayTitulos is true
        // only when searching for 1.1.04 finds a row whose code is exactly 1.1.04.
        hayTitulos = dialogo.Busqueda(0, QStringLiteral("1.1.04")) > 0 &&
                     dialogo.modelo().texto(static_cast<int>(dialogo.Busqueda(0, QStringLiteral("1.1.04"))) - 1, 0) ==
                         QStringLiteral("1.1.04");
        const long fila = dialogo.Busqueda(0, QStringLiteral("1.1.04.02"));
        ASSERT_GT(fila, 0);
        // Busqueda's one-based row is made zero-based for seleccionarFila.
        dialogo.seleccionarFila(static_cast<int>(fila) - 1);
        dialogo.CmdAceptar()->click();
    });
    QTest::keyClick(campo(0), Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p()));

    EXPECT_EQ(encabezados, (QStringList{"Codigo", "Descripcion", "CodigoOpcional"}));
    // The list holds one row per account with TITULO = 0, so no title account is offered.
    EXPECT_EQ(filas, empresa().valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE TITULO = 0")).toInt());
    EXPECT_FALSE(hayTitulos);
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.02"));
    EXPECT_EQ(p().lblDescripcion(3)->text(), QStringLiteral("IVA Crédito Fiscal 10,5%"));
}

TEST_F(EdicionCampos, TheLookupOfASharedColumnFillsBothFieldsAndTheirLabel) {
    cargar();
    enfocar(21);
    responderConsulta(QStringLiteral("2.1.04.03"));
    // Sends the lookup command by name, the same path the toolbar takes, on focused field 21.
    p().UtilOrb1_Comando(QStringLiteral("CONSULTAR"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p()));
    EXPECT_EQ(campo(21)->text(), QStringLiteral("2.1.04.03"));
    // Field 4 shares the column of field 21, and both end up with the chosen code under label 14.
    EXPECT_EQ(campo(4)->text(), QStringLiteral("2.1.04.03"));
    EXPECT_EQ(p().lblDescripcion(14)->text(), QStringLiteral("IVA Débito Fiscal acrecentamiento R.N.I."));
    // The move after field 21 lands on field 20.
    EXPECT_EQ(QApplication::focusWidget(), campo(20));
}

TEST_F(EdicionCampos, AnEditInOneFieldOfAColumnShowsInTheOtherWithItsDescription) {
    cargar();
    // Typed and validated in one: the other and every label of the column follow.
    enfocar(34);
    campo(34)->clear();
    // Each keystroke is copied to field 0 before any Enter; the description labels change only
    // after validation.
    QTest::keyClicks(campo(34), QStringLiteral("1.1.04.03"));
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.03"));
    QTest::keyClick(campo(34), Qt::Key_Return);
    EXPECT_EQ(p().lblDescripcion(22)->text(), QStringLiteral("IVA Crédito Fiscal 27%"));
    EXPECT_EQ(p().lblDescripcion(3)->text(), QStringLiteral("IVA Crédito Fiscal 27%"));
    // An alternative code typed in one becomes the main code in both.
    enfocar(0);
    // The alternative code is resolved before it is copied, so field 34 gets the main code.
    poner(0, QStringLiteral("110402"));
    QTest::keyClick(campo(0), Qt::Key_Return);
    EXPECT_EQ(campo(34)->text(), QStringLiteral("1.1.04.02"));
    // Emptied: both fields, and no description left beside either.
    enfocar(0);
    // Emptying one field empties the other and returns both labels to dots, with no message.
    poner(0, QString());
    QTest::keyClick(campo(0), Qt::Key_Return);
    EXPECT_EQ(campo(34)->text(), QString());
    EXPECT_EQ(p().lblDescripcion(3)->text(), QStringLiteral("..."));
    EXPECT_EQ(p().lblDescripcion(22)->text(), QStringLiteral("..."));
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EdicionCampos, AFieldReachedByKeyboardHasItsTextSelected) {
    cargar();
    // At start-up the first field's code is selected: typing replaces it.
    EXPECT_EQ(campo(0)->selectedText(), campo(0)->text());
    QTest::keyClicks(campo(0), QStringLiteral("1.1.04.02"));
    EXPECT_EQ(campo(0)->text(), QStringLiteral("1.1.04.02"));
    // Enter moves on to a field whose code is selected too.
    QTest::keyClick(campo(0), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), campo(1));
    EXPECT_FALSE(campo(1)->text().isEmpty());
    // The field reached by Enter is checked to be non-empty first, so equal selection and text
    // means a real full selection.
    EXPECT_EQ(campo(1)->selectedText(), campo(1)->text());
    // Back with Shift+Tab as well.
    QTest::keyClick(campo(1), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), campo(0));
    EXPECT_EQ(campo(0)->selectedText(), campo(0)->text());
}
