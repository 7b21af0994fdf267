// The three-way save of the parameter record.
#include "vatparams/FusionParametros.h"

namespace vatparams {

FusionParametros fusionar(const QStringList& columnas, const RegistroParametros& alCargar, bool conFilaAlCargar,
                          const RegistroParametros& mio, const RegistroParametros& actual, bool conFilaActual) {
    FusionParametros f;
    // When the loaded row has since been deleted, the first test below holds for every column and
    // the user's codes are all written.
    f.borradoPorOtro = conFilaAlCargar && !conFilaActual;
    for (const QString& c : columnas) {
        const QString base = alCargar.value(c);
        const QString propio = mio.value(c);
        const QString otro = actual.value(c);
        // Example: base "A", mine "B"; other "A" or "B" writes "B"; other "C" with mine "B" is a
        // conflict and still writes "B"; mine "A", other "C" writes "C" and lists the column in
        // deOtro.
        if (f.borradoPorOtro || otro == base || otro == propio) {
            f.resultado.insert(c, propio);
        } else if (propio == base) {
            f.resultado.insert(c, otro);
            f.deOtro << c;
        } else {
            f.resultado.insert(c, propio);
            f.conflictos << c;
        }
    }
    return f;
}

}  // namespace vatparams
