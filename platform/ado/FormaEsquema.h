// The shape of OpenSchema's rowsets and its restrictions, the same for every engine.
#pragma once

#include "platform/ado/Motor.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace ado {

ColumnaResultado columnaEsquema(const char* nombre, int tipo, int tamano = 0);

// Whether `valor` passes restriction i: none given (missing, null, empty or blank), or
// equal to it trimmed, letter case ignored. A null value passes only no restriction.
bool cumpleRestriccion(const std::vector<base::Variante>& restricciones, std::size_t i, const base::Variante& valor);

// A rowset without rows, with the columns of adSchemaTables (TABLE_CATALOG, TABLE_SCHEMA,
// TABLE_NAME, TABLE_TYPE) or adSchemaColumns (the three, then COLUMN_NAME ...
// CHARACTER_MAXIMUM_LENGTH). Any other list raises 3251 with SQLSTATE HYC00 from `origen`.
Resultado rowsetDeEsquema(int tipo, const QString& origen);

}  // namespace ado
