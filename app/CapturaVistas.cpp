// The program's pictures of its own views.
#include "CapturaVistas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace programa {

namespace {

struct Vista {
    const char* nombre;
    int solapa;        // the tab shown, or -1
    Qt::Key tecla;     // the command's key, or 0 for the screen itself
};

constexpr Vista kVistas[] = {
    {"compras", 0, Qt::Key(0)},  {"ventas", 1, Qt::Key(0)},       {"anterior", 2, Qt::Key(0)},
    {"consulta", 0, Qt::Key_F3}, {"historial", 0, Qt::Key_F7},     {"destinos", 0, Qt::Key_F8},
    {"revisar", 0, Qt::Key_F9},  {"asientosmodelo", 0, Qt::Key_F11},
};

// A visible window other than the screen: the one the command opened.
QWidget* ventanaAbierta(const QWidget& pantalla) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &pantalla && modal->isVisible())
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &pantalla && w->isVisible() && !(w->windowFlags() & Qt::Popup)) return w;
    }
    return nullptr;
}

void pulsar(QWidget& destino, Qt::Key tecla) {
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(&destino, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(&destino, &soltada);
}

}  // namespace

const QStringList& vistasCapturables() {
    static const QStringList nombres = [] {
        QStringList r;
        for (const Vista& v : kVistas) r << QString::fromLatin1(v.nombre);
        return r;
    }();
    return nombres;
}

bool capturarVista(QWidget& pantalla, const QString& vista, const QString& archivo) {
    const Vista* elegida = nullptr;
    for (const Vista& v : kVistas) {
        if (vista == QLatin1String(v.nombre)) elegida = &v;
    }
    if (!elegida) return false;
    if (auto* solapas = pantalla.findChild<QTabWidget*>()) solapas->setCurrentIndex(elegida->solapa);
    QApplication::processEvents();
    if (elegida->tecla == 0) return pantalla.grab().save(archivo, "PNG");

    // The command's window may be modal (its own event loop runs inside the key press) or
    // not; a timer finds it either way, takes the picture once it is laid out, and closes it.
    bool guardada = false;
    bool mostrada = false;
    QElapsedTimer reloj;
    reloj.start();
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        QWidget* w = ventanaAbierta(pantalla);
        if (!w) return;
        if (!mostrada) {
            mostrada = true;  // one more round for its first paint
            return;
        }
        mirar.stop();
        guardada = w->grab().save(archivo, "PNG");
        w->close();
    });
    mirar.start(100);
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &pantalla;
    pulsar(*foco, elegida->tecla);
    while (mirar.isActive() && reloj.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    mirar.stop();
    return guardada;
}

}  // namespace programa
