// OpcionesPrograma: reading the program's arguments.
#include "OpcionesPrograma.h"

#include "CapturaVistas.h"

// Leading arguments up to the first "--" form the session text, so `a b --captura x.png` gives "a
// b". After that, every argument must be an option or its value, and the first problem stops
// reading with error set.
OpcionesPrograma OpcionesPrograma::leer(const QStringList& args) {
    OpcionesPrograma o;
    qsizetype i = 0;
    QStringList linea;
    for (; i < args.size() && !args[i].startsWith(QLatin1String("--")); ++i) linea << args[i];
    o.lineaComandos = linea.join(u' ');
    for (; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--captura")) {
            // Any non-empty next argument is taken as the file, even one starting with "--".
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                o.error = QStringLiteral("falta el archivo de --captura");
                return o;
            }
            o.archivoCaptura = args[++i];
        } else if (a == QLatin1String("--vista")) {
            // The name must match one of the capturable views exactly.
            if (i + 1 >= args.size() || !programa::vistasCapturables().contains(args[i + 1])) {
                o.error = QStringLiteral("--vista va seguida de una de estas: ") + programa::vistasCapturables().join(QStringLiteral(", "));
                return o;
            }
            o.vista = args[++i];
        } else if (a == QLatin1String("--help") || a == QLatin1String("--ayuda")) {
            o.ayuda = true;
        } else {
            o.error = QStringLiteral("opción desconocida: ") + a;
            return o;
        }
    }
    // This check comes after the loop, so --vista may come before or after --captura.
    if (!o.vista.isEmpty() && o.archivoCaptura.isEmpty()) o.error = QStringLiteral("--vista va con --captura");
    return o;
}

QString OpcionesPrograma::uso() {
    return QStringLiteral(
        "Uso: ParametrosIVA \"@Server=...;@DbName=...;@Usuario=...;@Password=...;\" [--captura ARCHIVO.png [--vista VISTA]]\n"
        "  --captura ARCHIVO.png  carga la pantalla sin mostrarla, la guarda como imagen PNG y termina\n"
        "  --vista VISTA          lo que se captura: compras (la primera solapa), ventas, anterior,\n"
        "                         consulta (F3), historial (F7), destinos (F8), revisar (F9)\n"
        "                         o asientosmodelo (F11)\n");
}
