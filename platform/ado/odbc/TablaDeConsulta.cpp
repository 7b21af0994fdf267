// The one table a plain SELECT reads.
#include "platform/ado/odbc/TablaDeConsulta.h"

#include <QRegularExpression>

namespace ado::odbc {

namespace {

// One identifier: bracketed as [a b], double-quoted as "a b", or bare, beginning with a letter,
// "_", "@" or "#".
const QString kNombre = QStringLiteral(R"((?:\[[^\]]+\]|"[^"]+"|[A-Za-z_@#][\w@#$]*))");

// Strips one pair of enclosing brackets or double quotes after trimming, so "[dbo]" gives dbo; a
// doubled quote inside is left as written.
QString sinComillas(QString n) {
    n = n.trimmed();
    if ((n.startsWith(u'[') && n.endsWith(u']')) || (n.startsWith(u'"') && n.endsWith(u'"'))) n = n.mid(1, n.size() - 2);
    return n;
}

// The last part of "owner.table" or "table.column".
QString ultimaParte(const QString& compuesto) {
    static const QRegularExpression parte(kNombre);
    QString ultimo;
    // Only the last identifier survives, so "dbo.[Mi Tabla]" gives "Mi Tabla"; text with no
    // identifier gives an empty string.
    for (auto it = parte.globalMatch(compuesto); it.hasNext();) ultimo = it.next().captured(0);
    return sinComillas(ultimo);
}

}  // namespace

std::optional<TablaDeConsulta> tablaDeConsulta(const QString& sql) {
    // The column list is lazy up to the first " from ", and the pattern is anchored to the end, so
    // a join, alias, GROUP BY or second table after the name makes the whole match fail.
    static const QRegularExpression consulta(
        QStringLiteral(R"(^\s*select\s+(?:top\s+\d+(?:\s+percent)?\s+)?(.+?)\s+from\s+(%1(?:\s*\.\s*%1)*))"
                       R"((?:\s+with\s*\(\s*nolock\s*\))?\s*(?:(?:where|order\s+by)\b.*)?;?\s*$)")
            .arg(kNombre),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression columna(
        QStringLiteral(R"(^\s*(?:%1\s*\.\s*)*%1\s*$)").arg(kNombre));
    const auto m = consulta.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    TablaDeConsulta t;
    t.tabla = ultimaParte(m.captured(2));
    const QString lista = m.captured(1).trimmed();
    if (lista == QLatin1String("*")) return t;
    // Any item that is not a plain, possibly qualified, column name rejects the whole query; a
    // comma inside a function call breaks the item and fails the same way.
    for (const QString& c : lista.split(u',')) {
        if (!columna.match(c).hasMatch()) return std::nullopt;
        t.columnas << ultimaParte(c);
    }
    return t;
}

}  // namespace ado::odbc
