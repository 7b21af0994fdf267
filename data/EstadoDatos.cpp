// What the data layer keeps for the whole process.
#include "data/EstadoDatos.h"

#include "data/DB_Dll.h"
#include "platform/base/Instalable.h"

namespace data {

EstadoDatos::EstadoDatos() = default;

// The kept connections close before the company's DB_Dll goes.
EstadoDatos::~EstadoDatos() {
    guardadas.cerrarTodas();
    compartido.reset();
}

EstadoDatos& estadoDatos() { return base::Instalable<EstadoDatos>::actual(); }

EstadoDatos* instalarEstadoDatos(EstadoDatos* estado) { return base::Instalable<EstadoDatos>::instalar(estado); }

}  // namespace data
