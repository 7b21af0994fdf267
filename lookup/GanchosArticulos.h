// The points where article tables add behaviour to the list lookup: row colour by
// stock, row painting, price-class headings, quantity keys and the shortage notice.
// This base does what the list does for any other table; an article version
// overrides it.
#pragma once

#include "lookup/ModeloFilas.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Variante.h"

#include <QString>
#include <memory>

namespace lookup {

class Lib_FrmCons3;

class GanchosArticulos {
public:
    virtual ~GanchosArticulos() = default;

    // Colour of the current row of the result; the empty text leaves it plain.
    virtual base::Variante ColorStock(Lib_FrmCons3& dialogo, const ado::Recordset& resultado);
    // Gives the row (its text and cells) the look that goes with the colour.
    virtual void PintarFila(Lib_FrmCons3& dialogo, ModeloFilas::Fila& fila, const base::Variante& color);
    // Heading of a column of an article statement.
    virtual QString Encabezado(Lib_FrmCons3& dialogo, const QString& nombreColumna);
    // Insert / Shift+Insert / Delete in the list with quantity entry on.
    virtual void TeclaCantidad(Lib_FrmCons3& dialogo, int codigoTecla, int shift);
    // F12 on an article statement; true when the key was used.
    virtual bool InformarFaltante(Lib_FrmCons3& dialogo);

    // The hooks a new dialog gets.
    static std::unique_ptr<GanchosArticulos> crear();
};

}  // namespace lookup
