// The command toolbar: buttons, forwarded keys, switches and the StyleBar property.
#include "suitelib/utilorb/UtilOrb.h"

#include <QKeySequence>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using suitelib::UtilOrb;

namespace {
// Takes the first argument of each recorded Comando signal, in emission order, so tests can
// compare the raised commands as a list of names.
QStringList raised(const QSignalSpy& spy) {
    QStringList names;
    for (const QList<QVariant>& args : spy) names << args.at(0).toString();
    return names;
}
}  // namespace

TEST(UtilOrb, EachButtonRaisesItsCommand) {
    UtilOrb bar;
    QSignalSpy spy(&bar, &UtilOrb::Comando);
    // Each case pairs a command with its expected caption. Clicking all four buttons must emit
    // their names in that same order, and a name with no button, such as NUEVO, yields null.
    const struct { const char* comando; const char16_t* leyenda; } casos[] = {
        {"CONSULTAR", u"Consultar"}, {"GRABAR", u"Grabar"}, {"CERRAR", u"Cerrar"}, {"BORRAR", u"Borrar"}};
    for (const auto& c : casos) {
        QToolButton* b = bar.boton(QString::fromLatin1(c.comando));
        ASSERT_NE(b, nullptr) << c.comando;
        EXPECT_EQ(b->text(), QString::fromUtf16(c.leyenda));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(raised(spy), QStringList({"CONSULTAR", "GRABAR", "CERRAR", "BORRAR"}));
    EXPECT_EQ(bar.boton(QStringLiteral("NUEVO")), nullptr);
}

TEST(UtilOrb, ForwardedKeysBecomeCommands) {
    UtilOrb bar;
    QSignalSpy spy(&bar, &UtilOrb::Comando);
    // Each case is a key, its modifiers and the command it should raise; an empty command means
    // TeclaAbajo must return false and emit nothing. The modifiers must match exactly: plain G,
    // Shift+G, Alt+F4 and Shift+F3 are refused, although Ctrl+G, plain F4 and plain F3 are bound.
    const struct { int tecla; Qt::KeyboardModifiers shift; const char* comando; } casos[] = {
        {Qt::Key_F3, Qt::NoModifier, "CONSULTAR"},
        {Qt::Key_F10, Qt::NoModifier, "GRABAR"},
        {Qt::Key_G, Qt::ControlModifier, "GRABAR"},
        {Qt::Key_F4, Qt::NoModifier, "BORRAR"},
        {Qt::Key_B, Qt::ControlModifier, "BORRAR"},
        {Qt::Key_Escape, Qt::NoModifier, "CERRAR"},
        // Typing and chords that belong to someone else raise nothing.
        {Qt::Key_G, Qt::NoModifier, ""},
        {Qt::Key_G, Qt::ShiftModifier, ""},
        {Qt::Key_Return, Qt::NoModifier, ""},
        {Qt::Key_Return, Qt::KeypadModifier, ""},
        {Qt::Key_F4, Qt::AltModifier, ""},
        {Qt::Key_F3, Qt::ShiftModifier, ""},
        {Qt::Key_Tab, Qt::NoModifier, ""},
    };
    for (const auto& c : casos) {
        // The spy is cleared for each case, so each expectation sees only the signals of that key.
        spy.clear();
        const bool esperado = *c.comando != '\0';
        // The key sequence's text is streamed on failure to name the failing case.
        EXPECT_EQ(bar.TeclaAbajo(c.tecla, c.shift), esperado) << QKeySequence(c.tecla | c.shift).toString().toStdString();
        EXPECT_EQ(raised(spy), esperado ? QStringList{QString::fromLatin1(c.comando)} : QStringList{})
            << QKeySequence(c.tecla | c.shift).toString().toStdString();
    }
}

// For every built-in command, each bound key must appear in the tooltip in QKeySequence's text
// form. Grabar shows the format: the caption, then its keys in parentheses joined by a comma and a
// space.
TEST(UtilOrb, ToolTipsNameEveryKeyOfTheCommand) {
    UtilOrb bar;
    for (const QString& comando : bar.comandos()) {
        ASSERT_FALSE(bar.teclas(comando).isEmpty()) << comando.toStdString();
        for (const QKeyCombination& t : bar.teclas(comando)) {
            EXPECT_TRUE(bar.boton(comando)->toolTip().contains(QKeySequence(t).toString()))
                << bar.boton(comando)->toolTip().toStdString();
        }
    }
    EXPECT_EQ(bar.boton(UtilOrb::Grabar)->toolTip(), QStringLiteral("Grabar (F10, Ctrl+G)"));
}

TEST(UtilOrb, SwitchedOffCommandRaisesNothingFromButtonOrKey) {
    UtilOrb bar;
    QSignalSpy spy(&bar, &UtilOrb::Comando);
    // Switching off by a lower-case name still reaches GRABAR. It greys the button and gates both
    // the click and both of its keys, so the spy stays empty.
    bar.setHabilitado(QStringLiteral("grabar"), false);  // letter case ignored
    EXPECT_FALSE(bar.habilitado(UtilOrb::Grabar));
    EXPECT_FALSE(bar.boton(UtilOrb::Grabar)->isEnabled());
    QTest::mouseClick(bar.boton(UtilOrb::Grabar), Qt::LeftButton);
    EXPECT_FALSE(bar.TeclaAbajo(Qt::Key_F10, Qt::NoModifier));
    EXPECT_FALSE(bar.TeclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_TRUE(spy.isEmpty());

    // The other commands are untouched, and the switch turns back on.
    EXPECT_TRUE(bar.TeclaAbajo(Qt::Key_F3, Qt::NoModifier));
    // F3 still raised CONSULTAR while GRABAR was off; once it is back on, F10 works again and the
    // spy holds exactly those two commands.
    bar.setHabilitado(UtilOrb::Grabar, true);
    EXPECT_TRUE(bar.boton(UtilOrb::Grabar)->isEnabled());
    EXPECT_TRUE(bar.TeclaAbajo(Qt::Key_F10, Qt::NoModifier));
    EXPECT_EQ(raised(spy), QStringList({"CONSULTAR", "GRABAR"}));
}

// A switch is stored even for a name with no button. NUEVO starts on, is turned off through a
// differently cased name and stays off, while every built-in command and its button remain
// enabled.
TEST(UtilOrb, SwitchOfACommandWithoutButtonIsKeptAndGatesNothingElse) {
    UtilOrb bar;
    EXPECT_TRUE(bar.habilitado(QStringLiteral("NUEVO")));
    bar.setHabilitado(QStringLiteral("Nuevo"), false);
    EXPECT_FALSE(bar.habilitado(QStringLiteral("NUEVO")));
    for (const QString& comando : bar.comandos()) {
        EXPECT_TRUE(bar.habilitado(comando));
        EXPECT_TRUE(bar.boton(comando)->isEnabled());
    }
}

TEST(UtilOrb, StyleBarSetByPropertyNameMakesButtonsFlatOrRaised) {
    UtilOrb bar;
    EXPECT_TRUE(bar.property("StyleBar").toBool());
    ASSERT_TRUE(bar.setProperty("StyleBar", false));  // true: a declared property, not a new dynamic one
    EXPECT_FALSE(bar.StyleBar());
    // Turning StyleBar off clears autoRaise on every button, and turning it back on sets it again.
    for (const QString& comando : bar.comandos()) EXPECT_FALSE(bar.boton(comando)->autoRaise());
    bar.setProperty("StyleBar", true);
    for (const QString& comando : bar.comandos()) EXPECT_TRUE(bar.boton(comando)->autoRaise());
}

TEST(UtilOrb, ButtonsDoNotTakeTheFocus) {
    UtilOrb bar;
    for (const QString& comando : bar.comandos()) EXPECT_EQ(bar.boton(comando)->focusPolicy(), Qt::NoFocus);
}

TEST(UtilOrb, ScreenCommandGoesAfterTheOthersWithItsKeysAndDescription) {
    UtilOrb bar;
    // StyleBar is off before the command is added, so the check that the new button is not
    // auto-raised shows that an added button takes the bar's current style.
    bar.setStyleBar(false);
    QSignalSpy spy(&bar, &UtilOrb::Comando);
    // The name is given in lower case and ends up as HISTORIAL at the end of comandos(). The
    // tooltip is built from the description, not the caption, followed by the F7 key.
    bar.agregarComando(QStringLiteral("historial"), QStringLiteral("Historial"), QStyle::SP_FileDialogDetailedView,
                       {QKeyCombination(Qt::Key_F7)}, QStringLiteral("Historial de cambios"));
    EXPECT_EQ(bar.comandos(), QStringList({"CONSULTAR", "GRABAR", "BORRAR", "CERRAR", "HISTORIAL"}));
    QToolButton* b = bar.boton(QStringLiteral("HISTORIAL"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QStringLiteral("Historial"));
    EXPECT_EQ(b->toolTip(), QStringLiteral("Historial de cambios (F7)"));
    EXPECT_FALSE(b->autoRaise());
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    // Placed before the stretch, beside the other buttons.
    EXPECT_EQ(bar.layout()->indexOf(b), 4);

    // Both the bound key and a click raise the added command.
    EXPECT_TRUE(bar.TeclaAbajo(Qt::Key_F7, Qt::NoModifier));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(raised(spy), QStringList({"HISTORIAL", "HISTORIAL"}));
}
