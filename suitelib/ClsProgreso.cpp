// ClsProgreso: the progress window through the interaction seam.
#include "suitelib/ClsProgreso.h"

#include "platform/ui/Interaccion.h"

namespace suitelib {

ClsProgreso& ClsProgreso::compartido() {
    // Built on the first call and then shared by every caller.
    static ClsProgreso progreso;
    return progreso;
}

void ClsProgreso::MostrarProgreso(const QString& titulo, bool permiteCancelar) {
    // Each method forwards straight to the interaction object current at the call, so this class
    // holds no state of its own.
    ui::interaccion().mostrarProgreso(titulo, permiteCancelar);
}

bool ClsProgreso::ActualizarProgreso(bool& cancelar, const QString& leyenda, const QString& mensaje) {
    // The seam's answer overwrites the flag whatever it held, and the same value is returned, so
    // callers may test either one.
    cancelar = ui::interaccion().actualizarProgreso(leyenda, mensaje);
    return cancelar;
}

void ClsProgreso::VisibleProgreso(bool visible) { ui::interaccion().progresoVisible(visible); }

void ClsProgreso::CerrarProgreso() { ui::interaccion().cerrarProgreso(); }

}  // namespace suitelib
