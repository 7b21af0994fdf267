// The statements a connection runs again and again, kept translated and prepared.
#include "platform/ado/sqlite/CacheSentencias.h"

namespace ado {

CacheSentencias::CacheSentencias(std::size_t traducciones, std::size_t preparadas)
    : traducciones_(traducciones), preparadas_(preparadas) {}

// Null both when the text is not kept and when its statement is held by an execution that has not
// finished. The caller then prepares its own statement, so a nested run never resets or rebinds a
// statement an outer caller is still stepping.
std::shared_ptr<SentenciaGuardada> CacheSentencias::buscar(const QByteArray& sql) {
    std::shared_ptr<SentenciaGuardada>* s = preparadas_.buscar(sql);
    if (!s || (*s)->enUso) return nullptr;
    return *s;
}

void CacheSentencias::guardar(const QByteArray& sql, std::shared_ptr<SentenciaGuardada> sentencia) {
    preparadas_.guardar(sql, std::move(sentencia));
}

void CacheSentencias::olvidarTraduccionesConEsquema() {
    traducciones_.olvidarConEsquema();
}

void CacheSentencias::vaciar() {
    traducciones_.vaciar();
    preparadas_.vaciar();
}

UsoSentencia::UsoSentencia(std::shared_ptr<SentenciaGuardada> s) : s_(std::move(s)) { s_->enUso = true; }

// The flag is cleared only after the reset and the unbinding, so buscar never hands out a
// statement that is half-stepped or still holding the last execution's values.
UsoSentencia::~UsoSentencia() {
    sqlite3_reset(s_->st.get());
    sqlite3_clear_bindings(s_->st.get());
    s_->enUso = false;
}

}  // namespace ado
