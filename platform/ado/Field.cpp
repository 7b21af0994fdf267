// One column of a recordset's current row.
#include "platform/ado/Field.h"

#include "platform/ado/Estados_p.h"

namespace ado {

// Name, Type and DefinedSize read only the column description, so they need no current row.
QString Field::Name() const { return rs_->columnas[static_cast<std::size_t>(indice_)].nombre; }
int Field::Type() const { return rs_->columnas[static_cast<std::size_t>(indice_)].tipo; }
int Field::DefinedSize() const { return rs_->columnas[static_cast<std::size_t>(indice_)].tamanoDefinido; }

// During an edit filaActual gives the edit buffer, so a value just assigned or a row being added
// reads back before Update.
base::Variante Field::Value() const {
    rs_->exigirAbierto();
    return rs_->filaActual()[static_cast<std::size_t>(indice_)];
}

// asignar checks that the recordset is open and updatable, then starts or continues the edit.
void Field::setValue(const base::Variante& valor) { rs_->asignar(indice_, valor); }

}  // namespace ado
