// InteraccionSinUsuario: messages written to the error output, cautious answers.
#include "InteraccionSinUsuario.h"

#include <cstdio>

namespace {

void anotar(const QString& titulo, const QString& texto) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
}

}  // namespace

int InteraccionSinUsuario::respuestaPrudente(int estilo) {
    // Only the button bits of the style choose the answer: Yes/No/Cancel gives Cancel, Yes/No
    // gives No, and a style not listed, such as OK alone, gives OK.
    switch (estilo & ui::estilo::MascaraBotones) {
    case ui::estilo::AceptarCancelar:
    case ui::estilo::SiNoCancelar:
    case ui::estilo::ReintentarCancelar: return ui::respuesta::Cancelar;
    case ui::estilo::AbortarReintentarIgnorar: return ui::respuesta::Abortar;
    case ui::estilo::SiNo: return ui::respuesta::No;
    default: return ui::respuesta::Aceptar;
    }
}

int InteraccionSinUsuario::mensaje(const QString& texto, int estilo, const QString& titulo) {
    anotar(titulo, texto);
    return respuestaPrudente(estilo);
}

// The prompt is logged and no text comes back; the default value is ignored.
std::optional<QString> InteraccionSinUsuario::entrada(const QString& texto, const QString& titulo, const QString&) {
    anotar(titulo, texto);
    return std::nullopt;
}

// No file can be chosen: the title is logged with a fixed note, and no path is returned.
std::optional<QString> InteraccionSinUsuario::abrirArchivo(const QString& titulo, const QString&, const QString&) {
    anotar(titulo, QStringLiteral("(sin diálogo de archivos)"));
    return std::nullopt;
}
