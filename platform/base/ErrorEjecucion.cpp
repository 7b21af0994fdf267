// The suite's run-time error.
#include "ErrorEjecucion.h"

namespace base {

// The what() text is built once here as "number: description", for example "6: Desbordamiento";
// the origin is not part of it.
ErrorEjecucion::ErrorEjecucion(int numero, QString descripcion, QString origen)
    : numero_(numero), descripcion_(std::move(descripcion)), origen_(std::move(origen)),
      what_(QStringLiteral("%1: %2").arg(numero_).arg(descripcion_).toStdString()) {}

}  // namespace base
