// What one replication reads that seldom changes, kept for the next ones.
#include "replication/MemoriaReplicacion.h"

#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"
#include "replication/EstadoReplicacion.h"

namespace ModGruposEmp {

namespace {

// The table part is lowercased but the destination text is not, so "MA_Cuentas" and "ma_cuentas"
// share one entry only on the same connection string.
QString claveColumnas(const QString& destino, const QString& tabla) { return destino + u'\n' + tabla.toLower(); }

}  // namespace

// Names in tablas are separated by '|' and each must be followed by '|' to be found. Example:
// "MA_CUENTAS|VT_CLIENTES|" with "@admin_VT_CLIENTES" becomes "|MA_CUENTAS|VT_CLIENTES|", which
// contains "|VT_CLIENTES|", so the result is true.
bool tablaEnGrupo(const QString& deshabilitado, QString tablas, const QString& tabla) {
    if (deshabilitado != QLatin1String("0")) return false;
    if (tablas.trimmed().isEmpty()) return false;
    if (!tablas.startsWith(u'|')) tablas.prepend(u'|');
    const QString nombre = QString(tabla).remove(QLatin1String("@ADMIN_"), Qt::CaseInsensitive);
    return tablas.contains(u'|' + nombre + u'|', Qt::CaseInsensitive);
}

MemoriaReplicacion& MemoriaReplicacion::compartida() { return estadoReplicacion().memoria; }

std::optional<AjustesGrupo> MemoriaReplicacion::ajustes(const std::optional<ado::MarcaCambios>& marca) const {
    // Nothing is returned without a mark, without a kept value, or when the company database has
    // moved since the value was kept.
    if (!marca || !ajustes_ || !(ajustes_->marca == *marca)) return std::nullopt;
    return ajustes_->valor;
}

void MemoriaReplicacion::guardarAjustes(const std::optional<ado::MarcaCambios>& marca, const AjustesGrupo& ajustes) {
    // Without a mark nothing is kept, because it could never be checked for staleness later.
    if (marca) ajustes_ = Guardado<AjustesGrupo>{*marca, ajustes};
}

std::optional<ado::Recordset> MemoriaReplicacion::puntosVenta(const std::optional<ado::MarcaCambios>& marca) {
    if (!marca || !puntosVenta_ || !(puntosVenta_->marca == *marca)) return std::nullopt;
    ado::Recordset& filas = puntosVenta_->valor;
    try {
        // A closed result, or one that cannot be rewound, returns nothing, so the caller queries
        // again.
        if (filas.State() == ado::adStateClosed) return std::nullopt;
        // An empty result (BOF and EOF together) is not moved.
        if (!(filas.BOF() && filas.adoEOF())) filas.MoveFirst();
    } catch (const base::ErrorEjecucion&) {
        return std::nullopt;
    }
    return filas;
}

void MemoriaReplicacion::guardarPuntosVenta(const std::optional<ado::MarcaCambios>& marca, const ado::Recordset& filas) {
    if (marca) puntosVenta_ = Guardado<ado::Recordset>{*marca, filas};
}

std::optional<QString> MemoriaReplicacion::columnas(const QString& destino, const QString& tabla,
                                                    const std::optional<ado::MarcaCambios>& marca) const {
    const auto it = columnas_.constFind(claveColumnas(destino, tabla));
    // Only a schema change makes a kept list stale; other changes on the target keep it valid.
    if (!marca || it == columnas_.constEnd() || !it->marca.mismoEsquema(*marca)) return std::nullopt;
    return it->valor;
}

void MemoriaReplicacion::guardarColumnas(const QString& destino, const QString& tabla,
                                         const std::optional<ado::MarcaCambios>& marca, const QString& columnas) {
    if (marca) columnas_.insert(claveColumnas(destino, tabla), Guardado<QString>{*marca, columnas});
}

void MemoriaReplicacion::olvidar() {
    ajustes_.reset();
    puntosVenta_.reset();
    columnas_.clear();
}

}  // namespace ModGruposEmp
