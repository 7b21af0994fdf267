// The headless printout of the model entries: arguments, the company connection, the
// stored record's four circuits to PDF, and the exit code.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace asientosmodelo {

constexpr int SalidaEscrito = 0;
constexpr int SalidaFallida = 1;       // the PDF could not be written
constexpr int SalidaUso = 2;           // wrong arguments
constexpr int SalidaSinConexion = 3;   // the company database could not be opened or read

QString uso();

// Runs with the arguments after the program name; the interaction seam must be installed
// and a GUI application (the fonts) running. Returns the exit code.
int ejecutar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);

}  // namespace asientosmodelo
