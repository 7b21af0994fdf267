// Date texts of the suite and the ISO form the embedded database stores.
#include "platform/ado/dialecto/FechasSql.h"

#include <QRegularExpression>

namespace ado {

namespace {
std::optional<QDateTime> armar(int a, int m, int d, int h, int mi, int s) {
    const QDate fecha(a, m, d);
    const QTime hora(h, mi, s);
    if (!fecha.isValid() || !hora.isValid()) return std::nullopt;
    return QDateTime(fecha, hora);
}
}  // namespace

std::optional<QDateTime> leerFechaDiaMes(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return armar(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(),
                 m.captured(5).toInt(), m.captured(6).toInt());
}

std::optional<QDateTime> leerFechaIso(const QString& texto) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return armar(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                 m.captured(5).toInt(), m.captured(6).toInt());
}

std::optional<QDateTime> leerFecha(const QString& texto) {
    if (auto f = leerFechaIso(texto)) return f;
    return leerFechaDiaMes(texto);
}

QString textoIso(const QDateTime& fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace ado
