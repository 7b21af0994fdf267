// PantallaParametrosIVA: the parameter record: open, load, save (one transaction, then
// the replication) and delete.
#include "vatparams/PantallaParametrosIVA.h"

#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Transaccion.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "replication/ModGruposEmp.h"
#include "suitelib/ClsUtil.h"
#include "vatparams/HistorialParametros.h"

#include <QLabel>
#include <QLineEdit>

namespace vatparams {

namespace {

using D = DisenoParametros;

constexpr int OperacionInsertar = 1;
constexpr int OperacionBorrar = 3;

const suitelib::ClsUtil& util() { return suitelib::ClsUtil::compartido(); }

QString columnaDe(const QLineEdit* campo) {
    return campo->property(Frm_LibrosParametros::PropiedadColumna).toString();
}

bool abierto(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed; }

// The data layer passes over failed statements; what failed stays in the connection's Errors.
void exigirSinErrores(data::DB_Dll& db) {
    const ado::Errors& errores = db.gCnn.Errors();
    if (errores.Count() == 0) return;
    const ado::Error& e = errores.Item(0);
    throw base::ErrorEjecucion(e.Number(), e.Description(), e.Source());
}

}  // namespace

void PantallaParametrosIVA::AbrirParametros(const QString& tabla) {
    base::ejecutarPasos({[&] {
                            data::DB_Dll::compartido().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + tabla,
                                                                      rsParametros_, nullptr, ado::adOpenDynamic,
                                                                      ado::adLockOptimistic, -1, true);
                        }},
                        suitelib::decisorManejarError(QStringLiteral("Generar")));
}

void PantallaParametrosIVA::CargarParametros() {
    // A recordset that could not be opened has been reported already: it reads as no row.
    bool sinFila = true;
    std::vector<base::Paso> pasos{[&] { sinFila = !abierto(rsParametros_) || rsParametros_.BOF(); }};
    for (int i = 0; i < D::CantidadCampos; ++i) {
        pasos.push_back([this, i, &sinFila] {
            if (sinFila) return;
            QLineEdit* campo = Text1(i);
            campo->setText(util().ValorSinNulo(rsParametros_.Fields()[columnaDe(campo)].Value()).aTexto());
        });
    }
    pasos.push_back([this] { VerRelacion(); });
    base::ejecutarPasos(pasos, suitelib::decisorManejarError());
}

bool PantallaParametrosIVA::GrabarParametros() {
    data::DB_Dll& db = data::DB_Dll::compartido();
    HistorialParametros historial;
    historial.prepararTabla();
    try {
        // The delete, the new row and its history commit together: a failure keeps the previous record.
        ado::Transaccion transaccion(db.gCnn);
        const RegistroParametros anterior = HistorialParametros::leerRegistro(NombreTabla);
        db.EjecutaConsultaSQL(QStringLiteral("DELETE ") + NombreTabla);
        exigirSinErrores(db);
        guardarNuevaFila();
        historial.registrar(anterior, HistorialParametros::leerRegistro(NombreTabla), HistorialParametros::OperacionGrabar);
        transaccion.confirmar();
    } catch (const base::ErrorEjecucion& e) {
        deshacerGrabacion(e.descripcion());
        return false;
    }
    // The targets only hear of a record that is really stored; each takes the delete and
    // the new row together or keeps its previous record.
    ModGruposEmp::ReplicarCambios(NombreTabla, {OperacionBorrar, OperacionInsertar});
    ui::mensaje(QStringLiteral("Grabacion Finalizada"), ui::estilo::Informacion, QStringLiteral("Aviso al operador!"));
    return true;
}

void PantallaParametrosIVA::guardarNuevaFila() {
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.AbrirRecordset(QStringLiteral("SELECT * FROM ") + NombreTabla, rsParametros_, nullptr, ado::adOpenDynamic,
                      ado::adLockOptimistic, -1, true);
    if (!abierto(rsParametros_)) {
        exigirSinErrores(db);
        throw base::ErrorEjecucion(base::errores::ObjetoCerrado,
                                   QStringLiteral("No se pudo abrir la tabla ") + NombreTabla);
    }
    rsParametros_.AddNew();
    // In index order: a column bound to two fields keeps the later field's text.
    for (int i = 0; i < D::CantidadCampos; ++i) {
        QLineEdit* campo = Text1(i);
        rsParametros_.Fields()[columnaDe(campo)] = util().ValorSinNulo(base::Variante(campo->text().trimmed()));
    }
    rsParametros_.Update();
}

void PantallaParametrosIVA::deshacerGrabacion(const QString& descripcion) {
    // The transaction is rolled back by now; the screen recordset goes back to the kept row.
    try {
        if (abierto(rsParametros_) && rsParametros_.EditMode() != ado::adEditNone) rsParametros_.CancelUpdate();
    } catch (const base::ErrorEjecucion&) {
    }
    AbrirParametros(NombreTabla);
    ui::mensaje(QStringLiteral("No se pudieron grabar los parámetros: ") + descripcion, ui::estilo::Exclamacion,
                QStringLiteral("Aviso al operador!"));
}

void PantallaParametrosIVA::BorrarParametros() {
    // Live rows only: after a delete the deleted row stays current with nothing to move to.
    if (!abierto(rsParametros_) || rsParametros_.RecordCount() == 0) return;
    HistorialParametros historial;
    historial.prepararTabla();
    base::ejecutarPasos({[&] { rsParametros_.MoveFirst(); },
                         [&] {
                             // The row and its history go together; a failure leaves both as they were.
                             try {
                                 ado::Transaccion transaccion(data::DB_Dll::compartido().gCnn);
                                 const RegistroParametros borrado = HistorialParametros::registroDe(rsParametros_);
                                 rsParametros_.Delete(ado::adAffectCurrent);
                                 historial.registrar(borrado, {}, HistorialParametros::OperacionBorrar);
                                 transaccion.confirmar();
                             } catch (const base::ErrorEjecucion&) {
                                 AbrirParametros(NombreTabla);
                                 throw;
                             }
                             for (QLineEdit* campo : Text1()) campo->clear();
                             for (QLabel* etiqueta : lblDescripcion()) {
                                 etiqueta->setText(SinDescripcion);
                                 etiqueta->setToolTip(QString());
                             }
                         }},
                        suitelib::decisorManejarError());
}

}  // namespace vatparams
