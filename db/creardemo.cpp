// creardemo: creates the demo company database on first use; on a file that
// already has the schema it changes nothing.
//   creardemo <file>             schema and demo data
//   creardemo --esquema <file>   schema only, empty tables
//   creardemo --destino <file>   empty point-of-sale or group database
//   creardemo [--esquema | --destino] --servidor "<ODBC text>"
//                                the same on a PostgreSQL server: the text names the
//                                driver, server, port, database, user and password
//   creardemo --usuarios --servidor "<ODBC text>"
//                                the company's users become the server's logins, with
//                                their rights; passwords as USER=PASSWORD lines on the
//                                standard input
#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace {

int uso() {
    std::fprintf(stderr,
                 "usage: creardemo [--esquema | --destino] <database file>\n"
                 "       creardemo [--esquema | --destino] --servidor \"Driver={PostgreSQL Unicode};Server=HOST;"
                 "Port=5432;Database=NAME;UID=USER;PWD=PASSWORD;\"\n"
                 "       creardemo --usuarios --servidor \"...\" < passwords   (lines USER=PASSWORD)\n");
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
        } else if ((a == QLatin1String("--esquema") || a == QLatin1String("--destino") || a == QLatin1String("--usuarios")) &&
                   opcion.isEmpty() &&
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
    if (opcion == QLatin1String("--usuarios")) {
        if (!servidor) return uso();
        QHash<QString, QString> claves;
        if (isatty(STDIN_FILENO)) std::fprintf(stderr, "Passwords, one USER=PASSWORD per line; Ctrl-D ends them:\n");
        QTextStream entrada(stdin);
        for (QString linea; entrada.readLineInto(&linea);) {
            const qsizetype igual = linea.indexOf(u'=');
            if (linea.trimmed().isEmpty()) continue;
            if (igual <= 0) {
                std::fprintf(stderr, "creardemo: a line of the standard input is not USER=PASSWORD\n");
                return 2;
            }
            claves.insert(linea.left(igual).trimmed(), linea.mid(igual + 1));
        }
        QStringList informe;
        const bool ok = empresa::crearUsuariosEnServidor(archivo, claves, &informe, &error);
        for (const QString& l : informe) std::printf("%s\n", qPrintable(l));
        if (!ok) {
            std::fprintf(stderr, "creardemo: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    // An empty file is where the database goes, as with a new one: say so.
    const bool archivoVacio = !servidor && QFileInfo(archivo).isFile() && QFileInfo(archivo).size() == 0;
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
    if (creada && archivoVacio)
        std::printf("%s was an empty file: created the %s in it.\n", qPrintable(donde), qPrintable(que));
    else if (creada)
        std::printf("Created the %s: %s\n", qPrintable(que), qPrintable(donde));
    else
        std::printf("%s already has the company schema; nothing changed.\n", qPrintable(donde));
    return 0;
}
