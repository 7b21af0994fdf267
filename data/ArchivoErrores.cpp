// The error log file.
#include "data/ArchivoErrores.h"

#include "platform/ui/Interaccion.h"
#include "suitelib/ArchivoSeguro.h"
#include "suitelib/ClsEntorno.h"

#include <QStringEncoder>

namespace data::registro {

// An explicit path wins. Otherwise a separator is added only when the folder lacks one, so
// "C:\App" gives "C:\App/OXERR.LOG".
QString rutaArchivoErrores(const QString& archivoErrores, const QString& carpetaAplicacion) {
    if (!archivoErrores.isEmpty()) return archivoErrores;
    QString carpeta =
        carpetaAplicacion.isEmpty() ? suitelib::ClsEntorno::compartido().RutaAplicacion() : carpetaAplicacion;
    if (!carpeta.endsWith(u'/') && !carpeta.endsWith(u'\\')) carpeta += u'/';
    return carpeta + QStringLiteral("OXERR.LOG");
}

// OK and any unlisted value give an empty word.
QString palabraRespuesta(int respuesta) {
    namespace r = ui::respuesta;
    switch (respuesta) {
    case r::Reintentar: return QStringLiteral("Reintentar");
    case r::Ignorar: return QStringLiteral("Ignorar");
    case r::Abortar: return QStringLiteral("Abortar");
    case r::Cancelar: return QStringLiteral("Cancelar");
    case r::Si: return QStringLiteral("Sí");
    case r::No: return QStringLiteral("No");
    default: return {};
    }
}

QString lineaArchivoErrores(const QDateTime& momento, const QString& rutina, const QString& mensaje,
                            int respuesta) {
    // A blank rutina leaves nothing between "Rutina:" and " Mensaje". Otherwise the text reads,
    // for example, "Rutina: - Cobro Mensaje ...".
    const QString parteRutina = rutina.trimmed().isEmpty() ? QString() : QStringLiteral("- ") + rutina.trimmed();
    return momento.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) + QStringLiteral(" Rutina: ") + parteRutina +
           QStringLiteral(" Mensaje ") + mensaje.trimmed() + QStringLiteral(" Respondió : ") +
           palabraRespuesta(respuesta) + QStringLiteral("\r\n");
}

bool anexarArchivoErrores(const QString& ruta, const QString& linea) {
    // Encodes as Windows-1252 when Qt's converter supports it, and as Latin-1 otherwise.
    QStringEncoder ansi("windows-1252");
    if (!ansi.isValid()) ansi = QStringEncoder(QStringConverter::Latin1);
    const QByteArray bytes = ansi.encode(linea);
    return suitelib::anexarArchivo(ruta, bytes);
}

}  // namespace data::registro
