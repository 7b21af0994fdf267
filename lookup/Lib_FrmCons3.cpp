// The list lookup dialog: load steps, columns, rows, search boxes, keys and results.
#include "lookup/Lib_FrmCons3.h"

#include "data/DB_Dll.h"
#include "lookup/ArchivoAnchos.h"
#include "lookup/ExtrasArticulos.h"
#include "lookup/GanchosArticulos.h"
#include "lookup/Twips.h"
#include "platform/base/Comillas.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "suitelib/ClsUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <utility>

namespace lookup {

namespace {

// A cell's text. Flags read as the suite's Spanish programs write them.
QString textoCelda(const base::Variante& v) {
    // Booleans read "Verdadero" or "Falso". Every other value goes through aTexto.
    if (v.tipo() == base::Variante::Tipo::Logico) return v.aLogico() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    return v.aTexto();
}

// Design-time sizes, in twips.
constexpr int AltoInicial = 6000;
// Sizes convert through aPixeles for this dialog. At 96 dots per inch, 15 twips make a pixel, so
// 8000 × 6000 twips is about 533 × 400 pixels.
constexpr int AnchoInicial = 8000;
constexpr int AltoBarraBotones = 600;
constexpr int AltoBoton = 375;
constexpr int AnchoBotonAceptar = 1215;
constexpr int AnchoBotonCancelar = 1215;
constexpr int AnchoBotonNueva = 1575;
constexpr int AltoBarraDesplazamiento = 255;

// Key codes and shift bits of the suite's key events.
namespace tecla {
// These are the Windows virtual-key codes that codigoTecla produces for Qt keys.
constexpr int Retroceso = 8;
constexpr int Enter = 13;
constexpr int Espacio = 32;
constexpr int RePag = 33;
constexpr int AvPag = 34;
constexpr int Arriba = 38;
constexpr int Abajo = 40;
constexpr int Insertar = 45;
constexpr int Suprimir = 46;
constexpr int F5 = 116;
constexpr int F12 = 123;
// The Shift bit of estadoShift. Shift together with Ctrl or Alt gives a different value.
constexpr int ConShift = 1;
}  // namespace tecla


// Name of the dynamic property holding each search box's column name. Encolumnar sets it and F5
// reads it to build the new condition.
const QString& propiedadCampo() {
    static const QString nombre = QStringLiteral("Campo");
    return nombre;
}

suitelib::ClsUtil& util() {
    return suitelib::ClsUtil::compartido();
}

// The suite's key code of a key press (0 for keys it has no code for).
int codigoTecla(const QKeyEvent* e) {
    const int k = e->key();
    // Qt's values for A–Z and 0–9 equal their ASCII codes, which are also the suite's codes.
    // Keypad digits map to 96–105. F1–F24 map to 112–135; for example F5 gives 112 + 4 = 116 and
    // F12 gives 123.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return tecla::Retroceso;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return tecla::Enter;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return tecla::Espacio;
    case Qt::Key_PageUp: return tecla::RePag;
    case Qt::Key_PageDown: return tecla::AvPag;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return tecla::Arriba;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return tecla::Abajo;
    case Qt::Key_Insert: return tecla::Insertar;
    case Qt::Key_Delete: return tecla::Suprimir;
    default: return 0;
    }
}

// Shift adds 1, Ctrl 2 and Alt 4. Shift+Insert gives 1, while Ctrl+Shift+Insert gives 3 and is not
// taken as a quantity key.
int estadoShift(const QKeyEvent* e) {
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

// The character a typed key adds to a search box: letters and digits, the keypad's
// digits as digits. Function keys add nothing.
QString caracterDeTecla(int codigo) {
    // Codes 48–57 are digits and 65–90 are upper-case letters. Keypad codes 96–105 become digits,
    // so 97 gives "1".
    if (codigo >= 48 && codigo <= 57) return QString(QChar(codigo));
    if (codigo >= 65 && codigo <= 90) return QString(QChar(codigo));
    if (codigo >= 96 && codigo <= 105) return QString(QChar('0' + codigo - 96));
    return {};
}

bool contiene(const QString& texto, const QString& buscado) {
    return texto.contains(buscado, Qt::CaseInsensitive);
}

// The builder hands the article view over as VT_MA_ARTICULOS: it is the same table.
bool esSentenciaDeArticulos(const QString& sql) {
    return contiene(sql, QStringLiteral("V_MA_ARTICULOS")) || contiene(sql, QStringLiteral("VT_MA_ARTICULOS")) ||
           contiene(sql, QStringLiteral("STK_MA_ARTICULOS"));
}

// The word after the first "from": the table the width file keys on.
QString tablaDeSentencia(const QString& sql) {
    // Example: "SELECT TOP 10 a FROM T  with(nolock) " finds "FROM". The space search starts one
    // past the space after it, so the text between gives " T", trimmed to "T". With no later
    // space, the rest of the text is taken.
    const qsizetype p = sql.indexOf(QStringLiteral("from"), 0, Qt::CaseInsensitive);
    if (p < 0) return {};
    const qsizetype q = sql.indexOf(QLatin1Char(' '), p + 5);
    const qsizetype desde = p + 4;
    return sql.mid(desde, q < 0 ? -1 : q - desde).trimmed();
}

}  // namespace

// The hooks exist before the controls are built. The dialog then starts at its design size.
Lib_FrmCons3::Lib_FrmCons3(QWidget* padre) : QDialog(padre), ganchos_(GanchosArticulos::crear()) {
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    crearControles();
    resize(aPixeles(AnchoInicial), aPixeles(AltoInicial));
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

int Lib_FrmCons3::aPixeles(double twips) const {
    return Twips(this).aPixeles(twips);
}

double Lib_FrmCons3::aTwips(int pixeles) const {
    return Twips(this).aTwips(pixeles);
}

// A negative width is clamped to 0.
void Lib_FrmCons3::fijarAncho(double twips) {
    resize(std::max(0, aPixeles(twips)), height());
}

void Lib_FrmCons3::crearControles() {
    // picFields_ holds the search boxes and the list, so HScroll1_Change moves them together.
    picFields_ = new QWidget(this);
    picFields_->setObjectName(QStringLiteral("picFields"));

    listView1_ = new QTreeView(picFields_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setModel(&modelo_);
    listView1_->setRootIsDecorated(false);
    listView1_->setItemsExpandable(false);
    listView1_->setUniformRowHeights(true);
    listView1_->setAllColumnsShowFocus(true);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->header()->setSectionsMovable(false);
    listView1_->header()->setStretchLastSection(false);
    listView1_->header()->setSectionsClickable(true);
    // The filter routes list key presses to ListView1_KeyDown and F12 to the hooks.
    listView1_->installEventFilter(this);
    connect(listView1_->header(), &QHeaderView::sectionClicked, this,
            [this](int columna) { ListView1_ColumnClick(columna); });
    // The search boxes realign whenever a column is resized or the list scrolls sideways.
    connect(listView1_->header(), &QHeaderView::sectionResized, this, [this] { alinearBusquedas(); });
    connect(listView1_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alinearBusquedas(); });
    connect(listView1_, &QAbstractItemView::doubleClicked, this, [this] { CmdAceptar_Click(); });

    crearCmbSearch(0);
    // The list starts just below the first search box.
    listView1_->move(0, cmbSearch_[0]->sizeHint().height());

    hScroll1_ = new QScrollBar(Qt::Horizontal, this);
    hScroll1_->setObjectName(QStringLiteral("HScroll1"));
    hScroll1_->resize(hScroll1_->width(), aPixeles(AltoBarraDesplazamiento));
    connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });

    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->resize(aPixeles(AnchoInicial), aPixeles(AltoBarraBotones));
    // Buttons are neither default nor auto-default, so no button takes Enter on its own. Their
    // keys also pass through the filter, so F12 works from them. Each button is centred in the
    // bar: (600 − 375) / 2 twips from its top.
    auto boton = [this](const char* nombre, const QString& texto, int ancho) {
        auto* b = new QPushButton(texto, frame1_);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setGeometry(0, (aPixeles(AltoBarraBotones) - aPixeles(AltoBoton)) / 2, aPixeles(ancho), aPixeles(AltoBoton));
        b->installEventFilter(this);
        return b;
    };
    cmdAceptar_ = boton("CmdAceptar", QStringLiteral("&Aceptar"), AnchoBotonAceptar);
    cmdCancelar_ = boton("CmdCancelar", QStringLiteral("&Cancelar"), AnchoBotonCancelar);
    cmdNueva_ = boton("CmdNueva", QStringLiteral("&Nueva Busqueda"), AnchoBotonNueva);
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar_, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(cmdNueva_, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
}

// A new box takes the first box's size and follows the last box in tab order. The filter goes on
// the editable box's line edit too, because that edit receives the typing.
QComboBox* Lib_FrmCons3::crearCmbSearch(int indice) {
    auto* c = new QComboBox(picFields_);
    c->setObjectName(QStringLiteral("CmbSearch_%1").arg(indice));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    c->installEventFilter(this);
    if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    // Every change of the text searches the column at once and selects the first match.
    connect(c, &QComboBox::editTextChanged, this, [this, indice] { CmbSearch_Change(indice); });
    connect(c, &QComboBox::activated, this, [this, indice] { CmbSearch_Change(indice); });
    if (!cmbSearch_.empty()) {
        c->resize(cmbSearch_[0]->size());
        setTabOrder(cmbSearch_.back(), c);
    }
    cmbSearch_.push_back(c);
    return c;
}

QComboBox* Lib_FrmCons3::CmbSearch(int indice) const {
    return indice >= 0 && indice < cantidadCmbSearch() ? cmbSearch_[static_cast<std::size_t>(indice)] : nullptr;
}

void Lib_FrmCons3::setVisible(bool visible) {
    // Form_Load runs only on the first show. exec shows the dialog, so loading happens inside exec
    // unless prepararOpciones already loaded it.
    if (visible && !cargado_) Form_Load();
    QDialog::setVisible(visible);
}

// ---- Load ----------------------------------------------------------------------

void Lib_FrmCons3::Form_Load() {
    // Set before the steps, so a load that fails is not tried again on the next show.
    cargado_ = true;
    pasosDeCarga();
}

// Used by the first show, by F5 and by Nueva Busqueda. Each reload starts over from clearing the
// rows and ends with the widths and the form preparation.
void Lib_FrmCons3::pasosDeCarga() {
    const std::vector<base::Paso> pasos = {
        [this] { EsArticulos = contiene(SQL, QStringLiteral("articulos")); },
        [this] {
            Valores = QStringList();
            Cantidades = QStringList();
            modelo_.limpiarFilas();
            QFont letra = listView1_->font();
            letra.setBold(true);
            letra.setPointSize(10);
            listView1_->setFont(letra);
        },
        [this] {
            // An empty statement, as an options list has, only prepares the form and ends the
            // remaining steps here.
            if (!SQL.trimmed().isEmpty()) return;
            util().PrepararFormulario(this, false);
            base::salirDePasos();
        },
        [this] { SQL += QLatin1Char(' '); },
        [this] { tablaConsulta_ = tablaDeSentencia(SQL); },
        [this] {
            // SQLOriginal is kept from the first load only, so Nueva Busqueda can return to the
            // statement without F5 conditions. SQLBase follows every load.
            if (SQLOriginal.isEmpty()) SQLOriginal = SQL;
            SQLBase = SQL;
        },
        [this] { abrirResultado(); },
        [this] { modelo_.establecerMarcable(CheckBoxes); },
        [this] { Encolumnar(); },
        [this] { Leer(); },
        [this] { ajustarAnchosAlContenido(); },
        [this] {
            // OrdenarPorLwv holds when the statement had no ORDER BY. ordenada_ stays set
            // afterwards, so later reloads keep the order the user chose by clicking.
            if (OrdenarPorLwv) {
                ordenada_ = true;
                sentidoOrden_ = Qt::AscendingOrder;
            }
            ordenarSiCorresponde();
            if (modelo_.cantidadFilas() > 0) seleccionarFila(0);
        },
        [this] {
            // Setting the text fires the first box's search, which selects the first match.
            // seleccionarValorInicial runs next, so an initial value overrides that match.
            if (!FiltroInicial.trimmed().isEmpty()) cmbSearch_[0]->setEditText(FiltroInicial);
        },
        [this] { seleccionarValorInicial(); },
        [this] {
            // The rows are already copied into the model, so the recordset is closed and released
            // here.
            data::DB_Dll::compartido().CierraRecordset(resultado_);
            resultado_ = ado::Recordset();
        },
        [this] { CargarAnchos(); },
        [this] { CalcularAncho(); },
        [this] { util().PrepararFormulario(this, false); },
    };
    base::ejecutarPasos(pasos, suitelib::decisorManejarError(QStringLiteral("FORM_LOAD")));
    // A load that stopped half-way does not keep the result open.
    if (resultado_.State() != ado::adStateClosed) {
        data::DB_Dll::compartido().CierraRecordset(resultado_);
        resultado_ = ado::Recordset();
    }
}

void Lib_FrmCons3::abrirResultado() {
    resultado_ = ado::Recordset();
    // A forward-only, read-only recordset. Rows are read once, in order, by Leer.
    data::DB_Dll::compartido().AbrirRecordset(SQL, resultado_, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly,
                                              ado::adCmdUnspecified, true);
}

void Lib_FrmCons3::ordenarSiCorresponde() {
    if (!ordenada_) return;
    modelo_.sort(columnaOrden_, sentidoOrden_);
    listView1_->header()->setSortIndicatorShown(true);
    listView1_->header()->setSortIndicator(columnaOrden_, sentidoOrden_);
}

// Width in characters: the declared size, or 12 for currency and numeric columns, capped at 60.
// Example: varchar(100) gives 60. With "@10", columns outside article statements get 10 more, so
// that one gives 70 and a money column 22. Article statements take their headings from the hooks.
void Lib_FrmCons3::Encolumnar() {
    try {
        const ado::Fields campos = resultado_.Fields();
        const int n = campos.Count();
        const bool articulos = esSentenciaDeArticulos(SQL);
        const bool ancho10 = ValoresDefault.compare(QStringLiteral("@10"), Qt::CaseInsensitive) == 0;
        const QFontMetrics medida(font());
        QStringList encabezados;
        std::vector<int> anchos;
        for (int g = 0; g < n; ++g) {
            const ado::Field campo = campos.Item(g);
            double x = campo.DefinedSize();
            if (campo.Type() == ado::adCurrency || campo.Type() == ado::adNumeric) x = 12;
            // There is one search box per column, created as needed and tagged with the column's
            // name.
            QComboBox* caja = g < cantidadCmbSearch() ? cmbSearch_[static_cast<std::size_t>(g)] : crearCmbSearch(g);
            caja->setProperty(propiedadCampo().toUtf8().constData(), campo.Name());
            caja->setVisible(true);
            x = std::min(x, 60.0);
            QString encabezado = campo.Name();
            if (articulos)
                encabezado = ganchos_->Encabezado(*this, campo.Name());
            else if (ancho10)
                x += 10;
            encabezados.append(encabezado);
            anchos.push_back(medida.horizontalAdvance(QString(static_cast<int>(std::lround(x)), QLatin1Char('X'))));
        }
        // Surplus boxes are hidden, except box 0, which an options list uses as well.
        for (int g = n; g < cantidadCmbSearch(); ++g)
            if (g > 0) cmbSearch_[static_cast<std::size_t>(g)]->setVisible(false);
        // The headings are set only after every column is read, so a failure keeps the previous
        // headings.
        modelo_.establecerEncabezados(encabezados);
        for (int g = 0; g < n; ++g) listView1_->header()->resizeSection(g, anchos[static_cast<std::size_t>(g)]);
    } catch (const base::ErrorEjecucion& e) {
        ui::mensaje(e.descripcion(), ui::estilo::SoloAceptar);
    }
}

void Lib_FrmCons3::Leer() {
    // An empty result is at BOF, so no rows are added.
    if (resultado_.BOF()) return;
    std::vector<ModeloFilas::Fila> filas;
    // Rows read before a failure stay in the list.
    struct Volcado {
        ModeloFilas& modelo;
        std::vector<ModeloFilas::Fila>& filas;
        // The destructor hands the rows to the model even when an error leaves the loop.
        ~Volcado() { modelo.agregarFilas(std::move(filas)); }
    } volcado{modelo_, filas};

    const ado::Fields campos = resultado_.Fields();
    const int n = campos.Count();
    std::vector<ado::Field> columnas;
    columnas.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) columnas.push_back(campos.Item(k));
    // Counts the rows left from the current position. A count of zero or less reserves nothing.
    const long quedan = resultado_.RecordCount() - std::max(0L, resultado_.AbsolutePosition() - 1);
    if (quedan > 0) filas.reserve(static_cast<std::size_t>(quedan));
    while (!resultado_.adoEOF()) {
        base::Variante color = QString();
        if (EsArticulos) {
            try {
                // A colour that fails with "element not found" (for example a missing stock
                // column) leaves the row plain. Other errors propagate.
                color = ganchos_->ColorStock(*this, resultado_);
            } catch (const base::ErrorEjecucion& e) {
                if (e.numero() != base::errores::ElementoNoEncontrado) throw;
                color = QString();
            }
        }
        ModeloFilas::Fila fila;
        fila.celdas.reserve(n);
        // The first column is only trimmed. The other columns are aligned right by AlinearDerecha.
        fila.celdas.append(util().ValorSinNulo(columnas[0].Value()).aTexto().trimmed());
        if (CheckBoxes) {
            try {
                // A row starts checked when ValoresDefault contains its returned value,
                // case-insensitively. For example, "A1,B2" checks the row with code B2. A missing
                // CampoDevuelto column leaves the row unchecked.
                const QString valor = util().ValorSinNulo(campos.Item(CampoDevuelto).Value()).aTexto().trimmed();
                fila.marcada = !ValoresDefault.isEmpty() && contiene(ValoresDefault, valor);
            } catch (const base::ErrorEjecucion& e) {
                if (e.numero() != base::errores::ElementoNoEncontrado) throw;
            }
        }
        for (int k = 1; k < n; ++k)
            fila.celdas.append(util().AlinearDerecha(textoCelda(util().ValorSinNulo(columnas[static_cast<std::size_t>(k)].Value()))));
        try {
            ganchos_->PintarFila(*this, fila, color);
        } catch (const base::ErrorEjecucion&) {
            // A row that cannot be painted stays plain.
        }
        filas.push_back(std::move(fila));
        resultado_.MoveNext();
    }
}

// ---- Widths and layout -----------------------------------------------------------

void Lib_FrmCons3::ajustarAnchosAlContenido() {
    // The widths from the column sizes fit the data's declared size, not its text: a flag
    // column one letter wide cuts its heading and its cells. Widen each column to its
    // heading and to its widest cell among the first rows, up to the widest a column gets.
    QHeaderView* cabecera = listView1_->header();
    const QFontMetrics medidaCelda(listView1_->font());
    const QFontMetrics medidaCabecera(cabecera->font());
    const int margenCelda = 2 * listView1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listView1_) + 8;
    const int margenCabecera = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera) +
                               cabecera->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, cabecera) + 4;
    // The cap is ColumnaMasAncha letters X wide. Only the first FilasMedidas rows are measured,
    // and measuring stops once a column reaches the cap.
    const int limite = medidaCelda.horizontalAdvance(QString(ColumnaMasAncha, QLatin1Char('X')));
    const int filas = std::min(modelo_.cantidadFilas(), FilasMedidas);
    for (int c = 0; c < modelo_.columnCount(); ++c) {
        int ancho = medidaCabecera.horizontalAdvance(modelo_.encabezados().value(c)) + margenCabecera;
        for (int f = 0; f < filas && ancho < limite; ++f)
            ancho = std::max(ancho, medidaCelda.horizontalAdvance(modelo_.texto(f, c).trimmed()) + margenCelda);
        ancho = std::min(ancho, limite);
        // Only widens a column: widths taken from the column sizes are never reduced here.
        if (ancho > cabecera->sectionSize(c)) cabecera->resizeSection(c, ancho);
    }
}

void Lib_FrmCons3::CalcularAncho() {
    QHeaderView* cabecera = listView1_->header();
    const int n = modelo_.columnCount();
    double total = 0;
    // Widths are summed in twips. Example: a total of 10000 makes the list 10360 twips wide and
    // the scrollbar maximum (10360 + 480) × 0.6 = 6504. Above 32700 the maximum is fixed at 32700.
    for (int i = 0; i < n; ++i) total += aTwips(cabecera->sectionSize(i));
    alinearBusquedas();

    listView1_->resize(aPixeles(total + 360), listView1_->height());
    const double anchoContenedor = std::round(total) + 360;
    picFields_->resize(aPixeles(anchoContenedor), picFields_->height());
    hScroll1_->resize(aPixeles(total), hScroll1_->height());
    hScroll1_->setMaximum(anchoContenedor > 32700 ? 32700
                                                  : static_cast<std::int16_t>((anchoContenedor + 480) * 0.6));

    // Without a screen, the limit is never reached.
    const double anchoPantalla = screen() ? aTwips(screen()->geometry().width()) : 1e9;
    const double anchoLista = aTwips(listView1_->width());
    // The dialog is the list plus 280 twips, unless the list plus 360 reaches the screen width;
    // then it is the screen less 480.
    const double anchoDialogo = anchoLista + 360 >= anchoPantalla ? anchoPantalla - 480 : anchoLista + 280;
    fijarAncho(anchoDialogo);
}

// Each search box over its column, less a small gap, following the list's own scrolling.
void Lib_FrmCons3::alinearBusquedas() {
    QHeaderView* cabecera = listView1_->header();
    const int n = std::min(modelo_.columnCount(), cantidadCmbSearch());
    const int desplazamiento = listView1_->horizontalScrollBar()->value();
    // The list's position and frame, minus the horizontal scroll offset, so the boxes follow
    // scrolled columns. Each box is 50 twips narrower than its column.
    const int origen = listView1_->x() + listView1_->frameWidth() - desplazamiento;
    for (int i = 0; i < n; ++i) {
        QComboBox* caja = cmbSearch_[static_cast<std::size_t>(i)];
        caja->move(origen + cabecera->sectionPosition(i), 0);
        caja->resize(std::max(0, cabecera->sectionSize(i) - aPixeles(50)), caja->height());
    }
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    Form_Resize();
}

void Lib_FrmCons3::Form_Resize() {
    const double alto = aTwips(height());
    const double ancho = aTwips(width());
    const double altoBarra = aTwips(frame1_->height());
    // A step whose size comes out negative is left out, as a failing step would be.
    auto paso = [](double valor, auto aplicar) {
        if (valor >= 0) aplicar(valor);
    };
    // Example: height 6000 and bar 600 twips give a container of 6000 − 600 − 480 = 4920, a list
    // of 4920 − 600 − 600 = 3720, and the bar top at 6000 − 600 − 420 = 4980.
    const double altoContenedor = alto - altoBarra - 480;
    paso(altoContenedor, [&](double v) { picFields_->resize(picFields_->width(), aPixeles(v)); });
    paso(altoContenedor - altoBarra - 600, [&](double v) { listView1_->resize(listView1_->width(), aPixeles(v)); });
    paso(ancho - 120, [&](double v) { picFields_->resize(aPixeles(v), picFields_->height()); });
    paso(aTwips(picFields_->width()) - 20, [&](double v) { listView1_->resize(aPixeles(v), listView1_->height()); });
    paso(alto - altoBarra - 420, [&](double v) { frame1_->setGeometry(0, aPixeles(v), width(), frame1_->height()); });
    paso(altoContenedor - aTwips(hScroll1_->height()) - 120,
         [&](double v) { hScroll1_->move(hScroll1_->x(), aPixeles(v)); });
    paso(ancho - 120, [&](double v) { hScroll1_->resize(aPixeles(v), hScroll1_->height()); });

    const int anchoBarra = frame1_->width();
    cmdAceptar_->move(aPixeles(100), cmdAceptar_->y());
    // Aceptar sits 100 twips from the left and Cancelar is centred.
    cmdCancelar_->move((anchoBarra - cmdCancelar_->width()) / 2, cmdCancelar_->y());
    // Placed by its own width: the wider button would otherwise run past the right edge.
    cmdNueva_->move(anchoBarra - (cmdNueva_->width() + aPixeles(150)), cmdNueva_->y());
    // With Nueva Busqueda hidden (option lists), Cancelar goes to the right edge. If both buttons
    // plus 400 twips do not fit, Aceptar is halved and Cancelar takes its width.
    if (cmdNueva_->isHidden()) {
        if (cmdAceptar_->width() + cmdCancelar_->width() + aPixeles(400) > anchoBarra) {
            cmdAceptar_->resize(cmdAceptar_->width() / 2, cmdAceptar_->height());
            cmdCancelar_->resize(cmdAceptar_->width(), cmdCancelar_->height());
            cmdAceptar_->move(aPixeles(100), cmdAceptar_->y());
            cmdCancelar_->move(anchoBarra - (cmdCancelar_->width() + aPixeles(150)), cmdCancelar_->y());
            cmdNueva_->move(cmdCancelar_->x(), cmdNueva_->y());
        } else {
            cmdCancelar_->move(anchoBarra - (cmdCancelar_->width() + aPixeles(150)), cmdCancelar_->y());
        }
    }
}

void Lib_FrmCons3::HScroll1_Change(int valor) {
    // The scroll value, in twips, shifts the boxes and the list left together.
    picFields_->move(-aPixeles(valor), picFields_->y());
}

void Lib_FrmCons3::CargarAnchos() {
    // Widths for Stk_ma_articulos are kept under VT_MA_ARTICULOS.
    if (tablaConsulta_.compare(QStringLiteral("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
        tablaConsulta_ = QStringLiteral("VT_MA_ARTICULOS");
    const QString ruta = ArchivoAnchos::ruta();
    if (!QFile::exists(ruta)) return;
    QHeaderView* cabecera = listView1_->header();
    // Each saved line holds widths in twips, each ended by "|"; "1200|800|" sizes the first two
    // columns. Parsing stops at the first piece without a bar. Lines for the same table apply in
    // order, so later ones override earlier ones.
    for (QString anchos : ArchivoAnchos::anchosGuardados(ruta, tablaConsulta_)) {
        for (int i = 0; i < modelo_.columnCount(); ++i) {
            const qsizetype barra = anchos.indexOf(QLatin1Char('|'));
            if (barra < 0) break;
            const int ancho = aPixeles(util().TextoAMoneda(anchos.left(barra)).aDoble());
            cabecera->resizeSection(i, ancho);
            if (QComboBox* caja = CmbSearch(i)) {
                caja->move(listView1_->x() + listView1_->frameWidth() + cabecera->sectionPosition(i), 0);
                caja->resize(ancho, caja->height());
            }
            anchos = anchos.mid(barra + 1);
        }
    }
}

void Lib_FrmCons3::GrabarAnchos() {
    QList<int> anchos;
    for (int i = 0; i < modelo_.columnCount(); ++i)
        anchos.append(static_cast<int>(std::lround(aTwips(listView1_->header()->sectionSize(i)))));
    ArchivoAnchos::grabar(ArchivoAnchos::ruta(), ArchivoAnchos::rutaAuxiliar(), tablaConsulta_, anchos);
}

// ---- The builder's side ----------------------------------------------------------

void Lib_FrmCons3::seleccionarValorInicial() {
    const QString buscado = ValorInicial.trimmed();
    if (buscado.isEmpty()) return;
    // IndiceColumna is 1-based, and 0 means no column has that heading. The first row whose
    // trimmed cell matches, case-insensitively, is selected.
    const int c = IndiceColumna(CampoDevuelto);
    if (c < 1) return;
    for (int r = 0; r < modelo_.cantidadFilas(); ++r) {
        if (textoDeCelda(r, c).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) {
            seleccionarFila(r);
            return;
        }
    }
}

void Lib_FrmCons3::configurar(const ConfiguracionConsulta& c) {
    // Only copies the settings. Nothing is read until the dialog is shown.
    StkNivel1 = c.stkNivel1;
    StkNivel2 = c.stkNivel2;
    StkNivel3 = c.stkNivel3;
    StkNivel4 = c.stkNivel4;
    MuestraStock = c.muestraStock;
    CfgUsaConsultaLIKE = c.usaConsultaLike;
    OrdenarPorLwv = c.ordenarPorLwv;
    FiltroInicial = c.filtroInicial;
    ValorInicial = c.valorInicial;
    CampoBusqueda = c.campoBusqueda;
    SQL = c.sql;
    gConnString = c.gConnString;
    CampoDevuelto = c.campoDevuelto;
    CheckBoxes = c.checkBoxes;
    UsaCantidades = c.usaCantidades;
    ValoresDefault = c.valoresDefault;
    CmpsDevueltos = c.cmpsDevueltos;
}

ResultadoConsulta Lib_FrmCons3::tomarResultado() {
    // The exchanges leave Valores and Cantidades empty, so a second call gets none. ValorDevuelto
    // is copied and kept.
    ResultadoConsulta r{ValorDevuelto, std::exchange(Valores, std::nullopt), std::exchange(Cantidades, std::nullopt)};
    CampoDevuelto.clear();
    return r;
}

void Lib_FrmCons3::prepararOpciones(const QString& titulo, const QStringList& opciones, bool marcas) {
    // An empty statement makes Form_Load stop at its empty-statement step. cargado_ is then set,
    // so showing the dialog does not load it again.
    SQL.clear();
    Form_Load();
    setWindowTitle(titulo);
    CmdNueva()->hide();
    OrdenarPorLwv = true;
    gConnString.clear();
    // The title is both the only heading and the returned field, so aceptar finds the single
    // column by name.
    CampoDevuelto = titulo;
    CheckBoxes = marcas;
    modelo_.establecerMarcable(marcas);

    const int anchoLista = listView1_->width();
    CmbSearch(0)->resize(anchoLista, CmbSearch(0)->height());
    modelo_.establecerEncabezados({titulo});
    listView1_->header()->resizeSection(0, anchoLista);

    // A single option gives an empty list, as the suite's menus always did.
    if (opciones.size() > 1) {
        std::vector<ModeloFilas::Fila> filas;
        for (const QString& opcion : opciones) {
            ModeloFilas::Fila f;
            if (marcas) {
                // A marked option's first character is its initial mark: "1Rojo" is checked as
                // "Rojo", and "0Azul" is unchecked as "Azul".
                f.marcada = opcion.left(1) == QLatin1String("1");
                f.celdas.append(opcion.mid(1));
            } else {
                f.celdas.append(opcion);
            }
            filas.push_back(std::move(f));
        }
        modelo_.agregarFilas(std::move(filas));
    }

    qsizetype largo = titulo.size();
    if (opciones.size() > 1)
        for (const QString& opcion : opciones) largo = std::max(largo, opcion.size());
    // 120 twips per character of the longest text. A title of 10 characters with options of up to
    // 25 gives 3000 twips, capped at the screen width.
    const double ancho = static_cast<double>(largo) * 120;
    const QScreen* pantalla = screen();
    const double anchoPantalla = pantalla ? aTwips(pantalla->geometry().width()) : ancho + 1;
    fijarAncho(ancho < anchoPantalla ? ancho : anchoPantalla);
    update();
}

void Lib_FrmCons3::Form_Unload() {
    try {
        // Errors while saving or clearing are shown as a critical message, so unloading itself
        // does not fail.
        if (GrabarCfg) GrabarAnchos();
        modelo_.limpiarFilas();
    } catch (const base::ErrorEjecucion& e) {
        ui::mensaje(e.descripcion(), ui::estilo::Critico, QStringLiteral("Aviso al Operador"));
    }
}

// ---- Searching -----------------------------------------------------------------

long Lib_FrmCons3::Busqueda(int Clave, const QString& QueValor) const {
    // 1-based row. CmbSearch_Change treats only results above 0 as a row.
    return modelo_.buscar(Clave, QueValor) + 1;
}

short Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    // Headings and name are compared trimmed and case-insensitively. The result is 1-based, or 0
    // when nothing matches.
    const QString buscada = Columna.trimmed();
    const QStringList& encabezados = modelo_.encabezados();
    for (int i = 0; i < encabezados.size(); ++i)
        if (encabezados.at(i).trimmed().compare(buscada, Qt::CaseInsensitive) == 0) return static_cast<short>(i + 1);
    return 0;
}

int Lib_FrmCons3::filaSeleccionada() const {
    const QModelIndexList filas = listView1_->selectionModel()->selectedRows();
    return filas.isEmpty() ? -1 : filas.first().row();
}

void Lib_FrmCons3::seleccionarFila(int fila) {
    const QModelIndex indice = modelo_.index(fila, 0);
    listView1_->setCurrentIndex(indice);
    listView1_->scrollTo(indice);
}

void Lib_FrmCons3::CmbSearch_Change(int indice) {
    try {
        // The typed text is trimmed before the search. A failing search leaves the selection as it
        // was.
        const long r = Busqueda(indice, CmbSearch(indice)->currentText().trimmed());
        if (r > 0) seleccionarFila(static_cast<int>(r - 1));
    } catch (const base::ErrorEjecucion&) {
    }
}

void Lib_FrmCons3::CmbSearch_GotFocus(int indice) {
    QComboBox* caja = CmbSearch(indice);
    QPalette paleta = caja->palette();
    // Cyan while focused and white once the focus leaves. busquedaActiva_ records which box typing
    // in the list goes to.
    paleta.setColor(QPalette::Base, QColor(0x00, 0xFF, 0xFF));
    caja->setPalette(paleta);
    busquedaActiva_ = indice;
}

void Lib_FrmCons3::CmbSearch_LostFocus(int indice) {
    QComboBox* caja = CmbSearch(indice);
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    caja->setPalette(paleta);
}

bool Lib_FrmCons3::CmbSearch_KeyDown(int indice, int codigo, int shift) {
    try {
        if (codigo == tecla::F5) {
            nuevaBusquedaEnColumna(indice);
            return true;
        }
        // Movement keys are passed to the list and the focus moves there.
        if (codigo == tecla::Abajo || codigo == tecla::Arriba || codigo == tecla::AvPag || codigo == tecla::RePag) {
            ListView1_KeyDown(codigo, shift);
            listView1_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Enter takes the row the typing found, as Enter in the list does.
        if (codigo == tecla::Enter) {
            if (filaSeleccionada() >= 0) CmdAceptar_Click();
            return true;
        }
    } catch (const base::ErrorEjecucion&) {
        return true;
    }
    return false;
}

// F5: the statement again with one more condition on the box's column.
void Lib_FrmCons3::nuevaBusquedaEnColumna(int indice) {
    QComboBox* caja = CmbSearch(indice);
    ColaOrden.clear();
    // Example with LIKE off: "SELECT … FROM T  with(nolock)  WHERE (x) ORDER BY a " and typed "ab"
    // give "SELECT … WHERE (x)  and b like 'ab%' ORDER BY a ". A GROUP BY tail, which includes any
    // ORDER BY, is kept the same way.
    const qsizetype orden = SQL.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    if (orden >= 0) {
        ColaOrden = SQL.mid(orden);
        SQLBase = SQL.left(orden);
    }
    const qsizetype grupo = SQL.indexOf(QStringLiteral("group by"), 0, Qt::CaseInsensitive);
    if (grupo >= 0) {
        if (!SQL.mid(grupo).trimmed().isEmpty()) ColaOrden = SQL.mid(grupo);
        SQLBase = SQL.left(grupo);
    }
    QString prefijo;
    // Article statements with qualified columns get a qualified condition. v_ma_articulos wins
    // when both prefixes appear.
    if (contiene(SQLBase, QStringLiteral("stk_ma_articulos."))) prefijo = QStringLiteral("stk_ma_articulos.");
    if (contiene(SQLBase, QStringLiteral("v_ma_articulos."))) prefijo = QStringLiteral("v_ma_articulos.");
    // " and " is used when "where" appears anywhere in the statement.
    const QString union_ = contiene(SQL, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    const QString columna = caja->property(propiedadCampo().toUtf8().constData()).toString();

    QString texto = caja->currentText();
    if (CfgUsaConsultaLIKE) {
        SQL = SQLBase + union_ + prefijo + columna + QStringLiteral(" like '%") + base::duplicarComillas(texto) +
              QStringLiteral("%' ") + ColaOrden;
    } else {
        // With LIKE off, "*" works as a wildcard and the match is on the start of the text. With
        // LIKE on, the text may appear anywhere.
        texto = util().Reemplazar(texto, QStringLiteral("*"), QStringLiteral("%"));
        caja->setEditText(texto);
        SQL = SQLBase + union_ + prefijo + columna + QStringLiteral(" like '") + base::duplicarComillas(texto) +
              QStringLiteral("%' ") + ColaOrden;
    }
    // The box is emptied before the reload. Because SQL becomes the new base, each F5 adds one
    // more condition until Nueva Busqueda.
    caja->setEditText(QString());
    SQLBase = SQL;
    pasosDeCarga();
}

// ---- List ------------------------------------------------------------------------

void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
    columnaOrden_ = columna;
    // Any header click flips the direction, even on a new column: after an ascending sort,
    // clicking another column sorts it descending.
    sentidoOrden_ = sentidoOrden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenada_ = true;
    ordenarSiCorresponde();
}

bool Lib_FrmCons3::ListView1_KeyDown(int codigo, int shift) {
    bool usada = false;
    const std::vector<base::Paso> pasos = {[&] {
        // Space in check mode is left to the view, which toggles the row's mark.
        if (codigo == tecla::Espacio && CheckBoxes) return;
        if (codigo == tecla::Enter) {
            usada = true;
            CmdAceptar_Click();
            return;
        }
        // Quantity keys are Insert with no modifier or Shift alone, and Delete with no modifier.
        // They reach the hooks only with quantity entry on.
        const bool teclaCantidad = (codigo == tecla::Insertar && (shift == tecla::ConShift || shift == 0)) ||
                                   (codigo == tecla::Suprimir && shift == 0);
        if (teclaCantidad && UsaCantidades) {
            usada = true;
            ganchos_->TeclaCantidad(*this, codigo, shift);
            return;
        }
        QComboBox* caja = CmbSearch(busquedaActiva_);
        if (!caja) return;
        QString agregado;
        // Codes 47–93 and 96–125 go through caracterDeTecla, so only letters and digits are added.
        // Function keys in that range are not used.
        if ((codigo >= 47 && codigo <= 93) || (codigo >= 96 && codigo <= 125)) {
            agregado = caracterDeTecla(codigo);
            if (agregado.isEmpty()) return;
        } else if (codigo == tecla::Espacio) {
            agregado = QStringLiteral(" ");
        } else if (codigo == tecla::Retroceso) {
            // Backspace takes the last character off rather than adding a control character.
            usada = true;
            // chopped(0) leaves an empty text as it is.
            caja->setEditText(caja->currentText().chopped(caja->currentText().isEmpty() ? 0 : 1));
            caja->setFocus(Qt::OtherFocusReason);
            return;
        } else {
            return;
        }
        usada = true;
        caja->setEditText(caja->currentText() + agregado);
        caja->setFocus(Qt::OtherFocusReason);
    }};
    base::ejecutarPasos(pasos, suitelib::decisorManejarError(QStringLiteral("ListView1_KeyDown")));
    // A false result lets the view handle the key itself.
    return usada;
}

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla_ = static_cast<QKeyEvent*>(evento);
        const int codigo = codigoTecla(tecla_);
        // F12 is tried first, on every watched widget, when the statement names articles.
        if (codigo == tecla::F12 && EsArticulos && ganchos_->InformarFaltante(*this)) return true;
        if (objeto == listView1_) return ListView1_KeyDown(codigo, estadoShift(tecla_));
        for (int i = 0; i < cantidadCmbSearch(); ++i) {
            QComboBox* caja = cmbSearch_[static_cast<std::size_t>(i)];
            if (objeto == caja || objeto == caja->lineEdit()) return CmbSearch_KeyDown(i, codigo, estadoShift(tecla_));
        }
        return false;
    }
    // Focus changes only recolour the boxes; the event still goes on to the dialog.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        for (int i = 0; i < cantidadCmbSearch(); ++i) {
            QComboBox* caja = cmbSearch_[static_cast<std::size_t>(i)];
            if (objeto != caja && objeto != caja->lineEdit()) continue;
            if (evento->type() == QEvent::FocusIn)
                CmbSearch_GotFocus(i);
            else
                CmbSearch_LostFocus(i);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Buttons ---------------------------------------------------------------------

QString Lib_FrmCons3::textoDeCelda(int fila, int columna) const {
    // Columns are 1-based. Below 1 it throws, so an unknown returned field fails aceptar instead
    // of reading a wrong cell.
    if (columna < 1) throw base::ErrorEjecucion(base::errores::ValorPropiedadNoValido, QStringLiteral("Valor de propiedad no válido"));
    return modelo_.texto(fila, columna - 1);
}

void Lib_FrmCons3::CmdAceptar_Click() {
    // The values are collected first and the dialog closes after, under the error handler's
    // decisions.
    const std::vector<base::Paso> pasos = {[this] { aceptar(); }, [this] { done(QDialog::Accepted); }};
    base::ejecutarPasos(pasos, suitelib::decisorManejarError(QStringLiteral("CmdAceptar_Click")));
}

void Lib_FrmCons3::aceptar() {
    if (!Valores) Valores = QStringList();
    if (CheckBoxes) {
        // Without a returned field, check mode returns the first column.
        if (CampoDevuelto.isEmpty() && modelo_.columnCount() > 0) CampoDevuelto = modelo_.encabezados().first();
        const int c = IndiceColumna(CampoDevuelto);
        // With quantity entry, each chosen code's quantity, in the same order.
        const int q = UsaCantidades ? IndiceColumna(ExtrasArticulos::EncabezadoCantidad()) : 0;
        if (q > 1 && !Cantidades) Cantidades = QStringList();
        for (int r = 0; r < modelo_.cantidadFilas(); ++r) {
            if (!modelo_.fila(r).marcada) continue;
            Valores->append(textoDeCelda(r, c));
            if (q > 1) Cantidades->append(textoDeCelda(r, q).trimmed());
        }
        return;
    }
    const int fila = filaSeleccionada();
    if (fila < 0) return;
    QString valor;
    auto tomar = [&](const QString& nombre) {
        const int c = IndiceColumna(nombre);
        if (c > 0) valor = textoDeCelda(fila, c);
    };
    // Each requested column's cell is appended to Valores in order. ValorDevuelto then takes
    // CampoDevuelto's cell, or the last value taken when no returned field is set.
    if (CmpsDevueltos) {
        for (const QString& nombre : *CmpsDevueltos) {
            tomar(nombre);
            Valores->append(valor);
        }
    }
    if (!CampoDevuelto.trimmed().isEmpty()) tomar(CampoDevuelto);
    ValorDevuelto = valor;
}

void Lib_FrmCons3::CmdCancelar_Click() {
    // Cancelling clears every result, so the builder reads no choice.
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    done(QDialog::Rejected);
}

void Lib_FrmCons3::CmdNueva_Click() {
    try {
        // Back to the first statement loaded, dropping all F5 conditions.
        SQL = SQLOriginal;
        pasosDeCarga();
        cmbSearch_[0]->setFocus(Qt::OtherFocusReason);
    } catch (const base::ErrorEjecucion&) {
    }
}

}  // namespace lookup
