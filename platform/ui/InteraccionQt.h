// The interaction seam on real Qt dialogs.
#pragma once

#include "platform/ui/Interaccion.h"

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class QProgressDialog;

namespace ui {

class InteraccionQt : public Interaccion {
public:
    InteraccionQt();
    ~InteraccionQt() override;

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

    // "Desc |*.A;*.B|Desc2|*.C" -> "Desc (*.A *.B);;Desc2 (*.C)"
    static QString filtroQt(const QString& filtroSuite);
    // The widest a message's text may ask to be on a screen that wide.
    static int anchoMaximoDeTexto(int anchoPantalla);

private:
    std::unique_ptr<QProgressDialog> progreso_;
    std::unique_ptr<QProgressDialog> espera_;
    QElapsedTimer ultimoRepintado_;
    int ocupado_ = 0;
};

}  // namespace ui
