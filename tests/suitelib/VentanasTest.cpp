// Tests of window placement on the offscreen screen.
#include "suitelib/ClsEquipo.h"
#include "suitelib/ClsUtil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The primary screen of the platform the tests run on supplies the available area that placement
// is checked against.
QRect areaDisponible() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(PrepararVentana, LaVentanaCabeEnLaPantalla) {
    const QRect area = areaDisponible();
    QWidget grande;
    // The window starts 10 pixels inside the bottom-right corner and is 500 by 300 larger than the
    // area, so PrepararVentana must both move and shrink it to fit the whole frame.
    grande.setGeometry(area.right() - 10, area.bottom() - 10, area.width() + 500, area.height() + 300);
    suitelib::ClsEquipo::compartido().PrepararVentana(&grande);
    EXPECT_TRUE(area.contains(grande.frameGeometry())) << grande.frameGeometry().x() << "," << grande.frameGeometry().y();

    QWidget corrida;
    // A window starting 300 pixels left of the area must keep its 200 by 100 size and only be
    // moved in.
    corrida.setGeometry(area.left() - 300, area.top() + 20, 200, 100);
    suitelib::ClsEquipo::compartido().PrepararVentana(&corrida);
    EXPECT_EQ(corrida.size(), QSize(200, 100));
    EXPECT_TRUE(area.contains(corrida.frameGeometry()));

    // A null widget must be accepted with no effect.
    suitelib::ClsEquipo::compartido().PrepararVentana(nullptr);
}

TEST(PrepararFormulario, CentraYConOpcionFijaElTamano) {
    const QRect area = areaDisponible();
    QWidget formulario;
    formulario.setGeometry(area.left(), area.top(), 300, 200);
    suitelib::ClsUtil::compartido().PrepararFormulario(&formulario);
    // Centring is allowed one pixel of rounding on each axis.
    EXPECT_LE(std::abs(formulario.frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(formulario.frameGeometry().center().y() - area.center().y()), 1);
    // Without the second argument the size stays free; with true, minimum and maximum both lock to
    // the current 300 by 200.
    EXPECT_NE(formulario.minimumSize(), formulario.maximumSize());

    suitelib::ClsUtil::compartido().PrepararFormulario(&formulario, true);
    EXPECT_EQ(formulario.minimumSize(), QSize(300, 200));
    EXPECT_EQ(formulario.maximumSize(), QSize(300, 200));
    suitelib::ClsUtil::compartido().PrepararFormulario(nullptr);
}

}  // namespace
