// The installed login dialog.
#include "data/PedidoAcceso.h"

#include "data/EstadoDatos.h"

#include <utility>

namespace data {

PedidoAcceso establecerPedidoAcceso(PedidoAcceso pedido) {
    // std::exchange stores the new dialog and hands back the old one, so a caller can restore it.
    return std::exchange(estadoDatos().pedidoAcceso, std::move(pedido));
}

bool pedirAcceso(DatosAcceso& datos) {
    const PedidoAcceso& p = estadoDatos().pedidoAcceso;
    // An empty std::function is never called.
    return p ? p(datos) : false;
}

}  // namespace data
