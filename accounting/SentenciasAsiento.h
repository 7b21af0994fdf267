// The statements of Lbc_Asiento, built from the values as callers pass them. Every
// value goes in as a literal: texts quoted with their apostrophes doubled, numbers
// checked (anything else raises 13), dates through FechaSQL.
#pragma once

#include "platform/base/Variante.h"

#include <QString>
#include <array>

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

}  // namespace accounting::sentencias
