// The kinds of the columns of an embedded database, read from its schema.
#include "platform/ado/sqlite/EsquemaFechas.h"

#include "platform/ado/Constantes.h"
#include "platform/ado/sqlite/SentenciaSqlite.h"
#include "platform/ado/sqlite/TiposSqlite.h"

namespace ado {

namespace {

// The byte count is taken after sqlite3_column_text, so it counts the UTF-8 form. A NULL column
// gives a null pointer and zero bytes, which yields an empty text.
QString texto(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, c));
}

// The result code is ignored. A failed prepare leaves the pointer null, and the caller tests for
// that.
SentenciaSqlite preparar(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return SentenciaSqlite(st);
}

}  // namespace

std::optional<EsquemaFechas> leerEsquemaFechas(sqlite3* db) {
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
            // The declared type text is mapped to an ADO type. Currency counts both as currency
            // and in the last flag, which money and numeric share.
            const int ado = tipoDeclarado(declarado).ado;
            const bool entera = ado == adTinyInt || ado == adUnsignedTinyInt || ado == adSmallInt || ado == adInteger ||
                                ado == adBigInt;
            e.agregar(tabla, texto(columnas.get(), 0), esTipoFecha(declarado), esTipoDeTexto(declarado), false, false, entera,
                      ado == adCurrency, ado == adCurrency || ado == adNumeric);
        }
        // A column read ending in SQLITE_ERROR only skips that object. Any other stop that is not
        // SQLITE_DONE, such as busy or interrupted, abandons the whole read.
        if (rcColumnas != SQLITE_DONE && rcColumnas != SQLITE_ERROR) return std::nullopt;
    }
    // The outer walk must also reach SQLITE_DONE; stopping early for any other reason yields no
    // result.
    if (rc != SQLITE_DONE) return std::nullopt;
    return e;
}

}  // namespace ado
