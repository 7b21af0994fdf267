// The SQL Server behaviour the embedded engine needs, registered on each connection.
#include "platform/ado/sqlite/FuncionesSqlite.h"

#include "platform/ado/dialecto/FechasSql.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ado {

namespace {

// ---- collation ----

QString sinBlancosFinales(QString t) {
    // Trims only U+0020, not tabs or other blanks. "abc  " therefore compares equal to "abc", and
    // LEN counts it as 3.
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ') --n;
    t.truncate(n);
    return t;
}

// Primary weight: the letter without case and accent; ñ sorts between n and o.
int pesoPrimario(QChar c) {
    // Weights are code points times four, which leaves gaps. For example, n is 440 and o is 444,
    // so ñ fits at 442. A precomposed letter takes its base letter's weight, so é weighs as e,
    // 404. A letter with no canonical decomposition weighs by its own folded code.
    const QChar f = c.toCaseFolded();
    if (f.unicode() < 0x80) return f.unicode() * 4;
    if (f.decompositionTag() == QChar::Canonical) {
        const QString d = f.decomposition();
        if (!d.isEmpty()) {
            const QChar base = d[0].toCaseFolded();
            // ñ decomposes to n plus the combining tilde U+0303. This check places it between n
            // and o instead of letting it weigh the same as n.
            if (base == u'n' && d.contains(QChar(0x0303))) return u'n' * 4 + 2;
            return base.unicode() * 4;
        }
    }
    return f.unicode() * 4;
}

// Latin-1 and Latin Extended-A (accented Spanish text, ñ): the same weights and
// folds as compararSinMayusculas, looked up in a table instead of worked out per letter.
constexpr int kLatinos = 0x180;

// Indexed by code point below kLatinos. Each entry holds the weight pesoPrimario gives and the
// case fold.
struct TablaLatina {
    int peso[kLatinos];
    char16_t pliegue[kLatinos];
};

// Built once on first use. A function-local static is initialized only once even when threads race
// to it.
const TablaLatina& tablaLatina() {
    static const TablaLatina t = [] {
        TablaLatina r{};
        for (int c = 0; c < kLatinos; ++c) {
            r.peso[c] = pesoPrimario(QChar(c));
            r.pliegue[c] = QChar(c).toCaseFolded().unicode();
        }
        return r;
    }();
    return t;
}

// The next letter of UTF-8 text when it is in the table (one or two bytes), else -1.
int siguienteLatina(const unsigned char*& p, const unsigned char* fin) {
    // Advances p only when it returns a letter; on -1, p is left where it was. For example, the
    // bytes C3 B1 give 0xF1, ñ. Overlong forms below 0x80 and letters from 0x180 up return -1.
    const unsigned c = *p;
    if (c < 0x80) {
        ++p;
        return static_cast<int>(c);
    }
    // The p + 1 >= fin test keeps the second byte inside the text, so a lead byte at the very end
    // is rejected rather than read past.
    if ((c & 0xE0) != 0xC0 || p + 1 >= fin || (p[1] & 0xC0) != 0x80) return -1;
    const int letra = static_cast<int>(((c & 0x1F) << 6) | (p[1] & 0x3F));
    if (letra < 0x80 || letra >= kLatinos) return -1;
    p += 2;
    return letra;
}

// compararSinMayusculas over two UTF-8 texts whose letters are all in the table,
// without building either text; nothing when a letter outside it comes before the
// answer is known. The answer is the one compararSinMayusculas gives: the first letter
// whose weight differs decides (every letter before it took one UTF-16 unit, so the
// positions match), then the length, then the folds.
std::optional<int> compararLatino(const unsigned char* a, int la, const unsigned char* b, int lb) {
    while (la > 0 && a[la - 1] == ' ') --la;
    while (lb > 0 && b[lb - 1] == ' ') --lb;
    // Trailing spaces were already dropped above, just as sinBlancosFinales drops them, so "ab "
    // and "ab" reach the loop with the same length.
    const TablaLatina& t = tablaLatina();
    const unsigned char* pa = a;
    const unsigned char* pb = b;
    const unsigned char* fa = a + la;
    const unsigned char* fb = b + lb;
    while (pa < fa && pb < fb) {
        const int x = siguienteLatina(pa, fa);
        const int y = siguienteLatina(pb, fb);
        // One letter outside the table ends the fast path. colacion then compares through QString.
        if (x < 0 || y < 0) return std::nullopt;
        // For example, "Ñu" against "Nu" gives 442 - 440 = 2, so Ñ sorts after N.
        if (t.peso[x] != t.peso[y]) return t.peso[x] - t.peso[y];
    }
    // What is left of the longer text is at least one more letter, whatever it is.
    if (pa < fa) return 1;
    if (pb < fb) return -1;
    // The fold pass is reached only when both texts have the same number of letters and equal
    // weights throughout. The first pass decoded every letter of both, so -1 cannot come back here
    // and pb stays within its text. For example, "e" against "é" has equal weights, but the folds
    // 0x65 and 0xE9 give a negative result.
    pa = a;
    pb = b;
    while (pa < fa) {
        const int x = siguienteLatina(pa, fa);
        const int y = siguienteLatina(pb, fb);
        if (t.pliegue[x] != t.pliegue[y]) return t.pliegue[x] - t.pliegue[y];
    }
    return 0;
}

// This is the callback for the NOCASE collation; its first argument, the user pointer, is unused.
// It takes the table-based path when it can answer, and otherwise builds both texts and calls
// compararSinMayusculas.
int colacion(void*, int la, const void* pa, int lb, const void* pb) {
    const auto* a = static_cast<const unsigned char*>(pa);
    const auto* b = static_cast<const unsigned char*>(pb);
    if (const std::optional<int> r = compararLatino(a, la, b, lb)) return *r;
    return compararSinMayusculas(QString::fromUtf8(reinterpret_cast<const char*>(a), la),
                                 QString::fromUtf8(reinterpret_cast<const char*>(b), lb));
}

// ---- LIKE ----

struct Pieza {
    // Cualquiera is %, Uno is _, Literal is one folded letter, and Conjunto is a bracketed set. A
    // single letter in a set is stored as the pair (letter, letter).
    enum Tipo { Cualquiera, Uno, Literal, Conjunto } tipo;
    QChar c;
    QString conjunto;  // pairs of (from, to)
    bool negado = false;
};

// Every letter is folded here so that matching against folded text ignores case. An escape letter
// with nothing after it is read by the following tests as an ordinary letter of the pattern.
std::vector<Pieza> piezas(const QString& patron, QChar escape) {
    std::vector<Pieza> r;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (!escape.isNull() && c == escape && i + 1 < patron.size()) {
            r.push_back({Pieza::Literal, patron[++i].toCaseFolded(), {}, false});
        } else if (c == u'%') {
            // Runs of % collapse into one piece. This keeps a single return point for the
            // backtracking in coincidenPiezas.
            if (r.empty() || r.back().tipo != Pieza::Cualquiera) r.push_back({Pieza::Cualquiera, {}, {}, false});
        } else if (c == u'_') {
            r.push_back({Pieza::Uno, {}, {}, false});
        } else if (c == u'[' && patron.indexOf(u']', i + 1) > i + 1) {
            const qsizetype fin = patron.indexOf(u']', i + 1);
            QString dentro = patron.mid(i + 1, fin - i - 1);
            Pieza p{Pieza::Conjunto, {}, {}, false};
            // "[^]" is the set holding ^ itself, not the negation of an empty set.
            if (dentro.startsWith(u'^') && dentro.size() > 1) {
                p.negado = true;
                dentro.remove(0, 1);
            }
            for (qsizetype k = 0; k < dentro.size(); ++k) {
                QChar desde = dentro[k].toCaseFolded(), hasta = desde;
                // Builds a range only when a letter follows the "-". In "[a-]", "a" and "-" are
                // both single letters.
                if (k + 2 < dentro.size() && dentro[k + 1] == u'-') {
                    hasta = dentro[k + 2].toCaseFolded();
                    k += 2;
                }
                p.conjunto += desde;
                p.conjunto += hasta;
            }
            r.push_back(p);
            // Setting i to the closing bracket lets the loop's ++i step past it.
            i = fin;
        } else {
            r.push_back({Pieza::Literal, c.toCaseFolded(), {}, false});
        }
    }
    return r;
}

bool encaja(const Pieza& p, QChar c);

// The pattern's pieces against an already folded text.
bool coincidenPiezas(const std::vector<Pieza>& p, QStringView t) {
    std::size_t ip = 0;
    qsizetype it = 0;
    std::size_t comodin = p.size();  // last % seen
    qsizetype marca = 0;
    while (it < t.size()) {
        if (ip < p.size() && p[ip].tipo == Pieza::Cualquiera) {
            comodin = ip++;
            marca = it;
        } else if (ip < p.size() && encaja(p[ip], t[it])) {
            ++ip;
            ++it;
        } else if (comodin < p.size()) {
            ip = comodin + 1;
            it = ++marca;
        } else {
            return false;
        }
    }
    while (ip < p.size() && p[ip].tipo == Pieza::Cualquiera) ++ip;
    return ip == p.size();
}

// UTF-8 text folded letter by letter into `plegado` (reused, so no allocation once it
// has grown), as QString::toCaseFolded folds it; false for what only the general path
// reads the same way (letters past U+FFFF, malformed bytes).
bool plegarUtf8(const unsigned char* p, int n, std::u16string& plegado) {
    plegado.clear();
    const TablaLatina& t = tablaLatina();
    for (int i = 0; i < n;) {
        const unsigned c = p[i];
        char16_t u = 0;
        if (c < 0x80) {
            u = static_cast<char16_t>(c);
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            u = static_cast<char16_t>(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            if (u < 0x80) return false;
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            u = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) return false;
            i += 3;
        } else {
            return false;
        }
        plegado.push_back(u < kLatinos ? t.pliegue[u] : QChar(u).toCaseFolded().unicode());
    }
    return true;
}

// Set pieces compare the folded letter by code unit against each (from, to) pair, and negado flips
// the answer. For example, [a-c] matches b. Cualquiera never arrives here, because coincidenPiezas
// handles it before calling.
bool encaja(const Pieza& p, QChar c) {
    switch (p.tipo) {
    case Pieza::Uno: return true;
    case Pieza::Literal: return p.c == c;
    case Pieza::Conjunto: {
        bool dentro = false;
        for (qsizetype k = 0; k + 1 < p.conjunto.size(); k += 2) {
            dentro = dentro || (c >= p.conjunto[k] && c <= p.conjunto[k + 1]);
        }
        return dentro != p.negado;
    }
    default: return false;
    }
}

// ---- helpers for the SQL functions ----

QString argTexto(sqlite3_value* v) {
    // The text is read before its byte count, so the count is that of the UTF-8 form. SQLite
    // renders a number argument as text, and a NULL gives an empty text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

// Callers answer NULL whenever any argument is NULL.
bool hayNulo(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    }
    return false;
}

void resultadoTexto(sqlite3_context* ctx, const QString& t) {
    const QByteArray b = t.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the array is freed on return.
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

void resultadoNumero(sqlite3_context* ctx, double d) {
    // Whole values below 9e15 are returned as integers; that bound is below 2^53, so the
    // conversion is exact. For example, 3.0 becomes the integer 3, while 2.5 stays a real number.
    if (d == std::floor(d) && std::fabs(d) < 9e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    else sqlite3_result_double(ctx, d);
}

// A pattern cut into pieces once per statement: SQLite keeps it beside the pattern
// argument for as long as that argument stays the same.
struct PatronLike {
    // The escape is kept beside the pieces because the cached data follows only the pattern
    // argument. The same pattern with another escape must be cut again.
    QChar escape;
    std::vector<Pieza> piezas;
};

// SQLite passes the pattern first and the text second, so argv[0] is the pattern.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = argTexto(argv[2]);
        // The escape must be exactly one UTF-16 unit; an empty escape or a longer one is an error.
        if (e.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = e[0];
    }
    std::unique_ptr<PatronLike> nuevo;
    const auto* patron = static_cast<const PatronLike*>(sqlite3_get_auxdata(ctx, 0));
    if (!patron || patron->escape != escape) {
        nuevo = std::make_unique<PatronLike>(PatronLike{escape, piezas(argTexto(argv[0]), escape)});
        patron = nuevo.get();
    }
    // The buffer is reused by every call on the same thread, so folding usually allocates nothing.
    thread_local std::u16string plegado;
    const auto* texto = sqlite3_value_text(argv[1]);
    const bool coincide = plegarUtf8(texto, sqlite3_value_bytes(argv[1]), plegado)
                              ? coincidenPiezas(patron->piezas, QStringView(plegado))
                              : coincidenPiezas(patron->piezas, argTexto(argv[1]).toCaseFolded());
    // Handed over last: SQLite may free it at once when the pattern is not a constant.
    if (nuevo) sqlite3_set_auxdata(ctx, 0, nuevo.release(), [](void* p) { delete static_cast<PatronLike*>(p); });
    sqlite3_result_int(ctx, coincide ? 1 : 0);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Converts the whole text through Qt, so it reaches letters outside ASCII. A NULL argument
    // stays NULL.
    resultadoTexto(ctx, argTexto(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, argTexto(argv[0]).toLower());
}

// LEN ignores trailing blanks, as SQL Server's does.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Counts UTF-16 units after trailing spaces are dropped. For example, 'ab  ' gives 2.
    sqlite3_result_int64(ctx, sinBlancosFinales(argTexto(argv[0])).size());
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const QString buscado = argTexto(argv[0]);
    const QString texto = argTexto(argv[1]);
    // A start of 1 or less searches from the beginning; compared before subtracting, so
    // the smallest 64-bit number does not wrap.
    const sqlite3_int64 inicio = argc == 3 ? sqlite3_value_int64(argv[2]) : 1;
    // A start past the end clamps to the text's size, where nothing is found. For example,
    // CHARINDEX('b', 'abc', 2) searches from index 1, finds b at index 1, and answers 2.
    const qsizetype desde = inicio <= 1 ? 0 : static_cast<qsizetype>(std::min<sqlite3_int64>(inicio - 1, texto.size()));
    if (buscado.isEmpty()) return sqlite3_result_int(ctx, 0);
    // indexOf gives -1 when the text is not found, so the answer is 0.
    sqlite3_result_int64(ctx, texto.indexOf(buscado, desde, Qt::CaseInsensitive) + 1);
}

// REPLACE finds the text without regard to letter case (accents kept), as SQL Server's
// follows the case-insensitive collation; an empty text to find changes nothing.
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    QString texto = argTexto(argv[0]);
    const QString buscado = argTexto(argv[1]);
    // Matches occurrences regardless of case and puts the replacement in as written.
    if (!buscado.isEmpty()) texto.replace(buscado, argTexto(argv[2]), Qt::CaseInsensitive);
    resultadoTexto(ctx, texto);
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A NULL argument gives 0 instead of NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_int(ctx, 0);
    resultadoNumero(ctx, base::valorNumerico(argTexto(argv[0])));
}

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // Reads the local clock. It is registered as non-deterministic so that SQLite evaluates it
    // each time.
    resultadoTexto(ctx, textoIso(QDateTime::currentDateTime()));
}

// Parte 0 picks the day, 1 the month, and 2 the year.
template <int Parte>
void fnParteFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto f = leerFecha(argTexto(argv[0]));
    if (!f) return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string", -1);
    const QDate d = f->date();
    sqlite3_result_int(ctx, Parte == 0 ? d.day() : Parte == 1 ? d.month() : d.year());
}

QString textoDeValor(sqlite3_value* v);

// ---- DATEADD, DATEDIFF, DATEPART, ISDATE, REPLICATE ----
// As SQL Server answers them: DATEDIFF counts the boundaries crossed, weeks and week days
// start on Sunday (SET DATEFIRST 7). Dates are worked out in UTC: no clock change moves them.

const char* const kFechaInvalida = "Conversion failed when converting date and/or time from character string";

// The date and time read are placed in UTC, so adding hours or taking differences never crosses a
// clock change.
std::optional<QDateTime> fechaArgumento(sqlite3_value* v) {
    const auto f = leerFecha(argTexto(v));
    if (!f) return std::nullopt;
    return QDateTime(f->date(), f->time(), QTimeZone::utc());
}

// On an unknown part name, it sets the error on the context and returns Ninguna. Callers then
// return at once, so no later result overwrites the error.
ParteFecha parteArgumento(sqlite3_context* ctx, sqlite3_value* v) {
    const ParteFecha p = parteFecha(argTexto(v));
    if (p == ParteFecha::Ninguna) sqlite3_result_error(ctx, "Invalid parameter 1 specified for a date function", -1);
    return p;
}

void fnDateadd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const ParteFecha parte = parteArgumento(ctx, argv[0]);
    if (parte == ParteFecha::Ninguna) return;
    const auto f = fechaArgumento(argv[2]);
    if (!f) return sqlite3_result_error(ctx, kFechaInvalida, -1);
    // The count is cut toward zero, so 1.9 adds 1, and it must fit a 32-bit int. A NaN fails the
    // range test as well.
    const double numero = std::trunc(sqlite3_value_double(argv[1]));
    if (!(numero >= -2147483648.0 && numero <= 2147483647.0)) {
        return sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type int", -1);
    }
    const auto n = static_cast<qint64>(numero);
    QDateTime r;
    switch (parte) {
    case ParteFecha::Anio: r = f->addYears(static_cast<int>(n)); break;
    // A quarter is three months.
    case ParteFecha::Trimestre: r = f->addMonths(static_cast<int>(n * 3)); break;
    case ParteFecha::Mes: r = f->addMonths(static_cast<int>(n)); break;
    case ParteFecha::DiaDelAnio: case ParteFecha::Dia: case ParteFecha::DiaDeSemana: r = f->addDays(n); break;
    case ParteFecha::Semana: r = f->addDays(n * 7); break;
    case ParteFecha::Hora: r = f->addSecs(n * 3600); break;
    case ParteFecha::Minuto: r = f->addSecs(n * 60); break;
    case ParteFecha::Segundo: r = f->addSecs(n); break;
    case ParteFecha::Milisegundo: r = f->addMSecs(n); break;
    case ParteFecha::Ninguna: break;
    }
    // A result outside years 1 to 9999, or an invalid one, is reported as an overflow instead of
    // being written.
    if (!r.isValid() || r.date().year() < 1 || r.date().year() > 9999) {
        return sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
    }
    resultadoTexto(ctx, textoIso(r));
}

// Floor division for a positive divisor. For example, -1 over 7 gives -1 here, where C++ division
// gives 0. This keeps the boundaries before 1970 and before the Sunday anchor counted correctly.
qint64 divisionEntera(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Counts the boundaries crossed between the two dates, not elapsed time. For example, 2020-12-31
// to 2021-01-01 is 1 year, and 10:59 to 11:00 is 1 hour.
void fnDatediff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const ParteFecha parte = parteArgumento(ctx, argv[0]);
    if (parte == ParteFecha::Ninguna) return;
    const auto a = fechaArgumento(argv[1]);
    const auto b = fechaArgumento(argv[2]);
    if (!a || !b) return sqlite3_result_error(ctx, kFechaInvalida, -1);
    const QDate da = a->date(), db = b->date();
    const qint64 msA = a->toMSecsSinceEpoch(), msB = b->toMSecsSinceEpoch();
    // 1900-01-07 was a Sunday.
    const qint64 domingo = QDate(1900, 1, 7).toJulianDay();
    qint64 r = 0;
    switch (parte) {
    case ParteFecha::Anio: r = db.year() - da.year(); break;
    case ParteFecha::Trimestre: r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case ParteFecha::Mes: r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case ParteFecha::DiaDelAnio: case ParteFecha::Dia: case ParteFecha::DiaDeSemana: r = da.daysTo(db); break;
    // Week numbers count from the Sunday anchor, so each Sunday is a boundary.
    case ParteFecha::Semana: r = divisionEntera(db.toJulianDay() - domingo, 7) - divisionEntera(da.toJulianDay() - domingo, 7); break;
    case ParteFecha::Hora: r = divisionEntera(msB, 3600000) - divisionEntera(msA, 3600000); break;
    case ParteFecha::Minuto: r = divisionEntera(msB, 60000) - divisionEntera(msA, 60000); break;
    case ParteFecha::Segundo: r = divisionEntera(msB, 1000) - divisionEntera(msA, 1000); break;
    case ParteFecha::Milisegundo: r = msB - msA; break;
    case ParteFecha::Ninguna: break;
    }
    // The answer must fit a 32-bit int; for milliseconds, a span of about 25 days already exceeds
    // it.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) {
        return sqlite3_result_error(ctx, "The datediff function resulted in an overflow.", -1);
    }
    sqlite3_result_int64(ctx, r);
}

void fnDatepart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const ParteFecha parte = parteArgumento(ctx, argv[0]);
    if (parte == ParteFecha::Ninguna) return;
    const auto f = fechaArgumento(argv[1]);
    if (!f) return sqlite3_result_error(ctx, kFechaInvalida, -1);
    const QDate d = f->date();
    const int domingoCero = d.dayOfWeek() % 7;  // Sunday 0 ... Saturday 6
    int r = 0;
    switch (parte) {
    case ParteFecha::Anio: r = d.year(); break;
    case ParteFecha::Trimestre: r = (d.month() - 1) / 3 + 1; break;
    case ParteFecha::Mes: r = d.month(); break;
    case ParteFecha::DiaDelAnio: r = d.dayOfYear(); break;
    case ParteFecha::Dia: r = d.day(); break;
    // Week 1 holds 1 January, and each Sunday starts a new week. For example, when 1 January is a
    // Saturday (dayOfWeek 6), 2 January gives (1 + 6) / 7 + 1 = 2.
    case ParteFecha::Semana: r = (d.dayOfYear() - 1 + QDate(d.year(), 1, 1).dayOfWeek() % 7) / 7 + 1; break;
    case ParteFecha::DiaDeSemana: r = domingoCero + 1; break;
    case ParteFecha::Hora: r = f->time().hour(); break;
    case ParteFecha::Minuto: r = f->time().minute(); break;
    case ParteFecha::Segundo: r = f->time().second(); break;
    case ParteFecha::Milisegundo: r = f->time().msec(); break;
    case ParteFecha::Ninguna: break;
    }
    sqlite3_result_int(ctx, r);
}

void fnIsdate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int tipo = sqlite3_value_type(argv[0]);
    // Only text can be a date; numbers and blobs give 0.
    sqlite3_result_int(ctx, tipo == SQLITE_TEXT && leerFecha(argTexto(argv[0])).has_value() ? 1 : 0);
}

// A negative count gives NULL, and 0 gives an empty text. An output above 100,000,000 UTF-16 units
// is refused with SQLITE_TOOBIG before it is built.
void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const double veces = std::trunc(sqlite3_value_double(argv[1]));
    if (veces < 0) return sqlite3_result_null(ctx);
    const QString texto = textoDeValor(argv[0]);
    if (veces * static_cast<double>(texto.size()) > 100'000'000.0) return sqlite3_result_error_toobig(ctx);
    resultadoTexto(ctx, texto.repeated(static_cast<qsizetype>(veces)));
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the LEFT function.", -1);
    // A length past the end gives the whole text.
    resultadoTexto(ctx, argTexto(argv[0]).left(n));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the RIGHT function.", -1);
    resultadoTexto(ctx, argTexto(argv[0]).right(n));
}

// ---- CONVERT ----

QString textoDeValor(sqlite3_value* v) {
    // Real numbers are written by base::textoDeNumero rather than by SQLite's own conversion;
    // every other type goes through argTexto.
    if (sqlite3_value_type(v) == SQLITE_FLOAT) return base::textoDeNumero(sqlite3_value_double(v));
    return argTexto(v);
}

// Styles without a case fall back to the ISO text.
QString fechaConEstilo(const QDateTime& f, int estilo) {
    switch (estilo) {
    case 103: return f.toString(QStringLiteral("dd/MM/yyyy"));
    case 3: return f.toString(QStringLiteral("dd/MM/yy"));
    case 101: return f.toString(QStringLiteral("MM/dd/yyyy"));
    case 112: return f.toString(QStringLiteral("yyyyMMdd"));
    case 108: return f.toString(QStringLiteral("HH:mm:ss"));
    case 23: return f.toString(QStringLiteral("yyyy-MM-dd"));
    case 120: return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 121: return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default: return textoIso(f);
    }
}

// The style applies only when the value reads as an ISO date. largo comes from a length such as
// varchar(10); 0, as for varchar(max), keeps the whole text.
void convertirATexto(sqlite3_context* ctx, sqlite3_value* v, int estilo, int largo) {
    QString t = textoDeValor(v);
    if (estilo >= 0) {
        if (const auto f = leerFechaIso(t)) t = fechaConEstilo(*f, estilo);
    }
    if (largo > 0) t.truncate(largo);
    resultadoTexto(ctx, t);
    // A text that looks like a stored date is still a text: the reader is told so.
    sqlite3_result_subtype(ctx, kSubtipoTexto);
}

// Style 101 reads a month/day/year date from the first ten characters, at midnight. Any other
// style goes through leerFecha. The type date drops the time.
void convertirAFecha(sqlite3_context* ctx, sqlite3_value* v, int estilo, bool soloFecha) {
    const QString t = argTexto(v).trimmed();
    std::optional<QDateTime> f = estilo == 101 ? std::nullopt : leerFecha(t);
    if (estilo == 101) {
        const auto d = QDate::fromString(t.left(10), QStringLiteral("M/d/yyyy"));
        if (d.isValid()) f = QDateTime(d, QTime(0, 0));
    }
    if (!f) return sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string", -1);
    if (soloFecha) f->setTime(QTime(0, 0));
    resultadoTexto(ctx, textoIso(*f));
}

// The range of each integer type of SQL Server.
struct RangoEntero {
    const char* nombre;
    sqlite3_int64 minimo, maximo;
};
// Names are compared for equality, so "int" does not match "bigint". Entry 3, int, is the default
// for other names that end in "int".
constexpr RangoEntero kRangos[] = {
    {"tinyint", 0, 255},
    {"smallint", -32768, 32767},
    {"bigint", std::numeric_limits<sqlite3_int64>::min(), std::numeric_limits<sqlite3_int64>::max()},
    {"int", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
};

// A value outside the type's range is an overflow, never a wrapped number.
void convertirAEntero(sqlite3_context* ctx, sqlite3_value* v, const QString& nombre) {
    RangoEntero rango = kRangos[3];
    for (const RangoEntero& r : kRangos) {
        if (nombre == QLatin1String(r.nombre)) rango = r;
    }
    // Starts with "Desbordamiento", which clasificar reports as 22003.
    const QByteArray desborde =
        QByteArrayLiteral("Desbordamiento aritmético al convertir la expresión al tipo ") + rango.nombre;
    sqlite3_int64 n = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: n = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: {
        // -2^63 is the first double inside the 64-bit range, 2^63 the first one past it.
        const double d = std::trunc(sqlite3_value_double(v));
        // A NaN fails this test as well.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
            return sqlite3_result_error(ctx, desborde.constData(), -1);
        }
        n = static_cast<sqlite3_int64>(d);
        break;
    }
    default: {
        static const QRegularExpression soloDigitos(QStringLiteral("^[+-]?[0-9]+$"));
        const QString texto = argTexto(v).trimmed();
        bool ok = false;
        n = texto.toLongLong(&ok);
        // A text of digits that toLongLong refused does not fit 64 bits and is an overflow. Any
        // other unreadable text is a conversion error.
        if (!ok && soloDigitos.match(texto).hasMatch()) return sqlite3_result_error(ctx, desborde.constData(), -1);
        if (!ok) return sqlite3_result_error(ctx, "Conversion failed when converting the value to data type int", -1);
    }
    }
    if (n < rango.minimo || n > rango.maximo) return sqlite3_result_error(ctx, desborde.constData(), -1);
    sqlite3_result_int64(ctx, n);
}

// x rounded to n decimals (n < 0: to tens, hundreds...), half away from zero, or cut when
// truncar. A double is taken as the decimal it stands for (2.675 is 2.675, not
// 2.67499999...): its fifteen significant digits are rounded as written.
double redondear(double x, int n, bool truncar) {
    if (!std::isfinite(x) || x == 0.0) return x;
    const int enteros = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    const int decimales = std::clamp(15 - enteros, 0, 30);
    // x already has no more significant digits than asked for.
    if (n >= decimales) return x;
    QString digitos = QString::number(std::fabs(x), 'f', decimales);
    const qsizetype punto = digitos.indexOf(u'.');
    if (punto >= 0) digitos.remove(punto, 1);
    const qsizetype largoEntero = punto >= 0 ? punto : digitos.size();
    // Digits kept: the whole part and n decimals; n < 0 drops whole digits too.
    const qsizetype guardados = largoEntero + n;
    // Fewer whole digits than places dropped: 5 rounded with n = -2 gives 0. 50 gives guardados =
    // 0, its first digit 5 rounds "0" up to "1", and 1 × 100 gives 100.
    if (guardados < 0) return 0.0;
    bool arriba = !truncar && guardados < digitos.size() && digitos[guardados] >= u'5';
    QString r = digitos.left(guardados);
    if (r.isEmpty()) r = QStringLiteral("0");
    for (qsizetype i = r.size() - 1; arriba && i >= 0; --i) {
        if (r[i] == u'9') {
            r[i] = u'0';
        } else {
            r[i] = QChar(r[i].unicode() + 1);
            arriba = false;
        }
    }
    if (arriba) r.prepend(u'1');
    const double valor = r.toDouble() * std::pow(10.0, -n);
    return x < 0 ? -valor : valor;
}

// ROUND(x, n[, f]) as SQL Server: n < 0 rounds to tens, hundreds...; f other than 0 cuts.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const int n = argc >= 2 ? sqlite3_value_int(argv[1]) : 0;
    const bool truncar = argc == 3 && sqlite3_value_int(argv[2]) != 0;
    // A text that reads as an integer also takes this exact integer path.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(argv[0]);
        if (n >= 0) return sqlite3_result_int64(ctx, v);
        // 10^19 does not fit 64 bits, and every 64-bit value is under half of it, so the answer is
        // 0.
        if (n < -18) return sqlite3_result_int64(ctx, 0);
        sqlite3_int64 paso = 1;
        for (int i = 0; i < -n; ++i) paso *= 10;
        // The remainder takes the sign of v. For example, v = -150 and n = -2 give resto = -50 and
        // r = -100; 50 × 2 >= 100, so the result is -200. For v = 1234, resto 34 is under half,
        // giving 1200.
        const sqlite3_int64 resto = v % paso;
        sqlite3_int64 r = v - resto;
        if (!truncar && (resto >= 0 ? resto : -resto) * 2 >= paso) {
            // The limit is tested before adding the step, so the sum never wraps.
            if (v >= 0 ? r > std::numeric_limits<sqlite3_int64>::max() - paso : r < std::numeric_limits<sqlite3_int64>::min() + paso) {
                return sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type bigint.", -1);
            }
            r += v >= 0 ? paso : -paso;
        }
        return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, redondear(sqlite3_value_double(argv[0]), n, truncar));
}

void convertirADoble(sqlite3_context* ctx, sqlite3_value* v) {
    // Numbers, and any value that is not text, are converted by SQLite. Text must read wholly as a
    // number once trimmed.
    if (sqlite3_value_type(v) != SQLITE_TEXT) return sqlite3_result_double(ctx, sqlite3_value_double(v));
    bool ok = false;
    const double d = argTexto(v).trimmed().toDouble(&ok);
    if (!ok) return sqlite3_result_error(ctx, "Error converting data type varchar to numeric", -1);
    sqlite3_result_double(ctx, d);
}

// money's range; smallmoney's is narrower.
constexpr double kMonedaMaxima = 922337203685477.5807;
constexpr double kMonedaChicaMaxima = 214748.3647;

void convertirAMoneda(sqlite3_context* ctx, sqlite3_value* v, bool chica) {
    double d = sqlite3_value_double(v);
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        bool ok = false;
        d = argTexto(v).trimmed().toDouble(&ok);
        if (!ok) return sqlite3_result_error(ctx, "Cannot convert a char value to money. The char value has incorrect syntax.", -1);
    }
    // The ! form also rejects NaN.
    if (!(std::fabs(d) <= (chica ? kMonedaChicaMaxima : kMonedaMaxima))) {
        return sqlite3_result_error(
            ctx, chica ? "Arithmetic overflow error converting expression to data type smallmoney."
                       : "Arithmetic overflow error converting expression to data type money.", -1);
    }
    // Four decimals, as the type keeps.
    sqlite3_result_double(ctx, std::round(d * 10000.0) / 10000.0);
}

// The type is lowercased and trimmed. For example, "varchar(10)" gives the name varchar and a
// length of 10. The tests run in order: text types, then names containing "date" (datetime,
// smalldatetime, date) or exactly time, then names ending in "int".
void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString tipo = argTexto(argv[0]).trimmed().toLower();
    const int estilo = argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? sqlite3_value_int(argv[2]) : -1;
    const qsizetype parentesis = tipo.indexOf(u'(');
    const QString nombre = (parentesis < 0 ? tipo : tipo.left(parentesis)).trimmed();
    // chopped(1) drops the closing parenthesis. A length that does not read as a number, such as
    // max or "10,2", gives 0.
    const int largo = parentesis < 0 ? 0 : tipo.mid(parentesis + 1).chopped(1).toInt();
    if (nombre.endsWith(QLatin1String("char")) || nombre.endsWith(QLatin1String("text"))) {
        return convertirATexto(ctx, argv[1], estilo, largo);
    }
    if (nombre.contains(QLatin1String("date")) || nombre == QLatin1String("time")) {
        return convertirAFecha(ctx, argv[1], estilo, nombre == QLatin1String("date"));
    }
    if (nombre.endsWith(QLatin1String("int"))) return convertirAEntero(ctx, argv[1], nombre);
    if (nombre == QLatin1String("bit")) return sqlite3_result_int(ctx, sqlite3_value_double(argv[1]) != 0.0 ? 1 : 0);
    if ((nombre == QLatin1String("decimal") || nombre == QLatin1String("numeric")) && parentesis >= 0) {
        // decimal(p, s): s decimals, rounded; none written is none kept.
        const QStringList partes = tipo.mid(parentesis + 1).chopped(1).split(u',');
        const int escala = partes.size() > 1 ? partes[1].trimmed().toInt() : 0;
        double d = sqlite3_value_double(argv[1]);
        if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
            bool ok = false;
            d = argTexto(argv[1]).trimmed().toDouble(&ok);
            if (!ok) return sqlite3_result_error(ctx, "Error converting data type varchar to numeric.", -1);
        }
        const double r = redondear(d, escala, false);
        // Below 9e18, under 2^63, a value with no decimals converts exactly and is returned as an
        // integer.
        if (escala == 0 && std::fabs(r) < 9.0e18) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
        return sqlite3_result_double(ctx, r);
    }
    if (nombre == QLatin1String("float") || nombre == QLatin1String("real") || nombre == QLatin1String("decimal") ||
        nombre == QLatin1String("numeric")) {
        return convertirADoble(ctx, argv[1]);
    }
    if (nombre.endsWith(QLatin1String("money"))) return convertirAMoneda(ctx, argv[1], nombre == QLatin1String("smallmoney"));
    sqlite3_result_error(ctx, "CONVERT: unsupported target data type", -1);
}

// Money as SQL Server writes it as text: rounded to two decimals (style 0), with
// thousands commas (style 1), or with its four decimals (style 2 and 126).
void fnMoneda(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (hayNulo(argc, argv)) return sqlite3_result_null(ctx);
    const int estilo = sqlite3_value_int(argv[1]);
    // Money holds four decimals: counted in ten-thousandths it is exact.
    const double escalado = sqlite3_value_double(argv[0]) * 10000.0;
    // 2^63: every double below it fits a 64-bit whole number.
    if (!(std::fabs(escalado) < 9223372036854775808.0)) {
        return sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type varchar.", -1);
    }
    const auto diezmilesimos = static_cast<qint64>(std::llround(escalado));
    const bool negativo = diezmilesimos < 0;
    const quint64 absoluto = negativo ? static_cast<quint64>(-diezmilesimos) : static_cast<quint64>(diezmilesimos);
    const bool cuatro = estilo == 2 || estilo == 126;
    const quint64 unidades = cuatro ? absoluto : (absoluto + 50) / 100;  // half away from zero
    const quint64 divisor = cuatro ? 10000 : 100;
    QString entero = QString::number(unidades / divisor);
    if (estilo == 1) {
        // Commas are inserted from the right every three digits: "1234567" becomes "1234,567" and
        // then "1,234,567".
        for (qsizetype i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, u',');
    }
    const QString decimales = QStringLiteral("%1").arg(unidades % divisor, cuatro ? 4 : 2, 10, QLatin1Char('0'));
    resultadoTexto(ctx, (negativo && unidades != 0 ? QStringLiteral("-") : QString()) + entero + u'.' + decimales);
}

// The divisor of a division or remainder, given back unless it is zero.
void fnDivisor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    const int tipo = sqlite3_value_type(v);
    if (tipo != SQLITE_NULL && sqlite3_value_numeric_type(v) != SQLITE_TEXT && sqlite3_value_double(v) == 0.0) {
        return sqlite3_result_error(ctx, "Divide by zero error encountered.", -1);
    }
    sqlite3_result_value(ctx, v);
}

// The same, as a real number: a division with money or decimals keeps its decimals.
void fnDivisorDecimal(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (sqlite3_value_numeric_type(v) == SQLITE_TEXT) return fnDivisor(ctx, argc, argv);
    const double d = sqlite3_value_double(v);
    if (d == 0.0) return sqlite3_result_error(ctx, "Divide by zero error encountered.", -1);
    sqlite3_result_double(ctx, d);
}

// A C++ exception must not cross SQLite's C frames: a failure becomes the statement's error.
template <void (*F)(sqlite3_context*, int, sqlite3_value**)>
void protegida(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        F(ctx, argc, argv);
    } catch (const base::ErrorEjecucion& e) {
        const QByteArray texto = e.descripcion().toUtf8();
        sqlite3_result_error(ctx, texto.constData(), static_cast<int>(texto.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// determinista marks results that depend only on the arguments, which lets SQLite reuse them.
struct Funcion {
    const char* nombre;
    int argumentos;
    void (*f)(sqlite3_context*, int, sqlite3_value**);
    bool determinista;
};

// A name listed once per argument count is looked up by SQLite by name and count together.
// Registering like, upper, lower, replace and round replaces SQLite's built-ins on the connection.
// getdate is the only one not deterministic.
const Funcion kFunciones[] = {
    {"like", 2, protegida<fnLike>, true},           {"like", 3, protegida<fnLike>, true},
    {"upper", 1, protegida<fnUpper>, true},         {"lower", 1, protegida<fnLower>, true},
    {"len", 1, protegida<fnLen>, true},             {"charindex", 2, protegida<fnCharindex>, true},
    {"charindex", 3, protegida<fnCharindex>, true}, {"val", 1, protegida<fnVal>, true},
    {"getdate", 0, protegida<fnGetdate>, false},    {"day", 1, protegida<fnParteFecha<0>>, true},
    {"month", 1, protegida<fnParteFecha<1>>, true}, {"year", 1, protegida<fnParteFecha<2>>, true},
    {"convert", 2, protegida<fnConvert>, true},     {"convert", 3, protegida<fnConvert>, true},
    {"tsql_moneda", 2, protegida<fnMoneda>, true},  {"tsql_divisor", 1, protegida<fnDivisor>, true},
    {"tsql_divisor_decimal", 1, protegida<fnDivisorDecimal>, true},
    {"round", 1, protegida<fnRound>, true},         {"round", 2, protegida<fnRound>, true},
    {"round", 3, protegida<fnRound>, true},
    {"tsql_left", 2, protegida<fnLeft>, true},      {"tsql_right", 2, protegida<fnRight>, true},
    {"replace", 3, protegida<fnReplace>, true},
    {"dateadd", 3, protegida<fnDateadd>, true},     {"datediff", 3, protegida<fnDatediff>, true},
    {"datepart", 2, protegida<fnDatepart>, true},   {"isdate", 1, protegida<fnIsdate>, true},
    {"replicate", 2, protegida<fnReplicate>, true},
};

}  // namespace

// Weights decide first over the shared length, then the shorter text sorts first, then folds break
// ties. For example, "a" and "A" give 0, "abc" against "ABD" is negative, and "e" against "é" is
// negative only through their folds.
int compararSinMayusculas(const QString& a0, const QString& b0) {
    const QString a = sinBlancosFinales(a0);
    const QString b = sinBlancosFinales(b0);
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = pesoPrimario(a[i]) - pesoPrimario(b[i]);
        if (d != 0) return d;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const int d = a[i].toCaseFolded().unicode() - b[i].toCaseFolded().unicode();
        if (d != 0) return d;
    }
    return 0;
}

// Gives UTF-8 callers the same order as the NOCASE collation.
int compararUtf8SinMayusculas(const char* a, int la, const char* b, int lb) { return colacion(nullptr, la, a, lb, b); }

bool coincideLike(const QString& textoOriginal, const QString& patron, QChar escape) {
    // Cuts the pattern and folds the whole text on every call, with no cache as fnLike keeps.
    return coincidenPiezas(piezas(patron, escape), textoOriginal.toCaseFolded());
}

// Registration is per connection, so this must run on each connection. The NOCASE collation
// replaces SQLite's built-in one there. Registering stops at the first failure and returns its
// code; SQLITE_OK means everything was registered.
int registrarFunciones(sqlite3* db) {
    int rc = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, colacion, nullptr);
    for (const Funcion& f : kFunciones) {
        if (rc != SQLITE_OK) break;
        int banderas = SQLITE_UTF8 | (f.determinista ? SQLITE_DETERMINISTIC : 0);
#ifdef SQLITE_RESULT_SUBTYPE
        // Newer engines pass a subtype on only from functions that say they set one.
        if (f.f == protegida<fnConvert>) banderas |= SQLITE_RESULT_SUBTYPE;
#endif
        // Passing -1 is not used, so each function accepts exactly the listed number of arguments.
        rc = sqlite3_create_function_v2(db, f.nombre, f.argumentos, banderas, nullptr, f.f, nullptr, nullptr, nullptr);
    }
    return rc;
}

}  // namespace ado
