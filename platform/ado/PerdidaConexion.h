// Whether an engine failure means the server connection itself is gone (the server
// restarted, the network dropped), as opposed to a statement that failed on it.
#pragma once

#include "platform/ado/FallaMotor.h"

#include <QString>

namespace ado {

bool esPerdidaDeConexion(const FallaMotor& falla);

// What a transaction cut off with its connection is said to have come to.
inline const QString kTransaccionPerdida =
    QStringLiteral("Se perdió la conexión con la base de datos durante la operación: se deshizo y no se grabó nada.");

}  // namespace ado
