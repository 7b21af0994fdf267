// InteraccionSinUsuario: the interaction seam when nobody is at the screen (a capture,
// a benchmark): every message goes to the error output and gets the answer that
// changes nothing; no dialog is ever shown.
#pragma once

#include "platform/ui/Interaccion.h"

namespace ui {

class InteraccionSinUsuario : public Interaccion {
public:
    int mensaje(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& porDefecto) override;
    std::optional<QString> abrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) override;
    void mostrarProgreso(const QString&, bool) override {}
    bool actualizarProgreso(const QString&, const QString&) override { return false; }
    void progresoVisible(bool) override {}
    void cerrarProgreso() override {}
    // Said once on the error output; nobody can cancel.
    bool esperaOcupada(const QString& texto) override;
    void cerrarEsperaOcupada() override { esperaAnunciada_ = false; }
    void indicarOcupado(bool) override {}
    void procesarEventos() override;
    [[noreturn]] void terminarPrograma(int codigo) override;

    // Messages, input boxes and file dialogs asked for so far.
    int mostrados() const { return mostrados_; }

    // The cautious answer to a message box of that style: OK, Cancel, Abort or No.
    static int respuestaPrudente(int estilo);

private:
    int mostrados_ = 0;
    bool esperaAnunciada_ = false;
};

}  // namespace ui
