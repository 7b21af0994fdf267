// Frm_RevisionCuentas: one row per problem, errors in red and notices in amber.
#include "vatparams/Frm_RevisionCuentas.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vatparams {

namespace {

// Column indices of the list, in header order; Problema is last, so the loop that sizes columns to
// their contents skips it and the header stretches it instead.
enum ColumnaLista { Solapa, Campo, Cuenta, Tipo, Problema };
// Item role on column 0 that holds the problem's column name for elegirFila to read back.
constexpr int RolColumna = Qt::UserRole;

}  // namespace

QColor Frm_RevisionCuentas::colorDe(const ProblemaCuenta& p) { return p.esError() ? ColorError : ColorAviso; }

Frm_RevisionCuentas::Frm_RevisionCuentas(const std::vector<ProblemaCuenta>& problemas, QWidget* padre)
    : QDialog(padre) {
    setObjectName(QStringLiteral("Frm_RevisionCuentas"));
    setWindowTitle(QStringLiteral("Revisión de las cuentas"));
    auto* columna = new QVBoxLayout(this);

    // Only the errors are counted; the notices in the summary are the total minus these, so each
    // problem falls on exactly one side.
    int errores = 0;
    for (const ProblemaCuenta& p : problemas) errores += p.esError() ? 1 : 0;
    resumen_ = new QLabel(this);
    resumen_->setWordWrap(true);
    resumen_->setText(
        QStringLiteral("%1 problema(s): %2 error(es), que impiden imputar en esa cuenta, y %3 aviso(s). "
                       "Haga clic en una fila para ir al campo.")
            .arg(problemas.size())
            .arg(errores)
            .arg(static_cast<int>(problemas.size()) - errores));
    columna->addWidget(resumen_);

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("lstProblemas"));
    lista_->setRootIsDecorated(false);
    lista_->setAlternatingRowColors(true);
    lista_->setHeaderLabels({QStringLiteral("Solapa"), QStringLiteral("Campo"), QStringLiteral("Cuenta"),
                             QStringLiteral("Tipo"), QStringLiteral("Problema")});
    for (const ProblemaCuenta& p : problemas) {
        auto* fila = new QTreeWidgetItem(lista_);
        fila->setText(Solapa, HistorialParametros::solapaColumna(p.columna));
        fila->setText(Campo, HistorialParametros::leyendaColumna(p.columna));
        fila->setText(Cuenta, p.codigo);
        fila->setText(Tipo, (p.esError() ? QStringLiteral("Error: ") : QStringLiteral("Aviso: ")) +
                                RevisionCuentas::nombreTipo(p.tipo));
        fila->setText(Problema, p.texto);
        fila->setToolTip(Problema, p.texto);
        // The column is stored on cell 0 whichever cell is clicked, since the click signals pass
        // the whole row.
        fila->setData(0, RolColumna, p.columna);
        // Every cell of the row takes the problem's colour, not only the type.
        for (int c = 0; c < lista_->columnCount(); ++c) fila->setForeground(c, colorDe(p));
    }
    for (int c = 0; c < Problema; ++c) lista_->resizeColumnToContents(c);
    lista_->header()->setStretchLastSection(true);
    // Both a click and activation (Enter or double-click, as the platform defines it) choose the
    // row.
    connect(lista_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* fila) { elegirFila(fila); });
    connect(lista_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* fila) { elegirFila(fila); });
    columna->addWidget(lista_, 1);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    // Closing rejects without touching elegida_, so elegir then returns no column.
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    columna->addWidget(botones);
    resize(980, 420);
}

void Frm_RevisionCuentas::elegirFila(QTreeWidgetItem* fila) {
    if (!fila) return;
    // Stored before accept() so it is already set when exec() returns in elegir.
    elegida_ = fila->data(0, RolColumna).toString();
    accept();
}

std::optional<QString> Frm_RevisionCuentas::elegir(const std::vector<ProblemaCuenta>& problemas, QWidget* padre) {
    // The dialog lives on the stack; exec() blocks until a row is chosen or the dialog is closed,
    // and elegida() is read before it is destroyed.
    Frm_RevisionCuentas dialogo(problemas, padre);
    dialogo.exec();
    return dialogo.elegida();
}

}  // namespace vatparams
