// Masks the passwords of connection-string clauses so no message or log ever shows one.
#pragma once

#include <QString>

namespace data {

// The value of every Pwd= / Password= clause (any letter case) replaced by "****".
// A value runs to the next ";" or line break; a {braced} or "quoted" value runs to its close.
QString ocultarClaves(const QString& texto);

}  // namespace data
