// InteraccionSinUsuario: the interaction seam when nobody is at the screen (a capture):
// every message goes to the error output and gets the answer that changes nothing.
#pragma once

#include "platform/ui/InteraccionQt.h"

class InteraccionSinUsuario : public ui::InteraccionQt {
public:
    int mensaje(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& porDefecto) override;
    std::optional<QString> abrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) override;

    // The cautious answer to a message box of that style: OK, Cancel, Abort or No.
    static int respuestaPrudente(int estilo);
};
