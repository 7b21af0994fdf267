// Date texts of the suite and the ISO form the embedded database stores.
#include "platform/ado/dialecto/FechasSql.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

namespace ado {

namespace {
// QDate and QTime reject impossible values, so 31/02/2024 or hour 24 gives nullopt. An absent time
// group captures an empty string, and toInt turns it into 0, giving midnight.
std::optional<QDateTime> armar(int a, int m, int d, int h, int mi, int s) {
    const QDate fecha(a, m, d);
    const QTime hora(h, mi, s);
    if (!fecha.isValid() || !hora.isValid()) return std::nullopt;
    return QDateTime(fecha, hora);
}
}  // namespace

// Reads the day first: "5/3/2024 14:30" becomes 5 March 2024 14:30:00. The year must have four
// digits, and seconds are optional.
std::optional<QDateTime> leerFechaDiaMes(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return armar(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(),
                 m.captured(5).toInt(), m.captured(6).toInt());
}

// Keeps 64 slots indexed by hash modulo 64. A new text overwrites whatever shared its slot. Being
// thread_local, the slots need no lock.
std::optional<QDateTime> leerFechaIso(const QString& texto) {
    // Every stored date is read through here, and a few dates come back again and again
    // (the lines of one entry, one day's entries); each reading costs a pattern match and
    // a look-up of the local zone, so recent answers are kept.
    struct Leida {
        QString texto;
        std::optional<QDateTime> fecha;
        bool usada = false;
    };
    thread_local std::array<Leida, 64> recientes;
    Leida& guardada = recientes[qHash(texto) % recientes.size()];
    // The text is compared as well as the slot, because two texts can hash to the same slot.
    if (guardada.usada && guardada.texto == texto) return guardada.fecha;
    // Accepts a space or a T between date and time. Fractional seconds are matched but discarded.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?\\s*$"));
    const auto m = re.match(texto);
    std::optional<QDateTime> fecha;
    if (m.hasMatch()) {
        fecha = armar(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                      m.captured(5).toInt(), m.captured(6).toInt());
    }
    // Stores failed readings too, so a repeated non-date text also skips the pattern match.
    guardada = Leida{texto, fecha, true};
    return fecha;
}

// Reads the digits-only form: "20240305 08:15" becomes 5 March 2024 08:15:00.
std::optional<QDateTime> leerFechaCompacta(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})(\\d{2})(\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return armar(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                 m.captured(5).toInt(), m.captured(6).toInt());
}

// Tries day/month/year first, ISO only when a T is present, then the compact form. So "2024-03-05"
// without a T yields nullopt here.
std::optional<QDateTime> leerFechaLiteral(const QString& texto) {
    if (auto f = leerFechaDiaMes(texto)) return f;
    // ISO 8601 with its "T" is read the same under every date setting.
    if (texto.contains(u'T')) {
        if (auto f = leerFechaIso(texto)) return f;
    }
    return leerFechaCompacta(texto);
}

// Accepts ISO with or without the T before falling back to the literal forms.
std::optional<QDateTime> leerFecha(const QString& texto) {
    if (auto f = leerFechaIso(texto)) return f;
    return leerFechaLiteral(texto);
}

// Matches the trimmed name in any case. "y" means day of year and "w" weekday, not year and week.
// An unlisted name gives Ninguna.
ParteFecha parteFecha(const QString& nombre) {
    using P = ParteFecha;
    static const std::pair<const char*, P> nombres[] = {
        {"year", P::Anio},          {"yy", P::Anio},         {"yyyy", P::Anio},        {"quarter", P::Trimestre},
        {"qq", P::Trimestre},       {"q", P::Trimestre},     {"month", P::Mes},        {"mm", P::Mes},
        {"m", P::Mes},              {"dayofyear", P::DiaDelAnio}, {"dy", P::DiaDelAnio}, {"y", P::DiaDelAnio},
        {"day", P::Dia},            {"dd", P::Dia},          {"d", P::Dia},            {"week", P::Semana},
        {"wk", P::Semana},          {"ww", P::Semana},       {"weekday", P::DiaDeSemana}, {"dw", P::DiaDeSemana},
        {"w", P::DiaDeSemana},      {"hour", P::Hora},       {"hh", P::Hora},          {"minute", P::Minuto},
        {"mi", P::Minuto},          {"n", P::Minuto},        {"second", P::Segundo},   {"ss", P::Segundo},
        {"s", P::Segundo},          {"millisecond", P::Milisegundo}, {"ms", P::Milisegundo},
    };
    const QString n = nombre.trimmed();
    for (const auto& [texto, parte] : nombres) {
        if (n.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0) return parte;
    }
    return P::Ninguna;
}

// Uses a 24-hour clock and drops milliseconds.
QString textoIso(const QDateTime& fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace ado
