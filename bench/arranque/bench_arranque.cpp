// Time from process start to the parameter screen loaded and painted on the demo
// database, and the time of one Enter validation of an account code; each beside its
// floor in the same run.
//
// It creates the demo database in a temporary folder (with [accounts] more accounts in
// its chart) and starts itself several times as a child ("--hijo FOLDER"), timing each
// child from its start to the line it prints once the screen has painted; each such run
// is paired with one of the floor ("--piso"): a plain Qt window with the same 38 fields
// and their labels on three tabs, painted offscreen. Each child then times Enter on a
// field holding a code, and the floor of Enter: the same plain window, the searches Enter
// needs prepared once through the SQLite C API, the same texts set and the focus moved on.
// Run: build/bench/arranque/bench_arranque [runs] [accounts]
#include "db/BaseEmpresa.h"
#include "platform/ui/InteraccionSinUsuario.h"
#include "session/Sesion.h"
#include "vatparams/PantallaParametrosIVA.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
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

#include <sqlite3.h>

namespace {

// BANCO_ENTER_REPETICIONES raises it, to profile Enter alone.
const int EnterRepeticiones = std::max(200, qEnvironmentVariableIntValue("BANCO_ENTER_REPETICIONES"));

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

// A plain window with the screen's 38 fields and their labels on three tabs: no code of
// the program, the floor of both the start-up and Enter.
struct VentanaSimple {
    QWidget ventana;
    std::vector<QLineEdit*> campos;
    std::vector<QLabel*> etiquetas;

    VentanaSimple() {
        auto* solapas = new QTabWidget(&ventana);
        QFormLayout* formularios[3];
        for (int t = 0; t < 3; ++t) {
            auto* hoja = new QWidget;
            formularios[t] = new QFormLayout(hoja);
            solapas->addTab(hoja, QStringLiteral("Solapa %1").arg(t + 1));
        }
        for (int i = 0; i < 38; ++i) {
            auto* fila = new QWidget;
            auto* campo = new QLineEdit(QStringLiteral("1.1.04.%1").arg(i), fila);
            auto* descripcion = new QLabel(QStringLiteral("Descripción de la cuenta %1").arg(i), fila);
            descripcion->move(160, 0);
            campo->resize(150, campo->sizeHint().height());
            formularios[std::min(i / 13, 2)]->addRow(QStringLiteral("Cuenta %1").arg(i), fila);
            campos.push_back(campo);
            etiquetas.push_back(descripcion);
        }
        ventana.resize(900, 600);
        solapas->resize(900, 600);
    }
};

// With BANCO_FASES set, a child tells on stderr how long each step of its start-up took.
class Fases {
public:
    Fases() { reloj_.start(); }
    void marcar(const char* fase) {
        if (!activas_) return;
        const qint64 ahora = reloj_.nsecsElapsed();
        std::fprintf(stderr, "FASE %-22s %7.2f ms\n", fase, (ahora - antes_) / 1e6);
        antes_ = ahora;
    }

private:
    QElapsedTimer reloj_;
    qint64 antes_ = 0;
    bool activas_ = qEnvironmentVariableIsSet("BANCO_FASES");
};

int hijo(int argc, char** argv, const QString& carpeta) {
    Fases fases;
    QApplication app(argc, argv);
    fases.marcar("QApplication");
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);
    // The access check knows the program by its executable name.
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    AvisoPintado aviso;
    vatparams::PantallaParametrosIVA pantalla;
    pantalla.installEventFilter(&aviso);
    fases.marcar("screen built");
    pantalla.Form_Load(QStringLiteral("@Server=sqlite:%1;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;").arg(carpeta));
    fases.marcar("Form_Load");
    pantalla.show();
    pantalla.activateWindow();
    esperar([&] { return aviso.pintado; });
    fases.marcar("shown and painted");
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
    if (qEnvironmentVariableIsSet("BANCO_SOLO_PANTALLA")) return 0;  // to profile the screen's Enter alone

    // The floor of Enter: a plain window of the same fields, the same searches prepared
    // once through the SQLite C API, the same texts set and the focus moved on. Nothing of
    // the screen runs: its own checks are a cost it carries.
    VentanaSimple simple;
    simple.ventana.show();
    simple.ventana.activateWindow();
    esperar([&] { return simple.ventana.isActiveWindow(); });
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(carpeta + QStringLiteral("/EMPRESA_DEMO.db")).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* porCodigo = nullptr;
    sqlite3_stmt* porOpcional = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM MA_CUENTAS WHERE Codigo = ?", -1, &porCodigo, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM MA_CUENTAS WHERE CodigoOpcional = ?", -1, &porOpcional, nullptr);
    auto buscar = [](sqlite3_stmt* st, const QByteArray& codigo, QString& hallado, QString& descripcion) {
        sqlite3_bind_text(st, 1, codigo.constData(), static_cast<int>(codigo.size()), SQLITE_TRANSIENT);
        const bool hay = sqlite3_step(st) == SQLITE_ROW;
        if (hay) {
            hallado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            descripcion = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_reset(st);
        return hay;
    };
    QLineEdit* primero = simple.campos[0];
    QLabel* etiqueta = simple.etiquetas[0];
    std::vector<double> piso;
    for (int i = 0; i < EnterRepeticiones; ++i) {
        primero->setFocus();
        primero->setText(i % 2 ? QStringLiteral("110402") : QStringLiteral("1.1.04.01"));
        const auto inicio = std::chrono::steady_clock::now();
        const QByteArray codigo = primero->text().trimmed().toUtf8();
        QString hallado, descripcion;
        if (!buscar(porCodigo, codigo, hallado, descripcion)) buscar(porOpcional, codigo, hallado, descripcion);
        etiqueta->setText(descripcion);
        primero->setText(hallado);
        simple.campos[1]->setFocus();
        piso.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count());
        if (hallado.isEmpty() || QApplication::focusWidget() != simple.campos[1]) {
            std::fprintf(stderr, "the floor's Enter did not find the account or move on\n");
            return 1;
        }
    }
    sqlite3_finalize(porCodigo);
    sqlite3_finalize(porOpcional);
    sqlite3_close(db);
    std::printf("PISO_ENTER %.1f\n", mediana(piso));
    std::printf("MENSAJES %d\n", interaccion.mostrados());
    return 0;
}

// The floor of the start-up: a plain window with the screen's fields on three tabs.
int piso(int argc, char** argv) {
    Fases fases;
    QApplication app(argc, argv);
    fases.marcar("QApplication (floor)");
    AvisoPintado aviso;
    VentanaSimple simple;
    simple.ventana.installEventFilter(&aviso);
    fases.marcar("window built (floor)");
    simple.ventana.show();
    simple.ventana.activateWindow();
    esperar([&] { return aviso.pintado; });
    fases.marcar("shown, painted (floor)");
    std::printf("PINTADA %d\n", aviso.pintado ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

// A child's time from its start to its painted window, and its output; -1 on failure.
double correr(const QString& programa, const QStringList& argumentos, const QString& carpeta, QByteArray& salida) {
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("SUITE_CARPETA_INI"), carpeta);
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer reloj;
    reloj.start();
    proceso.start(programa, argumentos);
    double arranque = -1;
    while (proceso.waitForReadyRead(30000)) {
        salida += proceso.readAll();
        if (arranque < 0 && salida.contains("PINTADA")) arranque = reloj.nsecsElapsed() / 1e6;
    }
    proceso.waitForFinished(30000);
    salida += proceso.readAll();
    if (proceso.exitCode() != 0 || !salida.contains("PINTADA 1")) return -1;
    return arranque;
}

// More accounts in the demo chart, written straight to the file.
bool agregarCuentas(const QString& archivo, int cantidad) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO, Nivel) VALUES (?, ?, ?, 0, 4)",
                       -1, &st, nullptr);
    for (int i = 0; i < cantidad; ++i) {
        const QByteArray codigo = "9." + QByteArray::number(i).rightJustified(7, '0');
        const QByteArray descripcion = "Cuenta de prueba " + QByteArray::number(i);
        const QByteArray opcional = "9" + QByteArray::number(i).rightJustified(7, '0');
        sqlite3_bind_text(st, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, descripcion.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, opcional.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

int padre(const QString& programa, int corridas, int cuentas) {
    QTemporaryDir dir;
    QString error;
    if (!empresa::crearBaseDemo(dir.filePath(QStringLiteral("EMPRESA_DEMO.db")), &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    if (cuentas > 0 && !agregarCuentas(dir.filePath(QStringLiteral("EMPRESA_DEMO.db")), cuentas)) {
        std::fprintf(stderr, "cannot add the accounts\n");
        return 1;
    }
    // The first opening of a new file prepares it once (index order); not part of a start-up.
    {
        QByteArray salida;
        if (correr(programa, {QStringLiteral("--hijo"), dir.path()}, dir.path(), salida) < 0) return 1;
    }
    std::vector<double> arranques, pisos, cocientes, enterMediana, enterPiso, enterCociente;
    for (int c = 0; c < corridas; ++c) {
        QByteArray salida, salidaPiso;
        const double arranque = correr(programa, {QStringLiteral("--hijo"), dir.path()}, dir.path(), salida);
        const double arranquePiso = correr(programa, {QStringLiteral("--piso")}, dir.path(), salidaPiso);
        if (arranque < 0 || arranquePiso < 0) {
            std::fprintf(stderr, "run %d failed:\n%s\n%s\n", c, salida.constData(), salidaPiso.constData());
            return 1;
        }
        arranques.push_back(arranque);
        pisos.push_back(arranquePiso);
        cocientes.push_back(arranque / arranquePiso);
        double enter = 0, enterSuelo = 0;
        for (const QByteArray& linea : salida.split('\n')) {
            if (linea.startsWith("ENTER ")) enter = linea.split(' ').at(1).toDouble();
            if (linea.startsWith("PISO_ENTER ")) enterSuelo = linea.split(' ').at(1).toDouble();
            if (linea.startsWith("MENSAJES ") && linea != "MENSAJES 0") std::fprintf(stderr, "run %d showed messages\n", c);
        }
        enterMediana.push_back(enter);
        enterPiso.push_back(enterSuelo);
        if (enterSuelo > 0) enterCociente.push_back(enter / enterSuelo);
    }
    std::printf("chart: demo + %d accounts; %d paired runs (medians)\n", cuentas, corridas);
    std::printf("start-up to painted screen: %.1f ms; plain window of the same fields: %.1f ms; ratio %.2fx\n",
                mediana(arranques), mediana(pisos), mediana(cocientes));
    std::printf("  before: 33-36 ms (demo / 100,000 accounts) against 23 ms, 1.48x / 1.43x\n");
    std::printf("one Enter validation: %.1f us; plain window, same searches through sqlite3, same texts: %.1f us; "
                "ratio %.2fx\n",
                mediana(enterMediana), mediana(enterPiso), mediana(enterCociente));
    std::printf("  before: 53.6 us against 19.9 us, 2.7x (that floor moved the focus on the real screen)\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--hijo") return hijo(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && QByteArray(argv[1]) == "--piso") return piso(argc, argv);
    QCoreApplication app(argc, argv);
    const int corridas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const int cuentas = argc > 2 ? std::max(0, QString::fromLocal8Bit(argv[2]).toInt()) : 0;
    return padre(QCoreApplication::applicationFilePath(), corridas, cuentas);
}
