// The suite's programs recognised by executable name.
#include "session/ProgramasSuite.h"

#include "session/Sesion.h"
#include "suitelib/ClsIni.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace sesion {

namespace {

// Blanks go first, so " Menu.EXE " gives "Menu"; only a final ".exe" in any letter case is
// dropped, and any other extension stays.
QString sinExtension(QString nombre) {
    nombre = nombre.trimmed();
    if (nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) nombre.chop(4);
    return nombre;
}

// The configured names are already without extension, so only the executable is stripped here
// before the case-insensitive comparison.
bool contiene(const QStringList& nombres, const QString& ejecutable) {
    return nombres.contains(sinExtension(ejecutable), Qt::CaseInsensitive);
}

}  // namespace

// A set gNombreEjecutable is returned as it is, without stripping. The application name is used
// only when the executable path gives no file name.
QString nombreEjecutable() {
    const QString fijado = valores().gNombreEjecutable;
    if (!fijado.isEmpty()) return fijado;
    // The file name, not applicationName(): the program may give itself a display name.
    const QString archivo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return sinExtension(archivo.isEmpty() ? QCoreApplication::applicationName() : archivo);
}

// The INI file is read again on every call. Example: "Menu.exe; ,Caja" splits into "Menu.exe", " "
// and "Caja"; the blank piece is empty once trimmed and is dropped, leaving "Menu" and "Caja".
QStringList programasDe(const char* clave) {
    const QString lista = suitelib::ClsIni::compartido().LeerIni(
        QLatin1String(programas::ArchivoIni), QLatin1String(programas::Seccion), QLatin1String(clave));
    QStringList nombres;
    static const QRegularExpression separador(QStringLiteral("[;,]"));
    for (const QString& n : lista.split(separador, Qt::SkipEmptyParts)) {
        const QString limpio = sinExtension(n);
        if (!limpio.isEmpty()) nombres << limpio;
    }
    return nombres;
}

bool esMenuPrincipal(const QString& ejecutable) {
    return contiene(programasDe(programas::ClaveMenuPrincipal), ejecutable);
}

// The groups are tried in the order Clientes, Tablas, Articulos, so a name listed in more than one
// group gets the first of them. Each test reads its key from the INI file again.
GrupoPendientes grupoPendientes(const QString& ejecutable) {
    if (contiene(programasDe(programas::ClaveClientes), ejecutable)) return GrupoPendientes::Clientes;
    if (contiene(programasDe(programas::ClaveTablas), ejecutable)) return GrupoPendientes::Tablas;
    if (contiene(programasDe(programas::ClaveArticulos), ejecutable)) return GrupoPendientes::Articulos;
    return GrupoPendientes::Ninguno;
}

}  // namespace sesion
