// The connection's Errors collection: the provider errors of the last failed operation.
#pragma once

#include "platform/ado/Error.h"

#include <vector>

namespace ado {

class Errors {
public:
    int Count() const { return static_cast<int>(errores_.size()); }
    // Index from 0; an index out of range raises 3265.
    const Error& Item(int indice) const;
    void Clear() { errores_.clear(); }

    void agregar(Error e) { errores_.push_back(std::move(e)); }

private:
    std::vector<Error> errores_;
};

}  // namespace ado
