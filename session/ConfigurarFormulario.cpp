// Screen set-up: the suite's icon and the toolbar style on a form.
#include "session/ConfigurarFormulario.h"

#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "session/Sesion.h"
#include "suitelib/ClsEquipo.h"
#include "suitelib/ClsIni.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace sesion {

namespace {

// Icons are looked up in the Qt resource folder, not on disk.
const QString CarpetaIconos = QStringLiteral(":/iconos");

// The class name without its namespace, as the suite names a form's type.
QString nombreDeTipo(const QObject* objeto) {
    const QString nombre = QString::fromLatin1(objeto->metaObject()->className());
    // lastIndexOf gives -1 when there is no ":", so mid(0) keeps the whole name; "ns::FrmMdi"
    // gives "FrmMdi".
    return nombre.mid(nombre.lastIndexOf(u':') + 1);
}

}  // namespace

QIcon IconoDelPrograma(const QString& nombre) {
    const QString buscado = nombre.trimmed();
    if (buscado.isEmpty()) return {};
    // The first file whose name without its last extension matches wins, so "iconorb.ico" and
    // "ICONORB.png" both answer "ICONORB".
    for (const QFileInfo& archivo : QDir(CarpetaIconos).entryInfoList(QDir::Files)) {
        if (archivo.completeBaseName().compare(buscado, Qt::CaseInsensitive) == 0) {
            return QIcon(archivo.filePath());
        }
    }
    return {};
}

void ConfigurarFormulario(QWidget* formulario) {
    if (!formulario) return;
    bool esVentanaPrincipal = false;
    base::ejecutarOmitiendoFallas({
        [&] {
            // The icon name comes from the INI file's Iconos section, with ICONORB when the key is
            // absent.
            const QString nombre = suitelib::ClsIni::compartido().LeerIni(
                QStringLiteral("CN000p.INI"), QStringLiteral("Iconos"), QStringLiteral("IconoDelSistema"),
                QStringLiteral("ICONORB"));
            const QIcon icono = IconoDelPrograma(nombre);
            // A name with no matching file leaves the form's current icon as it is.
            if (!icono.isNull()) formulario->setWindowIcon(icono);
        },
        [&] { esVentanaPrincipal = nombreDeTipo(formulario).compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive) == 0; },
    });
    // The main window stops after the icon; window placement and the toolbar style are applied
    // only to other forms.
    if (esVentanaPrincipal) return;
    base::ejecutarOmitiendoFallas({
        [&] { suitelib::ClsEquipo::compartido().PrepararVentana(formulario); },
        [&] {
            // Each of the three names is looked up separately; a form lacking one is skipped, and
            // the property is set on whatever object carries that name.
            for (const char* control : {"UtilOrb1", "TBarRep1", "Util0011"}) {
                if (QObject* barra = formulario->findChild<QObject*>(QLatin1String(control))) {
                    barra->setProperty("StyleBar", valores().gFlatToolbars);
                }
            }
        },
        [&] { ui::interaccion().procesarEventos(); },
    });
}

}  // namespace sesion
