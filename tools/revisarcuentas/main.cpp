// revisarcuentas: the health check of the parameter accounts for a nightly job. Never
// shows a window: any message goes to the error output.
#include "RevisarCuentasCli.h"

#include "platform/base/Version.h"
#include "platform/ui/InteraccionSinUsuario.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "revisarcuentas")) return *fin;
    QCoreApplication app(argc, argv);
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    return revisarcuentas::ejecutar(argumentos, salida, errores);
}
