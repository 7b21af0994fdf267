// ClsEquipo::PrepararVentana: fitting a window to its screen.
#include "suitelib/ClsEquipo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace suitelib {

void ClsEquipo::PrepararVentana(QWidget* ventana) const {
    if (!ventana) return;
    // Acts on the top-level window that holds the widget, so passing a child moves and sizes its
    // whole window.
    QWidget* superior = ventana->window();
    QScreen* pantalla = superior->screen() ? superior->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    // Each dimension is only capped, so a window already smaller than the area keeps its size.
    const QSize tamano = superior->size().boundedTo(area.size());
    if (tamano != superior->size()) superior->resize(tamano);
    QRect marco = superior->frameGeometry();
    // The left edge is clamped so that the frame ends inside the area. For an area of 0..1919 and
    // a frame 800 wide at x 1500, the bound is 1919-800+1 = 1120. std::max keeps that bound from
    // falling below area.left() when the frame is still wider than the area.
    const int x = std::clamp(marco.left(), area.left(), std::max(area.left(), area.right() - marco.width() + 1));
    const int y = std::clamp(marco.top(), area.top(), std::max(area.top(), area.bottom() - marco.height() + 1));
    if (x != marco.left() || y != marco.top()) superior->move(x, y);
}

}  // namespace suitelib
