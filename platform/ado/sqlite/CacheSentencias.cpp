// The statements a connection runs again and again, kept translated and prepared.
#include "platform/ado/sqlite/CacheSentencias.h"

namespace ado {

CacheSentencias::CacheSentencias(std::size_t traducciones, std::size_t preparadas)
    : traducciones_(traducciones), preparadas_(preparadas) {}

const SentenciaConParametros& CacheSentencias::traduccion(const QString& sql, const Traductor& traducir,
                                                         const Version& versionEsquema) {
    if (Traduccion* t = traducciones_.buscar(sql)) {
        if (!t->version || t->version == versionEsquema()) return t->texto;
    }
    Dependencia dependencia = Dependencia::Ninguna;
    SentenciaConParametros texto = marcasAParametros(traducir(dependencia));
    std::optional<int> version;
    if (dependencia != Dependencia::Ninguna) {
        if (dependencia == Dependencia::Esquema) version = versionEsquema();
        if (!version) {
            ultima_ = std::move(texto);
            return ultima_;
        }
    }
    return traducciones_.guardar(sql, Traduccion{std::move(texto), version}).texto;
}

std::shared_ptr<SentenciaGuardada> CacheSentencias::buscar(const QByteArray& sql) {
    std::shared_ptr<SentenciaGuardada>* s = preparadas_.buscar(sql);
    if (!s || (*s)->enUso) return nullptr;
    return *s;
}

void CacheSentencias::guardar(const QByteArray& sql, std::shared_ptr<SentenciaGuardada> sentencia) {
    preparadas_.guardar(sql, std::move(sentencia));
}

void CacheSentencias::olvidarTraduccionesConEsquema() {
    traducciones_.quitarSi([](const Traduccion& t) { return t.version.has_value(); });
}

void CacheSentencias::vaciar() {
    traducciones_.vaciar();
    preparadas_.vaciar();
}

UsoSentencia::UsoSentencia(std::shared_ptr<SentenciaGuardada> s) : s_(std::move(s)) { s_->enUso = true; }

UsoSentencia::~UsoSentencia() {
    sqlite3_reset(s_->st.get());
    sqlite3_clear_bindings(s_->st.get());
    s_->enUso = false;
}

}  // namespace ado
