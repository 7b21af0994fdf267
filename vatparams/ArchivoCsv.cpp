// ArchivoCsv: CSV text for a spreadsheet, and its safe writing.
#include "vatparams/ArchivoCsv.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace vatparams {

namespace {

QString linea(const QStringList& celdas) {
    QStringList escritas;
    escritas.reserve(celdas.size());
    for (const QString& c : celdas) escritas << ArchivoCsv::celda(c);
    return escritas.join(u';') + QStringLiteral("\r\n");
}

}  // namespace

QString ArchivoCsv::celda(const QString& texto) {
    QString t = texto;
    // A cell starting like a formula would be run by the spreadsheet on opening.
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()) ) t.prepend(u'\'');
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
    QSaveFile archivo(ruta);
    auto fallar = [&](const QString& motivo) {
        archivo.cancelWriting();
        if (error) *error = motivo;
        return false;
    };
    if (!archivo.open(QIODevice::WriteOnly)) return fallar(archivo.errorString());
    if (archivo.write(bytes) != bytes.size()) return fallar(archivo.errorString());
    if (!archivo.flush()) return fallar(archivo.errorString());
    // commit() closes and renames: the old file stays until the new one is whole.
    if (!archivo.commit()) {
        if (error) *error = archivo.errorString();
        return false;
    }
    return true;
}

}  // namespace vatparams
