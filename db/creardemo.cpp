// creardemo: creates the demo company database on first use; on a file that
// already has the schema it changes nothing.
//   creardemo <file>             schema and demo data
//   creardemo --esquema <file>   schema only, empty tables
//   creardemo --destino <file>   empty point-of-sale or group database
#include "db/BaseEmpresa.h"

#include <QString>

#include <cstdio>

namespace {

int uso() {
    std::fprintf(stderr, "usage: creardemo [--esquema | --destino] <database file>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QString opcion;
    QString archivo;
    if (argc == 2) {
        archivo = QString::fromLocal8Bit(argv[1]);
    } else if (argc == 3) {
        opcion = QString::fromLocal8Bit(argv[1]);
        archivo = QString::fromLocal8Bit(argv[2]);
    } else {
        return uso();
    }
    if (archivo.isEmpty() || archivo.startsWith(QLatin1Char('-'))) return uso();

    QString error;
    bool creada = false;
    bool ok = false;
    QString que;
    if (opcion.isEmpty()) {
        ok = empresa::crearBaseDemo(archivo, &error, &creada);
        que = QStringLiteral("demo company database");
    } else if (opcion == QLatin1String("--esquema")) {
        ok = empresa::crearEsquema(archivo, &error, &creada);
        que = QStringLiteral("empty company database");
    } else if (opcion == QLatin1String("--destino")) {
        ok = empresa::crearBaseDestino(archivo, &error, &creada);
        que = QStringLiteral("empty target database");
    } else {
        return uso();
    }

    if (!ok) {
        std::fprintf(stderr, "creardemo: %s\n", qPrintable(error));
        return 1;
    }
    if (creada)
        std::printf("Created the %s: %s\n", qPrintable(que), qPrintable(archivo));
    else
        std::printf("%s already has the company schema; nothing changed.\n", qPrintable(archivo));
    return 0;
}
