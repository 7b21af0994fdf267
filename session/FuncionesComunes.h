// Small shared helpers: text to boolean, the fixed date formats, server prefixes,
// voucher numbers and the key filter of typed letters.
#pragma once

#include <QDateTime>
#include <QString>

namespace sesion {

// False for "FALSE", "FALSO" and "0" (letter case ignored); true for any other text.
bool ValorLogico(const QString& texto);

QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"
QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
// The formats above in Qt's notation, for formatting QDateTime values.
QString formatoQt(const QString& formatoSuite);

// A date and time as the workstation writes it: its short date (years in four digits)
// and, unless the time is midnight, a blank and the time with seconds.
QString TextoFechaRegional(const QDateTime& fecha);

// The part after the first "/", or the text unchanged.
QString QuitarPrefijo(const QString& texto);

// "0001-00000123A": point of sale to four digits, number to eight, then the letter.
QString FormatoComprobante(const QString& puntoVenta, const QString& numero, const QString& letra);

// The code to use for a typed character: its upper-case form when upper-case typing
// is on and it is a letter, a digit or "."; every other code unchanged.
char16_t FiltraTecla(char16_t codigo);

}  // namespace sesion
