// The plain behaviour at the article hook points.
#include "lookup/GanchosArticulos.h"

#include "lookup/ExtrasArticulos.h"

namespace lookup {

// The empty text means no colour. Leer hands this value unchanged to PintarFila, so a table
// without article hooks keeps plain rows.
base::Variante GanchosArticulos::ColorStock(Lib_FrmCons3&, const ado::Recordset&) {
    return QString();
}

void GanchosArticulos::PintarFila(Lib_FrmCons3&, ModeloFilas::Fila&, const base::Variante&) {}

QString GanchosArticulos::Encabezado(Lib_FrmCons3&, const QString& nombreColumna) {
    return nombreColumna;
}

void GanchosArticulos::TeclaCantidad(Lib_FrmCons3&, int, int) {}

bool GanchosArticulos::InformarFaltante(Lib_FrmCons3&) {
    return false;
}

// Every new dialog gets the article version, whatever its table. Lib_FrmCons3 calls ColorStock and
// InformarFaltante only when its statement names articles.
std::unique_ptr<GanchosArticulos> GanchosArticulos::crear() {
    return std::make_unique<ExtrasArticulos>();
}

}  // namespace lookup
