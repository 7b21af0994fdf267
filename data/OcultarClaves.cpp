// Masking of connection-string passwords.
#include "data/OcultarClaves.h"

#include "platform/ado/CadenaConexion.h"

namespace data {

QString ocultarClaves(const QString& texto) { return ado::CadenaConexion::ocultarClaves(texto); }

}  // namespace data
