// Frm_LibrosParametros: the VAT-account parameter screen: widgets built from the layout model, field events.
#include "vatparams/Frm_LibrosParametros.h"

#include "suitelib/utilorb/UtilOrb.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vatparams {

namespace {
using D = DisenoParametros;

int indiceMarco(Marco m) { return static_cast<int>(m); }

// Relative luminance of a colour (sRGB), for the contrast of the notes.
double luminancia(const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

QColor mezcla(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

// Window activation and popups move no focus between the screen's own controls.
bool cambioDeVentana(const QEvent* e) {
    const auto r = static_cast<const QFocusEvent*>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}
// The tab strip draws a frame around the current tab while it holds the focus: the
// style's own mark is a faint tint, easy to miss when moving with Tab.
class TiraSolapas : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* evento) override {
        QTabBar::paintEvent(evento);
        if (!hasFocus() || currentIndex() < 0) return;
        QPainter pintor(this);
        pintor.setPen(QPen(palette().color(QPalette::Highlight), 2));
        pintor.drawRect(tabRect(currentIndex()).adjusted(3, 3, -4, -4));
    }
};

class SolapasParametros : public QTabWidget {
public:
    explicit SolapasParametros(QWidget* padre) : QTabWidget(padre) { setTabBar(new TiraSolapas(this)); }
};

}  // namespace

Frm_LibrosParametros::Frm_LibrosParametros(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frm_LibrosParametros"));
    setWindowTitle(D::TituloVentana.toString());
    construir();
}

Frm_LibrosParametros::~Frm_LibrosParametros() {
    // The children's focus-out while they are destroyed must not reach the hooks.
    for (QWidget* w : std::as_const(vigilados_)) w->removeEventFilter(this);
}

double Frm_LibrosParametros::contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette Frm_LibrosParametros::paletaNota(QPalette paleta) {
    // A softer text than the fields' captions, but never below a readable contrast (4.5:1).
    const QColor fondo = paleta.color(QPalette::Window);
    const QColor texto = paleta.color(QPalette::WindowText);
    QColor nota = texto;
    for (double t = 0.45; t > 0; t -= 0.05) {
        const QColor candidato = mezcla(texto, fondo, t);
        if (contraste(candidato, fondo) >= 4.5) {
            nota = candidato;
            break;
        }
    }
    paleta.setColor(QPalette::WindowText, nota);
    return paleta;
}

// ---- construction ---------------------------------------------------------------

void Frm_LibrosParametros::construir() {
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(6, 4, 6, 8);
    barra_ = new suitelib::UtilOrb(this);
    barra_->setObjectName(QStringLiteral("UtilOrb1"));
    barra_->agregarComando(ComandoHistorial, QStringLiteral("Historial"), QStyle::SP_FileDialogDetailedView,
                           {QKeyCombination(Qt::Key_F7)}, QStringLiteral("Historial de cambios"));
    barra_->agregarComando(ComandoDestinos, QStringLiteral("Destinos"), QStyle::SP_BrowserReload,
                           {QKeyCombination(Qt::Key_F8)}, QStringLiteral("Control de los destinos de la replicación"));
    barra_->agregarComando(ComandoRevisar, QStringLiteral("Revisar"), QStyle::SP_MessageBoxWarning,
                           {QKeyCombination(Qt::Key_F9)}, QStringLiteral("Revisar las cuentas contra el plan de cuentas"));
    barra_->agregarComando(ComandoAsientosModelo, QStringLiteral("Asientos modelo"), QStyle::SP_FileDialogListView,
                           {QKeyCombination(Qt::Key_F11)},
                           QStringLiteral("Asientos que se generan con estas cuentas (no graba nada)"));
    connect(barra_, &suitelib::UtilOrb::Comando, this, [this](const QString& nombre) { UtilOrb1_Comando(nombre); });
    columna->addWidget(barra_);

    solapas_ = new SolapasParametros(this);
    solapas_->setObjectName(QStringLiteral("SSTab1"));
    solapas_->tabBar()->setFocusPolicy(Qt::TabFocus);
    for (int s = 0; s < D::CantidadSolapas; ++s) solapas_->addTab(construirSolapa(s), D::tituloSolapa(s).toString());
    columna->addWidget(solapas_, 1);

    // One width for every caption column, so the frames line up on each tab.
    int ancho = 0;
    for (QLabel* l : leyendas_) {
        if (l) ancho = std::max(ancho, l->sizeHint().width());
    }
    for (QGroupBox* g : marcos_) static_cast<QGridLayout*>(g->layout())->setColumnMinimumWidth(0, ancho);
    for (const DefinicionCampo& c : D::campos()) {
        if (D::descripcionALaIzquierda(c)) descripciones_[c.descripcion]->setFixedWidth(ancho);
    }

    enlazarGemelos();
    indexarDescripciones();
    for (const DefinicionCampo& c : D::campos()) orden_[c.ordenTab] = campos_[c.indice];
    orden_[D::OrdenSolapas] = solapas_->tabBar();
    for (int p = 0; p + 1 < D::PosicionesOrden; ++p) setTabOrder(orden_[p], orden_[p + 1]);
    vigilar(solapas_->tabBar());
    solapas_->setCurrentIndex(0);
    resize(sizeHint());
}

QWidget* Frm_LibrosParametros::construirSolapa(int solapa) {
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(10, 10, 10, 10);
    columna->setSpacing(10);
    for (const DefinicionMarco& d : D::marcos()) {
        if (d.solapa == solapa) columna->addWidget(construirMarco(d));
    }
    columna->addStretch(1);
    auto* nota = new QLabel(D::nota(solapa).toString(), pagina);
    nota->setObjectName(QStringLiteral("lblNota_%1").arg(solapa));
    nota->setWordWrap(true);
    nota->setPalette(paletaNota(nota->palette()));
    notas_[solapa] = nota;
    columna->addWidget(nota);
    return pagina;
}

QGroupBox* Frm_LibrosParametros::construirMarco(const DefinicionMarco& d) {
    auto* marco = new QGroupBox(d.titulo.toString());
    marco->setObjectName(d.nombre.toString());
    marcos_[indiceMarco(d.marco)] = marco;
    auto* grilla = new QGridLayout(marco);
    grilla->setHorizontalSpacing(10);
    grilla->setVerticalSpacing(5);
    grilla->setColumnStretch(2, 1);
    int fila = 0;
    for (const DefinicionCampo& c : D::campos()) {
        if (c.marco != d.marco) continue;
        auto* campo = new QLineEdit(marco);
        campo->setObjectName(QStringLiteral("Text1_%1").arg(c.indice));
        campo->setProperty(PropiedadColumna, c.columna.toString());
        campo->setProperty(PropiedadTabla, D::TablaConsulta.toString());
        campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QString(18, u'0')) + 12);
        // A right click runs the account lookup; no context menu on top of it.
        campo->setContextMenuPolicy(Qt::PreventContextMenu);
        campos_[c.indice] = campo;
        pintarFondo(c.indice, ColorSinFoco);
        vigilar(campo);

        QLabel* descripcion = c.descripcion >= 0 ? nuevaDescripcion(c.descripcion) : nullptr;
        if (D::descripcionALaIzquierda(c)) {
            grilla->addWidget(descripcion, fila, 0);
        } else {
            auto* leyenda = new QLabel(c.leyenda.toString(), marco);
            leyenda->setObjectName(QStringLiteral("lblLeyenda_%1").arg(c.indice));
            leyenda->setBuddy(campo);
            leyendas_[c.indice] = leyenda;
            grilla->addWidget(leyenda, fila, 0);
            if (descripcion) grilla->addWidget(descripcion, fila, 2);
        }
        grilla->addWidget(campo, fila, 1);
        ++fila;
    }
    return marco;
}

QLabel* Frm_LibrosParametros::nuevaDescripcion(int etiqueta) {
    auto* l = new QLabel(D::textoInicialDescripcion(etiqueta).toString());
    l->setObjectName(QStringLiteral("lblDescripcion_%1").arg(etiqueta));
    l->setProperty(PropiedadColumna, D::columnaDescripcion(etiqueta).toString());
    l->setProperty(PropiedadDescripcion, D::ColumnaDescripcion.toString());
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(34, u'M')));
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l->setMinimumHeight(l->sizeHint().height() + 4);
    descripciones_[etiqueta] = l;
    return l;
}

void Frm_LibrosParametros::enlazarGemelos() {
    // Two fields bound to one column show one text, so what is saved is what the user sees
    // whichever of them was edited last.
    for (QLineEdit* a : campos_) {
        for (QLineEdit* b : campos_) {
            if (a == b || a->property(PropiedadColumna).toString().compare(b->property(PropiedadColumna).toString(),
                                                                          Qt::CaseInsensitive) != 0)
                continue;
            connect(a, &QLineEdit::textChanged, b, [b](const QString& texto) {
                if (b->text() != texto) b->setText(texto);
            });
        }
    }
}

namespace {
QString claveColumna(const QString& columna) { return columna.trimmed().toCaseFolded(); }
}  // namespace

void Frm_LibrosParametros::indexarDescripciones() {
    for (QLabel* l : descripciones_) descripcionesPorColumna_[claveColumna(l->property(PropiedadColumna).toString())].append(l);
    for (int i = 0; i < D::CantidadCampos; ++i)
        descripcionesPorCampo_[i] = descripcionesDeColumna(campos_[i]->property(PropiedadColumna).toString());
}

QList<QLabel*> Frm_LibrosParametros::descripcionesDeColumna(const QString& columna) const {
    return descripcionesPorColumna_.value(claveColumna(columna));
}

const QList<QLabel*>& Frm_LibrosParametros::descripcionesDeCampo(int indice) const {
    if (indice < 0 || indice >= D::CantidadCampos) throw std::out_of_range("descripcionesDeCampo");
    return descripcionesPorCampo_[indice];
}

void Frm_LibrosParametros::vigilar(QWidget* w) {
    w->installEventFilter(this);
    vigilados_.append(w);
}

// ---- accessors ------------------------------------------------------------------

QLineEdit* Frm_LibrosParametros::Text1(int indice) const {
    if (indice < 0 || indice >= D::CantidadCampos) throw std::out_of_range("Text1");
    return campos_[indice];
}

QLabel* Frm_LibrosParametros::lblDescripcion(int etiqueta) const {
    if (etiqueta < 0 || etiqueta >= D::CantidadDescripciones) throw std::out_of_range("lblDescripcion");
    return descripciones_[etiqueta];
}

QLabel* Frm_LibrosParametros::leyenda(int indice) const {
    if (indice < 0 || indice >= D::CantidadCampos) throw std::out_of_range("leyenda");
    return leyendas_[indice];
}

QGroupBox* Frm_LibrosParametros::marco(Marco m) const { return marcos_[indiceMarco(m)]; }

QLabel* Frm_LibrosParametros::nota(int solapa) const {
    if (solapa < 0 || solapa >= D::CantidadSolapas) throw std::out_of_range("nota");
    return notas_[solapa];
}

QWidget* Frm_LibrosParametros::controlEnOrden(int posicion) const {
    if (posicion < 0 || posicion >= D::PosicionesOrden) throw std::out_of_range("controlEnOrden");
    return orden_[posicion];
}

int Frm_LibrosParametros::indiceDe(const QObject* objeto) const {
    const auto it = std::find(campos_.begin(), campos_.end(), objeto);
    return it == campos_.end() ? -1 : static_cast<int>(it - campos_.begin());
}

int Frm_LibrosParametros::posicionEnOrden(const QWidget* w) const {
    const auto it = std::find(orden_.begin(), orden_.end(), w);
    return it == orden_.end() ? -1 : static_cast<int>(it - orden_.begin());
}

// ---- toolbar, capture -----------------------------------------------------------

const QStringList& Frm_LibrosParametros::comandosHabilitaBotones() {
    static const QStringList comandos{suitelib::UtilOrb::Consultar, QStringLiteral("NUEVO"), QStringLiteral("MODIFICAR"),
                                      QStringLiteral("IMPRIMIR")};
    return comandos;
}

void Frm_LibrosParametros::HabilitaBotones(bool habilitar) {
    for (const QString& c : comandosHabilitaBotones()) barra_->setHabilitado(c, habilitar);
}

bool Frm_LibrosParametros::capturarPantalla(const QString& archivo) {
    return grab().save(archivo, "PNG");
}

// ---- keyboard order ---------------------------------------------------------------

void Frm_LibrosParametros::moverFoco(bool adelante) { focusNextPrevChild(adelante); }

QWidget* Frm_LibrosParametros::focoDeVentana() const {
    // While the window is inactive (a dialog just closed) the focus it will get back counts.
    QWidget* w = QApplication::focusWidget();
    return w && w->window() == window() ? w : window()->focusWidget();
}

bool Frm_LibrosParametros::focusNextPrevChild(bool next) {
    QWidget* actual = focoDeVentana();
    if (actual && !actual->isVisible() && posicionEnOrden(actual) >= 0) {
        // The page holding the focus is being hidden by a tab switch: hand the focus to
        // the tab strip and let the switch give it to the new page.
        solapas_->tabBar()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const int p = posicionEnOrden(actual);
    if (p < 0) return QWidget::focusNextPrevChild(next);
    const int q = (p + (next ? 1 : -1) + D::PosicionesOrden) % D::PosicionesOrden;
    QWidget* destino = orden_[q];
    const Qt::FocusReason razon = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int indice = indiceDe(destino);
    const int solapa = indice >= 0 ? D::campo(indice).solapa : solapas_->currentIndex();
    if (solapa != solapas_->currentIndex()) {
        // Leave through the tab strip first, so the page switch moves no focus by itself
        // and a field that refuses to be left keeps it.
        QWidget* tira = solapas_->tabBar();
        if (actual != tira) {
            tira->setFocus(razon);
            if (focoDeVentana() != tira) return true;
        }
        solapas_->setCurrentIndex(solapa);
    }
    destino->setFocus(razon);
    // Also while the window is not active yet (back from a dialog) and gets no focus event now.
    if (indice >= 0) campos_[indice]->selectAll();
    return true;
}

// ---- field events -----------------------------------------------------------------

bool Frm_LibrosParametros::eventFilter(QObject* objeto, QEvent* evento) {
    const int i = indiceDe(objeto);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        Form_KeyDown(tecla->key(), tecla->modifiers());
        if (i >= 0 && teclaEnCampo(i, tecla)) return true;
        break;
    }
    case QEvent::FocusIn:
        // Reached by keyboard or by the program (not by a click): typing replaces the code.
        if (i >= 0 && static_cast<QFocusEvent*>(evento)->reason() != Qt::MouseFocusReason && !cambioDeVentana(evento))
            campos_[i]->selectAll();
        if (i >= 0 && !saliendo_ && campos_[i] != conFoco_) campoRecibeFoco(i);
        break;
    case QEvent::FocusOut:
        if (i >= 0 && !saliendo_ && campos_[i] == conFoco_ && !cambioDeVentana(evento)) campoPierdeFoco(i);
        break;
    case QEvent::MouseButtonPress: {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (i >= 0) Text1_MouseDown(i, raton->button(), raton->modifiers(), raton->position());
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

bool Frm_LibrosParametros::teclaEnCampo(int indice, QKeyEvent* e) {
    Text1_KeyDown(indice, e->key(), e->modifiers());
    const QString texto = e->text();
    if (texto.size() != 1) return false;
    const QChar original = texto.at(0);
    QChar caracter = original;
    Text1_KeyPress(indice, caracter);
    if (caracter == original) return false;
    // The handler changed or dropped the character: type its choice ourselves.
    if (caracter.isPrint()) campos_[indice]->insert(QString(caracter));
    return true;
}

void Frm_LibrosParametros::campoRecibeFoco(int indice) {
    // A field left while the window was inactive still owes its lost-focus.
    if (conFoco_) Text1_LostFocus(indiceDe(conFoco_));
    conFoco_ = campos_[indice];
    Text1_GotFocus(indice);
}

void Frm_LibrosParametros::campoPierdeFoco(int indice) {
    QLineEdit* campo = campos_[indice];
    // While the field validates (messages, focus set back), focus moves are not events of their own.
    conFoco_ = nullptr;
    {
        const QScopedValueRollback enSalida(saliendo_, true);
        bool cancelar = false;
        Text1_Validate(indice, cancelar);
        if (cancelar) campo->setFocus(Qt::OtherFocusReason);
    }
    QWidget* ahora = QApplication::focusWidget();
    if (ahora == campo) {
        conFoco_ = campo;  // kept on the field: it never left
        return;
    }
    Text1_LostFocus(indice);
    const int siguiente = indiceDe(ahora);
    if (siguiente >= 0 && campos_[siguiente] != conFoco_) campoRecibeFoco(siguiente);
}

void Frm_LibrosParametros::pintarFondo(int indice, const QColor& color) {
    QLineEdit* campo = campos_[indice];
    // One palette per colour, made once: the field's own with only its base colour set,
    // so every other role still follows the window's. The text colour is the field's own
    // (a field whose account has a problem shows it in colour), so it is part of the key.
    const quint64 clave = (quint64(color.rgba()) << 32) | campo->palette().color(QPalette::Text).rgba();
    auto it = paletasFondo_.find(clave);
    if (it == paletasFondo_.end()) {
        QPalette p = campo->palette();
        p.setColor(QPalette::Base, color);
        it = paletasFondo_.insert(clave, p);
    }
    campo->setPalette(*it);
}

void Frm_LibrosParametros::Text1_GotFocus(int indice) {
    CampoActual = indice;
    if (!campos_[indice]->property(PropiedadTabla).toString().trimmed().isEmpty()) {
        barra_->setHabilitado(suitelib::UtilOrb::Consultar, true);
    }
    pintarFondo(indice, ColorConFoco);
}

void Frm_LibrosParametros::Text1_LostFocus(int indice) { pintarFondo(indice, ColorSinFoco); }

void Frm_LibrosParametros::Text1_KeyDown(int, int, Qt::KeyboardModifiers) {}

void Frm_LibrosParametros::Text1_KeyPress(int, QChar&) {}

void Frm_LibrosParametros::Text1_Validate(int, bool&) {}

void Frm_LibrosParametros::Text1_MouseDown(int indice, Qt::MouseButton, Qt::KeyboardModifiers, const QPointF&) {
    CampoActual = indice;
}

void Frm_LibrosParametros::Form_KeyDown(int tecla, Qt::KeyboardModifiers shift) { barra_->TeclaAbajo(tecla, shift); }

void Frm_LibrosParametros::UtilOrb1_Comando(const QString&) {}

}  // namespace vatparams
