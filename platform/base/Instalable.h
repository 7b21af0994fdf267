// A layer's process-wide state that a program context may replace with its own: with
// none installed, the process's own serves.
#pragma once

#include <utility>

namespace base {

template <class Estado>
class Instalable {
public:
    static Estado& actual() {
        if (Estado* e = instalado()) return *e;
        static Estado propio;
        return propio;
    }
    // Puts `estado` in use (nullptr: the process's own); returns the one it replaces.
    static Estado* instalar(Estado* estado) { return std::exchange(instalado(), estado); }

private:
    static Estado*& instalado() {
        static Estado* e = nullptr;
        return e;
    }
};

}  // namespace base
