// asiento: runs one operation of the accounting-entry services by name on a company
// database, with the session line the program takes, and prints the result and the
// out-parameters. Dialogs are real windows, or with --sin-pantalla printed and
// answered from --respuestas.
#include "OperacionesAsiento.h"

#include "data/PedidoAcceso.h"
#include "data/frmAcceso.h"
#include "platform/base/Version.h"
#include "platform/ui/InteraccionQt.h"
#include "platform/ui/TraduccionesQt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

bool hayPantalla() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "asiento")) return *fin;
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const asiento::OpcionesAsiento opciones = asiento::OpcionesAsiento::leer(args);
    if (!opciones.error.isEmpty()) {
        errores << "asiento: " << opciones.error << '\n' << asiento::OpcionesAsiento::uso();
        return asiento::SalidaUso;
    }
    if (opciones.ayuda) {
        salida << asiento::OpcionesAsiento::uso();
        return asiento::SalidaBien;
    }
    if (opciones.lista) {
        salida << asiento::listaOperaciones();
        return asiento::SalidaBien;
    }

    if (opciones.sinPantalla) {
        // The printout needs fonts, which come with a GUI application; without a display
        // it runs on the offscreen platform.
        std::unique_ptr<QCoreApplication> app;
        if (opciones.pdf.isEmpty()) {
            app = std::make_unique<QCoreApplication>(argc, argv);
        } else {
            if (!hayPantalla()) qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        asiento::InteraccionRespuestas interaccion(opciones.respuestas);
        // No login dialog is installed: without a display a failed connection stays failed.
        ui::establecerInteraccion(&interaccion);
        return asiento::ejecutar(opciones, salida, errores);
    }
    if (!hayPantalla()) {
        errores << "asiento: no hay pantalla (DISPLAY y WAYLAND_DISPLAY vacías) para mostrar los mensajes.\n"
                   "Agregue --sin-pantalla y, si hace falta, --respuestas=6,7,... para contestarlos.\n";
        return asiento::SalidaSinPantalla;
    }
    QApplication app(argc, argv);
    ui::instalarTraduccionesQt(app);
    QApplication::setApplicationName(QStringLiteral("asiento"));
    ui::InteraccionQt interaccion;
    ui::establecerInteraccion(&interaccion);
    data::establecerPedidoAcceso(&data::frmAcceso::pedir);
    return asiento::ejecutar(opciones, salida, errores);
}
