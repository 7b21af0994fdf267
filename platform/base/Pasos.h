// The suite's failure policies as one step-runner: a procedure is a list of steps,
// and a failing step is retried, skipped or ends the procedure as the decision says.
#pragma once

#include "ErrorEjecucion.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace base {

// What a procedure does with a step that failed.
enum class Decision {
    Salir,       // leave the procedure
    Reintentar,  // run the failed step again
    Continuar,   // go on with the next step
};

using Paso = std::function<void()>;
using Decisor = std::function<Decision(const ErrorEjecucion&)>;

enum class FinPasos { Completo, Abandonado };

// Runs the steps in order. When one raises an ErrorEjecucion the decisor is asked
// whether to run that step again, go on with the next, or leave.
// Any other exception passes through untouched.
FinPasos ejecutarPasos(const std::vector<Paso>& pasos, const Decisor& decidir);

// Every failing step is left out and the next one runs.
void ejecutarOmitiendoFallas(const std::vector<Paso>& pasos);

// A decisor that always answers the same.
Decisor decisionFija(Decision decision);

// A step may call this to leave the procedure at once, like an Exit Sub.
[[noreturn]] void salirDePasos();

}  // namespace base
