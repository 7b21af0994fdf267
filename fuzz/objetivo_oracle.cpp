// Fuzz target: the Oracle translation, the table synonyms and the cutting of scripts.
#include "data/DialectoOracle.h"
#include "data/ScriptOracle.h"
#include "data/Sinonimos.h"
#include "platform/base/ErrorEjecucion.h"

#include <cstdint>
#include <cstdlib>

// Each input is decoded as UTF-8 and used by every step. An ArgumentoInvalido from a translation
// is let through, and any other error aborts. The synonym rewrite is tried with all four admin and
// confidentiality pairs, and only for crashes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    try {
        (void)data::sql::traducirOracle(texto);
    } catch (const base::ErrorEjecucion& e) {
        if (e.numero() != base::errores::ArgumentoInvalido) std::abort();  // only an unpaired apostrophe
    }
    for (bool admin : {false, true}) {
        for (bool confidencial : {false, true}) (void)data::sql::SS_TSinonimos(texto, admin, confidencial);
    }
    const QString normalizado = data::sql::normalizarScript(texto);
    // Starting at -1 lets the first action begin at offset 0. Each later action must then start
    // strictly after the one before and stay within the normalized text.
    qsizetype previo = -1;
    for (const data::sql::AccionScript& a : data::sql::cortarScript(normalizado)) {
        // For example, offsets 0, 12, 30 pass, while 0, 12, 12 aborts on the repeated start.
        if (a.desde <= previo || a.desde < 0 || a.desde > normalizado.size()) std::abort();
        previo = a.desde;
        try {
            (void)data::sql::sentenciaParaEjecutar(a.texto, QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=X"));
        } catch (const base::ErrorEjecucion& e) {
            if (e.numero() != base::errores::ArgumentoInvalido) std::abort();
        }
    }
    return 0;
}
