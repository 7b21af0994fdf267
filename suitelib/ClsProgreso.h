// ClsProgreso: the progress window of long tasks, which the user may ask to cancel.
#pragma once

#include <QString>

namespace suitelib {

class ClsProgreso {
public:
    // Created once on first use and shared.
    static ClsProgreso& compartido();

    void MostrarProgreso(const QString& titulo, bool permiteCancelar = true);
    // Shows the caption and message. The flag's incoming value is ignored: it comes back
    // (and is returned) true only when the user asked to cancel since the window was shown.
    bool ActualizarProgreso(bool& cancelar, const QString& leyenda, const QString& mensaje);
    void VisibleProgreso(bool visible);
    void CerrarProgreso();
};

}  // namespace suitelib
