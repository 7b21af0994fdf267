// controldestinos: compares the company's parameter record with every replication target
// and exits non-zero when one differs or cannot be reached. Never shows a window: any
// message goes to the error output.
#include "ControlDestinosCli.h"

#include "platform/base/Version.h"
#include "platform/ui/InteraccionSinUsuario.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "controldestinos")) return *fin;
    QCoreApplication app(argc, argv);
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    return controldestinos::ejecutar(argumentos, salida, errores);
}
