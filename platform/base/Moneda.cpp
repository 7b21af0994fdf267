// Fixed-point currency with four decimals.
#include "Moneda.h"

#include "ErrorEjecucion.h"

#include <cmath>
#include <limits>

namespace base {

Moneda Moneda::desdeDoble(double v) {
    const double escalado = std::round(v * 10000.0);
    // The bound sits just under 2^63, so a NaN, an infinity or a scaled value past the int64 range
    // raises 6 before the cast below.
    if (!std::isfinite(escalado) || std::fabs(escalado) > 9.2233720368547e18) {
        throw ErrorEjecucion(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
    }
    return desdeDiezmilesimos(static_cast<std::int64_t>(escalado));
}

Moneda Moneda::desdeEntero(std::int64_t v) {
    // The limit is 922,337,203,685,477, so v * 10000 cannot overflow; negatives stop at the same
    // magnitude.
    constexpr std::int64_t limite = std::numeric_limits<std::int64_t>::max() / 10000;
    if (v > limite || v < -limite) throw ErrorEjecucion(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
    return desdeDiezmilesimos(v * 10000);
}

QString Moneda::aTexto() const {
    const bool negativo = d_ < 0;
    // The negation is done in unsigned arithmetic, so the most negative int64 still yields its
    // magnitude.
    const std::uint64_t abs = negativo ? 0 - static_cast<std::uint64_t>(d_) : static_cast<std::uint64_t>(d_);
    QString texto = QString::number(abs / 10000);
    std::uint64_t frac = abs % 10000;
    if (frac != 0) {
        // The fraction is padded to four digits, then trailing zeros are cut: 12.05 is 120500,
        // frac 500 gives "0500", then "05", then "12.05".
        QString decimales = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (decimales.endsWith(u'0')) decimales.chop(1);
        texto += u'.' + decimales;
    }
    return negativo ? u'-' + texto : texto;
}

}  // namespace base
