// Rewrites statements written in SQL Server's dialect into SQLite's or PostgreSQL's:
// one tokenizer and one set of rules, each rule writing its target's form.
#pragma once

#include "platform/ado/dialecto/EsquemaFechas.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ado {

// What is rewritten for SQLite:
// - TOP n, TOP (n) after SELECT [DISTINCT] (sub-queries too) -> LIMIT at the end of
//   that SELECT; TOP n PERCENT -> WITH tsql_top_k AS (the SELECT) SELECT * FROM
//   tsql_top_k LIMIT (its row count * n / 100, rounded up); TOP 100 PERCENT is dropped;
// - WITH (NOLOCK) and other table hints dropped; dbo.T, [base].DBO.T, base.dbo.T -> T;
// - DELETE T ... -> DELETE FROM T ...; INSERT T ... -> INSERT INTO T ...;
// - ISNULL( -> IFNULL(; LEFT( / RIGHT( -> TSQL_LEFT( / TSQL_RIGHT(;
//   CONVERT(type, x[, style]) -> CONVERT('type', x[, style]) (a registered function);
// - N'...' -> '...'; #dd/mm/yyyy# -> 'yyyy-mm-dd hh:mm:ss' always; a quoted
//   'dd/mm/yyyy[ hh:mm[:ss]]' -> the same ISO text only where it meets a date column
//   (col op 'x', 'x' op col, BETWEEN, IN lists, SET col = 'x', INSERT ... VALUES by
//   position) or CONVERT(date type, ...) / GETDATE(), so it compares with the ISO
//   dates stored while a text column keeps the text as written;
// - a function call or a character column compared with a number is cast to
//   NUMERIC, as SQL Server turns the text into a number there (IdFamilia = 0101
//   finds '0101');
// - a text literal beside a comparison operator gets COLLATE NOCASE, so texts
//   compare without regard to letter case also when the other side is an
//   expression (LTRIM(RTRIM(Codigo)) = 'x');
// - ALTER TABLE ... ADD c <text type> gets COLLATE NOCASE;
// - a + with a text on one side (a literal, a text function, a character column)
//   and no number on the other -> ||, as SQL Server joins texts with +;
// - BEGIN/COMMIT/ROLLBACK TRAN -> ... TRANSACTION; SET NOCOUNT ON/OFF dropped; a
//   line holding only GO separates statements.
// Bracketed names, LEN, CHARINDEX, SUBSTRING, GETDATE, DAY/MONTH/YEAR and VAL run
// as they are (functions registered on the connection). A text the rewriter cannot
// read (an unclosed quote or bracket, TOP ... WITH TIES) is returned unchanged, so
// SQLite reports its own error on it.
// The schema, asked for only when a statement holds a date-looking literal or
// compares a column with a number; null (or no source) leaves both as written.
using FuenteEsquema = std::function<const EsquemaFechas*()>;

// For PostgreSQL the shared rules run too (TOP, hints, owner prefixes, DELETE T,
// #...# dates, date literals at date columns, numbers against text columns or
// function results, + on texts), and its own ones (ReglasPostgres_p.h) write what
// SQLite gets from functions registered on the connection.
enum class DestinoSql { Sqlite, PostgreSql };

// A text the rewriter cannot read is returned unchanged, so the database reports
// its own error on it.
QString traducirTsql(const QString& sql, const FuenteEsquema& fuente = {}, DestinoSql destino = DestinoSql::Sqlite);

// The names SQL Server gives the columns of a query's result, as the statement writes
// them: an alias (AS x, x = ..., or a name after the expression), or the column named;
// empty for an expression with none. An empty list when the text is no plain SELECT or
// its list holds a "*", whose columns only the database knows. A server that folds names
// to lower case gets them back in their written case.
QStringList nombresDeResultado(const QString& sql);

// The collation PostgreSQL text columns get: letter case ignored, accents kept, letters
// in Spanish order (ñ after n).
inline constexpr const char* kColacionPostgres = "tsql_ci";
// Its definition, for CREATE COLLATION.
inline constexpr const char* kDefinicionColacionPostgres =
    "(provider = icu, locale = 'es-u-ks-level2', deterministic = false)";

// The CREATE INDEX that lets PostgreSQL answer `columna LIKE 'texto%'` from an index, as
// the dialect writes LIKE there: the lowered text in a deterministic collation, with the
// byte-wise operator class that serves a fixed prefix.
QString indiceLikePostgres(const QString& nombre, const QString& tabla, const QString& columna);

}  // namespace ado
