// Keeps indexes on NOCASE columns in the order of our own NOCASE collation.
#include "platform/ado/sqlite/OrdenDeIndices.h"

#include "platform/ado/sqlite/SentenciaSqlite.h"

#include <QByteArray>
#include <optional>

namespace ado {

namespace {

// Mixed with a constant so that an id another tool sets is not taken for a seal by chance.
std::int32_t sello(std::uint32_t contador) { return static_cast<std::int32_t>(contador ^ 0x4E4F4341u); }

struct Cabecera {
    std::uint32_t contador;
    bool wal;
};

// Read through SQLite's own file handle: opening the file again would drop
// this process's locks on it when that second handle closes.
std::optional<Cabecera> leerCabecera(sqlite3* db) {
    sqlite3_file* archivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK || !archivo ||
        !archivo->pMethods) {
        return std::nullopt;
    }
    unsigned char b[28] = {};
    if (archivo->pMethods->xRead(archivo, b, sizeof b, 0) != SQLITE_OK) return std::nullopt;
    const std::uint32_t contador = (std::uint32_t{b[24]} << 24) | (std::uint32_t{b[25]} << 16) |
                                   (std::uint32_t{b[26]} << 8) | std::uint32_t{b[27]};
    return Cabecera{contador, b[18] == 2 || b[19] == 2};
}

std::optional<std::int64_t> entero(sqlite3* db, const char* sql) {
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &crudo, nullptr) != SQLITE_OK) return std::nullopt;
    SentenciaSqlite st(crudo);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(st.get(), 0);
}

bool ejecutar(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool fijarSello(sqlite3* db, std::uint32_t contadorTrasEscribir) {
    const QByteArray sql = "PRAGMA application_id = " + QByteArray::number(sello(contadorTrasEscribir));
    return ejecutar(db, sql.constData());
}

}  // namespace

void OrdenDeIndices::alAbrir(sqlite3* db) {
    sellable_ = false;
    // A read transaction holds the header still while it is compared.
    if (!ejecutar(db, "BEGIN")) return;
    const auto id = entero(db, "PRAGMA application_id");
    const auto cabecera = leerCabecera(db);
    const auto version = entero(db, "PRAGMA data_version");
    ejecutar(db, "COMMIT");
    if (!id || !cabecera || !version) return;
    versionDatos_ = *version;
    if (cabecera->wal) {
        ejecutar(db, "REINDEX NOCASE");
        return;
    }
    if (*id == sello(cabecera->contador)) {
        sellable_ = true;
        return;
    }
    // Under the write lock nobody else commits, so this transaction moves the counter by exactly one.
    if (!ejecutar(db, "BEGIN IMMEDIATE")) return;
    const auto antes = leerCabecera(db);
    const auto versionAntes = entero(db, "PRAGMA data_version");
    if (antes && versionAntes && ejecutar(db, "REINDEX NOCASE") && fijarSello(db, antes->contador + 1) &&
        ejecutar(db, "COMMIT")) {
        versionDatos_ = *versionAntes;
        sellable_ = true;
        return;
    }
    ejecutar(db, "ROLLBACK");
}

bool OrdenDeIndices::escribirConservandoSello(sqlite3* db, const std::function<bool()>& escritura) {
    if (!ejecutar(db, "BEGIN IMMEDIATE")) return false;
    const auto id = entero(db, "PRAGMA application_id");
    const auto cabecera = leerCabecera(db);
    const bool sellado = id && cabecera && !cabecera->wal && *id == sello(cabecera->contador);
    if (escritura() && (!sellado || fijarSello(db, cabecera->contador + 1)) && ejecutar(db, "COMMIT")) return true;
    ejecutar(db, "ROLLBACK");
    return false;
}

void OrdenDeIndices::alCerrar(sqlite3* db) {
    if (!sellable_ || !db || !sqlite3_get_autocommit(db)) return;
    sellable_ = false;
    sqlite3_busy_timeout(db, 0);  // closing never waits for another client
    if (!ejecutar(db, "BEGIN IMMEDIATE")) return;
    const auto version = entero(db, "PRAGMA data_version");
    const auto id = entero(db, "PRAGMA application_id");
    const auto cabecera = leerCabecera(db);
    const bool soloNosotros = version && *version == versionDatos_ && id && cabecera && !cabecera->wal;
    if (soloNosotros && *id != sello(cabecera->contador) && fijarSello(db, cabecera->contador + 1)) {
        ejecutar(db, "COMMIT");
        return;
    }
    ejecutar(db, "ROLLBACK");
}

}  // namespace ado
