// The pictures the program takes of itself (--captura with --vista): the screen on any of
// its tabs, and the windows its commands open (the account lookup, the history, the
// target check, the health check, the model entries), each as a user sees it.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace programa {

// The names --vista takes.
const QStringList& vistasCapturables();

// Renders `vista` of the loaded screen `pantalla` to `archivo` (PNG). A window a command
// opens is captured once it is shown and then closed. False when the view did not appear
// or the file could not be written.
bool capturarVista(QWidget& pantalla, const QString& vista, const QString& archivo);

}  // namespace programa
