// The parameter record behind the screen: the one row of the parameter table read,
// replaced and deleted, with its change history and its replication. No widget: the
// screen hands it the fields' texts and shows what it reads.
//
// Several users may keep one company: a save or a delete takes the table's write lock
// before it reads, so they run one after another and the table keeps one row. The save
// compares the row that stands with the record as it was loaded: another user's changes
// to other columns are kept, and the user is asked only about the columns both changed.
#pragma once

#include "platform/ado/Recordset.h"
#include "vatparams/FusionParametros.h"
#include "vatparams/HistorialParametros.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vatparams {

// A column both this user and another one changed, to different codes.
struct ConflictoParametro {
    QString columna;
    QString campo;       // the field's caption, after its frame
    QString solapa;      // the tab the field is on
    QString alAbrir;     // the code when the screen loaded it
    QString deOtro;      // the code the other user saved
    QString usuario;     // who saved it and when, from the history (empty when unknown)
    QDateTime fechaHora;
    QString mio;         // the code on this screen
    // The accounts' descriptions, beside each code.
    QString descripcionAlAbrir, descripcionDeOtro, descripcionMia;
};

class RegistroParametrosIVA {
public:
    // Column and text of each field, in field order: a column bound to two fields keeps
    // the later field's text.
    using Valores = std::vector<std::pair<QString, QString>>;
    // For each conflict, by column: true keeps this user's code, false the other's.
    // Nothing: the user cancelled the save.
    using Eleccion = std::map<QString, bool>;
    using ResolverConflictos = std::function<std::optional<Eleccion>(const std::vector<ConflictoParametro>&)>;

    enum class Resultado { Hecho, Cancelado, Fallido };

    // Opens the table's first row and keeps it as loaded. A failure is shown by the
    // run-time error dialog and reads as no row. A table with several rows is reported
    // (once for this record); the next save leaves one.
    void abrir(const QString& tabla);
    const QString& tabla() const { return tabla_; }
    bool hayFila() const;
    // The stored text of a column, empty for a null; ErrorEjecucion for an unknown column.
    QString valor(const QString& columna) const;
    // The record as this screen last read or wrote it (no row: empty).
    const RegistroParametros& cargado() const { return cargado_; }

    // Saves these values in one transaction with its history, merged with what another
    // user saved since the record was loaded, then replicates the row that stands and
    // says "Grabacion Finalizada" (with the fields kept from others). Cancelado: the user
    // chose to go back, or gave up waiting; Fallido: it failed and the user was told.
    // Either way nothing was written and the previous record is kept.
    // alGrabar runs once the row is committed, before the message: the screen shows it.
    Resultado grabar(const Valores& valores, const ResolverConflictos& resolver,
                     const std::function<void()>& alGrabar = {});
    // Deletes the row with its history entry, both or neither (a failure goes to the
    // run-time error dialog). A row another user changed since it was loaded is deleted
    // only after the user sees those changes and says so. Hecho also when another user
    // had deleted it already (the user is told).
    Resultado borrar();

private:
    enum class Paso { Escrito, Conflicto, Borrado };
    Paso intentarGrabar(const Valores& valores, const RegistroParametros& mio, const RegistroParametros& base,
                        bool baseConFila, HistorialParametros& historial, RegistroParametros& actual,
                        FusionParametros& fusion);
    void guardarNuevaFila(const Valores& valores);
    // Sends the saved row to the targets; what could not be sent, one text per target.
    QStringList replicar();
    // "Grabacion Finalizada", with the fields kept from another user's save and who made it.
    void avisarGrabado(const QStringList& deOtro, const std::vector<CambioParametro>& posteriores,
                       bool conCambiosPropios, const QStringList& sinReplicar = {});
    // The screen recordset on the table's first row again, without touching what was loaded.
    void reabrirRecordset();
    void recordarCargado(const RegistroParametros& registro, bool conFila);
    // Who saved the record since it was loaded (newest first); none when it cannot be read.
    std::vector<CambioParametro> cambiosPosteriores() const;

    QString tabla_;
    ado::Recordset rs_;
    RegistroParametros cargado_;
    bool cargadoConFila_ = false;
    qint64 historialAlCargar_ = 0;  // the history's last row when the record was read
    bool variasFilasAvisadas_ = false;
};

}  // namespace vatparams
