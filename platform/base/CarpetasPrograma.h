// Where the program's own files are, as a development build and as an installed package.
//
// A build keeps everything beside its executables: the demo company a server text "sqlite"
// names, the lookup masks "consultas.orx", the column widths, the error log and CN000p.INI.
// Installed, the executables sit in ".../lib/parametros-iva/", which the user may not (and
// the program must not) write; those files then live in the user's folders:
//   data (company, masks, widths, log): $XDG_DATA_HOME/parametros-iva, else ~/.local/share/parametros-iva
//   CN000p.INI:                         $XDG_CONFIG_HOME/parametros-iva, else ~/.config/parametros-iva
// SUITE_CARPETA_INI names the INI file's folder in both cases, as it always did.
#pragma once

#include <QString>

namespace base {

inline constexpr const char* NombrePaquete = "parametros-iva";

// True when the running executable sits in the installed layout.
bool programaInstalado();
// The folder of the program's data files (see above), without a final slash; the current
// folder when no application object exists yet.
QString carpetaDatos();
// The folder of CN000p.INI when something other than the program folder says where it is
// (SUITE_CARPETA_INI, or the installed layout); empty when it is the program folder.
QString carpetaIni();

}  // namespace base
