// The model entries turned into the journal printout's rows.
#include "vatparams/ImpresionAsientosModelo.h"

#include "accounting/ImpresionSubdiario.h"

#include <algorithm>

namespace vatparams {

namespace {

// The name and the concept; for an account with a problem, the problem first: the
// column is narrow and the rest would cut it off.
QString descripcion(const LineaModelo& l) {
    // Without an account name the cell holds just the concept, with no leading separator.
    if (!l.problema.isEmpty()) return l.problema + QStringLiteral(" - ") + l.concepto;
    return l.cuenta.isEmpty() ? l.concepto : l.cuenta + QStringLiteral(" - ") + l.concepto;
}

QString codigo(const LineaModelo& l) {
    // A line tied to a column but holding no code prints "(sin cuenta)", so the missing account
    // shows on paper; any other line prints its code as stored, even an empty one.
    if (!l.columna.isEmpty() && l.codigo.isEmpty()) return QStringLiteral("(sin cuenta)");
    return l.codigo;
}

}  // namespace

std::vector<accounting::FilaSubdiario> filasDeImpresion(const std::vector<AsientoModelo>& asientos,
                                                        const std::vector<LineaModelo>& anteriores) {
    std::vector<accounting::FilaSubdiario> filas;
    int numero = 0;
    for (const AsientoModelo& a : asientos) {
        ++numero;
        std::vector<const LineaModelo*> debe, haber;
        // A line with a nonzero debit goes to the debit side; every other line goes to the credit
        // side, including one where both amounts are zero. Each side keeps the entry's line order.
        for (const LineaModelo& l : a.lineas) (l.debe != 0 ? debe : haber).push_back(&l);
        // An entry takes as many rows as its longer side. For example, 3 debit lines and 1 credit
        // line give 3 rows, and rows 2 and 3 have empty credit cells.
        const std::size_t n = std::max(debe.size(), haber.size());
        for (std::size_t k = 0; k < n; ++k) {
            accounting::FilaSubdiario f;
            f.numero = numero;  // keeps the entries apart
            f.titulo = a.titulo;
            if (k < debe.size()) {
                f.cuentaD = codigo(*debe[k]);
                f.descripcionD = descripcion(*debe[k]);
                // Amounts are held in hundredths: a debit of 12345 prints as 123.45.
                f.importeD = debe[k]->debe / 100.0;
                f.destacadoD = debe[k]->error;
            }
            if (k < haber.size()) {
                f.cuentaH = codigo(*haber[k]);
                f.descripcionH = descripcion(*haber[k]);
                f.importeH = haber[k]->haber / 100.0;
                f.destacadoH = haber[k]->error;
            }
            filas.push_back(std::move(f));
        }
    }
    // The earlier accounts get the number after the last entry, so they print as a block of their
    // own. With no entries they become number 1.
    ++numero;
    for (const LineaModelo& l : anteriores) {
        accounting::FilaSubdiario f;
        f.numero = numero;
        f.titulo = QStringLiteral("Cuentas de la versión anterior (no intervienen en estos asientos)");
        // This uses the raw code rather than codigo(), so an empty code prints blank here.
        f.cuentaD = l.codigo;
        // With no problem the concept comes first, followed by ": " and the account name when
        // there is one. With a problem, the problem leads, as in descripcion().
        f.descripcionD = l.problema.isEmpty() ? l.concepto + (l.cuenta.isEmpty() ? QString() : QStringLiteral(": ") + l.cuenta)
                                              : l.problema + QStringLiteral(" - ") + l.concepto;
        f.destacadoD = l.error;
        filas.push_back(std::move(f));
    }
    return filas;
}

bool imprimirAsientosModelo(const EncabezadoModelo& encabezado, const std::vector<AsientoModelo>& asientos,
                            const std::vector<LineaModelo>& anteriores, const QString& archivo, QString* error) {
    accounting::EncabezadoSubdiario e;
    e.empresa = encabezado.empresa;
    e.cuit = encabezado.cuit;
    e.titulo = QStringLiteral("Asientos modelo");
    e.subtitulo = encabezado.notasDeCredito ? QStringLiteral("Comprobantes de ejemplo, facturas como notas de crédito")
                                            : QStringLiteral("Comprobantes de ejemplo");
    e.libro = QStringLiteral("Parámetros de I.V.A. - no se graba nada");
    // The result and `error` come straight from imprimirSubdiario.
    return accounting::imprimirSubdiario(e, filasDeImpresion(asientos, anteriores), archivo, error);
}

}  // namespace vatparams
