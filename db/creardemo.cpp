// creardemo: creates the demo company database on first use; on a file that
// already has the schema it changes nothing.
//   creardemo <file>             schema and demo data
//   creardemo --esquema <file>   schema only, empty tables
//   creardemo --destino <file>   empty point-of-sale or group database
//   creardemo [--esquema | --destino] --servidor "<ODBC text>"
//                                the same on a PostgreSQL server: the text names the
//                                driver, server, port, database, user and password
#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"

#include <QRegularExpression>
#include <QString>

#include <cstdio>

namespace {

int uso() {
    std::fprintf(stderr,
                 "usage: creardemo [--esquema | --destino] <database file>\n"
                 "       creardemo [--esquema | --destino] --servidor \"Driver={PostgreSQL Unicode};Server=HOST;"
                 "Port=5432;Database=NAME;UID=USER;PWD=PASSWORD;\"\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QString opcion;
    QString archivo;
    bool servidor = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--servidor") && !servidor) {
            servidor = true;
        } else if ((a == QLatin1String("--esquema") || a == QLatin1String("--destino")) && opcion.isEmpty() &&
                   archivo.isEmpty()) {
            opcion = a;
        } else if (archivo.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
            archivo = a;
        } else {
            return uso();
        }
    }
    if (archivo.isEmpty()) return uso();

    QString error;
    bool creada = false;
    bool ok = false;
    QString que;
    // What is shown of a server text: no password.
    QString donde = archivo;
    if (servidor) {
        static const QRegularExpression clave(QStringLiteral(R"((^|;)\s*(PWD|Password)\s*=[^;]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
        donde.replace(clave, QStringLiteral("\\1\\2=***"));
    }
    if (opcion.isEmpty()) {
        ok = servidor ? empresa::crearBaseDemoEnServidor(archivo, &error, &creada)
                      : empresa::crearBaseDemo(archivo, &error, &creada);
        que = QStringLiteral("demo company database");
    } else if (opcion == QLatin1String("--esquema")) {
        ok = servidor ? empresa::crearEsquemaEnServidor(archivo, &error, &creada)
                      : empresa::crearEsquema(archivo, &error, &creada);
        que = QStringLiteral("empty company database");
    } else {
        ok = servidor ? empresa::crearEsquemaEnServidor(archivo, &error, &creada)
                      : empresa::crearBaseDestino(archivo, &error, &creada);
        que = QStringLiteral("empty target database");
    }

    if (!ok) {
        std::fprintf(stderr, "creardemo: %s\n", qPrintable(error));
        return 1;
    }
    if (creada)
        std::printf("Created the %s: %s\n", qPrintable(que), qPrintable(donde));
    else
        std::printf("%s already has the company schema; nothing changed.\n", qPrintable(donde));
    return 0;
}
