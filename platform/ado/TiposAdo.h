// Values and ADO data type codes: what a value becomes when it is written into a field.
#pragma once

#include "platform/base/Variante.h"

namespace ado {

// Converts a value to the kind of the field's ADO type (a text to a date for a
// date field, a number to a boolean for a bit field...). Null stays Null and
// Empty becomes Null. A value that cannot be converted raises 13.
base::Variante convertirParaCampo(int tipoAdo, const base::Variante& valor);

// Long texts and binaries: never used to find a row again.
bool esTipoLargo(int tipoAdo);

}  // namespace ado
