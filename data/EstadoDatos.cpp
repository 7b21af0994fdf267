// What the data layer keeps for the whole process.
#include "data/EstadoDatos.h"

#include "data/DB_Dll.h"

#include <utility>

namespace data {

namespace {

EstadoDatos*& instalado() {
    static EstadoDatos* e = nullptr;
    return e;
}

}  // namespace

EstadoDatos::EstadoDatos() = default;

// The kept connections close before the company's DB_Dll goes.
EstadoDatos::~EstadoDatos() {
    guardadas.cerrarTodas();
    compartido.reset();
}

EstadoDatos& estadoDatos() {
    if (EstadoDatos* e = instalado()) return *e;
    static EstadoDatos propio;
    return propio;
}

EstadoDatos* instalarEstadoDatos(EstadoDatos* estado) { return std::exchange(instalado(), estado); }

}  // namespace data
