// Whether an engine failure means the server connection itself is gone (the server
// restarted, the network dropped), as opposed to a statement that failed on it.
#pragma once

#include "platform/ado/FallaMotor.h"

namespace ado {

bool esPerdidaDeConexion(const FallaMotor& falla);

}  // namespace ado
