// The kinds of the columns of an embedded database, read from its schema.
#pragma once

#include "platform/ado/dialecto/EsquemaFechas.h"

#include <optional>
#include <sqlite3.h>

namespace ado {

// Reads the main schema of a connection; an object SQLite cannot describe
// (a view over a dropped table) is left out. Nothing when the read is cut
// short (busy, interrupted): a partial answer would be taken as the truth.
std::optional<EsquemaFechas> leerEsquemaFechas(sqlite3* db);

}  // namespace ado
