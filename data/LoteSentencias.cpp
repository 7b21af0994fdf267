// Cutting a SQL Server batch into its statements.
#include "data/LoteSentencias.h"

#include <QRegularExpression>

namespace data::sql {

namespace {

// Besides letters, digits and "_", the characters "@", "#" and "$" also count as word characters,
// so a name such as @END or #CASE is read as one whole word and not as a keyword.
bool esLetra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$'; }

// The end of the quoted text, name or comment that starts at i; i itself when none starts there.
qsizetype saltarLiteral(const QString& t, qsizetype i) {
    const QChar c = t[i];
    const QChar sig = i + 1 < t.size() ? t[i + 1] : QChar();
    // The newline itself is not skipped, so the main loop still sees it and marks the next line as
    // a start where GO can be found.
    if (c == u'-' && sig == u'-') {
        const qsizetype fin = t.indexOf(u'\n', i);
        return fin < 0 ? t.size() : fin;
    }
    if (c == u'/' && sig == u'*') {
        const qsizetype fin = t.indexOf(QLatin1String("*/"), i + 2);
        return fin < 0 ? t.size() : fin + 2;
    }
    if (c != u'\'' && c != u'"' && c != u'[') return i;
    const QChar cierre = c == u'[' ? QChar(u']') : c;
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] != cierre) continue;
        // A doubled closer is an escaped one and does not end the literal: 'O''Brien' and [a]]b]
        // each stay one piece.
        if (j + 1 < t.size() && t[j + 1] == cierre) {
            ++j;
            continue;
        }
        return j + 1;
    }
    // A quote, name or comment that is never closed runs to the end of the text, so nothing inside
    // it is ever cut.
    return t.size();
}

bool soloRelleno(const QString& pieza) {
    // A piece holding only blanks, comments and SET NOCOUNT ON/OFF is dropped; for example, the
    // empty tail after a final ";".
    static const QRegularExpression relleno(
        QStringLiteral(R"(^(\s|--[^\n]*|/\*.*?\*/|SET\s+NOCOUNT\s+(ON|OFF)\b)*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return relleno.match(pieza).hasMatch();
}

// A line that holds only GO (blanks around it allowed) starts at i.
qsizetype finDeLineaGo(const QString& t, qsizetype i) {
    qsizetype j = i;
    while (j < t.size() && (t[j] == u' ' || t[j] == u'\t')) ++j;
    if (j + 2 > t.size() || QStringView(t).mid(j, 2).compare(QLatin1String("GO"), Qt::CaseInsensitive) != 0) return -1;
    j += 2;
    while (j < t.size() && (t[j] == u' ' || t[j] == u'\t' || t[j] == u'\r')) ++j;
    // Returns the position of the newline, not the one past it, so "GOTO x" or "GO 5" gives -1 and
    // the caller still sees the newline.
    return j == t.size() || t[j] == u'\n' ? j : -1;
}

}  // namespace

QStringList cortarLote(const QString& t) {
    QStringList piezas;
    qsizetype desde = 0;
    // Counts CASE and BEGIN blocks still open; a ";" or GO inside one does not cut, since a
    // procedure body holds many statements.
    int bloques = 0;
    bool inicioDeLinea = true;
    const auto cortar = [&](qsizetype hasta, qsizetype siguiente) {
        const QString pieza = t.mid(desde, hasta - desde);
        if (!soloRelleno(pieza)) piezas << pieza;
        desde = siguiente;
    };
    qsizetype i = 0;
    while (i < t.size()) {
        if (inicioDeLinea && bloques == 0) {
            const qsizetype go = finDeLineaGo(t, i);
            if (go >= 0) {
                cortar(i, go);
                i = go;
                continue;
            }
        }
        inicioDeLinea = false;
        const qsizetype salto = saltarLiteral(t, i);
        if (salto != i) {
            i = salto;
            continue;
        }
        const QChar c = t[i];
        if (c == u'\n') {
            inicioDeLinea = true;
        } else if (c == u';' && bloques == 0) {
            cortar(i, i + 1);
        } else if (esLetra(c) && (i == 0 || !esLetra(t[i - 1]))) {
            qsizetype j = i;
            while (j < t.size() && esLetra(t[j])) ++j;
            const QStringView palabra = QStringView(t).mid(i, j - i);
            if (palabra.compare(QLatin1String("CASE"), Qt::CaseInsensitive) == 0) {
                ++bloques;
            } else if (palabra.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0) {
                // BEGIN TRAN[SACTION] opens no block.
                qsizetype k = j;
                while (k < t.size() && t[k].isSpace()) ++k;
                if (!QStringView(t).mid(k, 4).startsWith(QLatin1String("TRAN"), Qt::CaseInsensitive)) ++bloques;
            } else if (palabra.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0 && bloques > 0) {
                --bloques;
            }
            i = j;
            continue;
        }
        ++i;
    }
    // The rest after the last cut; for example, "A; B" gives "A" and " B".
    cortar(t.size(), t.size());
    return piezas;
}

}  // namespace data::sql
