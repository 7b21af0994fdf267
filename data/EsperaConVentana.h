// The wait for another session's lock as the user sees it: after a second, a window
// that says the company is busy, with a Cancelar that gives the wait up.
#pragma once

#include "platform/ado/EsperaBloqueo.h"

#include <QString>

namespace data {

class EsperaConVentana : public ado::EsperaBloqueo {
public:
    static inline const QString Texto = QStringLiteral("Otro usuario está grabando; esperando...");
    // A wait shorter than this passes unseen.
    static constexpr std::chrono::milliseconds AntesDeMostrar{1000};

    bool esperando(std::chrono::milliseconds transcurrido) override;
    void terminada() override;

private:
    bool mostrada_ = false;
};

}  // namespace data
