// Command line, boolean texts, prefixes, voucher numbers and the key filter.
#include "platform/base/ErrorEjecucion.h"
#include "session/FuncionesComunes.h"
#include "session/LineaComandos.h"
#include "session/ProgramasSuite.h"
#include "session/Sesion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using namespace sesion;

// Test: valorDeClave matches whole keys and ignores case. It trims blanks around the value,
// removes every "=" inside it, returns the first of repeated keys, and returns "" for a key that
// is absent or empty.
TEST(LineaComandos, ValueOfEachKey) {
    struct Caso { const char16_t* linea; const char* clave; const char16_t* valor; };
    const Caso casos[] = {
        {u"@Server=SRV01;@DbName=EMPRESA;@Usuario=sa;", "@DbName", u"EMPRESA"},
        {u"@Server = SRV01 ;", "@Server", u"SRV01"},
        {u"@server=X;", "@Server", u"X"},
        {u"@Password=a=b=c;", "@Password", u"abc"},
        {u"@Server=UNO;@Server=DOS;", "@Server", u"UNO"},
        {u"@DbName=EMPRESA;", "@Server", u""},
        {u"", "@Menu", u""},
        // Whole keys: "@Usuario" is not the start of "@UsuarioLogeado".
        {u"@UsuarioLogeado=OPER1;@Usuario=sa;", "@Usuario", u"sa"},
        {u"@UsuarioLogeado=OPER1;@Usuario=sa;", "@UsuarioLogeado", u"OPER1"},
        {u"@Usuario=sa;@UsuarioLogeado=OPER1;", "@UsuarioLogeado", u"OPER1"},
        {u"@UsuarioLogeado=OPER1;", "@Usuario", u""},
        {u"@Menu=;", "@Menu", u""},
    };
    for (const Caso& c : casos) {
        // For example, "@Password=a=b=c;" gives "abc" because the inner "=" signs are removed.
        EXPECT_EQ(valorDeClave(QString::fromUtf16(c.linea), QLatin1String(c.clave)), QString::fromUtf16(c.valor))
            << QString::fromUtf16(c.linea).toStdString() << " " << c.clave;
    }
}

// Test: finding a key whose value has no closing ";" raises ErrorEjecucion number 5.
TEST(LineaComandos, KeyWithoutClosingSemicolonRaisesError5) {
    try {
        valorDeClave(QStringLiteral("@DbName=EMPRESA;@Server=SRV01"), QStringLiteral("@Server"));
        FAIL() << "no error";
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), 5);
    }
}

// Test: "FALSE" and "FALSO" in any case, and "0", read as false. Every other text checked reads as
// true, including "", "00" and "no".
TEST(FuncionesComunes, ValorLogico) {
    for (const char* falso : {"FALSE", "false", "Falso", "FALSO", "0"}) EXPECT_FALSE(ValorLogico(QLatin1String(falso))) << falso;
    for (const char* verdadero : {"", " ", "00", "SI", "True", "1", "no"}) EXPECT_TRUE(ValorLogico(QLatin1String(verdadero))) << verdadero;
}

// Test: the formats use the suite's notation, and formatoQt turns it into Qt's, where "mm" is the
// month in the date part and the minutes in the time part. QuitarPrefijo drops everything up to
// and including the first "/".
TEST(FuncionesComunes, FormatsAndPrefixes) {
    EXPECT_EQ(FormatoFecha(), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(FormatoHora(), QStringLiteral("hh:mm"));
    EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
    // For example, 5 March 2026 at 14:07 formats as "05/03/26 14:07".
    EXPECT_EQ(QDateTime(QDate(2026, 3, 5), QTime(14, 7)).toString(formatoQt(FormatoFechaHora())),
              QStringLiteral("05/03/26 14:07"));
    EXPECT_EQ(QuitarPrefijo(QStringLiteral("PV01/SRV")), QStringLiteral("SRV"));
    EXPECT_EQ(QuitarPrefijo(QStringLiteral("A/B/C")), QStringLiteral("B/C"));
    EXPECT_EQ(QuitarPrefijo(QStringLiteral("SRV")), QStringLiteral("SRV"));
}

// Test: TextoFechaRegional follows the default QLocale's date order and separators. It adds the
// time with seconds, and leaves the time out at midnight.
TEST(FuncionesComunes, TextoFechaRegionalFollowsTheWorkstationsLocale) {
    const QDateTime tarde(QDate(2026, 3, 5), QTime(14, 7, 9));
    const QDateTime medianoche(QDate(2026, 3, 5), QTime(0, 0));
    struct Caso { QLocale local; QDateTime fecha; const char* texto; };
    const Caso casos[] = {
        {QLocale(QLocale::Spanish, QLocale::Argentina), tarde, "5/3/2026 14:07:09"},
        {QLocale(QLocale::Spanish, QLocale::Argentina), medianoche, "5/3/2026"},
        {QLocale(QLocale::German, QLocale::Germany), tarde, "05.03.2026 14:07:09"},
    };
    for (const Caso& c : casos) {
        QLocale::setDefault(c.local);
        EXPECT_EQ(TextoFechaRegional(c.fecha), QLatin1String(c.texto)) << c.texto;
    }
    // Restores the C locale so later tests do not inherit the German default.
    QLocale::setDefault(QLocale::c());
}

// Test: FormatoComprobante pads the first part to 4 digits and the number to 8, joins them with
// "-" and appends the letter. Longer numbers keep all their digits, an empty or non-numeric first
// part gives "0000", and "12.5" rounds to 13.
TEST(FuncionesComunes, FormatoComprobante) {
    EXPECT_TRUE(FormatoComprobante(QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("A"))
                    .startsWith(QStringLiteral("0001-00000123")));
    EXPECT_EQ(FormatoComprobante(QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("A")),
              QStringLiteral("0001-00000123A"));
    EXPECT_TRUE(FormatoComprobante({}, QStringLiteral("5"), QStringLiteral("B")).startsWith(QStringLiteral("0000-00000005")));
    EXPECT_TRUE(FormatoComprobante(QStringLiteral("2"), QStringLiteral("123456789"), QStringLiteral("B"))
                    .startsWith(QStringLiteral("0002-123456789")));
    EXPECT_TRUE(FormatoComprobante(QStringLiteral("x"), QStringLiteral("12.5"), QStringLiteral("C"))
                    .startsWith(QStringLiteral("0000-00000013")));
}

TEST(FuncionesComunes, FiltraTeclaUpperCasesOnlyWhenTheFlagIsOn) {
    // The session values are reset before and after, so the upper-case flag does not leak into
    // other tests.
    reiniciarValores();
    // With the flag off, every key comes back unchanged.
    for (char16_t c : {u'a', u'ñ', u'1', u' ', u','}) EXPECT_EQ(FiltraTecla(c), c);
    valores().gSoloMayusculas = true;
    struct Caso { char16_t entra, sale; };
    for (const Caso c : {Caso{u'a', u'A'}, Caso{u'z', u'Z'}, Caso{u'ñ', u'Ñ'}, Caso{u'Ñ', u'Ñ'}, Caso{u'7', u'7'},
                         Caso{u'.', u'.'}, Caso{u' ', u' '}, Caso{u',', u','}, Caso{u'é', u'é'}, Caso{13, 13}}) {
        EXPECT_EQ(FiltraTecla(c.entra), c.sale) << int(c.entra);
    }
    reiniciarValores();
}

// Test: nombreEjecutable ignores the visible application name and returns the test binary's file
// name until gNombreEjecutable is set.
TEST(ProgramasSuite, ExecutableNameIsTheFileNameUnlessTheSessionSetsIt) {
    reiniciarValores();
    const QString nombreVisible = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Parámetros de I.V.A."));
    EXPECT_EQ(nombreEjecutable(), QStringLiteral("pruebas_session"));
    valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    EXPECT_EQ(nombreEjecutable(), QStringLiteral("ParametrosIVA"));
    // Restores the application name so other tests see the original one.
    QCoreApplication::setApplicationName(nombreVisible);
    reiniciarValores();
}
