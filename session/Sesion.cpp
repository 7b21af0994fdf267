// The process-wide session values.
#include "session/Sesion.h"

namespace sesion {

namespace {
ValoresSesion& instancia() {
    static ValoresSesion v;
    return v;
}
}  // namespace

ValoresSesion& valores() { return instancia(); }

void reiniciarValores() { instancia() = ValoresSesion{}; }

}  // namespace sesion
