// The rules only PostgreSQL needs: what SQLite gets from functions registered on the
// connection, PostgreSQL gets written out in its own SQL. Private to the dialect.
#pragma once

#include "platform/ado/dialecto/TokensSql_p.h"

namespace ado::dialecto {

// SQL Server's column types in CREATE TABLE, ALTER TABLE ... ADD and CAST (datetime,
// money, bit, tinyint, nvarchar, IDENTITY / AUTOINCREMENT...) -> PostgreSQL's; every
// text column gets the case-insensitive collation (kColacionPostgres), a bit column's
// DEFAULT 0/1 a truth value; ALTER TABLE T ADD a ..., b ... -> ADD a ..., ADD b ...
void tiposPostgres(Tokens& t);

// PostgreSQL reads E'...' with backslash escapes, U&"..." with code escapes and $$...$$ as
// a text; SQL Server has none of them, and the rewrite reads the statement as SQL Server
// does. A blank between the letters and the quote (or after the "$") keeps the server
// from reading them otherwise: where the two readings differ the statement fails.
void sinLecturasPropias(Tokens& t);

// A text literal beside a comparison, or in an IN (...) list, loses its trailing blanks,
// which SQL Server ignores there and PostgreSQL does not; a literal compared with another
// takes the columns' collation (letter case ignored), which no column gives it there.
void textosSinBlancosFinales(Tokens& t);

// A number that meets a boolean (bit) column, compared, assigned or inserted by
// position, becomes a truth value: (n <> 0).
void logicosPostgres(Tokens& t, const FuenteEsquema& fuente);

// ORDER BY puts NULLs first going up and last going down, as SQL Server does (PostgreSQL
// does the opposite): NULLS FIRST / NULLS LAST after each item, except a column the
// schema says is NOT NULL (outside outer joins), which keeps its index usable.
void nulosComoSqlServer(Tokens& t, const FuenteEsquema& fuente);

// a [NOT] LIKE b -> LOWER(RTRIM(a) in a deterministic collation) [NOT] LIKE LOWER(b):
// PostgreSQL refuses LIKE on the nondeterministic collation of the text columns.
void likePostgres(Tokens& t);
// The searched side of such a LIKE for a column.
QString ladoLikePostgres(const QString& columna);

// ISNULL, LEN, CHARINDEX, REPLACE, VAL, GETDATE, DAY/MONTH/YEAR and CONVERT written with
// PostgreSQL's own functions; calls are rewritten from the innermost out.
void funcionesPostgres(Tokens& t);

// [name] and "name" -> "name" in lower case, as PostgreSQL folds the unquoted names
// the tables were created with.
void nombresPostgres(Tokens& t);

}  // namespace ado::dialecto
