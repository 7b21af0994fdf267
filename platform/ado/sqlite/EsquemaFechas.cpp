// Which columns of the database hold dates or texts, so a literal that meets one
// is read the way SQL Server reads it there.
#include "platform/ado/sqlite/EsquemaFechas.h"

#include "platform/ado/sqlite/SentenciaSqlite.h"
#include "platform/ado/sqlite/TiposSqlite.h"

namespace ado {

namespace {

QString texto(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, c));
}

SentenciaSqlite preparar(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return SentenciaSqlite(st);
}

}  // namespace

std::optional<EsquemaFechas> EsquemaFechas::leer(sqlite3* db) {
    EsquemaFechas e;
    SentenciaSqlite objetos = preparar(db, "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')");
    SentenciaSqlite columnas = preparar(db, "SELECT name, type FROM pragma_table_info(?1)");
    if (!objetos || !columnas) return std::nullopt;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(objetos.get())) == SQLITE_ROW) {
        const QString tabla = texto(objetos.get(), 0);
        sqlite3_reset(columnas.get());
        const QByteArray nombre = tabla.toUtf8();
        sqlite3_bind_text(columnas.get(), 1, nombre.constData(), static_cast<int>(nombre.size()), SQLITE_TRANSIENT);
        int rcColumnas = SQLITE_ROW;
        while ((rcColumnas = sqlite3_step(columnas.get())) == SQLITE_ROW) {
            const QString declarado = texto(columnas.get(), 1);
            e.agregar(tabla, texto(columnas.get(), 0), esTipoFecha(declarado), esTipoDeTexto(declarado));
        }
        if (rcColumnas != SQLITE_DONE && rcColumnas != SQLITE_ERROR) return std::nullopt;
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return e;
}

void EsquemaFechas::agregar(const QString& tabla, const QString& columna, bool esFecha, bool esTexto) {
    tablas_[tabla.toLower()].push_back({columna.toLower(), esFecha, esTexto});
}

const EsquemaFechas::Columna* EsquemaFechas::buscar(const QString& tabla, const QString& columna) const {
    const auto it = tablas_.constFind(tabla.toLower());
    if (it == tablas_.constEnd()) return nullptr;
    const QString buscada = columna.toLower();
    for (const Columna& c : *it) {
        if (c.nombre == buscada) return &c;
    }
    return nullptr;
}

bool EsquemaFechas::esFecha(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->fecha;
}

bool EsquemaFechas::esTexto(const QString& tabla, const QString& columna) const {
    const Columna* c = buscar(tabla, columna);
    return c && c->texto;
}

QString EsquemaFechas::columnaEn(const QString& tabla, int posicion) const {
    const auto it = tablas_.constFind(tabla.toLower());
    if (it == tablas_.constEnd() || posicion < 0 || posicion >= static_cast<int>(it->size())) return {};
    return (*it)[static_cast<std::size_t>(posicion)].nombre;
}

}  // namespace ado
