// Connections to other databases kept open for the life of the program.
#include "data/ConexionesGuardadas.h"

#include "data/DB_Dll.h"
#include "data/EstadoDatos.h"
#include "platform/base/ValorNumerico.h"

#include <utility>

namespace data {

namespace {

void cerrarSinFallar(ado::Connection& cn) {
    try {
        if (cn.State() != ado::adStateClosed) cn.Close();
    } catch (const base::ErrorEjecucion&) {
    }
}

// TA_USUARIOS is read again when another connection committed or the schema moved;
// this connection's own writes (the replicated rows) leave the users alone, except a
// replication of TA_USUARIOS itself, which forgets what was read (descartar).
bool mismosUsuarios(const std::optional<ado::MarcaCambios>& antes, const std::optional<ado::MarcaCambios>& ahora) {
    return antes && ahora && antes->mismoEsquema(*ahora) && antes->ajenos == ahora->ajenos;
}

// What is kept of a target: whether it has users, and the administrator flag.
const ado::LoGuardado kUsuarios{{QStringLiteral("TA_USUARIOS")}, {}};

}  // namespace

ConexionesGuardadas& ConexionesGuardadas::compartidas() { return estadoDatos().guardadas; }

ConexionesGuardadas::~ConexionesGuardadas() { cerrarTodas(); }

void ConexionesGuardadas::soltar(DB_Dll& db) { db.gCnn = ado::Connection(); }

void ConexionesGuardadas::abrirServidor(DB_Dll& db, long cursor, bool validaAdmin, bool muestraError) {
    if (db.gProveedor.isEmpty()) db.gProveedor = db.pSQLOLEDB();
    const QString cadena = db.cadenaServidor();
    marcaDeApertura_.reset();
    const std::optional<MarcaDeApertura> ofrecida = std::exchange(ofrecida_, std::nullopt);
    // Whatever db held stays open for its own next use.
    soltar(db);
    const auto it = guardadas_.find(cadena);
    if (it != guardadas_.end()) {
        if (reutilizar(db, *it, cursor, validaAdmin, muestraError, ofrecida)) return;
        cerrarSinFallar(it->cn);
        guardadas_.erase(it);
        soltar(db);
    }
    db.OpenServerADODB(false, cursor, QString(), validaAdmin, muestraError);
    if (db.gOpenFlag && db.gCnn.State() != ado::adStateClosed) guardadas_.insert(cadena, Guardada{db.gCnn, {}, false, {}});
}

std::optional<ado::MarcaCambios> ConexionesGuardadas::tomarMarcaDeApertura(const DB_Dll& db) {
    std::optional<MarcaDeApertura> m = std::exchange(marcaDeApertura_, std::nullopt);
    if (!m || !(m->cn == db.gCnn)) return std::nullopt;
    return m->marca;
}

void ConexionesGuardadas::ofrecerMarca(const ado::Connection& cn, std::optional<ado::MarcaCambios> marca) {
    ofrecida_.reset();
    if (marca) ofrecida_ = MarcaDeApertura{cn, *marca};
}

void ConexionesGuardadas::retirarMarca() { ofrecida_.reset(); }

bool ConexionesGuardadas::reutilizar(DB_Dll& db, Guardada& g, long cursor, bool validaAdmin, bool muestraError,
                                     const std::optional<MarcaDeApertura>& ofrecida) {
    // A mark offered for this very connection was read on it just now, by the opening that
    // found its file in place: that file is not looked up again.
    const bool recienComprobada = ofrecida && ofrecida->cn == g.cn;
    if (g.cn.State() == ado::adStateClosed || (!recienComprobada && !g.cn.sigueDisponible())) return false;
    try {
        db.gCnn = g.cn;
        db.gConnString = db.cadenaServidor();
        db.gOpenFlag = true;
        db.gCnn.setCursorLocation(static_cast<int>(cursor));
        // The same steps, in the same order, as the opening they stand for.
        if (!validaAdmin) {
            db.gEsAdmin = true;
            return true;
        }
        if (db.gDBName.trimmed().isEmpty()) return true;
        db.gCnn.setDefaultDatabase(db.gDBName);
        const std::optional<ado::MarcaCambios> marca = ofrecida && ofrecida->cn == g.cn && ofrecida->marca.cubre(kUsuarios)
                                                           ? std::optional(ofrecida->marca)
                                                           : g.cn.marcaCambios(kUsuarios);
        if (marca) marcaDeApertura_ = MarcaDeApertura{g.cn, *marca};
        if (!mismosUsuarios(g.marcaUsuarios, marca)) {
            g.hayUsuarios = db.ExisteTablaDB(QStringLiteral("TA_USUARIOS"));
            g.administrador.reset();
            g.marcaUsuarios = marca;
        }
        if (!g.hayUsuarios) return true;
        if (!muestraError) {
            db.gEsAdmin = true;
            return true;
        }
        if (!g.administrador) {
            const base::Variante admin =
                db.DatosTabla(QStringLiteral("ta_usuarios"), db.gUsuario, QStringLiteral("Administrador"),
                              QStringLiteral("nombre"), base::Variante(8), QString(), true, false);
            g.administrador = base::valorNumerico(admin.aTexto()) == 1;
        }
        db.gEsAdmin = *g.administrador;
        return true;
    } catch (const base::ErrorEjecucion&) {
        // A connection that fails here is opened anew, with the opening's own handling.
        return false;
    }
}

void ConexionesGuardadas::descartar(const DB_Dll& db) {
    const auto it = guardadas_.find(db.gConnString);
    if (it == guardadas_.end()) return;
    cerrarSinFallar(it->cn);
    guardadas_.erase(it);
    marcaDeApertura_.reset();
}

void ConexionesGuardadas::olvidarUsuarios(const DB_Dll& db) {
    const auto it = guardadas_.find(db.gConnString);
    if (it != guardadas_.end()) it->marcaUsuarios.reset();
}

void ConexionesGuardadas::cerrarTodas() {
    for (Guardada& g : guardadas_) cerrarSinFallar(g.cn);
    guardadas_.clear();
    marcaDeApertura_.reset();
    ofrecida_.reset();
}

}  // namespace data
