// One column of a recordset's current row.
#pragma once

#include "platform/base/Variante.h"

#include <QString>
#include <memory>

namespace ado {

struct EstadoRecordset;

class Field {
public:
    QString Name() const;
    int Type() const;          // ADO data type code
    int DefinedSize() const;
    // The value in the current row (or in the row being edited). No current row raises 3021.
    base::Variante Value() const;
    // Assigning starts an edit of the current row (or fills the row being added);
    // the value is converted to the column's type. Read-only recordsets raise 3251.
    void setValue(const base::Variante& valor);
    Field& operator=(const base::Variante& valor) { setValue(valor); return *this; }

private:
    friend class Fields;
    Field(std::shared_ptr<EstadoRecordset> rs, int indice) : rs_(std::move(rs)), indice_(indice) {}
    std::shared_ptr<EstadoRecordset> rs_;
    int indice_;
};

}  // namespace ado
