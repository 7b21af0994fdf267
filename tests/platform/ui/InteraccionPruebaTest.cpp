// The test double of the interaction seam.
#include "platform/ui/testing/InteraccionPrueba.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;

// The constructed double answers both the free mensaje and interaccion(), taking queued answers in
// order: Si for the first box, Reintentar for the second.
TEST(InteraccionPrueba, RecordsMessagesAndAnswersFromTheQueue) {
    InteraccionPrueba ui;
    ui.responder(respuesta::Si);
    ui.responder(respuesta::Reintentar);
    EXPECT_EQ(mensaje(QStringLiteral("¿Seguro?"), estilo::SiNo + estilo::Pregunta, QStringLiteral("ATENCION!")),
              respuesta::Si);
    EXPECT_EQ(interaccion().mensaje(QStringLiteral("falla"), 18, QStringLiteral("t")), respuesta::Reintentar);
    ASSERT_EQ(ui.mensajes().size(), 2u);
    EXPECT_EQ(ui.mensajes()[0].texto, QStringLiteral("¿Seguro?"));
    // The style is recorded as the sum passed in, which here must be 36.
    EXPECT_EQ(ui.mensajes()[0].estilo, 36);
    EXPECT_EQ(ui.mensajes()[0].titulo, QStringLiteral("ATENCION!"));
}

TEST(InteraccionPrueba, AnUnexpectedMessageFailsTheTest) {
    // A box with no queued answer records a non-fatal failure that mentions an unexpected message
    // box.
    EXPECT_NONFATAL_FAILURE(
        {
            InteraccionPrueba ui;
            mensaje(QStringLiteral("sorpresa"));
        },
        "unexpected message box");
}

TEST(InteraccionPrueba, AnUnusedAnswerFailsTheTest) {
    // Nothing follows responder inside the block, so the failure comes when ui is destroyed with
    // its answer still queued.
    EXPECT_NONFATAL_FAILURE(
        {
            InteraccionPrueba ui;
            ui.responder(respuesta::Aceptar);
        },
        "never used");
}

// Doubles nest: each one constructed becomes the seam, and destroying it puts the previous one
// back.
TEST(InteraccionPrueba, RestoresThePreviousSeam) {
    InteraccionPrueba exterior;
    {
        InteraccionPrueba interior;
        EXPECT_EQ(&interaccion(), &interior);
    }
    EXPECT_EQ(&interaccion(), &exterior);
}

TEST(InteraccionPrueba, ProgramEndStopsTheCaller) {
    InteraccionPrueba ui;
    bool siguio = false;
    try {
        // terminarPrograma throws ProgramaTerminado instead of returning, so nothing after the
        // call runs, and the double keeps the exit code.
        interaccion().terminarPrograma(0);
        siguio = true;
    } catch (const ProgramaTerminado& fin) {
        EXPECT_EQ(fin.codigo, 0);
    }
    EXPECT_FALSE(siguio);
    EXPECT_EQ(ui.terminado(), 0);
}

TEST(InteraccionPrueba, InputsFilesAndProgress) {
    InteraccionPrueba ui;
    ui.responderEntrada(QStringLiteral("clave"));
    ui.responderEntrada(std::nullopt);
    ui.responderArchivo(QStringLiteral("/tmp/x.mdb"));
    // The second progress update reports cancel; the first does not.
    ui.cancelarProgresoEn(2);
    EXPECT_EQ(interaccion().entrada(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"), {}),
              QStringLiteral("clave"));
    // A queued nullopt stands for a cancelled input.
    EXPECT_EQ(interaccion().entrada(QStringLiteral("otra"), {}, {}), std::nullopt);
    EXPECT_EQ(interaccion().abrirArchivo(QStringLiteral("Buscar"), QStringLiteral("Base |*.MDB"), {}),
              QStringLiteral("/tmp/x.mdb"));
    interaccion().mostrarProgreso(QStringLiteral("Reporte"), true);
    EXPECT_FALSE(interaccion().actualizarProgreso(QStringLiteral("Generando"), QStringLiteral("1")));
    EXPECT_TRUE(interaccion().actualizarProgreso(QStringLiteral("Generando"), QStringLiteral("2")));
    interaccion().cerrarProgreso();
    EXPECT_FALSE(ui.progresoAbierto());
    EXPECT_EQ(ui.entradasPedidas()[0].titulo, QStringLiteral("Password Access"));
    // The progress log keeps each call as text; the first entry holds the window's title and its
    // cancel flag.
    EXPECT_EQ(ui.progreso().first(), QStringLiteral("mostrar:Reporte:1"));
}
