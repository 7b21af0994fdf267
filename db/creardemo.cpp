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
#include "platform/base/Version.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace {

const char* const textoUso =
    "uso: creardemo [--esquema | --destino] ARCHIVO\n"
    "     creardemo [--esquema | --destino] --servidor \"Driver={PostgreSQL Unicode};Server=HOST;"
    "Port=5432;Database=NOMBRE;UID=USUARIO;PWD=CLAVE;\"\n"
    "     creardemo --usuarios --servidor \"...\" < claves   (líneas USUARIO=CLAVE)\n"
    "  Crea la base de la empresa de demostración; con --esquema, la de una empresa vacía;\n"
    "  con --destino, la base vacía de un punto de venta o del grupo. Una base que ya tiene\n"
    "  el esquema de la empresa no se toca. --usuarios da a los usuarios activos de la\n"
    "  empresa un usuario del servidor con sus permisos.\n";

int uso() {
    std::fputs(textoUso, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "creardemo", QString::fromUtf8(textoUso))) return *fin;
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
        if (isatty(STDIN_FILENO)) std::fprintf(stderr, "Claves, una línea USUARIO=CLAVE por usuario; Ctrl-D termina:\n");
        QTextStream entrada(stdin);
        for (QString linea; entrada.readLineInto(&linea);) {
            const qsizetype igual = linea.indexOf(u'=');
            if (linea.trimmed().isEmpty()) continue;
            if (igual <= 0) {
                std::fprintf(stderr, "creardemo: una línea de la entrada no tiene la forma USUARIO=CLAVE\n");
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
        que = QStringLiteral("la base de la empresa de demostración");
    } else if (opcion == QLatin1String("--esquema")) {
        ok = servidor ? empresa::crearEsquemaEnServidor(archivo, &error, &creada)
                      : empresa::crearEsquema(archivo, &error, &creada);
        que = QStringLiteral("la base de una empresa vacía");
    } else {
        ok = servidor ? empresa::crearEsquemaEnServidor(archivo, &error, &creada)
                      : empresa::crearBaseDestino(archivo, &error, &creada);
        que = QStringLiteral("la base vacía de un destino");
    }

    if (!ok) {
        std::fprintf(stderr, "creardemo: %s\n", qPrintable(error));
        return 1;
    }
    if (creada && archivoVacio)
        std::printf("%s era un archivo vacío: se creó en él %s.\n", qUtf8Printable(donde), qUtf8Printable(que));
    else if (creada)
        std::printf("Se creó %s: %s\n", qUtf8Printable(que), qUtf8Printable(donde));
    else
        std::printf("%s ya tiene el esquema de la empresa; no se cambió nada.\n", qUtf8Printable(donde));
    return 0;
}
