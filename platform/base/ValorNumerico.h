// The numeric value of a text, read the way the suite reads numbers out of texts.
#pragma once

#include <QString>

namespace base {

// Blanks, tabs and line feeds are ignored wherever they stand; then an optional
// sign, digits and at most one "." are read up to the first character that
// cannot continue the number. A text that does not start with a number is 0.
// A number beyond the range of a double raises error 6 (overflow).
double valorNumerico(const QString& texto);

// A number written back as text: no leading blank, no leading zeros, "." as the
// decimal point, at most 15 significant digits (as the suite prints doubles).
QString textoDeNumero(double valor);

}  // namespace base
