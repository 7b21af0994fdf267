// The process-wide session values, set by the start-up and read by the rest of the program.
#pragma once

#include <QString>
#include <optional>

namespace sesion {

struct ValoresSesion {
    QString gUsuarioLogeado;
    QString gSeccionIni;
    bool gFlatToolbars = false;
    QString gParametroAdicional;
    QString gMenu;
    QString gCaja;
    QString gCadenaDSN;
    bool gSoloMayusculas = false;
    bool gBloqueoActivo = false;
    QString gPeriodo;
    QString gUNegocio;
    bool gConfidencialidad = false;
    std::optional<qint64> gIdAcceso;  // unset until the access row is written
    QString gTablaConfiguracion;      // the configuration table; "TA_CONFIGURACION" on first lookup
    QString gRutaPrograma;            // program folder, ending in a separator
    QString gNombreEjecutable;        // executable name without extension
};

// The one instance of the process.
ValoresSesion& valores();
// Back to the values of a new process (tests start each case from here).
void reiniciarValores();

}  // namespace sesion
