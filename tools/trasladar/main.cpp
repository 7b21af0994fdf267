// trasladar: copies a whole company database to an empty company elsewhere (a
// PostgreSQL server or a file), then reads every table back from both sides and
// prints the comparison; with --apuntar its group and points of sale go along. Exit
// code: 0 every table equal, 1 a copy failed or a table differs, 2 wrong arguments.
#include "Traslado.h"
#include "platform/base/Version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <unistd.h>

namespace {

// Printed by uso() for wrong arguments, and also handed to base::versionOAyuda in main.
const char* const textoUso =
    "uso: trasladar [--reemplazar] [--apuntar] [--filas-por-lote=N] ORIGEN DESTINO\n"
    "  ORIGEN, DESTINO: cadenas de conexión como las toma sqlado, p. ej.\n"
    "    \"PROVIDER=SQLOLEDB;Server=sqlite:/ruta/carpeta;Database =EMPRESA;\"\n"
    "    \"Provider=MSDASQL;Driver={PostgreSQL Unicode};Server=HOST;Port=5432;Database=empresa;UID=...;PWD=...;\"\n"
    "  El destino debe estar vacío (la base se crea si no existe); --reemplazar\n"
    "  reemplaza los datos de una empresa que ya esté allí.\n"
    "  --apuntar traslada también la base del grupo y las de los puntos de venta que\n"
    "  nombra la empresa al mismo servidor o carpeta, y apunta la empresa copiada a ellas.\n";

// Writes the usage text to stderr and returns 2, the exit code for wrong arguments, so main can
// end with "return uso();".
int uso() {
    QTextStream(stderr) << textoUso;
    return 2;
}

// Zero-padded hours, minutes and seconds: 3725 gives 1, 62 % 60 = 2 and 5, so "01:02:05". The
// width of 2 is a minimum, so hours are never wrapped: 360000 gives "100:00:00".
QString duracion(qint64 segundos) {
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

// A bar redrawn in place on a terminal; elsewhere (a log) a line every few seconds.
class Progreso {
public:
    // Whether stderr is a terminal is decided once. The clock starts here, so transcurrido() also
    // covers the linked databases copied with --apuntar.
    Progreso() : terminal_(isatty(STDERR_FILENO) != 0) { reloj_.start(); }
    void mostrar(const traslado::Avance& a) {
        const qint64 ms = reloj_.elapsed();
        // Off a terminal, a line is written at most every 5 s, except when hechas reaches total,
        // so the last batch is always logged. ultimo_ starts at -100000, so the first call always
        // prints.
        if (!terminal_ && ms - ultimo_ < 5000 && a.hechas < a.total) return;
        ultimo_ = ms;
        // A total of 0 counts as done, which avoids dividing by zero. The bar is 30 characters
        // wide: 450 of 1000 gives 0.45 × 30 = 13.5, so 13 '#' and 17 '.'.
        const double parte = a.total > 0 ? static_cast<double>(a.hechas) / static_cast<double>(a.total) : 1.0;
        const int llenos = static_cast<int>(parte * 30);
        // The pace from the first batch on: making the schema and counting rows are not copying.
        if (msInicio_ < 0) {
            // msInicio_ = -1 marks "no baseline yet". The first call fixes the time and rows from
            // which the pace is measured.
            msInicio_ = ms;
            hechasInicio_ = a.hechas;
        }
        QString estimado = QStringLiteral("--:--:--");
        const double copiadas = static_cast<double>(a.hechas - hechasInicio_);
        // An estimate needs rows copied since the baseline and at least 2 s of measurement. For
        // example, 20000 rows in 4000 ms is 5000 rows/s, and 100000 rows left gives "00:00:20".
        // Otherwise the bar shows "--:--:--".
        if (copiadas > 0 && ms - msInicio_ >= 2000) {
            const double porSegundo = copiadas * 1000.0 / static_cast<double>(ms - msInicio_);
            estimado = duracion(static_cast<qint64>(static_cast<double>(a.total - a.hechas) / porSegundo));
        }
        QTextStream err(stderr);
        // On a terminal, "\r" returns to the start of the line so the bar is redrawn over itself.
        // The table name is cut or padded to 30 characters so a short name fully covers a longer
        // one drawn before.
        err << (terminal_ ? "\r" : "") << '[' << QString(llenos, u'#') << QString(30 - llenos, u'.') << "] "
            << QStringLiteral("%1 %").arg(static_cast<int>(parte * 100), 3) << "  " << a.hechas << " de " << a.total
            << " filas  faltan " << estimado << "  " << a.tabla.left(30).leftJustified(30) << (terminal_ ? "" : "\n");
        // Remembers that a line is open without its newline, for cerrar().
        dibujado_ = terminal_;
    }
    // Ends an open bar line so the next text starts on its own line. A second call writes nothing.
    void cerrar() {
        if (dibujado_) QTextStream(stderr) << '\n';
        dibujado_ = false;
    }
    qint64 transcurrido() const { return reloj_.elapsed(); }

private:
    bool terminal_;
    bool dibujado_ = false;
    qint64 ultimo_ = -100000;
    qint64 msInicio_ = -1;
    std::int64_t hechasInicio_ = 0;
    QElapsedTimer reloj_;
};

// Nothing is printed, not even the heading, when no table was compared. The sums in the rows are
// not padded as the heading is.
void imprimirControles(QTextStream& out, const std::vector<traslado::ControlTabla>& controles) {
    if (controles.empty()) return;
    out << QStringLiteral("%1 %2 %3  %4  %5  %6\n")
               .arg(QStringLiteral("Tabla").leftJustified(32), QStringLiteral("Filas origen").rightJustified(13),
                    QStringLiteral("Filas destino").rightJustified(13), QStringLiteral("Suma origen").leftJustified(16),
                    QStringLiteral("Suma destino").leftJustified(16), QStringLiteral("Resultado"));
    for (const traslado::ControlTabla& c : controles) {
        out << QStringLiteral("%1 %2 %3  %4  %5  %6\n")
                   .arg(c.tabla.leftJustified(32), QString::number(c.filasOrigen).rightJustified(13),
                        QString::number(c.filasDestino).rightJustified(13), c.sumaOrigen, c.sumaDestino,
                        c.igual() ? QStringLiteral("igual") : QStringLiteral("DISTINTA"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // When versionOAyuda yields an exit code, main ends with it before any Qt application exists.
    if (const auto fin = base::versionOAyuda(argc, argv, "trasladar", QString::fromUtf8(textoUso))) return *fin;
    QCoreApplication app(argc, argv);
    traslado::Opciones opciones;
    bool apuntar = false;
    QStringList cadenas;
    // Skips the program name. Options may come anywhere; every argument not starting with "--" is
    // a connection string.
    const QStringList args = app.arguments().mid(1);
    for (const QString& a : args) {
        if (a == QLatin1String("--reemplazar")) {
            opciones.reemplazar = true;
        } else if (a == QLatin1String("--apuntar")) {
            apuntar = true;
        } else if (a.startsWith(QLatin1String("--filas-por-lote="))) {
            bool ok = false;
            // 17 is the length of "--filas-por-lote=": "--filas-por-lote=500" gives 500. An empty,
            // non-numeric or zero value leads to the usage text.
            const int n = a.mid(17).toInt(&ok);
            if (!ok || n < 1) return uso();
            opciones.filasPorLote = static_cast<std::size_t>(n);
        } else if (a.startsWith(QLatin1String("--"))) {
            // An unknown "--" option is rejected rather than taken as a connection string.
            return uso();
        } else {
            cadenas << a;
        }
    }
    // Exactly two strings are needed: the source first, the target second.
    if (cadenas.size() != 2) return uso();

    traslado::Traslado traslado(cadenas[0], cadenas[1], opciones);
    Progreso progreso;
    // Both callbacks capture progreso by reference; it lives until main returns.
    traslado.alAvanzar = [&](const traslado::Avance& a) { progreso.mostrar(a); };
    traslado.alInformar = [&](const QString& s) {
        // Closes an open bar first so the message is not appended to it.
        progreso.cerrar();
        QTextStream(stderr) << s << '\n';
    };
    const bool ok = traslado.ejecutar();
    progreso.cerrar();

    QTextStream out(stdout);
    // The comparison goes to stdout even when the copy failed, showing whatever tables were
    // compared. Messages go to stderr.
    imprimirControles(out, traslado.controles());
    out.flush();
    // A failed copy ends with exit code 1 before --apuntar is tried.
    if (!ok) {
        QTextStream(stderr) << "trasladar: " << traslado.error() << '\n';
        return 1;
    }
    QTextStream(stderr) << "Empresa trasladada: " << traslado.controles().size() << " tablas iguales en origen y destino.\n";
    int resultado = 0;
    // The linked databases are moved only after the company copy succeeded, and they reuse the
    // same progress and message callbacks.
    if (apuntar) {
        QString error;
        const std::vector<traslado::Vinculada> otras = traslado::trasladarVinculadas(
            cadenas[0], cadenas[1], opciones, traslado.alAvanzar, traslado.alInformar, &error);
        progreso.cerrar();
        // An error here means the whole step failed, so exit code 1 with no per-database report.
        if (!error.isEmpty()) {
            QTextStream(stderr) << "trasladar: " << error << '\n';
            return 1;
        }
        if (otras.empty()) QTextStream(stderr) << "La empresa no nombra grupo ni puntos de venta.\n";
        for (const traslado::Vinculada& v : otras) {
            out << '\n' << v.que << ": " << v.origen << " -> " << v.destino << '\n';
            imprimirControles(out, v.controles);
            out << (v.hecha ? QStringLiteral("Trasladada; la empresa copiada apunta a su nuevo lugar.\n")
                            : QStringLiteral("NO trasladada (la empresa copiada sigue apuntando a su lugar anterior): ") + v.error +
                                  u'\n');
            // One database not moved makes the exit code 1, but the rest are still reported.
            if (!v.hecha) resultado = 1;
        }
        out.flush();
    }
    // Milliseconds since Progreso was built, turned into whole seconds.
    QTextStream(stderr) << "Terminado en " << duracion(progreso.transcurrido() / 1000) << ".\n";
    return resultado;
}
