// Qt's own dialogs (file dialogs, input boxes) in the program's language.
#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// Installs Qt's Spanish translations when the machine has them; without them Qt's
// dialogs keep their English texts and the program works the same. The translator
// installed (owned by the application), or null when there was none to load.
QTranslator* instalarTraduccionesQt(QCoreApplication& aplicacion);

}  // namespace ui
