// Keeps indexes on NOCASE columns in the order of our own NOCASE collation.
#pragma once

#include <cstdint>
#include <functional>
#include <sqlite3.h>

namespace ado {

// A plain SQLite client orders NOCASE indexes with its built-in collation, which
// differs from ours (Unicode letters, trailing blanks), so lookups through such an
// index would miss rows. Rebuilding every NOCASE index costs time in proportion to
// the data (about 0.75 s per 100,000 indexed rows), so it is skipped when the file
// provably has not been written by anyone else since our last rebuild.
//
// The proof: the file change counter in the database header goes up on every
// committed write in rollback-journal mode. When the file is left in an order we
// vouch for, the application id header field is set to a seal derived from the
// counter that this very write will produce. A seal that no longer matches the
// counter means someone wrote after us: rebuild. We seal on close only when no
// other connection committed during our session (PRAGMA data_version), so a write
// by a plain client while we were open also forces the rebuild. A file in WAL mode
// (where the counter is not kept) is always rebuilt and never sealed.
// Within a session, a plain client's write is not noticed until the next open.
class OrdenDeIndices {
public:
    // Rebuilds NOCASE indexes unless the seal holds. A busy or read-only file keeps them.
    void alAbrir(sqlite3* db);
    // Seals the file when only this connection wrote to it.
    void alCerrar(sqlite3* db);
    // Runs a write of ours (one that leaves NOCASE indexes in our order) in its own
    // transaction; a file sealed before stays sealed. False when the write failed or
    // the file could not be locked; nothing is kept then.
    static bool escribirConservandoSello(sqlite3* db, const std::function<bool()>& escritura);

private:
    bool sellable_ = false;
    std::int64_t versionDatos_ = 0;
};

}  // namespace ado
