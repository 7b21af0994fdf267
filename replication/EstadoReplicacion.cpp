// What replication keeps for the whole process.
#include "replication/EstadoReplicacion.h"

#include <utility>

namespace ModGruposEmp {

namespace {

EstadoReplicacion*& instalado() {
    static EstadoReplicacion* e = nullptr;
    return e;
}

}  // namespace

EstadoReplicacion& estadoReplicacion() {
    if (EstadoReplicacion* e = instalado()) return *e;
    static EstadoReplicacion propio;
    return propio;
}

EstadoReplicacion* instalarEstadoReplicacion(EstadoReplicacion* estado) { return std::exchange(instalado(), estado); }

}  // namespace ModGruposEmp
