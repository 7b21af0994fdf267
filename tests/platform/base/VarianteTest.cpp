// The suite's variant: Empty and Null, conversions and currency.
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Variante.h"

#include <gtest/gtest.h>

using base::ErrorEjecucion;
using base::Moneda;
using base::Variante;
namespace errores = base::errores;

namespace {
// Returns the number of the ErrorEjecucion thrown by f, or 0 when f returns normally; other
// exceptions propagate.
int numeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorEjecucion& e) {
        return e.numero();
    }
    return 0;
}
}  // namespace

// Empty converts quietly to empty text, zero and false, and never equals Null.
TEST(Variante, EmptyAndNullAreDifferent) {
    const Variante vacio;
    const Variante nulo = Variante::nulo();
    EXPECT_TRUE(vacio.esEmpty());
    EXPECT_FALSE(vacio.esNulo());
    EXPECT_TRUE(nulo.esNulo());
    EXPECT_FALSE(vacio == nulo);
    EXPECT_EQ(vacio.aTexto(), QString());
    EXPECT_EQ(vacio.aDoble(), 0.0);
    EXPECT_FALSE(vacio.aLogico());
    // Unlike the conversions tested below, aLogico on Null gives false instead of raising error
    // 94.
    EXPECT_FALSE(nulo.aLogico());
}

TEST(Variante, NullRefusesConversionWithError94) {
    const Variante nulo = Variante::nulo();
    EXPECT_EQ(numeroDeError([&] { (void)nulo.aTexto(); }), errores::UsoInvalidoDeNulo);
    EXPECT_EQ(numeroDeError([&] { (void)nulo.aDoble(); }), errores::UsoInvalidoDeNulo);
    EXPECT_EQ(numeroDeError([&] { (void)nulo.aFechaHora(); }), errores::UsoInvalidoDeNulo);
}

TEST(Variante, TextForms) {
    EXPECT_EQ(Variante(42).aTexto(), QStringLiteral("42"));
    EXPECT_EQ(Variante(2.5).aTexto(), QStringLiteral("2.5"));
    EXPECT_EQ(Variante(Moneda::desdeDoble(12.5)).aTexto(), QStringLiteral("12.5"));
    // Currency keeps four decimals, so a ten-thousandth is written out rather than rounded away.
    EXPECT_EQ(Variante(Moneda::desdeDoble(-0.0001)).aTexto(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Variante(true).aTexto(), QStringLiteral("True"));
    // Dates are written day first.
    EXPECT_EQ(Variante(QDate(2026, 3, 5)).aTexto(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(Variante(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))).aTexto(),
              QStringLiteral("05/03/2026 14:07:09"));
}

TEST(Variante, NumbersFromTextFollowTheNumericValueRule) {
    EXPECT_DOUBLE_EQ(Variante(QStringLiteral(" 12abc")).aDoble(), 12.0);
    EXPECT_DOUBLE_EQ(Variante(QStringLiteral("abc")).aDoble(), 0.0);
    EXPECT_EQ(Variante(QStringLiteral("2.5")).aEntero(), 2);  // half to even
    EXPECT_EQ(Variante(QStringLiteral("3.5")).aEntero(), 4);
    // True converts to -1, not 1.
    EXPECT_EQ(Variante(true).aDoble(), -1.0);
}

// Verdadero, -1, 0 and false are recognised; quizás raises TiposNoCoinciden rather than being read
// as false.
TEST(Variante, BooleansFromText) {
    EXPECT_TRUE(Variante(QStringLiteral("Verdadero")).aLogico());
    EXPECT_TRUE(Variante(QStringLiteral("-1")).aLogico());
    EXPECT_FALSE(Variante(QStringLiteral("0")).aLogico());
    EXPECT_FALSE(Variante(QStringLiteral("false")).aLogico());
    EXPECT_EQ(numeroDeError([] { (void)Variante(QStringLiteral("quizás")).aLogico(); }), errores::TiposNoCoinciden);
}

TEST(Variante, DatesFromTextAreReadDayFirst) {
    EXPECT_EQ(Variante(QStringLiteral("05/03/2026")).aFechaHora(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // A two-digit year 26 is read as 2026, and the seconds may be left out.
    EXPECT_EQ(Variante(QStringLiteral("5/3/26 10:30")).aFechaHora(), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    EXPECT_EQ(Variante(QStringLiteral("2026-03-05 10:30:00")).aFechaHora(),
              QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    // An impossible date such as 31 February is refused rather than rolled over into March.
    EXPECT_EQ(numeroDeError([] { (void)Variante(QStringLiteral("31/02/2026")).aFechaHora(); }),
              errores::TiposNoCoinciden);
}

TEST(Moneda, KeepsFourDecimalsRoundingHalfAwayFromZero) {
    // 1.00005 rounds to 10001 ten-thousandths and its negative to -10001, so halves move away from
    // zero on both sides.
    EXPECT_EQ(Moneda::desdeDoble(1.00005).diezmilesimos(), 10001);
    EXPECT_EQ(Moneda::desdeDoble(-1.00005).diezmilesimos(), -10001);
    EXPECT_EQ(Moneda::desdeDoble(0.1 + 0.2).aTexto(), QStringLiteral("0.3"));
    // A value far beyond the currency's range raises Desbordamiento.
    EXPECT_EQ(numeroDeError([] { (void)Moneda::desdeDoble(1e300); }), errores::Desbordamiento);
}
