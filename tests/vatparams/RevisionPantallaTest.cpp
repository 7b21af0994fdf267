// The health check on the screen: the fields' marks on load and after Enter, the Revisar
// list that goes to a field, and the question a save asks when an account breaks the entries.
#include "DialogoModal.h"
#include "EntornoPantalla.h"

#include "suitelib/utilorb/UtilOrb.h"
#include "vatparams/Frm_RevisionCuentas.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using vatparams::Frm_RevisionCuentas;
using vatparams::ProblemaCuenta;

namespace {

// Field 33 is "Cuenta de IVA (Adicional 1)" (CFI_IVARI1), field 21 the sales "Cuenta de IVA".
constexpr int kAdicional1 = 33;
constexpr int kIvaVentas = 21;
constexpr int kIvaCompras = 0;
const QString kTitulo = QStringLiteral("1.1.04");

class RevisionPantalla : public EntornoPantalla {
protected:
    QColor colorTexto(int i) { return campo(i)->palette().color(QPalette::Text); }
    bool marcado(int i) {
        for (QAction* a : campo(i)->actions()) {
            if (a->objectName().startsWith(QLatin1String("marca_")) && a->isVisible()) return true;
        }
        return false;
    }
    QStringList marcados() {
        QStringList r;
        for (int i = 0; i < 38; ++i) {
            if (marcado(i)) r << QString::number(i);
        }
        return r;
    }
    void enter(int i, const QString& codigo) {
        enfocar(i);
        poner(i, codigo);
        QTest::keyClick(campo(i), Qt::Key_Return);
    }
    QString guardado(const QString& columna) {
        return empresa().valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM Ta_Parfisca"));
    }
};

TEST_F(RevisionPantalla, TheLoadMarksAStoredHeadingInRedWithItsProblem) {
    empresa().ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04'"));
    cargar();
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(marcados(), QStringList({QString::number(kAdicional1)}));
    EXPECT_EQ(colorTexto(kAdicional1), Frm_RevisionCuentas::ColorError);
    EXPECT_EQ(campo(kAdicional1)->toolTip(), QStringLiteral("La cuenta 1.1.04 es un título y no recibe imputaciones"));
    EXPECT_NE(colorTexto(kIvaCompras), Frm_RevisionCuentas::ColorError);
}

// The focus colour repaints a field's background; the mark's text colour stays with the
// field it belongs to, and an unmarked field never takes it.
TEST_F(RevisionPantalla, TheMarkColourSurvivesFocusMovesAndStaysOnItsField) {
    empresa().ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04'"));
    cargar();
    const QColor normal = colorTexto(kIvaCompras);
    for (int i : {kAdicional1, kIvaCompras, kAdicional1 - 1, kAdicional1, kIvaCompras}) {
        enfocar(i);
        EXPECT_EQ(colorTexto(kAdicional1), Frm_RevisionCuentas::ColorError) << "focus on " << i;
        EXPECT_EQ(colorTexto(kIvaCompras), normal) << "focus on " << i;
        EXPECT_EQ(colorTexto(kAdicional1 - 1), normal) << "focus on " << i;
    }
}

TEST_F(RevisionPantalla, EnterMarksTheFieldAndTheRoleItMustDifferFromAndClearsThemWhenFixed) {
    cargar();
    ASSERT_TRUE(marcados().isEmpty());
    // The sales VAT account set to the purchases one: both are the same account now, and
    // an asset where a liability is expected.
    enter(kIvaVentas, campo(kIvaCompras)->text());
    EXPECT_EQ(marcados(), QStringList({"0", "4", "21", "34"}));  // both columns, on every field they have
    EXPECT_EQ(colorTexto(kIvaVentas), Frm_RevisionCuentas::ColorAviso);
    EXPECT_TRUE(campo(kIvaVentas)->toolTip().contains(QStringLiteral("se espera una cuenta del Pasivo")));
    EXPECT_TRUE(campo(kIvaCompras)->toolTip().contains(QStringLiteral("también está en «Ventas - Cuenta de IVA»")));
    EXPECT_TRUE(ui_.mensajes().empty());

    enter(kIvaVentas, QStringLiteral("2.1.04.01"));
    EXPECT_TRUE(marcados().isEmpty()) << marcados().join(u',').toStdString();
    EXPECT_TRUE(campo(kIvaCompras)->toolTip().isEmpty());
}

TEST_F(RevisionPantalla, F9ListsTheProblemsAndAClickGoesToTheField) {
    empresa().ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04', CB_RETGAN = ''"));
    cargar();
    enfocar(kIvaCompras);
    QStringList filas;
    alMostrarse<Frm_RevisionCuentas>(
        [&](Frm_RevisionCuentas& d) {
            for (int i = 0; i < d.lista()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* f = d.lista()->topLevelItem(i);
                filas << QStringList({f->text(0), f->text(1), f->text(2), f->text(3)}).join(u'|');
            }
            QTreeWidgetItem* titulo = d.lista()->topLevelItem(0);
            d.lista()->scrollToItem(titulo);
            QTest::mouseClick(d.lista()->viewport(), Qt::LeftButton, {},
                              d.lista()->visualItemRect(titulo).center());
        },
        "account check list");
    QTest::keyClick(campo(kIvaCompras), Qt::Key_F9);
    EXPECT_EQ(filas, QStringList({
                         "Asientos Modelo Compras|Compras - Cuenta de IVA (Adicional 1)|1.1.04|Error: Título",
                         "Asientos Modelo Ventas|Cobranzas - Retención Impuesto a las Ganancias||Aviso: Sin cuenta",
                     }));
    EXPECT_EQ(p().SSTab1()->currentIndex(), 0);
    // The screen's focus (the window itself is active again once the list has closed).
    EXPECT_EQ(p().focusWidget(), campo(kAdicional1));
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(RevisionPantalla, F9WithoutProblemsSaysSo) {
    cargar();
    ui_.responder(ui::respuesta::Aceptar);
    QTest::keyClick(campo(kIvaCompras), Qt::Key_F9);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto,
              QStringLiteral("Las cuentas están en el plan de cuentas, son imputables y no hay avisos."));
}

TEST_F(RevisionPantalla, SavingAHeadingAsksAndEachAnswerDoesWhatItSays) {
    cargar();
    const QString antes = guardado(QStringLiteral("CFI_IVARI1"));
    enter(kAdicional1, kTitulo);
    ASSERT_TRUE(ui_.mensajes().empty());
    const QString pregunta = QStringLiteral(
        "Con estas cuentas el sistema no podrá generar los asientos:\r\n\r\n"
        "- Compras - Cuenta de IVA (Adicional 1) (Asientos Modelo Compras): La cuenta 1.1.04 es un título y no recibe "
        "imputaciones\r\n\r\n¿Graba de todos modos?");

    // No: nothing saved, the changes still pending, the focus on the field.
    enfocar(kIvaCompras);
    ui_.responder(ui::respuesta::No);
    p().UtilOrb1_Comando(suitelib::UtilOrb::Grabar);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, pregunta);
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SiNo | ui::estilo::Exclamacion | ui::estilo::BotonPorDefecto2);
    EXPECT_EQ(guardado(QStringLiteral("CFI_IVARI1")), antes);
    EXPECT_TRUE(p().datosModificados());
    EXPECT_EQ(QApplication::focusWidget(), campo(kAdicional1));
    EXPECT_TRUE(textoIni().contains(QStringLiteral("Parametros de I.V.A.")));

    // Yes: saved as typed, with the usual message after the question.
    ui_.olvidarMensajes();
    ui_.responder(ui::respuesta::Si);
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(suitelib::UtilOrb::Grabar);
    ASSERT_EQ(ui_.mensajes().size(), 2u);
    EXPECT_EQ(ui_.mensajes()[0].texto, pregunta);
    EXPECT_EQ(ui_.mensajes()[1].texto, QStringLiteral("Grabacion Finalizada"));
    EXPECT_EQ(guardado(QStringLiteral("CFI_IVARI1")), kTitulo);
    EXPECT_FALSE(p().datosModificados());
    EXPECT_TRUE(marcado(kAdicional1));
}

TEST_F(RevisionPantalla, WarningsDoNotStopASave) {
    cargar();
    enter(kIvaVentas, campo(kIvaCompras)->text());
    ui_.olvidarMensajes();
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(suitelib::UtilOrb::Grabar);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Grabacion Finalizada"));
    EXPECT_EQ(guardado(QStringLiteral("DFI_IVARI")), QStringLiteral("1.1.04.01"));
}

}  // namespace
