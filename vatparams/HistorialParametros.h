// HistorialParametros: the change history of the parameter record: the table, the rows a
// save or a delete writes inside its own transaction, and reading them back.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace ado {
class Recordset;
}

namespace vatparams {

// One changed column of one save or delete.
struct CambioParametro {
    qint64 id = 0;
    QDateTime fechaHora;
    QString usuario;
    QString puesto;
    QString operacion;
    QString columna;
    QString campo;
    QString codigoAnterior;
    QString codigoNuevo;
    QString descripcionAnterior;
    QString descripcionNueva;
};

// A parameter record as stored: column name in upper case -> code, blanks trimmed, a null
// read as empty. An empty map stands for "no row".
using RegistroParametros = QMap<QString, QString>;

class HistorialParametros {
public:
    static inline const QString Tabla = QStringLiteral("TA_PARFISCA_HIST");
    static inline const QString OperacionGrabar = QStringLiteral("GRABAR");
    static inline const QString OperacionBorrar = QStringLiteral("BORRAR");

    // The statement the program creates the table with: SQL Server's dialect, which the
    // embedded engine takes as well.
    static QString sentenciaCrear();

    // The history table is there, or was created now. When it cannot be created the user
    // is told, and false means saves go on without history.
    bool prepararTabla();
    bool disponible() const { return disponible_; }

    // The first row of the parameter table as it stands on the company connection (inside
    // the caller's transaction, when there is one). Failures reach the caller.
    static RegistroParametros leerRegistro(const QString& tablaParametros);
    // The current row of an open recordset.
    static RegistroParametros registroDe(const ado::Recordset& rs);

    // Writes one row per column whose code differs between the two records, stamped with
    // the server's time, the logged user and the workstation, on the company connection.
    // Nothing when the table is not available or nothing changed. Returns the rows written;
    // failures reach the caller, whose transaction then rolls back with the change.
    int registrar(const RegistroParametros& anterior, const RegistroParametros& nuevo, const QString& operacion);

    // Every row, newest first; none when the table does not exist yet. Failures reach the caller.
    static std::vector<CambioParametro> leer();
    // The rows written after the one numbered `id`, newest first (who changed the record
    // since it was read); none when the table does not exist. Failures reach the caller.
    static std::vector<CambioParametro> posterioresA(qint64 id);
    // The number of the last row, 0 when there is none or no table.
    static qint64 ultimoNumero();
    // The record as it stood before the save or delete that wrote row `id`: `actual` with
    // every change from that save or delete on undone, newest first. `filas` is the whole
    // history; the rows of one save or delete share their operation, time, user and
    // workstation. Nothing when `id` is not among them.
    static std::optional<RegistroParametros> registroAntesDe(RegistroParametros actual,
                                                             std::vector<CambioParametro> filas, qint64 id);

    // The caption of a column's field on the screen, after the frame it sits in
    // ("Compras - Cuenta de IVA"); the column itself when no field shows it.
    static QString leyendaColumna(const QString& columna);
    // The title of the tab that field is on; empty when no field shows the column.
    static QString solapaColumna(const QString& columna);
    // The columns of the screen in keyboard order, each once.
    static QStringList columnasEnOrden();
    // The account's description in the chart, blanks trimmed; empty when there is none or
    // it cannot be read (the data layer has said why).
    static QString descripcionCuenta(const QString& codigo);

private:
    bool disponible_ = false;
};

}  // namespace vatparams
