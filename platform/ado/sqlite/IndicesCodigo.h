// Indexes for the searches of a chart of accounts by trimmed code.
#pragma once

#include <sqlite3.h>

namespace ado {

// The suite looks accounts up as LTRIM(RTRIM(Codigo)) = '...' (and the same on the
// alternative code); without an index on that very expression every such search reads
// the whole chart. The company schema creates them; a company file made before them
// gets them here, when it is opened. A file that cannot be written (read-only, busy)
// is left as it is: the searches still work, only slower.
void asegurarIndicesDeCodigo(sqlite3* db);

}  // namespace ado
