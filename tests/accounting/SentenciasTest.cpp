// The statements of the accounting-entry services, word for word, and how the values
// typed by users reach them: as quoted texts, checked numbers and FechaSQL dates.
#include "accounting/SentenciasAsiento.h"

#include "platform/base/ErrorEjecucion.h"

#include <gtest/gtest.h>

namespace {

namespace s = accounting::sentencias;
using base::Variante;

// Each case pairs a built statement with its exact expected text. Number values lose surrounding
// spaces (" 2025 " becomes 2025), and period texts keep only their leading number ("02026x"
// becomes 2026, "2026' OR 1=1" becomes 2026). Dates are rewritten as dd/MM/yyyy ("1/2/2026"
// becomes 01/02/2026, "30-06-26" becomes 30/06/2026). Codes are right-aligned to four before their
// quotes are doubled ("F'" becomes "  F'" and then '  F''''). An empty TIPO_REG gives the two-way
// OR condition instead of one equality.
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
    // EXPECT_EQ rather than ASSERT_EQ, so every mismatching case is reported in one run instead of
    // stopping at the first.
    for (const auto& c : casos) EXPECT_EQ(c.obtenida, QString::fromUtf16(c.esperada));
}

// duplicados returns three statements, from narrowest to broadest match.
TEST(SentenciasAsiento, Duplicados) {
    // LETRA " A " is trimmed to 'A', while CUENTA keeps its trailing space and TC " FC" is
    // right-aligned to four.
    const auto conTodo = s::duplicados(QStringLiteral("VE"), QStringLiteral("FC"), QStringLiteral("0001"),
                                       QStringLiteral("00001527"), QStringLiteral(" A "), QStringLiteral("17/03/2026"),
                                       QStringLiteral("1.1.03.01 "));
    // The first statement matches on TIPO_REG, the voucher keys, the date and the account.
    EXPECT_EQ(conTodo[0], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND  TC = '  FC' AND "
                                         "SUCURSAL = '0001' AND NUMERO = '00001527' AND LETRA = 'A' and Fecha = "
                                         "'17/03/2026' AND CUENTA = '1.1.03.01 '"));
    // The second drops the date but keeps TIPO_REG.
    EXPECT_EQ(conTodo[1], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND TC = '  FC' AND "
                                         "SUCURSAL = '0001' AND NUMERO = '00001527' AND LETRA = 'A' AND CUENTA = "
                                         "'1.1.03.01 '"));
    // The third drops both TIPO_REG and the date, leaving the voucher keys and the account.
    EXPECT_EQ(conTodo[2], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '0001' AND "
                                         "NUMERO = '00001527' AND LETRA = 'A' AND CUENTA = '1.1.03.01 '"));

    // Empty type and date still give '' literals. An account of only spaces drops the CUENTA
    // condition altogether, and every quote in branch, number and letter is doubled.
    const auto conComillas = s::duplicados(QString(), QStringLiteral("FC"), QStringLiteral("0'1 "),
                                           QStringLiteral("1' OR '1'='1"), QStringLiteral("'"), QString(),
                                           QStringLiteral("  "));
    // SUCURSAL keeps its trailing space ('0''1 '), and the lone quote letter becomes ''''.
    EXPECT_EQ(conComillas[0], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = '' AND  TC = '  FC' AND "
                                             "SUCURSAL = '0''1 ' AND NUMERO = '1'' OR ''1''=''1' AND LETRA = '''' and "
                                             "Fecha = ''"));
    // Without TIPO_REG and date the statement ends right after LETRA, because the blank account
    // adds nothing.
    EXPECT_EQ(conComillas[2], QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '0''1 ' "
                                             "AND NUMERO = '1'' OR ''1''=''1' AND LETRA = ''''"));
}

// These cases show where each builder trims: user, journal type, account code and asset code are
// trimmed. cuentaActiva gets no spaces here, so only quote doubling is shown for it.
TEST(SentenciasAsiento, ReporteCuentasYControles) {
    // Same case layout as ComoSeEnvian: built text and expected UTF-16 text.
    const struct {
        QString obtenida;
        const char16_t* esperada;
    } casos[] = {
        {s::borrarAuxiliarSubdiarios(QStringLiteral(" ADMIN ")),
         u"DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'ADMIN'"},
        {s::borrarAuxiliarSubdiarios(QStringLiteral("O'Brien")),
         u"DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'O''Brien'"},
        {s::asientosDelSubdiario(QStringLiteral(" VE "), QStringLiteral("1/1/1990"), QStringLiteral("31/12/26")),
         u"SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = "
         u"'VE' AND FECHA >= '01/01/1990' AND FECHA <= '31/12/2026' ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]"},
        {s::auxiliarSubdiarios(), u"SELECT * FROM AUX_SUBDIARIOS"},
        {s::lineasDelAsiento(QStringLiteral("V'E"), QStringLiteral("123"), QStringLiteral("5"), QStringLiteral("2026"),
                             u'H'),
         u"SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'V''E' AND [NUMERO ASIENTO] = 123 AND "
         u"MES_OPERATIVO = 5 AND RTRIM(LTRIM(PERIODO)) = 2026 AND [DEBE-HABER] = 'H' ORDER BY CUENTA"},
        {s::cuentaActiva(QStringLiteral("1.1'04")),
         u"SELECT * FROM MA_CUENTAS WHERE CODIGO ='1.1''04' AND DADA_DE_BAJA=0"},
        {s::cuenta(QStringLiteral(" 1.2.02.08 ")), u"SELECT * FROM MA_CUENTAS WHERE Codigo = '1.2.02.08'"},
        {s::datosAdicionales(QStringLiteral("1.1.01.08 ")), u"SELECT * FROM MA_CUENTASADIC WHERE Codigo = '1.1.01.08'"},
        {s::ultimoBien(), u"SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES"},
        {s::ultimaNovedadBien(QStringLiteral(" 12 ")),
         u"SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 12"},
        {s::comprobantesDelSubdiario(QStringLiteral(" VE ")),
         u"SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE RTRIM(LTRIM(SUBDIARIO)) = 'VE'"},
        {s::subdiariosDelComprobante(QStringLiteral(" FC ")), u"SELECT TC FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC='FC'"},
        {s::resumenesDelSubdiario(QStringLiteral("CO "), 2026),
         u"SELECT * FROM MV_CONTROL_AS_RES WHERE RTRIM(LTRIM(SUBDIARIO)) = 'CO' AND PERIODO = 2026"},
        // The number and the month go as typed, leading zeros included.
        {s::resumen(QStringLiteral(" VE"), QStringLiteral("0000012"), QStringLiteral("05"), 2026),
         u"SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO='VE' AND ID=0000012 AND MONTH(FECHA_DESDE) = 05 AND "
         u"PERIODO = 2026"},
        // The type trimmed or right-aligned to four; branch and number untrimmed.
        {s::lineasDelComprobante(QStringLiteral(" FC "), QStringLiteral("0001 "), QStringLiteral(" 00001527"),
                                 QStringLiteral(" A "), std::nullopt),
         u"SELECT * FROM MV_ASIENTOS WHERE TC IN ('FC', '  FC') AND SUCURSAL = '0001 ' AND NUMERO = ' 00001527' AND "
         u"LETRA = 'A'"},
        {s::lineasDelComprobante(QStringLiteral("NCFP"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("B"),
                                 QStringLiteral(" P'1 ")),
         u"SELECT * FROM MV_ASIENTOS WHERE TC = 'NCFP' AND SUCURSAL = '1' AND NUMERO = '2' AND LETRA = 'B' AND "
         u"CABCUENTA = 'P''1'"},
        {s::lineasDelComprobanteEnAsiento(QStringLiteral("FCC"), QStringLiteral("0004"), QStringLiteral("00000731"),
                                          QStringLiteral("A"), QStringLiteral("CO"), QStringLiteral(" 4 "),
                                          QStringLiteral(" 07"), QStringLiteral("2026"), QStringLiteral("P0001")),
         u"SELECT * FROM MV_ASIENTOS WHERE TC IN ('FCC', ' FCC') AND SUCURSAL = '0004' AND NUMERO = '00000731' AND "
         u"LETRA = 'A' AND [NUMERO ASIENTO] = 4 AND Periodo = 2026 AND MES_OPERATIVO = 07 AND Tipo_Reg = 'CO' AND "
         u"(ESRESUMEN = 0) AND CABCUENTA = 'P0001'"},
    };
    // fromUtf16 turns the literal into a QString so the comparison goes QString to QString.
    for (const auto& c : casos) EXPECT_EQ(c.obtenida, QString::fromUtf16(c.esperada));
}

// What cannot be made a literal is refused before any statement exists.
TEST(SentenciasAsiento, ValoresQueNoSonLiterales) {
    // A value that must go in bare, as a number, throws base::ErrorEjecucion unless it is only a
    // number once trimmed. No statement text is returned to run.
    EXPECT_THROW(s::ejercicio(Variante(QStringLiteral("2026 OR 1=1"))), base::ErrorEjecucion);
    // The month of ultimoNumero is checked the same way; anything after the digits makes it throw.
    EXPECT_THROW(s::ultimoNumero(Variante(QStringLiteral("3; DROP TABLE MV_ASIENTOS")), QStringLiteral("2026"), {}),
                 base::ErrorEjecucion);
    // An empty month is refused rather than written as an empty literal, which would leave
    // "MES_OPERATIVO = " with nothing after it.
    EXPECT_THROW(s::ultimoNumero(Variante(QStringLiteral("")), QStringLiteral("2026"), {}), base::ErrorEjecucion);
    // A date with trailing text is refused, although the period alone is valid.
    EXPECT_THROW(s::movimientosFuera(QStringLiteral("2026"), QStringLiteral("01/01/2026' OR '1'='1"),
                                     QStringLiteral("31/12/2026")),
                 base::ErrorEjecucion);
    // duplicados checks its date even when every other value is empty.
    EXPECT_THROW(s::duplicados({}, QStringLiteral("FC"), {}, {}, {}, QStringLiteral("17/03/2026'--"), {}),
                 base::ErrorEjecucion);
    // The entry number of lineasDelAsiento goes in bare, so it must be numeric.
    EXPECT_THROW(s::lineasDelAsiento(QStringLiteral("VE"), QStringLiteral("1 OR 1=1"), QStringLiteral("5"),
                                     QStringLiteral("2026"), u'D'),
                 base::ErrorEjecucion);
    // asientosDelSubdiario refuses the same tampered start date that movimientosFuera refuses.
    EXPECT_THROW(s::asientosDelSubdiario(QStringLiteral("VE"), QStringLiteral("01/01/2026' OR '1'='1"),
                                         QStringLiteral("31/12/2026")),
                 base::ErrorEjecucion);
    // The ID of resumen goes in bare after "ID=", so only digits pass.
    EXPECT_THROW(s::resumen(QStringLiteral("VE"), QStringLiteral("12; DROP TABLE MV_CONTROL_AS_RES"),
                            QStringLiteral("05"), 2026),
                 base::ErrorEjecucion);
    // The asset code of ultimaNovedadBien is compared unquoted and must be numeric.
    EXPECT_THROW(s::ultimaNovedadBien(QStringLiteral("1 OR 1=1")), base::ErrorEjecucion);
    // Number " 1" and month "3" would pass, but the period with trailing text makes the whole call
    // throw.
    EXPECT_THROW(s::lineasDelComprobanteEnAsiento(QStringLiteral("FC"), {}, {}, {}, {}, QStringLiteral("1"),
                                                  QStringLiteral("3"), QStringLiteral("2026 OR 1=1"), std::nullopt),
                 base::ErrorEjecucion);
}

}  // namespace
