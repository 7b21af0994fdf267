// Screen set-up: the suite's icon and the toolbar style on a form.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace sesion {

// The program's own icon of that name (letter case ignored); a null icon when the
// program has none.
QIcon IconoDelPrograma(const QString& nombre);

// Applies the icon named by the INI file, places the window and sets "StyleBar" on the
// toolbars it has, then lets pending events through. Every step is tried even when an
// earlier one failed. The suite's main window ("FRMMDI") only gets the icon.
void ConfigurarFormulario(QWidget* formulario);

}  // namespace sesion
