// The hook of waits for another session's lock.
#include "platform/ado/EsperaBloqueo.h"

namespace ado {

namespace {
EsperaBloqueo* instalada = nullptr;
}

EsperaBloqueo* esperaBloqueo() { return instalada; }

EsperaBloqueo* establecerEsperaBloqueo(EsperaBloqueo* nueva) {
    EsperaBloqueo* anterior = instalada;
    instalada = nueva;
    return anterior;
}

bool TramoEspera::seguir() {
    // The clock starts at the first step, not at construction, so transcurrido is 0 until seguir
    // is first called.
    if (!empezada_) {
        empezada_ = true;
        inicio_ = std::chrono::steady_clock::now();
    }
    // Once given up, the wait stays given up and the hook is not asked again until terminar resets
    // it.
    if (cancelada_) return false;
    EsperaBloqueo* espera = instalada;
    if (!espera) return true;
    // The hook that was asked is remembered, so terminar tells that one even if another has been
    // installed since.
    avisada_ = espera;
    if (!espera->esperando(transcurrido())) cancelada_ = true;
    return !cancelada_;
}

std::chrono::milliseconds TramoEspera::transcurrido() const {
    if (!empezada_) return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio_);
}

void TramoEspera::terminar() {
    if (avisada_) {
        EsperaBloqueo* e = avisada_;
        avisada_ = nullptr;
        e->terminada();
    }
    // Reset so the same object can serve the statement's next wait.
    empezada_ = false;
    cancelada_ = false;
}

}  // namespace ado
