// Test double of the interaction seam: records everything shown and answers from
// queues the test fills. A message, input or file dialog with no queued answer
// fails the running test, so a test that expects no message fails when one shows.
#pragma once

#include "platform/ui/Interaccion.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

class InteraccionPrueba : public Interaccion {
public:
    struct Mensaje {
        QString texto;
        int estilo = 0;
        QString titulo;
    };
    struct Entrada {
        QString texto;
        QString titulo;
        QString porDefecto;
    };

    // Installs itself as the process seam; the destructor puts back the previous one.
    InteraccionPrueba();
    ~InteraccionPrueba() override;
    InteraccionPrueba(const InteraccionPrueba&) = delete;
    InteraccionPrueba& operator=(const InteraccionPrueba&) = delete;

    // Answers, taken in order.
    void responder(int codigo) { respuestas_.push_back(codigo); }
    void responderEntrada(std::optional<QString> texto) { entradas_.push_back(std::move(texto)); }
    void responderArchivo(std::optional<QString> ruta) { archivos_.push_back(std::move(ruta)); }
    // The progress window reports a cancel at the n-th update (1-based).
    void cancelarProgresoEn(int actualizacion) { cancelarEn_ = actualizacion; }
    // Each window of a wait for another user reports Cancelar at its n-th call (1-based).
    void cancelarEsperaEn(int llamada) { cancelarEsperaEn_ = llamada; }
    // Runs once, at the first call of the next wait window (another user finishing, say).
    void alEsperar(std::function<void()> accion) { alEsperar_ = std::move(accion); }
    // Messages without a queued answer get this code instead of failing the test.
    void permitirMensajes(int codigoPorDefecto) { porDefecto_ = codigoPorDefecto; }

    // What was shown.
    const std::vector<Mensaje>& mensajes() const { return mensajes_; }
    const std::vector<Entrada>& entradasPedidas() const { return entradasPedidas_; }
    const QStringList& dialogosArchivo() const { return dialogosArchivo_; }
    const QStringList& progreso() const { return progreso_; }  // every progress call, as text
    bool progresoAbierto() const { return progresoAbierto_; }
    int eventosProcesados() const { return eventos_; }
    // Texts of the waits shown (one per window), and whether one is open now.
    const QStringList& esperasMostradas() const { return esperas_; }
    bool esperaAbierta() const { return esperaAbierta_; }
    bool ocupado() const { return ocupado_; }
    std::optional<int> terminado() const { return terminado_; }
    void olvidarMensajes() { mensajes_.clear(); }

    int mensaje(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& porDefecto) override;
    std::optional<QString> abrirArchivo(const QString& titulo, const QString& filtro,
                                        const QString& carpeta) override;
    void mostrarProgreso(const QString& titulo, bool permiteCancelar) override;
    bool actualizarProgreso(const QString& leyenda, const QString& mensaje) override;
    void progresoVisible(bool visible) override;
    void cerrarProgreso() override;
    bool esperaOcupada(const QString& texto) override;
    void cerrarEsperaOcupada() override;
    void indicarOcupado(bool ocupado) override;
    void procesarEventos() override;
    [[noreturn]] void terminarPrograma(int codigo) override;

private:
    Interaccion* anterior_ = nullptr;
    std::deque<int> respuestas_;
    std::deque<std::optional<QString>> entradas_;
    std::deque<std::optional<QString>> archivos_;
    std::optional<int> porDefecto_;
    std::vector<Mensaje> mensajes_;
    std::vector<Entrada> entradasPedidas_;
    QStringList dialogosArchivo_;
    QStringList progreso_;
    bool progresoAbierto_ = false;
    int actualizaciones_ = 0;
    int cancelarEn_ = 0;
    int eventos_ = 0;
    QStringList esperas_;
    bool esperaAbierta_ = false;
    int llamadasEspera_ = 0;
    int cancelarEsperaEn_ = 0;
    std::function<void()> alEsperar_;
    bool ocupado_ = false;
    std::optional<int> terminado_;
};

}  // namespace ui
