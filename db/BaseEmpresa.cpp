// Creation of the company database file in one transaction.
#include "db/BaseEmpresa.h"

#include "db/GuionesSql.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <utility>

namespace empresa {

namespace {

// Owns one sqlite3 handle.
class Conexion {
public:
    // Opens the file read-write, creating it if it is missing. On failure the handle that SQLite
    // may still have returned is read for its message and then closed, so abierta() reports false.
    // When no handle came back at all, there is no message to read.
    explicit Conexion(const QString& archivo) {
        const QByteArray ruta = QFile::encodeName(archivo);
        if (sqlite3_open_v2(ruta.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
            cerrar();
            return;
        }
        // Another connection's lock is waited on for up to 5000 ms instead of failing at once with
        // SQLITE_BUSY. This is what lets a second creator queue at BEGIN IMMEDIATE.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Conexion() { cerrar(); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    bool abierta() const { return db_ != nullptr; }
    QString ultimoError() const { return error_; }

    // Runs every statement in sql and keeps the first error in error_, preferring sqlite3_exec's
    // own message over the connection's. It never rolls back: each caller decides that.
    bool ejecutar(const QByteArray& sql) {
        const QByteArray texto(sql.constData(), sql.size());  // a NUL-terminated copy
        char* mensaje = nullptr;
        if (sqlite3_exec(db_, texto.constData(), nullptr, nullptr, &mensaje) == SQLITE_OK) return true;
        error_ = mensaje ? QString::fromUtf8(mensaje) : QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(mensaje);
        return false;
    }

    // First column of the first row as an integer; -1 on failure.
    qint64 entero(const char* sql) {
        sqlite3_stmt* st = nullptr;
        qint64 valor = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            valor = sqlite3_column_int64(st, 0);
        else
            error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        // Reached on every path, including a failed prepare where st is still null, which
        // sqlite3_finalize accepts as a no-op.
        sqlite3_finalize(st);
        return valor;
    }

    // Safe to call twice: the null check and reset mean the destructor does nothing after a
    // constructor that already closed.
    void cerrar() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    // Null whenever no database is open.
    sqlite3* db_ = nullptr;
    QString error_;
};

// Creada means the scripts ran and were committed. YaTeniaEsquema means user_version was already
// positive and nothing was written. Fallo leaves its text in the caller's error.
enum class Resultado { Creada, YaTeniaEsquema, Fallo };

// The version and the object count are read inside the write transaction, so no other creator can
// change the file between that check and the scripts. Every failure after BEGIN rolls back.
Resultado ejecutarEnTransaccion(Conexion& cx, const QString& archivo, const QList<QByteArray>& guiones,
                                QString& error) {
    // IMMEDIATE: a second creator waits here and then finds the version set.
    if (!cx.ejecutar("BEGIN IMMEDIATE")) {
        error = QStringLiteral("%1 no es una base de datos SQLite utilizable: %2. Indique otro archivo, o uno que no exista").arg(archivo, cx.ultimoError());
        return Resultado::Fallo;
    }
    const qint64 version = cx.entero("PRAGMA user_version");
    const qint64 objetos = cx.entero("SELECT COUNT(*) FROM sqlite_master");
    if (version < 0 || objetos < 0) {
        error = QStringLiteral("no se pudo leer %1: %2").arg(archivo, cx.ultimoError());
        cx.ejecutar("ROLLBACK");
        return Resultado::Fallo;
    }
    // Any positive version counts as an existing schema, whatever its number; the rollback only
    // ends the read.
    if (version > 0) {
        cx.ejecutar("ROLLBACK");
        return Resultado::YaTeniaEsquema;
    }
    // Objects without a version are someone else's tables, so the file is refused and left as it
    // was.
    if (objetos > 0) {
        error = QStringLiteral("%1 ya tiene tablas, pero no las de una empresa; quedó como estaba. Indique otro archivo")
                    .arg(archivo);
        cx.ejecutar("ROLLBACK");
        return Resultado::Fallo;
    }
    for (const QByteArray& guion : guiones) {
        if (!cx.ejecutar(guion)) {
            error = QStringLiteral("no se pudo crear %1: %2").arg(archivo, cx.ultimoError());
            cx.ejecutar("ROLLBACK");
            return Resultado::Fallo;
        }
    }
    // The version is written in the same transaction as the scripts, so a file has both or
    // neither. A creator waiting at BEGIN IMMEDIATE then reads 2 and returns YaTeniaEsquema.
    if (!cx.ejecutar(QByteArray("PRAGMA user_version = ") + QByteArray::number(kVersionEsquema))
        || !cx.ejecutar("COMMIT")) {
        error = QStringLiteral("no se pudo crear %1: %2").arg(archivo, cx.ultimoError());
        cx.ejecutar("ROLLBACK");
        return Resultado::Fallo;
    }
    return Resultado::Creada;
}

// Leaves no empty file behind when this call was the one that made it. A
// rolled-back creation is 0 bytes; anything larger belongs to someone else.
void borrarSiLoCreamos(bool existia, const QString& archivo) {
    // existia was taken before the open. Example: the path is new, a script fails, and the
    // rollback leaves 0 bytes, so the file is removed. If another process has written to it, its
    // size is above 0 and it stays.
    if (existia || QFileInfo(archivo).size() != 0) return;
    QFile::remove(archivo);
}

bool informar(bool ok, QString mensaje, QString* error) {
    // On success *error is cleared, so a caller never reads a stale message; error may be null.
    if (error) *error = ok ? QString() : std::move(mensaje);
    return ok;
}

}  // namespace

bool crearConGuiones(const QString& archivo, const QList<QByteArray>& guiones, QString* error,
                     bool* creada) {
    if (creada) *creada = false;
    const QFileInfo info(archivo);
    if (info.isDir())
        return informar(false, QStringLiteral("%1 is a folder, not a database file").arg(archivo), error);
    const bool existia = info.exists();
    // SQLite takes a file too short for its header as a new database and writes over it.
    if (existia && info.size() > 0) {
        QFile f(archivo);
        // The literal is 15 characters plus its NUL, all 16 bytes of SQLite's header string. A
        // file that cannot be opened for reading skips this check and is left for sqlite3_open_v2
        // to judge.
        if (f.open(QIODevice::ReadOnly) && !f.read(16).startsWith(QByteArray("SQLite format 3", 16)))
            return informar(false, QStringLiteral("%1 no es una base de datos SQLite; quedó como estaba. Indique otro archivo, o uno que no exista").arg(archivo),
                            error);
    }

    QString mensaje;
    Resultado resultado;
    {
        Conexion cx(archivo);
        if (!cx.abierta()) {
            mensaje = QStringLiteral("no se pudo abrir %1: %2").arg(archivo, cx.ultimoError());
            resultado = Resultado::Fallo;
        } else {
            resultado = ejecutarEnTransaccion(cx, archivo, guiones, mensaje);
        }
    }
    if (resultado == Resultado::Fallo) {
        borrarSiLoCreamos(existia, archivo);
        return informar(false, mensaje, error);
    }
    // Set only on success; it stays false when the schema was already there.
    if (creada) *creada = resultado == Resultado::Creada;
    return informar(true, {}, error);
}

bool crearBaseDemo(const QString& archivo, QString* error, bool* creada) {
    return crearConGuiones(archivo, {guionEsquema(), guionDemo()}, error, creada);
}

bool crearEsquema(const QString& archivo, QString* error, bool* creada) {
    return crearConGuiones(archivo, {guionEsquema()}, error, creada);
}

// A destination database is the schema with no data, the same as crearEsquema.
bool crearBaseDestino(const QString& archivo, QString* error, bool* creada) {
    return crearEsquema(archivo, error, creada);
}

}  // namespace empresa
