// The command-line target check: arguments, the company connection, the report and the exit code.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace controldestinos {

constexpr int SalidaIguales = 0;        // every target holds the record (or there is none)
constexpr int SalidaDistintos = 1;      // some target differs
constexpr int SalidaUso = 2;            // wrong arguments
constexpr int SalidaSinConexion = 3;    // the company database could not be opened or read
constexpr int SalidaInalcanzables = 4;  // none differs, but some target could not be reached

QString uso();

// Runs the check with the arguments after the program name; the interaction seam must be
// installed. Returns the exit code.
int ejecutar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);

}  // namespace controldestinos
