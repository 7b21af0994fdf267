// The column-width file "CONSULTASLEN.ORX": one line per table with the widths of its
// lookup columns in twips, rewritten through "CONSULTASLEN.AUX".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lookup {

class ArchivoAnchos {
public:
    // The two files in the program folder.
    static QString ruta();
    static QString rutaAuxiliar();

    // The widths text ("1200|900|") of every line whose key equals `clave`
    // (letter case ignored), in file order. A missing file gives none.
    static QStringList anchosGuardados(const QString& ruta, const QString& clave);

    // One line as stored, without its CR LF: "KEY","w1|w2|".
    static QString linea(const QString& clave, const QList<int>& anchosTwips);

    // Copies every line of `ruta` with another key to `rutaAux`, adds the line of
    // `clave` and renames `rutaAux` over `ruta` once it is whole on disk. A missing file
    // counts as empty. Raises base::ErrorEjecucion (75) when a file cannot be read,
    // written or replaced; `ruta` then keeps what it had.
    static void grabar(const QString& ruta, const QString& rutaAux, const QString& clave,
                       const QList<int>& anchosTwips);
};

}  // namespace lookup
