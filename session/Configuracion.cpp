// Cfg: one key of the company's configuration table.
#include "session/Configuracion.h"

#include "data/DB_Dll.h"
#include "platform/base/Comillas.h"
#include "platform/base/Pasos.h"
#include "session/Sesion.h"
#include "suitelib/ClsUtil.h"

namespace sesion {

namespace {

// Both date keys match in any letter case; for these, Cfg upper-cases the whole statement.
bool esClaveDeFecha(const QString& clave) {
    return clave.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
           clave.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// leido starts true and only the error handler turns it false.
QString Cfg(const QString& clave, QString* valorAux, bool* leido) {
    if (leido) *leido = true;
    data::DB_Dll& db = data::DB_Dll::compartido();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    QString& tabla = valores().gTablaConfiguracion;
    QString sql;
    QString resultado;
    QString aux;
    ado::Recordset rs;

    const base::FinPasos fin = base::ejecutarPasos(
        {
            [&] {
                // tabla refers to the session value, so a blank name is replaced for this call and
                // every later one.
                if (tabla.trimmed().isEmpty()) tabla = QStringLiteral("TA_CONFIGURACION");
            },
            // The key arrives from callers and from settings: its quotes are doubled.
            [&] {
                sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla + QStringLiteral(" WHERE CLAVE = '") +
                      base::duplicarComillas(clave.trimmed()) + u'\'';
            },
            [&] {
                // Upper-casing covers the table name and the quoted key too; a key "[fecha desde]"
                // is looked up as "[FECHA DESDE]".
                if (esClaveDeFecha(clave.trimmed())) sql = sql.toUpper();
            },
            [&] { db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true); },
            [&] {
                if (rs.adoEOF()) {
                    // A missing key yields a single blank so callers can tell it from a null
                    // VALOR, which gives "".
                    resultado = QStringLiteral(" ");
                    aux.clear();
                } else {
                    resultado = util.ValorSinNulo(rs.Fields()["Valor"].Value()).aTexto();
                    aux = util.ValorSinNulo(rs.Fields()["ValorAux"].Value()).aTexto();
                }
                if (valorAux) *valorAux = aux;
            },
            [&] { db.CierraRecordset(rs); },
        },
        [&](const base::ErrorEjecucion& e) {
            // Any failure that reaches the handler clears leido, even when the operator then
            // chooses to continue.
            if (leido) *leido = false;
            const base::Decision d = suitelib::decisionDeRespuesta(util.ManejarError(e, 0, QStringLiteral("Cfg")));
            // Only Continuar is passed through; every other answer of ManejarError ends the
            // remaining steps.
            return d == base::Decision::Continuar ? d : base::Decision::Salir;
        });
    // An abandoned run returns an empty text; a continued failure returns whatever resultado held
    // by then.
    return fin == base::FinPasos::Abandonado ? QString() : resultado;
}

}  // namespace sesion
