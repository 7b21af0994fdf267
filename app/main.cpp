// The program: loads the parameter screen on the session given on the command line and
// shows it; the screen ends the program when it unloads. With --captura it renders the
// loaded screen to a PNG file instead and ends.
#include "platform/ui/InteraccionSinUsuario.h"
#include "CapturaVistas.h"
#include "ContextoPrograma.h"
#include "OpcionesPrograma.h"

#include "platform/base/Version.h"
#include "platform/ui/InteraccionQt.h"
#include "platform/ui/TraduccionesQt.h"
#include "vatparams/PantallaParametrosIVA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace {

// 0 is kept for success and for help.
constexpr int SalidaSinPantalla = 1;
constexpr int SalidaUsoIncorrecto = 2;
constexpr int SalidaCapturaFallida = 3;

QStringList argumentos(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// A display counts as present when either variable is non-empty or the offscreen platform was
// asked for.
bool hayPantalla() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
}

// Lets the window system show and activate the window (the first field takes its colour).
void esperarVentana(QWidget& ventana) {
    // After 2000 ms it gives up and the capture goes ahead regardless; the last processEvents
    // delivers what the final check left pending.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 2000 && !(ventana.windowHandle() && ventana.windowHandle()->isExposed() &&
                                        ventana.isActiveWindow())) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    // A version or help request is answered before the program's own arguments are read.
    if (const auto fin = base::versionOAyuda(argc, argv, "ParametrosIVA")) return *fin;
    const OpcionesPrograma opciones = OpcionesPrograma::leer(argumentos(argc, argv));
    if (!opciones.error.isEmpty()) {
        std::fprintf(stderr, "ParametrosIVA: %s\n%s", qUtf8Printable(opciones.error), qUtf8Printable(OpcionesPrograma::uso()));
        return SalidaUsoIncorrecto;
    }
    if (opciones.ayuda) {
        std::printf("%s", qUtf8Printable(OpcionesPrograma::uso()));
        return 0;
    }
    const bool captura = !opciones.archivoCaptura.isEmpty();
    if (captura) {
        // The platform must be set before QApplication is built, since it is chosen then;
        // offscreen lets a capture run with no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!hayPantalla()) {
        std::fprintf(stderr,
                     "ParametrosIVA: no hay pantalla (DISPLAY y WAYLAND_DISPLAY vacías).\n"
                     "Para ver la ventana, ábrala en una sesión gráfica o en una virtual:\n"
                     "  apt-get install -y xvfb && xvfb-run -a bash scripts/run.sh\n"
                     "Para obtener una imagen de la pantalla sin mostrarla, agregue --captura ARCHIVO.png.\n");
        return SalidaSinPantalla;
    }

    QApplication app(argc, argv);
    ui::instalarTraduccionesQt(app);
    QApplication::setApplicationName(QStringLiteral("ParametrosIVA"));
    // A capture uses the seam that logs messages and answers them itself, so no dialog waits for a
    // user.
    std::unique_ptr<ui::Interaccion> interaccion =
        captura ? std::unique_ptr<ui::Interaccion>(std::make_unique<ui::InteraccionSinUsuario>())
                : std::unique_ptr<ui::Interaccion>(std::make_unique<ui::InteraccionQt>());
    // Everything the program keeps lives here; the screen goes before it.
    programa::ContextoPrograma contexto(interaccion.get());
    // The dialog goes into the context's data state, so it can only be installed after the context
    // exists.
    contexto.instalarDialogoAcceso();

    // Declared after the context, the screen is destroyed first, before the context closes the
    // connections.
    vatparams::PantallaParametrosIVA pantalla;
    pantalla.Form_Load(opciones.lineaComandos);
    pantalla.show();
    pantalla.activateWindow();
    if (captura) {
        esperarVentana(pantalla);
        // Without --vista the whole screen is saved; otherwise the named tab or command window.
        const bool capturada = opciones.vista.isEmpty()
                                   ? pantalla.capturarPantalla(opciones.archivoCaptura)
                                   : programa::capturarVista(pantalla, opciones.vista, opciones.archivoCaptura);
        if (!capturada) {
            std::fprintf(stderr, "ParametrosIVA: no se pudo escribir %s\n", qUtf8Printable(opciones.archivoCaptura));
            return SalidaCapturaFallida;
        }
        return 0;
    }
    // Without a capture, the event loop runs until the screen ends the program.
    return app.exec();
}
