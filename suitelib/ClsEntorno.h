// ClsEntorno: the program's environment as the suite's library sees it (its folder).
#pragma once

#include <QString>

namespace suitelib {

class ClsEntorno {
public:
    // Created once on first use and shared.
    static ClsEntorno& compartido();

    // The program folder: the one set by the start-up, else the folder of the running
    // executable. The value is process-wide, whichever object sets it.
    QString RutaAplicacion() const;
    void RutaAplicacion(const QString& carpeta);
};

}  // namespace suitelib
