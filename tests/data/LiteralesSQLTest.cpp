// ADO type classification and the SQL text of single values.
#include "data/LiteralesSQL.h"
#include "data/TiposADO.h"

#include <gtest/gtest.h>

#include <QLocale>

using base::Variante;

namespace {

// One row of the classification table: a type code and the answer each predicate must give for it.
// At most one flag is set in any row, and a row with none is a code that belongs to no class.
struct Clase {
    int codigo;
    bool fecha, texto, numero, moneda, logico;
};

// Every code the suite knows, and a few it does not.
const Clase clases[] = {
    {2, 0, 0, 1, 0, 0},   {3, 0, 0, 1, 0, 0},   {4, 0, 0, 1, 0, 0},   {5, 0, 0, 1, 0, 0},
    {6, 0, 0, 0, 1, 0},   {7, 1, 0, 0, 0, 0},   {8, 0, 1, 0, 0, 0},   {11, 0, 0, 0, 0, 1},
    {14, 0, 0, 1, 0, 0},  {16, 0, 0, 1, 0, 0},  {17, 0, 0, 1, 0, 0},  {18, 0, 0, 1, 0, 0},
    {19, 0, 0, 1, 0, 0},  {20, 0, 0, 1, 0, 0},  {21, 0, 0, 1, 0, 0},  {64, 1, 0, 0, 0, 0},
    {129, 0, 1, 0, 0, 0}, {130, 0, 1, 0, 0, 0}, {131, 0, 0, 1, 0, 0}, {133, 1, 0, 0, 0, 0},
    {134, 1, 0, 0, 0, 0}, {135, 1, 0, 0, 0, 0}, {137, 1, 0, 0, 0, 0}, {200, 0, 1, 0, 0, 0},
    {201, 0, 1, 0, 0, 0}, {202, 0, 1, 0, 0, 0}, {203, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},   {1, 0, 0, 0, 0, 0},   {9, 0, 0, 0, 0, 0},   {72, 0, 0, 0, 0, 0},
    {128, 0, 0, 0, 0, 0}, {204, 0, 0, 0, 0, 0}, {205, 0, 0, 0, 0, 0},
};

// Each row runs through all five predicates and the quote helper, and SCOPED_TRACE names the
// failing code. Only date and text codes expect "'" as their quote, so codes 7 and 129 get "'"
// while 6 (currency) and 131 (numeric) get an empty text.
TEST(TiposADO, CadaCodigoCaeEnSuClase) {
    for (const Clase& c : clases) {
        SCOPED_TRACE(c.codigo);
        const Variante q(c.codigo);
        EXPECT_EQ(data::sql::adodate(q), c.fecha);
        EXPECT_EQ(data::sql::ADOText(q), c.texto);
        EXPECT_EQ(data::sql::ADONumeric(q), c.numero);
        EXPECT_EQ(data::sql::ADOCurrency(q), c.moneda);
        EXPECT_EQ(data::sql::ADOBoolean(q), c.logico);
        EXPECT_EQ(data::sql::ADOComilla(q), c.fecha || c.texto ? QStringLiteral("'") : QString());
    }
}

// None of these values is an integer of a known code. An empty Variante, a null, a non-numeric
// text and 7.5 all fall in no class and need no quote.
TEST(TiposADO, ValoresQueNoSonUnCodigo) {
    for (const Variante& q : {Variante(), Variante::nulo(), Variante(QStringLiteral("abc")), Variante(7.5)}) {
        EXPECT_FALSE(data::sql::adodate(q));
        EXPECT_FALSE(data::sql::ADONumeric(q));
        EXPECT_EQ(data::sql::ADOComilla(q), QString());
    }
    // The code may arrive as text from a settings table.
    EXPECT_TRUE(data::sql::adodate(Variante(QStringLiteral("135"))));
    // A double equal to a whole code counts as that code, so 6.0 is currency just like 6, while
    // 7.5 above is not taken as 7.
    EXPECT_TRUE(data::sql::ADOCurrency(Variante(6.0)));
}

// The type marker picks the form. "'" quotes the value. "@" writes a number with a dot and at most
// four decimals, so 1.23456 becomes 1.2346. "#" passes the text through unchanged, and an empty
// marker writes the value as it is.
TEST(SQLValue, FormaDeCadaTipo) {
    struct Caso {
        Variante valor;
        QString tipo;
        QString esperado;
    };
    // Null gives NULL except under "@", where it gives 0, and an empty Variante under "'" gives an
    // empty quoted text. In "1.234,5678" the dot is read as a thousands separator and the comma as
    // the decimal point, giving 1234.5678. The blanks around " -3 " are trimmed. Dates are written
    // day/month/year, so 5 March 2024 becomes '05/03/2024'.
    const Caso casos[] = {
        {QStringLiteral("abc"), QStringLiteral("'"), QStringLiteral("'abc'")},
        {Variante::nulo(), QStringLiteral("'"), QStringLiteral("NULL")},
        {Variante::nulo(), QStringLiteral("@"), QStringLiteral("0")},
        {Variante::nulo(), QString(), QStringLiteral("NULL")},
        {QStringLiteral("12,5"), QStringLiteral("@"), QStringLiteral("12.5")},
        {QStringLiteral("1.234,5678"), QStringLiteral("@"), QStringLiteral("1234.5678")},
        {QStringLiteral(" -3 "), QStringLiteral("@"), QStringLiteral("-3")},
        {12.5, QStringLiteral("@"), QStringLiteral("12.5")},
        {1.23456, QStringLiteral("@"), QStringLiteral("1.2346")},
        {7, QStringLiteral(""), QStringLiteral("7")},
        {QStringLiteral("x + 1"), QStringLiteral("#"), QStringLiteral("x + 1")},
        {QDate(2024, 3, 5), QStringLiteral("'"), QStringLiteral("'05/03/2024'")},
        {Variante(), QStringLiteral("'"), QStringLiteral("''")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        const Variante r = data::sql::SQLValue(c.valor, c.tipo);
        // Whatever the input type, the result must be a text Variante. ASSERT stops this case
        // before aTexto is read from a value of another type.
        ASSERT_EQ(r.tipo(), Variante::Tipo::Texto);
        EXPECT_EQ(r.aTexto(), c.esperado);
    }
}

// The default locale is switched to one that writes a decimal comma, and both a text input and a
// double input must still come out with a dot.
TEST(SQLValue, NumeroNoDependeDeLaRegion) {
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(data::sql::SQLValue(QStringLiteral("12,5"), QStringLiteral("@")).aTexto(), QStringLiteral("12.5"));
    EXPECT_EQ(data::sql::SQLValue(2.75, QStringLiteral("@")).aTexto(), QStringLiteral("2.75"));
    // Restoring the default keeps the changed locale from reaching later tests in the same
    // process. A failed EXPECT above does not skip this line.
    QLocale::setDefault(anterior);
}

// Each apostrophe inside a quoted text is doubled, so the value cannot close the literal early.
// "x' OR '1'='1" therefore stays one single literal.
TEST(SQLValue, ApostrofeDentroDelTextoSeDuplica) {
    EXPECT_EQ(data::sql::SQLValue(QStringLiteral("O'Brien"), QStringLiteral("'")).aTexto(), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(data::sql::SQLValue(QStringLiteral("x' OR '1'='1"), QStringLiteral("'")).aTexto(),
              QStringLiteral("'x'' OR ''1''=''1'"));
}

}  // namespace
