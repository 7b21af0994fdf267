// Compiled into every program that links data_ui: makes frmAcceso the dialog DB_Dll shows.
#include "data/PedidoAcceso.h"
#include "data/frmAcceso.h"

namespace {
[[maybe_unused]] const bool registrado = (data::establecerPedidoAcceso(&data::frmAcceso::pedir), true);
}  // namespace
