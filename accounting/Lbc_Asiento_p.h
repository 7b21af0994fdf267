// Pieces the operations of Lbc_Asiento share: the standard handler, the conversions
// that fail as the suite's do, the literals placed into statements and the queries.
#pragma once

#include "platform/ado/Recordset.h"
#include "platform/base/Pasos.h"
#include "platform/base/Variante.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace accounting::detalle {

// Runs the steps under the standard handler of the class: a failure goes to the
// run-time error dialog with the operation's name; 4 retries the step, 5 goes on with
// the next, anything else leaves. Returns true when a failure was left behind (skipped
// or ending the operation), so the caller does not answer as if all went well.
// A step may end the operation early with base::salirDePasos().
bool conManejadorEstandar(const QString& operacion, const std::vector<base::Paso>& pasos);

// Counts a failure an error dialog of the class handled (the operation did not complete).
void contarFallaManejada();
int fallasManejadasEnHilo();

// Conversions that refuse what is not a number or a date (13), and values past the
// range (6), as the suite's conversion functions do. Null raises 94.
double aNumero(const base::Variante& valor);
std::int16_t aEnteroCorto(const base::Variante& valor);
std::int32_t aEnteroLargo(const base::Variante& valor);
QDateTime aFecha(const base::Variante& valor);

// The numeric value of a text (the base layer's one rule) written back as a number.
QString valorComoTexto(const QString& texto);
// A number rounded and zero-filled to that many digits ("0000" style); more digits are
// written in full.
QString conCeros(double valor, int digitos);
// dd/mm/yyyy.
QString textoFecha(const QDateTime& fecha);

// Literals placed into statements.
// A text between quotes, its apostrophes doubled.
QString textoSQL(const QString& texto);
// A number as written by the caller (trimmed); anything but a plain decimal number
// raises 13, so no text reaches the statement unquoted.
QString numeroSQL(const base::Variante& valor);

// Opens a query on the session's connection the way the whole class does (options -1,
// Oracle translation on): read-only (forward cursor, read-only lock), dynamic read-only
// (dynamic cursor, read-only lock) or updatable (dynamic cursor, optimistic lock).
enum class Cursor { SoloLectura, DinamicoSoloLectura, Actualizable };
void abrir(const QString& sentencia, ado::Recordset& rs, Cursor cursor);
// Closes through the data layer, which never raises.
void cerrar(ado::Recordset& rs);

// A column of the current row, Null made empty text.
base::Variante sinNulo(const base::Variante& valor);

}  // namespace accounting::detalle
