// Fixed-point currency with four decimals, the suite's Currency type.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace base {

class Moneda {
public:
    constexpr Moneda() = default;
    static constexpr Moneda desdeDiezmilesimos(std::int64_t d) { Moneda m; m.d_ = d; return m; }
    // Rounds half away from zero to the fourth decimal; raises 6 (overflow) past the range.
    static Moneda desdeDoble(double v);
    // Raises 6 (overflow) past 922,337,203,685,477.
    static Moneda desdeEntero(std::int64_t v);

    constexpr std::int64_t diezmilesimos() const { return d_; }
    double aDoble() const { return static_cast<double>(d_) / 10000.0; }
    // Plain text with "." as decimal point, no thousands separator, trailing zeros dropped.
    QString aTexto() const;

    friend constexpr auto operator<=>(Moneda, Moneda) = default;

private:
    std::int64_t d_ = 0;
};

}  // namespace base
