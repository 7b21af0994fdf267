// The suite's failure policies as one step-runner: a procedure is a list of steps,
// and a failing step is retried, skipped or ends the procedure as the decision says.
#pragma once

#include "ErrorEjecucion.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace base {

// Decision codes, the same numbers as the message-box answers that produce them.
namespace decision {
constexpr int Reintentar = 4;  // run the failed step again
constexpr int Continuar = 5;   // go on with the next step
}  // namespace decision

using Paso = std::function<void()>;
using Decisor = std::function<int(const ErrorEjecucion&)>;

enum class FinPasos { Completo, Abandonado };

// Runs the steps in order. When one raises an ErrorEjecucion the decisor is asked:
// 4 runs that step again, 5 goes on with the next, anything else leaves.
// Any other exception passes through untouched.
FinPasos ejecutarPasos(const std::vector<Paso>& pasos, const Decisor& decidir);

// Every failing step is left out and the next one runs.
void ejecutarOmitiendoFallas(const std::vector<Paso>& pasos);

// A decisor that always answers the same code.
Decisor decisionFija(int codigo);

// A step may call this to leave the procedure at once, like an Exit Sub.
[[noreturn]] void salirDePasos();

}  // namespace base
