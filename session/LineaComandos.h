// The start-up command line: items "key = value ;" searched for anywhere in one text.
#pragma once

#include <QString>

namespace sesion {

// Recognised keys, in the order the start-up reads them.
inline constexpr const char* ClavesLineaComandos[] = {
    "@ParametroAdicional", "@Menu", "@Server", "@DbName", "@Usuario", "@Password", "@UsuarioLogeado", "@Caja"};

// The value of a key: the text between the key and the next ";", without any "=" and
// trimmed. The key matches only as a whole key (followed by optional blanks and "="),
// so "@Usuario" is not found inside "@UsuarioLogeado"; the first occurrence counts.
// An absent key gives an empty value; a key without a ";" after it raises error 5.
QString valorDeClave(const QString& lineaComandos, const QString& clave);

}  // namespace sesion
