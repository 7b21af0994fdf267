// ClsIni: reading and writing keys of profile files.
#include "suitelib/ClsIni.h"

#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"
#include "suitelib/ArchivoIni.h"
#include "suitelib/ArchivoSeguro.h"
#include "suitelib/ClsEntorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace suitelib {

namespace {

QString carpetaBase() {
    const QString carpeta = qEnvironmentVariable(ClsIni::VariableCarpeta);
    return carpeta.isEmpty() ? ClsEntorno::compartido().RutaAplicacion() : carpeta;
}

// A file in the folder whose name matches without regard to letter case.
QString nombreSinMayusculas(const QString& ruta) {
    const QFileInfo info(ruta);
    const QDir carpeta = info.dir();
    const QStringList archivos = carpeta.entryList(QDir::Files | QDir::Hidden);
    for (const QString& nombre : archivos) {
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0) return carpeta.filePath(nombre);
    }
    return ruta;
}

QString enUnaLinea(QString texto) {
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return texto;
}

// A missing file reads as empty; one that exists but cannot be read is an error,
// so that writing never replaces a file whose lines were not read.
bool abrir(const QString& ruta, ArchivoIni& ini, QString& error) {
    QFile archivo(ruta);
    if (!archivo.exists()) return true;
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = archivo.errorString();
        return false;
    }
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) {
        error = archivo.errorString();
        return false;
    }
    ini = ArchivoIni::desdeBytes(bytes);
    return true;
}

bool grabar(const QString& ruta, const QByteArray& bytes, QString& error) {
    return reemplazarArchivo(ruta, bytes, &error);
}

}  // namespace

ClsIni& ClsIni::compartido() {
    static ClsIni ini;
    return ini;
}

QString ClsIni::RutaArchivo(const QString& archivo) const {
    QString nombre = archivo;
    nombre.replace(u'\\', u'/');
    const QString ruta = QDir::isAbsolutePath(nombre) ? nombre : QDir(carpetaBase()).filePath(nombre);
    return QFileInfo::exists(ruta) ? ruta : nombreSinMayusculas(ruta);
}

QString ClsIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                        const QString& porDefecto) const {
    ArchivoIni ini;
    QString error;
    if (clave.trimmed().isEmpty() || !abrir(RutaArchivo(archivo), ini, error)) return porDefecto;
    return ini.valor(seccion, clave).value_or(porDefecto);
}

bool ClsIni::EscribirIni(const QString& archivo, const QString& seccion, const QString& clave,
                         const QString& valor) const {
    const QString nombreClave = enUnaLinea(clave);
    if (nombreClave.trimmed().isEmpty() || nombreClave.contains(u'=')) {
        throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                                   QStringLiteral("Nombre de clave no válido: \"%1\"").arg(clave),
                                   QStringLiteral("ClsIni"));
    }
    const QString ruta = RutaArchivo(archivo);
    ArchivoIni ini;
    QString error;
    if (abrir(ruta, ini, error)) {
        ini.asignar(enUnaLinea(seccion), nombreClave, enUnaLinea(valor));
        if (grabar(ruta, ini.aBytes(), error)) return true;
    }
    ui::mensaje(QStringLiteral("No se pudo grabar el archivo de configuración %1:\n%2").arg(ruta, error),
                ui::estilo::Exclamacion, QStringLiteral("Aviso al Operador..."));
    return false;
}

}  // namespace suitelib
