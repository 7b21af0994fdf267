// Numbers as SQL Server gives them, on both engines. Private to the dialect.
#pragma once

#include "platform/ado/dialecto/TokensSql_p.h"

namespace ado::dialecto {

// money turned into text has two decimals (1234.50); CONVERT's style 1 adds thousands
// commas (1,234.50) and style 2 gives four decimals (1234.5000). Money is a money
// column, CAST(... AS money), CONVERT(money, ...), or SUM/MIN/MAX/AVG of a money column.
// SQLite gets TSQL_MONEDA(x, style), PostgreSQL TO_CHAR. Money turned into a whole number
// is rounded (ROUND(x, 0) first), where other numbers lose their decimals.
void monedaComoTexto(Tokens& t, const FuenteEsquema& fuente, bool pg);

// date column + n and date column - n (n a number written out) add days, as SQL Server's
// datetime arithmetic does: DATEADD(day, n, column). The engines would add to the year
// (the file) or refuse (the server).
void diasSumadosAFechas(Tokens& t, const FuenteEsquema& fuente);

// SQLite answers NULL to a division or remainder by zero; SQL Server raises an error.
// Every divisor that is not a number other than zero goes through TSQL_DIVISOR, which
// gives it back unchanged or raises the error. SQLite keeps a whole amount of a money or
// decimal column as an integer and would divide it as one (1000 / 7 = 142): when either
// side of a division holds such a column, or a conversion to such a type, the divisor
// goes through TSQL_DIVISOR_DECIMAL, which gives it back as a real number.
void divisionesSqlite(Tokens& t, const FuenteEsquema& fuente);

}  // namespace ado::dialecto
