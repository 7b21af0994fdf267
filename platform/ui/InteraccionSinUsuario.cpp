// InteraccionSinUsuario: messages written to the error output, cautious answers.
#include "platform/ui/InteraccionSinUsuario.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

// Each call writes the title, a colon and the text as passed through lineasDeMensaje to the error
// output, encoded as UTF-8 for printf and ended with a newline.
void anotar(const QString& titulo, const QString& texto) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(lineasDeMensaje(texto)));
}

}  // namespace

// Only the button bits of the style pick the answer, so icon or other flags never change it. Any
// set that offers Cancel gets Cancelar, even SiNoCancelar. AbortarReintentarIgnorar gets Abortar,
// SiNo gets No, and every other set, an OK-only box among them, gets Aceptar.
int InteraccionSinUsuario::respuestaPrudente(int estiloCompleto) {
    switch (estiloCompleto & estilo::MascaraBotones) {
    case estilo::AceptarCancelar:
    case estilo::SiNoCancelar:
    case estilo::ReintentarCancelar: return respuesta::Cancelar;
    case estilo::AbortarReintentarIgnorar: return respuesta::Abortar;
    case estilo::SiNo: return respuesta::No;
    default: return respuesta::Aceptar;
    }
}

// esperaAnunciada_ limits the notice to one line per wait until cerrarEsperaOcupada clears it;
// returning false tells the caller the wait was not cancelled.
bool InteraccionSinUsuario::esperaOcupada(const QString& texto) {
    if (!esperaAnunciada_) anotar(QStringLiteral("Aviso al operador"), texto);
    esperaAnunciada_ = true;
    return false;
}

int InteraccionSinUsuario::mensaje(const QString& texto, int estiloCompleto, const QString& titulo) {
    ++mostrados_;
    anotar(titulo, texto);
    return respuestaPrudente(estiloCompleto);
}

// An empty optional reads to the caller as a cancelled box; the default text is ignored.
std::optional<QString> InteraccionSinUsuario::entrada(const QString& texto, const QString& titulo, const QString&) {
    ++mostrados_;
    anotar(titulo, texto);
    return std::nullopt;
}

std::optional<QString> InteraccionSinUsuario::abrirArchivo(const QString& titulo, const QString&, const QString&) {
    ++mostrados_;
    anotar(titulo, QStringLiteral("(sin diálogo de archivos)"));
    return std::nullopt;
}

// The event loop still runs, so timers and queued events are handled with no window shown.
void InteraccionSinUsuario::procesarEventos() { QCoreApplication::processEvents(); }

// std::exit runs static destructors and atexit handlers but not the destructors of locals on the
// stack.
void InteraccionSinUsuario::terminarPrograma(int codigo) { std::exit(codigo); }

}  // namespace ui
