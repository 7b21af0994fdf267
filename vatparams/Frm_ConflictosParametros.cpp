// Frm_ConflictosParametros: the choice, field by field, between this user's code and
// the one another user saved meanwhile.
#include "vatparams/Frm_ConflictosParametros.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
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

// An empty code is shown as "(vacío)" so a cleared field can be told apart from a missing cell.
QString codigo(const QString& c) { return c.isEmpty() ? QStringLiteral("(vacío)") : c; }

// A code with its account's name, as the screen shows them side by side.
QString cuenta(const QString& c, const QString& descripcion) {
    // A code with a name reads "code name"; an empty code without a name reads just "(vacío)".
    return descripcion.isEmpty() ? codigo(c) : codigo(c) + QStringLiteral(" ") + descripcion;
}

// Only enabled: the cell can be neither selected nor edited, and it cannot take focus.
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
                       "Elija, en cada uno, qué cuenta se graba (Tab pasa de una opción a la otra; la barra "
                       "espaciadora elige). Los demás cambios de ambos se conservan."),
        this);
    explicacion->setWordWrap(true);
    columna->addWidget(explicacion);

    // One row per conflicting field.
    tabla_ = new QTableWidget(static_cast<int>(conflictos_.size()), CantidadColumnas, this);
    tabla_->setObjectName(QStringLiteral("lstConflictos"));
    tabla_->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Al abrir"),
                                       QStringLiteral("Grabar la del otro usuario"), QStringLiteral("Grabar la suya")});
    tabla_->verticalHeader()->setVisible(false);
    tabla_->setSelectionMode(QAbstractItemView::NoSelection);
    tabla_->setWordWrap(false);
    // Tab goes from one field's choice to the next and on to the buttons, not cell by cell.
    tabla_->setTabKeyNavigation(false);
    // The table itself never takes focus, so focus moves only among the radio buttons and the
    // buttons below.
    tabla_->setFocusPolicy(Qt::NoFocus);
    for (int f = 0; f < static_cast<int>(conflictos_.size()); ++f) {
        const ConflictoParametro& c = conflictos_[static_cast<std::size_t>(f)];
        // Without a user name the button reads "otro usuario" and shows no time.
        const QString quien = c.usuario.isEmpty()
                                  ? QStringLiteral("otro usuario")
                                  : c.usuario + QStringLiteral(", ") + c.fechaHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        // Caption and tab share the cell on two lines; the tool tip gives the column of the
        // parameter table.
        tabla_->setItem(f, ColCampo, celda(c.campo + u'\n' + c.solapa, c.columna));
        tabla_->setItem(f, ColAlAbrir, celda(cuenta(c.alAbrir, c.descripcionAlAbrir)));
        // Each choice is the account it saves.
        auto* grupo = new QButtonGroup(this);
        auto* otro = new QRadioButton(cuenta(c.deOtro, c.descripcionDeOtro) + u'\n' + quien, tabla_);
        auto* mio = new QRadioButton(cuenta(c.mio, c.descripcionMia), tabla_);
        otro->setObjectName(QStringLiteral("optOtro_%1").arg(f));
        mio->setObjectName(QStringLiteral("optMio_%1").arg(f));
        grupo->addButton(otro, 0);
        grupo->addButton(mio, 1);
        // Nothing chosen beforehand: Grabar waits until every field has its choice.
        connect(grupo, &QButtonGroup::idClicked, this, [this] { actualizarGrabar(); });
        for (auto [boton, col] : {std::pair{otro, ColOtro}, std::pair{mio, ColMio}}) {
            // Each radio button sits in its own container so it keeps a small margin inside the
            // cell.
            auto* contenedor = new QWidget(tabla_);
            auto* margen = new QHBoxLayout(contenedor);
            margen->setContentsMargins(6, 2, 6, 2);
            margen->addWidget(boton);
            tabla_->setCellWidget(f, col, contenedor);
        }
        grupos_.push_back(grupo);
    }
    tabla_->resizeColumnsToContents();
    tabla_->resizeRowsToContents();
    tabla_->horizontalHeader()->setStretchLastSection(true);
    // The table's minimum width is the sum of its column widths plus frame, capped at 90 % of the
    // screen less 40 px (1688 px on a 1920 px screen), or at 1100 when there is no screen.
    int ancho = 4;
    for (int c = 0; c < CantidadColumnas; ++c) ancho += tabla_->columnWidth(c);
    const QScreen* pantalla = padre ? padre->screen() : QGuiApplication::primaryScreen();
    const int maximo = pantalla ? pantalla->availableGeometry().width() * 9 / 10 - 40 : 1100;
    tabla_->setMinimumWidth(std::min(ancho + 4, maximo));
    int alto = tabla_->horizontalHeader()->height() + 4;
    for (int f = 0; f < tabla_->rowCount(); ++f) alto += tabla_->rowHeight(f);
    // Height is capped at 500 px; more rows scroll.
    tabla_->setMinimumHeight(std::min(alto + 4, 500));
    columna->addWidget(tabla_, 1);

    auto* botones = new QDialogButtonBox(this);
    cmdTodosOtro_ = botones->addButton(QStringLiteral("Todos del otro"), QDialogButtonBox::ResetRole);
    cmdTodosMios_ = botones->addButton(QStringLiteral("Todos los suyos"), QDialogButtonBox::ResetRole);
    cmdGrabar_ = botones->addButton(QStringLiteral("Grabar"), QDialogButtonBox::AcceptRole);
    cmdCancelar_ = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cmdGrabar_->setDefault(true);
    // Enter is Grabar, never a button that only fills the choices.
    cmdTodosOtro_->setAutoDefault(false);
    cmdTodosMios_->setAutoDefault(false);
    connect(cmdTodosOtro_, &QPushButton::clicked, this, [this] {
        for (int f = 0; f < static_cast<int>(grupos_.size()); ++f) elegirFila(f, false);
    });
    connect(cmdTodosMios_, &QPushButton::clicked, this, [this] {
        for (int f = 0; f < static_cast<int>(grupos_.size()); ++f) elegirFila(f, true);
    });
    // Checked again here because accepted can be emitted while Grabar's enabled state would not
    // allow it; the dialog closes only with a choice in every row.
    connect(botones, &QDialogButtonBox::accepted, this, [this] {
        if (completa()) accept();
    });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    columna->addWidget(botones);
    actualizarGrabar();
    // Focus starts on the first row's "other user" choice so the whole dialog can be worked from
    // the keyboard.
    if (!grupos_.empty()) grupos_.front()->button(0)->setFocus();
}

// Plain cells return their item's text; the choice cells hold a widget instead, so the text of the
// radio button inside it is returned.
QString Frm_ConflictosParametros::texto(int fila, int col) const {
    if (const QTableWidgetItem* item = tabla_->item(fila, col)) return item->text();
    const QWidget* celda = tabla_->cellWidget(fila, col);
    const auto* boton = celda ? celda->findChild<QRadioButton*>() : nullptr;
    return boton ? boton->text() : QString();
}

bool Frm_ConflictosParametros::completa() const {
    for (const QButtonGroup* g : grupos_) {
        // checkedId is -1 while neither option of a row is chosen; with no conflicts at all the
        // choice counts as complete.
        if (g->checkedId() < 0) return false;
    }
    return true;
}

void Frm_ConflictosParametros::actualizarGrabar() { cmdGrabar_->setEnabled(completa()); }

void Frm_ConflictosParametros::elegirFila(int fila, bool mio) {
    // A row outside the table is ignored.
    if (fila < 0 || fila >= static_cast<int>(grupos_.size())) return;
    grupos_[static_cast<std::size_t>(fila)]->button(mio ? 1 : 0)->setChecked(true);
    actualizarGrabar();
}

RegistroParametrosIVA::Eleccion Frm_ConflictosParametros::eleccion() const {
    RegistroParametrosIVA::Eleccion r;
    // Relies on grupos_ and conflictos_ sharing indices; the result is keyed by column, and any id
    // other than 1 counts as false.
    for (std::size_t f = 0; f < conflictos_.size(); ++f) r[conflictos_[f].columna] = grupos_[f]->checkedId() == 1;
    return r;
}

std::optional<RegistroParametrosIVA::Eleccion>
Frm_ConflictosParametros::elegir(const std::vector<ConflictoParametro>& conflictos, QWidget* padre) {
    Frm_ConflictosParametros dialogo(conflictos, padre);
    // Any result but Accepted, closing the window included, returns no choice.
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.eleccion();
}

}  // namespace vatparams
