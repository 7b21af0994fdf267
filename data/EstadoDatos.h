// What the data layer keeps for the whole process: the company's DB_Dll, the target
// connections kept open, the confidentiality source and the login dialog. A program
// context installs its own (ContextoPrograma); with none installed the process's own
// serves, as in the tools.
#pragma once

#include "data/ConexionesGuardadas.h"
#include "data/PedidoAcceso.h"

#include <functional>
#include <memory>

namespace data {

class DB_Dll;

struct EstadoDatos {
    EstadoDatos();
    ~EstadoDatos();
    EstadoDatos(const EstadoDatos&) = delete;
    EstadoDatos& operator=(const EstadoDatos&) = delete;

    std::unique_ptr<DB_Dll> compartido;  // DB_Dll::compartido(), made on first use
    ConexionesGuardadas guardadas;
    std::function<bool()> confidencialidad;
    PedidoAcceso pedidoAcceso;
};

// The state in use.
EstadoDatos& estadoDatos();
// Puts `estado` in use (nullptr: the process's own); returns the one it replaces.
EstadoDatos* instalarEstadoDatos(EstadoDatos* estado);

}  // namespace data
