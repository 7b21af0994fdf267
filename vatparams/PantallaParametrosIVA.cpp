// PantallaParametrosIVA: the load sequence, the toolbar commands, the INI entry and the end.
#include "vatparams/PantallaParametrosIVA.h"

#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "session/Configuracion.h"
#include "session/ConfigurarFormulario.h"
#include "session/InicioSistema.h"
#include "suitelib/ClsIni.h"
#include "suitelib/ClsUtil.h"
#include "suitelib/utilorb/UtilOrb.h"
#include "vatparams/Frm_AsientosModelo.h"
#include "vatparams/Frm_ControlDestinos.h"
#include "vatparams/Frm_HistorialParametros.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QTabWidget>

namespace vatparams {

namespace {

using suitelib::UtilOrb;

bool es(const QString& nombre, const QString& comando) { return nombre.compare(comando, Qt::CaseInsensitive) == 0; }

}  // namespace

PantallaParametrosIVA::PantallaParametrosIVA(QWidget* parent) : Frm_LibrosParametros(parent) {
    for (int i = 0; i < static_cast<int>(Text1().size()); ++i) {
        connect(Text1(i), &QLineEdit::textChanged, this, [this, i] {
            if (validado_ == i) validado_ = -1;
        });
    }
}

PantallaParametrosIVA::~PantallaParametrosIVA() = default;

void PantallaParametrosIVA::Form_Load(const QString& lineaComandos) {
    base::ejecutarOmitiendoFallas({
        [&] { sesion::InicioSistema(lineaComandos); },
        [&] { sesion::ConfigurarFormulario(this); },
        [&] { suitelib::ClsUtil::compartido().PrepararFormulario(this); },
        [&] { NombreTabla = QStringLiteral("Ta_Parfisca"); },
        [&] {
            AbrirParametros(NombreTabla);
            CargarParametros();
        },
        [&] { revisarCampos(); },
        [&] { HabilitaBotones(false); },
        [&] { SSTab1()->setCurrentIndex(0); },
        [&] {
            Text1(0)->setFocus(Qt::OtherFocusReason);
            Text1(0)->selectAll();  // typing replaces the code shown
        },
    });
}

void PantallaParametrosIVA::UtilOrb1_Comando(const QString& nombre) {
    // A save lets window events through while it replicates or waits for another user:
    // a command pressed meanwhile is not run inside it.
    if (enComando_) return;
    const QScopedValueRollback enCurso(enComando_, true);
    // A failure must not escape into the window system's event dispatch.
    try {
        const QString comando = nombre.toUpper();
        if (es(comando, UtilOrb::Consultar)) {
            ConsultaCuenta();
        } else if (es(comando, UtilOrb::Grabar)) {
            grabar();
        } else if (es(comando, UtilOrb::Cerrar)) {
            cerrar();
        } else if (es(comando, UtilOrb::Borrar)) {
            borrar();
        } else if (es(comando, ComandoHistorial)) {
            Frm_HistorialParametros::mostrar(this, [this](qint64 id) { return RestaurarDesdeHistorial(id); });
        } else if (es(comando, ComandoDestinos)) {
            Frm_ControlDestinos::mostrar(NombreTabla, this);
        } else if (es(comando, ComandoRevisar)) {
            Revisar();
        } else if (es(comando, ComandoAsientosModelo)) {
            Frm_AsientosModelo::mostrar(registroEnPantalla(), this);
        }
    } catch (const base::ErrorEjecucion& e) {
        suitelib::ClsUtil::compartido().ManejarError(e);
    }
}

void PantallaParametrosIVA::grabar() {
    // A code pending as unknown is looked up again with the rest: it may have been
    // emptied, or the account made since. One still unknown is shown and focused.
    if (ValidaCampos() && confirmarGrabarConProblemas()) {
        DatosModificados = false;
        // A save that did not happen leaves the changes pending, so closing still asks.
        if (!GrabarParametros()) DatosModificados = true;
        revisarCampos();
    }
    escribirIni();
}

void PantallaParametrosIVA::cerrar() {
    escribirIni();
    if (DatosModificados &&
        ui::mensaje(QStringLiteral("¿Está seguro de abandonar la carga de datos?"),
                    ui::estilo::SiNo | ui::estilo::Exclamacion | ui::estilo::BotonPorDefecto2,
                    QStringLiteral("ATENCIÓN!!!")) != ui::respuesta::Si) {
        return;
    }
    Unload();
}

void PantallaParametrosIVA::borrar() {
    // No is the default: F4 then Enter must not delete the whole record.
    if (ui::mensaje(QStringLiteral("Desea Eliminar los Parametros"), ui::estilo::SiNo | ui::estilo::BotonPorDefecto2,
                    QStringLiteral("Aviso al Operador...")) == ui::respuesta::Si) {
        BorrarParametros();
    }
}

void PantallaParametrosIVA::escribirIni() {
    suitelib::ClsIni::compartido().EscribirIni(ArchivoIni, sesion::Cfg(QStringLiteral("nombre")), ClaveIni,
                                               ParamCargados() ? QStringLiteral("True") : QStringLiteral("False"));
}

void PantallaParametrosIVA::Unload() {
    hide();
    ui::interaccion().terminarPrograma(0);
}

void PantallaParametrosIVA::closeEvent(QCloseEvent* evento) {
    // The window's close control ends the program at once: no question, no INI entry.
    evento->accept();
    Unload();
}

}  // namespace vatparams
