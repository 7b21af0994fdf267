// Frm_HistorialParametros: the change history list, its filters and the CSV export.
#include "vatparams/Frm_HistorialParametros.h"

#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"
#include "vatparams/HistorialParametros.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace vatparams {

namespace {

const QString kTitulo = QStringLiteral("Historial de Parámetros de I.V.A.");
const QString kTodos = QStringLiteral("(Todos)");
// The exact text of the filter the user picks is compared with kFiltroUtf8 in
// pedirArchivoConDialogo to choose the encoding, so these strings must stay identical to the ones
// passed to the file dialog.
const QString kFiltroWindows = QStringLiteral("CSV para planilla, Windows-1252 (*.csv)");
const QString kFiltroUtf8 = QStringLiteral("CSV UTF-8 con BOM (*.csv)");

// The folder of the last export, for the next one while the program runs.
QString& ultimaCarpetaCsv() {
    // Empty until the first successful export; while empty, the save dialog starts in the home
    // folder.
    static QString carpeta;
    return carpeta;
}
// ajustarAnchos caps each column at the width of this many 'X' characters in the list's font.
constexpr int kColumnaMasAncha = 60;  // letters, as the lookup list caps its columns

}  // namespace

Frm_HistorialParametros::Frm_HistorialParametros(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("Frm_HistorialParametros"));
    setWindowTitle(kTitulo);
    // The default asks with a file dialog; replacing this function lets exportar run without one,
    // since exportar only calls pedirArchivo.
    pedirArchivo = [this] { return pedirArchivoConDialogo(); };

    auto* columna = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    cmbCampo_ = new QComboBox(this);
    cmbCampo_->setObjectName(QStringLiteral("cmbCampo"));
    cmbUsuario_ = new QComboBox(this);
    cmbUsuario_->setObjectName(QStringLiteral("cmbUsuario"));
    cmbCampo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbUsuario_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* lblCampo = new QLabel(QStringLiteral("&Campo:"), this);
    lblCampo->setBuddy(cmbCampo_);
    auto* lblUsuario = new QLabel(QStringLiteral("&Usuario:"), this);
    lblUsuario->setBuddy(cmbUsuario_);
    filtros->addWidget(lblCampo);
    filtros->addWidget(cmbCampo_);
    filtros->addSpacing(16);
    filtros->addWidget(lblUsuario);
    filtros->addWidget(cmbUsuario_);
    filtros->addStretch(1);
    columna->addLayout(filtros);

    // The lookup list's look: a report list in bold 10 points, whole rows selected,
    // sorted by a click on a heading.
    filtro_.setSourceModel(&modelo_);
    lista_ = new QTreeView(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    // The view shows the proxy, so any index taken from the view must be mapped back to modelo_
    // before its data is read, as filaElegida does.
    lista_->setModel(&filtro_);
    // A delete is one entry that opens to the columns it deleted.
    lista_->setRootIsDecorated(true);
    lista_->setItemsExpandable(true);
    lista_->setUniformRowHeights(true);
    lista_->setAllColumnsShowFocus(true);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->header()->setSectionsMovable(false);
    lista_->header()->setStretchLastSection(false);
    QFont letra = lista_->font();
    letra.setBold(true);
    letra.setPointSize(10);
    lista_->setFont(letra);
    // The indicator is set before sorting is enabled, because enabling sorts at once by the
    // current indicator; that makes the list start newest first.
    lista_->header()->setSortIndicator(ModeloHistorial::FechaHora, Qt::DescendingOrder);
    lista_->setSortingEnabled(true);
    columna->addWidget(lista_, 1);

    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("Frame1"));
    auto* botones = new QHBoxLayout(barra);
    botones->setContentsMargins(0, 4, 0, 0);
    cmdExportar_ = new QPushButton(QStringLiteral("&Exportar CSV..."), barra);
    cmdExportar_->setObjectName(QStringLiteral("CmdExportar"));
    cmdCerrar_ = new QPushButton(QStringLiteral("Ce&rrar"), barra);
    cmdCerrar_->setObjectName(QStringLiteral("CmdCerrar"));
    cmdRestaurar_ = new QPushButton(QStringLiteral("Re&staurar"), barra);
    cmdRestaurar_->setObjectName(QStringLiteral("CmdRestaurar"));
    cmdRestaurar_->setToolTip(QStringLiteral("Vuelve a la pantalla los parámetros como estaban antes del cambio "
                                             "elegido, para revisarlos y grabarlos"));
    // Shown only once establecerRestaurar receives a non-empty callback.
    cmdRestaurar_->setVisible(false);
    // With autoDefault and default off, Enter pressed in the list or a combo does not trigger
    // export or close.
    for (QPushButton* b : {cmdExportar_, cmdRestaurar_, cmdCerrar_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    botones->addWidget(cmdExportar_);
    botones->addWidget(cmdRestaurar_);
    botones->addStretch(1);
    botones->addWidget(cmdCerrar_);
    columna->addWidget(barra);

    connect(cmdExportar_, &QPushButton::clicked, this, [this] { exportar(); });
    connect(cmdRestaurar_, &QPushButton::clicked, this, [this] { restaurar(); });
    // Restaurar is enabled only while the current index resolves to a history row.
    connect(lista_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { cmdRestaurar_->setEnabled(filaElegida().has_value()); });
    connect(cmdCerrar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbCampo_, &QComboBox::currentIndexChanged, this,
            [this] { filtro_.filtrarColumna(cmbCampo_->currentData().toString()); });
    connect(cmbUsuario_, &QComboBox::currentIndexChanged, this,
            [this] { filtro_.filtrarUsuario(cmbUsuario_->currentData().toString()); });
    // Only a starting size: ajustarAnchos later sets the width from the columns.
    resize(900, 480);
}

// The history is read before the dialog is built, so a failed read shows only the message and no
// dialog.
void Frm_HistorialParametros::mostrar(QWidget* padre, Restaurar restaurar) {
    std::vector<CambioParametro> filas;
    try {
        filas = HistorialParametros::leer();
    } catch (const base::ErrorEjecucion& e) {
        ui::mensaje(QStringLiteral("No se pudo leer el historial de cambios: ") + e.descripcion() +
                        QStringLiteral("\r\nRevise la conexión con la base de datos e intente nuevamente."),
                    ui::estilo::Exclamacion, QStringLiteral("Aviso al operador!"));
        return;
    }
    Frm_HistorialParametros dialogo(padre);
    dialogo.establecerRestaurar(std::move(restaurar));
    dialogo.cargar(std::move(filas));
    dialogo.exec();
}

void Frm_HistorialParametros::establecerRestaurar(Restaurar restaurar) {
    restaurar_ = std::move(restaurar);
    // Button visibility follows whether a callback was given; its enabled state follows the
    // selection.
    cmdRestaurar_->setVisible(static_cast<bool>(restaurar_));
    cmdRestaurar_->setEnabled(filaElegida().has_value());
}

std::optional<qint64> Frm_HistorialParametros::filaElegida() const {
    QModelIndex actual = filtro_.mapToSource(lista_->currentIndex());
    if (!actual.isValid()) return std::nullopt;
    int fila = actual.siblingAtColumn(0).data(ModeloHistorial::RolFila).toInt();
    // A delete's entry: its first row stands for the whole delete.
    if (fila < 0) fila = modelo_.index(0, 0, actual.siblingAtColumn(0)).data(ModeloHistorial::RolFila).toInt();
    // Rejects any row number outside the model's rows, so a stale or odd role value yields
    // nothing.
    if (fila < 0 || fila >= static_cast<int>(modelo_.filas().size())) return std::nullopt;
    // Returns the record's id, not its position in the list.
    return modelo_.filas()[static_cast<std::size_t>(fila)].id;
}

bool Frm_HistorialParametros::restaurar() {
    const std::optional<qint64> id = filaElegida();
    if (!id || !restaurar_) return false;
    // A callback that returns false leaves the dialog open on the same selection.
    if (!restaurar_(*id)) return false;
    // accept ends the exec in mostrar, unlike Cerrar, which rejects.
    accept();
    return true;
}

// Order matters: the model is filled first, because the filter combos and the column widths are
// built from it, and the first row is chosen only after that.
void Frm_HistorialParametros::cargar(std::vector<CambioParametro> filas) {
    modelo_.establecerFilas(std::move(filas));
    llenarFiltros();
    ajustarAnchos();
    // Index 0 of the proxy is the first row in sorted order, the newest change.
    if (filtro_.rowCount() > 0) lista_->setCurrentIndex(filtro_.index(0, 0));
    cmdRestaurar_->setEnabled(filaElegida().has_value());
    // Export depends on the model's total rows, not on how many the filters leave visible.
    cmdExportar_->setEnabled(modelo_.rowCount() > 0);
}

void Frm_HistorialParametros::llenarFiltros() {
    // Blocked so that clearing and refilling the combos does not call the filter once per item;
    // both filters are reset explicitly at the end instead.
    const QSignalBlocker b1(cmbCampo_);
    const QSignalBlocker b2(cmbUsuario_);
    cmbCampo_->clear();
    cmbCampo_->addItem(kTodos, QString());
    for (const QString& c : modelo_.columnas())
        cmbCampo_->addItem(HistorialParametros::leyendaColumna(c) + QStringLiteral(" (") + c + u')', c);
    cmbUsuario_->clear();
    cmbUsuario_->addItem(kTodos, QString());
    for (const QString& u : modelo_.usuarios()) cmbUsuario_->addItem(u, u);
    filtro_.filtrarColumna({});
    filtro_.filtrarUsuario({});
}

void Frm_HistorialParametros::ajustarAnchos() {
    // As wide as the heading and the widest cell, as the lookup list sizes its columns.
    QHeaderView* cabecera = lista_->header();
    const QFontMetrics celda(lista_->font());
    const QFontMetrics titulo(cabecera->font());
    const int limite = celda.horizontalAdvance(QString(kColumnaMasAncha, u'X'));
    // At most 500 rows are measured, which bounds the cost on a long history.
    const int filas = std::min(modelo_.rowCount(), 500);
    int total = 0;
    for (int c = 0; c < modelo_.columnCount(); ++c) {
        // Each column starts at its heading width plus 32 pixels; each sampled cell may widen it
        // to its text plus 16, up to limite.
        int ancho = titulo.horizontalAdvance(modelo_.headerData(c, Qt::Horizontal).toString()) + 32;
        for (int f = 0; f < filas; ++f)
            ancho = std::max(ancho, celda.horizontalAdvance(modelo_.index(f, c).data().toString()) + 16);
        ancho = std::min(ancho, limite);
        cabecera->resizeSection(c, ancho);
        total += ancho;
    }
    // Without a screen, the limit equals the wanted width. Example: columns totalling 1000 on a
    // 1920-pixel screen give a width of 1060. A total of 2000 is held to 1840. A total of 300 is
    // raised to 600.
    const int disponible = screen() ? screen()->availableGeometry().width() - 80 : total + 60;
    resize(std::clamp(total + 60, 600, std::max(600, disponible)), height());
}

std::optional<Frm_HistorialParametros::DestinoCsv> Frm_HistorialParametros::pedirArchivoConDialogo() {
    // Preselects the Windows-1252 filter; the dialog writes the filter actually chosen back into
    // elegido.
    QString elegido = kFiltroWindows;
    QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar historial"),
                                                QDir(ultimaCarpetaCsv().isEmpty() ? QDir::homePath() : ultimaCarpetaCsv())
                                                    .filePath(QStringLiteral("historial_parametros_iva.csv")),
                                                kFiltroWindows + QStringLiteral(";;") + kFiltroUtf8, &elegido);
    // An empty path means the user cancelled.
    if (ruta.isEmpty()) return std::nullopt;
    // ".csv" is added only when there is no suffix at all, so "datos.txt" keeps its own.
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".csv");
    return DestinoCsv{ruta, elegido == kFiltroUtf8 ? CodificacionCsv::Utf8ConBom : CodificacionCsv::Windows1252};
}

bool Frm_HistorialParametros::exportar() {
    // An empty pedirArchivo is treated like a cancel.
    const std::optional<DestinoCsv> destino = pedirArchivo ? pedirArchivo() : std::nullopt;
    if (!destino) return false;
    QString error;
    // Only the rows the current filters and sort leave visible, in that order.
    const std::vector<QStringList> filas = filtro_.filasVisibles();
    const std::optional<QByteArray> bytes = ArchivoCsv::contenido(filtro_.encabezados(), filas, destino->codificacion, &error);
    // A failure while building the bytes or while writing the file is reported with the error text
    // either step filled in.
    if (!bytes || !ArchivoCsv::grabar(destino->ruta, *bytes, &error)) {
        ui::mensaje(QStringLiteral("No se pudo exportar el historial a ") + QDir::toNativeSeparators(destino->ruta) +
                        QStringLiteral(": ") + error,
                    ui::estilo::Exclamacion, QStringLiteral("Aviso al operador!"));
        return false;
    }
    // The folder is remembered only after a successful write.
    ultimaCarpetaCsv() = QFileInfo(destino->ruta).absolutePath();
    // The count uses "fila" for exactly one row and "filas" otherwise, including zero.
    ui::mensaje(QStringLiteral("Se exportaron %1 %2 a ")
                        .arg(filas.size())
                        .arg(filas.size() == 1 ? QStringLiteral("fila") : QStringLiteral("filas")) +
                    QDir::toNativeSeparators(destino->ruta),
                ui::estilo::Informacion, QStringLiteral("Aviso al operador!"));
    return true;
}

}  // namespace vatparams
