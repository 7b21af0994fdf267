// OpcionesPrograma: reading the program's arguments.
#include "OpcionesPrograma.h"

OpcionesPrograma OpcionesPrograma::leer(const QStringList& args) {
    OpcionesPrograma o;
    qsizetype i = 0;
    QStringList linea;
    for (; i < args.size() && !args[i].startsWith(QLatin1String("--")); ++i) linea << args[i];
    o.lineaComandos = linea.join(u' ');
    for (; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--captura")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                o.error = QStringLiteral("falta el archivo de --captura");
                return o;
            }
            o.archivoCaptura = args[++i];
        } else if (a == QLatin1String("--help") || a == QLatin1String("--ayuda")) {
            o.ayuda = true;
        } else {
            o.error = QStringLiteral("opción desconocida: ") + a;
            return o;
        }
    }
    return o;
}

QString OpcionesPrograma::uso() {
    return QStringLiteral(
        "Uso: ParametrosIVA \"@Server=...;@DbName=...;@Usuario=...;@Password=...;\" [--captura ARCHIVO.png]\n"
        "  --captura ARCHIVO.png  carga la pantalla sin mostrarla, la guarda como imagen PNG y termina\n");
}
