#include "platform/ado/UnaSentencia.h"

namespace ado {

namespace {

// Index just past the quoted part that starts at i (the closing mark doubled stays inside).
qsizetype finDeCita(const QString& s, qsizetype i, QChar cierre) {
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] != cierre) continue;
        if (j + 1 < s.size() && s[j + 1] == cierre) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return s.size();
}

// Index just past a comment starting at i, or i when none starts there.
qsizetype finDeComentario(const QString& s, qsizetype i) {
    if (s.mid(i, 2) == QLatin1String("--")) {
        const qsizetype n = s.indexOf(u'\n', i);
        return n < 0 ? s.size() : n + 1;
    }
    if (s.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype n = s.indexOf(QLatin1String("*/"), i + 2);
        return n < 0 ? s.size() : n + 2;
    }
    return i;
}

}  // namespace

std::optional<QString> sentenciaUnica(const QString& s) {
    qsizetype corte = -1;  // the ";" that ended the first statement
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype trasComentario = finDeComentario(s, i);
        if (trasComentario != i) {
            i = trasComentario;
            continue;
        }
        const QChar c = s[i];
        if (c == u';') {
            if (corte < 0) corte = i;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (corte >= 0) return std::nullopt;
        if (c == u'\'' || c == u'"') {
            i = finDeCita(s, i, c);
        } else if (c == u'[') {
            i = finDeCita(s, i, u']');
        } else {
            ++i;
        }
    }
    return corte < 0 ? s : s.left(corte);
}

}  // namespace ado
