// The hook through which DB_Dll asks the user for connection parameters (the login dialog).
#pragma once

#include <QString>
#include <functional>

namespace data {

// What the login dialog shows and gives back. plataforma: 0 SQL Server, 1 ORACLE.
struct DatosAcceso {
    QString servidor;
    QString baseDatos;
    QString usuario;
    QString clave;
    int plataforma = 0;
};

// Shows the dialog filled with datos and writes back what the user typed; false when the
// user did not accept. The data layer stays free of widgets: the program installs the
// real dialog (data_ui) where it starts. With nothing installed, asking reads as a cancel.
using PedidoAcceso = std::function<bool(DatosAcceso&)>;

// Installs the dialog; returns the one it replaces.
PedidoAcceso establecerPedidoAcceso(PedidoAcceso pedido);
// False without an installed dialog.
bool pedirAcceso(DatosAcceso& datos);

}  // namespace data
