// The tokens of a statement in SQL Server's dialect and the helpers the rewrite rules
// of every target share. Private to the dialect.
#pragma once

#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/dialecto/EsquemaFechas.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ado::dialecto {

struct Token {
    enum Tipo { Blanco, Comentario, Palabra, Numero, Cadena, Corchete, Comillas, Fecha, Simbolo, Marca } tipo;
    QString texto;
};

using Tokens = std::vector<Token>;

struct TextoIlegible {};

// Splits a statement into tokens; throws TextoIlegible on an unclosed quote,
// bracket or comment.
Tokens leer(const QString& s);

// ---- helpers over the token list ----

inline bool esPalabra(const Token& t, const char* p) {
    return t.tipo == Token::Palabra && t.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}
inline bool esSimbolo(const Token& t, const char* s) { return t.tipo == Token::Simbolo && t.texto == QLatin1String(s); }
inline bool esRelleno(const Token& t) { return t.tipo == Token::Blanco || t.tipo == Token::Comentario; }
inline bool esIdentificador(const Token& t) {
    return t.tipo == Token::Palabra || t.tipo == Token::Corchete || t.tipo == Token::Comillas;
}
inline QString nombreDe(const Token& t) {
    if (t.tipo == Token::Corchete || t.tipo == Token::Comillas) return t.texto.mid(1, t.texto.size() - 2);
    return t.texto;
}

// Index of the next / previous meaningful token, or -1.
inline long sig(const Tokens& t, long i) {
    for (long j = i + 1; j < static_cast<long>(t.size()); ++j) {
        if (!esRelleno(t[static_cast<std::size_t>(j)])) return j;
    }
    return -1;
}
inline long ant(const Tokens& t, long i) {
    for (long j = i - 1; j >= 0; --j) {
        if (!esRelleno(t[static_cast<std::size_t>(j)])) return j;
    }
    return -1;
}
inline const Token& en(const Tokens& t, long i) {
    static const Token nada{Token::Blanco, {}};
    return i < 0 || i >= static_cast<long>(t.size()) ? nada : t[static_cast<std::size_t>(i)];
}
inline void borrar(Tokens& t, long desde, long hasta) {  // [desde, hasta]
    t.erase(t.begin() + desde, t.begin() + hasta + 1);
}
inline void insertar(Tokens& t, long en, Token tok) { t.insert(t.begin() + en, std::move(tok)); }

inline long parejaDe(const Tokens& t, long abre) {
    int nivel = 0;
    for (long j = abre; j < static_cast<long>(t.size()); ++j) {
        if (esSimbolo(t[static_cast<std::size_t>(j)], "(")) ++nivel;
        if (esSimbolo(t[static_cast<std::size_t>(j)], ")") && --nivel == 0) return j;
    }
    throw TextoIlegible{};
}

inline QString unir(const Tokens& t, long desde, long hasta) {
    QString r;
    for (long j = desde; j < hasta; ++j) r += t[static_cast<std::size_t>(j)].texto;
    return r;
}

// ---- shared by the rules of every target (DialectoSqlServer.cpp) ----

long finDeSentencia(const Tokens& t, long desde);
bool esComparacion(const Token& t);
bool esTipoTexto(const Token& t);
bool esLlamada(const Tokens& t, long abre);
// The AS of CAST( ... AS type) whose "(" and ")" are at abre and cierra; -1 when there is none.
long asDeCast(const Tokens& t, long abre, long cierra);
long aperturaDe(const Tokens& t, long cierra);
void envolverEnNumerico(Tokens& t, long nombre, long cierra);
bool esReservada(const Token& t);
bool pareceFecha(const Token& k);

// The tables a statement names (sub-queries included) and its aliases.
struct TablasDeSentencia {
    std::vector<QString> tablas;    // lower case
    QHash<QString, QString> alias;  // lower-case alias -> table; empty for a derived table
};

// "a.b.c" starting at i: the index of the last part.
long ultimaParte(const Tokens& t, long i);
TablasDeSentencia tablasDe(const Tokens& t, long desde, long hasta);

// Splits "(a, f(b, c), d)" into its top-level elements: [first, last] token pairs.
std::vector<std::pair<long, long>> elementos(const Tokens& t, long abre, long cierra);

// INSERT INTO T [(columns)] VALUES (...), (...) when it starts at token `insert`: each
// value that is a single token, with the column it meets at its position (the list's,
// or the table's own order when no list is given; empty when neither tells).
void valoresDeInsert(const Tokens& t, long insert, const EsquemaFechas& esquema,
                     const std::function<void(const QString& tabla, const QString& columna, long token)>& alValor);

struct Referencia {
    long desde, hasta;  // first and last token
    QString calificador, columna;
};
std::optional<Referencia> referenciaQueTerminaEn(const Tokens& t, long e);
std::optional<Referencia> referenciaQueEmpiezaEn(const Tokens& t, long s);
// The "=" of every assignment in an UPDATE's SET list: not comparisons.
std::vector<bool> asignaciones(const Tokens& t);
bool esDefinicion(const Tokens& t, long desde);

using ClaseColumna = bool (EsquemaFechas::*)(const QString&, const QString&) const;
// A column named with or without its table or alias, of the kind asked.
bool esColumnaDe(const TablasDeSentencia& tablas, const EsquemaFechas& esquema, const QString& calificador,
                 const QString& columna, ClaseColumna clase);

}  // namespace ado::dialecto
