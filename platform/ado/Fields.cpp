// The Fields collection of a recordset.
#include "platform/ado/Fields.h"

#include "platform/ado/Estados_p.h"

namespace ado {

namespace {
// Both lookups raise the same run-time error, with the requested index or name in its text.
[[noreturn]] void noEncontrado(const QString& nombre) {
    throw base::ErrorEjecucion(base::errores::ElementoNoEncontrado,
                               QStringLiteral("No se encontró el elemento en la colección que corresponde al "
                                              "nombre o al ordinal solicitado: %1").arg(nombre),
                               QStringLiteral("ADODB.Fields"));
}
}  // namespace

int Fields::Count() const { return static_cast<int>(rs_->columnas.size()); }

Field Fields::Item(int indice) const {
    // Indexes run from 0 to Count() - 1; with three columns, Item(3) and Item(-1) both raise.
    if (indice < 0 || indice >= Count()) noEncontrado(QString::number(indice));
    return Field(rs_, indice);
}

Field Fields::Item(const QString& nombre) const {
    // indiceDe ignores letter case and gives the first match, so with two columns of the same name
    // the later one is reachable only by index.
    const int i = rs_->indiceDe(nombre);
    if (i < 0) noEncontrado(nombre);
    return Field(rs_, i);
}

}  // namespace ado
