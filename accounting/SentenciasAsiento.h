// The statements of Lbc_Asiento, built from the values as callers pass them. Every
// value goes in as a literal: texts quoted with their apostrophes doubled, numbers
// checked (anything else raises 13), dates through FechaSQL.
#pragma once

#include "platform/base/Variante.h"

#include <QString>
#include <array>
#include <optional>

namespace accounting::sentencias {

// Every fiscal year in order of its number.
QString ejercicios();
// One fiscal year.
QString ejercicio(const base::Variante& periodo);
// The fiscal years before the numeric value of queEjercicio.
QString ejerciciosAnteriores(const QString& queEjercicio);
// The fiscal year's adjustment entries.
QString ultimoAjuste(int periodo);
// Entries of the fiscal year (numeric value of periodo) dated on or outside the two dates.
QString movimientosFuera(const QString& periodo, const QString& desde, const QString& hasta);
// The largest entry number of the month of the fiscal year (already a number);
// an empty register type is the general journal, numbered with ÿRS.
QString ultimoNumero(const base::Variante& mes, const QString& ejercicio, const QString& tipoReg);

// Voucher books of the type, of the business unit when unidad is not empty.
QString talonarios(const QString& tc, const QString& unidad = {});
// The voucher type.
QString comprobante(const QString& tc);
// The three searches of a duplicate voucher: same journal and date, same journal, any
// journal. An empty date matches no line; an empty account adds no condition.
std::array<QString, 3> duplicados(const QString& subdiario, const QString& tc, const QString& sucursal,
                                  const QString& numero, const QString& letra, const QString& fecha,
                                  const QString& cuenta);

// ---- subsidiary-journal report ----

// The user's rows of the report's work table (the user compared trimmed).
QString borrarAuxiliarSubdiarios(const QString& usuario);
// The entries of the journal dated in the range, by month and number.
QString asientosDelSubdiario(const QString& tipoSub, const QString& desde, const QString& hasta);
// The work table, to add rows.
QString auxiliarSubdiarios();
// The debit ('D') or credit ('H') lines of one entry, in account order, whatever their date.
QString lineasDelAsiento(const QString& tipoSub, const QString& numero, const QString& mes, const QString& periodo,
                         QChar lado);

// ---- accounts and fixed assets ----

// An active account (DADA_DE_BAJA=0) by its code.
QString cuentaActiva(const QString& codigo);
// An account by its code, retired or not.
QString cuenta(const QString& codigo);
// The additional data of an account.
QString datosAdicionales(const QString& codigo);
// The largest fixed-asset code.
QString ultimoBien();
// The largest change number of the fixed asset (a number).
QString ultimaNovedadBien(const QString& codigoBien);

// ---- journal registration checks ----

// The voucher types the journal takes (the journal compared trimmed).
QString comprobantesDelSubdiario(const QString& subdiario);
// Journals that take the voucher type.
QString subdiariosDelComprobante(const QString& tipo);
// The summary entries of the journal in the fiscal year.
QString resumenesDelSubdiario(const QString& subdiario, int periodo);
// One summary entry: its number and the month of its first covered date, as typed.
QString resumen(const QString& subdiario, const QString& numero, const QString& mes, int periodo);
// The journal lines of a voucher. The type matches trimmed or right-aligned to four, the
// two forms the journal may hold; branch and number go as given; the counterpart account
// is compared only when proveedor is given.
QString lineasDelComprobante(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                             const std::optional<QString>& proveedor);
// The same lines, only within the entry of the journal given and outside summary entries.
QString lineasDelComprobanteEnAsiento(const QString& tc, const QString& sucursal, const QString& numero,
                                      const QString& letra, const QString& tipoReg, const QString& nroAsiento,
                                      const QString& mesOP, const QString& periodo,
                                      const std::optional<QString>& proveedor);

}  // namespace accounting::sentencias
