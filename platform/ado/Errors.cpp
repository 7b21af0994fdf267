// The connection's Errors collection.
#include "platform/ado/Errors.h"

#include "platform/base/ErrorEjecucion.h"

namespace ado {

const Error& Errors::Item(int indice) const {
    // A negative index or one at or past Count raises ElementoNoEncontrado with source
    // ADODB.Errors: with two errors, Item(2) raises.
    if (indice < 0 || indice >= Count()) {
        throw base::ErrorEjecucion(base::errores::ElementoNoEncontrado,
                                   QStringLiteral("No se encontró el elemento en la colección Errors"),
                                   QStringLiteral("ADODB.Errors"));
    }
    return errores_[static_cast<std::size_t>(indice)];
}

}  // namespace ado
