// Masks the passwords of connection-string clauses so no message or log ever shows one.
#pragma once

#include <QString>

namespace data {

// The value of every Pwd= / Password= clause (any letter case) replaced by "****", read by
// the connection-string quoting rules (ado::CadenaConexion::ocultarClaves).
QString ocultarClaves(const QString& texto);

}  // namespace data
