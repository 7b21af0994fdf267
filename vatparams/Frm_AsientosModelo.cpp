// Frm_AsientosModelo: the sample's fields, the entries as a list, the printout.
#include "vatparams/Frm_AsientosModelo.h"

#include "data/OcultarClaves.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"
#include "session/Configuracion.h"
#include "vatparams/Frm_RevisionCuentas.h"
#include "vatparams/ImpresionAsientosModelo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vatparams {

namespace {

// Column indices of the entries tree; Problema is the last column, so loops running to `<=
// Problema` cover all six.
enum ColumnaLista { Cuenta, Descripcion, Concepto, Debe, Haber, Problema };

// A zero amount leaves the cell blank, so only the side of a line that carries money shows a
// figure.
QString importe(qint64 centavos) { return centavos == 0 ? QString() : AsientosModelo::dinero(centavos); }

void negrita(QTreeWidgetItem* fila) {
    for (int c = 0; c <= Problema; ++c) {
        QFont f = fila->font(c);
        f.setBold(true);
        fila->setFont(c, f);
    }
}

// Adds one child row under `padre`; tool tips carry the full account name, caption and problem,
// because mostrarAsientos narrows Descripcion and Concepto to at most 260 px.
QTreeWidgetItem* filaDeLinea(QTreeWidgetItem* padre, const LineaModelo& l) {
    auto* fila = new QTreeWidgetItem(padre);
    fila->setText(Cuenta, l.codigo);
    fila->setText(Descripcion, l.cuenta);
    fila->setToolTip(Descripcion, l.cuenta);
    fila->setText(Concepto, l.concepto);
    fila->setToolTip(Concepto, l.concepto);
    fila->setText(Debe, importe(l.debe));
    fila->setText(Haber, importe(l.haber));
    fila->setText(Problema, l.problema);
    fila->setToolTip(Problema, l.problema);
    fila->setTextAlignment(Debe, Qt::AlignRight | Qt::AlignVCenter);
    fila->setTextAlignment(Haber, Qt::AlignRight | Qt::AlignVCenter);
    // A line with a problem is colored across every column, in the error color when `l.error` is
    // set and the warning color otherwise; a line without one keeps the default color.
    if (!l.problema.isEmpty()) {
        const QColor color = l.error ? Frm_RevisionCuentas::ColorError : Frm_RevisionCuentas::ColorAviso;
        for (int c = 0; c <= Problema; ++c) fila->setForeground(c, color);
    }
    return fila;
}

}  // namespace

const std::vector<Frm_AsientosModelo::Entrada>& Frm_AsientosModelo::definicionEntradas() {
    // Built once, on first call; the position of each entry is the index `i` used for its object
    // name, its editingFinished lambda and its slot in entradas_. Fourteen entries: three amounts
    // with 2 decimals, then eleven rates with 4.
    static const std::vector<Entrada> e{
        {QStringLiteral("Neto gravado al 21 %"), &DatosModelo::neto21, 2},
        {QStringLiteral("Neto gravado al 10,5 %"), &DatosModelo::neto105, 2},
        {QStringLiteral("Neto gravado al 27 %"), &DatosModelo::neto27, 2},
        {QStringLiteral("Alícuota general de IVA %"), &DatosModelo::iva21, 4},
        {QStringLiteral("Alícuota reducida de IVA %"), &DatosModelo::iva105, 4},
        {QStringLiteral("Alícuota incrementada de IVA %"), &DatosModelo::iva27, 4},
        {QStringLiteral("Percepción IVA % del neto"), &DatosModelo::percepcionIva, 4},
        {QStringLiteral("Percepción Ingresos Brutos % del neto"), &DatosModelo::percepcionIb, 4},
        {QStringLiteral("Percepción Ganancias % del neto"), &DatosModelo::percepcionGanancias, 4},
        {QStringLiteral("Impuestos internos % del neto"), &DatosModelo::impuestosInternos, 4},
        {QStringLiteral("Descuento % del neto"), &DatosModelo::descuento, 4},
        {QStringLiteral("Retención IVA % del neto"), &DatosModelo::retencionIva, 4},
        {QStringLiteral("Retención Ingresos Brutos % del neto"), &DatosModelo::retencionIb, 4},
        {QStringLiteral("Retención Ganancias % del neto"), &DatosModelo::retencionGanancias, 4},
    };
    return e;
}

Frm_AsientosModelo::Frm_AsientosModelo(const RegistroParametros& registro, QWidget* padre)
    : QDialog(padre), registro_(registro) {
    setObjectName(QStringLiteral("Frm_AsientosModelo"));
    setWindowTitle(QStringLiteral("Asientos modelo"));
    auto* columna = new QVBoxLayout(this);

    nota_ = new QLabel(Aviso, this);
    nota_->setObjectName(QStringLiteral("lblAviso"));
    nota_->setWordWrap(true);
    columna->addWidget(nota_);

    auto* grilla = new QGridLayout;
    grilla->setHorizontalSpacing(8);
    const std::vector<Entrada>& definicion = definicionEntradas();
    // Entries fill the grid five rows per column pair: entry 7 lands on row 2, label in grid
    // column 2 and field in column 3; fourteen entries use grid columns 0 to 5, which is why the
    // check box below spans six.
    constexpr int PorColumna = 5;
    for (std::size_t i = 0; i < definicion.size(); ++i) {
        const Entrada& e = definicion[i];
        auto* leyenda = new QLabel(e.leyenda, this);
        auto* campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("txtDato_%1").arg(i));
        campo->setAlignment(Qt::AlignRight);
        // Fixed width that fits an amount as wide as the sample text, plus 12 px of padding.
        campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 12);
        // The pointer to member reads this entry's starting value from the default sample in
        // datos_.
        const qint64 valor = datos_.*e.valor;
        campo->setText(e.decimales == 2 ? AsientosModelo::dinero(valor) : AsientosModelo::tasa(valor));
        leyenda->setBuddy(campo);
        const int fila = static_cast<int>(i) % PorColumna;
        const int col = static_cast<int>(i) / PorColumna * 2;
        grilla->addWidget(leyenda, fila, col);
        grilla->addWidget(campo, fila, col + 1);
        // `i` is captured by value so each field parses only its own entry when editing ends.
        connect(campo, &QLineEdit::editingFinished, this, [this, i] { leerEntrada(i); });
        entradas_.push_back(campo);
    }
    chkNotas_ = new QCheckBox(QStringLiteral("Facturas como notas de crédito (asientos invertidos)"), this);
    chkNotas_->setObjectName(QStringLiteral("chkNotasCredito"));
    // Switching to credit notes recomputes the entries at once.
    connect(chkNotas_, &QCheckBox::toggled, this, [this] { calcular(); });
    grilla->addWidget(chkNotas_, PorColumna, 0, 1, 6);
    columna->addLayout(grilla);

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("lstAsientos"));
    lista_->setHeaderLabels({QStringLiteral("Cuenta"), QStringLiteral("Descripción"), QStringLiteral("Concepto"),
                             QStringLiteral("Debe"), QStringLiteral("Haber"), QStringLiteral("Problema")});
    lista_->setAlternatingRowColors(true);
    lista_->header()->setStretchLastSection(true);
    columna->addWidget(lista_, 1);

    auto* botones = new QDialogButtonBox(this);
    cmdImprimir_ = botones->addButton(QStringLiteral("&Imprimir PDF..."), QDialogButtonBox::ActionRole);
    cmdImprimir_->setObjectName(QStringLiteral("CmdImprimir"));
    QPushButton* cerrar = botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
    // Neither button is auto-default, so Return in a sample field ends the edit without also
    // pressing Cerrar or Imprimir.
    cerrar->setAutoDefault(false);
    cmdImprimir_->setAutoDefault(false);
    connect(cmdImprimir_, &QPushButton::clicked, this, [this] { elegirArchivoEImprimir(); });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    columna->addWidget(botones);

    // Must come after chkNotas_, lista_ and cmdImprimir_ exist, since calcular reads the switch
    // and writes to the list and the button.
    calcular();
    resize(1250, 720);
}

void Frm_AsientosModelo::mostrar(const RegistroParametros& registro, QWidget* padre) {
    // Modal on the stack: the dialog and its sample are gone once exec returns.
    Frm_AsientosModelo vista(registro, padre);
    vista.exec();
}

void Frm_AsientosModelo::leerEntrada(std::size_t i) {
    const Entrada& e = definicionEntradas()[i];
    QLineEdit* campo = entradas_[i];
    // leer gives no value when the text does not parse with this entry's number of decimals.
    const std::optional<qint64> valor = AsientosModelo::leer(campo->text(), e.decimales);
    QPalette paleta = campo->palette();
    if (!valor) {
        // The entries keep the last valid value; the field says why it was not taken.
        paleta.setColor(QPalette::Text, Frm_RevisionCuentas::ColorError);
        campo->setPalette(paleta);
        campo->setToolTip(e.decimales == 2 ? QStringLiteral("Escriba un importe como 1.234,56")
                                           : QStringLiteral("Escriba un porcentaje como 10,5"));
        return;
    }
    // Restores the dialog's own text color, undoing the error color left by an earlier bad entry.
    paleta.setColor(QPalette::Text, palette().color(QPalette::Text));
    campo->setPalette(paleta);
    campo->setToolTip(QString());
    datos_.*e.valor = *valor;
    // Rewrites the accepted value in the standard format, e.g. a rate typed loosely comes back
    // with its 4 decimals.
    campo->setText(e.decimales == 2 ? AsientosModelo::dinero(*valor) : AsientosModelo::tasa(*valor));
    calcular();
}

bool Frm_AsientosModelo::calcular() {
    // The entries and the earlier-version lines are rebuilt first; describir then reads the chart
    // of accounts and is the only step here whose ErrorEjecucion is caught.
    asientos_ = AsientosModelo::armar(registro_, datos_, chkNotas_->isChecked());
    anteriores_ = AsientosModelo::versionAnterior(registro_);
    try {
        AsientosModelo::describir(registro_, asientos_, anteriores_);
    } catch (const base::ErrorEjecucion& e) {
        // On a chart error the list shows a single spanning error row and printing stays disabled
        // until a later recompute succeeds.
        lista_->clear();
        auto* fila = new QTreeWidgetItem(lista_);
        // The error text passes through data::ocultarClaves before it is shown.
        fila->setText(Cuenta, QStringLiteral("No se pudo leer el plan de cuentas: ") + data::ocultarClaves(e.descripcion()));
        fila->setForeground(Cuenta, Frm_RevisionCuentas::ColorError);
        fila->setFirstColumnSpanned(true);
        cmdImprimir_->setEnabled(false);
        return false;
    }
    cmdImprimir_->setEnabled(true);
    mostrarAsientos();
    return true;
}

void Frm_AsientosModelo::mostrarAsientos() {
    // The tree is rebuilt from scratch on every recompute.
    lista_->clear();
    for (const AsientoModelo& a : asientos_) {
        auto* cabecera = new QTreeWidgetItem(lista_);
        cabecera->setText(Cuenta, a.titulo);
        cabecera->setFirstColumnSpanned(true);
        negrita(cabecera);
        for (const LineaModelo& l : a.lineas) filaDeLinea(cabecera, l);
        // Totals row per entry; balance is an exact comparison of the debit and credit totals,
        // held as whole cents in qint64, so no rounding can hide a one-cent difference.
        auto* total = new QTreeWidgetItem(cabecera);
        total->setText(Concepto, QStringLiteral("Totales"));
        total->setText(Debe, AsientosModelo::dinero(a.totalDebe()));
        total->setText(Haber, AsientosModelo::dinero(a.totalHaber()));
        total->setText(Problema, a.totalDebe() == a.totalHaber() ? QStringLiteral("Balanceado")
                                                                 : QStringLiteral("No balancea"));
        total->setTextAlignment(Debe, Qt::AlignRight | Qt::AlignVCenter);
        total->setTextAlignment(Haber, Qt::AlignRight | Qt::AlignVCenter);
        negrita(total);
    }
    // The earlier-version group is always added, even when there are no such lines.
    auto* anteriores = new QTreeWidgetItem(lista_);
    anteriores->setText(Cuenta, QStringLiteral("Cuentas de la versión anterior (no intervienen en estos asientos)"));
    anteriores->setFirstColumnSpanned(true);
    negrita(anteriores);
    for (const LineaModelo& l : anteriores_) filaDeLinea(anteriores, l);
    lista_->expandAll();
    // Long names and captions are cut (the tool tip has them): the problem must show.
    for (int c = 0; c < Problema; ++c) {
        lista_->resizeColumnToContents(c);
        if (c == Descripcion || c == Concepto) lista_->setColumnWidth(c, std::min(lista_->columnWidth(c), 260));
    }
}

bool Frm_AsientosModelo::imprimir(const QString& archivo) {
    EncabezadoModelo encabezado;
    // The company's name and CUIT head the page; without them the page just goes without.
    try {
        // Either read may throw; the empty catch lets printing go on with whatever was read, so a
        // failure on the CUIT still keeps the name.
        encabezado.empresa = sesion::Cfg(QStringLiteral("nombre")).trimmed();
        encabezado.cuit = sesion::Cfg(QStringLiteral("CUIT")).trimmed();
    } catch (const base::ErrorEjecucion&) {
    }
    encabezado.notasDeCredito = chkNotas_->isChecked();
    QString error;
    // On failure imprimirAsientosModelo fills `error`, which is shown together with the note that
    // the previous file was left as it was.
    if (!imprimirAsientosModelo(encabezado, asientos_, anteriores_, archivo, &error)) {
        ui::mensaje(error + QStringLiteral("\r\nEl archivo anterior, si había uno, quedó como estaba."),
                    ui::estilo::Exclamacion, QStringLiteral("Aviso al Operador..."));
        return false;
    }
    ui::mensaje(QStringLiteral("Se escribió ") + QDir::toNativeSeparators(archivo), ui::estilo::Informacion,
                QStringLiteral("Aviso al Operador..."));
    return true;
}

void Frm_AsientosModelo::elegirArchivoEImprimir() {
    // The last folder is kept only in this dialog, so a new dialog starts again from the home
    // folder.
    const QString carpeta = ultimaCarpeta_.isEmpty() ? QDir::homePath() : ultimaCarpeta_;
    QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir asientos modelo"),
                                                QDir(carpeta).filePath(QStringLiteral("asientos_modelo.pdf")),
                                                QStringLiteral("Documentos PDF (*.pdf)"));
    // An empty path means the user cancelled the save dialog.
    if (ruta.isEmpty()) return;
    // Case-insensitive check: "informe" becomes "informe.pdf", while "INFORME.PDF" is kept as
    // typed.
    if (!ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) ruta += QStringLiteral(".pdf");
    ultimaCarpeta_ = QFileInfo(ruta).absolutePath();
    imprimir(ruta);
}

}  // namespace vatparams
