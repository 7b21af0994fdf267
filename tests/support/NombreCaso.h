// Short, typable names for the cases of parameterised tests (ctest -R Nombre).
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

namespace pruebas {

// The letters and digits of the first word of `texto` (at most 24), then the case's
// index: "Select12", "CargarParametros3".
inline std::string nombreCaso(const char* texto, std::size_t indice) {
    std::string r;
    for (const char* c = texto ? texto : ""; *c && r.size() < 24; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (std::isalnum(u)) {
            r += static_cast<char>(r.empty() ? std::toupper(u) : std::tolower(u));
        } else if (!r.empty() && (*c == ' ' || *c == '(')) {
            break;
        }
    }
    return (r.empty() ? std::string("Caso") : r) + std::to_string(indice);
}

}  // namespace pruebas
