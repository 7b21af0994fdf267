// The step-runner of the failure policies.
#include "Pasos.h"

namespace base {

namespace {
struct SalidaDePasos {};
}  // namespace

void salirDePasos() { throw SalidaDePasos{}; }

FinPasos ejecutarPasos(const std::vector<Paso>& pasos, const Decisor& decidir) {
    std::size_t i = 0;
    while (i < pasos.size()) {
        try {
            pasos[i]();
            ++i;
        } catch (const SalidaDePasos&) {
            return FinPasos::Abandonado;
        } catch (const ErrorEjecucion& e) {
            const int d = decidir(e);
            if (d == decision::Reintentar) continue;
            if (d == decision::Continuar) { ++i; continue; }
            return FinPasos::Abandonado;
        }
    }
    return FinPasos::Completo;
}

void ejecutarOmitiendoFallas(const std::vector<Paso>& pasos) {
    ejecutarPasos(pasos, decisionFija(decision::Continuar));
}

Decisor decisionFija(int codigo) {
    return [codigo](const ErrorEjecucion&) { return codigo; };
}

}  // namespace base
