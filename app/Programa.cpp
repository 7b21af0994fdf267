// Programa: explicit installation of the seam and the login dialog.
#include "Programa.h"

#include "data/PedidoAcceso.h"
#include "data/frmAcceso.h"
#include "platform/ui/Interaccion.h"

namespace programa {

void instalar(ui::Interaccion* interaccion) {
    ui::establecerInteraccion(interaccion);
    data::establecerPedidoAcceso(&data::frmAcceso::pedir);
}

}  // namespace programa
