// Checks of the texts a query mask contributes to the lookup's statement.
#include "lookup/MascaraValida.h"

#include <QStringList>

namespace lookup {

namespace {

// Digits and "$" may follow a plain name's first character but can never be the first character.
bool empiezaNombre(QChar c) { return c.isLetter() || c == u'_' || c == u'@' || c == u'#'; }
bool sigueNombre(QChar c) { return empiezaNombre(c) || c.isDigit() || c == u'$'; }

// Reads one part of a name at i; false when there is none.
bool leerParte(const QString& t, qsizetype& i) {
    if (i >= t.size()) return false;
    if (t[i] == u'[') {
        for (qsizetype j = i + 1; j < t.size(); ++j) {
            if (t[j] != u']') continue;
            if (j + 1 < t.size() && t[j + 1] == u']') {
                ++j;
                continue;
            }
            if (j == i + 1) return false;  // "[]"
            i = j + 1;
            return true;
        }
        return false;
    }
    if (!empiezaNombre(t[i])) return false;
    while (i < t.size() && sigueNombre(t[i])) ++i;
    return true;
}

// Words that end an expression when they stand outside parentheses.
const QStringList clausulas{
    QStringLiteral("SELECT"), QStringLiteral("FROM"),  QStringLiteral("WHERE"),  QStringLiteral("UNION"),
    QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("ORDER"), QStringLiteral("GROUP"),
    QStringLiteral("HAVING"), QStringLiteral("INTO"),  QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"),
    QStringLiteral("FOR"),    QStringLiteral("OPTION"), QStringLiteral("COMPUTE"), QStringLiteral("GO"),
};

}  // namespace

// Surrounding spaces are ignored, and at most three parts joined by dots are accepted: "dbo.[Mi
// tabla]" passes, while "a.b.c.d", "a." and "a b" fail.
bool esNombreSql(const QString& texto) {
    const QString t = texto.trimmed();
    qsizetype i = 0;
    for (int parte = 0; parte < 3; ++parte) {
        if (!leerParte(t, i)) return false;
        if (i == t.size()) return true;
        if (t[i] != u'.') return false;
        ++i;
    }
    return false;
}

// Quoted texts and bracketed names are skipped whole, with a doubled closing character as an
// escape, so "Nombre = 'FROM; x'" passes. Words are read whole, so ORDERED is not taken for ORDER,
// and a clause word inside parentheses, as in "x in (select y from z)", is allowed. An empty text
// passes.
bool esCondicionSimple(const QString& t) {
    int nivel = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar cierre = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (; j < t.size(); ++j) {
                if (t[j] != cierre) continue;
                if (j + 1 < t.size() && t[j + 1] == cierre) {
                    ++j;
                    continue;
                }
                break;
            }
            if (j >= t.size()) return false;  // never closed
            i = j + 1;
            continue;
        }
        if (c == u';') return false;
        if ((c == u'-' && i + 1 < t.size() && t[i + 1] == u'-') || (c == u'/' && i + 1 < t.size() && t[i + 1] == u'*'))
            return false;
        if (c == u'(') ++nivel;
        if (c == u')' && --nivel < 0) return false;
        if (empiezaNombre(c)) {
            qsizetype j = i;
            while (j < t.size() && sigueNombre(t[j])) ++j;
            if (nivel == 0 && clausulas.contains(t.mid(i, j - i), Qt::CaseInsensitive)) return false;
            i = j;
            continue;
        }
        ++i;
    }
    return nivel == 0;
}

// "|" separates columns just like ",", and empty entries are skipped, so "Codigo|Descripcion" and
// "Codigo,,Descripcion" both pass.
bool mascaraValida(const MascaraConsulta& m) {
    if (!esNombreSql(m.TablaMascara)) return false;
    QString campos = m.CamposMascara;
    campos.replace(u'|', u',');
    for (const QString& campo : campos.split(u',')) {
        const QString c = campo.trimmed();
        if (!c.isEmpty() && c != QLatin1String("*") && !esNombreSql(c)) return false;
    }
    return esCondicionSimple(m.WhereMascara);
}

}  // namespace lookup
