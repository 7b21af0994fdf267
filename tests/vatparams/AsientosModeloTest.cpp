// The model entries: the demo record's four entries line by line, the rounding of each
// line, credit notes, the chart's names and problems on the lines, the typed numbers,
// the printout's rows and the view.
#include "DialogoModal.h"
#include "EntornoPantalla.h"

#include "accounting/ImpresionSubdiario.h"
#include "suitelib/utilorb/UtilOrb.h"
#include "vatparams/AsientosModelo.h"
#include "vatparams/Frm_AsientosModelo.h"
#include "vatparams/ImpresionAsientosModelo.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using vatparams::AsientoModelo;
using vatparams::AsientosModelo;
using vatparams::DatosModelo;
using vatparams::LineaModelo;

namespace {

// "column|code|concept|debit|credit", amounts in the Spanish format, 0 left empty.
QStringList lineas(const AsientoModelo& a) {
    // Builds one text per line so that a whole entry can be compared in a single assertion,
    // keeping the order of lines that armar produced.
    QStringList r;
    for (const LineaModelo& l : a.lineas) {
        // A line with a column name shows that name. A line without one, such as the party or cash
        // line, shows its cuenta text instead, which is why "Proveedor||Total del
        // comprobante||2.023,99" has an empty code. A zero amount prints as an empty cell.
        r << QStringList({l.columna.isEmpty() ? l.cuenta : l.columna, l.codigo, l.concepto,
                          l.debe ? AsientosModelo::dinero(l.debe) : QString(),
                          l.haber ? AsientosModelo::dinero(l.haber) : QString()})
                 .join(u'|');
    }
    return r;
}

// Keys are parameter column names and values are the account codes stored in them. armar and
// versionAnterior take this map as their record, while the screen tests use
// p().registroEnPantalla() instead.
vatparams::RegistroParametros demo() {
    // The demo company's record (db/demo.sql), the accounts the entries use.
    return {{"C_CFI_CTACPRA", "5.1.01.01"}, {"C_CFI_DESCUENTO", "4.2.01.02"}, {"C_CFI_IMPINT", "5.1.01.05"},
            {"CFI_IVARI", "1.1.04.01"},     {"C_CFI_PERCIVA", "1.1.04.07"},   {"C_CFI_PERCIB", "1.1.04.12"},
            {"C_CFI_PERCGAN", "1.1.04.16"}, {"CFI_IVARI1", "1.1.04.02"},      {"CFI_IVARI2", "1.1.04.03"},
            {"PG_DESCUENTO", "4.2.01.03"},  {"PG_RETIVA", "2.1.04.08"},       {"PG_RETIB", "2.1.04.10"},
            {"PG_RETGAN", "2.1.04.13"},     {"V_DFI_CTAVTA", "4.1.01.01"},    {"V_DFI_DESCUENTO", "5.2.01.07"},
            {"V_DFI_IMPINT", "2.1.04.16"},  {"DFI_IVARI", "2.1.04.01"},       {"V_DFI_PERCIVA", "2.1.04.07"},
            {"V_DFI_PERCIB", "2.1.04.09"},  {"V_DFI_PERCGAN", "2.1.04.12"},   {"CB_DESCUENTO", "5.2.01.08"},
            {"CB_RETIVA", "1.1.04.09"},     {"CB_RETIB", "1.1.04.13"},        {"CB_RETGAN", "1.1.04.17"}};
}

TEST(AsientosModelo, TheDemoRecordsFourEntriesLineByLine) {
    // A default DatosModelo yields the demo amounts traced below. The entries come back in a fixed
    // order: purchase, payment, sale, collection.
    const std::vector<AsientoModelo> a = AsientosModelo::armar(demo(), DatosModelo{});
    ASSERT_EQ(a.size(), 4u);
    // Net 1.533,33: 1.000,00 at 21 %, 333,33 at 10,5 % (34,99965 is 35,00), 200,00 at 27 %.
    EXPECT_EQ(a[0].titulo, QStringLiteral("Factura de compra"));
    // Worked rates on the 1.533,33 net: 3 % is 45,9999 and prints as 46,00; 2,5 % is 38,33325 and
    // prints as 38,33; 1 % is 15,3333 and prints as 15,33; 8 % is 122,6664 and prints as 122,67; 2
    // % is 30,6666 and prints as 30,67. The debits add to 2.054,66, so the supplier's credit is
    // that less the 30,67 discount, 2.023,99.
    EXPECT_EQ(lineas(a[0]), QStringList({
                                "C_CFI_CTACPRA|5.1.01.01|Neto gravado|1.533,33|",
                                "CFI_IVARI|1.1.04.01|IVA 21 %|210,00|",
                                "CFI_IVARI1|1.1.04.02|IVA 10,5 %|35,00|",
                                "CFI_IVARI2|1.1.04.03|IVA 27 %|54,00|",
                                "C_CFI_PERCIVA|1.1.04.07|Percepción IVA 3 %|46,00|",
                                "C_CFI_PERCIB|1.1.04.12|Percepción Ingresos Brutos 2,5 %|38,33|",
                                "C_CFI_PERCGAN|1.1.04.16|Percepción Ganancias 1 %|15,33|",
                                "C_CFI_IMPINT|5.1.01.05|Impuestos internos 8 %|122,67|",
                                "C_CFI_DESCUENTO|4.2.01.02|Descuento obtenido 2 %||30,67",
                                "Proveedor||Total del comprobante||2.023,99",
                            }));
    EXPECT_EQ(a[1].titulo, QStringLiteral("Pago (orden de pago)"));
    // The payment cancels the invoice total and pays what is left after three withholdings and the
    // discount: 2.023,99 − 46,00 − 3 × 30,67 = 1.885,98.
    EXPECT_EQ(lineas(a[1]), QStringList({
                                "Proveedor||Cancelación del comprobante|2.023,99|",
                                "PG_RETIVA|2.1.04.08|Retención IVA 3 %||46,00",
                                "PG_RETIB|2.1.04.10|Retención Ingresos Brutos 2 %||30,67",
                                "PG_RETGAN|2.1.04.13|Retención Ganancias 2 %||30,67",
                                "PG_DESCUENTO|4.2.01.03|Descuento obtenido 2 %||30,67",
                                "Caja / Bancos||Importe pagado||1.885,98",
                            }));
    EXPECT_EQ(a[2].titulo, QStringLiteral("Factura de venta"));
    // The sale mirrors the purchase on the opposite sides. Here all three VAT rates post to the
    // single DFI_IVARI account, while the purchase uses one account per rate.
    EXPECT_EQ(lineas(a[2]), QStringList({
                                "V_DFI_CTAVTA|4.1.01.01|Neto gravado||1.533,33",
                                "DFI_IVARI|2.1.04.01|IVA 21 %||210,00",
                                "DFI_IVARI|2.1.04.01|IVA 10,5 %||35,00",
                                "DFI_IVARI|2.1.04.01|IVA 27 %||54,00",
                                "V_DFI_PERCIVA|2.1.04.07|Percepción IVA 3 %||46,00",
                                "V_DFI_PERCIB|2.1.04.09|Percepción Ingresos Brutos 2,5 %||38,33",
                                "V_DFI_PERCGAN|2.1.04.12|Percepción Ganancias 1 %||15,33",
                                "V_DFI_IMPINT|2.1.04.16|Impuestos internos 8 %||122,67",
                                "V_DFI_DESCUENTO|5.2.01.07|Descuento otorgado 2 %|30,67|",
                                "Cliente||Total del comprobante|2.023,99|",
                            }));
    EXPECT_EQ(a[3].titulo, QStringLiteral("Cobranza (recibo)"));
    // The collection mirrors the payment: the withholdings and discount become debits, and the
    // customer's credit equals the sale's total.
    EXPECT_EQ(lineas(a[3]), QStringList({
                                "CB_RETIVA|1.1.04.09|Retención IVA 3 %|46,00|",
                                "CB_RETIB|1.1.04.13|Retención Ingresos Brutos 2 %|30,67|",
                                "CB_RETGAN|1.1.04.17|Retención Ganancias 2 %|30,67|",
                                "CB_DESCUENTO|5.2.01.08|Descuento otorgado 2 %|30,67|",
                                "Cliente||Cancelación del comprobante||2.023,99",
                                "Caja / Bancos||Importe cobrado|1.885,98|",
                            }));
    // Every entry must balance, and the streamed title names any entry that does not.
    for (const AsientoModelo& x : a) EXPECT_EQ(x.totalDebe(), x.totalHaber()) << x.titulo.toStdString();
    // Totals are whole cents, so 205466 is the 2.054,66 of debits above.
    EXPECT_EQ(a[0].totalDebe(), 205466);
}

TEST(AsientosModelo, EachLineIsRoundedOnceAndTheEntryStillBalances) {
    // tasa carries four implied decimals, so 105000 is 10,5 %. The cases match base × tasa /
    // 1.000.000 rounded half away from zero; for example, 33333 × 105000 gives 3499,965, which
    // rounds to 3500 cents.
    const struct {
        qint64 base, tasa, esperado;
    } casos[] = {
        {33333, 105000, 3500},  // 333,33 at 10,5 % is 34,99965
        {10, 50000, 1},         // 0,10 at 5 % is half a cent: away from zero
        {9, 50000, 0},
        {-33333, 105000, -3500},
        {100000, 0, 0},
        {99999999999, 270000, 27000000000},  // 999.999.999,99 at 27 % is 269.999.999,9973: no overflow
    };
    // Negative bases round as the mirror of the positive ones, so −33333 at 10,5 % gives −3500.
    // The last case's product, about 2,7 × 10^16, still fits in qint64.
    for (const auto& c : casos) EXPECT_EQ(AsientosModelo::importe(c.base, c.tasa), c.esperado) << c.base << " " << c.tasa;

    // Odd amounts everywhere: each line rounds on its own, the party's line takes the rest.
    DatosModelo d;
    // One cent at 21 % is 0,21 cents, so that VAT amount rounds to 0.
    d.neto21 = 1;
    d.neto105 = 33333;
    d.neto27 = 77777;
    d.percepcionIb = 33333;  // 3,3333 %
    d.descuento = 123456;    // 12,3456 %
    // Only balance is checked here. With rates such as 3,3333 %, rounding each line differs from
    // rounding their sum, and the party's line has to absorb the difference.
    for (const AsientoModelo& a : AsientosModelo::armar(demo(), d)) {
        EXPECT_EQ(a.totalDebe(), a.totalHaber()) << a.titulo.toStdString();
    }
}

TEST(AsientosModelo, CreditNotesReverseTheInvoicesOnly) {
    const auto facturas = AsientosModelo::armar(demo(), DatosModelo{});
    // Passing true as the third argument asks for credit notes, whereas the call above uses the
    // default and builds invoices.
    const auto notas = AsientosModelo::armar(demo(), DatosModelo{}, true);
    EXPECT_EQ(notas[0].titulo, QStringLiteral("Nota de crédito de compra"));
    EXPECT_EQ(notas[2].titulo, QStringLiteral("Nota de crédito de venta"));
    // Only the two invoices, at indices 0 and 2, are reversed: they keep the same lines in the
    // same order, with each debit swapped for its credit.
    for (std::size_t i : {0u, 2u}) {
        ASSERT_EQ(notas[i].lineas.size(), facturas[i].lineas.size());
        for (std::size_t k = 0; k < notas[i].lineas.size(); ++k) {
            EXPECT_EQ(notas[i].lineas[k].debe, facturas[i].lineas[k].haber);
            EXPECT_EQ(notas[i].lineas[k].haber, facturas[i].lineas[k].debe);
        }
    }
    // The payment and collection come out identical to the invoice version, amounts included.
    EXPECT_EQ(lineas(notas[1]), lineas(facturas[1]));
    EXPECT_EQ(lineas(notas[3]), lineas(facturas[3]));
}

TEST(AsientosModelo, TypedNumbersInSpanishFormat) {
    // decimales is the number of implied decimals in the result: "10,5" with 4 gives 105000, and
    // "1.234,56" with 2 gives 123456.
    const struct {
        const char* texto;
        int decimales;
        std::optional<qint64> valor;
    } casos[] = {
        {"1.234,56", 2, 123456}, {"333,33", 2, 33333}, {"333.33", 2, 33333}, {"1.000", 2, 100000},
        {" 1000 ", 2, 100000},   {",5", 2, 50},        {"10,5", 4, 105000},  {"3,3333", 4, 33333},
        {"1,234", 2, {}},        {"-5", 2, {}},        {"abc", 2, {}},       {"", 2, {}},
        {"1,2,3", 2, {}},        {"١٢", 2, {}},
    };
    // These inputs are refused and give an empty optional: more decimals than asked for ("1,234"
    // with 2), a sign, letters, empty text, two commas and non-ASCII digits. "333.33" is read as
    // 333,33 while "1.000" is read as one thousand. Surrounding blanks are ignored, and ",5" needs
    // no leading zero.
    for (const auto& c : casos) EXPECT_EQ(AsientosModelo::leer(QString::fromUtf8(c.texto), c.decimales), c.valor) << c.texto;
    // dinero takes cents and groups thousands with dots. A negative amount under one unit keeps
    // its sign, so −5 cents prints as -0,05.
    EXPECT_EQ(AsientosModelo::dinero(123456789), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(AsientosModelo::dinero(-5), QStringLiteral("-0,05"));
    // tasa prints a four-decimal rate without trailing zeros, and drops the comma when the
    // fraction is zero.
    EXPECT_EQ(AsientosModelo::tasa(105000), QStringLiteral("10,5"));
    EXPECT_EQ(AsientosModelo::tasa(210000), QStringLiteral("21"));
}

TEST(AsientosModelo, ThePrintoutPutsEachDebitBesideACreditUnderItsEntry) {
    std::vector<AsientoModelo> a = AsientosModelo::armar(demo(), DatosModelo{});
    // The earlier-version accounts take no part in the four entries and are printed after them.
    std::vector<LineaModelo> anteriores = AsientosModelo::versionAnterior(demo());
    a[1].lineas[1].error = true;  // PG_RETIVA, on the credit side of the payment's first row
    // Each entry's debits and credits are laid side by side, so an entry takes as many rows as its
    // longer side, and cells on the shorter side stay empty.
    const auto filas = vatparams::filasDeImpresion(a, anteriores);
    // Purchase invoice: 8 debits beside 2 credits; payment: 1 beside 5; sale: 2 beside 8;
    // collection: 5 beside 1; then the 12 earlier-version accounts.
    ASSERT_EQ(filas.size(), 8u + 5u + 8u + 5u + 12u);
    EXPECT_EQ(filas[0].titulo, QStringLiteral("Factura de compra"));
    EXPECT_EQ(filas[0].cuentaD, QStringLiteral("5.1.01.01"));
    // The purchase's first credit, the discount, sits beside its first debit.
    EXPECT_EQ(filas[0].cuentaH, QStringLiteral("4.2.01.02"));
    // A party line with no code is described as its cuenta text and concept joined by " - ".
    EXPECT_EQ(filas[1].descripcionH, QStringLiteral("Proveedor - Total del comprobante"));
    // Row 2 has no credit because the purchase has only two.
    EXPECT_FALSE(filas[2].importeH.has_value());
    EXPECT_EQ(filas[8].titulo, QStringLiteral("Pago (orden de pago)"));
    // The printout holds amounts as doubles in whole units, so 202399 cents becomes 2023.99.
    EXPECT_DOUBLE_EQ(*filas[8].importeD, 2023.99);
    // The flag set above marks only the credit half of its row; the debit half on the same row
    // stays plain.
    EXPECT_TRUE(filas[8].destacadoH);
    EXPECT_FALSE(filas[8].destacadoD);
    // A new entry starts a new number, so rows 7 and 8 belong to different entries.
    EXPECT_NE(filas[8].numero, filas[7].numero);
    EXPECT_EQ(filas.back().titulo, QStringLiteral("Cuentas de la versión anterior (no intervienen en estos asientos)"));
    // demo() holds no value for the earlier-version columns, so the code cell is empty while the
    // description is still filled.
    EXPECT_EQ(filas.back().cuentaD, QStringLiteral(""));
    EXPECT_EQ(filas.back().descripcionD, QStringLiteral("Version Anterior Ventas - Consumidores Finales"));
}

// On the demo company: names and problems from the chart, and the view from the screen.
class AsientosModeloPantalla : public EntornoPantalla {};

TEST_F(AsientosModeloPantalla, LinesCarryTheAccountsNamesAndTheirProblems) {
    // cargar loads the demo company into the screen, and registroEnPantalla reads the record back
    // from its fields.
    cargar();
    vatparams::RegistroParametros r = p().registroEnPantalla();
    r["CFI_IVARI1"] = QStringLiteral("1.1.04");  // a heading
    // An empty value stands for a parameter with no account at all.
    r["PG_RETGAN"] = QString();
    auto asientos = AsientosModelo::armar(r, DatosModelo{});
    auto anteriores = AsientosModelo::versionAnterior(r);
    // describir replaces each line's cuenta with the chart's name for its code and sets error and
    // problema. It needs lines already built, so it runs after armar and versionAnterior.
    AsientosModelo::describir(r, asientos, anteriores);
    const LineaModelo& neto = asientos[0].lineas[0];
    EXPECT_EQ(neto.cuenta, QStringLiteral("Compras de mercaderías"));
    EXPECT_TRUE(neto.problema.isEmpty());
    const LineaModelo& titulo = asientos[0].lineas[2];
    EXPECT_EQ(titulo.codigo, QStringLiteral("1.1.04"));
    EXPECT_TRUE(titulo.error);
    EXPECT_EQ(titulo.problema, QStringLiteral("La cuenta 1.1.04 es un título y no recibe imputaciones"));
    const LineaModelo& vacia = asientos[1].lineas[3];
    EXPECT_EQ(vacia.columna, QStringLiteral("PG_RETGAN"));
    EXPECT_TRUE(vacia.error);
    EXPECT_EQ(vacia.problema, QStringLiteral("No tiene cuenta"));
    // The cash line has no column and keeps its fixed CajaBancos text.
    EXPECT_EQ(asientos[1].lineas.back().cuenta, AsientosModelo::CajaBancos);
    ASSERT_EQ(anteriores.size(), 12u);
    EXPECT_EQ(anteriores[0].columna, QStringLiteral("CFI_IVARI3"));
    EXPECT_EQ(anteriores[0].cuenta, QStringLiteral("IVA Crédito Fiscal bienes de uso"));
    // Headings and empty accounts are reported on the lines, not through messages.
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(AsientosModeloPantalla, F11ShowsTheFourCircuitsOfTheFieldsAsTypedAndWritesNothing) {
    cargar();
    // Field 33 is typed but never saved, so the heading can only show up if the view reads the
    // fields as displayed.
    poner(33, QStringLiteral("1.1.04"));  // typed, not saved
    // This dump of the company database is compared at the end to show that F11 writes nothing.
    const QString antes = empresa().volcado();
    QStringList titulos;
    QString nota;
    QString problema;
    QStringList netoTrasEditar;
    bool notas = false;
    // The callback runs while the modal view is open. It gathers what the test checks and closes
    // the view with reject, so the key press below returns.
    alMostrarse<vatparams::Frm_AsientosModelo>(
        [&](vatparams::Frm_AsientosModelo& v) {
            // Four entries plus the earlier-version group make five top-level items.
            for (int i = 0; i < v.lista()->topLevelItemCount(); ++i) titulos << v.lista()->topLevelItem(i)->text(0);
            nota = v.nota()->text();
            // Column 5 of the purchase's third line holds the problem of the typed heading.
            problema = v.lista()->topLevelItem(0)->child(2)->text(5);
            // A new net amount at 10,5 % recomputes the entries; a text that is no number is refused.
            QLineEdit* neto105 = v.entradas()[1];
            neto105->setText(QStringLiteral("1.000,00"));
            emit neto105->editingFinished();
            netoTrasEditar << AsientosModelo::dinero(v.asientos()[0].lineas[2].debe);
            neto105->setText(QStringLiteral("mil"));
            emit neto105->editingFinished();
            // "mil" is refused and the last good amount stays, so the line still shows 105,00 and
            // not zero.
            netoTrasEditar << AsientosModelo::dinero(v.asientos()[0].lineas[2].debe);
            // Checking the box rebuilds the entries as credit notes.
            v.ChkNotasCredito()->setChecked(true);
            notas = v.asientos()[0].titulo == QStringLiteral("Nota de crédito de compra");
            v.reject();
        },
        "model entries view");
    // F11 on the first field opens the view. The assertions after it read what the callback
    // gathered.
    QTest::keyClick(campo(0), Qt::Key_F11);
    EXPECT_EQ(titulos, QStringList({"Factura de compra", "Pago (orden de pago)", "Factura de venta", "Cobranza (recibo)",
                                    "Cuentas de la versión anterior (no intervienen en estos asientos)"}));
    EXPECT_TRUE(nota.contains(QStringLiteral("no graba nada en la base de la empresa")));
    EXPECT_EQ(problema, QStringLiteral("La cuenta 1.1.04 es un título y no recibe imputaciones"));
    EXPECT_EQ(netoTrasEditar, QStringList({"105,00", "105,00"}));
    EXPECT_TRUE(notas);
    EXPECT_EQ(empresa().volcado(), antes);
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(AsientosModeloPantalla, ThePdfIsWrittenWholeOrNotAtAll) {
    cargar();
    // Here the view is built directly from the screen's record, without pressing F11.
    vatparams::Frm_AsientosModelo vista(p().registroEnPantalla());
    const QString archivo = dir_.filePath(QStringLiteral("modelo.pdf"));
    // Sets the answer to the message that imprimir shows.
    ui_.responder(ui::respuesta::Aceptar);
    ASSERT_TRUE(vista.imprimir(archivo));
    QFile pdf(archivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("Se escribió ")));

    // A folder in the file's place cannot be written: the user is told, nothing is left.
    ui_.olvidarMensajes();
    ui_.responder(ui::respuesta::Aceptar);
    // A folder path cannot be written as a file, so imprimir returns false and shows exactly one
    // message.
    EXPECT_FALSE(vista.imprimir(dir_.path()));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("No se pudo escribir "))) << ui_.mensajes()[0].texto.toStdString();
}

}  // namespace
