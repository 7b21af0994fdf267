// Cutting a batch written for SQL Server into the statements it holds, for engines that run
// one statement per execution.
#pragma once

#include <QString>
#include <QStringList>

namespace data::sql {

// The statements of the batch, in order: it is cut at ";" and at lines holding only GO, but
// never inside a quoted text, a [name], a comment, or a BEGIN ... END or CASE ... END block
// (a trigger's body keeps its ";"). Pieces holding only blanks, comments or SET NOCOUNT go.
QStringList cortarLote(const QString& lote);

}  // namespace data::sql
