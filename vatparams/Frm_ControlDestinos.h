// Frm_ControlDestinos: the modal result of the target check: one line per target (equal,
// different, unreachable, not a target) with the columns that differ beneath it, and the
// command that replicates the record again to the targets that differ.
#pragma once

#include "vatparams/ControlDestinos.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vatparams {

class Frm_ControlDestinos : public QDialog {
    Q_OBJECT
public:
    explicit Frm_ControlDestinos(const QString& tabla, QWidget* padre = nullptr);

    // Compares and shows the result modally; a company record that cannot be read is reported.
    static void mostrar(const QString& tabla, QWidget* padre);

    // Runs the check again and shows it; false when the company's record could not be read.
    bool comparar();
    // Asks, then replicates again to the targets that differ and checks once more.
    void replicar();

    const std::vector<EstadoDestino>& estados() const { return estados_; }
    QTreeWidget* lista() const { return lista_; }
    QLabel* resumen() const { return resumen_; }
    QPushButton* CmdReplicar() const { return cmdReplicar_; }
    QPushButton* CmdComparar() const { return cmdComparar_; }
    QPushButton* CmdCerrar() const { return cmdCerrar_; }

private:
    void mostrarEstados();

    ControlDestinos control_;
    std::vector<EstadoDestino> estados_;
    QTreeWidget* lista_ = nullptr;
    QLabel* resumen_ = nullptr;
    QPushButton* cmdReplicar_ = nullptr;
    QPushButton* cmdComparar_ = nullptr;
    QPushButton* cmdCerrar_ = nullptr;
};

}  // namespace vatparams
