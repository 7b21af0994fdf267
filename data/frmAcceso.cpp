// The login dialog.
#include "data/frmAcceso.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace data {

namespace {

// Qt has no per-widget mask character: a style for the password box alone gives it "*".
class EstiloClave : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* widget,
                  QStyleHintReturn* retorno) const override {
        // The password box shows "*" for each typed character.
        if (hint == SH_LineEdit_PasswordCharacter) return u'*';
        // Every other hint is answered by the base style.
        return QProxyStyle::styleHint(hint, opcion, widget, retorno);
    }
};

template <class T>
T* nombrado(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QLabel* etiqueta(const QString& texto, const char* nombre, QWidget* asociado, QWidget* padre) {
    auto* l = nombrado(new QLabel(texto, padre), nombre);
    // The buddy lets the "&" mnemonic in the label text move focus to its field; for example,
    // Alt+S goes to the server box.
    l->setBuddy(asociado);
    return l;
}

}  // namespace

frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setModal(true);

    framAcceso = nombrado(new QFrame(this), "framAcceso");
    framAcceso->setFrameShape(QFrame::StyledPanel);
    TxtServidor = nombrado(new QLineEdit(framAcceso), "TxtServidor");
    TxtDbName = nombrado(new QLineEdit(framAcceso), "TxtDbName");
    TxtUserId = nombrado(new QLineEdit(framAcceso), "TxtUserId");
    TxtUserPassword = nombrado(new QLineEdit(framAcceso), "TxtUserPassword");
    // Password echo mode hides the text. The style below picks the mask character.
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    auto* estilo = new EstiloClave;
    // QWidget::setStyle does not take ownership; parenting the style to the box deletes it along
    // with the box.
    estilo->setParent(TxtUserPassword);
    TxtUserPassword->setStyle(estilo);
    CboPlataformaDB = nombrado(new QComboBox(framAcceso), "CboPlataformaDB");
    // The item order matches DatosAcceso::plataforma: index 0 is SQL Server and 1 is ORACLE. pedir
    // copies that index both ways.
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
    CboPlataformaDB->setEditable(false);

    Label2 = etiqueta(QStringLiteral("&Servidor"), "Label2", TxtServidor, framAcceso);
    Label1 = etiqueta(QStringLiteral("&Base de Datos"), "Label1", TxtDbName, framAcceso);
    lbUsuario = etiqueta(QStringLiteral("&Usuario"), "lbUsuario", TxtUserId, framAcceso);
    lbcontrasena = etiqueta(QStringLiteral("&Contraseña"), "lbcontrasena", TxtUserPassword, framAcceso);

    auto* rejilla = new QGridLayout(framAcceso);
    int fila = 0;
    // Each label goes in column 0 and its field in column 1, on rows 0 to 3.
    for (auto [l, e] : {std::pair<QLabel*, QWidget*>{Label2, TxtServidor}, {Label1, TxtDbName}, {lbUsuario, TxtUserId},
                        {lbcontrasena, TxtUserPassword}}) {
        rejilla->addWidget(l, fila, 0);
        rejilla->addWidget(e, fila++, 1);
    }
    // The platform box takes row 4, column 1, with no label.
    rejilla->addWidget(CboPlataformaDB, fila, 1);

    bcAceptar = nombrado(new QPushButton(QStringLiteral("Aceptar"), this), "bcAceptar");
    bcCancelar = nombrado(new QPushButton(QStringLiteral("Cancelar"), this), "bcCancelar");
    // As the default button, Aceptar is pressed by Enter from any field.
    bcAceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(framAcceso);
    // addLayout makes principal the parent of the button row.
    principal->addLayout(botones);

    // The flag is set before accept() closes the dialog, so pedir can read it after exec returns.
    connect(bcAceptar, &QPushButton::clicked, this, [this] {
        Aceptar = true;
        QDialog::accept();
    });
    // Cancel runs the overridden reject. Esc and the window's close button also end in reject, so
    // every path except Aceptar clears the flag.
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::reject);
}

void frmAcceso::reject() {
    Aceptar = false;
    QDialog::reject();
}

void frmAcceso::showEvent(QShowEvent* evento) {
    // The dialog is centred once it is shown, when its size is known. Example: a 1920x1080 screen
    // at 0,0 and a 400x300 dialog give a position of 760,390.
    QDialog::showEvent(evento);
    if (const QScreen* pantalla = screen()) {
        const QRect g = pantalla->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

bool frmAcceso::pedir(DatosAcceso& datos) {
    // A fresh dialog is built for each request and destroyed on return, so no typed text outlives
    // the call.
    frmAcceso dlg;
    dlg.TxtDbName->setText(datos.baseDatos);
    dlg.TxtServidor->setText(datos.servidor);
    dlg.TxtUserId->setText(datos.usuario);
    dlg.TxtUserPassword->setText(datos.clave);
    dlg.CboPlataformaDB->setCurrentIndex(datos.plataforma);
    // exec blocks until the dialog closes. Its return value is not used; the Aceptar flag decides
    // the result.
    dlg.exec();
    // On cancel, datos keeps exactly what the caller passed in.
    if (!dlg.Aceptar) return false;
    datos.baseDatos = dlg.TxtDbName->text();
    datos.servidor = dlg.TxtServidor->text();
    datos.usuario = dlg.TxtUserId->text();
    datos.clave = dlg.TxtUserPassword->text();
    datos.plataforma = dlg.CboPlataformaDB->currentIndex();
    return true;
}

}  // namespace data
