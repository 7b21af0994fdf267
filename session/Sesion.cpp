// The process-wide session values.
#include "session/Sesion.h"

#include "session/EstadoSesion.h"

namespace sesion {

ValoresSesion& valores() { return estadoSesion().valores; }

void reiniciarValores() { estadoSesion().valores = ValoresSesion{}; }

}  // namespace sesion
