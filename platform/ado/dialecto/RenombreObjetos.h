// Tables and views renamed wherever a statement names them, read as the engines read it.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace ado {

// Old name -> new name; names compare without regard to letter case.
using Renombres = std::vector<std::pair<QString, QString>>;

// `sql` with every name of the list renamed wherever an engine may take it for a table
// or view: bare, in brackets or quotes, after a schema prefix (dbo.T, [dbo].[T]), in any
// letter case, in subqueries, joins and UNION branches, and as a text in a table's place
// (SQLite reads FROM 'T' as the table T). Texts elsewhere and comments keep the name.
// A name written with `marca` in front keeps its old name; the marker is removed from
// every place of the statement first. A statement the reader cannot split into tokens
// (an unclosed quote or comment) gets every occurrence renamed, texts included.
QString renombrarObjetos(const QString& sql, const Renombres& renombres, const QString& marca);

// Whether the statement names a table or view `nombre` (as above; `marca` in front counts).
bool nombraObjeto(const QString& sql, const QString& nombre, const QString& marca);

}  // namespace ado
