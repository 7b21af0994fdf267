// Cfg: one key of the company's configuration table.
#pragma once

#include <QString>

namespace sesion {

// The key's VALOR ("" for a null); a single blank when the key is missing.
// valorAux, when given, receives ValorAux.
QString Cfg(const QString& clave, QString* valorAux = nullptr);

}  // namespace sesion
