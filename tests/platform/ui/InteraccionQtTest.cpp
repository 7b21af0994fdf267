// The Qt side of the interaction seam, on real widgets offscreen.
#include "platform/ui/InteraccionQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
