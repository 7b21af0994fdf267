// The start-up command line: items "key = value ;" searched for anywhere in one text.
#pragma once

#include <QString>

namespace data {
class DB_Dll;
}

namespace sesion {

// Recognised keys, in the order the start-up reads them.
inline constexpr const char* ClavesLineaComandos[] = {
    "@ParametroAdicional", "@Menu", "@Server", "@DbName", "@Usuario", "@Password", "@UsuarioLogeado", "@Caja"};

// The value of a key: the text between the key and the next ";", without any "=" and
// trimmed. The key matches only as a whole key (followed by optional blanks and "="),
// so "@Usuario" is not found inside "@UsuarioLogeado"; the first occurrence counts.
// An absent key gives an empty value; a key without a ";" after it raises error 5.
QString valorDeClave(const QString& lineaComandos, const QString& clave);

// The company database a command line names (@Server, @DbName, @Usuario, @Password)
// into db's server parameters, for the tools that open it without the start-up. False,
// with the reason, when an item lacks its ";" or no @Server and @DbName are given.
bool servidorDeLinea(const QString& lineaComandos, data::DB_Dll& db, QString* motivo);

// Opens the shared company connection a command line names, for a tool, with no dialog,
// and takes its user as the logged one. False, with the reason (the line's fault, or the
// database and the engine's first error, passwords hidden), when it could not.
bool abrirEmpresaDeLinea(const QString& lineaComandos, QString* motivo);

}  // namespace sesion
