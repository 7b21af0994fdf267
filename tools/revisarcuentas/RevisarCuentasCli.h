// The command-line health check of the parameter accounts: arguments, the company
// connection, one line per problem and the exit code.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace revisarcuentas {

constexpr int SalidaSinProblemas = 0;
constexpr int SalidaConProblemas = 1;  // an error or a notice
constexpr int SalidaUso = 2;           // wrong arguments
constexpr int SalidaSinConexion = 3;   // the company database could not be opened or read

QString uso();

// Runs the check with the arguments after the program name; the interaction seam must be
// installed. Returns the exit code.
int ejecutar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);

}  // namespace revisarcuentas
