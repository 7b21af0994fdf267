// The wait for another session's lock, shown through the interaction seam.
#include "data/EsperaConVentana.h"

#include "platform/ui/Interaccion.h"

namespace data {

bool EsperaConVentana::esperando(std::chrono::milliseconds transcurrido) {
    if (transcurrido < AntesDeMostrar) return true;
    mostrada_ = true;
    return !ui::interaccion().esperaOcupada(Texto);
}

void EsperaConVentana::terminada() {
    if (!mostrada_) return;
    mostrada_ = false;
    ui::interaccion().cerrarEsperaOcupada();
}

}  // namespace data
