// Small helpers shared by the DB_Dll sources.
#pragma once

#include "data/OcultarClaves.h"
#include "platform/base/ErrorEjecucion.h"

#include <QString>

namespace data::detalle {

// Every text test in the class ignores letter case.
inline bool contiene(const QString& texto, const char* buscado) {
    return texto.contains(QLatin1String(buscado), Qt::CaseInsensitive);
}

// The same error with any password in its description masked, for showing or logging.
inline base::ErrorEjecucion sinClaves(const base::ErrorEjecucion& e) {
    return base::ErrorEjecucion(e.numero(), ocultarClaves(e.descripcion()), ocultarClaves(e.origen()));
}

}  // namespace data::detalle
