// AsientosModelo: the sample vouchers' entries, their amounts and the chart's names.
#include "vatparams/AsientosModelo.h"

#include "vatparams/RevisionCuentas.h"

#include <QLocale>
#include <map>

namespace vatparams {

namespace {

// The name followed by the rate as tasa() formats it and a percent sign, e.g. "IVA 21 %".
QString conceptoTasa(const QString& nombre, qint64 tasa) {
    return QStringLiteral("%1 %2 %").arg(nombre, AsientosModelo::tasa(tasa));
}

// Builds one entry: parameter lines on their side, then the balancing line.
class Armado {
public:
    // Keeps a reference to registro, so the register must outlive the builder. Lines are added in
    // call order, and fin() hands over the entry.
    Armado(const RegistroParametros& registro, QString titulo) : registro_(registro) { asiento_.titulo = std::move(titulo); }

    // Both sides go through agregar, which drops a zero amount, so a rate or base of 0 leaves no
    // line in the entry.
    void debe(const QString& columna, const QString& concepto, qint64 monto) { agregar(columna, concepto, monto, 0); }
    void haber(const QString& columna, const QString& concepto, qint64 monto) { agregar(columna, concepto, 0, monto); }

    // The party's or the cash line takes whatever balances the entry, on the side it falls.
    void cerrarCon(const QString& cuenta, const QString& concepto) {
        // The balancing amount goes on the opposite side from the surplus. With debe 1210 and
        // haber 0, the difference 1210 gives a haber line of 1210; with debe 20 and haber 1210, it
        // gives a debe line of 1190. A balanced entry gets no line, so totalHaberDe or totalDebeDe
        // then return 0.
        const qint64 diferencia = asiento_.totalDebe() - asiento_.totalHaber();
        if (diferencia == 0) return;
        LineaModelo l;
        l.cuenta = cuenta;
        l.concepto = concepto;
        (diferencia > 0 ? l.haber : l.debe) = diferencia > 0 ? diferencia : -diferencia;
        asiento_.lineas.push_back(std::move(l));
    }
    // A line of a party with a fixed amount (the payment of the invoice's total, say).
    void parte(const QString& cuenta, const QString& concepto, qint64 debe, qint64 haber) {
        LineaModelo l;
        l.cuenta = cuenta;
        l.concepto = concepto;
        l.debe = debe;
        l.haber = haber;
        asiento_.lineas.push_back(std::move(l));
    }

    // For a credit note, every line swaps debe and haber under the new title. The entry is moved
    // out, so totals must be read before this call.
    AsientoModelo fin(bool invertir, const QString& tituloInvertido) {
        if (invertir) {
            asiento_.titulo = tituloInvertido;
            for (LineaModelo& l : asiento_.lineas) std::swap(l.debe, l.haber);
        }
        return std::move(asiento_);
    }
    qint64 totalHaberDe(const QString& cuenta) const {
        qint64 t = 0;
        // Counts only lines without a column, the ones from parte and cerrarCon, so a parameter
        // line is never counted even if its account text matched.
        for (const LineaModelo& l : asiento_.lineas) t += l.cuenta == cuenta && l.columna.isEmpty() ? l.haber : 0;
        return t;
    }
    qint64 totalDebeDe(const QString& cuenta) const {
        qint64 t = 0;
        for (const LineaModelo& l : asiento_.lineas) t += l.cuenta == cuenta && l.columna.isEmpty() ? l.debe : 0;
        return t;
    }

private:
    // The code is looked up by the column name in upper case and trimmed, so the column's case
    // does not matter for the lookup.
    void agregar(const QString& columna, const QString& concepto, qint64 debe, qint64 haber) {
        if (debe == 0 && haber == 0) return;
        LineaModelo l;
        l.columna = columna;
        l.codigo = registro_.value(columna.toUpper()).trimmed();
        l.concepto = concepto;
        l.debe = debe;
        l.haber = haber;
        asiento_.lineas.push_back(std::move(l));
    }

    const RegistroParametros& registro_;
    AsientoModelo asiento_;
};

}  // namespace

// Plain sums of each side. cerrarCon relies on them to balance the entry.
qint64 AsientoModelo::totalDebe() const {
    qint64 t = 0;
    for (const LineaModelo& l : lineas) t += l.debe;
    return t;
}

qint64 AsientoModelo::totalHaber() const {
    qint64 t = 0;
    for (const LineaModelo& l : lineas) t += l.haber;
    return t;
}

// Adding half the divisor before integer division rounds halves up. A negative product is
// mirrored, so it rounds the same way: a product of 2.5 divisors gives 3, -2.5 divisors gives -3,
// and 2.49 divisors gives 2.
qint64 AsientosModelo::importe(qint64 base, qint64 tasa) {
    // Whole numbers all the way: cents × rate / (100 % × scale), halves away from zero.
    const qint64 divisor = 100 * DatosModelo::EscalaTasa;
    const qint64 producto = base * tasa;
    const qint64 mitad = divisor / 2;
    return producto >= 0 ? (producto + mitad) / divisor : -((-producto + mitad) / divisor);
}

// The sign is handled apart from the absolute value, so -5 cents gives "-0,05" rather than losing
// the sign in the whole part 0. The whole part uses the Spanish (Argentina) locale's grouping,
// followed by a comma and two-digit cents.
QString AsientosModelo::dinero(qint64 centavos) {
    static const QLocale es(QLocale::Spanish, QLocale::Argentina);
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + es.toString(absoluto / 100) + u',' +
           QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// Whole part, a comma, then the remainder padded to four digits, with trailing zeros and then a
// bare comma dropped. Whole 10 with remainder 5000 gives "10,5000" then "10,5"; remainder 0 gives
// "10,0000", "10," and then "10". The comma stops the zero stripping from reaching the whole part.
QString AsientosModelo::tasa(qint64 tasa) {
    QString t = QStringLiteral("%1,%2").arg(tasa / DatosModelo::EscalaTasa).arg(tasa % DatosModelo::EscalaTasa, 4, 10,
                                                                                  QLatin1Char('0'));
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

std::optional<qint64> AsientosModelo::leer(const QString& texto, int decimales) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // With a comma, points are thousands marks: "1.234,5" becomes "1234.5". Without one, points
    // are removed, so "1.234" and "1.234.567" read as 1234 and 1234567.
    if (t.contains(u',')) {
        t.remove(u'.');  // thousands
        t.replace(u',', u'.');
    } else if (t.count(u'.') == 1 && t.size() - t.indexOf(u'.') - 1 != 3) {
        // "333.33": a point that cannot be a thousands mark is the decimal one.
    } else {
        t.remove(u'.');
    }
    const qsizetype punto = t.indexOf(u'.');
    const QString entera = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    const auto soloDigitos = [](const QString& s) {
        for (QChar c : s) {
            // isDigit also accepts digits of other scripts; the ASCII limit keeps only the ones
            // toLongLong and digitValue read as expected. A sign is not a digit, so negative text
            // is rejected.
            if (!c.isDigit() || c.unicode() > 127) return false;
        }
        return true;
    };
    // A lone "." or "," is refused. More fraction digits than decimales, or over 12 whole digits,
    // are refused too, not rounded.
    if ((entera.isEmpty() && fraccion.isEmpty()) || !soloDigitos(entera) || !soloDigitos(fraccion) ||
        fraccion.size() > decimales || entera.size() > 12) {
        return std::nullopt;
    }
    qint64 valor = entera.isEmpty() ? 0 : entera.toLongLong();
    // The fraction is padded with zeros to decimales: "1234.5" with 2 gives 1234, then 12345, then
    // 123450.
    for (int i = 0; i < decimales; ++i) valor = valor * 10 + (i < fraccion.size() ? fraccion[i].digitValue() : 0);
    return valor;
}

// Four entries, in order: purchase, payment, sale, collection. Each IVA line is figured on its own
// rate's net amount; perceptions, retentions and discounts are figured on the total net.
std::vector<AsientoModelo> AsientosModelo::armar(const RegistroParametros& r, const DatosModelo& d, bool notasDeCredito) {
    const qint64 neto = d.netoTotal();
    std::vector<AsientoModelo> asientos;

    Armado compra(r, QStringLiteral("Factura de compra"));
    compra.debe(QStringLiteral("C_CFI_CTACPRA"), QStringLiteral("Neto gravado"), neto);
    compra.debe(QStringLiteral("CFI_IVARI"), conceptoTasa(QStringLiteral("IVA"), d.iva21), importe(d.neto21, d.iva21));
    compra.debe(QStringLiteral("CFI_IVARI1"), conceptoTasa(QStringLiteral("IVA"), d.iva105), importe(d.neto105, d.iva105));
    compra.debe(QStringLiteral("CFI_IVARI2"), conceptoTasa(QStringLiteral("IVA"), d.iva27), importe(d.neto27, d.iva27));
    compra.debe(QStringLiteral("C_CFI_PERCIVA"), conceptoTasa(QStringLiteral("Percepción IVA"), d.percepcionIva),
                importe(neto, d.percepcionIva));
    compra.debe(QStringLiteral("C_CFI_PERCIB"), conceptoTasa(QStringLiteral("Percepción Ingresos Brutos"), d.percepcionIb),
                importe(neto, d.percepcionIb));
    compra.debe(QStringLiteral("C_CFI_PERCGAN"), conceptoTasa(QStringLiteral("Percepción Ganancias"), d.percepcionGanancias),
                importe(neto, d.percepcionGanancias));
    compra.debe(QStringLiteral("C_CFI_IMPINT"), conceptoTasa(QStringLiteral("Impuestos internos"), d.impuestosInternos),
                importe(neto, d.impuestosInternos));
    compra.haber(QStringLiteral("C_CFI_DESCUENTO"), conceptoTasa(QStringLiteral("Descuento obtenido"), d.descuento),
                 importe(neto, d.descuento));
    compra.cerrarCon(Proveedor, QStringLiteral("Total del comprobante"));
    // The payment settles what the invoice left owed to the supplier.
    const qint64 deuda = compra.totalHaberDe(Proveedor);
    asientos.push_back(compra.fin(notasDeCredito, QStringLiteral("Nota de crédito de compra")));

    Armado pago(r, QStringLiteral("Pago (orden de pago)"));
    pago.parte(Proveedor, QStringLiteral("Cancelación del comprobante"), deuda, 0);
    pago.haber(QStringLiteral("PG_RETIVA"), conceptoTasa(QStringLiteral("Retención IVA"), d.retencionIva),
               importe(neto, d.retencionIva));
    pago.haber(QStringLiteral("PG_RETIB"), conceptoTasa(QStringLiteral("Retención Ingresos Brutos"), d.retencionIb),
               importe(neto, d.retencionIb));
    pago.haber(QStringLiteral("PG_RETGAN"), conceptoTasa(QStringLiteral("Retención Ganancias"), d.retencionGanancias),
               importe(neto, d.retencionGanancias));
    pago.haber(QStringLiteral("PG_DESCUENTO"), conceptoTasa(QStringLiteral("Descuento obtenido"), d.descuento),
               importe(neto, d.descuento));
    pago.cerrarCon(CajaBancos, QStringLiteral("Importe pagado"));
    asientos.push_back(pago.fin(false, {}));

    Armado venta(r, QStringLiteral("Factura de venta"));
    venta.haber(QStringLiteral("V_DFI_CTAVTA"), QStringLiteral("Neto gravado"), neto);
    // All three IVA rates go to the column DFI_IVARI, each as its own line, while the purchase
    // uses one column per rate.
    venta.haber(QStringLiteral("DFI_IVARI"), conceptoTasa(QStringLiteral("IVA"), d.iva21), importe(d.neto21, d.iva21));
    venta.haber(QStringLiteral("DFI_IVARI"), conceptoTasa(QStringLiteral("IVA"), d.iva105), importe(d.neto105, d.iva105));
    venta.haber(QStringLiteral("DFI_IVARI"), conceptoTasa(QStringLiteral("IVA"), d.iva27), importe(d.neto27, d.iva27));
    venta.haber(QStringLiteral("V_DFI_PERCIVA"), conceptoTasa(QStringLiteral("Percepción IVA"), d.percepcionIva),
                importe(neto, d.percepcionIva));
    venta.haber(QStringLiteral("V_DFI_PERCIB"), conceptoTasa(QStringLiteral("Percepción Ingresos Brutos"), d.percepcionIb),
                importe(neto, d.percepcionIb));
    venta.haber(QStringLiteral("V_DFI_PERCGAN"), conceptoTasa(QStringLiteral("Percepción Ganancias"), d.percepcionGanancias),
                importe(neto, d.percepcionGanancias));
    venta.haber(QStringLiteral("V_DFI_IMPINT"), conceptoTasa(QStringLiteral("Impuestos internos"), d.impuestosInternos),
                importe(neto, d.impuestosInternos));
    // In a sale the discount is granted, so it sits on debe, opposite the purchase's discount on
    // haber.
    venta.debe(QStringLiteral("V_DFI_DESCUENTO"), conceptoTasa(QStringLiteral("Descuento otorgado"), d.descuento),
               importe(neto, d.descuento));
    venta.cerrarCon(Cliente, QStringLiteral("Total del comprobante"));
    // Read before fin() for the same reason as deuda.
    const qint64 credito = venta.totalDebeDe(Cliente);
    asientos.push_back(venta.fin(notasDeCredito, QStringLiteral("Nota de crédito de venta")));

    Armado cobranza(r, QStringLiteral("Cobranza (recibo)"));
    cobranza.debe(QStringLiteral("CB_RETIVA"), conceptoTasa(QStringLiteral("Retención IVA"), d.retencionIva),
                  importe(neto, d.retencionIva));
    cobranza.debe(QStringLiteral("CB_RETIB"), conceptoTasa(QStringLiteral("Retención Ingresos Brutos"), d.retencionIb),
                  importe(neto, d.retencionIb));
    cobranza.debe(QStringLiteral("CB_RETGAN"), conceptoTasa(QStringLiteral("Retención Ganancias"), d.retencionGanancias),
                  importe(neto, d.retencionGanancias));
    cobranza.debe(QStringLiteral("CB_DESCUENTO"), conceptoTasa(QStringLiteral("Descuento otorgado"), d.descuento),
                  importe(neto, d.descuento));
    // The client's credit is cancelled on haber, and cash takes the rest on debe. A credit of 1210
    // with retentions of 20 gives cash of 1190.
    cobranza.parte(Cliente, QStringLiteral("Cancelación del comprobante"), 0, credito);
    cobranza.cerrarCon(CajaBancos, QStringLiteral("Importe cobrado"));
    asientos.push_back(cobranza.fin(false, {}));
    return asientos;
}

// One line per column of the earlier version, in HistorialParametros order, with code and caption
// but no amounts.
std::vector<LineaModelo> AsientosModelo::versionAnterior(const RegistroParametros& registro) {
    std::vector<LineaModelo> lineas;
    for (const QString& columna : HistorialParametros::columnasEnOrden()) {
        if (!RevisionCuentas::esDeVersionAnterior(columna)) continue;
        LineaModelo l;
        l.columna = columna;
        l.codigo = registro.value(columna.toUpper()).trimmed();
        l.concepto = HistorialParametros::leyendaColumna(columna);
        lineas.push_back(std::move(l));
    }
    return lineas;
}

// Fills each line that has a column with its account's description and problems. Lines without a
// column, from parte and cerrarCon, keep their account text. A multimap is used because one column
// may have several problems, keyed in upper case so the column's case does not matter.
void AsientosModelo::describir(const RegistroParametros& registro, std::vector<AsientoModelo>& asientos,
                               std::vector<LineaModelo>& anteriores) {
    RevisionCuentas revision;
    std::multimap<QString, ProblemaCuenta> problemas;
    for (ProblemaCuenta& p : revision.revisar(registro)) problemas.emplace(p.columna.toUpper(), std::move(p));
    const auto completar = [&](LineaModelo& l) {
        if (l.columna.isEmpty()) return;
        l.cuenta = revision.descripcion(l.codigo);
        QStringList textos;
        // Reset first, so a line described again reflects only the current problems.
        l.error = false;
        const auto [desde, hasta] = problemas.equal_range(l.columna.toUpper());
        for (auto it = desde; it != hasta; ++it) {
            textos << it->second.texto;
            // An empty account is a notice on the screen; a line of an entry cannot go without one.
            l.error = l.error || it->second.esError() || it->second.tipo == ProblemaCuenta::Tipo::Vacia;
        }
        l.problema = textos.join(QStringLiteral("; "));
    };
    for (AsientoModelo& a : asientos) {
        for (LineaModelo& l : a.lineas) completar(l);
    }
    for (LineaModelo& l : anteriores) completar(l);
}

}  // namespace vatparams
