// What the session keeps for the whole process.
#include "session/EstadoSesion.h"

#include "platform/base/Instalable.h"

namespace sesion {

EstadoSesion& estadoSesion() { return base::Instalable<EstadoSesion>::actual(); }

EstadoSesion* instalarEstadoSesion(EstadoSesion* estado) { return base::Instalable<EstadoSesion>::instalar(estado); }

}  // namespace sesion
