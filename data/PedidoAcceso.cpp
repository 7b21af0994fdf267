// The installed login dialog.
#include "data/PedidoAcceso.h"

#include <utility>

namespace data {

namespace {
PedidoAcceso& instalado() {
    static PedidoAcceso p;
    return p;
}
}  // namespace

PedidoAcceso establecerPedidoAcceso(PedidoAcceso pedido) { return std::exchange(instalado(), std::move(pedido)); }

bool pedirAcceso(DatosAcceso& datos) {
    const PedidoAcceso& p = instalado();
    return p ? p(datos) : false;
}

}  // namespace data
