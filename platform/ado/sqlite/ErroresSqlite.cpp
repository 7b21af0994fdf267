// Turns an SQLite failure into the provider error ADO callers test.
#include "platform/ado/sqlite/ErroresSqlite.h"

#include "platform/base/ErrorEjecucion.h"

namespace ado {

namespace {

// An ADO error number from base::errores paired with the SQLSTATE text reported beside it.
struct Clase {
    int numero;
    const char* estado;
};

// The low byte of an extended result code is its primary code; for example, an extended constraint
// code of 2067 masks to 19, SQLITE_CONSTRAINT.
Clase clasificar(int codigo, const QString& m) {
    using namespace base::errores;
    const int primario = codigo & 0xff;
    if (primario == SQLITE_CONSTRAINT) return {ViolacionIntegridad, "23000"};
    // SQLITE_ERROR covers many unrelated faults, so SQLite's English message decides.
    // "Desbordamiento" is the start of the message that convertirAEntero raises for a CONVERT to
    // an integer type.
    if (primario == SQLITE_ERROR) {
        if (m.startsWith(QLatin1String("Desbordamiento"))) return {Desbordamiento, "22003"};
        if (m.startsWith(QLatin1String("no such table")) || m.startsWith(QLatin1String("no such view"))) {
            return {TablaInexistente, "42S02"};
        }
        // Matched with contains because this phrase follows the table name in the message.
        if (m.startsWith(QLatin1String("no such column")) || m.contains(QLatin1String("has no column named"))) {
            return {ErroresEnComando, "42S22"};
        }
        if (m.contains(QLatin1String("syntax error")) || m.startsWith(QLatin1String("no such function")) ||
            m.startsWith(QLatin1String("incomplete input")) || m.startsWith(QLatin1String("unrecognized token")) ||
            m.startsWith(QLatin1String("wrong number of arguments")) || m.startsWith(QLatin1String("ambiguous column")) ||
            m.contains(QLatin1String("misuse of aggregate"))) {
            return {ErroresEnComando, "42000"};
        }
        // Tested after the syntax cases, so a message that carries both phrasings is classed by
        // the earlier test.
        if (m.contains(QLatin1String("already exists"))) return {ErroresEnComando, "42S01"};
    }
    // A busy or locked file and an interrupted statement both report the time-out state HYT00.
    if (primario == SQLITE_BUSY || primario == SQLITE_LOCKED) return {NoEspecificado, "HYT00"};
    if (primario == SQLITE_INTERRUPT) return {NoEspecificado, "HYT00"};
    // Every other code falls through to the unspecified error, including an SQLITE_ERROR message
    // that no test above recognizes.
    return {NoEspecificado, "HY000"};
}

// What the user reads for the failures of the file itself: what happened and what to
// do, in the program's language; the engine's own words follow as the detail.
QString explicacion(int codigo) {
    // Switches on the primary code. For any code without a case, the result is an empty text, and
    // fallaSqlite then shows the engine's message alone.
    switch (codigo & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("No se puede grabar en la base de datos: el archivo o su carpeta es de solo lectura "
                              "para este usuario. Pida permiso de escritura al administrador del equipo.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("La base de datos está en uso: otro usuario o programa la tiene bloqueada. "
                              "Intente nuevamente en unos momentos.");
    case SQLITE_FULL:
        return QStringLiteral("No hay lugar en el disco para grabar en la base de datos. Libere espacio e intente "
                              "nuevamente.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el archivo de la base de datos. Revise que exista y que tenga "
                              "permiso para usarlo.");
    case SQLITE_IOERR:
        return QStringLiteral("Falló la lectura o escritura del archivo de la base de datos. Revise el disco o la "
                              "red e intente nuevamente.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("El archivo de la base de datos está dañado o no es una base de datos.");
    default: return {};
    }
}

}  // namespace

// When there is an explanation, the text is the explanation, a line break, and then the engine's
// message in parentheses after "Detalle del motor:". Otherwise the text is the message unchanged.
FallaMotor fallaSqlite(int codigo, const QString& mensaje) {
    const Clase c = clasificar(codigo, mensaje);
    const QString explicada = explicacion(codigo);
    const QString texto =
        explicada.isEmpty() ? mensaje : explicada + QStringLiteral("\n(Detalle del motor: ") + mensaje + u')';
    return FallaMotor(Error(c.numero, texto, QLatin1String(c.estado), codigo, QStringLiteral("SQLite")));
}

// With a connection, the connection's extended code and last message are used. Without one, the
// message comes from sqlite3_errstr of the given code. An extended code of 0 means the connection
// holds no error, so the code passed in is used instead.
FallaMotor fallaSqlite(sqlite3* db, int codigo) {
    const int extendido = db ? sqlite3_extended_errcode(db) : codigo;
    const QString mensaje = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(codigo));
    return fallaSqlite(extendido != 0 ? extendido : codigo, mensaje);
}

}  // namespace ado
