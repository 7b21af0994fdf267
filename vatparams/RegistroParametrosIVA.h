// The parameter record behind the screen: the one row of the parameter table read,
// replaced and deleted, with its change history and its replication. No widget: the
// screen hands it the fields' texts and shows what it reads.
#pragma once

#include "platform/ado/Recordset.h"

#include <QString>
#include <utility>
#include <vector>

namespace vatparams {

class RegistroParametrosIVA {
public:
    // Column and text of each field, in field order: a column bound to two fields keeps
    // the later field's text.
    using Valores = std::vector<std::pair<QString, QString>>;

    // Opens the table's first row. A failure is shown by the run-time error dialog and
    // reads as no row.
    void abrir(const QString& tabla);
    const QString& tabla() const { return tabla_; }
    bool hayFila() const;
    // The stored text of a column, empty for a null; ErrorEjecucion for an unknown column.
    QString valor(const QString& columna) const;

    // Replaces the stored record by these values in one transaction with its history,
    // then replicates it and says "Grabacion Finalizada". False when nothing was saved:
    // the previous record is kept and the user told why.
    bool grabar(const Valores& valores);
    // Deletes the row with its history entry, both or neither (a failure goes to the
    // run-time error dialog). False when there was no row or it was not deleted.
    bool borrar();

private:
    void guardarNuevaFila(const Valores& valores);
    void deshacerGrabacion(const QString& descripcion);

    QString tabla_;
    ado::Recordset rs_;
};

}  // namespace vatparams
