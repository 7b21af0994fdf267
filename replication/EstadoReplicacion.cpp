// What replication keeps for the whole process.
#include "replication/EstadoReplicacion.h"

#include "platform/base/Instalable.h"

namespace ModGruposEmp {

EstadoReplicacion& estadoReplicacion() { return base::Instalable<EstadoReplicacion>::actual(); }

EstadoReplicacion* instalarEstadoReplicacion(EstadoReplicacion* estado) { return base::Instalable<EstadoReplicacion>::instalar(estado); }

}  // namespace ModGruposEmp
