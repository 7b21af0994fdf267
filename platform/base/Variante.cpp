// The suite's variant.
#include "Variante.h"

#include "ErrorEjecucion.h"
#include "ValorNumerico.h"

#include <cmath>

namespace base {

namespace {
// Both helpers always throw, so the switch cases that call them need no return of their own.
[[noreturn]] void usoDeNulo() {
    throw ErrorEjecucion(errores::UsoInvalidoDeNulo, QStringLiteral("Uso no válido de Null"));
}
[[noreturn]] void noCoinciden() {
    throw ErrorEjecucion(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
}
}  // namespace

// Text that is not a number reads as 0 and so as 2000; "29" gives 2029, "30" gives 1930, and "029"
// gives 29 because three or more characters are taken as written.
int anioCompleto(const QString& anio) {
    const int a = anio.toInt();
    if (anio.size() > 2) return a;
    return a < 30 ? 2000 + a : 1900 + a;
}

QString textoDeFecha(const QDateTime& fecha) {
    // Midnight counts as no time, so a value at exactly 00:00:00 prints as the date alone.
    if (fecha.time() == QTime(0, 0)) return fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
    return fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString Variante::aTexto() const {
    switch (tipo()) {
    case Tipo::Empty: return {};
    // usoDeNulo throws, so Null never falls through to the Texto case.
    case Tipo::Null: usoDeNulo();
    case Tipo::Texto: return std::get<QString>(v_);
    case Tipo::Entero: return QString::number(std::get<std::int64_t>(v_));
    case Tipo::Doble: return textoDeNumero(std::get<double>(v_));
    case Tipo::Moneda: return std::get<base::Moneda>(v_).aTexto();
    case Tipo::Logico: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Tipo::FechaHora: return textoDeFecha(std::get<QDateTime>(v_));
    }
    // This is reached only if tipo() is outside the listed values.
    return {};
}

double Variante::aDoble() const {
    switch (tipo()) {
    case Tipo::Empty: return 0.0;
    case Tipo::Null: usoDeNulo();
    case Tipo::Texto: return valorNumerico(std::get<QString>(v_));
    case Tipo::Entero: return static_cast<double>(std::get<std::int64_t>(v_));
    case Tipo::Doble: return std::get<double>(v_);
    case Tipo::Moneda: return std::get<base::Moneda>(v_).aDoble();
    // True is -1, the suite's numeric value for a true Boolean.
    case Tipo::Logico: return std::get<bool>(v_) ? -1.0 : 0.0;
    case Tipo::FechaHora: {
        // Days since 30/12/1899, the suite's date serial.
        const QDateTime f = std::get<QDateTime>(v_);
        // For example, 31/12/1899 12:00 is 1 day plus 43,200,000 / 86,400,000, giving 1.5.
        const double dias = static_cast<double>(QDate(1899, 12, 30).daysTo(f.date()));
        return dias + f.time().msecsSinceStartOfDay() / 86400000.0;
    }
    }
    return 0.0;
}

std::int64_t Variante::aEntero() const {
    // An Entero is returned directly, so values past 2^53 keep every digit instead of passing
    // through a double.
    if (tipo() == Tipo::Entero) return std::get<std::int64_t>(v_);
    const double d = aDoble();
    // 2.5 gives 2 and 3.5 gives 4; the 9.2e18 bound stays inside the int64 range before the cast.
    const double r = std::nearbyint(d);  // default rounding mode: half to even
    if (!std::isfinite(r) || std::fabs(r) > 9.2e18) {
        throw ErrorEjecucion(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
    }
    return static_cast<std::int64_t>(r);
}

base::Moneda Variante::aMoneda() const {
    if (tipo() == Tipo::Moneda) return std::get<base::Moneda>(v_);
    // An Entero keeps its exact digits and the desdeEntero limit; every other type goes through
    // aDoble and is rounded to four decimals.
    if (tipo() == Tipo::Entero) return base::Moneda::desdeEntero(std::get<std::int64_t>(v_));
    return base::Moneda::desdeDoble(aDoble());
}

bool Variante::aLogico() const {
    switch (tipo()) {
    // Here Null reads false instead of raising 94 as the other conversions do.
    case Tipo::Empty: case Tipo::Null: return false;
    case Tipo::Logico: return std::get<bool>(v_);
    case Tipo::Texto: {
        const QString t = std::get<QString>(v_).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("falso"), Qt::CaseInsensitive) == 0) return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok) noCoinciden();
        return d != 0.0;
    }
    // For a number, any nonzero value is true; a date is true unless it is 30/12/1899 at midnight.
    default: return aDoble() != 0.0;
    }
}

QDateTime Variante::aFechaHora() const {
    switch (tipo()) {
    case Tipo::FechaHora: return std::get<QDateTime>(v_);
    case Tipo::Null: usoDeNulo();
    case Tipo::Texto: {
        const QString t = std::get<QString>(v_).trimmed();
        // The formats are tried in this order, and the first valid parse is returned.
        static const char* const formatos[] = {"d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy",
                                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                               "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd", "d/M/yy H:mm",
                                               "d/M/yy"};
        for (const char* f : formatos) {
            QDateTime r = QDateTime::fromString(t, QLatin1String(f));
            if (r.isValid()) {
                // Two-digit years: 00-29 belong to this century, as in the suite.
                if (QLatin1String(f).contains(QLatin1String("/yy")) && !QLatin1String(f).contains(QLatin1String("yyyy")) &&
                    r.date().year() < 1930) {
                    r = r.addYears(100);
                }
                return r;
            }
        }
        // noCoinciden throws, so a text that matches no format never falls into the Empty case
        // below.
        noCoinciden();
    }
    // Empty is the date serial 0, which agrees with aDoble returning 0.0 for Empty.
    case Tipo::Empty: return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // Entero, Doble, Moneda and Logico are not turned into dates; they raise 13.
    default: noCoinciden();
    }
}

}  // namespace base
