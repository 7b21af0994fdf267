// Frm_ConflictosParametros: the fields this user and another one both changed since the
// screen loaded the record: for each, the code when it was opened, the other user's
// (with who and when) and this user's, and which one to save. Cancelar saves nothing.
#pragma once

#include "vatparams/RegistroParametrosIVA.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QPushButton;
class QTableWidget;

namespace vatparams {

class Frm_ConflictosParametros : public QDialog {
    Q_OBJECT
public:
    // Table columns.
    // Table columns; the last two are the choices, each showing the account it saves.
    enum Columna { ColCampo, ColAlAbrir, ColOtro, ColMio, CantidadColumnas };

    explicit Frm_ConflictosParametros(std::vector<ConflictoParametro> conflictos, QWidget* padre = nullptr);

    // Shows the dialog modally; nothing when the user cancelled.
    static std::optional<RegistroParametrosIVA::Eleccion> elegir(const std::vector<ConflictoParametro>& conflictos,
                                                                QWidget* padre);

    // What the dialog holds now: true keeps this user's code.
    RegistroParametrosIVA::Eleccion eleccion() const;
    // The text of a cell, as the user reads it.
    QString texto(int fila, int columna) const;
    // Every field has its choice (Grabar is enabled only then).
    bool completa() const;
    // Chooses for one row (as a click on its button does).
    void elegirFila(int fila, bool mio);

    QTableWidget* tabla() const { return tabla_; }
    QPushButton* CmdGrabar() const { return cmdGrabar_; }
    QPushButton* CmdCancelar() const { return cmdCancelar_; }
    QPushButton* CmdTodosMios() const { return cmdTodosMios_; }
    QPushButton* CmdTodosDelOtro() const { return cmdTodosOtro_; }

private:
    void actualizarGrabar();

    std::vector<ConflictoParametro> conflictos_;
    std::vector<QButtonGroup*> grupos_;
    QTableWidget* tabla_ = nullptr;
    QPushButton* cmdGrabar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QPushButton* cmdTodosMios_ = nullptr;
    QPushButton* cmdTodosOtro_ = nullptr;
};

}  // namespace vatparams
