// The SQL Server behaviour the embedded engine needs, registered on each connection:
// a Unicode NOCASE collation, LIKE, and the functions of the dialect.
#pragma once

#include <QString>
#include <sqlite3.h>

namespace ado {

// Registers on this connection:
// - NOCASE: letter case ignored (ñ/Ñ and accented capitals too), trailing blanks
//   ignored, accents kept apart; letters ordered as in Spanish (á after a, ñ after n).
// - LIKE with % _ [set] [^set] and ESCAPE, letter case ignored.
// - UPPER, LOWER (Unicode), LEN, CHARINDEX, VAL, GETDATE, DAY, MONTH, YEAR,
//   CONVERT(type text, value[, style]), TSQL_LEFT, TSQL_RIGHT, REPLACE, REPLICATE,
//   DATEADD, DATEDIFF, DATEPART (the part as a text), ISDATE.
// Returns an SQLite result code.
int registrarFunciones(sqlite3* db);

// The subtype of a text CONVERT wrote: text even where it looks like a stored date,
// which an expression column's reader would otherwise take for one.
constexpr unsigned int kSubtipoTexto = 'T';

// The NOCASE comparison itself (negative, 0, positive), for tests and sorting.
int compararSinMayusculas(const QString& a, const QString& b);

// The same on UTF-8 texts, as the connection's NOCASE collation receives them.
int compararUtf8SinMayusculas(const char* a, int la, const char* b, int lb);

// T-SQL LIKE on two texts.
bool coincideLike(const QString& texto, const QString& patron, QChar escape = QChar());

}  // namespace ado
