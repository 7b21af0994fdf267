// How a statement that waits for another session's lock lets the user see the wait and
// give it up. The engines wait in short steps; after each one they ask the hook the
// program installed whether to go on.
#pragma once

#include <chrono>

namespace ado {

class EsperaBloqueo {
public:
    virtual ~EsperaBloqueo() = default;
    // Called every few tens of milliseconds while a statement waits, with the time waited
    // so far; false ends the wait, and the statement fails with error 3712.
    virtual bool esperando(std::chrono::milliseconds transcurrido) = 0;
    // The wait is over, however it ended.
    virtual void terminada() = 0;
};

// The hook in use (none: the engines wait quietly up to their limit). Not owned.
EsperaBloqueo* esperaBloqueo();
// Installs a hook and returns the one it replaces.
EsperaBloqueo* establecerEsperaBloqueo(EsperaBloqueo* nueva);

// One wait of one statement: asks the hook at each step, tells it when it ends.
class TramoEspera {
public:
    TramoEspera() = default;
    ~TramoEspera() { terminar(); }
    TramoEspera(const TramoEspera&) = delete;
    TramoEspera& operator=(const TramoEspera&) = delete;

    // One more step of the wait; false when the user gave it up.
    bool seguir();
    std::chrono::milliseconds transcurrido() const;
    bool cancelada() const { return cancelada_; }
    // Ends the wait (the hook is told when it was asked) and gets ready for the next one.
    void terminar();

private:
    std::chrono::steady_clock::time_point inicio_;
    bool empezada_ = false;
    bool cancelada_ = false;
    EsperaBloqueo* avisada_ = nullptr;
};

}  // namespace ado
