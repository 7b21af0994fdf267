// The Fields collection of a recordset.
#pragma once

#include "platform/ado/Field.h"

#include <QString>
#include <memory>

namespace ado {

class Fields {
public:
    int Count() const;
    // By index from 0, or by name without regard to letter case; unknown raises 3265.
    Field Item(int indice) const;
    Field Item(const QString& nombre) const;
    Field operator[](int indice) const { return Item(indice); }
    Field operator[](const QString& nombre) const { return Item(nombre); }
    Field operator[](const char* nombre) const { return Item(QString::fromUtf8(nombre)); }

private:
    friend class Recordset;
    explicit Fields(std::shared_ptr<EstadoRecordset> rs) : rs_(std::move(rs)) {}
    std::shared_ptr<EstadoRecordset> rs_;
};

}  // namespace ado
