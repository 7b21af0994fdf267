// Fuzz target: the numeric value of a text against the rule written out once more: blanks
// (space, tab, line feed; not a carriage return) ignored anywhere, an optional sign, digits and at
// most one "." up to the first character that cannot continue; no number reads 0; past the
// range of a double, error 6.
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    std::string numero;
    bool punto = false, digitos = false, signo = false;
    for (QChar c : texto) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        if (!signo && numero.empty() && (c == u'+' || c == u'-')) {
            numero += static_cast<char>(c.unicode());
            signo = true;
            continue;
        }
        signo = true;
        if (c >= u'0' && c <= u'9') {
            numero += static_cast<char>(c.unicode());
            digitos = true;
        } else if (c == u'.' && !punto) {
            numero += '.';
            punto = true;
        } else {
            break;
        }
    }
    std::setlocale(LC_NUMERIC, "C");
    const double esperado = digitos ? std::strtod(numero.c_str(), nullptr) : 0.0;
    try {
        const double v = base::valorNumerico(texto);
        // Below the smallest normal double the text may read as 0 or as the subnormal value.
        const bool subnormal = esperado != 0.0 && std::fabs(esperado) < 2.2250738585072014e-308;
        if (std::isinf(esperado) || (v != esperado && !(subnormal && v == 0.0))) std::abort();
    } catch (const base::ErrorEjecucion& e) {
        if (e.numero() != base::errores::Desbordamiento || !std::isinf(esperado)) std::abort();
    }
    return 0;
}
