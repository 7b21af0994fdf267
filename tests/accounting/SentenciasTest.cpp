// The statements of the accounting-entry services, word for word, and how the values
// typed by users reach them: as quoted texts, checked numbers and FechaSQL dates.
#include "accounting/SentenciasAsiento.h"

#include "platform/base/ErrorEjecucion.h"

#include <gtest/gtest.h>

namespace {

namespace s = accounting::sentencias;
using base::Variante;

TEST(SentenciasAsiento, ComoSeEnvian) {
    const struct {
        QString obtenida;
        const char16_t* esperada;
    } casos[] = {
        {s::ejercicios(), u"SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"},
        {s::ejercicio(Variante(2026)), u"SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2026"},
        {s::ejercicio(Variante(QStringLiteral(" 2025 "))), u"SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2025"},
        {s::ejerciciosAnteriores(QStringLiteral("02026x")),
         u"SELECT * FROM MV_EJERCICIOS WHERE PERIODO < 2026 ORDER BY PERIODO"},
        {s::ultimoAjuste(2026), u"SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 2026 AND EsAjuste = 1"},
        {s::movimientosFuera(QStringLiteral("2026' OR 1=1"), QStringLiteral("1/2/2026"), QStringLiteral("30-06-26")),
         u"SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = 2026 AND (FECHA <= '01/02/2026' OR FECHA >= '30/06/2026' )"},
        {s::ultimoNumero(Variante(3), QStringLiteral("2026"), QStringLiteral("CO")),
         u"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND "
         u"PERIODO = '2026' AND TIPO_REG = 'CO' "},
        {s::ultimoNumero(Variante(QStringLiteral("06")), QStringLiteral("2026"), QString()),
         u"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = 06 AND "
         u"PERIODO = '2026' AND (TIPO_REG = '\u00FFRS' OR TIPO_REG = '') "},
        {s::ultimoNumero(Variante(3), QStringLiteral("2026"), QStringLiteral("C'O")),
         u"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND "
         u"PERIODO = '2026' AND TIPO_REG = 'C''O' "},
        {s::talonarios(QStringLiteral(" FC"), QStringLiteral("2")),
         u"SELECT * FROM V_TA_CPTE WHERE CODIGO = '  FC' AND UNEGOCIO = '   2' ORDER BY TALONARIO ASC"},
        {s::talonarios(QStringLiteral("FC")), u"SELECT * FROM V_TA_CPTE WHERE CODIGO = '  FC' ORDER BY TALONARIO ASC"},
        {s::comprobante(QStringLiteral("LIQ")), u"SELECT * FROM TA_COMPROBANTES WHERE CODIGO = ' LIQ'"},
        {s::comprobante(QStringLiteral("F'")), u"SELECT * FROM TA_COMPROBANTES WHERE CODIGO = '  F'''"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtenida, QString::fromUtf16(c.esperada));
}

TEST(SentenciasAsiento, Duplicados) {
    const auto conTodo = s::duplicados(QStringLiteral("VE"), QStringLiteral("FC"), QStringLiteral("0001"),
                                       QStringLiteral("00001527"), QStringLiteral(" A "), QStringLiteral("17/03/2026"),
                                       QStringLiteral("1.1.03.01 "));
    EXPECT_EQ(conTodo[0], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND  TC = '  FC' AND "
                                         "SUCURSAL = '0001' AND NUMERO = '00001527' AND LETRA = 'A' and Fecha = "
                                         "'17/03/2026' AND CUENTA = '1.1.03.01 '"));
    EXPECT_EQ(conTodo[1], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND TC = '  FC' AND "
                                         "SUCURSAL = '0001' AND NUMERO = '00001527' AND LETRA = 'A' AND CUENTA = "
                                         "'1.1.03.01 '"));
    EXPECT_EQ(conTodo[2], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '0001' AND "
                                         "NUMERO = '00001527' AND LETRA = 'A' AND CUENTA = '1.1.03.01 '"));

    const auto conComillas = s::duplicados(QString(), QStringLiteral("FC"), QStringLiteral("0'1 "),
                                           QStringLiteral("1' OR '1'='1"), QStringLiteral("'"), QString(),
                                           QStringLiteral("  "));
    EXPECT_EQ(conComillas[0], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = '' AND  TC = '  FC' AND "
                                             "SUCURSAL = '0''1 ' AND NUMERO = '1'' OR ''1''=''1' AND LETRA = '''' and "
                                             "Fecha = ''"));
    EXPECT_EQ(conComillas[2], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '0''1 ' "
                                             "AND NUMERO = '1'' OR ''1''=''1' AND LETRA = ''''"));
}

// What cannot be made a literal is refused before any statement exists.
TEST(SentenciasAsiento, ValoresQueNoSonLiterales) {
    EXPECT_THROW(s::ejercicio(Variante(QStringLiteral("2026 OR 1=1"))), base::ErrorEjecucion);
    EXPECT_THROW(s::ultimoNumero(Variante(QStringLiteral("3; DROP TABLE MV_ASIENTOS")), QStringLiteral("2026"), {}),
                 base::ErrorEjecucion);
    EXPECT_THROW(s::ultimoNumero(Variante(QStringLiteral("")), QStringLiteral("2026"), {}), base::ErrorEjecucion);
    EXPECT_THROW(s::movimientosFuera(QStringLiteral("2026"), QStringLiteral("01/01/2026' OR '1'='1"),
                                     QStringLiteral("31/12/2026")),
                 base::ErrorEjecucion);
    EXPECT_THROW(s::duplicados({}, QStringLiteral("FC"), {}, {}, {}, QStringLiteral("17/03/2026'--"), {}),
                 base::ErrorEjecucion);
}

}  // namespace
