// The tree lookup dialog: load, the two builders, search box, check marks and results.
#include "lookup/Lib_FrmCons3Tree.h"

#include "data/DB_Dll.h"
#include "lookup/Twips.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Comillas.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "suitelib/ClsUtil.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace lookup {

namespace {

// Design-time size of the dialog, in twips.
constexpr int AnchoInicial = 7200;
constexpr int AltoInicial = 6600;

constexpr int TipoTexto = 8;  // the data layer's text type: the value goes in quoted

// A function-local static, so the property name is built once and the same string is returned on
// every call.
const QString& propiedadCampo() {
    static const QString nombre = QStringLiteral("Campo");
    return nombre;
}

suitelib::ClsUtil& util() {
    return suitelib::ClsUtil::compartido();
}

// Case-insensitive substring test, so "SELECT * FROM V_TA_FAMILIAS" counts as containing
// "v_ta_familias".
bool contiene(const QString& texto, const char* buscado) {
    return texto.contains(QLatin1String(buscado), Qt::CaseInsensitive);
}

// Whole-text comparison ignoring case: "IdFamilia" equals "IDFAMILIA", but "IDFAMILIA2" does not.
bool igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The families statement: each family carries the largest family code that is smaller
// than its own and shorter once trimmed, its parent in the tree.
QString sentenciaFamilias() {
    // The subquery keeps only codes that are both smaller and shorter, and TOP 1 with ORDER BY
    // DESC picks the largest of them. With families 01, 0101 and 010101, the row for 010101 gets
    // 0101, the row for 0101 gets 01, and 01 gets null, which the families builder places under
    // the root. Column [relative] is the third field, which leerFilas keeps as a variant.
    return QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
           QStringLiteral("(SELECT     TOP 1 idfamilia FROM v_ta_familias a  ") +
           QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                          "Len(LTrim(RTrim(b.IdFamilia)))) ") +
           QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia");
}

// A tree that draws its own dotted lines between nodes and plus/minus boxes, the same
// on every platform style.
class ArbolConLineas : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    // The branch area holds one indentation column per level, with the node's own column at the
    // right. With an indentation of 20 and a rect 60 wide whose right edge is 59, niveles is 3 and
    // centro gives 10, 30 and 50 for columns 0, 1 and 2.
    void drawBranches(QPainter* pintor, const QRect& rect, const QModelIndex& indice) const override {
        const int ancho = indentation();
        // Guards the division below; with no indentation there is nothing to draw.
        if (ancho <= 0) return;
        const int niveles = rect.width() / ancho;
        if (niveles <= 0) return;
        // The pen is changed below; save and restore keep those changes from reaching the painting
        // of the row itself.
        pintor->save();
        QPen linea(palette().color(QPalette::Mid));
        linea.setStyle(Qt::DotLine);
        pintor->setPen(linea);
        const int medio = rect.top() + rect.height() / 2;
        auto centro = [&](int nivel) { return rect.right() + 1 - (niveles - nivel) * ancho + ancho / 2; };

        // The node's own level: a line to its text, up to its parent or previous sibling,
        // and down when a sibling follows.
        const int xPropio = centro(niveles - 1);
        const bool siguiente = indice.sibling(indice.row() + 1, 0).isValid();
        // Only the first row of the top level has neither a sibling above nor a parent, so only
        // its vertical line starts at the middle.
        const bool anterior = indice.row() > 0 || indice.parent().isValid();
        pintor->drawLine(xPropio, medio, rect.right(), medio);
        if (anterior) pintor->drawLine(xPropio, rect.top(), xPropio, medio);
        if (siguiente) pintor->drawLine(xPropio, medio, xPropio, rect.bottom());

        // Each ancestor whose own list goes on below passes through this row.
        QModelIndex ancestro = indice.parent();
        // Column niveles - 2 belongs to the parent, and each pass moves one column left and one
        // ancestor up. An ancestor's line crosses this row only when that ancestor has a later
        // sibling, because its branch continues below.
        for (int nivel = niveles - 2; nivel >= 0 && ancestro.isValid(); --nivel, ancestro = ancestro.parent()) {
            if (ancestro.sibling(ancestro.row() + 1, 0).isValid()) {
                const int x = centro(nivel);
                pintor->drawLine(x, rect.top(), x, rect.bottom());
            }
        }

        // Only nodes with children get a box. The horizontal bar is always drawn and the vertical
        // bar only while collapsed, which gives a plus when collapsed and a minus once expanded.
        if (model()->hasChildren(indice)) {
            const int lado = 8;
            const QRect caja(xPropio - lado / 2, medio - lado / 2, lado, lado);
            pintor->setPen(palette().color(QPalette::Dark));
            pintor->fillRect(caja, palette().color(QPalette::Base));
            pintor->drawRect(caja);
            pintor->setPen(palette().color(QPalette::Text));
            pintor->drawLine(caja.left() + 2, medio, caja.right() - 2, medio);
            if (!isExpanded(indice)) pintor->drawLine(xPropio, caja.top() + 2, xPropio, caja.bottom() - 2);
        }
        pintor->restore();
    }
};

}  // namespace

// The controls are created before the resize, and Twips converts the design-time twips to pixels
// for this widget.
Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    crearControles();
    const Twips t(this);
    resize(t.aPixeles(AnchoInicial), t.aPixeles(AltoInicial));
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::crearControles() {
    picFields_ = new QWidget(this);
    picFields_->setObjectName(QStringLiteral("picFields"));

    cmbSearch_ = new QComboBox(picFields_);
    cmbSearch_->setObjectName(QStringLiteral("CmbSearch_0"));
    cmbSearch_->setEditable(true);
    cmbSearch_->setInsertPolicy(QComboBox::NoInsert);
    cmbSearch_->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    // Key presses in an editable box reach its line edit, so both get the filter, and eventFilter
    // sends either one to CmbSearch_KeyDown.
    cmbSearch_->installEventFilter(this);
    cmbSearch_->lineEdit()->installEventFilter(this);
    // Every edit of the text searches again, and so does choosing an entry from the list.
    connect(cmbSearch_, &QComboBox::editTextChanged, this, [this] { CmbSearch_Change(); });
    connect(cmbSearch_, &QComboBox::activated, this, [this] { CmbSearch_Change(); });

    treeV_ = new ArbolConLineas(picFields_);
    treeV_->setObjectName(QStringLiteral("TreeV"));
    treeV_->setModel(&modelo_);
    treeV_->setHeaderHidden(true);
    // Long descriptions scroll sideways instead of being cut short.
    treeV_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    treeV_->header()->setStretchLastSection(false);
    treeV_->setRootIsDecorated(true);
    treeV_->setUniformRowHeights(true);
    treeV_->setExpandsOnDoubleClick(false);  // a double click accepts
    treeV_->setSelectionMode(QAbstractItemView::SingleSelection);
    treeV_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeV_->installEventFilter(this);
    connect(treeV_, &QAbstractItemView::doubleClicked, this, [this] { CmdAceptar_Click(); });

    auto* capaCampos = new QVBoxLayout(picFields_);
    capaCampos->setContentsMargins(0, 0, 0, 0);
    capaCampos->addWidget(cmbSearch_);
    capaCampos->addWidget(treeV_, 1);

    frame1_ = new QWidget(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    // No button is default or auto-default, so Enter is never taken by a button; eventFilter
    // handles Enter in the box and in the tree instead.
    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, frame1_);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    cmdAceptar_ = boton("CmdAceptar", QStringLiteral("&Aceptar"));
    cmdCancelar_ = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    cmdNueva_ = boton("CmdNueva", QStringLiteral("&Nueva Busqueda"));
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar_, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(cmdNueva_, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    auto* capaBotones = new QHBoxLayout(frame1_);
    capaBotones->setContentsMargins(0, 0, 0, 0);
    capaBotones->addWidget(cmdAceptar_);
    capaBotones->addStretch(1);
    capaBotones->addWidget(cmdCancelar_);
    capaBotones->addStretch(1);
    capaBotones->addWidget(cmdNueva_);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(picFields_, 1);
    capa->addWidget(frame1_);

    setTabOrder(cmbSearch_, treeV_);
    setTabOrder(treeV_, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);
    setTabOrder(cmdCancelar_, cmdNueva_);
}

// The load runs once, before the first show and before QDialog::setVisible, so the tree is already
// built when it is first painted; later shows keep the tree as it is.
void Lib_FrmCons3Tree::setVisible(bool visible) {
    if (visible && !cargado_) {
        cargado_ = true;
        Form_Load();
        cmbSearch_->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

// ---- Load and builders ------------------------------------------------------------

void Lib_FrmCons3Tree::Form_Load() {
    // Set here too, so a caller that runs Form_Load before the first show does not get a second
    // load from setVisible.
    cargado_ = true;
    // The steps run in order through base::ejecutarPasos, with errors handed to the decisor named
    // FORM_LOAD.
    const std::vector<base::Paso> pasos = {
        [this] {
            // Each load starts Valores as an empty list rather than an unset one.
            Valores = QStringList();
            modelo_.limpiar();
            modelo_.establecerMarcable(CheckBoxes);
        },
        [this] {
            // SQLOriginal keeps the first non-empty statement, so CmdNueva_Click still picks the
            // right builder after the families builder or F5 has changed SQL.
            if (SQLOriginal.isEmpty()) SQLOriginal = SQL;
            SQLBase = SQL;
        },
        [this] {
            // The families builder is chosen whenever the statement names v_ta_familias, in any
            // case; every other statement gets the general builder.
            if (contiene(SQL, "v_ta_familias"))
                ArmarTreeVFamilias();
            else
                ArmarTreeVAutomatico();
        },
    };
    base::ejecutarPasos(pasos, suitelib::decisorManejarError(QStringLiteral("FORM_LOAD")));
}

// limpiar has just emptied the model, so the root gets number 0 and key "A". Every other key is
// "A" followed by a code, so the root's key is a prefix of all of them.
void Lib_FrmCons3Tree::inicioDeArmado() {
    modelo_.limpiar();
    modelo_.agregar(-1, QStringLiteral("A"), QStringLiteral("Consulta..."));
}

// The result is read forward-only and read-only, so the rows arrive in the statement's order,
// which decides where the builders can place each row.
void Lib_FrmCons3Tree::leerFilas(const QString& sentencia, std::vector<std::pair<QString, QString>>* filas,
                                 std::vector<base::Variante>* relativos) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    ado::Recordset rs;
    db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified,
                      true);
    // The result is closed on every way out.
    struct Cierre {
        data::DB_Dll& db;
        ado::Recordset& rs;
        ~Cierre() {
            try {
                if (rs.State() != ado::adStateClosed) db.CierraRecordset(rs);
            } catch (const base::ErrorEjecucion&) {
            }
        }
    } cierre{db, rs};
    // An empty result has BOF and EOF both true; the vectors are then left as they were.
    if (rs.BOF() && rs.adoEOF()) return;
    const ado::Fields campos = rs.Fields();
    while (!rs.adoEOF()) {
        filas->emplace_back(util().ValorSinNulo(campos.Item(0).Value()).aTexto(),
                            util().ValorSinNulo(campos.Item(1).Value()).aTexto());
        // The third column stays a variant, so the families builder can still tell a null parent
        // apart from a code.
        if (relativos) relativos->push_back(campos.Item(2).Value());
        rs.MoveNext();
    }
}

// The Carga keeps the model inside one reset for the whole block, so the view sees only the
// finished tree. Expanding and selecting come after the block, once the reset has ended and
// indexes are valid again.
void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    const base::Decisor decidir = suitelib::decisorManejarError(QStringLiteral("ArmarTreeVFamilias"));
    {
        ModeloArbol::Carga carga(modelo_);
        std::vector<std::pair<QString, QString>> filas;
        std::vector<base::Variante> relativos;
        // Rows are added only when all three steps complete; otherwise the model holds only what
        // the steps managed, which is at most the root.
        const base::FinPasos fin = base::ejecutarPasos(
            {
                [this] { inicioDeArmado(); },
                [this] { SQL = sentenciaFamilias(); },
                [&] {
                    // Cleared first, so running the step again never doubles the rows.
                    filas.clear();
                    relativos.clear();
                    leerFilas(SQL, &filas, &relativos);
                },
            },
            decidir);
        if (fin == base::FinPasos::Completo) {
            for (std::size_t i = 0; i < filas.size(); ++i) {
                const auto& [codigo, descripcion] = filas[i];
                const base::Variante& relativo = relativos[i];
                // A null or empty parent code puts the family under the root; any other code puts
                // it under "A" plus that code. For 0101 with parent 01, the key is A0101 and the
                // parent key is A01. The parent is already present because it is smaller and the
                // rows come sorted by IdFamilia; if it were missing, agregarBajo would throw
                // NodoInexistente.
                const auto agregar = [&] {
                    const QString clave = QStringLiteral("A") + codigo;
                    const QString texto = codigo + QStringLiteral(" - ") + descripcion;
                    if (relativo.esNulo() || relativo.esEmpty())
                        modelo_.agregar(modelo_.buscarClave(QStringLiteral("A")), clave, texto);
                    else
                        modelo_.agregarBajo(QStringLiteral("A") + relativo.aTexto(), clave, texto);
                };
                // Each row is its own step, so a failing row goes to the decisor on its own; only
                // an Abandonado outcome stops the remaining rows.
                if (base::ejecutarPasos({agregar}, decidir) == base::FinPasos::Abandonado) break;
            }
        }
    }
    // Node 0 is the root, so the first level shows expanded and the root starts out selected.
    treeV_->expand(modelo_.indiceDe(0));
    if (modelo_.cantidad() > 0) seleccionarNodo(0);
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    const base::Decisor decidir = suitelib::decisorManejarError(QStringLiteral("ArmarTreeVAutomatico"));
    {
        ModeloArbol::Carga carga(modelo_);
        std::vector<std::pair<QString, QString>> filas;
        const base::FinPasos fin = base::ejecutarPasos(
            {
                [this] { inicioDeArmado(); },
                [&] {
                    filas.clear();
                    leerFilas(SQL, &filas, nullptr);
                },
            },
            decidir);
        if (fin == base::FinPasos::Completo) {
            for (const auto& [codigo, descripcion] : filas) {
                // With A01 and A0105 in the tree, code 010512 tries A010512, then A01051, then
                // A0105, and lands under A0105. A code that arrives before its prefix goes higher
                // up the tree. A repeated code finds its own key, which agregar rejects as not
                // unique.
                const auto agregar = [&] {
                    const QString clave = QStringLiteral("A") + codigo;
                    // The root "A" starts every key, so there is always a parent.
                    modelo_.agregar(modelo_.prefijoMasLargo(clave), clave, codigo + QStringLiteral(" - ") + descripcion);
                };
                if (base::ejecutarPasos({agregar}, decidir) == base::FinPasos::Abandonado) break;
            }
        }
    }
    treeV_->expand(modelo_.indiceDe(0));
    if (modelo_.cantidad() > 0) seleccionarNodo(0);
}

// Only copies the three fields; the tree is built when the dialog is first shown.
void Lib_FrmCons3Tree::configurar(const ConfiguracionConsulta& c) {
    SQL = c.sql;
    CampoDevuelto = c.campoDevuelto;
    CheckBoxes = c.checkBoxes;
}

// Valores and Cantidades are handed over and then left unset, so a second call returns them unset;
// ValorDevuelto is copied and stays as it is.
ResultadoConsulta Lib_FrmCons3Tree::tomarResultado() {
    return {ValorDevuelto, std::exchange(Valores, std::nullopt), std::exchange(Cantidades, std::nullopt)};
}

// A failure while clearing is shown to the operator instead of being passed on.
void Lib_FrmCons3Tree::Form_Unload() {
    try {
        modelo_.limpiar();
    } catch (const base::ErrorEjecucion& e) {
        ui::mensaje(e.descripcion(), ui::estilo::Critico, QStringLiteral("Aviso al Operador"));
    }
}

// ---- Nodes -------------------------------------------------------------------------

int Lib_FrmCons3Tree::nodoSeleccionado() const {
    const QModelIndexList elegidos = treeV_->selectionModel()->selectedIndexes();
    return elegidos.isEmpty() ? -1 : modelo_.numeroDe(elegidos.first());
}

// Numbers outside the model are ignored. Every ancestor is expanded so that the node is visible
// before it becomes current.
void Lib_FrmCons3Tree::seleccionarNodo(int numero) {
    const QModelIndex indice = modelo_.indiceDe(numero);
    if (!indice.isValid()) return;
    for (QModelIndex p = indice.parent(); p.isValid(); p = p.parent()) treeV_->expand(p);
    treeV_->setCurrentIndex(indice);
    treeV_->scrollTo(indice);
}

QString Lib_FrmCons3Tree::codigo(int numero) const {
    // Drops the leading "A" of the key, so the root gives the empty text.
    return modelo_.nodo(numero).clave.mid(1);
}

// ---- Search box --------------------------------------------------------------------

void Lib_FrmCons3Tree::CmbSearch_Change() {
    // Selects the first node, in node order, whose code or description starts with the typed text.
    // With no match the selection stays where it is, and an empty text selects the root. Errors
    // from the search are ignored.
    try {
        const int n = modelo_.buscarTexto(cmbSearch_->currentText());
        if (n >= 0) seleccionarNodo(n);
    } catch (const base::ErrorEjecucion&) {
    }
}

// True means the key was consumed and the box never sees it.
bool Lib_FrmCons3Tree::CmbSearch_KeyDown(int tecla) {
    if (tecla == Qt::Key_F5) {
        nuevaBusqueda();
        return true;
    }
    // These keys only move the focus; the press itself is consumed, so the tree does not move
    // until the next press.
    if (tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp) {
        treeV_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Enter takes the node the typing found, as Enter in the tree does.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // With no node selected, Enter does nothing but is still consumed.
        if (nodoSeleccionado() >= 0) CmdAceptar_Click();
        return true;
    }
    return false;
}

// F5: the statement again with a condition on the description. The families builder
// replaces the statement, so there it changes nothing.
void Lib_FrmCons3Tree::nuevaBusqueda() {
    cmbSearch_->setProperty(propiedadCampo().toUtf8().constData(), QStringLiteral("Descripcion"));
    ColaOrden.clear();
    // The condition must go before the first ORDER BY. For "SELECT Codigo, Descripcion FROM T
    // ORDER BY Codigo" and typed text ab, SQL becomes "SELECT Codigo, Descripcion FROM T  where
    // Descripcion like '%ab%' ORDER BY Codigo".
    const qsizetype orden = SQL.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    // With no ORDER BY, the condition is appended to SQLBase, which every load sets equal to SQL.
    if (orden >= 0) {
        ColaOrden = SQL.mid(orden);
        SQLBase = SQL.left(orden);
    }
    // The test finds "where" anywhere in the statement, in any case, so a second F5 joins with "
    // and ", giving "... where Descripcion like '%ab%' and Descripcion like '%cd%' ORDER BY
    // Codigo".
    const QString union_ = contiene(SQL, "where") ? QStringLiteral(" and ") : QStringLiteral(" where ");
    SQL = SQLBase + union_ + QStringLiteral("Descripcion") + QStringLiteral(" like '%") +
          base::duplicarComillas(cmbSearch_->currentText()) + QStringLiteral("%' ") + ColaOrden;
    cmbSearch_->setEditText(QString());
    SQLBase = SQL;
    Form_Load();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Every key press in the box or its line edit goes to CmbSearch_KeyDown; when that returns
        // false, the event goes on to the box as usual.
        if (objeto == cmbSearch_ || objeto == cmbSearch_->lineEdit()) return CmbSearch_KeyDown(tecla->key());
        if (objeto == treeV_ && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            CmdAceptar_Click();
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn && (objeto == cmbSearch_ || objeto == cmbSearch_->lineEdit())) {
        busquedaActiva_ = 0;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Buttons -----------------------------------------------------------------------

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    // done runs only as the second step, after aceptar, so the dialog closes as accepted once the
    // value has been looked up.
    const std::vector<base::Paso> pasos = {[this] { aceptar(); }, [this] { done(QDialog::Accepted); }};
    base::ejecutarPasos(pasos, suitelib::decisorManejarError(QStringLiteral("CmdAceptar_Click")));
}

// The chosen code checked against its master table: the value of column CampoDevuelto
// in the row found, or the empty text.
void Lib_FrmCons3Tree::aceptar() {
    data::DB_Dll& db = data::DB_Dll::compartido();
    // The key goes in with the text type, so it is quoted. When a row exists, the column named by
    // CampoDevuelto is read from it. The result is closed if it is still open, and the return
    // value says whether the row was found.
    auto buscar = [&](const char* tabla, const char* columna, const QString& k, base::Variante* valor) {
        ado::Recordset rs;
        const bool existe = db.ExisteEnTabla(QString::fromLatin1(tabla), k, QString::fromLatin1(columna), &rs,
                                             base::Variante(TipoTexto), QString(), true);
        if (existe) *valor = util().ValorSinNulo(rs.Fields()[CampoDevuelto].Value());
        if (rs.State() != ado::adStateClosed) db.CierraRecordset(rs);
        return existe;
    };

    // Checked nodes are read in node order. For IDFAMILIA and CODIGO the trimmed code is added
    // without a lookup. For IDPOSICION only codes found in MA_POSICIONES add their value, and
    // other columns add nothing.
    if (CheckBoxes) {
        if (!Valores) Valores = QStringList();
        for (int n = 0; n < modelo_.cantidad(); ++n) {
            if (!modelo_.nodo(n).marcado) continue;
            const QString k = codigo(n);
            if (igual(CampoDevuelto, "IDFAMILIA") || igual(CampoDevuelto, "CODIGO")) {
                Valores->append(k.trimmed());
            } else if (igual(CampoDevuelto, "IDPOSICION")) {
                base::Variante valor;
                if (buscar("MA_POSICIONES", "IDPOSICION", k, &valor)) Valores->append(valor.aTexto());
            }
        }
        // With check boxes, ValorDevuelto is left untouched.
        return;
    }

    const int n = nodoSeleccionado();
    if (n < 0) return;  // nothing chosen
    const QString k = codigo(n);
    // Starts as the empty text, so a code not found in its table returns the empty text.
    base::Variante valor = QString();
    if (igual(CampoDevuelto, "IDFAMILIA")) {
        buscar("@admin_V_TA_FAMILIAS", "IDFAMILIA", k, &valor);
    } else if (igual(CampoDevuelto, "IDPOSICION")) {
        buscar("MA_POSICIONES", "IDPOSICION", k, &valor);
    } else if (igual(CampoDevuelto, "CODIGO")) {
        // TA_CCOSTO is tried first; MA_CUENTAS is read only when TA_CCOSTO has no such code.
        if (!buscar("TA_CCOSTO", "CODIGO", k, &valor)) buscar("MA_CUENTAS", "CODIGO", k, &valor);
    } else {
        return;  // no check for other columns: ValorDevuelto stays as it is
    }
    ValorDevuelto = valor;
}

void Lib_FrmCons3Tree::CmdCancelar_Click() {
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    done(QDialog::Rejected);
}

// Rebuilds from the current SQL, including any filters added by F5. The builder is chosen from
// SQLOriginal, which the families builder never changes, and errors are ignored.
void Lib_FrmCons3Tree::CmdNueva_Click() {
    try {
        if (contiene(SQLOriginal, "v_ta_familias"))
            ArmarTreeVFamilias();
        else
            ArmarTreeVAutomatico();
    } catch (const base::ErrorEjecucion&) {
    }
}

}  // namespace lookup
