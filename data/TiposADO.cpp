// Classification of ADO data type codes.
#include "data/TiposADO.h"

#include "platform/base/ErrorEjecucion.h"

#include <cmath>
#include <optional>

namespace data::sql {

namespace {

std::optional<int> codigo(const base::Variante& Qtype) {
    using T = base::Variante::Tipo;
    switch (Qtype.tipo()) {
    case T::Entero: case T::Doble: case T::Moneda: case T::Texto:
        try {
            // A fractional number matches no code.
            const double d = Qtype.aDoble();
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
    if (!c) return false;
    for (int x : codigos) {
        if (x == *c) return true;
    }
    return false;
}

}  // namespace

bool adodate(const base::Variante& Qtype) {
    using namespace tipoADO;
    return esUnoDe(Qtype, {Date, FileTime, DBDate, DBTime, DBTimeStamp, DBFileTime});
}

bool ADOText(const base::Variante& Qtype) {
    using namespace tipoADO;
    return esUnoDe(Qtype, {BSTR, Char, WChar, VarChar, LongVarChar, VarWChar, LongVarWChar});
}

bool ADONumeric(const base::Variante& Qtype) {
    using namespace tipoADO;
    return esUnoDe(Qtype, {SmallInt, Integer, Single, Double, Decimal, TinyInt, UnsignedTinyInt,
                           UnsignedSmallInt, UnsignedInt, BigInt, UnsignedBigInt, Numeric});
}

bool ADOCurrency(const base::Variante& Qtype) { return esUnoDe(Qtype, {tipoADO::Currency}); }

bool ADOBoolean(const base::Variante& Qtype) { return esUnoDe(Qtype, {tipoADO::Boolean}); }

QString ADOComilla(const base::Variante& Qtype) {
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

}  // namespace data::sql
