// Classification of ADO data type codes: date, quoted, text, numeric, currency, boolean.
#pragma once

#include "platform/base/Variante.h"

#include <QString>

namespace data::sql {

// ADO data type numbers the classification knows.
namespace tipoADO {
constexpr int SmallInt = 2;
constexpr int Integer = 3;
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Currency = 6;
constexpr int Date = 7;
constexpr int BSTR = 8;
constexpr int Boolean = 11;
constexpr int Decimal = 14;
constexpr int TinyInt = 16;
constexpr int UnsignedTinyInt = 17;
constexpr int UnsignedSmallInt = 18;
constexpr int UnsignedInt = 19;
constexpr int BigInt = 20;
constexpr int UnsignedBigInt = 21;
constexpr int FileTime = 64;
constexpr int Char = 129;
constexpr int WChar = 130;
constexpr int Numeric = 131;
constexpr int DBDate = 133;
constexpr int DBTime = 134;
constexpr int DBTimeStamp = 135;
constexpr int DBFileTime = 137;
constexpr int VarChar = 200;
constexpr int LongVarChar = 201;
constexpr int VarWChar = 202;
constexpr int LongVarWChar = 203;
}  // namespace tipoADO

// Qtype holds the type number; Empty, Null or anything that is no number is "any other type".
bool adodate(const base::Variante& Qtype);
bool ADOText(const base::Variante& Qtype);
bool ADONumeric(const base::Variante& Qtype);
bool ADOCurrency(const base::Variante& Qtype);
bool ADOBoolean(const base::Variante& Qtype);
// "'" for dates and texts, "" for everything else.
QString ADOComilla(const base::Variante& Qtype);

}  // namespace data::sql
