// Frm_ConflictosParametros: the choice, field by field, between this user's code and
// the one another user saved meanwhile.
#include "vatparams/Frm_ConflictosParametros.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vatparams {

namespace {

QString codigo(const QString& c) { return c.isEmpty() ? QStringLiteral("(vacío)") : c; }

QTableWidgetItem* celda(const QString& texto, const QString& ayuda = {}) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled);
    if (!ayuda.isEmpty()) item->setToolTip(ayuda);
    return item;
}

}  // namespace

Frm_ConflictosParametros::Frm_ConflictosParametros(std::vector<ConflictoParametro> conflictos, QWidget* padre)
    : QDialog(padre), conflictos_(std::move(conflictos)) {
    setObjectName(QStringLiteral("Frm_ConflictosParametros"));
    setWindowTitle(QStringLiteral("Cambios de otro usuario"));
    auto* columna = new QVBoxLayout(this);
    auto* explicacion = new QLabel(
        QStringLiteral("Mientras usted editaba, otro usuario grabó estos mismos campos con otras cuentas.\n"
                       "Elija, en cada uno, qué cuenta se graba. Los demás cambios de ambos se conservan."),
        this);
    explicacion->setWordWrap(true);
    columna->addWidget(explicacion);

    tabla_ = new QTableWidget(static_cast<int>(conflictos_.size()), CantidadColumnas, this);
    tabla_->setObjectName(QStringLiteral("lstConflictos"));
    tabla_->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Al abrir"),
                                       QStringLiteral("Otro usuario"), QStringLiteral("Suyo"),
                                       QStringLiteral("Grabar el del otro"), QStringLiteral("Grabar el suyo")});
    tabla_->verticalHeader()->setVisible(false);
    tabla_->setSelectionMode(QAbstractItemView::NoSelection);
    tabla_->setWordWrap(false);
    for (int f = 0; f < static_cast<int>(conflictos_.size()); ++f) {
        const ConflictoParametro& c = conflictos_[static_cast<std::size_t>(f)];
        const QString quien = c.usuario.isEmpty()
                                  ? QStringLiteral("otro usuario")
                                  : c.usuario + QStringLiteral(", ") + c.fechaHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        tabla_->setItem(f, ColCampo, celda(c.campo + QStringLiteral(" (") + c.solapa + u')', c.columna));
        tabla_->setItem(f, ColAlAbrir, celda(codigo(c.alAbrir)));
        tabla_->setItem(f, ColOtro, celda(codigo(c.deOtro) + QStringLiteral("  (") + quien + u')'));
        tabla_->setItem(f, ColMio, celda(codigo(c.mio)));
        auto* grupo = new QButtonGroup(this);
        auto* otro = new QRadioButton(tabla_);
        auto* mio = new QRadioButton(tabla_);
        otro->setObjectName(QStringLiteral("optOtro_%1").arg(f));
        mio->setObjectName(QStringLiteral("optMio_%1").arg(f));
        otro->setToolTip(QStringLiteral("Grabar %1, la cuenta del otro usuario").arg(codigo(c.deOtro)));
        mio->setToolTip(QStringLiteral("Grabar %1, su cuenta").arg(codigo(c.mio)));
        grupo->addButton(otro, 0);
        grupo->addButton(mio, 1);
        mio->setChecked(true);
        for (auto [boton, col] : {std::pair{otro, ColGuardarOtro}, std::pair{mio, ColGuardarMio}}) {
            auto* contenedor = new QWidget(tabla_);
            auto* centro = new QHBoxLayout(contenedor);
            centro->setContentsMargins(0, 0, 0, 0);
            centro->addWidget(boton, 0, Qt::AlignCenter);
            tabla_->setCellWidget(f, col, contenedor);
        }
        grupos_.push_back(grupo);
    }
    tabla_->resizeColumnsToContents();
    tabla_->horizontalHeader()->setStretchLastSection(false);
    int ancho = tabla_->verticalHeader()->width() + 4;
    for (int c = 0; c < CantidadColumnas; ++c) ancho += tabla_->columnWidth(c);
    tabla_->setMinimumWidth(std::min(ancho + 4, 1100));
    int alto = tabla_->horizontalHeader()->height() + 4;
    for (int f = 0; f < tabla_->rowCount(); ++f) alto += tabla_->rowHeight(f);
    tabla_->setMinimumHeight(std::min(alto + 4, 500));
    columna->addWidget(tabla_, 1);

    auto* botones = new QDialogButtonBox(this);
    cmdTodosOtro_ = botones->addButton(QStringLiteral("Todos del otro"), QDialogButtonBox::ResetRole);
    cmdTodosMios_ = botones->addButton(QStringLiteral("Todos los suyos"), QDialogButtonBox::ResetRole);
    cmdGrabar_ = botones->addButton(QStringLiteral("Grabar"), QDialogButtonBox::AcceptRole);
    cmdCancelar_ = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cmdGrabar_->setDefault(true);
    connect(cmdTodosOtro_, &QPushButton::clicked, this, [this] {
        for (int f = 0; f < static_cast<int>(grupos_.size()); ++f) elegirFila(f, false);
    });
    connect(cmdTodosMios_, &QPushButton::clicked, this, [this] {
        for (int f = 0; f < static_cast<int>(grupos_.size()); ++f) elegirFila(f, true);
    });
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    columna->addWidget(botones);
}

void Frm_ConflictosParametros::elegirFila(int fila, bool mio) {
    if (fila < 0 || fila >= static_cast<int>(grupos_.size())) return;
    grupos_[static_cast<std::size_t>(fila)]->button(mio ? 1 : 0)->setChecked(true);
}

RegistroParametrosIVA::Eleccion Frm_ConflictosParametros::eleccion() const {
    RegistroParametrosIVA::Eleccion r;
    for (std::size_t f = 0; f < conflictos_.size(); ++f) r[conflictos_[f].columna] = grupos_[f]->checkedId() == 1;
    return r;
}

std::optional<RegistroParametrosIVA::Eleccion>
Frm_ConflictosParametros::elegir(const std::vector<ConflictoParametro>& conflictos, QWidget* padre) {
    Frm_ConflictosParametros dialogo(conflictos, padre);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.eleccion();
}

}  // namespace vatparams
