// Numbers as SQL Server gives them, on both engines.
#include "platform/ado/dialecto/ReglasNumeros_p.h"

#include <algorithm>
#include <cstring>

namespace ado::dialecto {

namespace {

// Matches only the type names money and smallmoney, by the rules of esPalabra.
bool esTipoMoneda(const Token& k) { return esPalabra(k, "money") || esPalabra(k, "smallmoney"); }

// A call to the named function: the name followed by "(" and not preceded by ".", so a member such
// as x.CAST( is not taken as the built-in call.
bool esLlamadaA(const Tokens& t, long i, const char* nombre) {
    return esPalabra(en(t, i), nombre) && esSimbolo(en(t, sig(t, i)), "(") && !esSimbolo(en(t, ant(t, i)), ".");
}

// Lookups for one statement [desde, hasta]: the schema is asked of fuente at most once per
// context, and the statement's tables are worked out only on the first money check. The caller
// moves hasta when it grows the statement.
struct Contexto {
    const Tokens& t;
    const FuenteEsquema& fuente;
    long desde, hasta;
    const EsquemaFechas* esquema = nullptr;
    bool pedido = false;
    std::optional<TablasDeSentencia> tablas;

    // pedido stays true after the first request even when the schema comes back null, so the
    // source is not asked again. With no schema, no column counts as money.
    bool esColumnaMoneda(const Referencia& ref) {
        if (!pedido) {
            esquema = fuente ? fuente() : nullptr;
            pedido = true;
        }
        if (!esquema) return false;
        if (!tablas) tablas = tablasDe(t, desde, hasta);
        return esColumnaDe(*tablas, *esquema, ref.calificador, ref.columna, &EsquemaFechas::esMoneda);
    }

    // The tokens [a, b] are a money expression.
    bool esMoneda(long a, long b) {
        if (a < 0 || b < a) return false;
        // A bare column reference must cover the whole range; a reference followed by more tokens
        // falls through to the call checks.
        if (const auto ref = referenciaQueEmpiezaEn(t, a); ref && ref->hasta == b) return esColumnaMoneda(*ref);
        const long abre = sig(t, a);
        // Otherwise the range must be a single call whose ")" is b. For example, "CAST(x AS money)
        // + 1" fails here because b lies past the ")".
        if (!esSimbolo(en(t, abre), "(") || parejaDe(t, abre) != b) return false;
        if (esLlamadaA(t, a, "CAST")) {
            const long as = asDeCast(t, abre, b);
            return as >= 0 && esTipoMoneda(en(t, sig(t, as)));
        }
        if (esLlamadaA(t, a, "CONVERT")) return esTipoMoneda(en(t, sig(t, abre)));
        // An aggregate counts only when its argument, after an optional ALL or DISTINCT, is one
        // column reference followed directly by the closing ")". SUM(price * 2) is not taken.
        for (const char* agregado : {"SUM", "MIN", "MAX", "AVG"}) {
            if (!esLlamadaA(t, a, agregado)) continue;
            long inicio = sig(t, abre);
            if (esPalabra(en(t, inicio), "ALL") || esPalabra(en(t, inicio), "DISTINCT")) inicio = sig(t, inicio);
            const auto ref = referenciaQueEmpiezaEn(t, inicio);
            return ref && sig(t, ref->hasta) == b && esColumnaMoneda(*ref);
        }
        return false;
    }
};

// The end of the argument that starts at token a of a call closed at cierra.
long finDeArgumento(const Tokens& t, long a, long cierra) {
    // Depth counting keeps commas inside nested parentheses from ending the argument. In
    // CONVERT(varchar(10), x, 1), from varchar the comma after "(10)" is at depth 0, so the end is
    // that ")".
    int nivel = 0;
    for (long j = a; j < cierra; ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        if (esSimbolo(k, ")")) --nivel;
        if (nivel == 0 && esSimbolo(k, ",")) return ant(t, j);
    }
    return ant(t, cierra);
}

// Inclusive range: both a and b are copied.
Tokens copia(const Tokens& t, long a, long b) { return Tokens(t.begin() + a, t.begin() + b + 1); }

// CAST(<money as text> AS type), the text written by each engine.
Tokens monedaEnTexto(const Tokens& valor, const Tokens& tipo, int estilo, bool pg) {
    Tokens r;
    if (pg) {
        // numeric(19,4) has fifteen whole digits; FM drops the padding.
        const char* formato = estilo == 1   ? "FM999,999,999,999,990.00"
                              : estilo == 2 ? "FM999999999999990.0000"
                                            : "FM999999999999990.00";
        r.push_back({Token::Palabra, QStringLiteral("CAST(TO_CHAR(")});
        r.insert(r.end(), valor.begin(), valor.end());
        r.push_back({Token::Palabra, QStringLiteral(", '%1') AS ").arg(QLatin1String(formato))});
    } else {
        r.push_back({Token::Palabra, QStringLiteral("CAST(TSQL_MONEDA(")});
        r.insert(r.end(), valor.begin(), valor.end());
        r.push_back({Token::Palabra, QStringLiteral(", %1) AS ").arg(estilo)});
    }
    r.insert(r.end(), tipo.begin(), tipo.end());
    r.push_back({Token::Palabra, QStringLiteral(")")});
    return r;
}

}  // namespace

void monedaComoTexto(Tokens& t, const FuenteEsquema& fuente, bool pg) {
    // A statement with no CAST or CONVERT token anywhere is returned untouched.
    if (std::none_of(t.begin(), t.end(), [](const Token& k) { return esPalabra(k, "CAST") || esPalabra(k, "CONVERT"); })) {
        return;
    }
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        long hasta = finDeSentencia(t, desde);
        // A new context per statement, so the schema may be asked for once in each statement that
        // reaches a money check.
        Contexto ctx{t, fuente, desde, hasta, nullptr, false, std::nullopt};
        for (long i = desde; i < hasta; ++i) {
            const bool cast = esLlamadaA(t, i, "CAST");
            if (!cast && !esLlamadaA(t, i, "CONVERT")) continue;
            const long abre = sig(t, i);
            const long cierra = parejaDe(t, abre);
            long valorDesde = -1, valorHasta = -1, tipoDesde = -1, tipoHasta = -1;
            int estilo = 0;
            // CAST is read as (value AS type) and CONVERT as (type, value[, style]).
            if (cast) {
                const long as = asDeCast(t, abre, cierra);
                if (as < 0) continue;
                valorDesde = sig(t, abre);
                valorHasta = ant(t, as);
                tipoDesde = sig(t, as);
                tipoHasta = ant(t, cierra);
            } else {
                tipoDesde = sig(t, abre);
                tipoHasta = finDeArgumento(t, tipoDesde, cierra);
                const long coma = sig(t, tipoHasta);
                // A CONVERT with a single argument has no value to look at and is skipped.
                if (!esSimbolo(en(t, coma), ",")) continue;
                valorDesde = sig(t, coma);
                valorHasta = finDeArgumento(t, valorDesde, cierra);
                const long otra = sig(t, valorHasta);
                if (esSimbolo(en(t, otra), ",")) {
                    // Only a style written as a number is known before the statement runs.
                    const Token& e = en(t, sig(t, otra));
                    bool ok = false;
                    estilo = e.texto.toInt(&ok);
                    // The style must be one numeric token standing last before ")". A style such
                    // as 1+0, or a variable, skips the whole conversion.
                    if (e.tipo != Token::Numero || !ok || sig(t, sig(t, otra)) != cierra) continue;
                }
            }
            const Token& tipo = en(t, tipoDesde);
            const bool aEntero = esPalabra(tipo, "int") || esPalabra(tipo, "integer") || esPalabra(tipo, "smallint") ||
                                 esPalabra(tipo, "tinyint") || esPalabra(tipo, "bigint");
            // Only conversions to text or whole-number types, and only of money values, are
            // rewritten.
            if ((!esTipoTexto(tipo) && !aEntero) || !ctx.esMoneda(valorDesde, valorHasta)) continue;
            // Only the value is wrapped; the CAST or CONVERT stays. CAST(price AS int) becomes
            // CAST(ROUND(price, 0) AS int). The closing part is inserted first so valorDesde still
            // points at the value. Two tokens are added, hence hasta += 2.
            if (aEntero) {
                // Money becomes a whole number rounded, where other numbers lose their decimals.
                insertar(t, valorHasta + 1, {Token::Palabra, QStringLiteral(", 0)")});
                insertar(t, valorDesde, {Token::Palabra, QStringLiteral("ROUND(")});
                hasta += 2;
                ctx.hasta = hasta;
                continue;
            }
            // The whole call from i through its ")" is replaced. hasta and ctx.hasta move by the
            // size difference so the statement's end stays on the same token.
            const Tokens nuevos = monedaEnTexto(copia(t, valorDesde, valorHasta), copia(t, tipoDesde, tipoHasta), estilo, pg);
            const long antes = static_cast<long>(t.size());
            t.erase(t.begin() + i, t.begin() + cierra + 1);
            t.insert(t.begin() + i, nuevos.begin(), nuevos.end());
            hasta += static_cast<long>(t.size()) - antes;
            ctx.hasta = hasta;
        }
        desde = hasta + 1;
    }
}

void diasSumadosAFechas(Tokens& t, const FuenteEsquema& fuente) {
    // Nothing can be checked without a schema source, and nothing is done without a + or - in the
    // text.
    if (!fuente || std::none_of(t.begin(), t.end(), [](const Token& k) { return esSimbolo(k, "+") || esSimbolo(k, "-"); })) {
        return;
    }
    const EsquemaFechas* esquema = nullptr;
    bool pedido = false;
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        long hasta = finDeSentencia(t, desde);
        if (esDefinicion(t, desde)) {
            desde = hasta + 1;
            continue;
        }
        std::optional<TablasDeSentencia> tablas;
        // The walk goes from the statement's end backwards, so a rewrite between the column and
        // the number leaves the places of earlier tokens valid. Setting i to ref->desde resumes
        // the scan just before the new DATEADD.
        for (long i = hasta - 1; i >= desde; --i) {
            const Token& op = t[static_cast<std::size_t>(i)];
            if (!esSimbolo(op, "+") && !esSimbolo(op, "-")) continue;
            const long n = sig(t, i);
            const std::optional<Referencia> ref = referenciaQueTerminaEn(t, ant(t, i));
            // The left operand must be a column reference ending just before the operator, and the
            // right operand a numeric token.
            if (!ref || en(t, n).tipo != Token::Numero) continue;
            const Token& antes = en(t, ant(t, ref->desde));
            const Token& despues = en(t, sig(t, n));
            // Only the plain sum: a product or quotient on either side is left alone.
            if (esSimbolo(antes, "*") || esSimbolo(antes, "/") || esSimbolo(antes, "%") || esSimbolo(antes, "-") ||
                esSimbolo(despues, "*") || esSimbolo(despues, "/") || esSimbolo(despues, "%") || esSimbolo(despues, ".")) {
                continue;
            }
            if (!pedido) {
                esquema = fuente();
                pedido = true;
            }
            // A missing schema ends the whole function, since no later column could be checked
            // either.
            if (!esquema) return;
            if (!tablas) tablas = tablasDe(t, desde, hasta);
            if (!esColumnaDe(*tablas, *esquema, ref->calificador, ref->columna, &EsquemaFechas::esFecha)) continue;
            const Tokens columna(t.begin() + ref->desde, t.begin() + ref->hasta + 1);
            // The tokens are built for DATEADD(day, [-]n, column). For example, fecha - 3 becomes
            // DATEADD(day, -3, fecha).
            Tokens nuevos{{Token::Palabra, QStringLiteral("DATEADD")},
                          {Token::Simbolo, QStringLiteral("(")},
                          {Token::Palabra, QStringLiteral("day")},
                          {Token::Simbolo, QStringLiteral(",")},
                          {Token::Blanco, QStringLiteral(" ")}};
            if (esSimbolo(op, "-")) nuevos.push_back({Token::Simbolo, QStringLiteral("-")});
            nuevos.push_back(t[static_cast<std::size_t>(n)]);
            nuevos.push_back({Token::Simbolo, QStringLiteral(",")});
            nuevos.push_back({Token::Blanco, QStringLiteral(" ")});
            nuevos.insert(nuevos.end(), columna.begin(), columna.end());
            nuevos.push_back({Token::Simbolo, QStringLiteral(")")});
            const long antesDelCambio = static_cast<long>(t.size());
            t.erase(t.begin() + ref->desde, t.begin() + n + 1);
            t.insert(t.begin() + ref->desde, nuevos.begin(), nuevos.end());
            hasta += static_cast<long>(t.size()) - antesDelCambio;
            i = ref->desde;
        }
        desde = hasta + 1;
    }
}

namespace {

// The END of the CASE at token i.
long finDeCase(const Tokens& t, long i) {
    // Starting at the CASE, depth goes to 1, and nested CASE ... END pairs are skipped. The result
    // is -1 when no matching END follows.
    int nivel = 0;
    for (long j = i; j >= 0 && j < static_cast<long>(t.size()); j = sig(t, j)) {
        if (esPalabra(t[static_cast<std::size_t>(j)], "CASE")) ++nivel;
        if (esPalabra(t[static_cast<std::size_t>(j)], "END") && --nivel == 0) return j;
    }
    return -1;
}

// Words at which a term stops when read backwards.
bool esPalabraClave(const Token& k) {
    for (const char* p : {"CASE", "WHEN", "THEN", "ELSE", "END", "DISTINCT", "TOP", "IS", "IN", "LIKE", "BETWEEN", "RETURN",
                          "ALL", "ANY", "SOME", "EXISTS"}) {
        if (esPalabra(k, p)) return true;
    }
    return false;
}

// The first token of the term that ends at token e, going back over * / % and whole
// calls and groups: a + b * c / d -> b.
long inicioDeTermino(const Tokens& t, long e) {
    // A ")" jumps to its "(" and, for a call, to the function name. Any other symbol than * / %
    // ".", or a reserved or key word, ends the term.
    long inicio = e;
    for (long j = e; j >= 0; j = ant(t, j)) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, ")")) {
            j = aperturaDe(t, j);
            if (j < 0) break;
            if (esLlamada(t, j)) j = ant(t, j);
            inicio = j;
            continue;
        }
        if (k.tipo == Token::Simbolo && !esSimbolo(k, "*") && !esSimbolo(k, "/") && !esSimbolo(k, "%") && !esSimbolo(k, ".")) {
            break;
        }
        if (k.tipo == Token::Palabra && (esReservada(k) || esPalabraClave(k))) break;
        inicio = j;
    }
    return inicio;
}

// Whether tokens [a, b] hold a money or decimal column, or a conversion to such a type.
bool tieneDecimales(const Tokens& t, long a, long b, const TablasDeSentencia& tablas, const EsquemaFechas* esquema) {
    for (long j = a; j >= 0 && j <= b; ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        // A text token is read without its opening quote, so 'numeric(10,2)' is found as a type
        // name.
        const QString nombre = k.tipo == Token::Cadena ? k.texto.mid(1).trimmed() : k.texto;
        for (const char* tipo : {"decimal", "numeric", "money", "smallmoney"}) {
            // The type name must be the whole token or be followed by a character that is not a
            // letter or digit. "decimal(" matches; "decimalx" does not.
            if ((k.tipo == Token::Palabra || k.tipo == Token::Cadena) && nombre.startsWith(QLatin1String(tipo), Qt::CaseInsensitive) &&
                (nombre.size() == static_cast<qsizetype>(std::strlen(tipo)) || !nombre[std::strlen(tipo)].isLetterOrNumber())) {
                return true;
            }
        }
        // A token after "." is the column part of a name already looked at from its qualifier.
        if (!esquema || esSimbolo(en(t, ant(t, j)), ".")) continue;
        const auto ref = referenciaQueEmpiezaEn(t, j);
        if (ref && ref->hasta <= b && esColumnaDe(tablas, *esquema, ref->calificador, ref->columna, &EsquemaFechas::esDecimal)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void divisionesSqlite(Tokens& t, const FuenteEsquema& fuente) {
    // definicion and sentencia are filled per token up to each statement's end token, so the
    // backward walk can tell, for any operator, whether to skip it and where its statement starts.
    std::vector<bool> definicion(t.size(), false);
    std::vector<long> sentencia(t.size(), 0);  // where each token's statement starts
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        const long hasta = finDeSentencia(t, desde);
        // A view or default keeps what it was written with: other programs read the file.
        if (esDefinicion(t, desde)) std::fill(definicion.begin() + desde, definicion.begin() + hasta, true);
        std::fill(sentencia.begin() + desde, sentencia.begin() + hasta, desde);
        desde = hasta + 1;
    }
    const EsquemaFechas* esquema = nullptr;
    bool pedido = false;
    // The statement whose tables are held in tablas. The backward walk meets the statements in
    // turn, so each one's tables are computed once.
    long tablasDesde = -1;
    TablasDeSentencia tablas;
    for (long i = static_cast<long>(t.size()) - 1; i >= 0; --i) {
        const Token& op = t[static_cast<std::size_t>(i)];
        if (definicion[static_cast<std::size_t>(i)] || (!esSimbolo(op, "/") && !esSimbolo(op, "%"))) continue;
        const long a = sig(t, i);
        if (a < 0) continue;
        const Token& primero = en(t, a);
        bool ok = false;
        // A number written out other than zero needs no check: only a division of decimals
        // needs the call then.
        const bool numeroSinCero = primero.tipo == Token::Numero && primero.texto.toDouble(&ok) != 0.0 && ok;
        if (numeroSinCero && !esSimbolo(op, "/")) continue;
        long b = a;
        while (esSimbolo(en(t, b), "-") || esSimbolo(en(t, b), "+")) b = sig(t, b);
        const Token& k = en(t, b);
        // The divisor's extent is a group, a CASE through END, a (possibly qualified) name or
        // call, or one literal or marker; anything else is left alone.
        if (esSimbolo(k, "(")) {
            b = parejaDe(t, b);
        } else if (esPalabra(k, "CASE")) {
            b = finDeCase(t, b);
        } else if (esIdentificador(k)) {
            b = ultimaParte(t, b);
            if (esSimbolo(en(t, sig(t, b)), "(")) b = parejaDe(t, sig(t, b));
        } else if (k.tipo != Token::Numero && k.tipo != Token::Cadena && k.tipo != Token::Marca) {
            continue;
        }
        if (b < 0) continue;
        bool decimal = false;
        if (esSimbolo(op, "/")) {
            if (!pedido && fuente) esquema = fuente();
            pedido = true;
            const long desde = sentencia[static_cast<std::size_t>(i)];
            if (esquema && tablasDesde != desde) {
                tablas = tablasDe(t, desde, finDeSentencia(t, desde));
                tablasDesde = desde;
            }
            // Either the left term or the divisor may bring the decimals. For example, amount / 7
            // with amount a decimal column becomes amount / TSQL_DIVISOR_DECIMAL(7).
            decimal = tieneDecimales(t, inicioDeTermino(t, ant(t, i)), ant(t, i), tablas, esquema) ||
                      tieneDecimales(t, a, b, tablas, esquema);
        }
        if (numeroSinCero && !decimal) continue;
        // The ")" goes in first at b + 1, so a still marks the divisor's start for the opening
        // call.
        insertar(t, b + 1, {Token::Palabra, QStringLiteral(")")});
        // Backwards: what follows is done, and the places before stay valid.
        insertar(t, a, {Token::Palabra, decimal ? QStringLiteral("TSQL_DIVISOR_DECIMAL(") : QStringLiteral("TSQL_DIVISOR(")});
    }
}

}  // namespace ado::dialecto
