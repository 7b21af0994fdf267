// Journal registration checks: voucher types of a journal, dates covered by summary
// entries, reversed summary entries, and vouchers already in the journal with the
// recordset left on the found line. The demo's purchases journal (CO) has a summary
// entry for 01/07-15/07/2026 and a reversed one for 16/07-31/07/2026; the sales
// journal (VE) one for January and a reversed one for February.
#include "EntornoAsiento.h"

#include "data/DB_Dll.h"
#include "platform/base/ErrorEjecucion.h"

namespace {

using accounting::Lbc_Asiento;
using accounting::Opcional;
using base::Variante;

TEST_F(EntornoAsiento, ValidaSubdiarioTC) {
    Lbc_Asiento a = asiento();
    const struct {
        const char* subdiario;
        const char* tc;
        bool esperado;
    } casos[] = {
        {"VE", "FC", true},   {"VE", "fc ", true}, {" ve ", " NCFP", true},
        {"VE", "FCC", false},  // a purchase type
        {"XX", "FC", false},   // a journal without types
        {"VE", "", false},     {"VE", "F'C", false}, {"VE' OR '1'='1", "FC", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(a.ValidaSubdiarioTC(QString::fromUtf8(c.subdiario), QString::fromUtf8(c.tc)), c.esperado)
            << c.subdiario << "/" << c.tc;
    }
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, ValidaTCRegistraciones) {
    Lbc_Asiento a = asiento();
    const struct {
        const char* tipo;
        bool esperado;
    } casos[] = {{"FC", true}, {" fcc ", true}, {"OP", true}, {"LIQ", false}, {"", false}, {"FC' OR '1'='1", false}};
    for (const auto& c : casos) EXPECT_EQ(a.ValidaTCRegistraciones(QString::fromUtf8(c.tipo)), c.esperado) << c.tipo;
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, ValidaFechaSubdiario) {
    // Rows that never block: a null flag, missing dates, and another fiscal year.
    ejecutar(QStringLiteral("INSERT INTO MV_CONTROL_AS_RES (ID, SUBDIARIO, PERIODO, FECHA_DESDE, Fecha_Hasta, Anulado) "
                            "VALUES (1, 'PG', 2026, '2026-04-01 00:00:00', '2026-04-30 00:00:00', NULL), "
                            "(2, 'PG', 2026, NULL, '2026-05-31 00:00:00', 0), "
                            "(1, 'CB', 2025, '2025-01-01 00:00:00', '2026-12-31 00:00:00', 0)"));
    Lbc_Asiento a = asiento();
    const struct {
        const char* fecha;
        const char* subdiario;
        bool esperado;
    } casos[] = {
        {"01/07/2026", "CO", false},   // first covered day
        {"15/07/2026", "CO", false},   // last covered day
        {"16/07/2026", "CO", true},    // covered by the reversed summary only
        {"31/07/2026", " co ", true},
        {"30/06/2026", "CO", true},
        {"31/01/2026", "VE", false},
        {"15/02/2026", "VE", true},
        {"15/04/2026", "PG", true},
        {"15/05/2026", "PG", true},
        {"15/05/2026", "CB", true},
        {"10/07/2026", "VE", true},    // another journal's summary
        {"99/99/9999", "CB", true},    // no summary in this fiscal year: the date is not read
    };
    for (const auto& c : casos) {
        EXPECT_EQ(a.ValidaFechaSubdiario(QString::fromUtf8(c.fecha), QString::fromUtf8(c.subdiario)), c.esperado)
            << c.fecha << " " << c.subdiario;
    }
    // No handler: a date that is not one reaches the caller once there is a row to compare.
    EXPECT_THROW(a.ValidaFechaSubdiario(QStringLiteral("32/07/2026"), QStringLiteral("CO")), base::ErrorEjecucion);
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, AsientoResumenAnulado) {
    Lbc_Asiento a = asiento();
    const struct {
        const char* subdiario;
        const char* asiento;
        bool esperado;
    } casos[] = {
        {"CO", "07-0000002", true}, {" CO ", "7-2", true}, {"VE", "02-0000002", true},
        {"CO", "07-0000001", false}, {"VE", "01-0000001", false},
        {"VE", "05-0000012", false},   // no such summary entry
        {"CO", "08-0000002", false},   // its first covered date is in July
    };
    for (const auto& c : casos) {
        ui_.olvidarMensajes();
        if (c.esperado) ui_.responder(ui::respuesta::Aceptar);
        EXPECT_EQ(a.AsientoResumenAnulado(QString::fromUtf8(c.subdiario), QString::fromUtf8(c.asiento)), c.esperado)
            << c.subdiario << " " << c.asiento;
        if (c.esperado) {
            ASSERT_EQ(ui_.mensajes().size(), 1u);
            EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Este Asiento Resumen ya fue Contrasentado!!!"));
            EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SoloAceptar | ui::estilo::Critico);
        } else {
            EXPECT_TRUE(ui_.mensajes().empty());
        }
    }
}

// Without "-" there is no month to take; a part that is not a number never reaches the statement.
TEST_F(EntornoAsiento, AsientoResumenAnuladoMalEscrito) {
    Lbc_Asiento a = asiento();
    for (const char* asiento : {"070000002", "07-2 OR 1=1", "-"}) {
        esperarManejarError();
        EXPECT_FALSE(a.AsientoResumenAnulado(QStringLiteral("CO"), QString::fromUtf8(asiento))) << asiento;
        verificarManejarError(QStringLiteral("AsientoResumenAnulado"));
    }
}

// The found line's columns, as the caller reads them from lrcsaux.
QString lineaActual(const ado::Recordset& rs) {
    QStringList v;
    for (const char* c : {"PERIODO", "MES_OPERATIVO", "NUMERO ASIENTO", "TIPO_REG", "CUENTA"}) {
        v << rs.Fields()[c].Value().aTexto();
    }
    return v.join(u'|');
}

TEST_F(EntornoAsiento, ExisteEnMVAsientos) {
    Lbc_Asiento a = asiento();
    ado::Recordset rs;
    // Whatever the caller's recordset held is closed first.
    data::DB_Dll::compartido().AbrirRecordset(QStringLiteral("SELECT * FROM MA_BIENES"), rs);

    // The journal keeps the type right-aligned ("  FC"): typed trimmed or not, it is found.
    EXPECT_TRUE(a.ExisteEnMVAsientos(QStringLiteral(" fc "), QStringLiteral("0001"), QStringLiteral("00001527"),
                                     QStringLiteral("A "), std::nullopt, &rs));
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(lineaActual(rs), QStringLiteral("2026|3|1|VE|1.1.03.01"));
    rs.MoveNext();  // the caller walks the other lines
    EXPECT_EQ(rs.Fields()["CUENTA"].Value().aTexto(), QStringLiteral("5.2.01.07"));

    const struct {
        const char* tc;
        const char* suc;
        const char* nro;
        Opcional proveedor;
        bool esperado;
    } casos[] = {
        {"FC", "0001", "00001527", Variante(QStringLiteral(" C0003 ")), true},
        {"FC", "0001", "00001527", Variante(QStringLiteral("C0001")), false},
        {"FCC", "0004", "00026011", std::nullopt, true},
        {"FC", "0001", "00001528", std::nullopt, false},
        {"FC", "1", "1527", std::nullopt, false},           // branch and number go as given
        {"FC", "0001", "00001527' OR '1'='1", std::nullopt, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(a.ExisteEnMVAsientos(QString::fromUtf8(c.tc), QString::fromUtf8(c.suc), QString::fromUtf8(c.nro),
                                       QStringLiteral("A"), c.proveedor, &rs),
                  c.esperado)
            << c.tc << " " << c.nro;
        // Left open either way, on the first line or empty.
        EXPECT_EQ(rs.State(), ado::adStateOpen);
        EXPECT_EQ(rs.adoEOF(), !c.esperado);
    }
    // Without a recordset of the caller's.
    EXPECT_TRUE(a.ExisteEnMVAsientos(QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("00003318"),
                                     QStringLiteral("X")));
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, ExisteEnMVAsientos2) {
    // The same voucher on the lines of a summary entry only does not count.
    agregarLinea({.mes = 7, .numero = "9", .tipoReg = "CO", .fecha = "2026-07-31", .tc = " FCC", .sucursal = "0009",
                  .comprobante = "00000001", .letra = "A", .esResumen = true});
    Lbc_Asiento a = asiento();
    ado::Recordset rs;
    EXPECT_TRUE(a.ExisteEnMVAsientos2(QStringLiteral("NCC"), QStringLiteral("0004"), QStringLiteral("00000731"),
                                      QStringLiteral("A"), Variante(QStringLiteral("CO")), QStringLiteral(" 4 "),
                                      QStringLiteral("07"), QStringLiteral("2026"), std::nullopt, &rs));
    EXPECT_EQ(lineaActual(rs), QStringLiteral("2026|7|4|CO|2.1.01.01"));
    EXPECT_EQ(rs.RecordCount(), 3);

    auto existe = [&](const char* tc, const char* suc, const char* nro, const char* tipoReg, const char* nroAsiento,
                      const char* mes, const char* periodo, Opcional proveedor) {
        return a.ExisteEnMVAsientos2(QString::fromUtf8(tc), QString::fromUtf8(suc), QString::fromUtf8(nro),
                                     QStringLiteral("A"), Variante(QString::fromUtf8(tipoReg)),
                                     QString::fromUtf8(nroAsiento), QString::fromUtf8(mes), QString::fromUtf8(periodo),
                                     proveedor, &rs);
    };
    EXPECT_TRUE(existe("NCC", "0004", "00000731", "CO", "4", "7", "2026", Variante(QStringLiteral("P0001"))));
    EXPECT_FALSE(existe("NCC", "0004", "00000731", "CO", "4", "7", "2026", Variante(QStringLiteral("P0002"))));
    EXPECT_FALSE(existe("NCC", "0004", "00000731", "CO", "1", "7", "2026", std::nullopt));   // another entry
    EXPECT_FALSE(existe("NCC", "0004", "00000731", "VE", "4", "7", "2026", std::nullopt));   // another journal
    EXPECT_FALSE(existe("NCC", "0004", "00000731", "CO", "4", "7", "2025", std::nullopt));   // another year
    EXPECT_FALSE(existe("FCC", "0009", "00000001", "CO", "9", "7", "2026", std::nullopt));   // summary lines only
    EXPECT_TRUE(rs.adoEOF());
    EXPECT_TRUE(ui_.mensajes().empty());

    // An entry number that is not a number, or a null journal, goes to the handler: false.
    esperarManejarError();
    EXPECT_FALSE(existe("NCC", "0004", "00000731", "CO", "4 OR 1=1", "7", "2026", std::nullopt));
    verificarManejarError(QStringLiteral("ExisteEnMVAsientos2"));
    esperarManejarError();
    EXPECT_FALSE(a.ExisteEnMVAsientos2(QStringLiteral("NCC"), QStringLiteral("0004"), QStringLiteral("00000731"),
                                       QStringLiteral("A"), Variante::nulo(), QStringLiteral("4"), QStringLiteral("7"),
                                       QStringLiteral("2026"), std::nullopt, &rs));
    verificarManejarError(QStringLiteral("ExisteEnMVAsientos2"));
}

}  // namespace
