// UtilOrb: the suite's command toolbar.
#include "suitelib/utilorb/UtilOrb.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QToolButton>

namespace suitelib {

namespace {
// Command names are compared trimmed and upper-cased, so " grabar " and "GRABAR" are one command;
// buscar only normalises the query, so stored names must already be in this form.
QString clave(const QString& comando) { return comando.trimmed().toUpper(); }

// "Grabar (F10, Ctrl+G)": the keys shown where the user looks for them.
QString textoAyuda(const QString& leyenda, const QList<QKeyCombination>& teclas) {
    QStringList nombres;
    for (const QKeyCombination& t : teclas) nombres << QKeySequence(t).toString(QKeySequence::PortableText);
    // With no keys the tool tip is the bare text; otherwise the key names follow in parentheses,
    // comma-separated.
    return nombres.isEmpty() ? leyenda : leyenda + QStringLiteral(" (") + nombres.join(QStringLiteral(", ")) + u')';
}
}  // namespace

// The four built-in commands are added in button order before the stretch; their names are already
// upper-case, so agregar stores them unchanged.
UtilOrb::UtilOrb(QWidget* parent) : QWidget(parent) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(4, 2, 4, 2);
    fila->setSpacing(2);
    // Function keys and Ctrl chords: none of them types a character into a field.
    agregar(Consultar, QStringLiteral("Consultar"), QStyle::SP_FileDialogContentsView, {QKeyCombination(Qt::Key_F3)});
    agregar(Grabar, QStringLiteral("Grabar"), QStyle::SP_DialogSaveButton,
            {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::ControlModifier, Qt::Key_G)});
    agregar(Borrar, QStringLiteral("Borrar"), QStyle::SP_TrashIcon,
            {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::ControlModifier, Qt::Key_B)});
    agregar(Cerrar, QStringLiteral("Cerrar"), QStyle::SP_DialogCloseButton, {QKeyCombination(Qt::Key_Escape)});
    fila->addStretch(1);
    setStyleBar(true);
}

void UtilOrb::agregarComando(const QString& nombre, const QString& leyenda, QStyle::StandardPixmap icono,
                             QList<QKeyCombination> teclas, const QString& descripcion) {
    // Caller names are normalised here, since buscar compares stored names with clave() of the
    // query; re-applying the style gives the new button the current flat or raised look.
    agregar(clave(nombre), leyenda, icono, std::move(teclas), descripcion);
    setStyleBar(plano_);
}

void UtilOrb::agregar(const QString& nombre, const QString& leyenda, QStyle::StandardPixmap icono,
                      QList<QKeyCombination> teclas, const QString& descripcion) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("boton") + leyenda);
    b->setText(leyenda);
    b->setIcon(style()->standardIcon(icono));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setToolTip(textoAyuda(descripcion.isEmpty() ? leyenda : descripcion, teclas));
    // Like the suite's toolbar, a click leaves the focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    // The name is captured by value, and disparar checks the switch again when the click arrives.
    connect(b, &QToolButton::clicked, this, [this, nombre] { disparar(nombre); });
    // Before the stretch that keeps the buttons to the left.
    auto* fila = static_cast<QHBoxLayout*>(layout());
    // The index equals the number of buttons already placed, which lands just before the trailing
    // stretch; the fifth command goes at index 4.
    fila->insertWidget(static_cast<int>(acciones_.size()), b);
    acciones_.append({nombre, b, std::move(teclas)});
}

void UtilOrb::setStyleBar(bool plano) {
    plano_ = plano;
    for (const Accion& a : acciones_) a.boton->setAutoRaise(plano);
}

void UtilOrb::setHabilitado(const QString& comando, bool habilitado) {
    // The switch is stored even without a button of that name; a button added later is not
    // disabled by it, but habilitado still reports the stored value, so disparar gates it.
    switches_[clave(comando)] = habilitado;
    if (const Accion* a = buscar(comando)) a->boton->setEnabled(habilitado);
}

// A name never switched reads as on.
bool UtilOrb::habilitado(const QString& comando) const { return switches_.value(clave(comando), true); }

bool UtilOrb::TeclaAbajo(int tecla, Qt::KeyboardModifiers shift) {
    // The keypad flag only says where Enter or a digit came from.
    const QKeyCombination pulsada(shift & ~Qt::KeypadModifier, static_cast<Qt::Key>(tecla));
    // Scans in button order; a key whose command is switched off keeps looking, and false is
    // returned when nothing was raised.
    for (const Accion& a : acciones_) {
        if (a.teclas.contains(pulsada) && habilitado(a.nombre)) {
            disparar(a.nombre);
            return true;
        }
    }
    return false;
}

void UtilOrb::disparar(const QString& nombre) {
    // Single gate for both clicks and keys.
    if (habilitado(nombre)) emit Comando(nombre);
}

QStringList UtilOrb::comandos() const {
    QStringList nombres;
    for (const Accion& a : acciones_) nombres << a.nombre;
    return nombres;
}

QToolButton* UtilOrb::boton(const QString& comando) const {
    const Accion* a = buscar(comando);
    return a ? a->boton : nullptr;
}

QList<QKeyCombination> UtilOrb::teclas(const QString& comando) const {
    const Accion* a = buscar(comando);
    return a ? a->teclas : QList<QKeyCombination>{};
}

const UtilOrb::Accion* UtilOrb::buscar(const QString& comando) const {
    for (const Accion& a : acciones_) {
        if (a.nombre == clave(comando)) return &a;
    }
    return nullptr;
}

}  // namespace suitelib
