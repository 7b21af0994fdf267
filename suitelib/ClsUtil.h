// ClsUtil: the suite utility library's text and value helpers and its run-time error dialog.
#pragma once

#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Moneda.h"
#include "platform/base/Pasos.h"
#include "platform/base/Variante.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QWidget;

namespace suitelib {

class ClsUtil {
public:
    // Created once on first use and shared.
    static ClsUtil& compartido();

    // The value with Null made empty text; any other value unchanged.
    base::Variante ValorSinNulo(const base::Variante& valor) const;

    // The text without every occurrence of c1 (and of c2, c3 when given).
    QString QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2 = {},
                             const QString& c3 = {}) const;
    // Every occurrence of buscar replaced by reemplazo.
    // Exact match, letter case included; an empty search text changes nothing.
    QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const;
    // Every occurrence of the name buscar standing as a whole name (letters, digits, "_",
    // "@", "#", "$" around it break the match), letter case ignored.
    QString ReemplazarNombre(const QString& texto, const QString& buscar, const QString& reemplazo) const;

    // Width of account and point-of-sale codes wherever they are stored right-aligned.
    static constexpr int AnchoCodigo = 20;
    // Padded with blanks on the left to the width. Empty stays empty; a longer text
    // is returned whole.
    QString AlinearDerecha(const QString& texto, int ancho = AnchoCodigo) const;
    // Padded with blanks on the right or cut, to exactly the width ("" for width <= 0).
    QString AjustarAncho(const QString& texto, int ancho) const;
    // At most that many characters from the left.
    QString Truncar(const QString& texto, int ancho) const;

    // The numeric value of the text with "." or "," as decimal separator (with both,
    // the last one is the decimal separator and the other groups thousands), rounded
    // to four decimals half away from zero. An exponent right after the number counts
    // ("1e-05", as tiny doubles are written). Not a number: 0. Past the range: error 6.
    base::Moneda TextoAMoneda(const QString& texto) const;
    // The same reading rounded half to even; held at -32768 or 32767 past the range.
    std::int16_t TextoAEntero(const QString& texto) const;
    // Words separated by blanks, tabs and line breaks.
    int CantidadPalabras(const QString& texto) const;
    // A day/month/year text (2-digit years: 00-29 -> 20xx, 30-99 -> 19xx; "/", "-" or
    // "." between the parts; ISO year-month-day too; a time part is dropped) as the
    // quoted literal 'dd/mm/yyyy'. Not a valid date: error 13.
    QString FechaSQL(const QString& fecha) const;
    QString FechaSQL(const QDate& fecha) const;
    // The folder ending in "/" (or the "\\" it already ends in); an empty folder stays empty.
    QString RutaConBarra(const QString& carpeta) const;

    // Centers the window on the available area of its screen; with opcion true it also
    // keeps the window at its present size. Null does nothing. Needs suitelib_ui.
    void PrepararFormulario(QWidget* formulario, bool opcion = false) const;
    // Busy cursor on or off.
    void IndicarOcupado(bool ocupado) const;

    // The run-time error dialog: shows number, description and procedure and returns
    // the answer (Abort/Retry/Ignore, or Retry/Cancel for button set 5).
    int ManejarError(const base::ErrorEjecucion& error, int botones = 0, const QString& procedimiento = {}) const;
};

// What an answer of the run-time error dialog means for the procedure that failed:
// Retry runs the step again, Ignore goes on with the next, any other answer leaves.
base::Decision decisionDeRespuesta(int respuesta);

// ManejarError as a procedure's decisor: each failure is shown with the procedure's
// name and the operator's answer decides.
base::Decisor decisorManejarError(const QString& procedimiento = {}, int botones = 0);

}  // namespace suitelib
