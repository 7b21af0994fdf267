// ClsUtil::PrepararFormulario: placing a screen before it is shown.
#include "suitelib/ClsUtil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace suitelib {

// Centres the top-level window holding the widget on its screen's available area, falling back to
// the primary screen, then freezes its current size when opcion is set; a null widget does
// nothing.
void ClsUtil::PrepararFormulario(QWidget* formulario, bool opcion) const {
    if (!formulario) return;
    QWidget* superior = formulario->window();
    QScreen* pantalla = superior->screen() ? superior->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect area = pantalla->availableGeometry();
        const QRect marco = superior->frameGeometry();
        // A frame larger than the area is pinned to the area's left or top edge instead of getting
        // a negative offset.
        const int x = area.left() + std::max(0, (area.width() - marco.width()) / 2);
        const int y = area.top() + std::max(0, (area.height() - marco.height()) / 2);
        superior->move(x, y);
    }
    if (opcion) superior->setFixedSize(superior->size());
}

}  // namespace suitelib
