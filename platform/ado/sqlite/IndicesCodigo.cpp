// Indexes for the searches of a chart of accounts by trimmed code.
#include "platform/ado/sqlite/IndicesCodigo.h"

#include "platform/ado/sqlite/OrdenDeIndices.h"
#include "platform/ado/sqlite/SentenciaSqlite.h"

#include <string>
#include <vector>

namespace ado {

namespace {

// One index to ensure: the table and column its expression covers, and the name it is created
// under.
struct IndiceCodigo {
    const char* tabla;
    const char* columna;
    const char* nombre;
};

// The collation is the column's, so the index answers the comparison the dialect writes.
constexpr IndiceCodigo kIndices[] = {
    {"MA_CUENTAS", "Codigo", "IX_MA_CUENTAS_CodigoRecortado"},
    {"MA_CUENTAS", "CodigoOpcional", "IX_MA_CUENTAS_OpcionalRecortado"},
};

// True when the query, with a bound to ?1 and b (when not null) to ?2, yields at least one row. A
// query that fails to prepare counts as no row. SQLITE_STATIC makes SQLite read the texts without
// copying them, so they must outlive the step; the callers pass literals and kIndices' strings.
bool hay(sqlite3* db, const char* sql, const char* a, const char* b) {
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &crudo, nullptr) != SQLITE_OK) {
        sqlite3_finalize(crudo);
        return false;
    }
    SentenciaSqlite st(crudo);
    sqlite3_bind_text(st.get(), 1, a, -1, SQLITE_STATIC);
    if (b) sqlite3_bind_text(st.get(), 2, b, -1, SQLITE_STATIC);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

}  // namespace

void asegurarIndicesDeCodigo(sqlite3* db) {
    std::vector<std::string> faltan;
    for (const IndiceCodigo& i : kIndices) {
        // An index already present under that name, in any letter case, is left as it is, whatever
        // expression it was built on.
        if (hay(db, "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?1 COLLATE NOCASE", i.nombre, nullptr))
            continue;
        // A file without that table or column is skipped, since CREATE INDEX on it would fail.
        if (!hay(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE", i.tabla, nullptr) ||
            !hay(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", i.tabla, i.columna))
            continue;
        // For the first entry this gives: CREATE INDEX IF NOT EXISTS IX_MA_CUENTAS_CodigoRecortado
        // ON MA_CUENTAS (LTRIM(RTRIM(Codigo)) COLLATE NOCASE).
        faltan.push_back(std::string("CREATE INDEX IF NOT EXISTS ") + i.nombre + " ON " + i.tabla + " (LTRIM(RTRIM(" +
                         i.columna + ")) COLLATE NOCASE)");
    }
    // When nothing is missing no write is attempted, so a read-only file is opened without being
    // touched.
    if (faltan.empty()) return;
    OrdenDeIndices::escribirConservandoSello(db, [&] {
        for (const std::string& ddl : faltan) {
            // The first statement that fails stops the rest and makes the callback return false.
            if (sqlite3_exec(db, ddl.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        }
        return true;
    });
}

}  // namespace ado
