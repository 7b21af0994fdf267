// ClsDialogo: the file-open dialog through the interaction seam.
#include "suitelib/ClsDialogo.h"

#include "platform/ui/Interaccion.h"

namespace suitelib {

bool ClsDialogo::MostrarAbrir() {
    const auto elegido = ui::interaccion().abrirArchivo(titulo_, filtro_, carpeta_);
    aceptado_ = elegido.has_value() && !elegido->isEmpty();
    nombreArchivo_ = aceptado_ ? *elegido : QString();
    return aceptado_;
}

}  // namespace suitelib
