// Date texts of the suite and the ISO form the embedded database stores.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace ado {

// "dd/mm/yyyy", "dd/mm/yyyy hh:mm" or "dd/mm/yyyy hh:mm:ss" (one or two digits
// for day, month and hour; four for the year): the date, day first.
std::optional<QDateTime> leerFechaDiaMes(const QString& texto);

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss[.fff]]" (also with "T").
std::optional<QDateTime> leerFechaIso(const QString& texto);

// "yyyymmdd", "yyyymmdd hh:mm[:ss]": SQL Server's unambiguous form, a date in any setting.
std::optional<QDateTime> leerFechaCompacta(const QString& texto);

// A text SQL Server reads as a date where it meets one: day first, the compact form, or
// ISO 8601 with its "T" (yyyy-mm-ddThh:mm[:ss]).
std::optional<QDateTime> leerFechaLiteral(const QString& texto);

// Any of the forms above.
std::optional<QDateTime> leerFecha(const QString& texto);

// The parts of a date as DATEADD, DATEDIFF and DATEPART name them, by their names and
// abbreviations (year, yy, yyyy; quarter, qq, q; ...), without regard to letter case.
enum class ParteFecha { Ninguna, Anio, Trimestre, Mes, DiaDelAnio, Dia, Semana, DiaDeSemana, Hora, Minuto, Segundo,
                        Milisegundo };
ParteFecha parteFecha(const QString& nombre);

// The stored form: "yyyy-mm-dd hh:mm:ss".
QString textoIso(const QDateTime& fecha);

}  // namespace ado
