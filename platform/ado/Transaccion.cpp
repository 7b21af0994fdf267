// A transaction guard over a connection.
#include "platform/ado/Transaccion.h"

#include "platform/ado/PerdidaConexion.h"
#include "platform/base/ErrorEjecucion.h"

namespace ado {

Transaccion::Transaccion(Connection cn) : cn_(std::move(cn)) {
    cn_.BeginTrans();
    generacion_ = cn_.generacion();
}

Transaccion::~Transaccion() {
    // A transaction lost with its server connection has nothing left to roll back.
    if (!activa_ || cn_.generacion() != generacion_) return;
    try {
        cn_.RollbackTrans();
    } catch (...) {
        // A destructor must not throw; the engine already dropped the transaction.
    }
}

void Transaccion::confirmar() {
    if (cn_.generacion() != generacion_) {
        activa_ = false;
        throw base::ErrorEjecucion(base::errores::NoEspecificado, kTransaccionPerdida, QStringLiteral("ADODB.Connection"));
    }
    cn_.CommitTrans();
    activa_ = false;
}

}  // namespace ado
