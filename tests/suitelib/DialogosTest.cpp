// Tests of the file dialog and the progress window through the interaction seam.
#include "suitelib/ClsDialogo.h"
#include "suitelib/ClsEntorno.h"
#include "suitelib/ClsEquipo.h"
#include "suitelib/ClsProgreso.h"

#include "platform/ui/testing/InteraccionPrueba.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// One file answer is queued in the seam before the dialog shows. The seam records each file dialog
// as title and filter joined by a bar, so that entry shows both reached it unchanged.
TEST(ClsDialogo, ArchivoElegido) {
    ui::InteraccionPrueba ui;
    ui.responderArchivo(u"/datos/EMPRESA.MDB"_qs);
    suitelib::ClsDialogo dlg;
    dlg.Titulo(u"Buscar Base de Datos"_qs);
    dlg.Filtro(u"Base de Datos de Microsoft Access |*.MDB"_qs);
    EXPECT_TRUE(dlg.MostrarAbrir());
    EXPECT_TRUE(dlg.Aceptado());
    EXPECT_EQ(dlg.NombreArchivo(), u"/datos/EMPRESA.MDB"_qs);
    ASSERT_EQ(ui.dialogosArchivo().size(), 1);
    EXPECT_EQ(ui.dialogosArchivo()[0], u"Buscar Base de Datos|Base de Datos de Microsoft Access |*.MDB"_qs);
}

// Three answers are queued in order: a path, a cancel (nullopt) and an empty path. Both later
// calls return false, so an empty path counts as not chosen, just as a cancel does.
TEST(ClsDialogo, CanceladoNoDejaNombre) {
    ui::InteraccionPrueba ui;
    ui.responderArchivo(u"/datos/A.MDB"_qs);
    ui.responderArchivo(std::nullopt);
    ui.responderArchivo(u""_qs);
    suitelib::ClsDialogo dlg;
    ASSERT_TRUE(dlg.MostrarAbrir());
    EXPECT_FALSE(dlg.MostrarAbrir());
    EXPECT_FALSE(dlg.Aceptado());
    EXPECT_EQ(dlg.NombreArchivo(), u""_qs);  // the earlier choice does not linger
    EXPECT_FALSE(dlg.MostrarAbrir());
}

// cancelarProgresoEn(2) makes the seam answer cancel on the second update, as the expectations
// show: the first call returns false and clears the flag even though it came in true, and the
// second returns true and sets it. The seam's log records each call with its arguments, the cancel
// button flag written as 1.
TEST(ClsProgreso, CancelacionSoloCuandoElUsuarioLaPide) {
    ui::InteraccionPrueba ui;
    ui.cancelarProgresoEn(2);
    auto& progreso = suitelib::ClsProgreso::compartido();
    progreso.MostrarProgreso(u"Generando Reporte de Subdiarios"_qs, true);
    bool cancelar = true;  // the incoming value does not count
    EXPECT_FALSE(progreso.ActualizarProgreso(cancelar, u"Generando el Reporte"_qs, u"0005-0000123"_qs));
    EXPECT_FALSE(cancelar);
    EXPECT_TRUE(progreso.ActualizarProgreso(cancelar, u"Generando el Reporte"_qs, u"0005-0000124"_qs));
    EXPECT_TRUE(cancelar);
    progreso.VisibleProgreso(false);
    progreso.CerrarProgreso();
    EXPECT_FALSE(ui.progresoAbierto());
    const QStringList esperado{u"mostrar:Generando Reporte de Subdiarios:1"_qs,
                               u"actualizar:Generando el Reporte:0005-0000123"_qs,
                               u"actualizar:Generando el Reporte:0005-0000124"_qs, u"visible:0"_qs, u"cerrar"_qs};
    EXPECT_EQ(ui.progreso(), esperado);
}

// The shared instance's path is saved first and put back at the end, so later tests see it
// unchanged. Setting it empty falls back to the application directory, and a freshly built
// ClsEntorno sees the value set through the shared one.
TEST(ClsEntorno, RutaAplicacion) {
    auto& entorno = suitelib::ClsEntorno::compartido();
    const QString anterior = entorno.RutaAplicacion();
    entorno.RutaAplicacion({});
    EXPECT_EQ(entorno.RutaAplicacion(), QCoreApplication::applicationDirPath());
    entorno.RutaAplicacion(u"/opt/cn/"_qs);
    EXPECT_EQ(suitelib::ClsEntorno().RutaAplicacion(), u"/opt/cn/"_qs);  // process-wide
    entorno.RutaAplicacion(anterior);
}

// Only non-emptiness is checked, because the machine and user names depend on the host that runs
// the tests.
TEST(ClsEquipo, NombresDelPuesto) {
    const auto& equipo = suitelib::ClsEquipo::compartido();
    EXPECT_FALSE(equipo.NombreEquipo().isEmpty());
    EXPECT_FALSE(equipo.NombreUsuarioRed().isEmpty());
}

}  // namespace
