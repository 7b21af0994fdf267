// Creates the engine a connection string leads to. Engines register here, so no
// other code branches on the kind of engine.
#pragma once

#include "platform/ado/DestinoConexion.h"
#include "platform/ado/Motor.h"

#include <functional>
#include <memory>

namespace ado {

using CreadorMotor = std::function<std::unique_ptr<Motor>()>;

// Replaces the creator of one kind of engine (the ODBC engine registers itself here)
// and returns the one it replaces, empty when there was none.
CreadorMotor registrarMotor(TipoMotor tipo, CreadorMotor creador);

// The engine for that kind; raises FallaMotor when none is registered.
std::unique_ptr<Motor> crearMotor(const DestinoConexion& destino);

}  // namespace ado
