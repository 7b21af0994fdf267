// The one table a plain SELECT reads, for drivers that do not say where a column comes from.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ado::odbc {

struct TablaDeConsulta {
    QString tabla;        // without owner, brackets or quotes
    QStringList columnas; // empty for "*"
};

// "SELECT [TOP n] * | col, [col]... FROM [owner.]table [with(nolock)] [WHERE ...] [ORDER BY ...]";
// nothing for joins, aliases, expressions or anything else, which cannot be written back.
std::optional<TablaDeConsulta> tablaDeConsulta(const QString& sql);

}  // namespace ado::odbc
