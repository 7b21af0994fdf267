// Where the program's own files are.
#include "platform/base/CarpetasPrograma.h"

#include <QCoreApplication>
#include <QDir>

namespace base {

namespace {

QString carpetaEjecutable() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// $VARIABLE when it is an absolute path (the XDG rule), else the home folder's default;
// made the first time it is named (the callers ask often, the disk is asked once).
QString carpetaXdg(const char* variable, const char* porDefecto) {
    const QString valor = qEnvironmentVariable(variable);
    const QString base = QDir::isAbsolutePath(valor) ? valor : QDir::home().filePath(QString::fromLatin1(porDefecto));
    const QString carpeta = QDir(base).filePath(QString::fromLatin1(NombrePaquete));
    thread_local QStringList hechas;
    if (!hechas.contains(carpeta)) {
        QDir().mkpath(carpeta);
        hechas << carpeta;
    }
    return carpeta;
}

}  // namespace

bool programaInstalado() {
    const QString carpeta = carpetaEjecutable();
    return !carpeta.isEmpty() && carpeta.endsWith(QStringLiteral("/lib/") + QString::fromLatin1(NombrePaquete));
}

QString carpetaDatos() {
    if (!programaInstalado()) {
        const QString carpeta = carpetaEjecutable();
        return carpeta.isEmpty() ? QDir::currentPath() : carpeta;
    }
    return carpetaXdg("XDG_DATA_HOME", ".local/share");
}

QString carpetaIni() {
    const QString elegida = qEnvironmentVariable("SUITE_CARPETA_INI");
    if (!elegida.isEmpty()) return elegida;
    if (!programaInstalado()) return {};
    return carpetaXdg("XDG_CONFIG_HOME", ".config");
}

}  // namespace base
