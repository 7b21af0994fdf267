// AsientosModelo: the journal entries the suite's generation posts for one sample voucher
// of each circuit (purchase invoice, payment, sales invoice, collection) with the accounts
// of a parameter record. No widget, and nothing is written anywhere: the view and the
// command-line printout show what it computes.
#pragma once

#include "vatparams/HistorialParametros.h"

#include <QString>
#include <optional>
#include <vector>

namespace vatparams {

// The sample voucher: amounts in cents, rates in ten-thousandths of a percent (10,5 % is
// 105000). Every rate but the IVA ones applies to the whole net amount.
struct DatosModelo {
    static constexpr qint64 EscalaTasa = 10000;

    qint64 neto21 = 100000;   // 1.000,00 taxed at the general rate
    qint64 neto105 = 33333;   //   333,33 at the reduced one
    qint64 neto27 = 20000;    //   200,00 at the increased one
    qint64 iva21 = 210000;
    qint64 iva105 = 105000;
    qint64 iva27 = 270000;
    qint64 percepcionIva = 30000;
    qint64 percepcionIb = 25000;
    qint64 percepcionGanancias = 10000;
    qint64 impuestosInternos = 80000;
    qint64 descuento = 20000;
    qint64 retencionIva = 30000;
    qint64 retencionIb = 20000;
    qint64 retencionGanancias = 20000;

    qint64 netoTotal() const { return neto21 + neto105 + neto27; }
};

struct LineaModelo {
    QString columna;   // the parameter column; empty for the supplier's, customer's and cash lines
    QString codigo;    // the account's code (empty for those lines, or when the column is empty)
    QString cuenta;    // the account's name, or "Proveedor", "Cliente", "Caja / Bancos"
    QString concepto;  // what the line stands for ("IVA 21 %")
    qint64 debe = 0;   // cents
    qint64 haber = 0;
    QString problema;  // what the health check says of the account; empty when nothing
    bool error = false;  // the account is empty or breaks the entry (not a mere notice)
};

struct AsientoModelo {
    QString titulo;
    std::vector<LineaModelo> lineas;
    qint64 totalDebe() const;
    qint64 totalHaber() const;
};

class AsientosModelo {
public:
    static inline const QString Proveedor = QStringLiteral("Proveedor");
    static inline const QString Cliente = QStringLiteral("Cliente");
    static inline const QString CajaBancos = QStringLiteral("Caja / Bancos");

    // The four entries, in circuit order; with notasDeCredito the two invoices become
    // credit notes, their entries reversed. Each line is rounded to cents once, from the
    // unrounded amount; the party's (or the cash) line balances the entry. Lines of a
    // zero amount are left out. Codes, no names nor problems yet.
    static std::vector<AsientoModelo> armar(const RegistroParametros& registro, const DatosModelo& datos,
                                            bool notasDeCredito = false);
    // The earlier version's columns, each a line with its caption as concept and no amount.
    static std::vector<LineaModelo> versionAnterior(const RegistroParametros& registro);
    // Puts the accounts' names and the health check's problems on the lines. Reads the
    // chart; a query that cannot run raises base::ErrorEjecucion.
    static void describir(const RegistroParametros& registro, std::vector<AsientoModelo>& asientos,
                          std::vector<LineaModelo>& anteriores);

    // base × tasa, rounded to the cent half away from zero.
    static qint64 importe(qint64 base, qint64 tasa);
    // Spanish number format: 1.234,56 (cents), 10,5 (a rate, as few decimals as it needs).
    static QString dinero(qint64 centavos);
    static QString tasa(qint64 tasa);
    // A typed number in Spanish format (a point alone as decimal mark is taken too), scaled
    // by 10^decimales; nothing when it is no number, is negative or has more decimals.
    static std::optional<qint64> leer(const QString& texto, int decimales);
};

}  // namespace vatparams
