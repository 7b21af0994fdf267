// The process-wide interaction seam.
#include "Interaccion.h"

#include <stdexcept>

namespace ui {

namespace {
// This pointer is not owned, and it stays null until establecerInteraccion installs a seam.
Interaccion* actual = nullptr;
}

Interaccion& interaccion() {
    // Asking for the seam before one is installed raises std::logic_error instead of dereferencing
    // null.
    if (!actual) throw std::logic_error("no user-interaction seam installed");
    return *actual;
}

Interaccion* establecerInteraccion(Interaccion* nueva) {
    Interaccion* anterior = actual;
    actual = nueva;
    return anterior;
}

QString lineasDeMensaje(const QString& texto) {
    QString r = texto;
    // CR LF is replaced first so that it becomes one line feed, not two: "a\r\nb" gives "a\nb".
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(u'\r', u'\n');
    return r;
}

}  // namespace ui
