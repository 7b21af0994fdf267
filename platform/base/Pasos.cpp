// The step-runner of the failure policies.
#include "Pasos.h"

namespace base {

namespace {
// This type is unrelated to ErrorEjecucion, so the decisor is never asked about a step that leaves
// on purpose.
struct SalidaDePasos {};
}  // namespace

void salirDePasos() { throw SalidaDePasos{}; }

FinPasos ejecutarPasos(const std::vector<Paso>& pasos, const Decisor& decidir) {
    std::size_t i = 0;
    // i advances only after a success or a Continuar; Reintentar leaves i as it is and runs the
    // same step again, with no limit on attempts.
    while (i < pasos.size()) {
        try {
            pasos[i]();
            ++i;
        } catch (const SalidaDePasos&) {
            return FinPasos::Abandonado;
        } catch (const ErrorEjecucion& e) {
            switch (decidir(e)) {
            case Decision::Reintentar: continue;
            case Decision::Continuar: ++i; continue;
            case Decision::Salir: return FinPasos::Abandonado;
            }
            // This is reached only for a Decision value outside the three named ones.
            return FinPasos::Abandonado;
        }
    }
    return FinPasos::Completo;
}

void ejecutarOmitiendoFallas(const std::vector<Paso>& pasos) {
    // The FinPasos result is dropped; with Continuar, only salirDePasos can make it Abandonado.
    ejecutarPasos(pasos, decisionFija(Decision::Continuar));
}

Decisor decisionFija(Decision decision) {
    return [decision](const ErrorEjecucion&) { return decision; };
}

}  // namespace base
