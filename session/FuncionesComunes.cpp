// Small shared helpers of the session.
#include "session/FuncionesComunes.h"

#include "platform/base/ValorNumerico.h"
#include "session/Sesion.h"
#include "suitelib/ClsUtil.h"

#include <QLocale>
#include <cmath>

namespace sesion {

bool ValorLogico(const QString& texto) {
    const QString t = texto.toUpper();
    // The comparison is on the upper-cased text, so "falso" and "False" give false, while "" or "
    // 0" give true.
    return !(t == QLatin1String("FALSE") || t == QLatin1String("FALSO") || t == QLatin1String("0"));
}

QString FormatoFecha() { return QStringLiteral("dd/mm/yy"); }
QString FormatoHora() { return QStringLiteral("hh:mm"); }
QString FormatoFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }

QString formatoQt(const QString& formatoSuite) {
    // The suite writes months "mm" after a day and minutes "mm" after hours.
    QString f = formatoSuite;
    // Only these exact patterns are replaced, so any other format passes through unchanged;
    // "dd/mm/yy hh:mm" becomes "dd/MM/yy HH:mm".
    f.replace(QLatin1String("dd/mm/yy"), QLatin1String("dd/MM/yy"));
    f.replace(QLatin1String("hh:mm"), QLatin1String("HH:mm"));
    return f;
}

namespace {
// Drops the time-zone fields ("t") of a Qt time format; quoted literals are kept.
QString sinZonaHoraria(const QString& formato) {
    QString r;
    bool enComillas = false;
    for (const QChar c : formato) {
        // The quote toggles before the test, so a "t" inside quotes, as in 'at', is kept.
        if (c == u'\'') enComillas = !enComillas;
        if (!enComillas && c == u't') continue;
        r += c;
    }
    // Trimming removes the blank left before a dropped zone; "HH:mm:ss t" becomes "HH:mm:ss".
    return r.trimmed();
}
}  // namespace

QString TextoFechaRegional(const QDateTime& fecha) {
    const QLocale local;
    QString formatoFecha = local.dateFormat(QLocale::ShortFormat);
    // A format with only "yy" is widened, so "dd/MM/yy" becomes "dd/MM/yyyy"; the contains test
    // keeps "yyyy" from turning into "yyyyyyyy".
    if (!formatoFecha.contains(QLatin1String("yyyy"))) formatoFecha.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QString texto = local.toString(fecha.date(), formatoFecha);
    // A time of exactly 00:00 is treated as a plain date and no time is written.
    if (fecha.time() != QTime(0, 0)) {
        texto += u' ' + local.toString(fecha.time(), sinZonaHoraria(local.timeFormat(QLocale::LongFormat)));
    }
    return texto;
}

QString QuitarPrefijo(const QString& texto) {
    const qsizetype p = texto.indexOf(u'/');
    // "SRV/BASE" gives "BASE"; only the first "/" counts, so "A/B/C" gives "B/C".
    return p < 0 ? texto : texto.mid(p + 1);
}

namespace {
QString rellenado(const QString& texto, int digitos) {
    // The value is rounded, then its absolute value is padded and the sign is put before the
    // zeros: "-12" to four digits gives "-0012", while 123456 stays "123456", uncut.
    const double v = std::round(base::valorNumerico(texto));
    QString s = QString::number(std::fabs(v), 'f', 0).rightJustified(digitos, u'0');
    return v < 0 ? u'-' + s : s;
}
}  // namespace

QString FormatoComprobante(const QString& puntoVenta, const QString& numero, const QString& letra) {
    return rellenado(puntoVenta, 4) + u'-' + rellenado(numero, 8) +
           suitelib::ClsUtil::compartido().AjustarAncho(letra, 1);
}

char16_t FiltraTecla(char16_t codigo) {
    static const QString validos =
        QStringLiteral("0123456789.ABCDEFGHIJKLMNÑOPQRSTUVWXYZ.abcdefghijklmnñopqrstuvwxyz");
    // With upper-case typing off, every code is returned unchanged.
    if (!valores().gSoloMayusculas) return codigo;
    const QChar c(codigo);
    // Characters outside validos, such as accented vowels or symbols, are returned as typed.
    if (!validos.contains(c, Qt::CaseInsensitive)) return codigo;
    return c.toUpper().unicode();
}

}  // namespace sesion
