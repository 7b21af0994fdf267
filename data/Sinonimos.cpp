// Table synonyms for restricted users.
#include "data/Sinonimos.h"

#include "platform/ado/dialecto/RenombreObjetos.h"

#include <algorithm>
#include <array>
#include <utility>

namespace data::sql {

namespace {

constexpr Qt::CaseSensitivity sinMayusculas = Qt::CaseInsensitive;

// The last view's name has an underscore the table lacks.
const std::array<std::pair<const char*, const char*>, 7> sinonimos{{
    {"MA_CUENTAS", "SS_MA_CUENTAS"},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
}};

// QString::contains(patron, Qt::CaseInsensitive) for an ASCII pattern over a text without
// the two non-ASCII letters that fold to ASCII ones (long s, Kelvin sign), without folding
// the whole text on every search.
char16_t mayuscula(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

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

const QString kMarca = QStringLiteral("@Admin_");

}  // namespace

QString quitarMarcaAdmin(const QString& sql) {
    return QString(sql).remove(QLatin1String("@Admin_"), sinMayusculas);
}

QString SS_TSinonimos(const QString& SQL, bool esAdmin, bool confidencialidad) {
    if (esAdmin) return quitarMarcaAdmin(SQL);
    // Most statements name none of these tables: nothing to read then. A marker inside a
    // name could join its halves, so a statement with one is always read.
    const bool plegable = plegableAAscii(SQL);
    const bool alguna = contieneAscii(SQL, QLatin1String("@Admin_")) ||
                        std::any_of(sinonimos.begin(), sinonimos.end(), [&](const auto& p) {
                            const QLatin1String t(p.first);
                            return plegable ? SQL.contains(t, sinMayusculas) : contieneAscii(SQL, t);
                        });
    if (!alguna) return SQL;
    // With confidentiality off, a statement over the entries sees every row.
    if (!confidencialidad && ado::nombraObjeto(SQL, QStringLiteral("MV_ASIENTOS"), kMarca)) return quitarMarcaAdmin(SQL);
    ado::Renombres renombres;
    for (const auto& [tabla, vista] : sinonimos) renombres.emplace_back(QLatin1String(tabla), QLatin1String(vista));
    return ado::renombrarObjetos(SQL, renombres, kMarca);
}

}  // namespace data::sql
