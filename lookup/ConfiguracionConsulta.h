// The lookup builder and its dialogs speak through these two: what the builder asks
// before a dialog is shown, and what it reads back once the dialog has closed.
#pragma once

#include "lookup/Coleccion.h"
#include "platform/base/Variante.h"

#include <QString>

namespace lookup {

// What the lookup builder asks of a lookup dialog before it is shown.
struct ConfiguracionConsulta {
    QString sql;
    QString campoDevuelto;
    QString campoBusqueda;
    QString filtroInicial;
    QString valorInicial;
    QString gConnString;
    QString valoresDefault;
    Coleccion cmpsDevueltos;
    bool checkBoxes = false;
    bool usaCantidades = false;
    bool usaConsultaLike = false;
    bool ordenarPorLwv = false;
    base::Variante stkNivel1, stkNivel2, stkNivel3, stkNivel4;
    QString muestraStock;
};

// What the builder reads back once the dialog has closed.
struct ResultadoConsulta {
    base::Variante valorDevuelto;
    Coleccion valores;
    Coleccion cantidades;
};

}  // namespace lookup
