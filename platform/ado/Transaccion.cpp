// A transaction guard over a connection.
#include "platform/ado/Transaccion.h"

namespace ado {

Transaccion::Transaccion(Connection cn) : cn_(std::move(cn)) { cn_.BeginTrans(); }

Transaccion::~Transaccion() {
    if (!activa_) return;
    try {
        cn_.RollbackTrans();
    } catch (...) {
        // A destructor must not throw; the engine already dropped the transaction.
    }
}

void Transaccion::confirmar() {
    cn_.CommitTrans();
    activa_ = false;
}

}  // namespace ado
