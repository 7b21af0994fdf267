// The rules only PostgreSQL needs.
#include "platform/ado/dialecto/ReglasPostgres_p.h"

#include "platform/ado/dialecto/FechasSql.h"
#include "platform/ado/dialecto/ValoresSentencia.h"

#include <algorithm>

namespace ado::dialecto {

namespace {

// A deterministic collation that folds letter case as the nondeterministic one of the
// columns does; LIKE, STRPOS and LOWER run in it.
const char* const kIcu = "\"und-x-icu\"";

// Copies tokens a through b, both ends included, so trozo(t, 2, 4) gives three tokens; a negative
// a, or an a past b, gives an empty run.
Tokens trozo(const Tokens& t, long a, long b) {
    if (a < 0 || a > b) return {};
    return Tokens(t.begin() + a, t.begin() + b + 1);
}

// Tokens from a pattern where %1..%9 stand for the given runs of tokens.
Tokens armar(const QString& patron, const std::vector<Tokens>& partes) {
    // Plain pattern text collects in texto and goes out as one Palabra token before each
    // placeholder and at the end. So "COALESCE(%1, %2)" with two parts gives "COALESCE(", the
    // first part's tokens, ", ", the second part's tokens and ")".
    Tokens r;
    QString texto;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        if (patron[i] == u'%' && i + 1 < patron.size() && patron[i + 1].isDigit()) {
            if (!texto.isEmpty()) r.push_back({Token::Palabra, std::exchange(texto, {})});
            // A single digit picks partes[digit - 1], so only %1..%9 work. For %0 the value wraps
            // to a huge size_t, and a digit past partes.size() fails the next check. Either way
            // the two characters are consumed and nothing is inserted.
            const auto k = static_cast<std::size_t>(patron[i + 1].digitValue() - 1);
            if (k < partes.size()) r.insert(r.end(), partes[k].begin(), partes[k].end());
            ++i;
        } else {
            texto += patron[i];
        }
    }
    if (!texto.isEmpty()) r.push_back({Token::Palabra, texto});
    return r;
}

// Erases [desde, hasta] inclusive and puts nuevos in its place. Every token after hasta moves by
// nuevos.size() - (hasta - desde + 1), which is why callers rewrite from the end of the vector
// backwards.
void reemplazar(Tokens& t, long desde, long hasta, const Tokens& nuevos) {
    t.erase(t.begin() + desde, t.begin() + hasta + 1);
    t.insert(t.begin() + desde, nuevos.begin(), nuevos.end());
}

// Strips spaces, tabs and line breaks, so "( 19 , 4 )" becomes "(19,4)". Type arguments and style
// numbers then compare and print the same whatever the layout.
QString sinBlancos(QString s) { return s.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r'); }

// texto is the PostgreSQL type as it will be written. The flags choose the extra handling: esTexto
// adds a collation to a column and takes CONVERT's TO_CHAR path; esBit turns a numeric DEFAULT
// into TRUE/FALSE; esEntero sends casts through enteroComoSqlServer; esFecha takes CONVERT's
// TO_TIMESTAMP path.
struct TipoPg {
    QString texto;
    bool esTexto = false;
    bool esBit = false;
    bool esEntero = false;
    bool esFecha = false;
};

// The PostgreSQL type of a SQL Server type name with its arguments ("(20)", "(19,4)",
// "(max)" or empty); nothing for a name it does not know.
std::optional<TipoPg> tipoPg(const QString& nombre, const QString& argumentos) {
    // The name is matched in lower case. The arguments keep their case but lose their blanks, so
    // "varchar( 20 )" becomes "varchar(20)".
    const QString n = nombre.toLower();
    const QString a = sinBlancos(argumentos);
    auto es = [&n](std::initializer_list<const char*> nombres) {
        return std::any_of(nombres.begin(), nombres.end(), [&n](const char* x) { return n == QLatin1String(x); });
    };
    if (es({"varchar", "nvarchar"})) {
        // "(max)" is matched without regard to case, so "(MAX)" also gives text; any other length
        // is kept on varchar.
        if (a.compare(QLatin1String("(max)"), Qt::CaseInsensitive) == 0) return TipoPg{QStringLiteral("text"), true};
        return TipoPg{QStringLiteral("varchar") + a, true};
    }
    if (es({"char", "nchar"})) return TipoPg{QStringLiteral("char") + a, true};
    if (es({"text", "ntext"})) return TipoPg{QStringLiteral("text"), true};
    // The arguments are dropped here, so datetime2(7) also becomes timestamp(3), which keeps
    // milliseconds.
    if (es({"datetime", "datetime2"})) return TipoPg{QStringLiteral("timestamp(3)"), false, false, false, true};
    if (es({"smalldatetime"})) return TipoPg{QStringLiteral("timestamp(0)"), false, false, false, true};
    // These names are written back in lower case with their arguments, for example time(3).
    if (es({"date", "time", "timestamp"})) return TipoPg{n + a, false, false, false, true};
    if (es({"money"})) return TipoPg{QStringLiteral("numeric(19,4)")};
    if (es({"smallmoney"})) return TipoPg{QStringLiteral("numeric(10,4)")};
    if (es({"bit"})) return TipoPg{QStringLiteral("boolean"), false, true};
    if (es({"tinyint"})) return TipoPg{QStringLiteral("smallint"), false, false, true};
    // int, integer, smallint and bigint keep their lowered name and drop any arguments; esEntero
    // is set for them and for tinyint.
    if (es({"int", "integer", "smallint", "bigint"})) return TipoPg{n, false, false, true};
    if (es({"float"})) return TipoPg{QStringLiteral("double precision")};
    // real and boolean pass through by name; only decimal and numeric on the next line keep their
    // precision arguments.
    if (es({"real", "boolean"})) return TipoPg{n};
    if (es({"decimal", "numeric"})) return TipoPg{n + a};
    if (es({"image", "varbinary", "binary"})) return TipoPg{QStringLiteral("bytea")};
    if (es({"uniqueidentifier"})) return TipoPg{QStringLiteral("uuid")};
    // For an unknown name every caller leaves the tokens as written.
    return std::nullopt;
}

// The type written at token i (a name and, maybe, "(...)"): its last token.
long finDeTipo(const Tokens& t, long i) {
    // When the token after the name is "(", the result is its matching ")". Otherwise the name is
    // the whole type and i itself is returned; for "varchar ( 20 )" the result is the index of
    // ")".
    const long abre = sig(t, i);
    return esSimbolo(en(t, abre), "(") ? parejaDe(t, abre) : i;
}

// The text from the token after the name through fin. It is empty when fin is the name itself,
// that is, when there is no parenthesis.
QString argumentosDe(const Tokens& t, long nombre, long fin) { return fin > nombre ? unir(t, sig(t, nombre), fin + 1) : QString(); }

// An element of a CREATE TABLE list that starts with one of these words is a table-level clause,
// not a column, and definicionDeColumna leaves it alone.
bool esRestriccionDeTabla(const Token& k) {
    for (const char* p : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"}) {
        if (esPalabra(k, p)) return true;
    }
    return false;
}

// One column definition, tokens [a, b]: its type, collation, identity and bit default.
void definicionDeColumna(Tokens& t, long a, long b) {
    // The range is empty or is a constraint: nothing to do.
    if (a < 0 || a > b || esRestriccionDeTabla(en(t, a))) return;
    // The token after the column name is taken as its type.
    const long tipo = sig(t, a);
    // The type must be an unquoted word inside the element; a bracketed or quoted type name is not
    // rewritten.
    if (tipo < 0 || tipo > b || en(t, tipo).tipo != Token::Palabra) return;
    const long finTipo = finDeTipo(t, tipo);
    const std::optional<TipoPg> pg = tipoPg(en(t, tipo).texto, argumentosDe(t, tipo, finTipo));
    // With an unknown type the whole element stays as written, including any COLLATE, IDENTITY or
    // DEFAULT.
    if (!pg) return;
    bool conColacion = false;
    // From the end, so the indices before stay valid.
    for (long j = b; j > finTipo; --j) {
        const Token& k = en(t, j);
        // A COLLATE followed by a name has its name replaced in place. Case-sensitive (_CS) or
        // binary (BIN) names become "C", and every other name becomes kColacionPostgres.
        // conColacion then keeps the default collation from being added a second time at the end.
        if (esPalabra(k, "COLLATE") && esIdentificador(en(t, sig(t, j)))) {
            conColacion = true;
            const QString nombre = nombreDe(en(t, sig(t, j))).toUpper();
            const bool distingue = nombre.contains(QLatin1String("_CS")) || nombre.contains(QLatin1String("BIN"));
            // A one-for-one token swap, so the token count and the loop's index stay the same.
            t[static_cast<std::size_t>(sig(t, j))] = {Token::Palabra, distingue ? QStringLiteral("\"C\"")
                                                                                  : QString::fromLatin1(kColacionPostgres)};
        } else if (esPalabra(k, "AUTOINCREMENT")) {
            // AUTOINCREMENT is a single token, so an in-place swap is enough.
            t[static_cast<std::size_t>(j)] = {Token::Palabra, QStringLiteral("GENERATED BY DEFAULT AS IDENTITY")};
        } else if (esPalabra(k, "IDENTITY")) {
            // IDENTITY(seed, step) loses its arguments: the replacement runs from IDENTITY through
            // its matching ")". The tokens removed all lie at or after j, so the indices below j
            // that the loop still visits are unchanged.
            long hasta = j;
            if (esSimbolo(en(t, sig(t, j)), "(")) hasta = parejaDe(t, sig(t, j));
            reemplazar(t, j, hasta, {{Token::Palabra, QStringLiteral("GENERATED BY DEFAULT AS IDENTITY")}});
        } else if (pg->esBit && k.tipo == Token::Numero) {
            // A number in a bit column counts as a default when the word DEFAULT comes before it
            // once any "(" tokens are skipped, so both DEFAULT 1 and DEFAULT ((0)) match. Any
            // non-zero value becomes TRUE; for example, DEFAULT (1) becomes DEFAULT (TRUE).
            long d = ant(t, j);
            while (esSimbolo(en(t, d), "(")) d = ant(t, d);
            if (esPalabra(en(t, d), "DEFAULT")) {
                t[static_cast<std::size_t>(j)] = {Token::Palabra, k.texto.toDouble() != 0.0 ? QStringLiteral("TRUE")
                                                                                             : QStringLiteral("FALSE")};
            }
        }
    }
    // The type is replaced last because rewriting it first would shift the indices the loop above
    // walks. The name and its arguments become one token. A text column without its own COLLATE
    // gets kColacionPostgres, so nvarchar(50) becomes "varchar(50) COLLATE " followed by that
    // collation.
    QString texto = pg->texto;
    if (pg->esTexto && !conColacion) texto += QStringLiteral(" COLLATE ") + QString::fromLatin1(kColacionPostgres);
    reemplazar(t, tipo, finTipo, {{Token::Palabra, texto}});
}

// The top-level elements of [desde, hasta] separated by commas.
std::vector<std::pair<long, long>> porComas(const Tokens& t, long desde, long hasta) {
    // nivel counts parentheses, so commas inside "(19,4)" or inside a call do not split. Each pair
    // runs from the first meaningful token of a piece to the last one before its comma.
    std::vector<std::pair<long, long>> r;
    int nivel = 0;
    long inicio = desde;
    for (long j = desde; j <= hasta; ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        if (esSimbolo(k, ")")) --nivel;
        if (esSimbolo(k, ",") && nivel == 0) {
            r.emplace_back(inicio, ant(t, j));
            inicio = sig(t, j);
        }
    }
    // The piece after the last comma is added only when it starts inside the range; a trailing
    // comma with nothing after it adds no empty piece.
    if (inicio >= 0 && inicio <= hasta) r.emplace_back(inicio, hasta);
    return r;
}

// sig twice skips TABLE to reach the table name. The "(" after the name's last part opens the
// column list. Columns are rewritten last to first, so the ranges elementos gave for earlier
// columns stay valid.
void tablaCreada(Tokens& t, long create) {
    long nombre = sig(t, sig(t, create));
    if (!esIdentificador(en(t, nombre))) return;
    const long abre = sig(t, ultimaParte(t, nombre));
    if (!esSimbolo(en(t, abre), "(")) return;
    const auto columnas = elementos(t, abre, parejaDe(t, abre));
    for (auto it = columnas.rbegin(); it != columnas.rend(); ++it) definicionDeColumna(t, it->first, it->second);
}

// Handles ALTER TABLE name ADD a list of columns up to the end of the statement.
void columnasAgregadasPg(Tokens& t, long alter) {
    const long nombre = sig(t, sig(t, alter));
    if (!esIdentificador(en(t, nombre))) return;
    const long add = sig(t, ultimaParte(t, nombre));
    if (!esPalabra(en(t, add), "ADD")) return;
    const long fin = ant(t, finDeSentencia(t, add));
    auto partes = porComas(t, sig(t, add), fin);
    // Pieces are handled last to first. Every piece except the first gets its own "ADD " once it
    // has been rewritten, so "ADD a int, b bit" becomes "ADD a int, ADD b boolean". Inserting at a
    // piece's start leaves the earlier pieces' indices alone.
    for (std::size_t k = partes.size(); k-- > 0;) {
        long a = partes[k].first;
        // An optional COLUMN word is stepped over for the definition but stays in the text.
        if (esPalabra(en(t, a), "COLUMN")) a = sig(t, a);
        definicionDeColumna(t, a, partes[k].second);
        if (k > 0) insertar(t, partes[k].first, {Token::Palabra, QStringLiteral("ADD ")});
    }
}

// SQL Server's conversion to a whole number: a number loses its decimals (PostgreSQL
// would round), a text of blanks is 0; `%2` is the value, `tipo` PostgreSQL's type.
QString enteroComoSqlServer(const QString& tipo) {
    // A bit column (boolean here) reads as 1 or 0, as SQL Server's bit does.
    return QStringLiteral("CAST(TRUNC(CAST(CASE WHEN CAST(%2 AS TEXT) COLLATE \"C\" ~ '^\\s*$' THEN '0' WHEN CAST(%2 AS TEXT) "
                          "COLLATE \"C\" = 'true' THEN '1' WHEN CAST(%2 AS TEXT) COLLATE \"C\" = 'false' THEN '0' ELSE "
                          "CAST(%2 AS TEXT) END AS NUMERIC)) AS ") +
           tipo + u')';
}

// CAST(x AS type): the type.
void tipoDeCast(Tokens& t, long abre, long cierra) {
    // Looks for the last AS at depth zero between the parentheses. Nested parentheses are tracked,
    // so in CAST(CAST(x AS int) AS varchar) the outer AS is the one found.
    int nivel = 0;
    long as = -1;
    for (long j = abre + 1; j < cierra; ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        if (esSimbolo(k, ")")) --nivel;
        if (nivel == 0 && esPalabra(k, "AS")) as = j;
    }
    const long tipo = sig(t, as);
    // No AS at depth zero, or a type that is not a plain word: the CAST stays as written.
    if (as < 0 || en(t, tipo).tipo != Token::Palabra) return;
    const long fin = finDeTipo(t, tipo);
    const auto pg = tipoPg(en(t, tipo).texto, argumentosDe(t, tipo, fin));
    if (!pg) return;
    if (pg->esEntero) {
        // CAST(x AS INT) -> the whole-number conversion of x
        const Tokens valor = trozo(t, abre + 1, as - 1);
        reemplazar(t, ant(t, abre), cierra, armar(enteroComoSqlServer(pg->texto), {Tokens{}, valor}));
        return;
    }
    // Any other known type swaps only the type tokens: CAST(d AS datetime) becomes CAST(d AS
    // timestamp(3)).
    reemplazar(t, tipo, fin, {{Token::Palabra, pg->texto}});
}

// A definition whose text holds no query: CREATE VIEW's body is one, rewritten as any.
bool definicionSinConsulta(const Tokens& t, long desde) {
    // True only for a statement that esDefinicion accepts and that is not CREATE VIEW. sig(t,
    // desde - 1) is the statement's first meaningful token. The two passes that call this skip the
    // statements it accepts.
    if (!esDefinicion(t, desde)) return false;
    const long primera = sig(t, desde - 1);
    return !(esPalabra(en(t, primera), "CREATE") && esPalabra(en(t, sig(t, primera)), "VIEW"));
}

// True when no meaningful token comes before i, or when the one before is ";". tiposPostgres uses
// it so that only a CREATE or ALTER TABLE that opens a statement is rewritten.
bool empiezaSentencia(const Tokens& t, long i) {
    const long a = ant(t, i);
    return a < 0 || esSimbolo(en(t, a), ";");
}

// Maps SQL Server CONVERT style numbers to PostgreSQL TO_CHAR and TO_TIMESTAMP templates, for
// example 103 to DD/MM/YYYY. An unknown style returns nullptr, and the caller then writes a plain
// cast.
const char* formatoDeEstilo(int estilo) {
    switch (estilo) {
    case 1: return "MM/DD/YY";
    case 3: return "DD/MM/YY";
    case 23: return "YYYY-MM-DD";
    case 101: return "MM/DD/YYYY";
    case 103: return "DD/MM/YYYY";
    case 104: return "DD.MM.YYYY";
    case 105: return "DD-MM-YYYY";
    case 108: return "HH24:MI:SS";
    case 111: return "YYYY/MM/DD";
    case 112: return "YYYYMMDD";
    case 120: return "YYYY-MM-DD HH24:MI:SS";
    case 121: return "YYYY-MM-DD HH24:MI:SS.MS";
    default: return nullptr;
    }
}

// CONVERT(type, x[, style]) as PostgreSQL writes it; nothing for a type it does not know.
std::optional<QString> patronConvert(const Tokens& tipo, const Tokens& estilo) {
    // The first non-padding token of the type is its name, and everything after it is joined as
    // the arguments: "varchar ( 10 )" gives varchar and "(10)".
    QString nombre;
    QString argumentos;
    for (const Token& k : tipo) {
        if (esRelleno(k)) continue;
        if (nombre.isEmpty()) nombre = k.texto;
        else argumentos += k.texto;
    }
    std::optional<TipoPg> pg = tipoPg(nombre, argumentos);
    if (!pg) return std::nullopt;
    // A text type written without a length gets (30); a type whose result is text is left as it
    // is.
    if (pg->esTexto && argumentos.isEmpty() && !pg->texto.startsWith(QLatin1String("text"))) pg->texto += QStringLiteral("(30)");
    bool conEstilo = false;
    // The style is joined, stripped of blanks and read as an int. conEstilo is false when there is
    // no style or when it is not a literal number, and then no format is used.
    const int n = sinBlancos(unir(estilo, 0, static_cast<long>(estilo.size()))).toInt(&conEstilo);
    const char* formato = conEstilo ? formatoDeEstilo(n) : nullptr;
    if (pg->esTexto) {
        // arg fills %1, the lowest placeholder, and leaves %2 for armar. CONVERT(varchar(10), d,
        // 103) becomes CAST(TO_CHAR(CAST(d AS timestamp), 'DD/MM/YYYY') AS varchar(10)). %2 is
        // args[1], the value; args[0] is the type itself.
        if (formato) return QStringLiteral("CAST(TO_CHAR(CAST(%2 AS timestamp), '%1') AS ").arg(QLatin1String(formato)) + pg->texto + u')';
        return QStringLiteral("CAST(%2 AS ") + pg->texto + u')';
    }
    if (pg->esFecha) {
        // Only styles 101, 1, 112 and 111 are parsed with TO_TIMESTAMP when converting to a date;
        // every other style, and no style, gives a plain cast.
        if (formato && (n == 101 || n == 1 || n == 112 || n == 111)) {
            return QStringLiteral("CAST(TO_TIMESTAMP(CAST(%2 AS TEXT), '%1') AS ").arg(QLatin1String(formato)) + pg->texto + u')';
        }
        return QStringLiteral("CAST(%2 AS ") + pg->texto + u')';
    }
    // Any non-zero number converts to true.
    if (pg->esBit) return QStringLiteral("(CAST(%2 AS NUMERIC) <> 0)");
    if (pg->esEntero) return enteroComoSqlServer(pg->texto);
    return QStringLiteral("CAST(%2 AS ") + pg->texto + u')';
}

// ---- DATEADD, DATEDIFF, DATEPART ----
// SQL Server's answers: a count added as a whole number (a month past the end of the next
// one ends on its last day, as PostgreSQL's interval does); DATEDIFF counts the boundaries
// crossed (midnights, first days of months, Sundays for weeks), never whole spans; weeks
// and week days start on Sunday (SET DATEFIRST 7, the server's usual setting).

std::optional<QString> patronDateadd(ParteFecha parte) {
    // Quarters are counted as 3 months and weeks as 7 days. Day of year, day and week day all add
    // days.
    const char* unidad = nullptr;
    int factor = 1;
    switch (parte) {
    case ParteFecha::Anio: unidad = "year"; break;
    case ParteFecha::Trimestre: unidad = "month"; factor = 3; break;
    case ParteFecha::Mes: unidad = "month"; break;
    case ParteFecha::DiaDelAnio: case ParteFecha::Dia: case ParteFecha::DiaDeSemana: unidad = "day"; break;
    case ParteFecha::Semana: unidad = "day"; factor = 7; break;
    case ParteFecha::Hora: unidad = "hour"; break;
    case ParteFecha::Minuto: unidad = "minute"; break;
    case ParteFecha::Segundo: unidad = "second"; break;
    case ParteFecha::Milisegundo: unidad = "millisecond"; break;
    case ParteFecha::Ninguna: return std::nullopt;
    }
    // arg(factor) fills %1. The three-string arg then maps %2 and %3 back to themselves and %4 to
    // the unit, which leaves %2 (the count, args[1]) and %3 (the date, args[2]) for armar. TRUNC
    // before the integer cast drops fractions, so a count of 1.9 days adds one day.
    return QStringLiteral("CAST(CAST(%3 AS timestamp) + CAST(TRUNC(%2) AS INTEGER) * %1 * INTERVAL '1 %4' AS timestamp(3))")
        .arg(factor)
        .arg(QStringLiteral("%2"), QStringLiteral("%3"), QLatin1String(unidad));
}

std::optional<QString> patronDatediff(ParteFecha parte) {
    // $A is the start (args[1]) and $B the end (args[2]), each cast to timestamp. The whole
    // expression is then cast to INTEGER. For years, 2023-12-31 to 2024-01-01 gives 1.
    const auto de = [](const char* expresion) {
        return QStringLiteral("CAST((%1) AS INTEGER)")
            .arg(QString::fromLatin1(expresion)
                     .replace(QLatin1String("$A"), QLatin1String("CAST(%2 AS timestamp)"))
                     .replace(QLatin1String("$B"), QLatin1String("CAST(%3 AS timestamp)")));
    };
    switch (parte) {
    case ParteFecha::Anio: return de("EXTRACT(YEAR FROM $B) - EXTRACT(YEAR FROM $A)");
    case ParteFecha::Trimestre:
        return de("(EXTRACT(YEAR FROM $B) * 4 + EXTRACT(QUARTER FROM $B)) - (EXTRACT(YEAR FROM $A) * 4 + EXTRACT(QUARTER FROM $A))");
    case ParteFecha::Mes:
        return de("(EXTRACT(YEAR FROM $B) * 12 + EXTRACT(MONTH FROM $B)) - (EXTRACT(YEAR FROM $A) * 12 + EXTRACT(MONTH FROM $A))");
    // Subtracting two dates gives whole days in PostgreSQL, that is, the midnights crossed.
    case ParteFecha::DiaDelAnio: case ParteFecha::Dia: case ParteFecha::DiaDeSemana: return de("CAST($B AS date) - CAST($A AS date)");
    // 1900-01-07 was a Sunday.
    case ParteFecha::Semana:
        // FLOOR also rounds dates before 1900 down. From Saturday 1900-01-13 to Sunday 1900-01-14
        // it gives floor(7/7) - floor(6/7) = 1.
        return de("FLOOR((CAST($B AS date) - DATE '1900-01-07') / 7.0) - FLOOR((CAST($A AS date) - DATE '1900-01-07') / 7.0)");
    // Both ends are cut to the hour before their difference in seconds is divided, so 10:59 to
    // 11:01 counts 1.
    case ParteFecha::Hora: return de("EXTRACT(EPOCH FROM DATE_TRUNC('hour', $B) - DATE_TRUNC('hour', $A)) / 3600");
    case ParteFecha::Minuto: return de("EXTRACT(EPOCH FROM DATE_TRUNC('minute', $B) - DATE_TRUNC('minute', $A)) / 60");
    case ParteFecha::Segundo: return de("EXTRACT(EPOCH FROM DATE_TRUNC('second', $B) - DATE_TRUNC('second', $A))");
    // Milliseconds are not cut to a boundary: the exact difference, rounded.
    case ParteFecha::Milisegundo: return de("ROUND(EXTRACT(EPOCH FROM $B - $A) * 1000)");
    case ParteFecha::Ninguna: break;
    }
    return std::nullopt;
}

std::optional<QString> patronDatepart(ParteFecha parte) {
    // $F is args[1], the date, cast to timestamp; args[0] names the part.
    const auto de = [](const char* expresion) {
        return QStringLiteral("CAST((%1) AS INTEGER)")
            .arg(QString::fromLatin1(expresion).replace(QLatin1String("$F"), QLatin1String("CAST(%2 AS timestamp)")));
    };
    switch (parte) {
    case ParteFecha::Anio: return de("EXTRACT(YEAR FROM $F)");
    case ParteFecha::Trimestre: return de("EXTRACT(QUARTER FROM $F)");
    case ParteFecha::Mes: return de("EXTRACT(MONTH FROM $F)");
    case ParteFecha::DiaDelAnio: return de("EXTRACT(DOY FROM $F)");
    case ParteFecha::Dia: return de("EXTRACT(DAY FROM $F)");
    // The day of week of January 1 (0 for Sunday) shifts the count, so week 1 ends on the first
    // Saturday. If January 1 is a Saturday (DOW 6), it is in week floor((0 + 6) / 7) + 1 = 1, and
    // Sunday January 2 is in week floor((1 + 6) / 7) + 1 = 2.
    case ParteFecha::Semana: return de("FLOOR((EXTRACT(DOY FROM $F) - 1 + EXTRACT(DOW FROM DATE_TRUNC('year', $F))) / 7) + 1");
    // PostgreSQL's DOW runs 0..6 from Sunday, so adding 1 gives 1..7 with Sunday as 1.
    case ParteFecha::DiaDeSemana: return de("EXTRACT(DOW FROM $F) + 1");
    case ParteFecha::Hora: return de("EXTRACT(HOUR FROM $F)");
    case ParteFecha::Minuto: return de("EXTRACT(MINUTE FROM $F)");
    case ParteFecha::Segundo: return de("FLOOR(EXTRACT(SECOND FROM $F))");
    // MILLISECONDS includes the whole seconds times 1000, which is taken off again: at 12.345 s,
    // 12345 - 12 * 1000 = 345.
    case ParteFecha::Milisegundo: return de("FLOOR(EXTRACT(MILLISECONDS FROM $F)) - FLOOR(EXTRACT(SECOND FROM $F)) * 1000");
    case ParteFecha::Ninguna: break;
    }
    return std::nullopt;
}

// ISDATE: 1 for a text in a form the file's engine reads as a date (yyyy-mm-dd,
// yyyymmdd, dd/mm/yyyy, each with an optional time) that names a real day and time. The
// parts are read by regular expressions into [year, month, day, hour, minute, second]
// and checked as numbers: a cast that could fail would be the server's error, and a
// constant argument is worked out while the statement is planned.
QString patronIsdate() {
    // COALESCE takes the first of three forms that matches. The first two give their groups in the
    // order year, month, day, hour, minute, second. The third, dd/mm/yyyy, is reordered into that
    // order by ARRAY[r[3], r[2], r[1], ...]. Optional groups that did not match are NULL, and no
    // match at all leaves f NULL.
    const QString partes = QStringLiteral(
        R"(COALESCE(REGEXP_MATCH(v, '^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$'), )"
        R"(REGEXP_MATCH(v, '^\s*(\d{4})(\d{2})(\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$'), )"
        R"((SELECT CASE WHEN r IS NULL THEN NULL ELSE ARRAY[r[3], r[2], r[1], r[4], r[5], r[6]] END FROM )"
        R"(REGEXP_MATCH(v, '^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$') AS r)))");
    const QString a = QStringLiteral("CAST(f[1] AS INTEGER)"), m = QStringLiteral("CAST(f[2] AS INTEGER)");
    // The leap year rule: 2000 gives 29 and 1900 gives 28.
    const QString ultimoDia = QStringLiteral("CASE WHEN %2 = 2 THEN CASE WHEN (%1 % 4 = 0 AND %1 % 100 <> 0) OR %1 % 400 = 0 "
                                             "THEN 29 ELSE 28 END WHEN %2 IN (4, 6, 9, 11) THEN 30 ELSE 31 END")
                                  .arg(a, m);
    // A missing match, a year below 1 or a month outside 1..12 gives 0 before the day is checked
    // against ultimoDia. '2023-02-29' therefore gives 0. The value's slot is written as $VALOR and
    // only becomes %1 after arg has run, because a %1 in the template would have been filled with
    // the year expression.
    return QStringLiteral("(SELECT CASE WHEN f IS NULL OR %1 < 1 OR %2 NOT BETWEEN 1 AND 12 THEN 0 WHEN CAST(f[3] AS INTEGER) "
                          "BETWEEN 1 AND %3 AND COALESCE(CAST(f[4] AS INTEGER), 0) <= 23 AND COALESCE(CAST(f[5] AS INTEGER), "
                          "0) <= 59 AND COALESCE(CAST(f[6] AS INTEGER), 0) <= 59 THEN 1 ELSE 0 END FROM (SELECT %4 AS f "
                          "FROM (SELECT CAST($VALOR AS TEXT) AS v) AS isdate_v) AS isdate_f)")
        .arg(a, m, ultimoDia, partes)
        .replace(QLatin1String("$VALOR"), QLatin1String("%1"));
}

// The pattern for a call, or nothing when it stays as written.
std::optional<QString> patronDe(const QString& nombre, const std::vector<Tokens>& args) {
    // Each rule matches a name together with an argument count; any other count leaves the call as
    // written. In the patterns, %n is args[n - 1], filled in by armar.
    const QString n = nombre.toUpper();
    const std::size_t k = args.size();
    const QString icu = QString::fromLatin1(kIcu);
    if (n == QLatin1String("ISNULL") && k == 2) return QStringLiteral("COALESCE(%1, %2)");
    // RTRIM comes first so trailing blanks are not counted: 'ab  ' gives 2.
    if (n == QLatin1String("LEN") && k == 1) return QStringLiteral("LENGTH(RTRIM(CAST(%1 AS TEXT)))");
    if (n == QLatin1String("CHARINDEX") && k == 2) {
        // CHARINDEX(find, text): both sides are lowered in the ICU collation and passed to STRPOS
        // in the order (text, find). An empty text to find gives 0.
        return QStringLiteral("(CASE WHEN CAST(%1 AS TEXT) = '' THEN 0 ELSE STRPOS(LOWER(CAST(%2 AS TEXT) COLLATE ") + icu +
               QStringLiteral("), LOWER(CAST(%1 AS TEXT) COLLATE ") + icu + QStringLiteral(")) END)");
    }
    if (n == QLatin1String("CHARINDEX") && k == 3) {
        // The search starts at GREATEST(start, 1). A miss becomes NULL through NULLIF, so the
        // start - 1 offset can be added to a hit and COALESCE then turns a miss back into 0.
        // CHARINDEX('b', 'abcb', 3) searches 'cb', finds it at 2 and returns 2 + 3 - 1 = 4.
        return QStringLiteral("(CASE WHEN CAST(%1 AS TEXT) = '' THEN 0 ELSE COALESCE(NULLIF(STRPOS(SUBSTR(LOWER(CAST(%2 AS "
                              "TEXT) COLLATE ") + icu + QStringLiteral("), GREATEST(%3, 1)), LOWER(CAST(%1 AS TEXT) COLLATE ") +
               icu + QStringLiteral(")), 0) + GREATEST(%3, 1) - 1, 0) END)");
    }
    if (n == QLatin1String("VAL") && k == 1) {
        // The leading number of the text is read, or '0' when there is none: ' 12.5abc' gives 12.5
        // and 'abc' gives 0.
        return QStringLiteral("CAST(COALESCE(SUBSTRING(CAST(%1 AS TEXT) COLLATE \"C\" FROM "
                              "'^\\s*([-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?)'), '0') AS DOUBLE PRECISION)");
    }
    // SQL Server's REPLACE finds the text without regard to letter case. PostgreSQL's heeds
    // it and searches no nondeterministic collation: a case-insensitive regular expression
    // in the deterministic ICU one, the text to find escaped (every sign before it), the
    // replacement's backslashes doubled; an empty text to find changes nothing. The result
    // compares again in the columns' collation.
    if (n == QLatin1String("REPLACE") && k == 3) {
        return QStringLiteral("((CASE WHEN CAST(%2 AS TEXT) = '' THEN CAST(%1 AS TEXT) ELSE REGEXP_REPLACE(CAST(%1 AS "
                              "TEXT) COLLATE ") +
               icu +
               QStringLiteral(", REGEXP_REPLACE(CAST(%2 AS TEXT) COLLATE ") + icu +
               QStringLiteral(", '(\\W)', '\\\\\\1', 'g'), REPLACE(CAST(%3 AS TEXT) COLLATE ") + icu +
               QStringLiteral(", '\\', '\\\\'), 'gi') END) COLLATE ") +
               QString::fromLatin1(kColacionPostgres) + u')';
    }
    // A negative length is SQL Server's error; PostgreSQL would count it from the other end.
    for (const char* lado : {"LEFT", "RIGHT"}) {
        // arg puts the function name in %1 and renumbers the value and the length to %1 and %2, so
        // the result reads LEFT(CAST(%1 AS TEXT), CASE WHEN %2 < 0 ...). Two-argument LEFT and
        // RIGHT return here, so the loop below only sees them with other argument counts.
        if (n == QLatin1String(lado) && k == 2) {
            // The error is a failed conversion of its text; clock_timestamp(), which is never
            // constant, keeps the server from raising it while planning a call that would not.
            return QStringLiteral("%1(CAST(%2 AS TEXT), CASE WHEN %3 < 0 THEN CAST(CASE WHEN clock_timestamp() IS NOT NULL "
                                  "THEN 'Invalid length parameter passed to the %1 function.' END AS INTEGER) ELSE %3 END)")
                .arg(n, QStringLiteral("%1"), QStringLiteral("%2"));
        }
    }
    // SQL Server turns a number into text for the text functions; PostgreSQL has none
    // for numbers. A text column keeps its collation through the CAST.
    for (const char* texto : {"LTRIM", "RTRIM", "LEFT", "RIGHT", "SUBSTRING", "UPPER", "LOWER"}) {
        if (n == QLatin1String(texto) && k >= 1) {
            // The name takes %1 and the first argument becomes a CAST of %1. The other arguments
            // follow unchanged as %2..%k, so SUBSTRING(x, 2, 3) becomes SUBSTRING(CAST(%1 AS
            // TEXT), %2, %3).
            QString p = QStringLiteral("%1(CAST(%2 AS TEXT)").arg(n, QStringLiteral("%1"));
            for (std::size_t j = 2; j <= k; ++j) p += QStringLiteral(", %") + QString::number(j);
            return p + u')';
        }
    }
    // Cast to timestamp(3), the precision the datetime mapping uses.
    if (n == QLatin1String("GETDATE") && k == 0) return QStringLiteral("CAST(statement_timestamp() AS timestamp(3))");
    for (const char* parte : {"DAY", "MONTH", "YEAR"}) {
        if (n == QLatin1String(parte) && k == 1) {
            return QStringLiteral("CAST(EXTRACT(%1 FROM CAST(%2 AS timestamp)) AS INTEGER)").arg(QLatin1String(parte), QStringLiteral("%1"));
        }
    }
    // args[0] is the target type and args[2], when present, is the style.
    if (n == QLatin1String("CONVERT") && (k == 2 || k == 3)) return patronConvert(args[0], k == 3 ? args[2] : Tokens{});
    if ((n == QLatin1String("DATEADD") || n == QLatin1String("DATEDIFF")) && k == 3) {
        // parteFecha reads the unit from the first argument's text. ParteFecha::Ninguna makes both
        // patterns return nothing, and the call stays as written.
        const ParteFecha parte = parteFecha(unir(args[0], 0, static_cast<long>(args[0].size())));
        return n == QLatin1String("DATEADD") ? patronDateadd(parte) : patronDatediff(parte);
    }
    if (n == QLatin1String("DATEPART") && k == 2) return patronDatepart(parteFecha(unir(args[0], 0, static_cast<long>(args[0].size()))));
    if (n == QLatin1String("ISDATE") && k == 1) return patronIsdate();
    // PostgreSQL rounds to a place only a NUMERIC, and has no third argument (cut).
    if (n == QLatin1String("ROUND") && k == 2) return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)");
    if (n == QLatin1String("ROUND") && k == 3) {
        // A non-zero third argument truncates instead of rounding: ROUND(2.567, 2, 1) gives 2.56.
        return QStringLiteral("(CASE WHEN %3 <> 0 THEN TRUNC(CAST(%1 AS NUMERIC), %2) ELSE ROUND(CAST(%1 AS NUMERIC), %2) END)");
    }
    // A negative count gives NULL, as SQL Server's.
    if (n == QLatin1String("REPLICATE") && k == 2) {
        // The count is truncated to a whole number before REPEAT.
        return QStringLiteral("(CASE WHEN %2 < 0 THEN NULL ELSE REPEAT(CAST(%1 AS TEXT), CAST(TRUNC(%2) AS INTEGER)) END)");
    }
    return std::nullopt;
}

}  // namespace

// Starting at the next-to-last token and walking back, a blank is put between E and a string,
// between U& and a quoted token, and after a $ that is followed by anything except a number or
// padding. PostgreSQL then reads these as separate tokens rather than as an escape string, a
// Unicode escape or a dollar-quote tag, while a parameter such as $1 is kept. Walking backwards
// keeps the unvisited indices valid, and fewer than two tokens means nothing runs.
void sinLecturasPropias(Tokens& t) {
    for (long i = static_cast<long>(t.size()) - 2; i >= 0; --i) {
        const Token& k = t[static_cast<std::size_t>(i)];
        const Token& siguiente = t[static_cast<std::size_t>(i + 1)];
        const bool comilla = siguiente.tipo == Token::Cadena || siguiente.tipo == Token::Comillas;
        const bool escape = (esPalabra(k, "E") && siguiente.tipo == Token::Cadena) ||
                            (esSimbolo(k, "&") && comilla && esPalabra(en(t, i - 1), "U")) ||
                            (esSimbolo(k, "$") && siguiente.tipo != Token::Numero && !esRelleno(siguiente));
        if (escape) insertar(t, i + 1, {Token::Blanco, QStringLiteral(" ")});
    }
}

void tiposPostgres(Tokens& t) {
    // COLLATE NOCASE (the embedded schema's) and SQL Server's collations, wherever they stand.
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        const long c = sig(t, i);
        if (!esPalabra(t[static_cast<std::size_t>(i)], "COLLATE") || !esIdentificador(en(t, c))) continue;
        const QString nombre = nombreDe(en(t, c)).toUpper();
        if (nombre == QLatin1String("NOCASE") || nombre.contains(QLatin1String("_CI"))) {
            t[static_cast<std::size_t>(c)] = {Token::Palabra, QString::fromLatin1(kColacionPostgres)};
        } else if (nombre.contains(QLatin1String("_CS")) || nombre.contains(QLatin1String("BIN"))) {
            t[static_cast<std::size_t>(c)] = {Token::Palabra, QStringLiteral("\"C\"")};
        }
    }
    // Statements are walked from the end, so a rewrite that changes the token count only moves
    // tokens that have already been visited.
    for (long i = static_cast<long>(t.size()) - 1; i >= 0; --i) {
        const Token& k = t[static_cast<std::size_t>(i)];
        if (esPalabra(k, "CREATE") && esPalabra(en(t, sig(t, i)), "TABLE") && empiezaSentencia(t, i)) {
            tablaCreada(t, i);
        } else if (esPalabra(k, "ALTER") && esPalabra(en(t, sig(t, i)), "TABLE") && empiezaSentencia(t, i)) {
            columnasAgregadasPg(t, i);
        }
    }
}

namespace {

// A literal that is an item of an IN (...) list: compared as much as one beside "=".
bool itemDeListaIn(const Tokens& t, long i) {
    // The literal must stand between "(" or "," and ")" or ",". The walk back then counts nested
    // parentheses to find the "(" that encloses it. x IN ('a', 'b') gives true; f('a', 'b') gives
    // false.
    const Token& antes = en(t, ant(t, i));
    const Token& despues = en(t, sig(t, i));
    if (!(esSimbolo(antes, "(") || esSimbolo(antes, ",")) || !(esSimbolo(despues, ")") || esSimbolo(despues, ","))) {
        return false;
    }
    int nivel = 0;
    for (long j = ant(t, i); j >= 0; j = ant(t, j)) {
        const Token& k = en(t, j);
        if (esSimbolo(k, ")")) {
            ++nivel;
        } else if (esSimbolo(k, "(")) {
            // nivel is zero only at the "(" that encloses i; the post-decrement lets deeper "("
            // tokens close the ")" tokens counted before them.
            if (nivel-- == 0) return esPalabra(en(t, ant(t, j)), "IN");
        }
    }
    return false;
}

}  // namespace

void textosSinBlancosFinales(Tokens& t) {
    // Trailing blanks are trimmed from literals that are compared or listed in IN, since SQL
    // Server ignores them in comparisons: 'ab ' = 'ab' is true there. asignaciones marks the
    // operators that are assignments, so SET x = 'a ' keeps its blank.
    const std::vector<bool> asignacion = asignaciones(t);
    std::vector<long> aComparar;  // a text compared with another text: no column gives the collation
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        const long hasta = finDeSentencia(t, desde);
        if (!definicionSinConsulta(t, desde)) {
            for (long i = desde; i < hasta; ++i) {
                Token& k = t[static_cast<std::size_t>(i)];
                if (k.tipo != Token::Cadena) continue;
                const long a = ant(t, i);
                const bool compara = (esComparacion(en(t, a)) && !asignacion[static_cast<std::size_t>(a)]) ||
                                     esComparacion(en(t, sig(t, i))) || itemDeListaIn(t, i);
                if (!compara) continue;
                const long op = sig(t, i);
                // Only the left literal of 'a' = 'b' is recorded; one cast on that side is enough.
                if (esComparacion(en(t, op)) && en(t, sig(t, op)).tipo == Token::Cadena) aComparar.push_back(i);
                if (esMarcaDeValor(k.texto)) {  // a value taken out: trimmed as it goes in
                    k.texto = marcaSinBlancosFinales(k.texto);
                    continue;
                }
                // The quotes are taken off, trailing spaces are chopped and the quotes are put
                // back: 'ab  ' becomes 'ab', and '   ' becomes ''.
                QString dentro = k.texto.mid(1, k.texto.size() - 2);
                while (dentro.endsWith(u' ')) dentro.chop(1);
                k.texto = u'\'' + dentro + u'\'';
            }
        }
        desde = hasta + 1;
    }
    // The recorded literals are wrapped from last to first. Within one literal, the text after it
    // goes in before the text in front of it, so *i + 1 is still right. The result is CAST('a' AS
    // TEXT) COLLATE ... = 'b'.
    for (auto i = aComparar.rbegin(); i != aComparar.rend(); ++i) {
        insertar(t, *i + 1, {Token::Palabra, QStringLiteral(" AS TEXT) COLLATE ") + QString::fromLatin1(kColacionPostgres)});
        insertar(t, *i, {Token::Palabra, QStringLiteral("CAST(")});
    }
}

// A number compared with a boolean column, or inserted into one, becomes (n <> 0): activo = 1
// becomes activo = (1 <> 0). The pass returns at once without a schema source or without any
// number. elEsquema calls fuente at most once and only when needed, and a null schema skips every
// lookup.
void logicosPostgres(Tokens& t, const FuenteEsquema& fuente) {
    if (!fuente || std::none_of(t.begin(), t.end(), [](const Token& k) { return k.tipo == Token::Numero; })) return;
    const EsquemaFechas* esquema = nullptr;
    bool pedido = false;
    auto elEsquema = [&]() {
        if (!pedido) {
            esquema = fuente();
            pedido = true;
        }
        return esquema;
    };
    std::vector<long> marcas;
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        const long hasta = finDeSentencia(t, desde);
        if (!definicionSinConsulta(t, desde)) {
            std::optional<TablasDeSentencia> tablas;
            for (long i = desde; i < hasta; ++i) {
                if (t[static_cast<std::size_t>(i)].tipo != Token::Numero) continue;
                std::optional<Referencia> ref;
                // A number after an operator is matched to the reference ending just before the
                // operator; a number before an operator is matched to the reference starting after
                // it. This covers both t.activo = 1 and 1 = activo.
                if (esComparacion(en(t, ant(t, i)))) ref = referenciaQueTerminaEn(t, ant(t, ant(t, i)));
                else if (esComparacion(en(t, sig(t, i)))) ref = referenciaQueEmpiezaEn(t, sig(t, sig(t, i)));
                if (!ref || !elEsquema()) continue;
                // The statement's tables are worked out once, on the first number that needs them.
                if (!tablas) tablas = tablasDe(t, desde, hasta);
                if (esColumnaDe(*tablas, *esquema, ref->calificador, ref->columna, &EsquemaFechas::esLogico)) marcas.push_back(i);
            }
            // INSERT INTO T [(columns)] VALUES (...): each lone number meets the column at its position.
            const long ins = sig(t, desde - 1);
            // sig(t, desde - 1) is the statement's first meaningful token.
            if (esPalabra(en(t, ins), "INSERT") && elEsquema()) {
                valoresDeInsert(t, ins, *esquema, [&](const QString& tabla, const QString& columna, long a) {
                    if (en(t, a).tipo == Token::Numero && !columna.isEmpty() && esquema->esLogico(tabla, columna)) {
                        marcas.push_back(a);
                    }
                });
            }
        }
        desde = hasta + 1;
    }
    // One number can be found by both the comparison path and the INSERT path, so duplicates are
    // removed before the rewrite. Each swap keeps the token count, so the order of the swaps does
    // not matter.
    std::sort(marcas.begin(), marcas.end());
    marcas.erase(std::unique(marcas.begin(), marcas.end()), marcas.end());
    for (long i : marcas) {
        Token& k = t[static_cast<std::size_t>(i)];
        k = {Token::Palabra, QStringLiteral("(%1 <> 0)").arg(k.texto)};
    }
}

namespace {

// A LIKE pattern written as a literal that holds a bracket class ([a-c], [^a], [%]):
// the same match as a regular expression, in lower case; nothing for any other pattern.
std::optional<QString> regexDeLike(const Token& patron) {
    // Only a string literal holding "[" is handled. The quotes are taken off, doubled quotes are
    // undone and the text is lowered, because the searched side is lowered too. % becomes .*, _
    // becomes ".", and every other regex metacharacter is escaped. The result is anchored with ^
    // and $ and quoted again with its quotes doubled.
    if (patron.tipo != Token::Cadena || !patron.texto.contains(u'[')) return std::nullopt;
    const QString p = patron.texto.mid(1, patron.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'")).toLower();
    QString r = QStringLiteral("^");
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'%') {
            r += QLatin1String(".*");
        } else if (c == u'_') {
            r += u'.';
        } else if (c == u'[') {
            // The search for "]" starts at i + 2, so a "]" right after "[" is a member of the
            // class: "[]a]" matches "]" or "a". A "-" is not escaped, so ranges survive: '[a-c]%'
            // becomes '^[a-c].*$', and '[%]' matches a literal percent sign.
            const qsizetype cierra = p.indexOf(u']', i + 2);
            // An unclosed bracket gives no regular expression, and the ordinary LIKE rewrite below
            // runs.
            if (cierra < 0) return std::nullopt;
            QString clase = p.mid(i + 1, cierra - i - 1);
            const bool negada = clase.startsWith(u'^');
            if (negada) clase.remove(0, 1);
            r += negada ? QLatin1String("[^") : QLatin1String("[");
            for (QChar d : clase) {
                if (d == u'\\' || d == u'[' || d == u']' || d == u'^') r += u'\\';
                r += d;
            }
            r += u']';
            i = cierra;
        } else {
            if (QStringLiteral("\\.+*?(){}|^$").contains(c)) r += u'\\';
            r += c;
        }
    }
    r += u'$';
    return u'\'' + r.replace(u'\'', QLatin1String("''")) + u'\'';
}

}  // namespace

void likePostgres(Tokens& t) {
    // At depth zero, these words, a ";", a "," or an unmatched ")" end the pattern expression that
    // follows LIKE.
    static const char* const limites[] = {"AND", "OR", "ESCAPE", "ORDER", "GROUP", "HAVING", "UNION", "THEN", "WHEN",
                                          "ELSE", "END", "WHERE", "EXCEPT", "INTERSECT", "LIMIT"};
    const QString icu = QString::fromLatin1(kIcu);
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (!esPalabra(t[static_cast<std::size_t>(i)], "LIKE")) continue;
        long e = ant(t, i);
        const long negacion = esPalabra(en(t, e), "NOT") ? e : -1;
        if (negacion >= 0) e = ant(t, e);
        long inicio = -1;
        const Token& k = en(t, e);
        // The searched side can start at the "(" matching a ")", or one token earlier when that
        // parenthesis belongs to a call; it can also be a literal, a value mark, or a column
        // reference.
        if (esSimbolo(k, ")")) {
            inicio = aperturaDe(t, e);
            if (esLlamada(t, inicio)) inicio = ant(t, inicio);
        } else if (k.tipo == Token::Cadena || k.tipo == Token::Marca) {
            inicio = e;
        } else if (const auto ref = referenciaQueTerminaEn(t, e)) {
            inicio = ref->desde;
        }
        const long s = sig(t, i);
        long fin = -1;
        int nivel = 0;
        for (long j = s; j >= 0 && j < static_cast<long>(t.size()); ++j) {
            const Token& c = t[static_cast<std::size_t>(j)];
            if (esRelleno(c)) continue;
            if (esSimbolo(c, "(")) ++nivel;
            if (esSimbolo(c, ")") && --nivel < 0) break;
            if (nivel == 0 && (esSimbolo(c, ";") || esSimbolo(c, ",") ||
                               std::any_of(std::begin(limites), std::end(limites), [&c](const char* p) { return esPalabra(c, p); }))) {
                break;
            }
            fin = j;
        }
        // When the start of the searched side is not found, or nothing follows LIKE, the LIKE
        // stays as written.
        if (inicio < 0 || fin < s) continue;
        // A bracket class has no LIKE in PostgreSQL: the pattern becomes a regular expression.
        if (const std::optional<QString> regex = fin == s && !esPalabra(en(t, sig(t, fin)), "ESCAPE")
                                                     ? regexDeLike(t[static_cast<std::size_t>(s)])
                                                     : std::nullopt) {
            // The regular expression path is taken only for a pattern of one token with no ESCAPE
            // after it. LIKE becomes ~, and NOT LIKE becomes !~ with the NOT emptied in place so
            // no index moves. Only the searched side is lowered, since the regular expression
            // already is.
            t[static_cast<std::size_t>(s)] = {Token::Cadena, *regex};
            t[static_cast<std::size_t>(i)] = {Token::Palabra, negacion >= 0 ? QStringLiteral("!~") : QStringLiteral("~")};
            if (negacion >= 0) t[static_cast<std::size_t>(negacion)] = {Token::Palabra, QString()};
            insertar(t, e + 1, {Token::Palabra, QStringLiteral(" AS TEXT)) COLLATE ") + icu + u')'});
            insertar(t, inicio, {Token::Palabra, QStringLiteral("LOWER(RTRIM(CAST(")});
            // Two tokens were inserted before LIKE, so the index moves past it and the loop's ++i
            // steps beyond.
            i += 2;
            continue;
        }
        // The searched side as ladoLikePostgres writes it, so the index on it serves.
        insertar(t, fin + 1, {Token::Palabra, QStringLiteral(" AS TEXT) COLLATE ") + icu + u')'});
        insertar(t, s, {Token::Palabra, QStringLiteral("LOWER(CAST(")});
        insertar(t, e + 1, {Token::Palabra, QStringLiteral(" AS TEXT)) COLLATE ") + icu + u')'});
        insertar(t, inicio, {Token::Palabra, QStringLiteral("LOWER(RTRIM(CAST(")});
        i += 2;
    }
}

void nulosComoSqlServer(Tokens& t, const FuenteEsquema& fuente) {
    // SQL Server sorts NULLs first when ascending and last when descending, the opposite of
    // PostgreSQL. So each ORDER BY item without a NULLS clause gets NULLS FIRST, or NULLS LAST
    // when it is DESC. A statement with no ORDER word is skipped, and an empty fuente leaves the
    // schema null.
    if (std::none_of(t.begin(), t.end(), [](const Token& k) { return esPalabra(k, "ORDER"); })) return;
    const EsquemaFechas* esquema = nullptr;
    bool pedido = false;
    auto elEsquema = [&]() {
        if (!pedido && fuente) esquema = fuente();
        pedido = true;
        return esquema;
    };
    std::vector<std::pair<long, QString>> agregados;  // after token, text
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        const long hasta = finDeSentencia(t, desde);
        // An outer join (not LEFT( or RIGHT( the functions) brings NULLs into any column.
        bool externa = false;
        for (long i = desde; i < hasta && !externa; ++i) {
            const Token& k = t[static_cast<std::size_t>(i)];
            const Token& luego = en(t, sig(t, i));
            externa = (esPalabra(k, "LEFT") || esPalabra(k, "RIGHT") || esPalabra(k, "FULL")) &&
                      (esPalabra(luego, "JOIN") || esPalabra(luego, "OUTER"));
        }
        std::optional<TablasDeSentencia> tablas;
        // One item of the list, [a, b] meaningful tokens.
        const auto item = [&](long a, long b) {
            // An empty item, as left by a doubled comma, is skipped.
            if (a < 0 || b < a) return;
            long fin = b;
            const Token& ultimo = en(t, b);
            const bool baja = esPalabra(ultimo, "DESC");
            // A trailing ASC or DESC is left out of the span that must be exactly a column
            // reference.
            if (baja || esPalabra(ultimo, "ASC")) fin = ant(t, b);
            for (long j = a; j <= b; ++j)
                if (esPalabra(t[static_cast<std::size_t>(j)], "NULLS")) return;
            // a column that is never NULL: as written
            const std::optional<Referencia> ref = referenciaQueEmpiezaEn(t, a);
            // Only an item that is a whole column reference, in a statement without an outer join,
            // can skip the clause, and only when the schema marks the column as required.
            // Expressions always get the clause.
            if (ref && ref->hasta == fin && !externa && elEsquema()) {
                if (!tablas) tablas = tablasDe(t, desde, hasta);
                if (esColumnaDe(*tablas, *esquema, ref->calificador, ref->columna, &EsquemaFechas::esObligatoria)) return;
            }
            // The clause goes after b, so it follows ASC or DESC.
            agregados.emplace_back(b, baja ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
        };
        for (long i = desde; i < hasta; ++i) {
            if (!esPalabra(t[static_cast<std::size_t>(i)], "ORDER") || !esPalabra(en(t, sig(t, i)), "BY")) continue;
            const long por = sig(t, i);
            long inicio = sig(t, por);
            long ultimo = -1;
            int nivel = 0;
            long j = inicio;
            // ultimo keeps the last meaningful token of the current item, so padding before a
            // comma or the end is not included. An unmatched ")" ends a list that belongs to a
            // subquery.
            for (; j >= 0 && j < hasta; ++j) {
                const Token& k = t[static_cast<std::size_t>(j)];
                if (esRelleno(k)) continue;
                if (esSimbolo(k, "(")) ++nivel;
                if (esSimbolo(k, ")") && --nivel < 0) break;
                if (nivel == 0 && (esSimbolo(k, ";") || esPalabra(k, "OFFSET") || esPalabra(k, "FOR") || esPalabra(k, "OPTION") ||
                                   esPalabra(k, "UNION") || esPalabra(k, "EXCEPT") || esPalabra(k, "INTERSECT") ||
                                   esPalabra(k, "LIMIT"))) {
                    break;
                }
                if (nivel == 0 && esSimbolo(k, ",")) {
                    item(inicio, ultimo);
                    inicio = sig(t, j);
                    continue;
                }
                ultimo = j;
            }
            item(inicio, ultimo);
            // Scanning goes on just after BY, so an ORDER BY nested deeper in the statement is
            // found by this same loop.
            i = por;
        }
        desde = hasta + 1;
    }
    // Inserting from the highest position down keeps every pending position valid.
    std::sort(agregados.begin(), agregados.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [despues, texto] : agregados) insertar(t, despues + 1, {Token::Palabra, texto});
}

// What likePostgres writes for a column, so an index on it serves the search.
QString ladoLikePostgres(const QString& columna) {
    // "nombre" becomes LOWER(RTRIM(CAST(nombre AS TEXT)) COLLATE "und-x-icu"), the same text
    // likePostgres writes around a searched column.
    return QStringLiteral("LOWER(RTRIM(CAST(%1 AS TEXT)) COLLATE %2)").arg(columna, QString::fromLatin1(kIcu));
}

void funcionesPostgres(Tokens& t) {
    // Calls are walked from the end. A call nested in another's arguments has a higher index, so
    // it is rewritten before the outer call's arguments are copied. A replacement at i only moves
    // tokens after i. A word after "." is skipped.
    for (long i = static_cast<long>(t.size()) - 1; i >= 0; --i) {
        const Token& k = t[static_cast<std::size_t>(i)];
        if (k.tipo != Token::Palabra || esSimbolo(en(t, ant(t, i)), ".")) continue;
        const long abre = sig(t, i);
        if (!esSimbolo(en(t, abre), "(")) continue;
        const long cierra = parejaDe(t, abre);
        if (esPalabra(k, "CAST")) {
            tipoDeCast(t, abre, cierra);
            continue;
        }
        // Empty elements are dropped, so f() has no arguments; this is how GETDATE() matches the
        // zero-argument rule.
        std::vector<Tokens> args;
        for (const auto& [a, b] : elementos(t, abre, cierra)) {
            if (a <= b) args.push_back(trozo(t, a, b));
        }
        const std::optional<QString> patron = patronDe(k.texto, args);
        if (patron) reemplazar(t, i, cierra, armar(*patron, args));
    }
}

namespace {

// Whether token i stands in a SELECT's list: going back at its own depth, a SELECT comes
// before any clause or statement start (a function's body after CREATE ... AS is no alias).
bool enListaDeSelect(const Tokens& t, long i) {
    // An unmatched "(" makes nivel negative, which means i sits inside parentheses that open
    // before any SELECT at its depth. f('x') therefore gives false, while (SELECT 'a' x) finds the
    // SELECT before the "(" and gives true.
    int nivel = 0;
    for (long j = ant(t, i); j >= 0; j = ant(t, j)) {
        const Token& k = en(t, j);
        if (esSimbolo(k, ")")) ++nivel;
        if (esSimbolo(k, "(") && --nivel < 0) return false;
        if (nivel != 0) continue;
        if (esPalabra(k, "SELECT")) return true;
        if (esSimbolo(k, ";") || esPalabra(k, "FROM") || esPalabra(k, "WHERE") || esPalabra(k, "CREATE") ||
            esPalabra(k, "ALTER") || esPalabra(k, "ON") || esPalabra(k, "JOIN") || esPalabra(k, "SET")) {
            return false;
        }
    }
    return false;
}

// A text right after an expression of a select list, before its "," or the list's end:
// expression 'Name', an alias without AS.
bool aliasSinAs(const Tokens& t, long i) {
    // The literal must end an item: the next token is ",", ";", ")", FROM, INTO or nothing. The
    // token before it must end an expression: ")", a bracketed or quoted name, a number not after
    // TOP, or an ordinary word. SELECT nombre 'Nombre' FROM gives true; SELECT TOP 5 'x' gives
    // false.
    const long a = ant(t, i);
    const Token& previo = en(t, a);
    const Token& siguiente = en(t, sig(t, i));
    const bool finDeItem = sig(t, i) < 0 || esSimbolo(siguiente, ",") || esSimbolo(siguiente, ";") ||
                           esSimbolo(siguiente, ")") || esPalabra(siguiente, "FROM") || esPalabra(siguiente, "INTO");
    if (!finDeItem) return false;
    bool finDeExpresion = esSimbolo(previo, ")") || previo.tipo == Token::Corchete || previo.tipo == Token::Comillas;
    if (previo.tipo == Token::Numero) finDeExpresion = !esPalabra(en(t, ant(t, a)), "TOP");
    if (previo.tipo == Token::Palabra) {
        // A word holding a blank, such as the multiword texts the other rewrites insert, does not
        // end an expression, and neither does a reserved word.
        finDeExpresion = !esReservada(previo) && !previo.texto.contains(u' ');
        for (const char* p : {"SELECT", "DISTINCT", "ALL", "TOP", "ELSE", "THEN", "WHEN", "LIKE", "IN", "IS", "BETWEEN",
                              "PERCENT", "TIES", "CASE", "RETURN", "ESCAPE"}) {
            if (esPalabra(previo, p)) finDeExpresion = false;
        }
    }
    return finDeExpresion && enListaDeSelect(t, i);
}

}  // namespace

// SQL Server accepts a quoted literal as an alias. A literal that follows an AS inside a select
// list, or that aliasSinAs accepts, becomes a quoted name with its doubled quotes undone: 'Total'
// becomes "Total". Value marks are skipped.
void nombresPostgres(Tokens& t) {
    // [AS] 'Name' in a select list: SQL Server's alias in quotes, a name to PostgreSQL.
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        Token& k = t[static_cast<std::size_t>(i)];
        if (k.tipo != Token::Cadena || esMarcaDeValor(k.texto)) continue;
        if (esPalabra(en(t, ant(t, i)), "AS") ? !enListaDeSelect(t, ant(t, i)) : !aliasSinAs(t, i)) continue;
        k = {Token::Comillas, u'"' + k.texto.mid(1, k.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'")) + u'"'};
    }
    // Every bracketed or quoted name, including the aliases made just above, is lowered and quoted
    // again: [Mi Tabla] becomes "mi tabla" and "Total" becomes "total".
    for (Token& k : t) {
        if (k.tipo != Token::Corchete && k.tipo != Token::Comillas) continue;
        QString nombre = nombreDe(k).toLower();
        // Doubled "]]" inside brackets stands for one "]", and any double quote in the name is
        // doubled for PostgreSQL's quoting.
        if (k.tipo == Token::Corchete) nombre.replace(QLatin1String("]]"), QLatin1String("]"));
        k = {Token::Comillas, u'"' + nombre.replace(u'"', QLatin1String("\"\"")) + u'"'};
    }
}

}  // namespace ado::dialecto

namespace ado {

QString indiceLikePostgres(const QString& nombre, const QString& tabla, const QString& columna) {
    // Builds an expression index on the same text ladoLikePostgres gives, with text_pattern_ops so
    // that LIKE prefix searches can use it. ("ix", "clientes", "nombre") gives CREATE INDEX ix ON
    // clientes ((LOWER(RTRIM(CAST(nombre AS TEXT)) COLLATE "und-x-icu")) text_pattern_ops).
    return QStringLiteral("CREATE INDEX %1 ON %2 ((%3) text_pattern_ops)").arg(nombre, tabla, dialecto::ladoLikePostgres(columna));
}

}  // namespace ado
