// Start-up: command line, workstation settings, the company connection, the session
// values, the per-user settings and the access check.
#pragma once

#include <QString>

namespace sesion {

// The start-up with the program's own command line (its arguments joined by blanks).
void InicioSistema();
// The start-up with the given command-line text.
void InicioSistema(const QString& lineaComandos);

// The per-user settings: upper-case typing, locking, fiscal year, business unit and
// confidentiality. Failures go to the run-time error dialog.
void IniContable();

}  // namespace sesion
