// Access control and the two log tables: the access row of each start (Control_Acceso)
// and the statements that failed on a replication target (AUX_ERR).
#pragma once

#include <QString>

namespace sesion {

// Checks that the logged user has a menu task running this program and writes the
// access row; gIdAcceso receives its ID. A failing statement is left out and the next
// one runs. When the user has no such task and terminarSiDeniega is true, the user is
// told and the program ends with no row written. The form name is not used.
void ControlAcceso(bool terminarSiDeniega, const QString& formulario = {});

// Writes one row to AUX_ERR. Proceso is the executable name unless the caller names
// more (replication adds the target server). Failures reach the caller.
void GrabaErrorAux(const QString& sentencia, qint32 numero, const QString& descripcion,
                   const QString& proceso = {});

}  // namespace sesion
