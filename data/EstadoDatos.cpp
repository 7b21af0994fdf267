// What the data layer keeps for the whole process.
#include "data/EstadoDatos.h"

#include "data/DB_Dll.h"
#include "platform/base/Instalable.h"

namespace data {

// Out of line: DB_Dll is complete only here. The members go in reverse order, so the
// kept connections (which close themselves) go before the company's DB_Dll.
EstadoDatos::EstadoDatos() = default;
EstadoDatos::~EstadoDatos() = default;

EstadoDatos& estadoDatos() { return base::Instalable<EstadoDatos>::actual(); }

EstadoDatos* instalarEstadoDatos(EstadoDatos* estado) { return base::Instalable<EstadoDatos>::instalar(estado); }

}  // namespace data
