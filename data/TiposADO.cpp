// Classification of ADO data type codes.
#include "data/TiposADO.h"

#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"

#include <cmath>
#include <optional>

namespace data::sql {

namespace {

// Only integer, double, currency and text variants are read. Any other kind gives no code.
std::optional<int> codigo(const base::Variante& Qtype) {
    using T = base::Variante::Tipo;
    switch (Qtype.tipo()) {
    case T::Entero: case T::Doble: case T::Moneda: case T::Texto:
        try {
            // A fractional number matches no code.
            const double d = Qtype.aDoble();
            // A fractional value such as 202.5 matches no code. The 1e9 bound keeps the cast to
            // int within range.
            if (d != std::floor(d) || std::fabs(d) > 1e9) return std::nullopt;
            return static_cast<int>(d);
        } catch (const base::ErrorEjecucion&) {
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

bool esUnoDe(const base::Variante& Qtype, std::initializer_list<int> codigos) {
    const auto c = codigo(Qtype);
    // With no code, the value belongs to no group, so every classifier returns false for it.
    if (!c) return false;
    for (int x : codigos) {
        if (x == *c) return true;
    }
    return false;
}

}  // namespace

bool adodate(const base::Variante& Qtype) {
    using namespace ado;
    return esUnoDe(Qtype, {adDate, adFileTime, adDBDate, adDBTime, adDBTimeStamp, adDBFileTime});
}

bool ADOText(const base::Variante& Qtype) {
    using namespace ado;
    return esUnoDe(Qtype, {adBSTR, adChar, adWChar, adVarChar, adLongVarChar, adVarWChar, adLongVarWChar});
}

bool ADONumeric(const base::Variante& Qtype) {
    using namespace ado;
    return esUnoDe(Qtype, {adSmallInt, adInteger, adSingle, adDouble, adDecimal, adTinyInt, adUnsignedTinyInt,
                           adUnsignedSmallInt, adUnsignedInt, adBigInt, adUnsignedBigInt, adNumeric});
}

bool ADOCurrency(const base::Variante& Qtype) { return esUnoDe(Qtype, {ado::adCurrency}); }

bool ADOBoolean(const base::Variante& Qtype) { return esUnoDe(Qtype, {ado::adBoolean}); }

QString ADOComilla(const base::Variante& Qtype) {
    // Example: a date or text code gives "'". A numeric, currency, boolean or unreadable code
    // gives "".
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

}  // namespace data::sql
