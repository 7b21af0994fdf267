// Frm_ControlDestinos: the target check on screen, and replicating again from it.
#include "vatparams/Frm_ControlDestinos.h"

#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vatparams {

namespace {

// CantidadColumnas, placed last, gives the column count, 7.
enum ColumnaLista { Destino, Estado, Columna, Campo, ValorEmpresa, ValorDestino, Detalle, CantidadColumnas };

// Dark enough on a light background to read (contrast above 4.5:1).
QColor colorDe(EstadoDestino::Estado e) {
    // Each state has its own fixed text color; the trailing return gives an invalid QColor for a
    // value outside the enum.
    switch (e) {
    case EstadoDestino::Estado::Igual: return QColor(0x1B, 0x6E, 0x20);
    case EstadoDestino::Estado::Distinto: return QColor(0xB0, 0x1C, 0x1C);
    case EstadoDestino::Estado::Inalcanzable: return QColor(0x8A, 0x4B, 0x00);
    case EstadoDestino::Estado::NoRecibe: return QColor(0x55, 0x55, 0x55);
    }
    return {};
}

// A target with no base gets no location; otherwise the base, followed by " en " and the server
// when there is one.
QString ubicacion(const EstadoDestino& e) {
    if (e.base.isEmpty()) return {};
    return e.servidor.isEmpty() ? e.base : e.base + QStringLiteral(" en ") + e.servidor;
}

}  // namespace

// control_ is bound to the table name given here, and every comparison and replication goes
// through it.
Frm_ControlDestinos::Frm_ControlDestinos(const QString& tabla, QWidget* padre) : QDialog(padre), control_(tabla) {
    setObjectName(QStringLiteral("Frm_ControlDestinos"));
    setWindowTitle(QStringLiteral("Control de Destinos - ") + tabla);

    auto* columna = new QVBoxLayout(this);
    auto* nota = new QLabel(QStringLiteral("El registro de %1 de la empresa comparado con el de cada punto de venta "
                                           "conectado que lo recibe y con la base del grupo.")
                                .arg(tabla),
                            this);
    nota->setWordWrap(true);
    columna->addWidget(nota);

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("lstDestinos"));
    lista_->setColumnCount(CantidadColumnas);
    lista_->setHeaderLabels({QStringLiteral("Destino"), QStringLiteral("Estado"), QStringLiteral("Columna"),
                             QStringLiteral("Campo"), QStringLiteral("Valor en la empresa"),
                             QStringLiteral("Valor en el destino"), QStringLiteral("Detalle")});
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setAllColumnsShowFocus(true);
    lista_->setUniformRowHeights(true);
    lista_->header()->setStretchLastSection(true);
    columna->addWidget(lista_, 1);

    resumen_ = new QLabel(this);
    resumen_->setObjectName(QStringLiteral("lblResumen"));
    columna->addWidget(resumen_);

    auto* botones = new QHBoxLayout;
    cmdReplicar_ = new QPushButton(QStringLiteral("&Replicar a los distintos"), this);
    cmdReplicar_->setObjectName(QStringLiteral("CmdReplicar"));
    cmdComparar_ = new QPushButton(QStringLiteral("&Volver a comparar"), this);
    cmdComparar_->setObjectName(QStringLiteral("CmdComparar"));
    cmdCerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar_->setObjectName(QStringLiteral("CmdCerrar"));
    // No default button, so Return never triggers a replication.
    for (QPushButton* b : {cmdReplicar_, cmdComparar_, cmdCerrar_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    botones->addWidget(cmdReplicar_);
    botones->addWidget(cmdComparar_);
    botones->addStretch(1);
    botones->addWidget(cmdCerrar_);
    columna->addLayout(botones);

    connect(cmdReplicar_, &QPushButton::clicked, this, [this] { replicar(); });
    connect(cmdComparar_, &QPushButton::clicked, this, [this] { comparar(); });
    connect(cmdCerrar_, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 420);
}

void Frm_ControlDestinos::mostrar(const QString& tabla, QWidget* padre) {
    Frm_ControlDestinos dialogo(tabla, padre);
    // The first comparison runs before the dialog shows; when it fails, the user has already seen
    // the message and the dialog never opens.
    if (!dialogo.comparar()) return;
    dialogo.exec();
}

bool Frm_ControlDestinos::comparar() {
    // The busy indicator is turned off on both paths, before any message appears; only
    // ErrorEjecucion is caught here.
    ui::interaccion().indicarOcupado(true);
    try {
        estados_ = control_.comparar();
    } catch (const base::ErrorEjecucion& e) {
        ui::interaccion().indicarOcupado(false);
        ui::mensaje(QStringLiteral("No se pudo leer ") + control_.tabla() + QStringLiteral(" de la empresa: ") +
                        e.descripcion(),
                    ui::estilo::Exclamacion, QStringLiteral("Aviso al operador!"));
        return false;
    }
    ui::interaccion().indicarOcupado(false);
    mostrarEstados();
    return true;
}

void Frm_ControlDestinos::replicar() {
    // distintos picks the targets that differ; the count is the points of sale plus one when the
    // group base also differs, e.g. two points of sale and the group make 3 and the plural
    // question.
    const ModGruposEmp::SeleccionDestinos s = ControlDestinos::distintos(estados_);
    const qsizetype cuantos = s.puntosVenta.size() + (s.grupo ? 1 : 0);
    // Nothing differs, so nothing is asked or done.
    if (cuantos == 0) return;
    const QString pregunta = cuantos == 1 ? QStringLiteral("¿Replicar %1 al destino que difiere?").arg(control_.tabla())
                                          : QStringLiteral("¿Replicar %1 a los %2 destinos que difieren?")
                                                .arg(control_.tabla())
                                                .arg(cuantos);
    if (ui::mensaje(pregunta, ui::estilo::SiNo | ui::estilo::Pregunta, QStringLiteral("Aviso al operador!")) !=
        ui::respuesta::Si)
        return;
    ui::interaccion().indicarOcupado(true);
    control_.replicar(estados_);
    ui::interaccion().indicarOcupado(false);
    // Compares again right after replicating, so the list shows the new state of each target.
    comparar();
}

void Frm_ControlDestinos::mostrarEstados() {
    lista_->clear();
    int distintos = 0, inalcanzables = 0, iguales = 0;
    for (const EstadoDestino& e : estados_) {
        auto* item = new QTreeWidgetItem(lista_);
        item->setText(Destino, e.nombre);
        item->setText(Estado, e.textoEstado());
        const QString donde = ubicacion(e);
        // The detail joins reason and location: only one of them when the other is empty, or
        // "reason (location)" when both are present.
        item->setText(Detalle, e.motivo.isEmpty() ? donde
                               : donde.isEmpty()  ? e.motivo
                                                  : e.motivo + QStringLiteral(" (") + donde + u')');
        item->setToolTip(Detalle, item->text(Detalle));
        item->setForeground(Estado, colorDe(e.estado));
        QFont negrita = item->font(Estado);
        negrita.setBold(true);
        item->setFont(Estado, negrita);
        // One child row per differing column, the destination's value in the same color as the
        // Distinto state.
        for (const DiferenciaColumna& d : e.diferencias) {
            auto* hijo = new QTreeWidgetItem(item);
            hijo->setText(Columna, d.columna);
            hijo->setText(Campo, d.campo);
            hijo->setText(ValorEmpresa, d.valorEmpresa);
            hijo->setText(ValorDestino, d.valorDestino);
            hijo->setForeground(ValorDestino, colorDe(EstadoDestino::Estado::Distinto));
        }
        // NoRecibe targets appear in the list but are left out of the summary counts.
        switch (e.estado) {
        case EstadoDestino::Estado::Distinto: ++distintos; break;
        case EstadoDestino::Estado::Inalcanzable: ++inalcanzables; break;
        case EstadoDestino::Estado::Igual: ++iguales; break;
        case EstadoDestino::Estado::NoRecibe: break;
        }
    }
    lista_->expandAll();
    // Wide enough for every text, the reason of an unreachable target included, as far as the screen allows.
    int total = 0;
    for (int c = 0; c < CantidadColumnas; ++c) {
        lista_->resizeColumnToContents(c);
        total += lista_->columnWidth(c);
    }
    // Room is the screen width less 80 px; without a screen it falls back to the wanted width
    // itself.
    const int disponible = screen() ? screen()->availableGeometry().width() - 80 : total + 60;
    // The window only grows and stays on screen: with width 980, total 1300 and room 1840 it
    // becomes 1360, and a wanted width under 980 keeps 980; the max keeps clamp's upper bound from
    // falling below its lower one.
    resize(std::clamp(total + 60, width(), std::max(width(), disponible)), height());
    resumen_->setText(QStringLiteral("Comparado a las %1: %2 igual(es), %3 distinto(s), %4 inalcanzable(s).")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")))
                          .arg(iguales)
                          .arg(distintos)
                          .arg(inalcanzables));
    // Replicar is offered only while at least one target differs.
    cmdReplicar_->setEnabled(distintos > 0);
}

}  // namespace vatparams
