// What the session keeps for the whole process: the session values, the lookup
// settings and their change hook, and the point of sale's database. A program context
// installs its own (ContextoPrograma); with none installed the process's own serves.
#pragma once

#include "data/DB_Dll.h"
#include "session/AjustesConsultas.h"
#include "session/Sesion.h"

#include <functional>

namespace sesion {

struct EstadoSesion {
    ValoresSesion valores;
    AjustesConsultas ajustes;
    std::function<void(const AjustesConsultas&)> avisoAjustes;
    data::DB_Dll remota;  // baseRemota()
};

// The state in use.
EstadoSesion& estadoSesion();
// Puts `estado` in use (nullptr: the process's own); returns the one it replaces.
EstadoSesion* instalarEstadoSesion(EstadoSesion* estado);

}  // namespace sesion
