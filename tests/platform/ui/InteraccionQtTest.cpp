// The Qt side of the interaction seam, on real widgets offscreen.
#include "platform/ui/InteraccionQt.h"
#include "platform/ui/TraduccionesQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace ui;

namespace {
// Clicks the button with this text in the message box that is about to open.
void pulsarEnElProximoMensaje(const QString& texto, QString* tituloVisto, QString* textoVisto) {
    QTimer::singleShot(0, [=] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        *tituloVisto = caja->windowTitle();
        *textoVisto = caja->text();
        for (QAbstractButton* b : caja->buttons()) {
            if (b->text() == texto) b->click();
        }
    });
}
}  // namespace

TEST(InteraccionQt, MessageBoxReturnsTheSuiteCodeOfTheButtonPressed) {
    InteraccionQt qt;
    struct Caso { int estilo; const char16_t* boton; int codigo; };
    const Caso casos[] = {
        {0, u"Aceptar", respuesta::Aceptar},
        {estilo::AbortarReintentarIgnorar + estilo::Critico, u"Reintentar", respuesta::Reintentar},
        {estilo::AbortarReintentarIgnorar + estilo::Critico, u"Omitir", respuesta::Ignorar},
        {estilo::AbortarReintentarIgnorar, u"Anular", respuesta::Abortar},
        {estilo::SiNo + estilo::Pregunta, u"No", respuesta::No},
        {estilo::ReintentarCancelar, u"Cancelar", respuesta::Cancelar},
        {estilo::SiNoCancelar, u"Sí", respuesta::Si},
    };
    for (const Caso& c : casos) {
        QString titulo, texto;
        pulsarEnElProximoMensaje(QString::fromUtf16(c.boton), &titulo, &texto);
        EXPECT_EQ(qt.mensaje(QStringLiteral("línea 1\rlínea 2"), c.estilo, QStringLiteral("Aviso al Operador")), c.codigo);
        EXPECT_EQ(titulo, QStringLiteral("Aviso al Operador"));
        EXPECT_EQ(texto, QStringLiteral("línea 1\nlínea 2"));
    }
}

TEST(InteraccionQt, ALongLineIsNotCutMidWord) {
    InteraccionQt qt;
    const QString ruta = QStringLiteral("Descripcion: No se pudo encontrar el archivo de base de datos "
                                        "'/work/main/build/app/NO_EXISTE.db'.");
    int anchoTexto = 0, anchoLinea = 0, lineasMostradas = 0, anchoPantalla = 0;
    bool pantallaAmplia = false;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(etiqueta, nullptr);
        const QFontMetrics medida(etiqueta->font());
        anchoTexto = etiqueta->minimumWidth();
        anchoLinea = medida.horizontalAdvance(ruta);
        lineasMostradas = etiqueta->heightForWidth(etiqueta->width()) / medida.lineSpacing();
        // The message box itself never grows past the screen width less 480 pixels.
        anchoPantalla = caja->screen()->availableGeometry().width();
        pantallaAmplia = anchoPantalla - 480 > anchoLinea;
        caja->buttons().first()->click();
    });
    qt.mensaje(QStringLiteral(" Estado de Sql: 08004\r") + ruta + QStringLiteral("\r\nCodigo Nativo: 4060"),
               estilo::Critico, QStringLiteral("Error"));
    // The text asks for room for its longest line, up to three quarters of the screen...
    EXPECT_GE(anchoTexto, std::min(anchoLinea, anchoPantalla * 3 / 4));
    // ...and gets it where the screen has it (the offscreen test screen is 800 pixels wide).
    if (pantallaAmplia) {
        EXPECT_EQ(lineasMostradas, 3);
    }
}

TEST(Interaccion, MessageLinesEndInOneLineFeed) {
    EXPECT_EQ(lineasDeMensaje(QStringLiteral("a\rb\r\nc\nd")), QStringLiteral("a\nb\nc\nd"));
}

TEST(InteraccionQt, SuiteFileFilterBecomesAQtFilter) {
    EXPECT_EQ(InteraccionQt::filtroQt(QStringLiteral("Base de Datos de Microsoft Access |*.MDB")),
              QStringLiteral("Base de Datos de Microsoft Access (*.MDB)"));
    EXPECT_EQ(InteraccionQt::filtroQt(QStringLiteral("Textos|*.txt;*.ini|Todos|*.*")),
              QStringLiteral("Textos (*.txt *.ini);;Todos (*.*)"));
}

TEST(InteraccionQt, ProgressWindowReportsCancel) {
    InteraccionQt qt;
    qt.mostrarProgreso(QStringLiteral("Generando"), true);
    EXPECT_FALSE(qt.actualizarProgreso(QStringLiteral("Generando el Reporte"), QStringLiteral("0005-0000123")));
    auto* dialogo = QApplication::activeModalWidget();
    ASSERT_NE(dialogo, nullptr);
    auto* cancelar = dialogo->findChild<QPushButton*>();
    ASSERT_NE(cancelar, nullptr);
    cancelar->click();
    EXPECT_TRUE(qt.actualizarProgreso(QStringLiteral("Generando el Reporte"), QStringLiteral("0005-0000124")));
    qt.cerrarProgreso();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter answers the default button, as a user presses it without looking: the
// question's second button when asked, else the first. The key goes where the
// keyboard focus is, as it would from the keyboard.
TEST(InteraccionQt, EnterAnswersTheDefaultButton) {
    InteraccionQt qt;
    const struct {
        int estilo;
        int codigo;
    } casos[] = {
        {estilo::SiNo | estilo::BotonPorDefecto2, respuesta::No},
        {estilo::SiNo | estilo::Exclamacion | estilo::BotonPorDefecto2, respuesta::No},
        {estilo::SiNo, respuesta::Si},
        {estilo::SiNoCancelar | estilo::BotonPorDefecto3, respuesta::Cancelar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estilo);
        QTimer::singleShot(0, [] {
            QWidget* caja = QApplication::activeModalWidget();
            ASSERT_NE(caja, nullptr);
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : caja, Qt::Key_Return);
            if (QApplication::activeModalWidget() == caja) {
                ADD_FAILURE() << "Enter left the box open";
                qobject_cast<QDialog*>(caja)->reject();
            }
        });
        EXPECT_EQ(qt.mensaje(QStringLiteral("Desea Eliminar los Parametros"), c.estilo,
                             QStringLiteral("Aviso al Operador...")),
                  c.codigo);
    }
}

// The input box speaks the suite's language, and Escape is a cancel, not an empty answer.
TEST(InteraccionQt, InputBoxButtonsAndCancel) {
    InteraccionQt qt;
    QStringList botones;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        for (QAbstractButton* b : dialogo->findChild<QDialogButtonBox*>()->buttons()) botones << b->text();
        QTest::keyClick(dialogo, Qt::Key_Escape);
    });
    EXPECT_EQ(qt.entrada(QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"),
                         QStringLiteral("1.0")),
              std::nullopt);
    botones.sort();
    EXPECT_EQ(botones, (QStringList{"Aceptar", "Cancelar"}));
}

// Qt's own dialogs in Spanish where the machine has the translations (Debian:
// qt6-translations-l10n); without them nothing is installed and nothing fails.
TEST(InteraccionQt, QtsOwnTextsInSpanish) {
    QTranslator* t = instalarTraduccionesQt(*QCoreApplication::instance());
    if (!t) GTEST_SKIP() << "qtbase_es.qm is not installed";
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
    QCoreApplication::removeTranslator(t);
    delete t;
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

// A message box never gets wider than Qt lets it (the screen up to 1024 pixels, then the
// screen less 480, at most 1000): the text asks for no more than fits there beside the
// icon, so a long line wraps instead of being cut at the box's edge.
TEST(InteraccionQt, MessageTextFitsTheBoxOnEveryScreen) {
    for (int pantalla : {640, 800, 1024, 1280, 1366, 1600, 1920, 2560}) {
        const int caja = pantalla <= 1024 ? pantalla : std::min(pantalla - 480, 1000);
        EXPECT_LE(InteraccionQt::anchoMaximoDeTexto(pantalla) + 100, caja) << pantalla;
        EXPECT_GE(InteraccionQt::anchoMaximoDeTexto(pantalla), 400) << pantalla;  // still room for a sentence
    }
}
