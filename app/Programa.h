// Programa: what the program installs before its screen loads.
#pragma once

namespace ui {
class Interaccion;
}

namespace programa {

// Installs the pieces the lower layers reach through their hooks: the interaction seam
// the messages go through and the login dialog the data layer asks for connection
// parameters with.
void instalar(ui::Interaccion* interaccion);

}  // namespace programa
