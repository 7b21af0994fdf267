// The step-runner of the failure policies.
#include "platform/base/Pasos.h"

#include <gtest/gtest.h>

#include <string>

using namespace base;

namespace {
// Builds the failure the policies react to; its number matters only where a decisor reads it.
ErrorEjecucion falla(int n = 3265) { return ErrorEjecucion(n, QStringLiteral("falla")); }
}  // namespace

TEST(Pasos, RetryRunsTheFailedStepAgain) {
    std::string traza;
    int intentos = 0;
    const auto fin = ejecutarPasos(
        {[&] { traza += 'a'; },
         [&] {
             traza += 'b';
             // The second step fails on its first two tries and succeeds on the third, so b
             // appears three times before c.
             if (++intentos < 3) throw falla();
         },
         [&] { traza += 'c'; }},
        decisionFija(Decision::Reintentar));
    EXPECT_EQ(fin, FinPasos::Completo);
    EXPECT_EQ(traza, "abbbc");
}

TEST(Pasos, ContinueGoesOnWithTheNextStep) {
    std::string traza;
    // The throw comes before traza += 'x', and Continuar moves to the next step instead of
    // resuming the failed one.
    const auto fin = ejecutarPasos({[&] { traza += 'a'; }, [&] { throw falla(); traza += 'x'; }, [&] { traza += 'c'; }},
                                   decisionFija(Decision::Continuar));
    EXPECT_EQ(fin, FinPasos::Completo);
    EXPECT_EQ(traza, "ac");
}

TEST(Pasos, LeavingStopsAtTheFailedStep) {
    std::string traza;
    const auto fin = ejecutarPasos({[&] { traza += 'a'; }, [&] { throw falla(); }, [&] { traza += 'c'; }},
                                   decisionFija(Decision::Salir));
    EXPECT_EQ(fin, FinPasos::Abandonado);
    EXPECT_EQ(traza, "a");
}

TEST(Pasos, DecisorSeesTheErrorAndCanChooseByNumber) {
    std::vector<int> vistos;
    std::string traza;
    // The decisor is asked only for failing steps: 5 continues, so b runs, and 94 leaves, so d
    // never does.
    ejecutarPasos({[&] { throw falla(5); }, [&] { traza += 'b'; }, [&] { throw falla(94); }, [&] { traza += 'd'; }},
                  [&](const ErrorEjecucion& e) {
                      vistos.push_back(e.numero());
                      return e.numero() == 5 ? Decision::Continuar : Decision::Salir;
                  });
    EXPECT_EQ(vistos, (std::vector<int>{5, 94}));
    EXPECT_EQ(traza, "b");
}

TEST(Pasos, SkippingFailuresRunsEveryStep) {
    std::string traza;
    // Failures are skipped without any decisor, so only the steps that do not throw leave a mark.
    ejecutarOmitiendoFallas({[&] { throw falla(); }, [&] { traza += 'b'; }, [&] { throw falla(); }, [&] { traza += 'd'; }});
    EXPECT_EQ(traza, "bd");
}

TEST(Pasos, ExitLeavesAndOtherExceptionsPassThrough) {
    std::string traza;
    // salirDePasos ends the run as Abandonado even under a Continuar policy.
    EXPECT_EQ(ejecutarPasos({[&] { traza += 'a'; salirDePasos(); }, [&] { traza += 'b'; }},
                            decisionFija(Decision::Continuar)),
              FinPasos::Abandonado);
    EXPECT_EQ(traza, "a");
    // Exceptions other than ErrorEjecucion are not taken as step failures and reach the caller.
    EXPECT_THROW(ejecutarOmitiendoFallas({[] { throw std::runtime_error("x"); }}), std::runtime_error);
}
