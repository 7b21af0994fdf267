// The suite's variant: one value type for database values and loosely typed arguments.
#pragma once

#include "Moneda.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace base {

// Empty (never assigned) and Null (no data) are different states: a Null reaching a
// conversion to text or number is an error (94), an Empty reads as "" or 0.
class Variante {
public:
    enum class Tipo { Empty, Null, Texto, Entero, Doble, Moneda, Logico, FechaHora };

    Variante() = default;
    Variante(const QString& v) : v_(v) {}
    Variante(const char* v) : v_(QString::fromUtf8(v)) {}
    Variante(const char16_t* v) : v_(QString::fromUtf16(v)) {}
    Variante(int v) : v_(static_cast<std::int64_t>(v)) {}
    Variante(std::int64_t v) : v_(v) {}
    Variante(double v) : v_(v) {}
    Variante(bool v) : v_(v) {}
    Variante(base::Moneda v) : v_(v) {}
    Variante(const QDateTime& v) : v_(v) {}
    Variante(const QDate& v) : v_(QDateTime(v, QTime(0, 0))) {}

    static Variante nulo() { Variante v; v.v_ = NuloTag{}; return v; }

    Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
    bool esEmpty() const { return tipo() == Tipo::Empty; }
    bool esNulo() const { return tipo() == Tipo::Null; }

    // Conversions. Null raises 94; a text read as a number follows valorNumerico.
    QString aTexto() const;
    double aDoble() const;
    std::int64_t aEntero() const;  // rounds half to even, as the suite does
    base::Moneda aMoneda() const;
    bool aLogico() const;          // Empty and Null read false
    QDateTime aFechaHora() const;  // raises 13 when the value is not a date

    // Direct access for code that already knows the type.
    const QString* texto() const { return std::get_if<QString>(&v_); }

    // Same type and same value (texts compared exactly).
    friend bool operator==(const Variante& a, const Variante& b) { return a.v_ == b.v_; }

private:
    struct NuloTag {
        friend bool operator==(NuloTag, NuloTag) { return true; }
    };
    std::variant<std::monostate, NuloTag, QString, std::int64_t, double, base::Moneda, bool, QDateTime> v_;
};

// Dates written as the suite prints them: dd/mm/yyyy, and " hh:mm:ss" when there is a time.
QString textoDeFecha(const QDateTime& fecha);

// The year of a typed date: two-digit years 00-29 are 2000s and 30-99 are 1900s;
// longer ones are taken as written.
int anioCompleto(const QString& anio);

}  // namespace base
