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
    for (const auto& [tabla, vista] : sinonimos) {
        const QLatin1String t(tabla);
        // Most statements name none of these tables: nothing to look for then.
        if (!s.contains(t, sinMayusculas)) continue;
        const QLatin1String v(vista);
        for (const auto& [antes, despues] : contextos) {
            s.replace(QChar(antes) + t + QChar(despues), QChar(antes) + v + QChar(despues), sinMayusculas);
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
