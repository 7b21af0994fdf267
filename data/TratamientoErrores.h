// The data layer's error dialog: shows a run-time error, logs it with the answer, returns the answer.
#pragma once

#include "platform/base/ErrorEjecucion.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace data::registro {

// Abort, Retry and Ignore buttons with the critical icon.
constexpr int BotonesPorDefecto = 18;

// The current date and time; tests pass a fixed one.
using Reloj = std::function<QDateTime()>;

// Shows "Ha ocurrido el Siguiente Error (<n>) <description>" under
// "<source>[ - <Rutina>] Aviso al operador!!! ", appends one line to rutaLog and returns
// the button pressed. Error number 0 returns 0 with no dialog and no line. Passwords in the
// description are masked. A log that cannot be written is passed over in silence.
int TratamientoErrores(const base::ErrorEjecucion& CodErr, const QString& rutaLog,
                       int Botones = BotonesPorDefecto, const QString& Rutina = {}, const Reloj& reloj = {});

}  // namespace data::registro
