// Rewrites statements written in SQL Server's dialect into SQLite's.
#include "platform/ado/dialecto/DialectoSqlServer.h"

#include "platform/ado/dialecto/FechasSql.h"
#include "platform/ado/dialecto/ListasSql_p.h"
#include "platform/ado/dialecto/ReglasNumeros_p.h"
#include "platform/ado/dialecto/ReglasPostgres_p.h"
#include "platform/ado/dialecto/TokensSql_p.h"
#include "platform/ado/sqlite/TiposSqlite.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace ado {

namespace dialecto {
// ---- the rewrites ----

void lotesYTransacciones(Tokens& t) {
    // Three rewrites in one pass: a GO standing on its own line becomes ";", TRAN after BEGIN,
    // COMMIT or ROLLBACK becomes TRANSACTION, and SET NOCOUNT ON or OFF is removed.
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        Token& k = t[static_cast<std::size_t>(i)];
        if (esPalabra(k, "GO")) {
            const Token& a = en(t, i - 1);
            const Token& d = en(t, i + 1);
            // GO counts as a batch end only at the start of the text or after a blank holding a
            // line break, and only at the end or before such a blank; "SELECT 1 GO" on one line
            // keeps GO.
            const bool solo = (i == 0 || (a.tipo == Token::Blanco && a.texto.contains(u'\n'))) &&
                              (i + 1 == static_cast<long>(t.size()) || (d.tipo == Token::Blanco && d.texto.contains(u'\n')));
            if (solo) k = {Token::Simbolo, QStringLiteral(";")};
        } else if (esPalabra(k, "TRAN")) {
            const Token& a = en(t, ant(t, i));
            if (esPalabra(a, "BEGIN") || esPalabra(a, "COMMIT") || esPalabra(a, "ROLLBACK")) k.texto = QStringLiteral("TRANSACTION");
        } else if (esPalabra(k, "SET") && esPalabra(en(t, sig(t, i)), "NOCOUNT")) {
            const long valor = sig(t, sig(t, i));
            if (esPalabra(en(t, valor), "ON") || esPalabra(en(t, valor), "OFF")) {
                // Once the SET NOCOUNT tokens are erased, i steps back so the token that moved
                // into position i is looked at on the next turn.
                borrar(t, i, valor);
                --i;
            }
        }
    }
}

// Table hint names accepted inside WITH (...).
bool esSugerencia(const Token& t) {
    static const char* const sugerencias[] = {"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK", "HOLDLOCK",
                                              "NOWAIT", "READPAST", "TABLOCK", "PAGLOCK", "XLOCK"};
    for (const char* s : sugerencias) {
        if (esPalabra(t, s)) return true;
    }
    return false;
}

// WITH ( hint [, hint ...] ) is removed only when every item is a known hint, so a common table
// expression's WITH name AS ( ... ) is left alone; the hints become one blank so "T WITH (NOLOCK)
// WHERE" keeps T and WHERE apart.
void sugerenciasDeTabla(Tokens& t) {
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (!esPalabra(t[static_cast<std::size_t>(i)], "WITH")) continue;
        const long abre = sig(t, i);
        if (!esSimbolo(en(t, abre), "(")) continue;
        long j = sig(t, abre);
        bool valido = esSugerencia(en(t, j));
        while (valido && esSimbolo(en(t, sig(t, j)), ",")) {
            j = sig(t, sig(t, j));
            valido = esSugerencia(en(t, j));
        }
        const long cierra = sig(t, j);
        if (!valido || !esSimbolo(en(t, cierra), ")")) continue;
        borrar(t, i, cierra);
        insertar(t, i, {Token::Blanco, QStringLiteral(" ")});
    }
}

void prefijosDeDueno(Tokens& t) {
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        // A name right after a "." is inside a chain already handled from its first part, so only
        // a chain's start is matched.
        if (!esIdentificador(en(t, i)) || esSimbolo(en(t, i - 1), ".")) continue;
        // base.dbo.T
        if (esSimbolo(en(t, i + 1), ".") && esIdentificador(en(t, i + 2)) && esSimbolo(en(t, i + 3), ".") &&
            esIdentificador(en(t, i + 4)) && nombreDe(en(t, i + 2)).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) {
            // base . dbo . is erased, leaving T; the middle part must be dbo, and any other
            // three-part name is kept.
            borrar(t, i, i + 3);
            continue;
        }
        // dbo.T
        if (nombreDe(en(t, i)).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 && esSimbolo(en(t, i + 1), ".") &&
            esIdentificador(en(t, i + 2))) {
            borrar(t, i, i + 1);
        }
    }
}

// The AS that belongs to this CAST is the last one at depth 0 inside the parentheses, so
// CAST(CAST(a AS int) AS date) gives the outer AS; -1 when there is none.
long asDeCast(const Tokens& t, long abre, long cierra) {
    long as = -1;
    int nivel = 0;
    for (long j = abre + 1; j < cierra; ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        if (esSimbolo(k, ")")) --nivel;
        if (nivel == 0 && esPalabra(k, "AS")) as = j;
    }
    return as;
}

// CAST(x AS datetime) -> CONVERT('datetime', x): a text that is no date is SQL Server's
// error, where SQLite's CAST would give a number. CAST(x AS money) the same: a number
// out of money's range is an error, not a number kept; and CAST(x AS decimal(p, s)), which
// rounds to s decimals.
void castAFecha(Tokens& t, long cast) {
    const long abre = sig(t, cast);
    const long cierra = parejaDe(t, abre);
    const long as = asDeCast(t, abre, cierra);
    const Token& tipo = en(t, sig(t, as));
    // Only the date types, money, smallmoney, and decimal or numeric with a precision are
    // rewritten; any other CAST, or one with no AS, stays SQLite's CAST.
    if (as < 0 || !(esPalabra(tipo, "datetime") || esPalabra(tipo, "smalldatetime") || esPalabra(tipo, "datetime2") ||
                    esPalabra(tipo, "date") || esPalabra(tipo, "money") || esPalabra(tipo, "smallmoney") ||
                    ((esPalabra(tipo, "decimal") || esPalabra(tipo, "numeric")) && esSimbolo(en(t, sig(t, sig(t, as))), "(")))) {
        return;
    }
    // The type as written, up to the closing parenthesis: for CAST(x AS decimal(10, 2)) it is
    // "decimal(10, 2)".
    const QString nombre = unir(t, sig(t, as), cierra).trimmed();
    borrar(t, as, cierra - 1);
    // Both tokens go in at abre + 1, so the second lands first: CAST(x AS money) ends as
    // CONVERT('money',x ), the blank before AS kept.
    insertar(t, abre + 1, {Token::Simbolo, QStringLiteral(",")});
    insertar(t, abre + 1, {Token::Cadena, u'\'' + nombre + u'\''});
    t[static_cast<std::size_t>(cast)].texto = QStringLiteral("CONVERT");
}

// Only a word followed by "(" and not preceded by "." is taken as a function, so a column named
// LEFT or a qualified t.ISNULL stays.
void funciones(Tokens& t) {
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        Token& k = t[static_cast<std::size_t>(i)];
        if (k.tipo != Token::Palabra || !esSimbolo(en(t, sig(t, i)), "(") || esSimbolo(en(t, ant(t, i)), ".")) continue;
        // castAFecha may rename this token to CONVERT; the else chain keeps it from being handled
        // a second time as a CONVERT call at the same i.
        if (esPalabra(k, "CAST")) castAFecha(t, i);
        else if (esPalabra(k, "ISNULL")) k.texto = QStringLiteral("IFNULL");
        else if (esPalabra(k, "LEFT")) k.texto = QStringLiteral("TSQL_LEFT");
        else if (esPalabra(k, "RIGHT")) k.texto = QStringLiteral("TSQL_RIGHT");
        else if (esPalabra(k, "CONVERT") || esPalabra(k, "DATEADD") || esPalabra(k, "DATEDIFF") || esPalabra(k, "DATEPART")) {
            // The type, or the part of the date, goes to the function as a text.
            const long abre = sig(t, i);
            // Looks for the first comma at depth 0 of the call; with one argument, the call's own
            // ")" at depth 0 stops the search first.
            long coma = abre + 1;
            int nivel = 0;
            for (; coma < static_cast<long>(t.size()); ++coma) {
                const Token& c = t[static_cast<std::size_t>(coma)];
                if (esSimbolo(c, "(")) ++nivel;
                if (esSimbolo(c, ")")) { if (nivel == 0) break; --nivel; }
                if (esSimbolo(c, ",") && nivel == 0) break;
            }
            // Without a comma at depth 0 there is no type or part to quote, and the call is left
            // as written.
            if (!esSimbolo(en(t, coma), ",")) continue;
            // The first argument becomes a quoted text: DATEADD(day, 1, f) gives DATEADD('day', 1,
            // f), CONVERT(varchar(10), x) gives CONVERT('varchar(10)', x).
            const QString tipo = unir(t, abre + 1, coma).trimmed();
            borrar(t, abre + 1, coma - 1);
            insertar(t, abre + 1, {Token::Cadena, u'\'' + tipo + u'\''});
        }
    }
}

// A statement starts at the first token or after ";", BEGIN, THEN or ELSE.
bool iniciaSentencia(const Tokens& t, long i) {
    const long a = ant(t, i);
    return a < 0 || esSimbolo(en(t, a), ";") || esPalabra(en(t, a), "BEGIN") || esPalabra(en(t, a), "THEN") ||
           esPalabra(en(t, a), "ELSE");
}

void deleteEInsertSinPalabra(Tokens& t) {
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        const Token& k = t[static_cast<std::size_t>(i)];
        const bool esDelete = esPalabra(k, "DELETE");
        if ((!esDelete && !esPalabra(k, "INSERT")) || !iniciaSentencia(t, i)) continue;
        const long s = sig(t, i);
        const Token& d = en(t, s);
        // Skipped when the word is already there, for DELETE TOP and INSERT OR, and when no
        // identifier follows.
        if (!esIdentificador(d) || esPalabra(d, esDelete ? "FROM" : "INTO") || esPalabra(d, "TOP") || esPalabra(d, "OR")) continue;
        // The blank and the word both go in at s, the word last, so "DELETE T" becomes "DELETE
        // FROM T".
        insertar(t, s, {Token::Blanco, QStringLiteral(" ")});
        insertar(t, s, {Token::Palabra, esDelete ? QStringLiteral("FROM") : QStringLiteral("INTO")});
    }
}

bool esTipoTexto(const Token& t) {
    static const char* const tipos[] = {"char", "varchar", "nchar", "nvarchar", "text", "ntext"};
    for (const char* n : tipos) {
        if (esPalabra(t, n)) return true;
    }
    return false;
}

// The position of the next ";" from desde, or the token count; callers treat [desde, hasta) as one
// statement and resume at hasta + 1.
long finDeSentencia(const Tokens& t, long desde) {
    for (long j = desde; j < static_cast<long>(t.size()); ++j) {
        if (esSimbolo(t[static_cast<std::size_t>(j)], ";")) return j;
    }
    return static_cast<long>(t.size());
}

// ALTER TABLE T ADD [COLUMN] c followed by a character type gets COLLATE NOCASE, unless the
// statement already names a collation.
void columnasAgregadas(Tokens& t) {
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (!esPalabra(t[static_cast<std::size_t>(i)], "ALTER") || !esPalabra(en(t, sig(t, i)), "TABLE")) continue;
        const long fin = finDeSentencia(t, i);
        // ADD is looked for as the third token after ALTER, past TABLE and the table name.
        long add = sig(t, sig(t, sig(t, i)));
        if (!esPalabra(en(t, add), "ADD")) continue;
        long col = sig(t, add);
        if (esPalabra(en(t, col), "COLUMN")) col = sig(t, col);
        const long tipo = sig(t, col);
        if (!esTipoTexto(en(t, tipo))) continue;
        bool conColacion = false;
        // The search for COLLATE runs to the statement's end, so one anywhere after the type
        // counts.
        for (long j = tipo; j < fin; ++j) conColacion = conColacion || esPalabra(t[static_cast<std::size_t>(j)], "COLLATE");
        if (conColacion) continue;
        long tras = tipo;
        // With a length, the collation goes after its ")": varchar(20) becomes varchar(20) COLLATE
        // NOCASE.
        if (esSimbolo(en(t, sig(t, tipo)), "(")) tras = parejaDe(t, sig(t, tipo));
        insertar(t, tras + 1, {Token::Palabra, QStringLiteral(" COLLATE NOCASE")});
    }
}

bool esComparacion(const Token& t) {
    static const char* const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
    for (const char* o : ops) {
        if (esSimbolo(t, o)) return true;
    }
    return false;
}

// In each statement that does not start with CREATE, ALTER or DROP, a quoted text beside a
// comparison gets COLLATE NOCASE: Nombre = 'ana' becomes Nombre = 'ana' COLLATE NOCASE.
void comparacionesDeTexto(Tokens& t) {
    bool ddl = false;
    bool inicio = true;
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        const Token& k = t[static_cast<std::size_t>(i)];
        if (esSimbolo(k, ";")) { inicio = true; continue; }
        // ddl is decided once per statement, by its first word after the start or a ";".
        if (inicio && k.tipo == Token::Palabra) {
            ddl = esPalabra(k, "CREATE") || esPalabra(k, "ALTER") || esPalabra(k, "DROP");
            inicio = false;
        }
        if (ddl || k.tipo != Token::Cadena) continue;
        const long d = sig(t, i);
        if (!esComparacion(en(t, ant(t, i))) && !esComparacion(en(t, d))) continue;
        // A text already followed by COLLATE keeps its own collation.
        if (esPalabra(en(t, d), "COLLATE")) continue;
        // The inserted token is a word, not a text, so the loop passes over it without inserting
        // again.
        insertar(t, i + 1, {Token::Palabra, QStringLiteral(" COLLATE NOCASE")});
    }
}

// SQL Server turns a text into a number when it is compared with one; SQLite
// compares a function's text result with a number as unequal kinds
// (RTRIM(LTRIM(PERIODO)) = 2024 never holds), so such a call is cast to NUMERIC.
bool esLlamada(const Tokens& t, long abre) {
    // The word before "(" must not be a keyword that can stand before a parenthesis, so WHERE (a)
    // = 1 or IN (...) is not cast.
    const Token& f = en(t, ant(t, abre));
    if (f.tipo != Token::Palabra) return false;
    static const char* const noFunciones[] = {"IN", "EXISTS", "AND", "OR", "NOT", "WHERE", "ON", "SELECT",
                                              "VALUES", "WHEN", "THEN", "ELSE", "AS", "BY", "HAVING", "LIKE"};
    for (const char* p : noFunciones) {
        if (esPalabra(f, p)) return false;
    }
    return true;
}

// Walks back from the ")" at cierra counting levels; an unbalanced one throws TextoIlegible, which
// traducirTsql turns into the text left untranslated.
long aperturaDe(const Tokens& t, long cierra) {
    int nivel = 0;
    for (long j = cierra; j >= 0; --j) {
        if (esSimbolo(t[static_cast<std::size_t>(j)], ")")) ++nivel;
        if (esSimbolo(t[static_cast<std::size_t>(j)], "(") && --nivel == 0) return j;
    }
    throw TextoIlegible{};
}

void envolverEnNumerico(Tokens& t, long nombre, long cierra) {
    // The later insertion goes first so nombre still points at the call's name: f(x) becomes
    // CAST(f(x) AS NUMERIC).
    insertar(t, cierra + 1, {Token::Palabra, QStringLiteral(" AS NUMERIC)")});
    insertar(t, nombre, {Token::Palabra, QStringLiteral("CAST(")});
}

void comparacionesNumericas(Tokens& t) {
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (t[static_cast<std::size_t>(i)].tipo != Token::Numero) continue;
        const long op = ant(t, i);
        // The shape f(...) op number: both inserted tokens land before i.
        if (esComparacion(en(t, op)) && esSimbolo(en(t, ant(t, op)), ")")) {
            const long cierra = ant(t, op);
            const long abre = aperturaDe(t, cierra);
            if (esLlamada(t, abre)) {
                envolverEnNumerico(t, ant(t, abre), cierra);
                // Two tokens went in before the number, so i moves by two to stay on it before the
                // loop steps past.
                i += 2;
                continue;
            }
        }
        // The shape number op f(...): all inserted tokens come after i, so no index moves.
        const long op2 = sig(t, i);
        const long nombre = sig(t, op2);
        const long abre = sig(t, nombre);
        if (esComparacion(en(t, op2)) && en(t, nombre).tipo == Token::Palabra && esSimbolo(en(t, abre), "(") &&
            esLlamada(t, abre)) {
            envolverEnNumerico(t, nombre, parejaDe(t, abre));
        }
    }
}

// ---- date literals ----
// SQL Server turns 'dd/mm/yyyy', 'yyyymmdd' (and '', its zero date) into a date only where it meets
// a date column; elsewhere it is plain text and must be stored as written.

// An empty text is SQL Server's zero date, 1900-01-01, where it meets a date column.
bool esFechaVacia(const Token& k) { return k.tipo == Token::Cadena && k.texto == QLatin1String("''"); }

// '' or a quoted text that leerFechaLiteral accepts once its quotes are stripped.
bool pareceFecha(const Token& k) {
    return esFechaVacia(k) ||
           (k.tipo == Token::Cadena && leerFechaLiteral(k.texto.mid(1, k.texto.size() - 2)).has_value());
}

QString fechaIso(const Token& k) {
    if (esFechaVacia(k)) return QStringLiteral("'1900-01-01 00:00:00'");
    return u'\'' + textoIso(*leerFechaLiteral(k.texto.mid(1, k.texto.size() - 2))) + u'\'';
}

// Words that start or end a clause, never read as a table name, an alias or a column.
bool esReservada(const Token& t) {
    static const char* const reservadas[] = {"WHERE", "SET", "ON", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS",
                                             "JOIN", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT",
                                             "VALUES", "SELECT", "LIMIT", "WITH", "DEFAULT", "USING", "NATURAL", "FROM",
                                             "INDEXED", "NOT", "WHEN", "THEN", "AND", "OR", "AS"};
    for (const char* r : reservadas) {
        if (esPalabra(t, r)) return true;
    }
    return false;
}

// Follows a dotted name from its first part to its last, a.b.c giving the index of c; it looks at
// the very next positions, so the parts must touch their dots.
long ultimaParte(const Tokens& t, long i) {
    while (esSimbolo(en(t, i + 1), ".") && esIdentificador(en(t, i + 2))) i += 2;
    return i;
}

// The references after FROM (a comma list), JOIN, UPDATE or INTO.
void leerReferencias(const Tokens& t, long palabra, long fin, TablasDeSentencia& r) {
    // Only FROM takes a comma list; JOIN, UPDATE and INTO read one reference.
    const bool lista = esPalabra(en(t, palabra), "FROM");
    long j = sig(t, palabra);
    while (j >= 0 && j < fin) {
        QString tabla;
        long k = j;
        if (esIdentificador(en(t, j)) && !esReservada(en(t, j))) {
            k = ultimaParte(t, j);
            // The last part, lower-cased, names the table, so base.dbo.T and T are the same table.
            tabla = nombreDe(en(t, k)).toLower();
            r.tablas.push_back(tabla);
        } else if (esSimbolo(en(t, j), "(")) {
            // A derived table records no name; its alias below maps to an empty table name.
            k = parejaDe(t, j);  // a derived table; its own FROM is read where it stands
        } else {
            return;
        }
        long a = sig(t, k);
        if (esPalabra(en(t, a), "AS")) a = sig(t, a);
        // An alias, with or without AS, maps its lower-cased name to the table; a clause word such
        // as WHERE is not an alias.
        if (a >= 0 && a < fin && esIdentificador(en(t, a)) && !esReservada(en(t, a))) {
            r.alias.insert(nombreDe(en(t, a)).toLower(), tabla);
            k = a;
        }
        const long coma = sig(t, k);
        if (!lista || !esSimbolo(en(t, coma), ",")) return;
        j = sig(t, coma);
    }
}

// Every FROM, JOIN, UPDATE and INTO in the range counts, those of subqueries too, so all the
// statement's tables are pooled into one set.
TablasDeSentencia tablasDe(const Tokens& t, long desde, long hasta) {
    TablasDeSentencia r;
    for (long i = desde; i < hasta; ++i) {
        const Token& k = t[static_cast<std::size_t>(i)];
        if (esPalabra(k, "FROM") || esPalabra(k, "JOIN") || esPalabra(k, "UPDATE") || esPalabra(k, "INTO")) {
            leerReferencias(t, i, hasta, r);
        }
    }
    return r;
}

// A column named with or without its table or alias; a qualifier that names
// nothing of the statement (a derived table) gives no answer.
bool esColumnaDe(const TablasDeSentencia& tablas, const EsquemaFechas& esquema, const QString& calificador,
                 const QString& columna, ClaseColumna clase) {
    // A qualifier is tried first as an alias, then as one of the statement's table names; one that
    // is neither gives false.
    if (!calificador.isEmpty()) {
        const QString q = calificador.toLower();
        if (tablas.alias.contains(q)) return (esquema.*clase)(tablas.alias.value(q), columna);
        return std::find(tablas.tablas.begin(), tablas.tablas.end(), q) != tablas.tablas.end() &&
               (esquema.*clase)(q, columna);
    }
    // Unqualified, any table of the statement that has such a column is enough.
    for (const QString& tabla : tablas.tablas) {
        if ((esquema.*clase)(tabla, columna)) return true;
    }
    return false;
}

// Holds references to the tokens and the schema; its callers change the tokens only after they are
// done with it, so the positions it reads stay right.
struct ContextoFechas {
    const Tokens& t;
    const EsquemaFechas& esquema;
    TablasDeSentencia tablas;

    bool esColumna(const QString& calificador, const QString& columna, ClaseColumna clase) const {
        return esColumnaDe(tablas, esquema, calificador, columna, clase);
    }
    bool esColumnaDeFecha(const QString& calificador, const QString& columna) const {
        return esColumna(calificador, columna, &EsquemaFechas::esFecha);
    }

    // CONVERT(date type, ...), GETDATE() and DATEADD(...) give dates.
    bool llamadaDeFecha(long abre) const {
        // abre is the "(" of a call; CONVERT's type may be quoted by funciones or still bare, and
        // both forms are read.
        const Token& f = en(t, ant(t, abre));
        if (esPalabra(f, "GETDATE") || esPalabra(f, "DATEADD")) return true;
        if (!esPalabra(f, "CONVERT")) return false;
        const Token& tipo = en(t, sig(t, abre));
        return esTipoFecha(tipo.tipo == Token::Cadena ? tipo.texto.mid(1, tipo.texto.size() - 2) : tipo.texto);
    }

    // The operand that ends at token e.
    bool terminaEnFecha(long e) const {
        const Token& k = en(t, e);
        // A ")" ends a call, so the operand is a date when that call gives one.
        if (esSimbolo(k, ")")) return llamadaDeFecha(aperturaDe(t, e));
        if (!esIdentificador(k) || esReservada(k)) return false;
        const QString calificador =
            esSimbolo(en(t, e - 1), ".") && esIdentificador(en(t, e - 2)) ? nombreDe(en(t, e - 2)) : QString();
        return esColumnaDeFecha(calificador, nombreDe(k));
    }

    // The operand that starts at token s.
    bool empiezaEnFecha(long s) const {
        const Token& k = en(t, s);
        if (!esIdentificador(k) || esReservada(k)) return false;
        // A word followed by "(" is a call, judged by the function it names.
        if (k.tipo == Token::Palabra && esSimbolo(en(t, sig(t, s)), "(")) return llamadaDeFecha(sig(t, s));
        if (esSimbolo(en(t, s + 1), ".") && esIdentificador(en(t, s + 2))) {
            return esColumnaDeFecha(nombreDe(k), nombreDe(en(t, s + 2)));
        }
        return esColumnaDeFecha({}, nombreDe(k));
    }

    // The operand before BETWEEN or IN, past a NOT.
    bool antesDeFecha(long palabra) const {
        // Steps back past NOT, so x NOT BETWEEN and x NOT IN are read like their positive forms.
        long e = ant(t, palabra);
        if (esPalabra(en(t, e), "NOT")) e = ant(t, e);
        return terminaEnFecha(e);
    }

    // The "(" that opens the list holding token i, or -1.
    long aperturaDeLista(long i) const {
        int nivel = 0;
        for (long j = i - 1; j >= 0; --j) {
            const Token& k = t[static_cast<std::size_t>(j)];
            if (esSimbolo(k, ")")) ++nivel;
            // The post-decrement returns the first "(" that no ")" seen on the way back matches; a
            // ";" ends the search at the statement's start.
            if (esSimbolo(k, "(") && nivel-- == 0) return j;
            if (esSimbolo(k, ";")) break;
        }
        return -1;
    }

    // col op 'x', 'x' op col, col BETWEEN 'x' AND 'y', col IN ('x', 'y').
    bool vecinoDeFecha(long i) const {
        // The checks run in this order: the operand before a comparison, the one after it,
        // BETWEEN's lower bound, its upper bound, then a lone item of an IN list.
        const long a = ant(t, i);
        const long d = sig(t, i);
        if (esComparacion(en(t, a))) return terminaEnFecha(ant(t, a));
        if (esComparacion(en(t, d))) return empiezaEnFecha(sig(t, d));
        if (esPalabra(en(t, a), "BETWEEN")) return antesDeFecha(a);
        // For 'y' in col BETWEEN 'x' AND 'y', BETWEEN stands two tokens back, before 'x'.
        if (esPalabra(en(t, a), "AND") && esPalabra(en(t, ant(t, ant(t, a))), "BETWEEN")) {
            return antesDeFecha(ant(t, ant(t, a)));
        }
        // Only a literal alone between "(" or "," and ")" or "," is a list item; aperturaDeLista
        // then tells whether the list follows IN.
        if ((esSimbolo(en(t, a), "(") || esSimbolo(en(t, a), ",")) && (esSimbolo(en(t, d), ")") || esSimbolo(en(t, d), ","))) {
            const long abre = aperturaDeLista(i);
            if (abre >= 0 && esPalabra(en(t, ant(t, abre)), "IN")) return antesDeFecha(ant(t, abre));
        }
        return false;
    }
};

// Splits the list between abre and its ")" at cierra into items at depth-0 commas; each pair holds
// an item's first and last token, so equal ends mean a one-token item.
std::vector<std::pair<long, long>> elementos(const Tokens& t, long abre, long cierra) {
    std::vector<std::pair<long, long>> r;
    int nivel = 0;
    long inicio = abre + 1;
    for (long j = abre + 1; j <= cierra; ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        // The closing ")" at cierra does not lower the level; it ends the last item.
        if (esSimbolo(k, ")") && j < cierra) --nivel;
        if ((esSimbolo(k, ",") && nivel == 0) || j == cierra) {
            r.emplace_back(sig(t, inicio - 1), ant(t, j));
            inicio = j + 1;
        }
    }
    return r;
}

void valoresDeInsert(const Tokens& t, long insert, const EsquemaFechas& esquema,
                     const std::function<void(const QString& tabla, const QString& columna, long token)>& alValor) {
    if (!esPalabra(en(t, insert), "INSERT") || !esPalabra(en(t, sig(t, insert)), "INTO")) return;
    const long nombre = sig(t, sig(t, insert));
    if (!esIdentificador(en(t, nombre))) return;
    const long ultima = ultimaParte(t, nombre);
    const QString tabla = nombreDe(en(t, ultima));
    long j = sig(t, ultima);
    QStringList columnas;
    if (esSimbolo(en(t, j), "(")) {
        const long cierra = parejaDe(t, j);
        // A column written as more than one token gets an empty name, so its values are not
        // matched.
        for (const auto& [a, b] : elementos(t, j, cierra)) columnas << (a == b ? nombreDe(en(t, a)) : QString());
        j = sig(t, cierra);
    }
    if (!esPalabra(en(t, j), "VALUES")) return;
    // Each row is a parenthesised list, and the loop goes on only past a comma, so VALUES (...),
    // (...) is read to its last row.
    for (j = sig(t, j); esSimbolo(en(t, j), "("); j = sig(t, sig(t, j))) {
        const long cierra = parejaDe(t, j);
        const auto valores = elementos(t, j, cierra);
        for (std::size_t k = 0; k < valores.size(); ++k) {
            const auto [a, b] = valores[k];
            if (a != b) continue;
            // Without a column list, the schema gives the column at the value's position; values
            // beyond a written list get an empty name.
            const QString columna = columnas.isEmpty() ? esquema.columnaEn(tabla, static_cast<int>(k))
                                    : k < static_cast<std::size_t>(columnas.size()) ? columnas[static_cast<qsizetype>(k)]
                                                                                    : QString();
            alValor(tabla, columna, a);
        }
        if (!esSimbolo(en(t, sig(t, cierra)), ",")) break;
        // j is set to the row's ")", and the loop step then moves past the comma to the next "(".
        j = cierra;
    }
}

// INSERT INTO T [(columns)] VALUES (...), (...): each lone literal meets the
// column at its position (the table's own order when no list is given).
void fechasDeInsert(const Tokens& t, const EsquemaFechas& esquema, long desde, long hasta, std::vector<bool>& marcas) {
    // Tried at every position; valoresDeInsert returns at once unless INSERT INTO stands there.
    for (long i = desde; i < hasta; ++i) {
        valoresDeInsert(t, i, esquema, [&](const QString& tabla, const QString& columna, long a) {
            // A literal is marked only when it looks like a date and its column is a known date
            // column of that table.
            if (pareceFecha(en(t, a)) && !columna.isEmpty() && esquema.esFecha(tabla, columna)) {
                marcas[static_cast<std::size_t>(a)] = true;
            }
        });
    }
}

// #...# is a date wherever it stands. A quoted 'dd/mm/yyyy' becomes ISO only where
// it meets a date column of the statement's tables; where that cannot be told (a
// derived table's column, an expression such as ISNULL(FECHA, 'x'), INSERT ...
// SELECT) it stays as written and SQLite compares it as text. A text of several
// statements is resolved against the schema as it stood before the first one ran.
void literalesDeFecha(Tokens& t, const FuenteEsquema& fuente) {
    for (Token& k : t) {
        // #...# literals become quoted ISO texts with no schema needed.
        if (k.tipo == Token::Fecha) k = {Token::Cadena, u'\'' + textoIso(*leerFecha(k.texto.mid(1, k.texto.size() - 2))) + u'\''};
    }
    // The schema is asked for only when some text could be a date; with no source or no schema,
    // the quoted texts stay as written.
    if (!fuente || std::none_of(t.begin(), t.end(), pareceFecha)) return;
    const EsquemaFechas* esquema = fuente();
    if (!esquema) return;
    // Texts are only marked here and are rewritten after every statement has been read, so no
    // token moves while positions and ContextoFechas references are in use.
    std::vector<bool> marcas(t.size(), false);
    const long total = static_cast<long>(t.size());
    for (long desde = 0; desde < total;) {
        const long hasta = finDeSentencia(t, desde);
        if (std::any_of(t.begin() + desde, t.begin() + hasta, pareceFecha)) {
            const ContextoFechas c{t, *esquema, tablasDe(t, desde, hasta)};
            for (long i = desde; i < hasta; ++i) {
                if (pareceFecha(t[static_cast<std::size_t>(i)]) && c.vecinoDeFecha(i)) marcas[static_cast<std::size_t>(i)] = true;
            }
            fechasDeInsert(t, *esquema, desde, hasta, marcas);
        }
        // The ";" itself is skipped; each statement gets its own table set.
        desde = hasta + 1;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        // fechaIso turns '' into 1900-01-01 and any other marked text into its ISO form.
        if (marcas[i]) t[i].texto = fechaIso(t[i]);
    }
}

// ---- character columns compared with numbers ----
// SQL Server reads a character column compared with a number as a number
// (IdFamilia = 0101 finds '0101'); SQLite turns the number into text instead
// ('101'), so such a column is cast to NUMERIC. A text that is no number reads as
// its leading number, where SQL Server would fail.

// The column reference [qualifier.]name that ends at token e.
std::optional<Referencia> referenciaQueTerminaEn(const Tokens& t, long e) {
    const Token& k = en(t, e);
    if (!esIdentificador(k) || esReservada(k)) return std::nullopt;
    // An unqualified name, starting and ending at the same token.
    if (!esSimbolo(en(t, e - 1), ".")) return Referencia{e, e, {}, nombreDe(k)};
    // A three-part name, where a "." stands before the qualifier, is not taken.
    if (!esIdentificador(en(t, e - 2)) || esSimbolo(en(t, e - 3), ".")) return std::nullopt;
    return Referencia{e - 2, e, nombreDe(en(t, e - 2)), nombreDe(k)};
}

// The column reference that starts at token s; a call is none.
std::optional<Referencia> referenciaQueEmpiezaEn(const Tokens& t, long s) {
    const Token& k = en(t, s);
    if (!esIdentificador(k) || esReservada(k)) return std::nullopt;
    long fin = s;
    QString calificador;
    if (esSimbolo(en(t, s + 1), ".")) {
        if (!esIdentificador(en(t, s + 2)) || esSimbolo(en(t, s + 3), ".")) return std::nullopt;
        calificador = nombreDe(k);
        fin = s + 2;
    }
    // A name followed by "(" is a call, not a column.
    if (esSimbolo(en(t, sig(t, fin)), "(")) return std::nullopt;
    return Referencia{s, fin, calificador, nombreDe(en(t, fin))};
}

// Marks each "=" of a SET list that assigns: the first depth-0 "=" at the start and after each
// comma, up to ";", WHERE, FROM or a ")" that closes an outer level. In SET a = 1, b = 2 both are
// marked, so neither is read as a comparison.
std::vector<bool> asignaciones(const Tokens& t) {
    const long n = static_cast<long>(t.size());
    std::vector<bool> r(t.size(), false);
    for (long i = 0; i < n; ++i) {
        if (!esPalabra(t[static_cast<std::size_t>(i)], "SET")) continue;
        int nivel = 0;
        bool esperaIgual = true;
        for (long j = i + 1; j < n; ++j) {
            const Token& k = t[static_cast<std::size_t>(j)];
            if (esSimbolo(k, "(")) {
                ++nivel;
            } else if (esSimbolo(k, ")")) {
                if (--nivel < 0) break;
            } else if (nivel == 0) {
                if (esSimbolo(k, ";") || esPalabra(k, "WHERE") || esPalabra(k, "FROM")) break;
                if (esSimbolo(k, ",")) esperaIgual = true;
                if (esperaIgual && esSimbolo(k, "=")) {
                    r[static_cast<std::size_t>(j)] = true;
                    esperaIgual = false;
                }
            }
        }
    }
    return r;
}

bool esDefinicion(const Tokens& t, long desde) {
    // The token sig gives from desde - 1 is read as the statement's first.
    const Token& primera = en(t, sig(t, desde - 1));
    return esPalabra(primera, "CREATE") || esPalabra(primera, "ALTER") || esPalabra(primera, "DROP");
}

void textosComparadosConNumeros(Tokens& t, const FuenteEsquema& fuente) {
    const long n = static_cast<long>(t.size());
    const std::vector<bool> asignacion = asignaciones(t);
    const EsquemaFechas* esquema = nullptr;
    bool esquemaPedido = false;
    std::vector<std::pair<long, long>> envolver;
    for (long desde = 0; desde < n;) {
        const long hasta = finDeSentencia(t, desde);
        std::optional<ContextoFechas> contexto;
        // For a CREATE, ALTER or DROP statement the range is empty, so definitions are left as
        // written.
        const long fin = esDefinicion(t, desde) ? desde : hasta;
        for (long i = desde; i < fin; ++i) {
            if (t[static_cast<std::size_t>(i)].tipo != Token::Numero) continue;
            const long antes = ant(t, i);
            const long despues = sig(t, i);
            std::optional<Referencia> ref;
            // The shape col op number, unless that "=" assigns in a SET list.
            if (esComparacion(en(t, antes)) && !asignacion[static_cast<std::size_t>(antes)]) {
                ref = referenciaQueTerminaEn(t, ant(t, antes));
            } else if (esComparacion(en(t, despues))) {
                ref = referenciaQueEmpiezaEn(t, sig(t, despues));
            }
            if (!ref) continue;
            // The schema is fetched once, and only when a reference was found; without one, the
            // function returns before wrapping anything.
            if (!esquemaPedido) {
                esquema = fuente ? fuente() : nullptr;
                esquemaPedido = true;
            }
            if (!esquema) return;
            // The statement's tables are read once, at its first candidate.
            if (!contexto) contexto.emplace(ContextoFechas{t, *esquema, tablasDe(t, desde, hasta)});
            // Only a character column is cast: IdFamilia = 0101 becomes CAST(IdFamilia AS NUMERIC)
            // = 0101, which finds '0101'.
            if (contexto->esColumna(ref->calificador, ref->columna, &EsquemaFechas::esTexto)) {
                envolver.emplace_back(ref->desde, ref->hasta);
            }
        }
        desde = hasta + 1;
    }
    // Wrapped from the last reference to the first, so each insertion leaves the earlier positions
    // unchanged.
    std::sort(envolver.begin(), envolver.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [primero, ultimo] : envolver) envolverEnNumerico(t, primero, ultimo);
}

// ---- + on texts ----
// SQL Server joins texts with +; SQLite and PostgreSQL add numbers with it, so a + with
// a text on one side and no number on the other becomes ||. A text is a quoted
// literal, a call of a function that gives one, or a character column of the
// statement's tables (the schema is asked only for those).

bool daTexto(const Tokens& t, long nombre) {
    static const char* const funciones[] = {"RTRIM", "LTRIM", "TRIM", "UPPER", "LOWER", "SUBSTRING", "LEFT", "RIGHT",
                                            "REPLACE", "REPLICATE", "SPACE", "STR", "CHAR", "NCHAR", "CONCAT",
                                            "TSQL_LEFT", "TSQL_RIGHT"};
    const Token& f = en(t, nombre);
    for (const char* n : funciones) {
        if (esPalabra(f, n)) return true;
    }
    if (!esPalabra(f, "CONVERT")) return false;
    // SQLite's rule has already quoted the type: CONVERT('varchar(10)', x).
    const Token& tipo = en(t, sig(t, sig(t, nombre)));
    const QString escrito = tipo.tipo == Token::Cadena ? tipo.texto.mid(1, tipo.texto.size() - 2) : tipo.texto;
    // Only the type's name before any "(" is checked: 'varchar(10)' gives varchar.
    return esTipoTexto({Token::Palabra, escrito.section(u'(', 0, 0).trimmed()});
}

enum class Operando { Numero, Texto, Columna, Otro };

void sumasDeTexto(Tokens& t, const FuenteEsquema& fuente) {
    const EsquemaFechas* esquema = nullptr;
    bool esquemaPedido = false;
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (!esSimbolo(t[static_cast<std::size_t>(i)], "+")) continue;
        const long e = ant(t, i);
        const long s = sig(t, i);
        std::optional<Referencia> refIzq, refDer;
        // The lambdas also record a column reference in refIzq or refDer, which the schema check
        // below reads.
        auto izquierdo = [&]() {
            const Token& k = en(t, e);
            if (k.tipo == Token::Numero) return Operando::Numero;
            if (k.tipo == Token::Cadena) return Operando::Texto;
            // A ")" on the left ends a call, which counts as text only when daTexto knows its
            // function.
            if (esSimbolo(k, ")")) return daTexto(t, ant(t, aperturaDe(t, e))) ? Operando::Texto : Operando::Otro;
            refIzq = referenciaQueTerminaEn(t, e);
            return refIzq ? Operando::Columna : Operando::Otro;
        };
        auto derecho = [&]() {
            const Token& k = en(t, s);
            if (k.tipo == Token::Numero) return Operando::Numero;
            if (k.tipo == Token::Cadena) return Operando::Texto;
            if (k.tipo == Token::Palabra && esSimbolo(en(t, sig(t, s)), "(")) return daTexto(t, s) ? Operando::Texto : Operando::Otro;
            refDer = referenciaQueEmpiezaEn(t, s);
            return refDer ? Operando::Columna : Operando::Otro;
        };
        const Operando a = izquierdo();
        const Operando b = derecho();
        // A number on either side keeps +, so 'A' + 1 stays an addition.
        if (a == Operando::Numero || b == Operando::Numero) continue;
        // A literal text or a text function on one side is enough: Nombre + ' ' + Apellido gives
        // Nombre || ' ' || Apellido, since each + sees ' ' on one side.
        bool texto = a == Operando::Texto || b == Operando::Texto;
        if (!texto && (a == Operando::Columna || b == Operando::Columna)) {
            if (!esquemaPedido) {
                esquema = fuente ? fuente() : nullptr;
                esquemaPedido = true;
            }
            // Without a schema only this + is skipped; those next to a literal text are still
            // changed.
            if (!esquema) continue;
            // The statement's bounds are found around i, back to a ";" and forward with
            // finDeSentencia, and its tables are read again for each such +.
            long desde = i;
            while (desde > 0 && !esSimbolo(t[static_cast<std::size_t>(desde - 1)], ";")) --desde;
            const TablasDeSentencia tablas = tablasDe(t, desde, finDeSentencia(t, i));
            texto = (refIzq && esColumnaDe(tablas, *esquema, refIzq->calificador, refIzq->columna, &EsquemaFechas::esTexto)) ||
                    (refDer && esColumnaDe(tablas, *esquema, refDer->calificador, refDer->columna, &EsquemaFechas::esTexto));
        }
        if (texto) t[static_cast<std::size_t>(i)].texto = QStringLiteral("||");
    }
}

// End of the SELECT that starts at i: the ")" that closes its level, a ";" or the end.
long finDeSelect(const Tokens& t, long i) {
    // Stops at the ")" of a subquery holding the SELECT, or at a depth-0 ";"; nested parentheses
    // are passed over.
    int nivel = 0;
    for (long j = i + 1; j < static_cast<long>(t.size()); ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        if (esSimbolo(k, ")") && --nivel < 0) return j;
        if (esSimbolo(k, ";") && nivel == 0) return j;
    }
    return static_cast<long>(t.size());
}

// TOP n PERCENT needs the count of the rows the SELECT gives. The SELECT becomes a
// common table expression read twice, for its rows and for their count, so that its
// text is written once: nested PERCENT selects grow the statement linearly.
// SQLite's CAST to INTEGER truncates, PostgreSQL's rounds: each gets its own ceiling.
void porcentajeComoTabla(Tokens& t, long s, long finSel, const QString& n, int& tablas, DestinoSql destino) {
    // tablas numbers the tables so each PERCENT select has its own name: tsql_top_1, tsql_top_2.
    const QString nombre = QStringLiteral("tsql_top_%1").arg(++tablas);
    // The count is rounded up: 10 percent of 25 rows gives 250 + 99.9999 = 349.9999, which divided
    // by 100 and truncated is 3, the same as CEIL(2.5).
    const QString filas = destino == DestinoSql::PostgreSql
                              ? QStringLiteral("CAST(CEIL(COUNT(*) * (%2) / 100.0) AS INTEGER)")
                              : QStringLiteral("CAST((COUNT(*) * (%2) + 99.9999) / 100 AS INTEGER)");
    // The tail goes in at finSel first, then the head at s, which lies before it and keeps its
    // place: SELECT * FROM T becomes WITH tsql_top_1 AS (SELECT * FROM T) SELECT * FROM tsql_top_1
    // LIMIT (SELECT ... FROM tsql_top_1).
    insertar(t, finSel,
             {Token::Palabra, (QStringLiteral(") SELECT * FROM %1 LIMIT (SELECT ") + filas + QStringLiteral(" FROM %1)"))
                                  .arg(nombre, n)});
    insertar(t, s, {Token::Palabra, QStringLiteral("WITH %1 AS (").arg(nombre)});
}

void topALimit(Tokens& t, DestinoSql destino) {
    int tablas = 0;
    std::vector<long> selects;
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (esPalabra(t[static_cast<std::size_t>(i)], "SELECT")) selects.push_back(i);
    }
    // SELECTs are rewritten from last to first; each change lands at or after the current SELECT,
    // so the positions recorded for earlier ones stay right.
    for (auto it = selects.rbegin(); it != selects.rend(); ++it) {
        const long s = *it;
        long top = sig(t, s);
        // TOP may follow DISTINCT or ALL.
        if (esPalabra(en(t, top), "DISTINCT") || esPalabra(en(t, top), "ALL")) top = sig(t, top);
        if (!esPalabra(en(t, top), "TOP")) continue;
        long fin = sig(t, top);
        QString n;
        // The count is a number, a value marker or a parenthesised expression kept with its
        // parentheses; anything else leaves the whole text untranslated.
        if (en(t, fin).tipo == Token::Numero || en(t, fin).tipo == Token::Marca) {
            n = en(t, fin).texto;
        } else if (esSimbolo(en(t, fin), "(")) {
            const long cierra = parejaDe(t, fin);
            n = unir(t, fin, cierra + 1);
            fin = cierra;
        } else {
            throw TextoIlegible{};
        }
        bool porcentaje = false;
        if (esPalabra(en(t, sig(t, fin)), "PERCENT")) {
            porcentaje = true;
            fin = sig(t, fin);
        }
        // TOP ... WITH TIES throws, leaving the text untranslated.
        if (esPalabra(en(t, sig(t, fin)), "WITH")) throw TextoIlegible{};  // WITH TIES
        // TOP, its count and PERCENT are erased before the SELECT's end is sought.
        borrar(t, top, fin);
        const long finSel = finDeSelect(t, s);
        if (!porcentaje) {
            insertar(t, finSel, {Token::Palabra, QStringLiteral(" LIMIT ") + n});
        } else if (n.trimmed() != QLatin1String("100")) {
            porcentajeComoTabla(t, s, finSel, n, tablas, destino);
        }
    }
}

// One item of a SELECT list, tokens [a, b] without blanks at either end: its name.
QString nombreDeElemento(const Tokens& t, long a, long b) {
    // Padding tokens are left out, so the rules below look only at the item's words and symbols.
    std::vector<long> s;
    for (long j = a; j <= b; ++j)
        if (!esRelleno(t[static_cast<std::size_t>(j)])) s.push_back(j);
    if (s.empty()) return {};
    const Token& ultimo = en(t, s.back());
    const auto nombre = [](const Token& k) {
        // A quoted alias loses its quotes and its doubled quotes: 'It''s' gives It's.
        return k.tipo == Token::Cadena ? k.texto.mid(1, k.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'"))
                                       : nombreDe(k);
    };
    // x = expression
    if (s.size() >= 3 && esIdentificador(en(t, s[0])) && esSimbolo(en(t, s[1]), "=")) return nombreDe(en(t, s[0]));
    // The last word or text is the alias after AS, after a token that is no symbol, or after ")":
    // SUM(x) AS total, a total and SUM(x) total all give total.
    if (s.size() >= 2 && (esIdentificador(ultimo) || ultimo.tipo == Token::Cadena)) {
        const Token& previo = en(t, s[s.size() - 2]);
        if (esPalabra(previo, "AS")) return nombre(ultimo);
        // expression alias: a name after something that ends an expression
        if (!esSimbolo(previo, ".") && previo.tipo != Token::Simbolo && !esReservada(ultimo)) return nombre(ultimo);
        if (esSimbolo(previo, ")") && !esReservada(ultimo)) return nombre(ultimo);
    }
    // a column, maybe qualified: a.b.c
    for (std::size_t j = 0; j < s.size(); ++j) {
        const Token& k = en(t, s[j]);
        // A plain column alternates identifiers and dots over an odd number of tokens: t.Nombre
        // gives Nombre, while a + b gives no name.
        if (j % 2 == 0 ? !esIdentificador(k) : !esSimbolo(k, ".")) return {};
    }
    return s.size() % 2 == 1 ? nombreDe(ultimo) : QString();
}

bool esTipoEntero(const QString& tipo) {
    const QString n = tipo.trimmed();
    for (const char* e : {"int", "integer", "smallint", "tinyint", "bigint"}) {
        if (n.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool esEnteroLiteral(const Tokens& t, long a, long b) {
    // A sign may come first; after it the range must be one token, either NULL or a number with no
    // point or exponent: -3 counts, 2.0 and 1e3 do not.
    if (esSimbolo(en(t, a), "-") || esSimbolo(en(t, a), "+")) a = sig(t, a);
    const Token& k = en(t, a);
    if (a != b) return false;
    return esPalabra(k, "NULL") || (k.tipo == Token::Numero && !k.texto.contains(u'.') && !k.texto.contains(u'e', Qt::CaseInsensitive));
}

// Tokens [a, b] give a whole number whatever the row: a conversion to a whole-number type,
// or a CASE whose every answer is a whole number written out.
bool esEnteroEscrito(const Tokens& t, long a, long b) {
    // The range must be a CAST or CONVERT whose "(" pairs with the token at b, so the conversion
    // covers all of it.
    const long abre = sig(t, a);
    if ((esPalabra(en(t, a), "CAST") || esPalabra(en(t, a), "CONVERT")) && esSimbolo(en(t, abre), "(") &&
        parejaDe(t, abre) == b) {
        if (esPalabra(en(t, a), "CAST")) {
            const long as = asDeCast(t, abre, b);
            // The type must be the one token before ")": CAST(x AS int) counts, CAST(x AS
            // decimal(5, 0)) does not.
            return as >= 0 && sig(t, as) == ant(t, b) && esTipoEntero(en(t, sig(t, as)).texto);
        }
        const Token& tipo = en(t, sig(t, abre));
        // CONVERT's type may be quoted by funciones or still bare; a comma must follow it.
        return esTipoEntero(tipo.tipo == Token::Cadena ? tipo.texto.mid(1, tipo.texto.size() - 2) : tipo.texto) &&
               esSimbolo(en(t, sig(t, sig(t, abre))), ",");
    }
    if (!esPalabra(en(t, a), "CASE") || !esPalabra(en(t, b), "END")) return false;
    // Each THEN and the ELSE of this CASE (not of one inside it) up to the next word of its own.
    int nivel = 0;
    long valor = -1;
    bool alguno = false;
    // Parenthesised parts are jumped over whole; nivel counts the CASEs opened inside this one, so
    // only its own WHEN, THEN, ELSE and the final END mark boundaries.
    for (long j = sig(t, a); j >= 0 && j <= b; j = sig(t, j)) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) {
            j = parejaDe(t, j);
            continue;
        }
        const bool propia = nivel == 0 && (esPalabra(k, "WHEN") || esPalabra(k, "THEN") || esPalabra(k, "ELSE") || j == b);
        if (esPalabra(k, "CASE")) ++nivel;
        if (esPalabra(k, "END") && j != b) --nivel;
        if (!propia) continue;
        // At each boundary, the answer begun after the last THEN or ELSE must be a whole-number
        // literal; a WHEN sets valor to -1, so conditions are never checked.
        if (valor >= 0) {
            if (!esEnteroLiteral(t, valor, ant(t, j))) return false;
            alguno = true;
        }
        valor = esPalabra(k, "THEN") || esPalabra(k, "ELSE") ? sig(t, j) : -1;
    }
    // alguno is false when no answer was seen; CASE WHEN a THEN 1 ELSE 0 END gives true, and THEN
    // 1.5 gives false.
    return alguno;
}

// AVG of a whole-number column or expression is a whole number in SQL Server, its
// decimals dropped.
void promediosEnteros(Tokens& t, const FuenteEsquema& fuente, bool pg) {
    // Nothing is asked of the schema when there is no AVG or no source.
    if (!fuente || std::none_of(t.begin(), t.end(), [](const Token& k) { return esPalabra(k, "AVG"); })) return;
    const EsquemaFechas* esquema = nullptr;
    bool pedido = false;
    std::vector<std::pair<long, long>> marcas;  // AVG, its ")"
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        const long hasta = finDeSentencia(t, desde);
        std::optional<TablasDeSentencia> tablas;
        for (long i = desde; i < hasta; ++i) {
            const long abre = sig(t, i);
            if (!esPalabra(t[static_cast<std::size_t>(i)], "AVG") || !esSimbolo(en(t, abre), "(")) continue;
            const long cierra = parejaDe(t, abre);
            // AVG(...) OVER (...) is a window function and stays.
            if (esPalabra(en(t, sig(t, cierra)), "OVER")) continue;
            // AVG([ALL | DISTINCT] column)
            long inicio = sig(t, abre);
            if (esPalabra(en(t, inicio), "ALL") || esPalabra(en(t, inicio), "DISTINCT")) inicio = sig(t, inicio);
            // A whole-number expression is marked without the schema.
            if (esEnteroEscrito(t, inicio, ant(t, cierra))) {
                marcas.emplace_back(i, cierra);
                continue;
            }
            const std::optional<Referencia> ref = referenciaQueEmpiezaEn(t, inicio);
            // Only a column reference that fills the parentheses alone is checked against the
            // schema.
            if (!ref || sig(t, ref->hasta) != cierra) continue;
            if (!pedido) {
                esquema = fuente();
                pedido = true;
            }
            // With no schema nothing is changed, not even the AVGs already marked.
            if (!esquema) return;
            if (!tablas) tablas = tablasDe(t, desde, hasta);
            if (esColumnaDe(*tablas, *esquema, ref->calificador, ref->columna, &EsquemaFechas::esEntera)) {
                marcas.emplace_back(i, cierra);
            }
        }
        desde = hasta + 1;
    }
    // PostgreSQL's CAST to a whole number rounds: the decimals go first.
    for (auto m = marcas.rbegin(); m != marcas.rend(); ++m) {
        // Marks are applied from last to first so earlier positions hold; SQLite gets CAST(AVG(x)
        // AS INTEGER) and PostgreSQL CAST(TRUNC(AVG(x)) AS BIGINT), so an average of 1 and 2 gives
        // 1.
        insertar(t, m->second + 1, {Token::Palabra, pg ? QStringLiteral(") AS BIGINT)") : QStringLiteral(" AS INTEGER)")});
        insertar(t, m->first, {Token::Palabra, pg ? QStringLiteral("CAST(TRUNC(") : QStringLiteral("CAST(")});
    }
}

}  // namespace dialecto

QStringList nombresDeResultado(const QString& sql) {
    using namespace dialecto;
    try {
        const Tokens t = leer(sql);
        // Only the first statement's select list is read; anything but SELECT first gives no
        // names.
        long i = sig(t, -1);
        if (!esPalabra(en(t, i), "SELECT")) return {};
        i = sig(t, i);
        if (esPalabra(en(t, i), "DISTINCT") || esPalabra(en(t, i), "ALL")) i = sig(t, i);
        if (esPalabra(en(t, i), "TOP")) {
            i = sig(t, i);
            // TOP's count is skipped whole, parenthesised or not, along with any PERCENT and WITH
            // TIES after it.
            i = esSimbolo(en(t, i), "(") ? sig(t, parejaDe(t, i)) : sig(t, i);
            if (esPalabra(en(t, i), "PERCENT")) i = sig(t, i);
            if (esPalabra(en(t, i), "WITH") && esPalabra(en(t, sig(t, i)), "TIES")) i = sig(t, sig(t, i));
        }
        QStringList r;
        long desde = i;
        // j runs one past the last token, so the end of the text also closes the last item.
        for (long j = i; j >= 0 && j <= static_cast<long>(t.size()); ++j) {
            const Token& k = en(t, j);
            const bool fin = j == static_cast<long>(t.size()) || esSimbolo(k, ";") ||
                             (k.tipo == Token::Palabra && (esPalabra(k, "FROM") || esPalabra(k, "INTO") ||
                                                           esPalabra(k, "WHERE") || esPalabra(k, "UNION") ||
                                                           esPalabra(k, "ORDER") || esPalabra(k, "GROUP") ||
                                                           esPalabra(k, "HAVING") || esPalabra(k, "EXCEPT") ||
                                                           esPalabra(k, "INTERSECT")));
            // Parentheses are skipped whole, so commas and FROM inside calls or subqueries do not
            // split the list.
            if (esSimbolo(k, "(")) {
                j = parejaDe(t, j);
                continue;
            }
            if (esSimbolo(k, "*")) {
                // a lone "*" or "t.*": the database's columns
                const Token& antes = en(t, ant(t, j));
                // A "*" that opens an item or follows "." gives up on names, since those columns
                // come from the database; a "*" between operands, as in a * b, does not.
                if (ant(t, j) < desde || esSimbolo(antes, ".") || esSimbolo(antes, ",")) return {};
            }
            if (!fin && !esSimbolo(k, ",")) continue;
            // SELECT a, b AS c FROM T gives a and c.
            r << nombreDeElemento(t, desde, j - 1);
            if (fin) break;
            desde = j + 1;
        }
        return r;
    } catch (const TextoIlegible&) {
        return {};
    }
}

// The rewrites run in a fixed order, some of them for one engine only.
QString traducirTsql(const QString& sql, const FuenteEsquema& fuente, DestinoSql destino) {
    using namespace dialecto;
    const bool pg = destino == DestinoSql::PostgreSql;
    try {
        Tokens t = leer(sql);
        if (pg) sinLecturasPropias(t);
        // GO becomes ";" first, so the later passes that work statement by statement see each
        // batch as a statement.
        lotesYTransacciones(t);
        sugerenciasDeTabla(t);
        prefijosDeDueno(t);
        aliasConIgual(t);
        monedaComoTexto(t, fuente, pg);
        diasSumadosAFechas(t, fuente);
        if (!pg) {
            // funciones runs before the passes that read CONVERT's type, which then find it
            // quoted, and it renames LEFT and RIGHT to the names daTexto lists.
            funciones(t);
            divisionesSqlite(t, fuente);
        }
        // Runs before literalesDeFecha, so an INSERT written without INTO already reads INSERT
        // INTO when its values are matched to columns.
        deleteEInsertSinPalabra(t);
        literalesDeFecha(t, fuente);
        if (pg) {
            tiposPostgres(t);
            textosSinBlancosFinales(t);
        } else {
            columnasAgregadas(t);
            comparacionesDeTexto(t);
        }
        colacionDeExpresiones(t, pg);
        promediosEnteros(t, fuente, pg);
        comparacionesNumericas(t);
        textosComparadosConNumeros(t, fuente);
        sumasDeTexto(t, fuente);
        if (pg) {
            logicosPostgres(t, fuente);
            likePostgres(t);
            nulosComoSqlServer(t, fuente);
        }
        // TOP becomes LIMIT only after the comparison and + passes have run.
        topALimit(t, destino);
        if (pg) {
            funcionesPostgres(t);
            nombresPostgres(t);
        }
        // The tokens are joined back into one text.
        return unir(t, 0, static_cast<long>(t.size()));
    } catch (const TextoIlegible&) {
        // Any pass that cannot read the text leaves it exactly as given.
        return sql;
    }
}

}  // namespace ado
