// Rules over the lists of a statement: select lists, GROUP BY, ORDER BY.
#include "platform/ado/dialecto/ListasSql_p.h"

#include <algorithm>

namespace ado::dialecto {

namespace {

using Tramo = std::pair<long, long>;  // first and last token of an expression

bool esFinDeLista(const Token& k) {
    for (const char* p : {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT", "LIMIT",
                          "OFFSET", "WINDOW", "FOR", "OPTION"}) {
        if (esPalabra(k, p)) return true;
    }
    return esSimbolo(k, ";");
}

// The items of a list that starts after token i and ends at a clause word, a ";", or a ")"
// that closes what holds it.
std::vector<Tramo> items(const Tokens& t, long i) {
    std::vector<Tramo> r;
    long inicio = sig(t, i);
    long j = inicio;
    for (; j >= 0 && j < static_cast<long>(t.size()); j = sig(t, j)) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) {
            j = parejaDe(t, j);
            continue;
        }
        if (esSimbolo(k, ")") || esFinDeLista(k)) break;
        if (esSimbolo(k, ",")) {
            if (inicio >= 0 && inicio < j) r.emplace_back(inicio, ant(t, j));
            inicio = sig(t, j);
        }
    }
    const long fin = j < 0 ? ant(t, static_cast<long>(t.size())) : ant(t, j);
    if (inicio >= 0 && inicio <= fin) r.emplace_back(inicio, fin);
    return r;
}

// Nothing to add: a column (its own collation), a number, a marker, a "*".
bool sinColacion(const Tokens& t, const Tramo& e) {
    const auto [a, b] = e;
    if (a > b) return true;
    if (const auto ref = referenciaQueEmpiezaEn(t, a); ref && ref->hasta == b) return true;
    const Token& k = en(t, a);
    if (a == b) return k.tipo == Token::Numero || k.tipo == Token::Marca || esSimbolo(k, "*") || k.tipo == Token::Fecha;
    // t.*
    return esSimbolo(en(t, b), "*") && esSimbolo(en(t, ant(t, b)), ".");
}

// A text for certain on PostgreSQL, which takes a collation on texts only: a text
// written out, or a call that gives one.
bool esTextoSeguro(const Tokens& t, const Tramo& e) {
    const auto [a, b] = e;
    if (a == b) return en(t, a).tipo == Token::Cadena;
    const long abre = sig(t, a);
    if (!esSimbolo(en(t, abre), "(") || parejaDe(t, abre) != b || esSimbolo(en(t, ant(t, a)), ".")) return false;
    for (const char* f : {"UPPER", "LOWER", "LTRIM", "RTRIM", "LEFT", "RIGHT", "SUBSTRING", "REPLACE", "REPLICATE"}) {
        if (esPalabra(en(t, a), f)) return true;
    }
    if (esPalabra(en(t, a), "CONVERT")) return esTipoTexto(en(t, sig(t, abre)));
    if (esPalabra(en(t, a), "CAST")) {
        const long as = asDeCast(t, abre, b);
        return as >= 0 && esTipoTexto(en(t, sig(t, as)));
    }
    return false;
}

// The expression of a select-list item, its alias left out.
Tramo expresionDeItem(const Tokens& t, Tramo e) {
    const auto [a, b] = e;
    // name = expression
    if (esIdentificador(en(t, a)) && esSimbolo(en(t, sig(t, a)), "=")) return {sig(t, sig(t, a)), b};
    if (a == b) return e;
    const Token& ultimo = en(t, b);
    const long previo = ant(t, b);
    if (esPalabra(en(t, previo), "AS")) return {a, ant(t, previo)};
    if ((esIdentificador(ultimo) || ultimo.tipo == Token::Cadena) && !esReservada(ultimo)) {
        const Token& p = en(t, previo);
        // an alias after something that ends an expression
        if (esSimbolo(p, ")") || (p.tipo != Token::Simbolo && !esPalabra(p, "CASE") && !esReservada(p) &&
                                  !esPalabra(p, "ELSE") && !esPalabra(p, "DISTINCT"))) {
            return {a, previo};
        }
    }
    return e;
}

// An ORDER BY item without its ASC or DESC.
Tramo expresionDeOrden(const Tokens& t, Tramo e) {
    if (esPalabra(en(t, e.second), "ASC") || esPalabra(en(t, e.second), "DESC")) e.second = ant(t, e.second);
    return e;
}

// The start of the expression that ends at token e (the left side of IN).
long inicioDeOperando(const Tokens& t, long e) {
    const Token& k = en(t, e);
    if (esSimbolo(k, ")")) {
        const long abre = aperturaDe(t, e);
        return esLlamada(t, abre) ? ant(t, abre) : abre;
    }
    if (k.tipo == Token::Cadena) return e;
    return -1;
}

// Whether the SELECT at token s is one of a UNION, EXCEPT or INTERSECT: such a word
// stands at its own depth, between the "(" and ")" around it.
bool enCompuesta(const Tokens& t, long s) {
    const auto esOperador = [](const Token& k) {
        return esPalabra(k, "UNION") || esPalabra(k, "EXCEPT") || esPalabra(k, "INTERSECT");
    };
    int nivel = 0;
    for (long j = s; j < static_cast<long>(t.size()); ++j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, "(")) ++nivel;
        if (esSimbolo(k, ")") && --nivel < 0) break;
        if (nivel == 0 && (esSimbolo(k, ";"))) break;
        if (nivel == 0 && esOperador(k)) return true;
    }
    nivel = 0;
    for (long j = s - 1; j >= 0; --j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, ")")) ++nivel;
        if (esSimbolo(k, "(") && --nivel < 0) break;
        if (nivel == 0 && esSimbolo(k, ";")) break;
        if (nivel == 0 && esOperador(k)) return true;
    }
    return false;
}

// The token after which a select list starts: SELECT [DISTINCT | ALL] [TOP n [PERCENT] [WITH TIES]].
long antesDeLista(const Tokens& t, long s, bool& distinto) {
    long i = s;
    distinto = esPalabra(en(t, sig(t, i)), "DISTINCT");
    if (distinto || esPalabra(en(t, sig(t, i)), "ALL")) i = sig(t, i);
    if (esPalabra(en(t, sig(t, i)), "TOP")) {
        i = sig(t, i);
        i = esSimbolo(en(t, sig(t, i)), "(") ? parejaDe(t, sig(t, i)) : sig(t, i);
        if (esPalabra(en(t, sig(t, i)), "PERCENT")) i = sig(t, i);
        if (esPalabra(en(t, sig(t, i)), "WITH") && esPalabra(en(t, sig(t, sig(t, i))), "TIES")) i = sig(t, sig(t, i));
    }
    return i;
}

// The SELECT whose GROUP BY stands at token g: the last one before it at its depth.
long selectDe(const Tokens& t, long g) {
    int nivel = 0;
    for (long j = g - 1; j >= 0; --j) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, ")")) ++nivel;
        if (esSimbolo(k, "(") && --nivel < 0) return -1;
        if (nivel == 0 && esPalabra(k, "SELECT")) return j;
    }
    return -1;
}

QString textoSinBlancos(const Tokens& t, const Tramo& e) {
    QString r;
    for (long j = e.first; j <= e.second; ++j) {
        if (!esRelleno(t[static_cast<std::size_t>(j)])) r += t[static_cast<std::size_t>(j)].texto.toUpper();
    }
    return r;
}


}  // namespace

void aliasConIgual(Tokens& t) {
    if (std::none_of(t.begin(), t.end(), [](const Token& k) { return esSimbolo(k, "="); })) return;
    for (long i = static_cast<long>(t.size()) - 1; i >= 0; --i) {
        if (!esPalabra(t[static_cast<std::size_t>(i)], "SELECT")) continue;
        bool distinto = false;
        const std::vector<Tramo> lista = items(t, antesDeLista(t, i, distinto));
        // From the last item back, so the places before stay valid.
        for (auto e = lista.rbegin(); e != lista.rend(); ++e) {
            const long igual = sig(t, e->first);
            const Token& nombre = en(t, e->first);
            if (!esIdentificador(nombre) || esReservada(nombre) || !esSimbolo(en(t, igual), "=") || sig(t, igual) > e->second) {
                continue;
            }
            const Tokens alias(t.begin() + e->first, t.begin() + e->first + 1);
            insertar(t, e->second + 1, {Token::Palabra, QStringLiteral(" AS ")});
            t.insert(t.begin() + e->second + 2, alias.begin(), alias.end());
            borrar(t, e->first, sig(t, igual) - 1);
        }
    }
}

void colacionDeExpresiones(Tokens& t, bool pg) {
    struct Envoltura {
        long a, b;
        QString alias;  // the name SQLite would have given the item, which the wrapping would change
    };
    std::vector<Envoltura> envolturas;
    for (long desde = 0; desde < static_cast<long>(t.size());) {
        const long hasta = finDeSentencia(t, desde);
        // A view's definition is kept as written: other programs read the file too.
        if (esDefinicion(t, desde)) {
            desde = hasta + 1;
            continue;
        }
        const auto agregar = [&](const Tramo& e, bool nombrar = false) {
            if (pg ? !esTextoSeguro(t, e) : sinColacion(t, e)) return;
            QString alias;
            // PostgreSQL names such an item by its function (or not at all) whether wrapped or not.
            if (nombrar && !pg) alias = QStringLiteral(" AS \"") + unir(t, e.first, e.second + 1).replace(u'"', QLatin1String("\"\"")) + u'"';
            envolturas.push_back({e.first, e.second, alias});
        };
        for (long i = desde; i < hasta; ++i) {
            const Token& k = t[static_cast<std::size_t>(i)];
            if (k.tipo != Token::Palabra) continue;
            if (esPalabra(k, "SELECT")) {
                bool distinto = false;
                const long antes = antesDeLista(t, i, distinto);
                if (!distinto && !enCompuesta(t, i)) continue;
                for (const Tramo& e : items(t, antes)) {
                    const Tramo x = expresionDeItem(t, e);
                    agregar(x, x == e);
                }
            } else if (esPalabra(k, "GROUP") && esPalabra(en(t, sig(t, i)), "BY")) {
                const std::vector<Tramo> grupos = items(t, sig(t, i));
                for (const Tramo& e : grupos) agregar(e);
                // The same expression in the select list changes with it: PostgreSQL
                // matches the two as written.
                const long s = selectDe(t, i);
                if (!pg || s < 0) continue;
                bool distinto = false;
                for (const Tramo& item : items(t, antesDeLista(t, s, distinto))) {
                    const Tramo x = expresionDeItem(t, item);
                    if (std::any_of(grupos.begin(), grupos.end(),
                                    [&](const Tramo& g) { return textoSinBlancos(t, g) == textoSinBlancos(t, x); })) {
                        agregar(x);
                    }
                }
            } else if (esPalabra(k, "ORDER") && esPalabra(en(t, sig(t, i)), "BY")) {
                for (const Tramo& e : items(t, sig(t, i))) agregar(expresionDeOrden(t, e));
            } else if ((esPalabra(k, "MIN") || esPalabra(k, "MAX")) && esSimbolo(en(t, sig(t, i)), "(") &&
                       !esSimbolo(en(t, ant(t, i)), ".")) {
                const long abre = sig(t, i);
                const long cierra = parejaDe(t, abre);
                long inicio = sig(t, abre);
                if (esPalabra(en(t, inicio), "DISTINCT") || esPalabra(en(t, inicio), "ALL")) inicio = sig(t, inicio);
                if (inicio < cierra && items(t, inicio - 1).size() == 1) agregar({inicio, ant(t, cierra)});
            } else if (esPalabra(k, "IN") && esSimbolo(en(t, sig(t, i)), "(")) {
                long e = ant(t, i);
                if (esPalabra(en(t, e), "NOT")) e = ant(t, e);
                const long a = inicioDeOperando(t, e);
                if (a >= 0) agregar({a, e});
            }
        }
        desde = hasta + 1;
    }
    // Every "(" and ") COLLATE NOCASE" by its place, from the last back so the places before
    // stay valid. At one place the closing ones come first in the text, the inner before the
    // outer, then the opening ones, the outer before the inner: each is put in front of the
    // ones put there before it.
    struct Insercion {
        long lugar;
        bool abre;
        long largo;
        QString texto;
    };
    std::vector<Insercion> inserciones;
    const QString cierre = pg ? QStringLiteral(") COLLATE ") + QString::fromLatin1(kColacionPostgres) : QStringLiteral(") COLLATE NOCASE");
    for (const Envoltura& e : envolturas) {
        inserciones.push_back({e.a, true, e.b - e.a, QStringLiteral("(")});
        inserciones.push_back({e.b + 1, false, e.b - e.a, cierre + e.alias});
    }
    std::sort(inserciones.begin(), inserciones.end(), [](const Insercion& x, const Insercion& y) {
        if (x.lugar != y.lugar) return x.lugar > y.lugar;
        if (x.abre != y.abre) return x.abre;
        return x.abre ? x.largo < y.largo : x.largo > y.largo;
    });
    inserciones.erase(std::unique(inserciones.begin(), inserciones.end(),
                                  [](const Insercion& x, const Insercion& y) {
                                      return x.lugar == y.lugar && x.abre == y.abre && x.largo == y.largo;
                                  }),
                      inserciones.end());
    for (const Insercion& i : inserciones) insertar(t, i.lugar, {Token::Palabra, i.texto});
}

}  // namespace ado::dialecto
