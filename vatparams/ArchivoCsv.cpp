// ArchivoCsv: CSV text for a spreadsheet, and its safe writing.
#include "vatparams/ArchivoCsv.h"

#include "suitelib/ArchivoSeguro.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <cerrno>

namespace vatparams {

namespace {

QString linea(const QStringList& celdas) {
    QStringList escritas;
    escritas.reserve(celdas.size());
    for (const QString& c : celdas) escritas << ArchivoCsv::celda(c);
    return escritas.join(u';') + QStringLiteral("\r\n");
}

// What went wrong, as a user reads it; the system's own text for the rare cases.
QString causa(int codigo, const QString& textoSistema) {
    switch (codigo) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("no queda espacio en el disco");
    case EACCES:
    case EPERM: return QStringLiteral("no tiene permiso para escribir ese archivo o su carpeta");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("la carpeta no existe");
    case EISDIR: return QStringLiteral("el nombre es el de una carpeta");
    case EIO: return QStringLiteral("falló el dispositivo al escribir");
    default: return QStringLiteral("error del sistema: ") + textoSistema;
    }
}

// A spreadsheet skips leading blanks before it decides a cell is a formula, and a
// leading tab or CR can itself start one.
bool pareceFormula(const QString& t) {
    if (t.isEmpty()) return false;
    if (t.front() == u'\t' || t.front() == u'\r') return true;
    for (const QChar c : t) {
        if (c.isSpace()) continue;
        return QStringLiteral("=+-@").contains(c);
    }
    return false;
}

}  // namespace

QString ArchivoCsv::celda(const QString& texto) {
    QString t = texto;
    // A cell starting like a formula would be run by the spreadsheet on opening.
    if (pareceFormula(t)) t.prepend(u'\'');
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))
        t = u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

std::optional<QByteArray> ArchivoCsv::contenido(const QStringList& encabezados, const std::vector<QStringList>& filas,
                                                CodificacionCsv codificacion, QString* error) {
    QString texto = linea(encabezados);
    for (const QStringList& f : filas) texto += linea(f);
    if (codificacion == CodificacionCsv::Utf8ConBom) return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    QStringEncoder codificador("Windows-1252");
    QByteArray bytes = codificador(texto);
    if (codificador.hasError() || !codificador.isValid()) {
        if (error) *error = QStringLiteral("El texto tiene caracteres que Windows-1252 no puede representar; "
                                           "exporte en UTF-8.");
        return std::nullopt;
    }
    return bytes;
}

bool ArchivoCsv::grabar(const QString& ruta, const QByteArray& bytes, QString* error) {
    const bool existia = QFileInfo::exists(ruta);
    QString textoSistema;
    int codigo = 0;
    if (suitelib::reemplazarArchivo(ruta, bytes, &textoSistema, {}, &codigo)) return true;
    if (error)
        *error = causa(codigo, textoSistema) +
                 (existia ? QStringLiteral(". El archivo anterior quedó intacto.")
                          : QStringLiteral(". No se creó el archivo."));
    return false;
}

}  // namespace vatparams
