// ClsIni: reading and writing keys of profile files.
#include "suitelib/ClsIni.h"

#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"
#include "platform/base/ArchivoIni.h"
#include "platform/base/CarpetasPrograma.h"
#include "suitelib/ArchivoSeguro.h"
#include "suitelib/ClsEntorno.h"

#include <QDir>

namespace suitelib {

using base::ArchivoIni;

namespace {

QString carpetaBase() {
    // An empty base::carpetaIni falls back to the program folder.
    const QString carpeta = base::carpetaIni();
    return carpeta.isEmpty() ? ClsEntorno::compartido().RutaAplicacion() : carpeta;
}

QString enUnaLinea(QString texto) {
    // CR and LF each become a blank, so "a\r\nb" turns into "a  b". A line break would split the
    // INI line.
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return texto;
}

}  // namespace

ClsIni& ClsIni::compartido() {
    static ClsIni ini;
    return ini;
}

QString ClsIni::RutaArchivo(const QString& archivo) const {
    QString nombre = archivo;
    // Backslashes become slashes, so Windows-style relative names join the base folder. The full
    // path then goes through rutaSinMayusculas for the letter-case lookup.
    nombre.replace(u'\\', u'/');
    const QString ruta = QDir::isAbsolutePath(nombre) ? nombre : QDir(carpetaBase()).filePath(nombre);
    return ArchivoIni::rutaSinMayusculas(ruta);
}

QString ClsIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                        const QString& porDefecto) const {
    // The Windows programs drop a default's trailing blanks, so "1 " reads as "1" everywhere.
    QString defecto = porDefecto;
    while (defecto.endsWith(u' ')) defecto.chop(1);
    ArchivoIni ini;
    // A blank key or an unreadable file gives the trimmed default. A missing section or key gives
    // it through value_or.
    if (clave.trimmed().isEmpty() || !ArchivoIni::leer(RutaArchivo(archivo), ini)) return defecto;
    return ini.valor(seccion, clave).value_or(defecto);
}

bool ClsIni::EscribirIni(const QString& archivo, const QString& seccion, const QString& clave,
                         const QString& valor) const {
    const QString nombreClave = enUnaLinea(clave);
    // The key is checked after line breaks have become blanks and before any file is touched, so a
    // key of only "\n" counts as blank and raises.
    if (nombreClave.trimmed().isEmpty() || nombreClave.contains(u'=')) {
        throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                                   QStringLiteral("Nombre de clave no válido: \"%1\"").arg(clave),
                                   QStringLiteral("ClsIni"));
    }
    const QString ruta = RutaArchivo(archivo);
    ArchivoIni ini;
    QString error;
    // A failed read and a failed replace both reach the same message, with the reason in error.
    // Nothing is written after a failed read.
    if (ArchivoIni::leer(ruta, ini, &error)) {
        ini.asignar(enUnaLinea(seccion), nombreClave, enUnaLinea(valor));
        // reemplazarArchivo leaves either the whole new file or the old one.
        if (reemplazarArchivo(ruta, ini.aBytes(), &error)) return true;
    }
    ui::mensaje(QStringLiteral("No se pudo grabar el archivo de configuración %1:\n%2\n"
                               "El archivo quedó como estaba. Verifique que el archivo y su carpeta se puedan "
                               "escribir y que haya espacio en el disco.")
                    .arg(ruta, error),
                ui::estilo::Exclamacion, QStringLiteral("Aviso al Operador..."));
    // False is returned only after the operator has seen the message.
    return false;
}

}  // namespace suitelib
