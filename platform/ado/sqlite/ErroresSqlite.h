// Turns an SQLite failure into the provider error ADO callers test.
#pragma once

#include "platform/ado/FallaMotor.h"

#include <sqlite3.h>

namespace ado {

// Syntax errors, unknown columns and functions give 80040E14; an unknown table
// 80040E37; a constraint violation 80040E2F; anything else 80004005. NativeError
// is SQLite's extended result code.
FallaMotor fallaSqlite(int codigo, const QString& mensaje);
FallaMotor fallaSqlite(sqlite3* db, int codigo);

}  // namespace ado
