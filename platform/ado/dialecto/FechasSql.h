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

// Either form.
std::optional<QDateTime> leerFecha(const QString& texto);

// The stored form: "yyyy-mm-dd hh:mm:ss".
QString textoIso(const QDateTime& fecha);

}  // namespace ado
