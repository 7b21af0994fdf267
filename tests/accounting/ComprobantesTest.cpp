// Voucher data: voucher books, the letter of a sales voucher, manual numbering and
// the duplicate-voucher rule with its question.
#include "EntornoAsiento.h"

#include "platform/base/ErrorEjecucion.h"

namespace {

using accounting::Lbc_Asiento;
using base::Variante;

// ---- the letter ----

struct CasoLetra {
    // Used as the test's name suffix through the instantiation's name generator.
    const char* nombre;
    QString condicionEmpresa;  // null: key missing
    // UTF-8 text as the customer holds it; empty stands for a customer with no condition.
    const char* condicionCliente;
    const char* letra;
};

class Letra : public EntornoAsiento, public ::testing::WithParamInterface<CasoLetra> {};

TEST_P(Letra, PorCondicionesDeIva) {
    const CasoLetra& c = GetParam();
    // The company's condition is read from the CONDIVA setting; a null QString leaves the key
    // missing.
    configurar(QStringLiteral("CONDIVA"), c.condicionEmpresa);
    EXPECT_EQ(asiento().DeterminaLetra(QString::fromUtf8(c.condicionCliente)), QString::fromUtf8(c.letra));
}

// From company condition 1, customer conditions 1, 2, blank or unrecognised text give A and 3 to 6
// give B; blanks around either value are ignored; companies in conditions 6 and 4 give C; a
// missing or empty company condition gives Z.
INSTANTIATE_TEST_SUITE_P(
    Asiento, Letra,
    ::testing::Values(CasoLetra{"InscriptoAInscripto", "1", "1", "A"}, CasoLetra{"InscriptoANoInscripto", "1", "2", "A"},
                      CasoLetra{"InscriptoANoResponsable", "1", "3", "B"}, CasoLetra{"InscriptoAExento", "1", "4", "B"},
                      CasoLetra{"InscriptoAConsumidor", "1", "5", "B"}, CasoLetra{"InscriptoAMonotributo", "1", "6", "B"},
                      CasoLetra{"InscriptoASinCondicion", "1", "", "A"}, CasoLetra{"InscriptoATexto", "1", "RI", "A"},
                      CasoLetra{"InscriptoConBlancos", " 1 ", " 3", "B"}, CasoLetra{"MonotributoAInscripto", "6", "1", "C"},
                      CasoLetra{"ExentoAConsumidor", "4", "5", "C"}, CasoLetra{"SinCondicion", QString(), "1", "Z"},
                      CasoLetra{"CondicionVacia", "", "1", "Z"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- voucher books ----

TEST_F(EntornoAsiento, DatosComprobante) {
    // Book 1 of FC gets no default branch and last number 1523; the type code is kept
    // right-aligned in four characters.
    ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET B_SUC_DEFAULT = NULL, B_ULTIMO_NRO = 1523 "
                            "WHERE CODIGO = '  FC' AND TALONARIO = 1"));
    Lbc_Asiento a = asiento();
    const struct {
        const char* nombre;
        const char* tc;
        const char* letra;
        const char* unidad;
        QString suc, nro, letraFinal;
        // Expected value of the global gTalonario after the call; 0 when the type has no book.
        int talonario;
    } casos[] = {
        {"libro de la unidad", "FC", "A", "2", "0002", "00000388", "A", 2},
        {"unidad alineada", " fc ", "a", "   2", "0002", "00000388", "a", 2},
        {"unidad sin libro: el primero", "FC", "A", "3", "0001", "00001527", "A", 1},
        {"sin unidad: el primero", "FC", "B", "", "0000", "00001523", "B", 1},
        {"tipo sin libros", "LIQ", "A", "1", "", "", "", 0},
    };
    for (const auto& c : casos) {
        // Sentinels s and n show whether the call overwrote branch and number.
        QString suc = QStringLiteral("s"), nro = QStringLiteral("n"), letra = QString::fromUtf8(c.letra);
        // Seeded with 9 so an untouched value differs from one set to 0, 1 or 2.
        accounting::gTalonario() = 9;
        a.DatosComprobante(QString::fromUtf8(c.tc), suc, nro, letra, QString::fromUtf8(c.unidad));
        // The letter comes back as given, so a lower-case a stays lower-case even though the book
        // was found.
        EXPECT_EQ(QStringList({suc, nro, letra}), QStringList({c.suc, c.nro, c.letraFinal})) << c.nombre;
        EXPECT_EQ(accounting::gTalonario(), c.talonario) << c.nombre;
    }
    // A letter outside ABCXEMR, or with a blank: nothing changes.
    for (const char* letraDada : {"Z", " A", "A ", ""}) {
        QString suc = QStringLiteral("s"), nro = QStringLiteral("n"), letra = QString::fromUtf8(letraDada);
        accounting::gTalonario() = 9;
        a.DatosComprobante(QStringLiteral("FC"), suc, nro, letra, QString());
        // Branch, number and letter come back as given, and gTalonario keeps its seed.
        EXPECT_EQ(QStringList({suc, nro, letra}), QStringList({"s", "n", letraDada})) << letraDada;
        EXPECT_EQ(accounting::gTalonario(), 9);
    }
    // None of these calls showed a message box.
    EXPECT_TRUE(ui_.mensajes().empty());
}

// The business unit is a quoted literal: an apostrophe finds nothing and falls back.
TEST_F(EntornoAsiento, DatosComprobanteConComilla) {
    Lbc_Asiento a = asiento();
    QString suc, nro, letra = QStringLiteral("B");
    // The unit text carries an apostrophe and an OR clause; getting 0001-00008744 shows it matched
    // no unit and raised no error.
    a.DatosComprobante(QStringLiteral("FC"), suc, nro, letra, QStringLiteral("2' OR '1'='1"));
    EXPECT_EQ(suc + u'-' + nro, QStringLiteral("0001-00008744"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// ---- manual numbering ----

TEST_F(EntornoAsiento, ComprobanteEntrada) {
    // AB and BA carry the same letters in opposite order with last A number 12; SL has no letters
    // at all.
    ejecutar(QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, Letras, A_ULTIMO_NRO, B_NRO_HASTA) "
                            "VALUES ('  AB', 'Numerada en A', 'AB', 12, 0), ('  BA', 'Numerada en A', 'BA', 12, 0), "
                            "('  SL', 'Sin letras', NULL, 0, 0)"));
    Lbc_Asiento a = asiento();
    const struct {
        const char* tc;
        bool esperado;
    } casos[] = {
        {"fcc", true}, {"PGFP", true}, {"FC", false}, {"ncfp", false},  // by name, no table read
        {"LIQ", true},                                                   // letter A without numbering
        {"RC", false},                                                   // letter X numbered
        {"XX", false},                                                   // unknown type
        {"SL", false},                                                   // no letters
        {"AB", true}, {"BA", false},                                     // the last letter decides
    };
    // Each type is checked on its own against the fixture data plus the rows inserted above.
    for (const auto& c : casos) EXPECT_EQ(a.ComprobanteEntrada(QString::fromUtf8(c.tc)), c.esperado) << c.tc;
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, ComprobanteEntradaConNumeracionNula) {
    // LIQ otherwise returns true; a null A_NRO_DESDE makes the call fail inside it.
    ejecutar(QStringLiteral("UPDATE TA_COMPROBANTES SET A_NRO_DESDE = NULL WHERE CODIGO = ' LIQ'"));
    Lbc_Asiento a = asiento();
    // Armed before the call; verificarManejarError then checks the handler was reached from
    // ComprobanteEntrada and the result is false.
    esperarManejarError();
    EXPECT_FALSE(a.ComprobanteEntrada(QStringLiteral("LIQ")));
    verificarManejarError(QStringLiteral("ComprobanteEntrada"));
}

// ---- duplicate vouchers ----

struct Respuestas {
    // Sentinels for the three output strings; if they stay unchanged, the call wrote nothing to
    // them.
    QString mensaje = QStringLiteral("m");
    QString mes = QStringLiteral("mes");
    QString asiento = QStringLiteral("nro");
};

TEST_F(EntornoAsiento, ComprobanteNuevo) {
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00001600");
    // Number 1600 of FC 0001 A is not in the journal, so it is accepted, with the number and the
    // outputs left alone.
    EXPECT_TRUE(a.ValidaComprobante(QStringLiteral("FC"), QStringLiteral("0001"), numero, QStringLiteral("A"), r.mensaje,
                                    r.mes, r.asiento, QStringLiteral("17/03/2026"), QStringLiteral("1.1.03.01")));
    EXPECT_EQ(numero, QStringLiteral("00001600"));
    EXPECT_EQ(r.mensaje + r.mes + r.asiento, QStringLiteral("mmesnro"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Manual numbering (FCC): the duplicate is named with its entry and journal.
TEST_F(EntornoAsiento, DuplicadoDeNumeracionManual) {
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00025102");
    // The blanks around the letter still find the stored voucher; manual numbering asks no
    // question, and the entry's month and number come back as 3 and 1.
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FCC"), QStringLiteral("0004"), numero, QStringLiteral(" A "),
                                     r.mensaje, r.mes, r.asiento, QString(), QString()));
    // The journal code follows on a second line, after CR LF.
    EXPECT_EQ(r.mensaje, QStringLiteral("Comprobante registrado en el Asiento 3-1\r\n Para el subdiario: CO"));
    EXPECT_EQ(r.mes + u'/' + r.asiento, QStringLiteral("3/1"));
    EXPECT_EQ(numero, QStringLiteral("00025102"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// A voucher of the general journal (no journal takes its type): one line only.
TEST_F(EntornoAsiento, DuplicadoSinSubdiario) {
    // Fields left out of agregarLinea take the fixture's defaults; no journal record type is
    // given.
    agregarLinea({.mes = 5, .numero = "12", .fecha = "2026-05-04", .tc = " LIQ", .sucursal = "0002",
                  .comprobante = "00000077", .letra = "A"});
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00000077");
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("LIQ"), QStringLiteral("0002"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QStringLiteral("04/05/2026"), QString()));
    // Without a journal, the message stops after the entry.
    EXPECT_EQ(r.mensaje, QStringLiteral("Comprobante registrado en el Asiento 5-12"));
}

// The account narrows the search: the same voucher on another account is no duplicate.
TEST_F(EntornoAsiento, DuplicadoPorCuenta) {
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00025102");
    EXPECT_TRUE(a.ValidaComprobante(QStringLiteral("FCC"), QStringLiteral("0004"), numero, QStringLiteral("A"),
                                    r.mensaje, r.mes, r.asiento, QStringLiteral("09/03/2026"),
                                    QStringLiteral("1.1.01.01")));
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FCC"), QStringLiteral("0004"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QStringLiteral("09/03/2026"),
                                     QStringLiteral("2.1.01.01")));
}

// Fixed numbering (FC): the next number is offered; No puts back the caller's.
TEST_F(EntornoAsiento, DuplicadoRechazado) {
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00001527");
    // Queued answer for the single Yes/No question this call raises.
    ui_.responder(ui::respuesta::No);
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FC"), QStringLiteral("0001"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QStringLiteral("17/03/2026"), QString()));
    // No restores the caller's 1527 instead of keeping the offered 1528.
    EXPECT_EQ(numero, QStringLiteral("00001527"));
    EXPECT_EQ(r.mensaje, QStringLiteral("Comprobante duplicado"));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    // The offer is branch, dash, the next number and the letter: 1527 plus one gives
    // 0001-00001528A.
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("El Comprobante Duplicado, el nuevo numero es: 0001-00001528A"));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SiNo | ui::estilo::Exclamacion);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Atencion"));
}

// The next number taken too: Yes twice moves on two numbers, each checked against the
// journal as it stands when answered, and keeps the width the journal stores.
TEST_F(EntornoAsiento, DuplicadoAceptadoDosVeces) {
    // 1528 is taken too, so the first offer is itself a duplicate and a second question follows.
    agregarLinea({.mes = 5, .tipoReg = "VE", .fecha = "2026-05-20", .tc = "  FC", .sucursal = "0001",
                  .comprobante = "00001528", .letra = "A", .cuenta = "1.1.03.01"});
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00001527");
    ui_.responder(ui::respuesta::Si);
    // One Yes per question; the second offer, 1529, is free and accepted.
    ui_.responder(ui::respuesta::Si);
    EXPECT_TRUE(a.ValidaComprobante(QStringLiteral("FC"), QStringLiteral("0001"), numero, QStringLiteral("A"),
                                    r.mensaje, r.mes, r.asiento, QStringLiteral("17/03/2026"),
                                    QStringLiteral("1.1.03.01")));
    // Eight digits are kept: 00001529, not 1529.
    EXPECT_EQ(numero, QStringLiteral("00001529"));
    ASSERT_EQ(ui_.mensajes().size(), 2u);
    EXPECT_TRUE(ui_.mensajes()[1].texto.endsWith(QStringLiteral("0001-00001529A")));
    // Accepted after renumbering, so the outputs keep their sentinels.
    EXPECT_EQ(r.mensaje + r.mes + r.asiento, QStringLiteral("mmesnro"));
}

// A number written without zeros moves on as written.
TEST_F(EntornoAsiento, DuplicadoSinCeros) {
    // Branch 1 and number 77 are stored without zero padding.
    agregarLinea({.mes = 5, .tipoReg = "VE", .tc = "  FC", .sucursal = "1", .comprobante = "77", .letra = "B"});
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("77");
    ui_.responder(ui::respuesta::Si);
    EXPECT_TRUE(a.ValidaComprobante(QStringLiteral("FC"), QStringLiteral("1"), numero, QStringLiteral("B"), r.mensaje,
                                    r.mes, r.asiento, QString(), QString()));
    // 77 plus one gives 78, still without padding.
    EXPECT_EQ(numero, QStringLiteral("78"));
}

// What the type's ModificaNumeracion holds decides between renumbering and naming.
TEST_F(EntornoAsiento, DuplicadoSegunModificaNumeracion) {
    ejecutar(QStringLiteral("UPDATE TA_COMPROBANTES SET ModificaNumeracion = 'falso' WHERE CODIGO = ' FCC'"));
    // After these updates FCC asks the question and reports a plain duplicate, while FC names its
    // entry, the reverse of the earlier tests.
    ejecutar(QStringLiteral("UPDATE TA_COMPROBANTES SET ModificaNumeracion = 'true' WHERE CODIGO = '  FC'"));
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00025102");
    ui_.responder(ui::respuesta::No);
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FCC"), QStringLiteral("0004"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QString(), QString()));
    EXPECT_EQ(r.mensaje, QStringLiteral("Comprobante duplicado"));
    numero = QStringLiteral("00001527");
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FC"), QStringLiteral("0001"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QString(), QString()));
    EXPECT_EQ(r.mensaje, QStringLiteral("Comprobante registrado en el Asiento 3-1\r\n Para el subdiario: VE"));
    // Only the FCC call asked; it took the single queued No.
    EXPECT_EQ(ui_.mensajes().size(), 1u);
}

// Every typed value is a literal: an apostrophe is found as typed, never an SQL error.
TEST_F(EntornoAsiento, ComprobanteConComillas) {
    // Branch and number keep their apostrophes as stored.
    agregarLinea({.mes = 5, .tipoReg = "CO", .tc = " FCC", .sucursal = "0'01", .comprobante = "12'3", .letra = "A",
                  .cuenta = "2.1.01.01"});
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("12'3");
    // Found as typed: a duplicate named with entry 5-1 of journal CO.
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FCC"), QStringLiteral("0'01"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QString(), QStringLiteral("2.1.01.01")));
    EXPECT_EQ(r.mensaje, QStringLiteral("Comprobante registrado en el Asiento 5-1\r\n Para el subdiario: CO"));
    numero = QStringLiteral("1' OR '1'='1");
    // Apostrophes in type, letter and account match nothing and raise no error, so the voucher is
    // new.
    EXPECT_TRUE(a.ValidaComprobante(QStringLiteral("FC'"), QStringLiteral("0001"), numero, QStringLiteral("'"),
                                    r.mensaje, r.mes, r.asiento, QString(), QStringLiteral("x'")));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Its own handler: the failure's description in an OK box, and false.
TEST_F(EntornoAsiento, ComprobanteConFechaInvalida) {
    Lbc_Asiento a = asiento();
    Respuestas r;
    QString numero = QStringLiteral("00001527");
    // Answer for the OK box the failure brings up.
    ui_.responder(ui::respuesta::Aceptar);
    EXPECT_FALSE(a.ValidaComprobante(QStringLiteral("FC"), QStringLiteral("0001"), numero, QStringLiteral("A"),
                                     r.mensaje, r.mes, r.asiento, QStringLiteral("17/13/2026"), QString()));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("17/13/2026")));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SoloAceptar);
    // The failure is shown in the box, not returned in mensaje, which keeps its sentinel.
    EXPECT_EQ(r.mensaje, QStringLiteral("m"));
}

}  // namespace
