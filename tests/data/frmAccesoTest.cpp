// frmAcceso: controls, captions, the masked password, centring, and Aceptar.
#include "DialogoModal.h"
#include "data/frmAcceso.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Each of the four labels must show its caption with the & mnemonic and have its buddy set to the
// matching line edit, so Alt plus the underlined letter moves focus to that field. Every lookup
// searches below the framAcceso frame, so a control with the right name placed outside that frame
// is not found.
TEST(frmAcceso, ControlesConSusNombresYTextos) {
    data::frmAcceso f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Control de Acceso"));
    struct Etiqueta {
        const char* nombre;
        const char* texto;
        const char* control;
    } etiquetas[] = {
        {"Label2", "&Servidor", "TxtServidor"},
        {"Label1", "&Base de Datos", "TxtDbName"},
        {"lbUsuario", "&Usuario", "TxtUserId"},
        {"lbcontrasena", "&Contraseña", "TxtUserPassword"},
    };
    // ASSERT ends the test here because every later lookup of labels, line edits and the combo
    // goes through this frame.
    auto* marco = f.findChild<QFrame*>(QStringLiteral("framAcceso"));
    ASSERT_NE(marco, nullptr);
    for (const Etiqueta& e : etiquetas) {
        SCOPED_TRACE(e.nombre);
        auto* l = marco->findChild<QLabel*>(QString::fromLatin1(e.nombre));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QString::fromUtf8(e.texto));
        auto* control = marco->findChild<QLineEdit*>(QString::fromLatin1(e.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(l->buddy(), control);
    }
    auto* plataforma = marco->findChild<QComboBox*>(QStringLiteral("CboPlataformaDB"));
    ASSERT_NE(plataforma, nullptr);
    // ASSERT on the count stops the test before the item texts are compared, so a wrong number of
    // platforms is reported once. The combo must hold exactly these two entries in this order and
    // must not be editable, which limits the user to picking one of them.
    ASSERT_EQ(plataforma->count(), 2);
    EXPECT_EQ(plataforma->itemText(0), QStringLiteral("SQL Server"));
    EXPECT_EQ(plataforma->itemText(1), QStringLiteral("ORACLE"));
    EXPECT_FALSE(plataforma->isEditable());
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("bcAceptar"))->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("bcCancelar"))->text(), QStringLiteral("Cancelar"));
}

// keyClicks sends real key events to the field. text() keeps what was typed, while displayText()
// shows one asterisk per character, so "abc1" shows as four asterisks. The server field is checked
// to stay in normal echo mode.
TEST(frmAcceso, LaClaveSeVeComoAsteriscos) {
    data::frmAcceso f;
    f.show();
    QTest::keyClicks(f.TxtUserPassword, QStringLiteral("abc1"));
    EXPECT_EQ(f.TxtUserPassword->text(), QStringLiteral("abc1"));
    EXPECT_EQ(f.TxtUserPassword->displayText(), QStringLiteral("****"));
    EXPECT_EQ(f.TxtServidor->echoMode(), QLineEdit::Normal);
}

// The expected position is the screen origin plus half the free space, using integer division. On
// a 1920 by 1080 screen at the origin, a 400 by 300 form gives x = (1920 - 400) / 2 = 760 and y =
// (1080 - 300) / 2 = 390.
TEST(frmAcceso, SeAbreCentradoEnLaPantalla) {
    data::frmAcceso f;
    f.show();
    const QRect g = f.screen()->geometry();
    EXPECT_EQ(f.x(), g.x() + (g.width() - f.width()) / 2);
    EXPECT_EQ(f.y(), g.y() + (g.height() - f.height()) / 2);
}

// Only the Aceptar button may leave Aceptar true. Cancelar, Escape and close() must all leave it
// false, and every path must hide the form.
TEST(frmAcceso, AceptarSoloConElBotonAceptar) {
    struct Caso {
        const char* nombre;
        std::function<void(data::frmAcceso&)> cerrar;
        bool aceptar;
    } casos[] = {
        {"boton Aceptar", [](data::frmAcceso& f) { QTest::mouseClick(f.bcAceptar, Qt::LeftButton); }, true},
        {"boton Cancelar", [](data::frmAcceso& f) { QTest::mouseClick(f.bcCancelar, Qt::LeftButton); }, false},
        {"Escape", [](data::frmAcceso& f) { QTest::keyClick(&f, Qt::Key_Escape); }, false},
        {"cerrar la ventana", [](data::frmAcceso& f) { f.close(); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case uses a fresh form so nothing from an earlier close carries over.
        data::frmAcceso f;
        // Aceptar starts at the opposite of the expected result, so a pass proves the closing path
        // wrote the value and did not just keep its starting value.
        f.Aceptar = !c.aceptar;
        f.show();
        c.cerrar(f);
        EXPECT_EQ(f.Aceptar, c.aceptar);
        EXPECT_FALSE(f.isVisible());
    }
}

// The callback records what the server field showed and then edits the user and platform. The
// assertions show that pedir filled the form from datos, returned true after Return, wrote the
// edits back and kept the untouched password "P".
TEST(frmAcceso, PedirMuestraLosDatosYDevuelveLoTecleado) {
    // The last field is the starting platform index 0, which the callback changes to 1.
    data::DatosAcceso datos{QStringLiteral("S#"), QStringLiteral("D"), QStringLiteral("U"), QStringLiteral("P"), 0};
    QString servidorVisto;
    alMostrarse<data::frmAcceso>([&](data::frmAcceso& f) {
        servidorVisto = f.TxtServidor->text();
        f.TxtUserId->clear();
        QTest::keyClicks(f.TxtUserId, QStringLiteral("otro"));
        f.CboPlataformaDB->setCurrentIndex(1);
        QTest::keyClick(f.TxtUserId, Qt::Key_Return);  // the default button
    });
    EXPECT_TRUE(data::frmAcceso::pedir(datos));
    EXPECT_EQ(servidorVisto, QStringLiteral("S#"));
    EXPECT_EQ(datos.usuario, QStringLiteral("otro"));
    EXPECT_EQ(datos.clave, QStringLiteral("P"));
    EXPECT_EQ(datos.plataforma, 1);
}

}  // namespace
