// What replication keeps for the whole process: the target's database and what one
// call leaves for the next. A program context installs its own (ContextoPrograma); with
// none installed the process's own serves.
#pragma once

#include "data/DB_Dll.h"
#include "replication/MemoriaReplicacion.h"

namespace ModGruposEmp {

struct EstadoReplicacion {
    data::DB_Dll destino;  // DBDestino()
    MemoriaReplicacion memoria;
};

// The state in use.
EstadoReplicacion& estadoReplicacion();
// Puts `estado` in use (nullptr: the process's own); returns the one it replaces.
EstadoReplicacion* instalarEstadoReplicacion(EstadoReplicacion* estado);

}  // namespace ModGruposEmp
