// A transaction guard: begins on construction, rolls back on destruction unless committed.
#pragma once

#include "platform/ado/Connection.h"

namespace ado {

class Transaccion {
public:
    explicit Transaccion(Connection cn);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void confirmar();

private:
    Connection cn_;
    bool activa_ = true;
};

}  // namespace ado
