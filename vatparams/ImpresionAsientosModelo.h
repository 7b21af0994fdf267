// The model entries printed with the journal printout's look: each entry's debit lines
// beside its credit lines, a line with a problem in red, then the earlier version's accounts.
#pragma once

#include "vatparams/AsientosModelo.h"

#include <QString>
#include <vector>

namespace accounting {
struct FilaSubdiario;
}

namespace vatparams {

struct EncabezadoModelo {
    QString empresa;
    QString cuit;
    bool notasDeCredito = false;
};

// The journal's rows: per entry, debit line k beside credit line k, under the entry's title.
std::vector<accounting::FilaSubdiario> filasDeImpresion(const std::vector<AsientoModelo>& asientos,
                                                        const std::vector<LineaModelo>& anteriores);

// Writes the PDF; the file is replaced only when the whole document was written, otherwise
// it is left as it was and `error` says why.
bool imprimirAsientosModelo(const EncabezadoModelo& encabezado, const std::vector<AsientoModelo>& asientos,
                            const std::vector<LineaModelo>& anteriores, const QString& archivo, QString* error);

}  // namespace vatparams
