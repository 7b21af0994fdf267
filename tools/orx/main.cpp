// orx: the query-mask file for administrators and tests.
//   orx listar ARCHIVO
//   orx agregar ARCHIVO TABLA CAMPOS [CONDICION [TITULO]]
// CAMPOS separates the columns with "|"; CONDICION has no WHERE.
#include "lookup/ArchivoMascaras.h"
#include "lookup/MascaraValida.h"
#include "platform/base/Version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

const char* const textoUso =
    "uso: orx listar ARCHIVO\n"
    "     orx agregar ARCHIVO TABLA CAMPOS [CONDICION [TITULO]]\n";

int uso() {
    std::fputs(textoUso, stderr);
    return 2;
}

void imprimir(const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), stdout);
}

int listar(const QString& archivo) {
    // The lookup takes a missing file for one without masks; asked by name, it is a mistake.
    if (!QFileInfo(archivo).isFile()) {
        std::fputs((QStringLiteral("orx: no existe el archivo de consultas ") + archivo + u'\n').toLocal8Bit().constData(),
                   stderr);
        return 1;
    }
    for (const lookup::MascaraConsulta& m : lookup::ArchivoMascaras::leer(archivo))
        imprimir(m.TablaMascara + u'\t' + m.CamposMascara + u'\t' + m.WhereMascara + u'\t' + m.TituloMascara + u'\n');
    return 0;
}

int agregar(const QStringList& a) {
    lookup::MascaraConsulta m;
    m.TablaMascara = a.at(3);
    m.CamposMascara = a.at(4);
    if (a.size() > 5) m.WhereMascara = a.at(5);
    if (a.size() > 6) m.TituloMascara = a.at(6);
    // A mask the lookup would refuse would only ask the user to configure the query.
    if (!lookup::mascaraValida(m)) {
        std::fputs(QStringLiteral("orx: la consulta no se agrega: la tabla y las columnas deben ser nombres "
                                  "(columnas separadas por \"|\") y la condición una sola expresión, sin \";\", "
                                  "comentarios ni cláusulas (FROM, WHERE, UNION, ORDER...)\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return 2;
    }
    QString error;
    if (!lookup::ArchivoMascaras::escribir(a.at(2), {m}, true, &error)) {
        std::fputs((QStringLiteral("orx: ") + error + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "orx", QString::fromUtf8(textoUso))) return *fin;
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() == 3 && a.at(1) == QLatin1String("listar")) return listar(a.at(2));
    if (a.size() >= 5 && a.size() <= 7 && a.at(1) == QLatin1String("agregar")) return agregar(a);
    return uso();
}
