// ClsEntorno: the program's environment.
#include "suitelib/ClsEntorno.h"

#include "platform/base/CarpetasPrograma.h"

namespace suitelib {

namespace {
QString& rutaFijada() {
    // One function-local static holds the set folder for every ClsEntorno object. An empty value
    // means none was set.
    static QString ruta;
    return ruta;
}
}  // namespace

ClsEntorno& ClsEntorno::compartido() {
    static ClsEntorno entorno;
    return entorno;
}

QString ClsEntorno::RutaAplicacion() const {
    // Setting an empty folder falls back to base::carpetaDatos again.
    if (!rutaFijada().isEmpty()) return rutaFijada();
    return base::carpetaDatos();
}

void ClsEntorno::RutaAplicacion(const QString& carpeta) { rutaFijada() = carpeta; }

}  // namespace suitelib
