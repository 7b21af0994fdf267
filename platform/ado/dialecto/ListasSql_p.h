// Rules over the lists of a statement: select lists, GROUP BY, ORDER BY. Private to the dialect.
#pragma once

#include "platform/ado/dialecto/TokensSql_p.h"

namespace ado::dialecto {

// SELECT name = expression, SQL Server's other way to name an item -> expression AS name
// (the engines would read a comparison).
void aliasConIgual(Tokens& t);

// The engines compare an expression that is no column (a text written out, a function's
// result) byte by byte; SQL Server compares it as the columns, without regard to letter
// case (and, on SQLite, trailing blanks). Such an expression gets the columns' collation
// (SQLite's NOCASE, PostgreSQL's kColacionPostgres) where values are compared with one
// another: the items of GROUP BY and ORDER BY, MIN and MAX, the left side of IN, and the
// select list of a SELECT DISTINCT or of the SELECTs of a UNION, EXCEPT or INTERSECT. A
// column keeps its own collation, and its index. PostgreSQL takes a collation on texts
// only: there it goes to texts written out and calls that give a text.
void colacionDeExpresiones(Tokens& t, bool pg);

}  // namespace ado::dialecto
