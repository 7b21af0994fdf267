// Dialect translations a connection keeps.
#include "platform/ado/dialecto/CacheTraducciones.h"

#include "platform/ado/dialecto/DialectoSqlServer.h"

namespace ado {

CacheTraducciones::CacheTraducciones(std::size_t capacidad) : traducciones_(capacidad) {}

// Entries are keyed by the statement text as given. One with no schema version stays valid; one
// with a version is valid only while versionEsquema() returns that same number, so a changed or
// unreadable schema makes it translate again.
const SentenciaConParametros& CacheTraducciones::traduccion(const QString& sql, const Traductor& traducir,
                                                           const Version& versionEsquema) {
    if (Traduccion* t = traducciones_.buscar(sql)) {
        if (!t->version || t->version == versionEsquema()) return t->texto;
    }
    Dependencia dependencia = Dependencia::Ninguna;
    SentenciaConParametros texto = marcasAParametros(traducir(dependencia));
    texto.nombres = nombresDeResultado(sql);
    std::optional<int> version;
    // A translation marked SinEsquema, or made with a schema whose version cannot be read, goes to
    // ultima_ and not the cache; its reference lasts until the next translation not kept.
    if (dependencia != Dependencia::Ninguna) {
        if (dependencia == Dependencia::Esquema) version = versionEsquema();
        if (!version) {
            ultima_ = std::move(texto);
            return ultima_;
        }
    }
    return traducciones_.guardar(sql, Traduccion{std::move(texto), version}).texto;
}

void CacheTraducciones::olvidarConEsquema() {
    // Only translations that recorded a schema version are dropped.
    traducciones_.quitarSi([](const Traduccion& t) { return t.version.has_value(); });
}

void CacheTraducciones::vaciar() { traducciones_.vaciar(); }

}  // namespace ado
