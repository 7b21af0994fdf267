// The lookup builder's start-up settings.
#include "session/AjustesConsultas.h"

namespace sesion {

namespace {
std::function<void(const AjustesConsultas&)>& aviso() {
    static std::function<void(const AjustesConsultas&)> f;
    return f;
}
}  // namespace

AjustesConsultas& ajustesConsultas() {
    static AjustesConsultas a;
    return a;
}

void alCambiarAjustesConsultas(std::function<void(const AjustesConsultas&)> f) { aviso() = std::move(f); }

void establecerAjustesConsultas(const AjustesConsultas& ajustes) {
    ajustesConsultas() = ajustes;
    if (aviso()) aviso()(ajustesConsultas());
}

}  // namespace sesion
