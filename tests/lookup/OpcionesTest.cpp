// Fixed option lists of the lookup builder: pick one, or check several.
#include "EntornoConsultas.h"

#include "lookup/Lib_ClsCons3.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using lookup::Lib_ClsCons3;
using lookup::Lib_FrmCons3;

namespace {

using Opciones = EntornoConsultas;

// The callback given to alMostrarse inspects the dialog that MenuOpciones opens. The title doubles
// as the single column header, the new-item button is hidden, and rows carry no check boxes.
TEST_F(Opciones, MenuOpcionesReturnsTheChosenOption) {
    Lib_ClsCons3 b;
    alMostrarse([](Lib_FrmCons3& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Elija un formato"));
        EXPECT_TRUE(d.CmdNueva()->isHidden());
        EXPECT_FALSE(d.modelo().marcable());
        EXPECT_EQ(d.modelo().encabezados(), QStringList{QStringLiteral("Elija un formato")});
        // 19 is the character count of "Oficio con márgenes", the longest of the three options.
        // The expected width is that count times 120, passed through aPixeles.
        EXPECT_EQ(d.width(), d.aPixeles(19 * 120));  // the longest option
        ASSERT_EQ(d.modelo().cantidadFilas(), 3);
        // Row 1 is the second option, so accepting returns "Oficio con márgenes".
        d.seleccionarFila(1);
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_EQ(b.MenuOpciones(QStringLiteral("Elija un formato"),
                             {QStringLiteral("Carta"), QStringLiteral("Oficio con márgenes"), QStringLiteral("A4")}),
              QStringLiteral("Oficio con márgenes"));
}

TEST_F(Opciones, MenuOpcionesCancelledOrWithASingleOptionReturnsNothing) {
    Lib_ClsCons3 b;
    // Cancelling returns an empty string.
    alMostrarse([](Lib_FrmCons3& d) { QTest::mouseClick(d.CmdCancelar(), Qt::LeftButton); });
    EXPECT_EQ(b.MenuOpciones(QStringLiteral("Elija"), {QStringLiteral("Uno"), QStringLiteral("Dos")}), QString());

    // With a single option the list shows no rows. Accepting the empty list still yields an empty
    // string, the same result as cancelling.
    alMostrarse([](Lib_FrmCons3& d) {
        EXPECT_EQ(d.modelo().cantidadFilas(), 0);
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_EQ(b.MenuOpciones(QStringLiteral("Elija"), {QStringLiteral("Uno")}), QString());
}

// Each item's first character is a flag: only "1" starts checked, so "0" and "x" both leave their
// rows clear. The rest of the item is the shown text. Accepting returns 0 and leaves the checked
// texts in Valores.
TEST_F(Opciones, CheckOpcionesStartsFromTheFlagsAndReturnsTheCheckedTexts) {
    Lib_ClsCons3 b;
    alMostrarse([](Lib_FrmCons3& d) {
        EXPECT_TRUE(d.modelo().marcable());
        ASSERT_EQ(d.modelo().cantidadFilas(), 3);
        EXPECT_EQ(d.modelo().texto(0, 0), QStringLiteral("Compras"));
        EXPECT_TRUE(d.modelo().fila(0).marcada);
        EXPECT_FALSE(d.modelo().fila(1).marcada);
        EXPECT_FALSE(d.modelo().fila(2).marcada);
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_EQ(b.CheckOpciones(QStringLiteral("Libros"), std::nullopt,
                              {QStringLiteral("1Compras"), QStringLiteral("0Ventas"), QStringLiteral("xOtros")}),
              0);
    EXPECT_EQ(b.Valores, QStringList{QStringLiteral("Compras")});
}

}  // namespace
