// Test double of the interaction seam.
#include "platform/ui/testing/InteraccionPrueba.h"

#include <utility>

#include <gtest/gtest.h>

namespace ui {

// establecerInteraccion hands back the seam that was installed before, kept in anterior_ for the
// destructor.
InteraccionPrueba::InteraccionPrueba() : anterior_(establecerInteraccion(this)) {}

InteraccionPrueba::~InteraccionPrueba() {
    // The earlier seam is restored first; queued answers still left then fail the test, so an
    // answer for a box the code never showed is caught.
    establecerInteraccion(anterior_);
    if (!respuestas_.empty()) {
        ADD_FAILURE() << respuestas_.size() << " queued message answer(s) never used";
    }
}

// The box is recorded before it is answered, so mensajes() also lists boxes that failed the test.
// A queued answer is used first, then the permitirMensajes default; otherwise the test fails and
// the box gets Aceptar if it is OK-only and Cancelar for any other button set.
int InteraccionPrueba::mensaje(const QString& texto, int estilo, const QString& titulo) {
    mensajes_.push_back({texto, estilo, titulo});
    if (!respuestas_.empty()) {
        const int r = respuestas_.front();
        respuestas_.pop_front();
        return r;
    }
    if (porDefecto_) return *porDefecto_;
    ADD_FAILURE() << "unexpected message box: [" << titulo.toStdString() << "] " << texto.toStdString()
                  << " (style " << estilo << ")";
    return (estilo & estilo::MascaraBotones) == estilo::SoloAceptar ? respuesta::Aceptar : respuesta::Cancelar;
}

std::optional<QString> InteraccionPrueba::entrada(const QString& texto, const QString& titulo,
                                                  const QString& porDefecto) {
    entradasPedidas_.push_back({texto, titulo, porDefecto});
    if (entradas_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << texto.toStdString();
        return std::nullopt;
    }
    // A queued nullopt stands for the user cancelling; it is popped all the same, so the next box
    // gets the next answer.
    const bool cancelado = !entradas_.front().has_value();
    const QString respondido = entradas_.front().value_or(QString());
    entradas_.pop_front();
    if (cancelado) return std::nullopt;
    return respondido;
}

std::optional<QString> InteraccionPrueba::abrirArchivo(const QString& titulo, const QString& filtro,
                                                       const QString&) {
    // Each dialog is recorded as "title|filter"; the folder is not recorded.
    dialogosArchivo_ << titulo + u'|' + filtro;
    if (archivos_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << titulo.toStdString();
        return std::nullopt;
    }
    const bool cancelado = !archivos_.front().has_value();
    const QString ruta = archivos_.front().value_or(QString());
    archivos_.pop_front();
    if (cancelado) return std::nullopt;
    return ruta;
}

void InteraccionPrueba::mostrarProgreso(const QString& titulo, bool permiteCancelar) {
    progreso_ << QStringLiteral("mostrar:%1:%2").arg(titulo).arg(permiteCancelar ? 1 : 0);
    progresoAbierto_ = true;
    // Restarting the count per window makes cancelarProgresoEn count from each new
    // mostrarProgreso.
    actualizaciones_ = 0;
}

bool InteraccionPrueba::actualizarProgreso(const QString& leyenda, const QString& mensaje) {
    progreso_ << QStringLiteral("actualizar:%1:%2").arg(leyenda, mensaje);
    ++actualizaciones_;
    // With cancelarEn_ at 2 the first update returns false and the second and every later one
    // true, until mostrarProgreso resets the count; cancelarEn_ at 0 never cancels.
    return cancelarEn_ > 0 && actualizaciones_ >= cancelarEn_;
}

void InteraccionPrueba::progresoVisible(bool visible) {
    progreso_ << QStringLiteral("visible:%1").arg(visible ? 1 : 0);
}

void InteraccionPrueba::cerrarProgreso() {
    progreso_ << QStringLiteral("cerrar");
    progresoAbierto_ = false;
}

bool InteraccionPrueba::esperaOcupada(const QString& texto) {
    // Only the first call of a window records its text; llamadasEspera_ counts calls within the
    // window and cerrarEsperaOcupada zeroes it, so cancelarEsperaEn applies to each window anew.
    if (!esperaAbierta_) esperas_ << texto;
    esperaAbierta_ = true;
    ++llamadasEspera_;
    // std::exchange empties alEsperar_ before the call, so the action runs once even if it calls
    // esperaOcupada again.
    if (alEsperar_) std::exchange(alEsperar_, {})();
    return cancelarEsperaEn_ > 0 && llamadasEspera_ >= cancelarEsperaEn_;
}

void InteraccionPrueba::cerrarEsperaOcupada() {
    esperaAbierta_ = false;
    llamadasEspera_ = 0;
}

void InteraccionPrueba::indicarOcupado(bool ocupado) { ocupado_ = ocupado; }

void InteraccionPrueba::procesarEventos() { ++eventos_; }

void InteraccionPrueba::terminarPrograma(int codigo) {
    // terminado_ is set before the throw, so it can be read after the test catches
    // ProgramaTerminado; throwing keeps the [[noreturn]] promise without ending the test process.
    terminado_ = codigo;
    throw ProgramaTerminado{codigo};
}

}  // namespace ui
