// CNStuffContable: the accounting helpers the screens share; here, the account search.
#pragma once

#include <QString>
#include <optional>

namespace ado {
class Recordset;
}

namespace CNStuffContable {

// Searches MA_CUENTAS for an account by code or by alternative code (CodigoOpcional),
// the kind named by PorAlternativo first, then the other. On a match by alternative
// code Codigo receives the account's main code and PorAlternativo becomes true. Lrcs,
// when given, receives the last recordset opened, on the found row. The code goes into
// the statement with its quotes doubled. Failures reach the caller.
bool BuscaCuenta(QString& Codigo, ado::Recordset* Lrcs, bool SoloLectura, bool& PorAlternativo);

// A column (the description) of the account with this main code; nothing when there is
// no such account. A search that could not run raises: it is no missing account.
std::optional<QString> DatoCuenta(const QString& Codigo, const QString& Columna);

}  // namespace CNStuffContable
