// Lbc_Asiento: the suite's accounting-entry services — entry numbering and formats,
// fiscal years and periods, voucher data and duplicate vouchers, journal checks,
// accounts and fixed assets, and the subsidiary-journal report.
#pragma once

#include "platform/ado/Recordset.h"
#include "platform/base/Variante.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace accounting {

// A variant argument that may be left out: nullopt is "missing", which is not the
// same as an empty value.
using Opcional = std::optional<base::Variante>;

// The voucher book DatosComprobante found last (0 when it found none). Kept for the
// callers of the session; nothing in this program reads it.
std::int16_t& gTalonario();

// Failures follow the class's policy: the operations with the standard handler pass a
// failure to the run-time error dialog (ClsUtil::ManejarError) with their name and
// retry the step (4), go on with the next one (5) or leave (anything else); the
// others raise base::ErrorEjecucion to the caller. A query that failed never ends in
// the operation's all-clear answer: it gives the answer that stops the caller.
//
// How a run of the subsidiary-journal report ended. Only Generado and SinAsientos
// leave rows that are the journal of the range asked for.
enum class FinSubdiario {
    Generado,     // every entry of the range written and committed
    SinAsientos,  // nothing in the range: the user's rows are gone, none written
    Abortado,     // the user stopped it: the entries finished before are committed
    Fallido,      // a step failed: rolled back, the user's earlier rows untouched
};

class Lbc_Asiento {
public:
    // Reads the configuration key "PERIODO" as the current fiscal year. A value that is
    // not a number (a missing key reads as one blank) raises 13; past 16 bits, 6.
    Lbc_Asiento();

    // 1. The current fiscal year's adjustment entry: its date (dd/mm/yyyy), how far it
    // reaches (Periodo) and its number; empty, empty and 0 when there is none.
    void UltimoAjuste(QString& Fecha, QString& Periodo, base::Variante& NroAsiento);
    // 2. First and last date (dd/mm/yyyy) of the fiscal year (default: the current one).
    void EjercicioRango(QString& FhDesde, QString& FhHasta, const Opcional& Periodo = std::nullopt);
    // 3. The compact form of an entry number (05-0000123 gives 5123), as text or, with
    // Tipo 2 or 3, as a 32-bit integer. CHar is the separator (default "-").
    base::Variante EliminaCarNroAsiento(const QString& QueAsiento, const Opcional& Tipo = std::nullopt,
                                        const Opcional& CHar = std::nullopt);
    // 4. True when no summary entry of the journal in the current fiscal year covers the
    // date (annulled ones do not count). No handler: an unreadable date raises 13.
    bool ValidaFechaSubdiario(const QString& Fecha, const QString& Subdiario);
    // 5. True when the journal takes the voucher type (codes compared trimmed).
    bool ValidaSubdiarioTC(const QString& Subdiario, const QString& TC);
    // 6. Default branch and last number of the voucher type's first book (of the
    // business unit when it has one) for the letter L; sets gTalonario.
    void DatosComprobante(const QString& TC, QString& suc, QString& Nro, QString& L, const QString& Uneg);
    // 7. The letter of a sales voucher for a customer of that VAT condition: A, B, C or Z.
    QString DeterminaLetra(const QString& COND_IVA_CLIEN);
    // 8. True when the voucher may be recorded with the number Numero holds on return;
    // a duplicate is renumbered (after asking) or named in Mensaje.
    bool ValidaComprobante(const QString& TC, const QString& Sucursal, QString& Numero, const QString& Letra,
                           QString& Mensaje, QString& MesOP, QString& NroAsiento, const QString& FechaAsto,
                           const QString& Cuenta);
    // 9. True when the numbers of the voucher type are entered by hand.
    bool ComprobanteEntrada(const QString& TC);
    // 10. True, after telling the user, when the summary entry of the journal named in
    // display form (MM-NNNNNNN: month of its first covered date, its number) was reversed.
    bool AsientoResumenAnulado(const QString& Subdiario, const QString& NroAsiento_ConFomato);
    // 11. True when some journal takes the voucher type.
    bool ValidaTCRegistraciones(const QString& Tipo);
    // 12. True when the voucher stands in that entry of that journal outside summary
    // entries (and with that counterpart account, when Proveedor is given). lrcsaux is
    // closed first and left open on the matching lines, the first one current; nullptr
    // uses a recordset of the operation's own.
    bool ExisteEnMVAsientos2(const QString& TC, const QString& suc, const QString& Nro, const QString& L,
                             const base::Variante& TipoReg, const QString& NroAsiento, const QString& MesOP,
                             const QString& Periodo, const Opcional& Proveedor = std::nullopt,
                             ado::Recordset* lrcsaux = nullptr);
    // 13. True when the voucher stands in the journal; lrcsaux as in 12.
    bool ExisteEnMVAsientos(const QString& TC, const QString& suc, const QString& Nro, const QString& L,
                            const Opcional& Proveedor = std::nullopt, ado::Recordset* lrcsaux = nullptr);
    // 14. Checks a typed operating date; the outcome is in lhayError and Mensaje, the
    // result is always Empty.
    base::Variante FechaValidada(const QString& Campo, QString& Mensaje, bool& lhayError);
    // 15. The number the next entry of that operating month takes (0 after a failure).
    std::int32_t UltimoNumeroAsiento(const base::Variante& Mes, const Opcional& Tipo_Reg = std::nullopt,
                                     const Opcional& Periodo = std::nullopt);
    // 16. The display form MM-NNNNNNN, the month taken from Fecha.
    QString FormatDisplayNroAsiento(const base::Variante& NroAsiento, const QDate& Fecha);
    // 17. The number part of a display form, as plain digits.
    QString FormatNroAsiento(const QString& Nro_Con_Formato);
    // 18. A typed entry number brought to the display form.
    QString FMTNroAsiento(const QString& NroAsiento);
    // 19. True when entries may be recorded in the current fiscal year; a non-empty
    // Periodo first becomes the current fiscal year.
    bool ValidaEstadoPeriodoActual(QString& Mensaje, base::Variante* lCierre = nullptr,
                                   base::Variante* lCancelacion = nullptr, base::Variante* lNoCreado = nullptr,
                                   const QString& Periodo = {});
    // 20. The last date of the last fiscal year; 30/12/1899 when there is none.
    QDate FechaHastaUltimoPeriodo();
    // 21. True when neither date falls inside another fiscal year than lPeriodo.
    bool ValidaRangoFechaEjercicio(const QString& Fecha_Desde, const QString& Fecha_Hasta,
                                   const Opcional& lPeriodo = std::nullopt);
    // 22. True when the fiscal year before QueEjercicio (-1: the current one, written
    // back) is closed or there is none.
    bool EjercicioAnteriorCerrado(QString& QueEjercicio);
    // 23. True when the fiscal year holds entries dated on or outside the two dates.
    bool ExistenMovFueraPeriodo(const QString& Periodo, const QString& NFecha_Desde, const QString& NFecha_Hasta);
    // 24. True when the account exists, is active and takes postings (not a heading).
    bool CuentaImputable(const QString& Cuenta);
    // 25. Rebuilds the logged user's rows of AUX_SUBDIARIOS for the journal TipoSub and
    // the date range, one debit line beside one credit line per row, in one transaction,
    // with a progress window the user may cancel. An empty Fecha_Desde becomes 01/01/1990.
    // A run in which a step failed for good (left, or passed over) is undone: the user's
    // earlier rows stay as they were. A range that ends before it starts is refused.
    FinSubdiario GeneraAuxiliarSubdiarios(QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& TipoSub,
                                          const Opcional& EsArchivoLegal = std::nullopt);
    // 26. The last day (28 to 31) of the month.
    std::int16_t UltimoDiaMes(const QString& Mes, const QString& Anio);
    // 27. The check number (0 to 99) of a code.
    std::int16_t CalculoDV(const base::Variante& Cuenta);
    // 28. The next free fixed-asset code ("1" for the first); not reserved.
    QString UltimoIDBienDeUso();
    // 29. True when the account has additional data. LRsTmp is a work area: closed on return.
    bool ExisteDatosAdicionales(const QString& Valor_Buscado, ado::Recordset& LRsTmp);
    // 30. The next free change number of the fixed asset ("1" for the first); not reserved.
    QString UltimoIDNovedadBienDeUso(const QString& CodigoBien);
    // 31. True when the account exists and is not retired; then each output passed
    // receives its column: Titulo, Descripcion, BIENES, Ajuste.
    bool ExisteCuentas(const QString& Valor_Buscado, base::Variante* Tipo = nullptr,
                       base::Variante* NombreLeido = nullptr, base::Variante* BiendeUso = nullptr,
                       base::Variante* Ajustable = nullptr);

    // The current fiscal year, for callers that show it.
    std::int16_t periodoActual() const { return PeriodoActual; }

    // How many failures the operations' own error dialogs have handled on this thread: a
    // caller that compares it before and after an operation knows whether it completed,
    // as the operations answer a handled failure with an ordinary value.
    static int fallasManejadas();

private:
    std::int16_t PeriodoActual = 0;
};

// The rule CuentaImputable applies (the account exists, is not retired and is not a
// heading), for callers that must tell a failure from a "no": a query that cannot run
// raises base::ErrorEjecucion instead of going to the error dialog.
bool esCuentaImputable(const QString& Cuenta);

}  // namespace accounting
