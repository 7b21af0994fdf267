// Frm_RevisionCuentas: the modal list of the accounts' problems (field, tab, account,
// what is wrong); a click on a row closes it and says which column to go to.
#pragma once

#include "vatparams/RevisionCuentas.h"

#include <QColor>
#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vatparams {

class Frm_RevisionCuentas : public QDialog {
    Q_OBJECT
public:
    // Errors in red, notices in amber: on the list and on the screen's fields alike.
    static inline const QColor ColorError{190, 0, 0};
    static inline const QColor ColorAviso{160, 95, 0};
    static QColor colorDe(const ProblemaCuenta& p);

    Frm_RevisionCuentas(const std::vector<ProblemaCuenta>& problemas, QWidget* padre = nullptr);

    // Shows the list modally; the column of the row the user clicked, if any.
    static std::optional<QString> elegir(const std::vector<ProblemaCuenta>& problemas, QWidget* padre);

    QTreeWidget* lista() const { return lista_; }
    QLabel* resumen() const { return resumen_; }
    const std::optional<QString>& elegida() const { return elegida_; }

private:
    void elegirFila(QTreeWidgetItem* fila);

    QTreeWidget* lista_ = nullptr;
    QLabel* resumen_ = nullptr;
    std::optional<QString> elegida_;
};

}  // namespace vatparams
