// Tests of ClsUtil's text and value helpers and its error dialog.
#include "suitelib/ClsUtil.h"

#include "platform/ui/testing/InteraccionPrueba.h"

#include <gtest/gtest.h>

using suitelib::ClsUtil;

namespace {

// Shortcut to the shared instance used by every test below.
const ClsUtil& util() { return ClsUtil::compartido(); }

// Only the null value changes, becoming an empty QString; an empty Variante is not null and stays
// empty.
TEST(ClsUtil, ValorSinNuloSoloCambiaElNulo) {
    EXPECT_EQ(util().ValorSinNulo(base::Variante::nulo()), base::Variante(QString()));
    EXPECT_EQ(util().ValorSinNulo(base::Variante(7)), base::Variante(7));
    EXPECT_EQ(util().ValorSinNulo(base::Variante(u"x")), base::Variante(u"x"));
    EXPECT_TRUE(util().ValorSinNulo(base::Variante()).esEmpty());
}

// Every occurrence of each given string is removed, for one, two or three strings; QChar(0) and
// QChar(255) are removed like any other character.
TEST(ClsUtil, QuitarCaracteres) {
    EXPECT_EQ(util().QuitarCaracteres(u"a=b==c"_qs, u"="_qs), u"abc"_qs);
    EXPECT_EQ(util().QuitarCaracteres(u"0001-00000123"_qs, u"-"_qs), u"000100000123"_qs);
    const QString conNulos = u"AB"_qs + QChar(0) + u"C"_qs + QChar(255) + QChar(0);
    EXPECT_EQ(util().QuitarCaracteres(conNulos, QString(QChar(0)), QString(QChar(255))), u"ABC"_qs);
    EXPECT_EQ(util().QuitarCaracteres(u"a-b.c/d"_qs, u"-"_qs, u"."_qs, u"/"_qs), u"abcd"_qs);
}

struct CasoReemplazo {
    const char16_t* texto;
    const char16_t* buscar;
    const char16_t* reemplazo;
    const char16_t* esperado;
};

// Matching is case-sensitive and runs left to right without overlap, so "aaa" with "aa" gives
// "ba"; an empty search leaves the text unchanged.
TEST(ClsUtil, Reemplazar) {
    const CasoReemplazo casos[] = {
        {u"Codigo|Descripcion|", u"|", u",", u"Codigo,Descripcion,"},
        {u"12,5", u",", u".", u"12.5"},
        {u"AB*C*", u"*", u"%", u"AB%C%"},
        {u"abc", u"", u"x", u"abc"},
        {u"aAa", u"a", u"b", u"bAb"},  // letter case counts
        {u"aaa", u"aa", u"b", u"ba"},  // left to right, no overlap
    };
    for (const auto& c : casos) {
        EXPECT_EQ(util().Reemplazar(QString::fromUtf16(c.texto), QString::fromUtf16(c.buscar),
                                    QString::fromUtf16(c.reemplazo)),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.texto).toStdString();
    }
}

// Only whole names are replaced, found ignoring case and written in the replacement's case;
// brackets, commas, dots and blanks bound a name, so SS_V_MA_ARTICULOS, V_MA_ARTICULOS2 and AVX_A
// stay unchanged.
TEST(ClsUtil, ReemplazarNombreSoloNombresEnteros) {
    const CasoReemplazo casos[] = {
        {u"SELECT * FROM V_MA_ARTICULOS WHERE X=1", u"V_MA_ARTICULOS", u"VT_MA_ARTICULOS",
         u"SELECT * FROM VT_MA_ARTICULOS WHERE X=1"},
        {u"select a from v_ma_articulos", u"V_MA_ARTICULOS", u"VT_MA_ARTICULOS", u"select a from VT_MA_ARTICULOS"},
        {u"FROM [V_MA_ARTICULOS],dbo.V_MA_ARTICULOS", u"V_MA_ARTICULOS", u"VT_MA_ARTICULOS",
         u"FROM [VT_MA_ARTICULOS],dbo.VT_MA_ARTICULOS"},
        {u"FROM SS_V_MA_ARTICULOS JOIN V_MA_ARTICULOS2", u"V_MA_ARTICULOS", u"VT_MA_ARTICULOS",
         u"FROM SS_V_MA_ARTICULOS JOIN V_MA_ARTICULOS2"},
        {u"FROM VT_MA_ARTICULOS", u"V_MA_ARTICULOS", u"VT_MA_ARTICULOS", u"FROM VT_MA_ARTICULOS"},
        {u"AVX_A V_X_A", u"V_X_A", u"Z", u"AVX_A Z"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(util().ReemplazarNombre(QString::fromUtf16(c.texto), QString::fromUtf16(c.buscar),
                                          QString::fromUtf16(c.reemplazo)),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.texto).toStdString();
    }
}

// AlinearDerecha pads on the left to the width, 20 by default (14 blanks plus 6 characters), never
// cuts, and leaves "" empty; AjustarAncho pads or cuts to exactly n; Truncar cuts to at most n, a
// negative n giving "".
TEST(ClsUtil, AnchosDeTexto) {
    EXPECT_EQ(util().AlinearDerecha(u"FC"_qs, 4), u"  FC"_qs);
    EXPECT_EQ(util().AlinearDerecha(u"1"_qs, 4), u"   1"_qs);
    EXPECT_EQ(util().AlinearDerecha(u"1.1.01"_qs), QString(14, u' ') + u"1.1.01"_qs);
    EXPECT_EQ(util().AlinearDerecha(u""_qs, 4), u""_qs);
    EXPECT_EQ(util().AlinearDerecha(u""_qs), u""_qs);
    EXPECT_EQ(util().AlinearDerecha(u"ABCDEF"_qs, 4), u"ABCDEF"_qs);  // nothing cut

    EXPECT_EQ(util().AjustarAncho(u"A"_qs, 1), u"A"_qs);
    EXPECT_EQ(util().AjustarAncho(u""_qs, 1), u" "_qs);
    EXPECT_EQ(util().AjustarAncho(u"AB"_qs, 1), u"A"_qs);
    EXPECT_EQ(util().AjustarAncho(u"AB"_qs, 4), u"AB  "_qs);
    EXPECT_EQ(util().AjustarAncho(u"AB"_qs, 0), u""_qs);

    EXPECT_EQ(util().Truncar(u"ABCDEF"_qs, 4), u"ABCD"_qs);
    EXPECT_EQ(util().Truncar(u"AB"_qs, 4), u"AB"_qs);
    EXPECT_EQ(util().Truncar(QString(300, u'x'), 250).size(), 250);
    EXPECT_EQ(util().Truncar(u"AB"_qs, -1), u""_qs);
}

TEST(ClsUtil, TextoAMoneda) {
    const struct {
        const char16_t* texto;
        std::int64_t diezmilesimos;
    } casos[] = {
        {u"12.5", 125000},      {u"12,5", 125000},     {u"-3", -30000},
        {u" 1 440 ", 14400000}, {u"1440|", 14400000},  {u"abc", 0},
        {u"", 0},               {u"0.00005", 1},       {u"-0.00005", -1},
        {u"0.00004", 0},        {u"1.234,56", 12345600}, {u"1,234.56", 12345600},
        {u"12.5.3", 125000},    {u"+7", 70000},        {u"922337203685477.5807", INT64_MAX},
        {u"12345678901.2345", 123456789012345},
        {u"1e-05", 0},          {u"5E-05", 1},         {u"2.5e+3", 25000000},
        {u"3e", 30000},         {u"-1,5e2", -1500000},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(util().TextoAMoneda(QString::fromUtf16(c.texto)).diezmilesimos(), c.diezmilesimos)
            << QString::fromUtf16(c.texto).toStdString();
    }
}

// Values past 922337203685477.5807 in either direction, reached directly or through an exponent,
// throw Desbordamiento instead of wrapping.
TEST(ClsUtil, TextoAMonedaFueraDeRangoEsDesbordamiento) {
    for (const QString& texto : {u"922337203685478"_qs, u"-922337203685478"_qs, u"1e20"_qs, u"1e999"_qs}) {
        try {
            util().TextoAMoneda(texto);
            ADD_FAILURE() << "no error for " << texto.toStdString();
        } catch (const base::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), base::errores::Desbordamiento);
        }
    }
}

// Halves round to even (2.5 to 2, 3.5 to 4, -2.5 to -2), results clamp to -32768..32767 even for
// huge or exponent input, and invalid text gives 0.
TEST(ClsUtil, TextoAEntero) {
    const struct {
        const char16_t* texto;
        int valor;
    } casos[] = {
        {u"12", 12},     {u"2.5", 2},        {u"3.5", 4},         {u"-2,5", -2},      {u"abc", 0},
        {u"32767", 32767}, {u"32768", 32767}, {u"-32768", -32768}, {u"-99999", -32768}, {u"1e9", 32767},
        {u"2.6e1", 26},  {u"1e999", 32767},
        {u"99999999999999999999999", 32767},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(util().TextoAEntero(QString::fromUtf16(c.texto)), c.valor) << QString::fromUtf16(c.texto).toStdString();
    }
}

// Words are separated by blanks, tabs and line breaks only; a comma joins, so "a,b c" counts 2.
TEST(ClsUtil, CantidadPalabras) {
    EXPECT_EQ(util().CantidadPalabras(u""_qs), 0);
    EXPECT_EQ(util().CantidadPalabras(u"   "_qs), 0);
    EXPECT_EQ(util().CantidadPalabras(u"LEN"_qs), 1);
    EXPECT_EQ(util().CantidadPalabras(u"  SUBSTRING  "_qs), 1);
    EXPECT_EQ(util().CantidadPalabras(u"SELECT a\tFROM\r\nT"_qs), 4);
    EXPECT_EQ(util().CantidadPalabras(u"a,b c"_qs), 2);
}

// Day comes first, with '/', '-' or '.' as separators; parts are padded to two digits and
// two-digit years expand (99 to 1999, 07 to 2007). Year-first text is read as year-month-day, a
// time part is dropped, and the result is quoted dd/mm/yyyy.
TEST(ClsUtil, FechaSQL) {
    const struct {
        const char16_t* texto;
        const char16_t* literal;
    } casos[] = {
        {u"01/02/2024", u"'01/02/2024'"}, {u"1/2/2024", u"'01/02/2024'"},  {u"31-12-99", u"'31/12/1999'"},
        {u"5.6.07", u"'05/06/2007'"},     {u"29/02/2024", u"'29/02/2024'"}, {u"2024-02-01", u"'01/02/2024'"},
        {u" 15/03/2023 10:30:00", u"'15/03/2023'"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(util().FechaSQL(QString::fromUtf16(c.texto)), QString::fromUtf16(c.literal));
    }
    EXPECT_EQ(util().FechaSQL(QDate(2023, 7, 9)), u"'09/07/2023'"_qs);
}

// Empty text, impossible dates and a missing year throw TiposNoCoinciden.
TEST(ClsUtil, FechaSQLInvalidaEsError13) {
    for (const char16_t* texto : {u"", u"31/02/2024", u"abc", u"13/13/2020", u"1/2"}) {
        try {
            util().FechaSQL(QString::fromUtf16(texto));
            ADD_FAILURE() << "no error for " << QString::fromUtf16(texto).toStdString();
        } catch (const base::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), base::errores::TiposNoCoinciden);
        }
    }
}

// A '/' is added only when the path ends in neither '/' nor '\'; an empty path stays empty.
TEST(ClsUtil, RutaConBarra) {
    EXPECT_EQ(util().RutaConBarra(u"/opt/cn"_qs), u"/opt/cn/"_qs);
    EXPECT_EQ(util().RutaConBarra(u"/opt/cn/"_qs), u"/opt/cn/"_qs);
    EXPECT_EQ(util().RutaConBarra(u"C:\\CN\\"_qs), u"C:\\CN\\"_qs);
    EXPECT_EQ(util().RutaConBarra(u""_qs), u""_qs);
}

// The busy flag is forwarded to the active InteraccionPrueba.
TEST(ClsUtil, IndicarOcupadoPasaPorLaInteraccion) {
    ui::InteraccionPrueba ui;
    util().IndicarOcupado(true);
    EXPECT_TRUE(ui.ocupado());
    util().IndicarOcupado(false);
    EXPECT_FALSE(ui.ocupado());
}

// Passing 0 still gives a message of style 2 + 16. The text holds the number, description,
// procedure and source, and the queued answer is returned.
TEST(ClsUtil, ManejarErrorMuestraElErrorYDevuelveLaRespuesta) {
    ui::InteraccionPrueba ui;
    ui.responder(ui::respuesta::Ignorar);
    const base::ErrorEjecucion error(3265, u"No se encontró el elemento"_qs, u"ADODB.Fields"_qs);
    EXPECT_EQ(util().ManejarError(error, 0, u"Cfg"_qs), ui::respuesta::Ignorar);
    ASSERT_EQ(ui.mensajes().size(), 1u);
    const auto& m = ui.mensajes()[0];
    EXPECT_EQ(m.estilo, 2 + 16);
    EXPECT_TRUE(m.texto.contains(u"3265"));
    EXPECT_TRUE(m.texto.contains(u"No se encontró el elemento"));
    EXPECT_TRUE(m.texto.contains(u"Cfg"));
    EXPECT_TRUE(m.texto.contains(u"ADODB.Fields"));
}

// The answers as the procedure that failed reads them: one table, every answer.
TEST(ClsUtil, CadaRespuestaDelDialogoEsUnaDecision) {
    namespace r = ui::respuesta;
    // Reintentar maps to Reintentar and Ignorar to Continuar; every other answer, 0 included, maps
    // to Salir. Each pass also checks that the decisor shows one message of style 5 + 16 naming
    // Grabar.
    const std::pair<int, base::Decision> casos[] = {
        {r::Reintentar, base::Decision::Reintentar}, {r::Ignorar, base::Decision::Continuar},
        {r::Abortar, base::Decision::Salir},         {r::Cancelar, base::Decision::Salir},
        {r::Aceptar, base::Decision::Salir},         {r::Si, base::Decision::Salir},
        {r::No, base::Decision::Salir},              {0, base::Decision::Salir},
    };
    for (const auto& [respuesta, decision] : casos) {
        EXPECT_EQ(suitelib::decisionDeRespuesta(respuesta), decision) << respuesta;
        ui::InteraccionPrueba ui;
        ui.responder(respuesta);
        const base::Decisor decidir = suitelib::decisorManejarError(u"Grabar"_qs, 5);
        EXPECT_EQ(decidir(base::ErrorEjecucion(base::errores::NoEspecificado, u"x"_qs)), decision) << respuesta;
        ASSERT_EQ(ui.mensajes().size(), 1u);
        EXPECT_EQ(ui.mensajes()[0].estilo, 5 + 16);
        EXPECT_TRUE(ui.mensajes()[0].texto.contains(u"Grabar"));
    }
}

// The two queued answers are used in order, one per call. NoEspecificado appears as 80004005 in
// the text, and a call without a procedure name leaves out the procedure line.
TEST(ClsUtil, ManejarErrorConReintentarCancelar) {
    ui::InteraccionPrueba ui;
    ui.responder(ui::respuesta::Reintentar);
    ui.responder(ui::respuesta::Cancelar);
    const base::ErrorEjecucion error(base::errores::NoEspecificado, u"Sin conexión"_qs);
    EXPECT_EQ(util().ManejarError(error, 5, u"Conexion Base Remota"_qs), ui::respuesta::Reintentar);
    EXPECT_EQ(util().ManejarError(error, 5), ui::respuesta::Cancelar);
    ASSERT_EQ(ui.mensajes().size(), 2u);
    EXPECT_EQ(ui.mensajes()[0].estilo, 5 + 16);
    EXPECT_TRUE(ui.mensajes()[0].texto.contains(u"80004005"));
    EXPECT_TRUE(ui.mensajes()[0].texto.contains(u"Conexion Base Remota"));
    EXPECT_FALSE(ui.mensajes()[1].texto.contains(u"procedimiento"));
}

}  // namespace
