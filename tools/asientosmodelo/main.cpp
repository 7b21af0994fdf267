// asientosmodelo: the model entries of the stored parameter record to PDF, for a machine
// without a display. Never shows a window: it runs on the offscreen platform, whatever
// the environment says, and any message goes to the error output.
#include "AsientosModeloCli.h"

#include "platform/base/Version.h"
#include "platform/ui/InteraccionSinUsuario.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "asientosmodelo")) return *fin;
    // The PDF writer needs fonts, which come with a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    return asientosmodelo::ejecutar(argumentos, salida, errores);
}
