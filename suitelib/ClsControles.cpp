// ClsControles: finding a control by its field name.
#include "suitelib/ClsControles.h"

#include <QVariant>

namespace suitelib {

ClsControles& ClsControles::compartido() {
    // The function-local static is built on the first call, and every later call returns that same
    // object.
    static ClsControles controles;
    return controles;
}

void ClsControles::AsignarNombreCampo(QObject* control, const QString& nombre) {
    if (control) control->setProperty(PropiedadNombreCampo, nombre);
}

QString ClsControles::NombreCampo(const QObject* control) {
    return control ? control->property(PropiedadNombreCampo).toString() : QString();
}

bool ClsControles::Coincide(const QObject* control, const QString& nombre) {
    // The search name and the control's field name are both trimmed, so " Codigo " matches a
    // control bound to "codigo". A blank search name never matches, not even a control with no
    // field, whose empty name would otherwise equal it.
    const QString buscado = nombre.trimmed();
    if (!control || buscado.isEmpty()) return false;
    return NombreCampo(control).trimmed().compare(buscado, Qt::CaseInsensitive) == 0;
}

}  // namespace suitelib
