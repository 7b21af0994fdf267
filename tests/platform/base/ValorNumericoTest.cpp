// The numeric value of a text, and numbers written back as text.
#include "platform/base/ValorNumerico.h"

#include <gtest/gtest.h>

using base::textoDeNumero;
using base::valorNumerico;

TEST(ValorNumerico, ReadsTheLeadingNumberOfAText) {
    struct Caso { const char16_t* texto; double valor; };
    // Blanks, tabs and line feeds are skipped anywhere, even after the sign ("- 7" is -7, "1 2 3"
    // is 123), but a carriage return ends the number; only '.' is a decimal point, and a comma, a
    // second point, a second sign or e stops the reading.
    const Caso casos[] = {
        {u"0000123", 123},     {u"12-5", 12},       {u"A1", 0},
        {u"", 0},              {u"   ", 0},         {u"  42  ", 42},
        {u"-7", -7},           {u"+7", 7},          {u"- 7", -7},
        {u"1 2 3", 123},       {u"1\t2\n3", 123},   {u"12.5", 12.5},
        {u"12.5.6", 12.5},     {u".5", 0.5},        {u"12,5", 12},
        {u"12abc", 12},        {u"--1", 0},         {u"1e3", 1},
        {u"4.1.01", 4.1},      {u"3.", 3},          {u"-", 0},
        {u"\r5", 0},           {u"5\r6", 5},        {u"\n5", 5},
    };
    for (const Caso& c : casos) {
        EXPECT_DOUBLE_EQ(valorNumerico(QString::fromUtf16(c.texto)), c.valor)
            << QString::fromUtf16(c.texto).toStdString();
    }
}

TEST(ValorNumerico, WritesNumbersWithoutLeadingBlanksOrZeros) {
    EXPECT_EQ(textoDeNumero(valorNumerico(QStringLiteral("0012"))), QStringLiteral("12"));
    EXPECT_EQ(textoDeNumero(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(textoDeNumero(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(textoDeNumero(0), QStringLiteral("0"));
    // Large values are written in full without an exponent, and 0.1 + 0.2 comes out as 0.3.
    EXPECT_EQ(textoDeNumero(1e16), QStringLiteral("10000000000000000"));
    EXPECT_EQ(textoDeNumero(0.1 + 0.2), QStringLiteral("0.3"));
}
