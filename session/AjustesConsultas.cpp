// The lookup builder's start-up settings.
#include "session/AjustesConsultas.h"

#include "session/EstadoSesion.h"

namespace sesion {

AjustesConsultas& ajustesConsultas() { return estadoSesion().ajustes; }

void alCambiarAjustesConsultas(std::function<void(const AjustesConsultas&)> f) { estadoSesion().avisoAjustes = std::move(f); }

// The settings are stored before the hook is called, so the hook sees the stored copy; with no
// hook set, only the store happens.
void establecerAjustesConsultas(const AjustesConsultas& ajustes) {
    ajustesConsultas() = ajustes;
    if (estadoSesion().avisoAjustes) estadoSesion().avisoAjustes(ajustesConsultas());
}

}  // namespace sesion
