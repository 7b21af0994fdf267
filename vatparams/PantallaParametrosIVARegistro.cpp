// PantallaParametrosIVA: the parameter record as the screen shows it; the record itself
// (open, save, delete) is RegistroParametrosIVA.
#include "vatparams/PantallaParametrosIVA.h"

#include "data/OcultarClaves.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "suitelib/ClsUtil.h"
#include "vatparams/Frm_ConflictosParametros.h"
#include "vatparams/HistorialParametros.h"

#include <QLabel>
#include <QLineEdit>

namespace vatparams {

namespace {

using D = DisenoParametros;

QString columnaDe(const QLineEdit* campo) {
    return campo->property(Frm_LibrosParametros::PropiedadColumna).toString();
}

}  // namespace

void PantallaParametrosIVA::AbrirParametros(const QString& tabla) { registro_.abrir(tabla); }

void PantallaParametrosIVA::CargarParametros() {
    // A recordset that could not be opened has been reported already: it reads as no row.
    bool sinFila = true;
    std::vector<base::Paso> pasos{[&] { sinFila = !registro_.hayFila(); }};
    for (int i = 0; i < D::CantidadCampos; ++i) {
        pasos.push_back([this, i, &sinFila] {
            if (sinFila) return;
            QLineEdit* campo = Text1(i);
            campo->setText(registro_.valor(columnaDe(campo)));
        });
    }
    pasos.push_back([this] { VerRelacion(); });
    base::ejecutarPasos(pasos, suitelib::decisorManejarError());
}

bool PantallaParametrosIVA::GrabarParametros() {
    // In field order: a column bound to two fields keeps the later field's text.
    RegistroParametrosIVA::Valores valores;
    for (int i = 0; i < D::CantidadCampos; ++i) valores.emplace_back(columnaDe(Text1(i)), Text1(i)->text().trimmed());
    const auto resultado = registro_.grabar(
        valores,
        [this](const std::vector<ConflictoParametro>& conflictos) {
            return Frm_ConflictosParametros::elegir(conflictos, this);
        },
        [this] { mostrarGrabado(); });
    return resultado == RegistroParametrosIVA::Resultado::Hecho;
}

void PantallaParametrosIVA::mostrarGrabado() {
    bool cambio = false;
    for (QLineEdit* campo : Text1()) {
        const QString guardado = registro_.cargado().value(columnaDe(campo).toUpper());
        if (campo->text().trimmed() == guardado) continue;
        campo->setText(guardado);
        cambio = true;
    }
    if (cambio) VerRelacion();
}

void PantallaParametrosIVA::BorrarParametros() {
    if (registro_.borrar() != RegistroParametrosIVA::Resultado::Hecho) return;
    for (QLineEdit* campo : Text1()) campo->clear();
    for (QLabel* etiqueta : lblDescripcion()) {
        etiqueta->setText(SinDescripcion);
        etiqueta->setToolTip(QString());
    }
    revisarCampos();
}

bool PantallaParametrosIVA::RestaurarDesdeHistorial(qint64 id) {
    // From the record as it stands now and the whole history, read afresh: a save made
    // since the list was opened is undone too.
    std::optional<RegistroParametros> antes;
    try {
        antes = HistorialParametros::registroAntesDe(HistorialParametros::leerRegistro(NombreTabla),
                                                     HistorialParametros::leer(), id);
    } catch (const base::ErrorEjecucion& e) {
        ui::mensaje(QStringLiteral("No se pudo leer el historial para restaurar: ") + data::ocultarClaves(e.descripcion()),
                    ui::estilo::Exclamacion, QStringLiteral("Aviso al Operador..."));
        return false;
    }
    if (!antes) return false;
    for (QLineEdit* campo : Text1()) campo->setText(antes->value(columnaDe(campo).trimmed().toUpper()));
    VerRelacion();
    revisarCampos();
    CuentaInvalida = false;
    validado_ = -1;
    DatosModificados = true;
    ui::mensaje(QStringLiteral("Los parámetros están en la pantalla como estaban antes de ese cambio. Revíselos y "
                               "grabe (F10) para guardarlos; sin grabar, no se guarda nada."),
                ui::estilo::Informacion, QStringLiteral("Aviso al Operador..."));
    return true;
}

}  // namespace vatparams
