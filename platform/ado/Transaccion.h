// A transaction guard: begins on construction, rolls back on destruction unless committed.
// A transaction lost with its server connection is not ended again, and confirming it fails.
#pragma once

#include "platform/ado/Connection.h"

#include <cstdint>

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
    std::uint64_t generacion_ = 0;
};

}  // namespace ado
