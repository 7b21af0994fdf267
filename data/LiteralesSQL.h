// The text that stands for one value inside an INSERT or UPDATE statement.
#pragma once

#include "platform/base/Variante.h"

#include <QString>

namespace data::sql {

// Tipo "@": a number, "." as decimal point, no quotes (Null gives 0).
// Tipo "'": a quoted text or date; apostrophes inside are doubled (Null gives NULL).
// Any other Tipo: the value's text as it is (Null gives NULL).
base::Variante SQLValue(const base::Variante& Valor, const QString& Tipo);

}  // namespace data::sql
