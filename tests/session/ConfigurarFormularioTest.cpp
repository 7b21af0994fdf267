// Screen set-up on real widgets: the icon named by the INI file, window placement,
// "StyleBar" on the toolbars that exist, and the suite's main window left alone.
#include "EntornoSesion.h"

#include "session/ConfigurarFormulario.h"
#include "session/Sesion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

// The suite's main window, recognised by its type name.
class FRMMDI : public QWidget {
    Q_OBJECT
};

namespace {

// Icons are compared as 32x32 images because QIcon has no equality operator.
QImage imagen(const QIcon& icono) { return icono.pixmap(32, 32).toImage(); }

// Builds a form with a named toolbar child and a named plain widget two levels down. It checks
// that StyleBar reaches named children at any depth, not only direct ones.
struct Formulario {
    explicit Formulario(QWidget* w) : ventana(w) {
        barra = new QToolBar(ventana);
        barra->setObjectName(QStringLiteral("UtilOrb1"));
        auto* marco = new QWidget(ventana);
        otra = new QWidget(marco);  // nested: found by name too
        otra->setObjectName(QStringLiteral("TBarRep1"));
    }
    QWidget* ventana;
    QToolBar* barra;
    QWidget* otra;
};

}  // namespace

class ConfigurarFormulario : public EntornoSesion {};

// Test: IconoDelPrograma finds an icon by name in any letter case. An unknown or empty name gives
// a null icon.
TEST_F(ConfigurarFormulario, TheProgramHasItsIconUnderAnyLetterCase) {
    EXPECT_FALSE(sesion::IconoDelPrograma(QStringLiteral("ICONORB")).isNull());
    EXPECT_EQ(imagen(sesion::IconoDelPrograma(QStringLiteral("iconorb"))),
              imagen(sesion::IconoDelPrograma(QStringLiteral("ICONORB"))));
    EXPECT_TRUE(sesion::IconoDelPrograma(QStringLiteral("NO_EXISTE")).isNull());
    EXPECT_TRUE(sesion::IconoDelPrograma(QString()).isNull());
}

// Test: ConfigurarFormulario sets the window icon and copies gFlatToolbars into the StyleBar
// property of both named children. It also processes pending events exactly once.
TEST_F(ConfigurarFormulario, IconStyleAndPendingEvents) {
    for (bool plano : {true, false}) {
        QWidget ventana;
        Formulario f(&ventana);
        sesion::valores().gFlatToolbars = plano;
        // The event counter is taken before the call, so the check below expects exactly one more.
        const int eventos = ui_.eventosProcesados();

        sesion::ConfigurarFormulario(&ventana);

        // No INI is written here, and the window gets the icon named ICONORB.
        EXPECT_EQ(imagen(ventana.windowIcon()), imagen(sesion::IconoDelPrograma(QStringLiteral("ICONORB"))));
        EXPECT_EQ(f.barra->property("StyleBar"), QVariant(plano));
        EXPECT_EQ(f.otra->property("StyleBar"), QVariant(plano));
        EXPECT_EQ(ui_.eventosProcesados(), eventos + 1);
    }
}

// Test: when the INI names an unknown icon, the form keeps the icon it already had instead of
// losing it.
TEST_F(ConfigurarFormulario, UnknownIconNameKeepsTheFormsIcon) {
    escribirIni(QStringLiteral("[Iconos]\r\nIconoDelSistema=NO_EXISTE\r\n"));
    QWidget ventana;
    QPixmap propio(16, 16);
    propio.fill(Qt::red);
    ventana.setWindowIcon(QIcon(propio));

    sesion::ConfigurarFormulario(&ventana);

    EXPECT_EQ(imagen(ventana.windowIcon()), imagen(QIcon(propio)));
}

// Test: a window larger than the primary screen's available area is shrunk until its frame fits
// inside that area.
TEST_F(ConfigurarFormulario, WindowLargerThanTheScreenIsFitted) {
    QWidget ventana;
    ventana.resize(20000, 20000);

    sesion::ConfigurarFormulario(&ventana);

    const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(ventana.frameGeometry().width(), disponible.width());
    EXPECT_LE(ventana.frameGeometry().height(), disponible.height());
}

// Test: a window whose type is FRMMDI gets only the icon. It gets no StyleBar, no resizing and no
// event processing.
TEST_F(ConfigurarFormulario, SuitesMainWindowOnlyGetsTheIcon) {
    FRMMDI ventana;
    Formulario f(&ventana);
    // The oversized width stays 20000, which shows that no fitting was done.
    ventana.resize(20000, 20000);
    const int eventos = ui_.eventosProcesados();

    sesion::ConfigurarFormulario(&ventana);

    EXPECT_FALSE(ventana.windowIcon().isNull());
    EXPECT_FALSE(f.barra->property("StyleBar").isValid());
    EXPECT_EQ(ventana.width(), 20000);
    EXPECT_EQ(ui_.eventosProcesados(), eventos);
}

#include "ConfigurarFormularioTest.moc"
