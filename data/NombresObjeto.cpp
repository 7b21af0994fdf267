// Taking apart and decorating object names.
#include "data/NombresObjeto.h"

#include "platform/base/ErrorEjecucion.h"

namespace data::sql {

namespace {

[[noreturn]] void argumentoInvalido() {
    throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                               QStringLiteral("Llamada a procedimiento o argumento no válido"));
}

}  // namespace

QString AddBrackets(const QString& rObjName) {
    // A name with a blank gets brackets unless it already starts with "[". Example: "Mi Tabla"
    // gives "[Mi Tabla]". Only the first character is checked, so "[Mi Tabla" is returned as it
    // came.
    if (rObjName.contains(u' ') && !rObjName.startsWith(u'[')) return u'[' + rObjName + u']';
    return rObjName;
}

QString StripBrackets(const QString& rsObjName) {
    if (!rsObjName.startsWith(u'[')) return rsObjName;
    // A name of size 1 here can only be "[" itself, which has no inner text, so it raises invalid
    // argument.
    if (rsObjName.size() < 2) argumentoInvalido();
    return rsObjName.mid(1, rsObjName.size() - 2);
}

QString StripOwner(QString& rsTblName) {
    const qsizetype punto = rsTblName.indexOf(u'.');
    if (punto < 0) return rsTblName;
    // The caller's variable is overwritten before returning, so "dbo.Tabla" leaves "Tabla" in both
    // the result and the argument.
    rsTblName = rsTblName.mid(punto + 1);
    return rsTblName;
}

QString StripConnect(const QString& rsTblName) {
    const qsizetype flecha = rsTblName.indexOf(QLatin1String("->"));
    if (flecha < 0) return rsTblName;
    if (flecha == 0) argumentoInvalido();
    // Example: "Tabla ->Conexion" has the arrow at 6, and left(5) gives "Tabla".
    return rsTblName.left(flecha - 1);
}

QString stSTF(QString& rsName, bool rnPart) {
    const qsizetype punto = rsName.indexOf(u'.');
    const bool variasPartes = punto >= 0 && rsName.indexOf(u'.', punto + 1) >= 0;
    // Example: "srv.dbo.Tabla" gives "dbo.Tabla", written into rsName as well.
    if (variasPartes) return StripOwner(rsName);
    if (rnPart) return punto < 0 ? rsName : rsName.mid(punto + 1);
    if (punto < 0) argumentoInvalido();
    return rsName.left(punto);
}

QString StripFileName(const QString& rsFileName) {
    const qsizetype barra = rsFileName.lastIndexOf(u'\\');
    // Example: "C:\dir\a.txt" gives "C:\dir". A "/" separator is never looked for.
    return barra < 0 ? QString() : rsFileName.left(barra);
}

}  // namespace data::sql
