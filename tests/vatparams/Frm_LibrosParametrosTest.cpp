// The parameter screen offscreen: texts, placement, keyboard order, focus colour, field events, toolbar.
#include "vatparams/Frm_LibrosParametros.h"

#include "suitelib/ClsControles.h"
#include "suitelib/utilorb/UtilOrb.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using vatparams::DisenoParametros;
using vatparams::Frm_LibrosParametros;
using suitelib::UtilOrb;

namespace {

// The screen with every field event recorded as "Event(index)".
class PantallaRegistrada : public Frm_LibrosParametros {
public:
    // Field events and toolbar command names, in the order they arrive.
    QStringList eventos;
    QStringList comandos;
    int rechazar = -1;        // field whose validation refuses to let the focus go
    bool mayusculas = false;  // key press upper-cases letters and drops '#'

    // Both focus hooks record the event and then call the base, so the base handling, such as the
    // focus colour, still runs.
    void Text1_GotFocus(int i) override { eventos << QStringLiteral("GotFocus(%1)").arg(i); Frm_LibrosParametros::Text1_GotFocus(i); }
    void Text1_LostFocus(int i) override { eventos << QStringLiteral("LostFocus(%1)").arg(i); Frm_LibrosParametros::Text1_LostFocus(i); }
    // Does not call the base, so the only outcome is the refusal for field rechazar; with -1, no
    // field refuses.
    void Text1_Validate(int i, bool& cancelar) override {
        eventos << QStringLiteral("Validate(%1)").arg(i);
        cancelar = i == rechazar;
    }
    // Only Enter is recorded, so other keys leave eventos unchanged.
    void Text1_KeyDown(int i, int tecla, Qt::KeyboardModifiers) override {
        if (tecla == Qt::Key_Return) eventos << QStringLiteral("KeyDown(%1,Enter)").arg(i);
    }
    void Text1_KeyPress(int, QChar& c) override {
        if (!mayusculas) return;
        // A null QChar stands for a dropped key; digits and punctuation pass through unchanged by
        // toUpper.
        c = c == u'#' ? QChar() : c.toUpper();
    }
    void Text1_MouseDown(int i, Qt::MouseButton b, Qt::KeyboardModifiers s, const QPointF& p) override {
        eventos << QStringLiteral("MouseDown(%1,%2)").arg(i).arg(b == Qt::RightButton ? "right" : "left");
        Frm_LibrosParametros::Text1_MouseDown(i, b, s, p);
    }
    // Records the command without calling the base, so no toolbar command acts on the screen.
    void UtilOrb1_Comando(const QString& nombre) override { comandos << nombre; }
};

// Focus events need an active window, so every test starts with the screen shown and active.
class PantallaParametros : public ::testing::Test {
protected:
    void SetUp() override {
        pantalla.show();
        pantalla.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla));
    }
    // Focus on a field as a click would, and forget what that produced.
    void enfocar(int indice) {
        // The tab is switched before setFocus, since a field on a hidden page cannot take the
        // focus.
        pantalla.SSTab1()->setCurrentIndex(DisenoParametros::campo(indice).solapa);
        pantalla.Text1(indice)->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), pantalla.Text1(indice));
        pantalla.eventos.clear();
    }
    // The Base palette role is where the focus colour shows.
    QColor fondo(int indice) const { return pantalla.Text1(indice)->palette().color(QPalette::Base); }

    PantallaRegistrada pantalla;
};

// One expected field: Text1 index, bound column, tab, frame object name, caption, lblDescripcion
// index, and position in keyboard order. Position 13 belongs to the tab strip, so no row has it.
struct Fila {
    int campo;
    const char* columna;
    int solapa;
    const char* marco;
    const char16_t* leyenda;  // nullptr: none
    int descripcion;          // -1: none
    int orden;
};
// The screen as the users know it.
const Fila kFilas[] = {
    {11, "C_CFI_CTACPRA", 0, "Frame_P", u"Cuenta de Compras a Imputar por Omisión", 0, 0},
    {13, "C_CFI_DESCUENTO", 0, "Frame_P", u"Cuenta para Descuentos obtenidos", 1, 1},
    {12, "C_CFI_IMPINT", 0, "Frame_P", u"Cuenta para Impuestos Internos", 2, 2},
    {0, "CFI_IVARI", 0, "Frame_P", u"Cuenta de IVA ", 3, 3},
    {1, "C_CFI_PERCIVA", 0, "Frame_P", u"Percepción I.V.A.", 4, 4},
    {3, "C_CFI_PERCIB", 0, "Frame_P", u"Percepción de Impuestos S/Ingresos Brutos", 5, 5},
    {2, "C_CFI_PERCGAN", 0, "Frame_P", u"Percepción Impuesto a las Ganancias", 6, 6},
    {33, "CFI_IVARI1", 0, "Frame_P", u"Cuenta de IVA (Adicional 1)", 23, 7},
    {32, "CFI_IVARI2", 0, "Frame_P", u"Cuenta de IVA (Adicional 2)", 24, 8},
    {19, "PG_DESCUENTO", 0, "Frame_O", u"Cuenta para Descuentos obtenidos", 7, 9},
    {16, "PG_RETIVA", 0, "Frame_O", u"Retención I.V.A.", 8, 10},
    {15, "PG_RETIB", 0, "Frame_O", u"Retención de Impuestos S/Ingresos Brutos", 9, 11},
    {14, "PG_RETGAN", 0, "Frame_O", u"Retención Impuesto a las Ganancias", 10, 12},
    {24, "V_DFI_CTAVTA", 1, "Frame_S", u"Cuenta de Ventas a Imputar por Omisión", 11, 14},
    {23, "V_DFI_DESCUENTO", 1, "Frame_S", u"Cuenta para Descuentos otorgados", 12, 15},
    {22, "V_DFI_IMPINT", 1, "Frame_S", u"Cuenta para Impuestos Internos", 13, 16},
    {21, "DFI_IVARI", 1, "Frame_S", u"Cuenta de IVA ", 14, 17},
    {20, "V_DFI_PERCIVA", 1, "Frame_S", u"Percepción I.V.A.", 15, 18},
    {18, "V_DFI_PERCIB", 1, "Frame_S", u"Percepción de Impuestos S/Ingresos Brutos", 16, 19},
    {17, "V_DFI_PERCGAN", 1, "Frame_S", u"Percepción Impuesto a las Ganancias", 17, 20},
    {25, "CB_DESCUENTO", 1, "Frame_C", u"Cuenta para Descuentos otorgados", 18, 21},
    {26, "CB_RETIVA", 1, "Frame_C", u"Retención I.V.A.", 19, 22},
    {27, "CB_RETIB", 1, "Frame_C", u"Retención de Impuestos S/Ingresos Brutos", 20, 23},
    {28, "CB_RETGAN", 1, "Frame_C", u"Retención Impuesto a las Ganancias", 21, 24},
    {34, "CFI_IVARI", 2, "Frame_LC", nullptr, 22, 25},
    {31, "CFI_IVARI3", 2, "Frame_LC", nullptr, 25, 26},
    {30, "CFI_IVARI4", 2, "Frame_LC", nullptr, 26, 27},
    {29, "CFI_IVARI5", 2, "Frame_LC", nullptr, 27, 28},
    {35, "CFI_RETPERC", 2, "Frame_LC", u"I.V.A. Retención/Percepción", -1, 29},
    {36, "CFI_RETIBTOS", 2, "Frame_LC", u"Percepción de Impuestos S/Ingresos Brutos", -1, 30},
    {37, "CFI_RETIGAN", 2, "Frame_LC", u"Retención Impuesto a las Ganancias", -1, 31},
    {4, "DFI_IVARI", 2, "Frame_LV", u"I.V.A. Débito Fiscal Responsable Inscripto", -1, 32},
    {5, "DFI_IVARNI", 2, "Frame_LV", u"I.V.A. Débito Fiscal Responsable No Inscripto", -1, 33},
    {6, "DFI_IVAREC", 2, "Frame_LV", u"I.V.A. Débito Fiscal  R.N.I. Acrecentamiento", -1, 34},
    {7, "DFI_RETPERC", 2, "Frame_LV", u"I.V.A. Retenciones/Percepciones", -1, 35},
    {8, "DFI_RETIBTOS", 2, "Frame_LV", u"Percepción de Impuestos S/Ingresos Brutos", -1, 36},
    {9, "DFI_IVARM", 2, "Frame_LV", u"Responsable Monotributo", -1, 37},
    {10, "DFI_IVACF", 2, "Frame_LV", u"Consumidores Finales", -1, 38},
};

// The nearest QGroupBox above the widget, or nullptr when there is none.
QGroupBox* marcoDe(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* g = qobject_cast<QGroupBox*>(p)) return g;
    }
    return nullptr;
}

// Types text key by key, letters outside ASCII included.
void teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Qt key codes for letters are the upper-case letters, so 'ñ' is sent as the code of 'Ñ'.
        // The event text still carries the character as typed.
        const int tecla = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        // sendEvent delivers each press and release synchronously, in order.
        QApplication::sendEvent(w, &abajo);
        QApplication::sendEvent(w, &arriba);
    }
}

// Left edge of a widget in window coordinates.
int izquierda(QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); }

}  // namespace

TEST_F(PantallaParametros, WindowTabsFramesAndNotesCarryTheirTexts) {
    EXPECT_EQ(pantalla.windowTitle(), QStringLiteral("Parámetros de I.V.A. - Asientos Módelo para Compras y Ventas"));
    ASSERT_EQ(pantalla.SSTab1()->count(), 3);
    EXPECT_EQ(pantalla.SSTab1()->objectName(), QStringLiteral("SSTab1"));
    EXPECT_EQ(pantalla.SSTab1()->tabText(0), QStringLiteral("Asientos Modelo Compras"));
    EXPECT_EQ(pantalla.SSTab1()->tabText(1), QStringLiteral("Asientos Modelo Ventas"));
    EXPECT_EQ(pantalla.SSTab1()->tabText(2), QStringLiteral("Version Anterior"));
    EXPECT_EQ(pantalla.SSTab1()->currentIndex(), 0);
    EXPECT_EQ(pantalla.UtilOrb1()->objectName(), QStringLiteral("UtilOrb1"));
    EXPECT_EQ(pantalla.findChild<UtilOrb*>(QStringLiteral("UtilOrb1")), pantalla.UtilOrb1());

    using vatparams::Marco;
    // The two frames on the third tab have empty titles.
    const struct { Marco m; int solapa; const char16_t* titulo; } marcos[] = {
        {Marco::P, 0, u"Facturas/Créditos/Débitos"}, {Marco::O, 0, u"Pagos/Ordenes de Pago"},
        {Marco::S, 1, u"Facturas/Créditos/Débitos"}, {Marco::C, 1, u"Cobranzas"},
        {Marco::LV, 2, u""}, {Marco::LC, 2, u""}};
    for (const auto& m : marcos) {
        QGroupBox* g = pantalla.marco(m.m);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->title(), QString::fromUtf16(m.titulo));
        EXPECT_TRUE(pantalla.SSTab1()->widget(m.solapa)->isAncestorOf(g)) << g->objectName().toStdString();
    }

    const QString notaAsientos = QStringLiteral(
        "Estas cuentas son utilizadas por el sistema para generar los asientos por Compras, Pagos, Ventas y "
        "Cobranzas, salvo que se especifiquen otras cuentas en los Asientos Modelos por Motivos de Compra y Venta. ");
    EXPECT_EQ(pantalla.nota(0)->text(), notaAsientos);
    EXPECT_EQ(pantalla.nota(1)->text(), notaAsientos);
    EXPECT_EQ(pantalla.nota(2)->text(), QStringLiteral("Estas cuentas se mantienen unicamente por compatibilidad con "
                                                       "versiones anteriores del Sistema, no es necesario completarlas."));
    // Each tab holds its own note, and the note's text colour must reach 4.5:1 against the window
    // colour.
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(pantalla.SSTab1()->widget(s)->isAncestorOf(pantalla.nota(s)));
        // Readable: contrast of at least 4.5:1 against the window.
        const QPalette& p = pantalla.nota(s)->palette();
        EXPECT_GE(Frm_LibrosParametros::contraste(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5);
    }
}

TEST_F(PantallaParametros, FieldsBoundToOneColumnAlwaysShowOneText) {
    int pares = 0;
    // Every ordered pair of distinct fields that share a column, ignoring case. Writing to one
    // field must show in the other, and clearing it must clear both.
    for (int a = 0; a < DisenoParametros::CantidadCampos; ++a) {
        for (int b = 0; b < DisenoParametros::CantidadCampos; ++b) {
            if (a == b ||
                DisenoParametros::campo(a).columna.compare(DisenoParametros::campo(b).columna, Qt::CaseInsensitive) != 0)
                continue;
            ++pares;
            pantalla.Text1(a)->setText(QStringLiteral("X%1").arg(a));
            EXPECT_EQ(pantalla.Text1(b)->text(), QStringLiteral("X%1").arg(a)) << a << " -> " << b;
            pantalla.Text1(a)->clear();
            EXPECT_EQ(pantalla.Text1(b)->text(), QString()) << a << " -> " << b;
        }
    }
    // Two shared columns, each counted in both directions: 2 × 2 = 4.
    EXPECT_EQ(pares, 4);  // CFI_IVARI (0, 34) and DFI_IVARI (4, 21), both ways
}

// Counts the pixels of the Highlight colour inside the current tab's rectangle, first with a field
// focused and then with the strip focused.
TEST_F(PantallaParametros, TheTabStripShowsAFocusMarkWhileItHoldsTheFocus) {
    pantalla.show();
    pantalla.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla));
    QTabBar* tira = pantalla.SSTab1()->tabBar();
    const QColor marca = tira->palette().color(QPalette::Highlight);
    auto pixelesDeMarca = [&] {
        const QImage imagen = tira->grab(tira->tabRect(tira->currentIndex())).toImage();
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) n += QColor(imagen.pixel(x, y)) == marca;
        return n;
    };
    // A field takes the focus first, so the baseline count is the strip without its mark.
    pantalla.Text1(14)->setFocus(Qt::TabFocusReason);
    const int sinFoco = pixelesDeMarca();
    tira->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tira->hasFocus());
    // A frame around the tab: at least its two long sides.
    EXPECT_GT(pixelesDeMarca() - sinFoco, 2 * tira->tabRect(tira->currentIndex()).width() - 20);
}

TEST(NotaPantalla, KeepsAReadableContrastOnAnyBackground) {
    // Light, near-white and dark backgrounds. Caption text is black when lightness is above 128
    // and white otherwise. The note palette must keep 4.5:1 contrast against each background.
    for (const QColor& fondo : {QColor(Qt::white), QColor(0xef, 0xef, 0xef), QColor(0x30, 0x30, 0x30)}) {
        QPalette p;
        p.setColor(QPalette::Window, fondo);
        p.setColor(QPalette::WindowText, fondo.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white));
        const QPalette nota = Frm_LibrosParametros::paletaNota(p);
        EXPECT_GE(Frm_LibrosParametros::contraste(nota.color(QPalette::WindowText), fondo), 4.5) << fondo.name().toStdString();
        EXPECT_NE(nota.color(QPalette::WindowText), p.color(QPalette::WindowText));  // still softer than the captions
    }
}

TEST_F(PantallaParametros, EveryFieldSitsInItsFrameWithItsCaptionColumnAndLabel) {
    // For each row, checks the object name Text1_N, the column and lookup table properties, the
    // frame, the tab, and the keyboard position. When present, it also checks the caption and the
    // description label.
    for (const Fila& f : kFilas) {
        SCOPED_TRACE(f.campo);
        pantalla.SSTab1()->setCurrentIndex(f.solapa);  // hidden pages are not laid out
        QLineEdit* campo = pantalla.Text1(f.campo);
        EXPECT_EQ(campo->objectName(), QStringLiteral("Text1_%1").arg(f.campo));
        EXPECT_EQ(campo->property("NombreCampo").toString(), QString::fromLatin1(f.columna));
        EXPECT_EQ(campo->property("TablaConsulta").toString(), QStringLiteral("MA_CUENTAS"));
        ASSERT_NE(marcoDe(campo), nullptr);
        EXPECT_EQ(marcoDe(campo)->objectName(), QString::fromLatin1(f.marco));
        EXPECT_TRUE(pantalla.SSTab1()->widget(f.solapa)->isAncestorOf(campo));
        EXPECT_EQ(pantalla.controlEnOrden(f.orden), campo);

        QLabel* leyenda = pantalla.leyenda(f.campo);
        if (f.leyenda) {
            ASSERT_NE(leyenda, nullptr);
            EXPECT_EQ(leyenda->text(), QString::fromUtf16(f.leyenda));
            EXPECT_EQ(marcoDe(leyenda), marcoDe(campo));
            EXPECT_LT(izquierda(leyenda), izquierda(campo));
        } else {
            EXPECT_EQ(leyenda, nullptr);
        }
        // A row with descripcion -1 has no description label to check.
        if (f.descripcion >= 0) {
            QLabel* d = pantalla.lblDescripcion(f.descripcion);
            EXPECT_EQ(d->property("NombreCampo").toString(), QString::fromLatin1(f.columna));
            EXPECT_EQ(d->property("CampoDescripcion").toString(), QStringLiteral("Descripcion"));
            EXPECT_EQ(marcoDe(d), marcoDe(campo));
            // In place of a caption where there is none, on the right otherwise.
            if (f.leyenda) EXPECT_GT(izquierda(d), izquierda(campo));
            else EXPECT_LT(izquierda(d), izquierda(campo));
        }
    }
}

TEST_F(PantallaParametros, ControlArraysAreFoundByColumnTheSuiteWay) {
    // Fields 0 and 34 share CFI_IVARI, and fields 4 and 21 share DFI_IVARI. Without the flag the
    // lower index comes back, and the lookup ignores case. With true the higher index comes back.
    const auto& controles = suitelib::ClsControles::compartido();
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("cfi_ivari"), pantalla.Text1()), 0);
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("CFI_IVARI"), pantalla.Text1(), true), 34);
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("DFI_IVARI"), pantalla.Text1(), true), 21);
    // Description labels 3 and 22 are both bound to CFI_IVARI. DFI_IVARNI has no description
    // label, hence -1.
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("CFI_IVARI"), pantalla.lblDescripcion()), 3);
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("CFI_IVARI"), pantalla.lblDescripcion(), true), 22);
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("PG_RETGAN"), pantalla.lblDescripcion()), 10);
    EXPECT_EQ(controles.IndiceControl(QStringLiteral("DFI_IVARNI"), pantalla.lblDescripcion()), -1);
}

TEST_F(PantallaParametros, DescriptionLabelsStartWithTheirDotsAndShowWhole) {
    // Labels 0 to 21 start with three dots and labels 22 to 27 with five.
    for (int j = 0; j < 28; ++j) {
        EXPECT_EQ(pantalla.lblDescripcion(j)->text(), j < 22 ? QStringLiteral("...") : QStringLiteral(".....")) << j;
    }
    EXPECT_EQ(pantalla.lblDescripcion(3)->property("NombreCampo"), pantalla.lblDescripcion(22)->property("NombreCampo"));
    // Every caption fits its label at the default window size.
    for (int s = 0; s < 3; ++s) {
        pantalla.SSTab1()->setCurrentIndex(s);
        for (const Fila& f : kFilas) {
            QLabel* l = pantalla.leyenda(f.campo);
            if (f.solapa != s || !l) continue;
            EXPECT_GE(l->width(), l->sizeHint().width()) << f.campo;
        }
        // The note is at least as tall as its wrapped text needs at its current width.
        EXPECT_GE(pantalla.nota(s)->height(), pantalla.nota(s)->heightForWidth(pantalla.nota(s)->width())) << s;
    }
}

TEST_F(PantallaParametros, TabWalksTheFieldsInKeyboardOrderWithTheTabStripAtThirteen) {
    // Field 11 is position 0. Thirty-nine Tabs walk positions 1 to 38 and wrap back to 0 (39 %
    // 39).
    enfocar(11);
    for (int paso = 1; paso <= 39; ++paso) {
        const int posicion = paso % 39;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* esperado = pantalla.controlEnOrden(posicion);
        ASSERT_EQ(QApplication::focusWidget(), esperado) << "position " << posicion;
        if (posicion == 13) {
            EXPECT_EQ(esperado, pantalla.SSTab1()->tabBar());
        } else {
            // Past the tab strip, position p matches kFilas[p - 1]. For example, position 14 is
            // kFilas[13]: field 24 on tab 1.
            EXPECT_EQ(pantalla.SSTab1()->currentIndex(), kFilas[posicion < 13 ? posicion : posicion - 1].solapa);
            EXPECT_EQ(esperado, pantalla.Text1(kFilas[posicion < 13 ? posicion : posicion - 1].campo));
        }
    }
    // Backwards across the wrap: from the first field to the last one, on its tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), pantalla.Text1(10));
    EXPECT_EQ(pantalla.SSTab1()->currentIndex(), 2);
}

TEST_F(PantallaParametros, FocusedFieldIsCyanAndTheOthersWhite) {
    // Field 0 is position 3, and one Tab reaches field 1 at position 4. The base hooks must paint
    // only the focused field of all 38.
    EXPECT_EQ(Frm_LibrosParametros::ColorConFoco, QColor(0, 255, 255));
    enfocar(0);
    EXPECT_EQ(fondo(0), QColor(0, 255, 255));
    for (int i = 1; i < 38; ++i) EXPECT_EQ(fondo(i), QColor(Qt::white)) << i;
    QTest::keyClick(pantalla.Text1(0), Qt::Key_Tab);  // to field 1
    EXPECT_EQ(fondo(0), QColor(Qt::white));
    EXPECT_EQ(fondo(1), QColor(0, 255, 255));
    EXPECT_EQ(pantalla.campoActual(), 1);
    // Validation runs before the focus leaves, and the old field loses the focus before the new
    // one gets it.
    EXPECT_EQ(pantalla.eventos, QStringList({"Validate(0)", "LostFocus(0)", "GotFocus(1)"}));
}

// Field 28 is position 24, and position 25 is field 34 on tab 2. A refusal keeps the focus, the
// tab and the cyan colour, and only Validate is recorded.
TEST_F(PantallaParametros, FieldThatRefusesValidationKeepsFocusColourAndTab) {
    enfocar(28);  // last field of the sales tab: Tab would cross to the next tab
    pantalla.rechazar = 28;
    QTest::keyClick(pantalla.Text1(28), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pantalla.Text1(28));
    EXPECT_EQ(pantalla.SSTab1()->currentIndex(), 1);
    EXPECT_EQ(fondo(28), QColor(0, 255, 255));
    EXPECT_EQ(pantalla.eventos, QStringList({"Validate(28)"}));

    pantalla.rechazar = -1;
    pantalla.eventos.clear();
    // Once the refusal is lifted, the same Tab crosses to field 34 on tab 2.
    QTest::keyClick(pantalla.Text1(28), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pantalla.Text1(34));
    EXPECT_EQ(pantalla.SSTab1()->currentIndex(), 2);
    EXPECT_EQ(pantalla.eventos, QStringList({"Validate(28)", "LostFocus(28)", "GotFocus(34)"}));
}

TEST_F(PantallaParametros, ClickingAnotherTabMovesTheFocusToThatTabsFirstField) {
    enfocar(0);
    QTabBar* tira = pantalla.SSTab1()->tabBar();
    // Clicking tab 1 puts the focus on its first field in keyboard order, field 24 at position 14.
    // Field 0 is validated and turned white on the way.
    QTest::mouseClick(tira, Qt::LeftButton, {}, tira->tabRect(1).center());
    EXPECT_EQ(pantalla.SSTab1()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), pantalla.Text1(24));
    EXPECT_EQ(pantalla.eventos, QStringList({"Validate(0)", "LostFocus(0)", "GotFocus(24)"}));
    EXPECT_EQ(fondo(0), QColor(Qt::white));
}

TEST_F(PantallaParametros, EnterReachesTheFieldAndMoveFocusActsLikeTab) {
    // Field 14 is position 12. Enter only raises KeyDown, while each moverFoco steps like Tab:
    // first to the strip at 13, then to field 24 at 14.
    enfocar(14);  // last field of the purchases tab
    QTest::keyClick(pantalla.Text1(14), Qt::Key_Return);
    EXPECT_EQ(pantalla.eventos, QStringList({"KeyDown(14,Enter)"}));
    pantalla.moverFoco();
    EXPECT_EQ(QApplication::focusWidget(), pantalla.SSTab1()->tabBar());
    pantalla.moverFoco();
    EXPECT_EQ(QApplication::focusWidget(), pantalla.Text1(24));
    EXPECT_EQ(pantalla.SSTab1()->currentIndex(), 1);
}

TEST_F(PantallaParametros, KeyPressHandlerCanReplaceOrDropTheCharacter) {
    enfocar(3);
    teclear(pantalla.Text1(3), QStringLiteral("1.a#ñ"));
    EXPECT_EQ(pantalla.Text1(3)->text(), QStringLiteral("1.a#ñ"));
    pantalla.Text1(3)->clear();
    pantalla.mayusculas = true;
    // With mayusculas set, '1' and '.' stay, 'a' becomes 'A', '#' is dropped, and 'ñ' becomes 'Ñ'.
    teclear(pantalla.Text1(3), QStringLiteral("1.a#ñ"));
    EXPECT_EQ(pantalla.Text1(3)->text(), QStringLiteral("1.AÑ"));
}

TEST_F(PantallaParametros, MouseDownReportsTheButtonAndSetsTheCurrentField) {
    enfocar(0);
    // A right click also gives the field the focus: GotFocus comes before MouseDown, and field 12
    // becomes the current field.
    QTest::mouseClick(pantalla.Text1(12), Qt::RightButton);
    EXPECT_EQ(pantalla.campoActual(), 12);
    EXPECT_TRUE(pantalla.eventos.contains(QStringLiteral("MouseDown(12,right)")));
    EXPECT_TRUE(pantalla.eventos.indexOf(QStringLiteral("GotFocus(12)")) <
                pantalla.eventos.indexOf(QStringLiteral("MouseDown(12,right)")));
}

TEST_F(PantallaParametros, KeysTypedInAFieldReachTheToolbarFirst) {
    enfocar(5);
    // F10 and Ctrl+B reach the toolbar as GRABAR and BORRAR. Plain letters raise no command and
    // are typed into the field.
    QTest::keyClick(pantalla.Text1(5), Qt::Key_F10);
    QTest::keyClick(pantalla.Text1(5), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(pantalla.Text1(5), QStringLiteral("gb"));
    EXPECT_EQ(pantalla.comandos, QStringList({"GRABAR", "BORRAR"}));
    EXPECT_EQ(pantalla.Text1(5)->text(), QStringLiteral("gb"));
    // Also while the tab strip holds the focus.
    pantalla.SSTab1()->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pantalla.SSTab1()->tabBar(), Qt::Key_Escape);
    EXPECT_EQ(pantalla.comandos.last(), QStringLiteral("CERRAR"));
}

TEST_F(PantallaParametros, ToolbarButtonsReachTheCommandHookWithoutTakingTheFocus) {
    enfocar(7);
    // Clicking a toolbar button raises the command, yet field 7 keeps the focus and no field event
    // fires.
    QTest::mouseClick(pantalla.UtilOrb1()->boton(UtilOrb::Grabar), Qt::LeftButton);
    EXPECT_EQ(pantalla.comandos, QStringList({"GRABAR"}));
    EXPECT_EQ(QApplication::focusWidget(), pantalla.Text1(7));
    EXPECT_TRUE(pantalla.eventos.isEmpty());
}

TEST_F(PantallaParametros, HabilitaBotonesTurnsTheLookupOffUntilAFieldGetsTheFocus) {
    enfocar(0);
    // Disables every command listed by comandosHabilitaBotones, so F3 raises nothing.
    pantalla.HabilitaBotones(false);
    auto* barra = pantalla.UtilOrb1();
    for (const QString& c : Frm_LibrosParametros::comandosHabilitaBotones()) EXPECT_FALSE(barra->habilitado(c)) << c.toStdString();
    QTest::keyClick(pantalla.Text1(0), Qt::Key_F3);
    EXPECT_TRUE(pantalla.comandos.isEmpty());
    // Save, delete and close stay usable.
    for (const QString& c : {UtilOrb::Grabar, UtilOrb::Borrar, UtilOrb::Cerrar}) EXPECT_TRUE(barra->boton(c)->isEnabled());

    // Tabbing to field 1 gives a field the focus, which enables Consultar again, and F3 then
    // raises CONSULTAR.
    QTest::keyClick(pantalla.Text1(0), Qt::Key_Tab);
    EXPECT_TRUE(barra->habilitado(UtilOrb::Consultar));
    QTest::keyClick(pantalla.Text1(1), Qt::Key_F3);
    EXPECT_EQ(pantalla.comandos, QStringList({"CONSULTAR"}));
}

TEST_F(PantallaParametros, FocusSetBeforeTheWindowShowsRunsGotFocusOnShow) {
    // The focus is given before the window exists on screen. Showing it must raise GotFocus
    // exactly once and paint the field cyan.
    PantallaRegistrada otra;
    otra.Text1(0)->setFocus();
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    EXPECT_EQ(otra.eventos, QStringList({"GotFocus(0)"}));
    EXPECT_EQ(otra.Text1(0)->palette().color(QPalette::Base), QColor(0, 255, 255));
}

TEST_F(PantallaParametros, CaptureWritesAPngOfTheWindow) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("pantalla.png"));
    ASSERT_TRUE(pantalla.capturarPantalla(archivo));
    QImage imagen(archivo);
    ASSERT_FALSE(imagen.isNull());
    // The image has the window's size in physical pixels, that is, its size times
    // devicePixelRatio.
    EXPECT_EQ(imagen.size(), pantalla.size() * pantalla.devicePixelRatio());
    // Writing to a folder that does not exist makes the capture return false.
    EXPECT_FALSE(pantalla.capturarPantalla(dir.filePath(QStringLiteral("no/such/folder/x.png"))));
}
