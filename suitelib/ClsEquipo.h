// ClsEquipo: the workstation: its name, the operating-system user and window placement.
#pragma once

#include <QString>

class QWidget;

namespace suitelib {

class ClsEquipo {
public:
    // Created once on first use and shared.
    static ClsEquipo& compartido();

    // The host name of the workstation.
    QString NombreEquipo() const;
    // The login name of the operating-system user running the program.
    QString NombreUsuarioRed() const;

    // Makes a top-level window fit the available area of its screen: shrunk when larger,
    // moved so that it lies wholly inside. Null does nothing. Needs suitelib_ui.
    void PrepararVentana(QWidget* ventana) const;
};

}  // namespace suitelib
