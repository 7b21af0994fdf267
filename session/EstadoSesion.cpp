// What the session keeps for the whole process.
#include "session/EstadoSesion.h"

#include <utility>

namespace sesion {

namespace {

EstadoSesion*& instalado() {
    static EstadoSesion* e = nullptr;
    return e;
}

}  // namespace

EstadoSesion& estadoSesion() {
    if (EstadoSesion* e = instalado()) return *e;
    static EstadoSesion propio;
    return propio;
}

EstadoSesion* instalarEstadoSesion(EstadoSesion* estado) { return std::exchange(instalado(), estado); }

}  // namespace sesion
