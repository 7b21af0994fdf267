// The lookup builder's start-up settings. The start-up fills them here, and the builder
// (a higher layer) reads them when it is created; a builder that already exists
// follows later changes through the hook.
#pragma once

#include <QString>
#include <functional>

namespace sesion {

struct AjustesConsultas {
    QString gConnString;                  // connection string of the company database
    bool gUsarMascarasConsultas = false;  // read the per-user query layouts
    QString gRutaMascaraConsultas;        // the query layout file
};

// The process-wide settings.
AjustesConsultas& ajustesConsultas();

// Called with the new settings every time the start-up sets them; an empty function
// removes the hook.
void alCambiarAjustesConsultas(std::function<void(const AjustesConsultas&)> aviso);

// Replaces the settings and calls the hook.
void establecerAjustesConsultas(const AjustesConsultas& ajustes);

}  // namespace sesion
