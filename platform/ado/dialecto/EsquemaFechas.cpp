// Which columns of the database hold dates, texts or truth values.
#include "platform/ado/dialecto/EsquemaFechas.h"

namespace ado {

// Appends the column after those already added for the table, so call order sets the position that
// columnaEn reads. Both names are stored lower case. A repeated column name is appended again, and
// buscar then finds only the first entry.
void EsquemaFechas::agregar(const QString& tabla, const QString& columna, bool esFecha, bool esTexto, bool esLogico,
                            bool esObligatoria, bool esEntera, bool esMoneda, bool esDecimal) {
    tablas_[tabla.toLower()].push_back(
        {columna.toLower(), esFecha, esTexto, esLogico, esObligatoria, esEntera, esMoneda, esDecimal});
}

// Finds the table by its lower-case key, then scans its columns in order and returns the first
// whose name matches the lowered argument. It returns null for an unknown table or column.
const EsquemaFechas::Columna* EsquemaFechas::buscar(const QString& tabla, const QString& columna) const {
    const auto it = tablas_.constFind(tabla.toLower());
    if (it == tablas_.constEnd()) return nullptr;
    const QString buscada = columna.toLower();
    for (const Columna& c : *it) {
        if (c.nombre == buscada) return &c;
    }
    return nullptr;
}

// Like each predicate below, returns false when buscar finds nothing, so a table or column missing
// from the schema counts as lacking the kind.
bool EsquemaFechas::esFecha(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->fecha;
}

bool EsquemaFechas::esTexto(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->texto;
}

bool EsquemaFechas::esLogico(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->logico;
}

bool EsquemaFechas::esObligatoria(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->obligatoria;
}

bool EsquemaFechas::esEntera(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->entera;
}

bool EsquemaFechas::esMoneda(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->moneda;
}

bool EsquemaFechas::esDecimal(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->decimal;
}

// Positions count columns in the order agregar added them. For a table with three columns,
// posicion 3 or -1 gives an empty string, as does an unknown table.
QString EsquemaFechas::columnaEn(const QString& tabla, int posicion) const {
    const auto it = tablas_.constFind(tabla.toLower());
    if (it == tablas_.constEnd() || posicion < 0 || posicion >= static_cast<int>(it->size())) return {};
    return (*it)[static_cast<std::size_t>(posicion)].nombre;
}

}  // namespace ado
