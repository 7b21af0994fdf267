// Table synonyms for restricted users.
#include "data/Sinonimos.h"

#include <array>
#include <utility>

namespace data::sql {

namespace {

constexpr Qt::CaseSensitivity sinMayusculas = Qt::CaseInsensitive;

// Applied in this order. The last view's name has an underscore the table lacks.
const std::array<std::pair<const char*, const char*>, 7> sinonimos{{
    {"MA_CUENTAS", "SS_MA_CUENTAS"},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
}};

// The places where a name is taken as a table: (before, after).
const std::array<std::pair<char, char>, 5> contextos{{
    {' ', ' '}, {'(', ' '}, {' ', '.'}, {'(', '.'}, {',', '.'},
}};

// QString::replace(patron, reemplazo, Qt::CaseInsensitive) for an ASCII pattern over a
// text without the two non-ASCII letters that fold to ASCII ones (long s, Kelvin sign):
// the same occurrences, left to right, without folding the whole text on every search.
char16_t mayuscula(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

void reemplazarAscii(QString& s, QLatin1String patron, QLatin1String reemplazo) {
    const qsizetype m = patron.size();
    const qsizetype n = s.size();
    QString r;
    qsizetype copiado = 0;
    const char16_t* t = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0; i + m <= n;) {
        qsizetype k = 0;
        while (k < m && mayuscula(t[i + k]) == mayuscula(static_cast<char16_t>(patron[k].unicode()))) ++k;
        if (k < m) {
            ++i;
            continue;
        }
        r += QStringView(s).mid(copiado, i - copiado);
        r += reemplazo;
        i += m;
        copiado = i;
    }
    if (copiado == 0) return;
    r += QStringView(s).mid(copiado);
    s = r;
}

bool contieneAscii(const QString& s, QLatin1String patron) {
    const qsizetype m = patron.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0; i + m <= s.size(); ++i) {
        qsizetype k = 0;
        while (k < m && mayuscula(t[i + k]) == mayuscula(static_cast<char16_t>(patron[k].unicode()))) ++k;
        if (k == m) return true;
    }
    return false;
}

bool plegableAAscii(const QString& s) { return s.contains(QChar(0x017F)) || s.contains(QChar(0x212A)); }

}  // namespace

QString quitarMarcaAdmin(const QString& sql) {
    return QString(sql).remove(QLatin1String("@Admin_"), sinMayusculas);
}

QString SS_TSinonimos(const QString& SQL, bool esAdmin, bool confidencialidad) {
    if (esAdmin) return quitarMarcaAdmin(SQL);
    if (SQL.contains(QLatin1String("MV_ASIENTOS"), sinMayusculas) && !confidencialidad) {
        return quitarMarcaAdmin(SQL);
    }
    QString s = SQL;
    const bool plegable = plegableAAscii(s);
    for (const auto& [tabla, vista] : sinonimos) {
        const QLatin1String t(tabla);
        // Most statements name none of these tables: nothing to look for then.
        if (plegable ? !s.contains(t, sinMayusculas) : !contieneAscii(s, t)) continue;
        for (const auto& [antes, despues] : contextos) {
            const QByteArray patron = antes + QByteArray(tabla) + despues;
            const QByteArray reemplazo = antes + QByteArray(vista) + despues;
            if (plegable) {
                s.replace(QLatin1String(patron), QLatin1String(reemplazo), sinMayusculas);
            } else {
                reemplazarAscii(s, QLatin1String(patron), QLatin1String(reemplazo));
            }
        }
        if (t == QLatin1String("MA_CUENTAS")) {
            s.replace(QLatin1String("{MA_CUENTAS."), QLatin1String("{SS_MA_CUENTAS."), sinMayusculas);
            // The marker shields the name from the patterns above: it keeps the real table.
            s.replace(QLatin1String("@Admin_MA_CUENTAS"), QLatin1String("MA_CUENTAS"), sinMayusculas);
        }
    }
    return quitarMarcaAdmin(s);
}

}  // namespace data::sql
