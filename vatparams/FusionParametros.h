// The three-way save of the parameter record: the record as the screen loaded it, as
// the user left it, and as it stands now in the table. Changes of different columns are
// both kept; only a column both sides changed to different codes needs the user.
#pragma once

#include "vatparams/HistorialParametros.h"

#include <QStringList>

namespace vatparams {

struct FusionParametros {
    RegistroParametros resultado;  // what the save writes, for every column given
    QStringList deOtro;            // changed by another session only: their code is kept
    QStringList conflictos;        // changed on both sides to different codes
    bool borradoPorOtro = false;   // loaded from a row that is gone now
};

// Codes are compared as stored (blanks trimmed); a record with no row reads as empty codes.
FusionParametros fusionar(const QStringList& columnas, const RegistroParametros& alCargar, bool conFilaAlCargar,
                          const RegistroParametros& mio, const RegistroParametros& actual, bool conFilaActual);

}  // namespace vatparams
