// Time from process start to the parameter screen loaded and painted on the demo
// database, and the time of one Enter validation of an account code.
//
// Without arguments it creates the demo database in a temporary folder and starts
// itself several times as a child ("--hijo FOLDER"), timing each child from its start
// to the line it prints once the screen has painted. Each child then times Enter on a
// field holding a code. Run: build/bench/arranque/bench_arranque [runs]
#include "db/BaseEmpresa.h"
#include "platform/ui/InteraccionSinUsuario.h"
#include "session/Sesion.h"
#include "vatparams/PantallaParametrosIVA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int EnterRepeticiones = 200;

class AvisoPintado : public QObject {
public:
    bool pintado = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) pintado = true;
        return QObject::eventFilter(o, e);
    }
};

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void pulsar(QWidget* w, int tecla) {
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier, tecla == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &abajo);
    QApplication::sendEvent(w, &arriba);
}

void esperar(const std::function<bool()>& listo) {
    QElapsedTimer t;
    t.start();
    while (!listo() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

int hijo(int argc, char** argv, const QString& carpeta) {
    QApplication app(argc, argv);
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);
    // The access check knows the program by its executable name.
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    AvisoPintado aviso;
    vatparams::PantallaParametrosIVA pantalla;
    pantalla.installEventFilter(&aviso);
    pantalla.Form_Load(QStringLiteral("@Server=sqlite:%1;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;").arg(carpeta));
    pantalla.show();
    pantalla.activateWindow();
    esperar([&] { return aviso.pintado; });
    std::printf("PINTADA %d\n", aviso.pintado ? 1 : 0);
    std::fflush(stdout);

    esperar([&] { return pantalla.isActiveWindow() && QApplication::focusWidget() == pantalla.Text1(0); });
    QLineEdit* campo = pantalla.Text1(0);
    std::vector<double> tiempos;
    for (int i = 0; i < EnterRepeticiones; ++i) {
        campo->setFocus();
        // Alternate a main code and an alternative code (two searches).
        campo->setText(i % 2 ? QStringLiteral("110402") : QStringLiteral("1.1.04.01"));
        const auto inicio = std::chrono::steady_clock::now();
        pulsar(campo, Qt::Key_Return);
        tiempos.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count());
        if (QApplication::focusWidget() != pantalla.Text1(1)) {
            std::fprintf(stderr, "Enter did not move on\n");
            return 1;
        }
    }
    std::printf("ENTER %.1f %.1f\n", mediana(tiempos), *std::min_element(tiempos.begin(), tiempos.end()));
    std::printf("MENSAJES %d\n", interaccion.mostrados());
    return 0;
}

int padre(const QString& programa, int corridas) {
    QTemporaryDir dir;
    QString error;
    if (!empresa::crearBaseDemo(dir.filePath(QStringLiteral("EMPRESA_DEMO.db")), &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    std::vector<double> arranques, enterMediana;
    for (int c = 0; c < corridas; ++c) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("SUITE_CARPETA_INI"), dir.path());
        proceso.setProcessEnvironment(entorno);
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer reloj;
        reloj.start();
        proceso.start(programa, {QStringLiteral("--hijo"), dir.path()});
        double arranque = -1;
        QByteArray salida;
        while (proceso.waitForReadyRead(10000)) {
            salida += proceso.readAll();
            if (arranque < 0 && salida.contains("PINTADA")) arranque = reloj.nsecsElapsed() / 1e6;
        }
        proceso.waitForFinished(10000);
        salida += proceso.readAll();
        if (proceso.exitCode() != 0 || arranque < 0 || !salida.contains("PINTADA 1")) {
            std::fprintf(stderr, "run %d failed:\n%s\n", c, salida.constData());
            return 1;
        }
        arranques.push_back(arranque);
        for (const QByteArray& linea : salida.split('\n')) {
            if (linea.startsWith("ENTER ")) enterMediana.push_back(linea.split(' ').at(1).toDouble());
            if (linea.startsWith("MENSAJES ") && linea != "MENSAJES 0") std::fprintf(stderr, "run %d showed messages\n", c);
        }
    }
    std::printf("start-up to painted screen: median %.1f ms, min %.1f ms (%d runs)\n", mediana(arranques),
                *std::min_element(arranques.begin(), arranques.end()), corridas);
    std::printf("one Enter validation: median %.3f ms (median of %d runs x %d presses)\n", mediana(enterMediana) / 1000,
                corridas, EnterRepeticiones);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--hijo") return hijo(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    const int corridas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    return padre(QCoreApplication::applicationFilePath(), corridas);
}
