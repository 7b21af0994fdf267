// Classification of ADO data type codes: date, quoted, text, numeric, currency, boolean.
#pragma once

#include "platform/base/Variante.h"

#include <QString>

namespace data::sql {

// Qtype holds the type number; Empty, Null or anything that is no number is "any other type".
bool adodate(const base::Variante& Qtype);
bool ADOText(const base::Variante& Qtype);
bool ADONumeric(const base::Variante& Qtype);
bool ADOCurrency(const base::Variante& Qtype);
bool ADOBoolean(const base::Variante& Qtype);
// "'" for dates and texts, "" for everything else.
QString ADOComilla(const base::Variante& Qtype);

}  // namespace data::sql
