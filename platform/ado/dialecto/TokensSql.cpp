// Splits a statement in SQL Server's dialect into tokens.
#include "platform/ado/dialecto/TokensSql_p.h"

#include "platform/ado/dialecto/FechasSql.h"
#include "platform/ado/dialecto/ValoresSentencia.h"

namespace ado::dialecto {

namespace {

bool esLetra(QChar c) { return c.isLetter() || c == u'_' || c == u'@'; }
bool esDeNombre(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$' || c == u'#'; }

// Scans from `desde` for the closing character. A doubled closer is an escaped one and is passed
// over, so 'it''s' ends at its last quote. It throws TextoIlegible when no closer is found.
qsizetype cierre(const QString& s, qsizetype desde, QChar fin) {
    for (qsizetype i = desde; i < s.size(); ++i) {
        if (s[i] == fin) {
            if (i + 1 < s.size() && s[i + 1] == fin) { ++i; continue; }  // doubled: escaped
            return i;
        }
    }
    throw TextoIlegible{};
}

}  // namespace

// Each token is s.mid of the span it covers, so joining the texts gives back the statement, except
// that the N of N'...' is not kept. A Cadena, Corchete or Comillas token keeps its delimiters.
Tokens leer(const QString& s) {
    Tokens t;
    qsizetype i = 0;
    const qsizetype n = s.size();
    // Appends s[i, fin) as one token and moves i to fin. Each branch passes a fin past i, so the
    // loop always advances.
    auto agregar = [&](Token::Tipo tipo, qsizetype fin) {
        t.push_back({tipo, s.mid(i, fin - i)});
        i = fin;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar sig = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace()) ++j;
            agregar(Token::Blanco, j);
        } else if (c == u'-' && sig == u'-') {
            // A -- comment stops before the newline, which the next Blanco token takes. Without a
            // newline it runs to the end of the text.
            const qsizetype j = s.indexOf(u'\n', i);
            agregar(Token::Comentario, j < 0 ? n : j);
        } else if (c == u'/' && sig == u'*') {
            const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            if (j < 0) throw TextoIlegible{};
            agregar(Token::Comentario, j + 2);
        } else if (c == u'\'') {
            agregar(Token::Cadena, cierre(s, i + 1, u'\'') + 1);
        } else if ((c == u'N' || c == u'n') && sig == u'\'') {
            ++i;  // N'...' is a plain text literal here
            agregar(Token::Cadena, cierre(s, i + 1, u'\'') + 1);
        } else if (c == u'[') {
            agregar(Token::Corchete, cierre(s, i + 1, u']') + 1);
        } else if (c == u'"') {
            agregar(Token::Comillas, cierre(s, i + 1, u'"') + 1);
        } else if (c == u'#' && s.indexOf(u'#', i + 1) > i && leerFecha(s.mid(i + 1, s.indexOf(u'#', i + 1) - i - 1))) {
            agregar(Token::Fecha, s.indexOf(u'#', i + 1) + 1);
        } else if (c == QChar(kMarcaNumero) && s.indexOf(QChar(kMarcaNumero), i + 1) > i) {
            // A whole number taken out of the text (separarValores): a number to every rule.
            agregar(Token::Numero, s.indexOf(QChar(kMarcaNumero), i + 1) + 1);
        } else if (c.isDigit() || (c == u'.' && sig.isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            // An exponent is taken only when a digit follows the e, or follows its sign. So
            // "2.5E-3" is one Numero, while "1e" gives the Numero 1 and then the Palabra e.
            if (j < n && (s[j] == u'e' || s[j] == u'E') && j + 1 < n &&
                (s[j + 1].isDigit() || ((s[j + 1] == u'+' || s[j + 1] == u'-') && j + 2 < n && s[j + 2].isDigit()))) {
                j += 2;
                while (j < n && s[j].isDigit()) ++j;
            }
            agregar(Token::Numero, j);
        } else if (esLetra(c)) {
            qsizetype j = i;
            while (j < n && esDeNombre(s[j])) ++j;
            agregar(Token::Palabra, j);
        } else if (c == u'?') {
            agregar(Token::Marca, i + 1);
        } else {
            // Two-character operators are kept whole: "<>" is one Simbolo. Any other character,
            // such as "+" or a lone "#", is a Simbolo of its own.
            static const char* const dobles[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>"};
            qsizetype fin = i + 1;
            for (const char* d : dobles) {
                if (s.mid(i, 2) == QLatin1String(d)) fin = i + 2;
            }
            agregar(Token::Simbolo, fin);
        }
    }
    return t;
}

}  // namespace ado::dialecto
