// Cfg: one key of the company's configuration table.
#pragma once

#include <QString>

namespace sesion {

// The key's VALOR ("" for a null); a single blank when the key is missing.
// valorAux, when given, receives ValorAux. leido, when given, is set false when a
// failure reached the error handler on the way.
QString Cfg(const QString& clave, QString* valorAux = nullptr, bool* leido = nullptr);

}  // namespace sesion
