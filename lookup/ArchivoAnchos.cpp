// Reading and rewriting the column-width file.
#include "lookup/ArchivoAnchos.h"

#include "platform/base/ErrorEjecucion.h"
#include "suitelib/ArchivoSeguro.h"
#include "suitelib/ClsEntorno.h"
#include "suitelib/ClsUtil.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace lookup {

namespace {

// The width file is decoded and encoded with this codec. A key or width line therefore reads back
// as written only in characters that Windows-1252 can hold.
constexpr const char* CodigoAnsi = "Windows-1252";

// This is what analizar makes of one line. When valida is false, anchosGuardados ignores the line
// and grabar copies it back unchanged.
struct LineaAnchos {
    bool valida = false;
    QString clave;
    QString anchos;
};

// A line written as "key","widths"; anything else is not a width line.
LineaAnchos analizar(const QString& linea) {
    LineaAnchos r;
    if (!linea.startsWith(QLatin1Char('"'))) return r;
    // A trace of "ART","1200|900|": finClave is 4, inicioAnchos 6 and finAnchos 16. That gives
    // clave "ART" and anchos mid(7, 9), which is "1200|900|". Whatever lies between the two middle
    // quotes is not checked.
    const qsizetype finClave = linea.indexOf(QLatin1Char('"'), 1);
    if (finClave < 0) return r;
    const qsizetype inicioAnchos = linea.indexOf(QLatin1Char('"'), finClave + 1);
    if (inicioAnchos < 0) return r;
    // If the closing quote is missing, the line still counts as valid, and mid with -1 takes the
    // widths up to the end of the line.
    const qsizetype finAnchos = linea.indexOf(QLatin1Char('"'), inicioAnchos + 1);
    r.clave = linea.mid(1, finClave - 1);
    r.anchos = linea.mid(inicioAnchos + 1, finAnchos < 0 ? -1 : finAnchos - inicioAnchos - 1);
    r.valida = true;
    return r;
}

// A missing file sets *existe to false and gives no lines, without an error. A file that exists
// but cannot be opened or read throws ErrorDeArchivo instead.
QStringList lineasDe(const QString& ruta, bool* existe) {
    QFile archivo(ruta);
    *existe = archivo.exists();
    if (!*existe) return {};
    if (!archivo.open(QIODevice::ReadOnly))
        throw base::ErrorEjecucion(base::errores::ErrorDeArchivo, archivo.errorString(), QStringLiteral("CONSULTASLEN"));
    QStringDecoder decodificador(CodigoAnsi);
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        throw base::ErrorEjecucion(base::errores::ErrorDeArchivo, archivo.errorString(), QStringLiteral("CONSULTASLEN"));
    QString texto = decodificador(bytes);
    // CR LF becomes LF before splitting, so lines written by grabar and LF-only lines split the
    // same way. A lone CR stays inside its line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // This drops the empty piece after the final line break. Without it, each rewrite by grabar
    // would add one more empty line.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

}  // namespace

// The folder path gets its trailing separator from RutaConBarra before the file name is appended.
QString ArchivoAnchos::ruta() {
    const auto& util = suitelib::ClsUtil::compartido();
    return util.RutaConBarra(suitelib::ClsEntorno::compartido().RutaAplicacion()) + QStringLiteral("CONSULTASLEN.ORX");
}

QString ArchivoAnchos::rutaAuxiliar() {
    const auto& util = suitelib::ClsUtil::compartido();
    return util.RutaConBarra(suitelib::ClsEntorno::compartido().RutaAplicacion()) + QStringLiteral("CONSULTASLEN.AUX");
}

// Every matching line is collected, not only the first. A file edited by other means can hold the
// same key more than once.
QStringList ArchivoAnchos::anchosGuardados(const QString& ruta, const QString& clave) {
    bool existe = false;
    QStringList encontrados;
    for (const QString& texto : lineasDe(ruta, &existe)) {
        const LineaAnchos l = analizar(texto);
        if (l.valida && l.clave.compare(clave, Qt::CaseInsensitive) == 0) encontrados.append(l.anchos);
    }
    return encontrados;
}

QString ArchivoAnchos::linea(const QString& clave, const QList<int>& anchosTwips) {
    QString anchos;
    // Each width is followed by "|", so {1200, 900, 0} gives "1200|900|0|" and an empty list gives
    // "" between the quotes.
    for (int a : anchosTwips) anchos += QString::number(a) + QLatin1Char('|');
    return QLatin1Char('"') + clave + QStringLiteral("\",\"") + anchos + QLatin1Char('"');
}

void ArchivoAnchos::grabar(const QString& ruta, const QString& rutaAux, const QString& clave,
                           const QList<int>& anchosTwips) {
    bool existe = false;
    QString contenido;
    // Every existing line for the key, in any letter case, is dropped. The new line then goes
    // last, so after a successful write the key has exactly one line, at the end. The kept lines
    // are all rewritten with CR LF.
    for (const QString& texto : lineasDe(ruta, &existe)) {
        const LineaAnchos l = analizar(texto);
        // Lines that are not width lines are kept as they are.
        if (l.valida && l.clave.compare(clave, Qt::CaseInsensitive) == 0) continue;
        contenido += texto + QStringLiteral("\r\n");
    }
    contenido += linea(clave, anchosTwips) + QStringLiteral("\r\n");

    // The auxiliary file takes the file's name only once it is whole on disk.
    QStringEncoder codificador(CodigoAnsi);
    QString error;
    // The auxiliary path goes to reemplazarArchivo. If it fails, its message becomes the text of
    // the ErrorDeArchivo raised here.
    if (!suitelib::reemplazarArchivo(ruta, codificador(contenido), &error, rutaAux))
        throw base::ErrorEjecucion(base::errores::ErrorDeArchivo, error, QStringLiteral("CONSULTASLEN"));
}

}  // namespace lookup
