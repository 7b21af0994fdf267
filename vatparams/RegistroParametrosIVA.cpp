// The parameter record: open, save (one transaction, then the replication) and delete.
#include "vatparams/RegistroParametrosIVA.h"

#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Transaccion.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "replication/ModGruposEmp.h"
#include "suitelib/ClsUtil.h"
#include "vatparams/HistorialParametros.h"

namespace vatparams {

namespace {

constexpr int OperacionInsertar = 1;
constexpr int OperacionBorrar = 3;

bool abierto(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed; }

// The data layer passes over failed statements; what failed stays in the connection's Errors.
void exigirSinErrores(data::DB_Dll& db) {
    const ado::Errors& errores = db.gCnn.Errors();
    if (errores.Count() == 0) return;
    const ado::Error& e = errores.Item(0);
    throw base::ErrorEjecucion(e.Number(), e.Description(), e.Source());
}

}  // namespace

void RegistroParametrosIVA::abrir(const QString& tabla) {
    tabla_ = tabla;
    base::ejecutarPasos({[&] {
                            data::DB_Dll::compartido().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + tabla,
                                                                      rs_, nullptr, ado::adOpenDynamic,
                                                                      ado::adLockOptimistic, -1, true);
                        }},
                        suitelib::decisorManejarError(QStringLiteral("Generar")));
}

bool RegistroParametrosIVA::hayFila() const { return abierto(rs_) && !rs_.BOF(); }

QString RegistroParametrosIVA::valor(const QString& columna) const {
    return suitelib::ClsUtil::compartido().ValorSinNulo(rs_.Fields()[columna].Value()).aTexto();
}

bool RegistroParametrosIVA::grabar(const Valores& valores) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    HistorialParametros historial;
    historial.prepararTabla();
    try {
        // The delete, the new row and its history commit together: a failure keeps the previous record.
        ado::Transaccion transaccion(db.gCnn);
        const RegistroParametros anterior = HistorialParametros::leerRegistro(tabla_);
        db.EjecutaConsultaSQL(QStringLiteral("DELETE ") + tabla_);
        exigirSinErrores(db);
        guardarNuevaFila(valores);
        historial.registrar(anterior, HistorialParametros::leerRegistro(tabla_), HistorialParametros::OperacionGrabar);
        transaccion.confirmar();
    } catch (const base::ErrorEjecucion& e) {
        deshacerGrabacion(e.descripcion());
        return false;
    }
    // The targets only hear of a record that is really stored; each takes the delete and
    // the new row together or keeps its previous record.
    ModGruposEmp::ReplicarCambios(tabla_, {OperacionBorrar, OperacionInsertar});
    ui::mensaje(QStringLiteral("Grabacion Finalizada"), ui::estilo::Informacion, QStringLiteral("Aviso al operador!"));
    return true;
}

void RegistroParametrosIVA::guardarNuevaFila(const Valores& valores) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla_, rs_, nullptr, ado::adOpenDynamic,
                      ado::adLockOptimistic, -1, true);
    if (!abierto(rs_)) {
        exigirSinErrores(db);
        throw base::ErrorEjecucion(base::errores::ObjetoCerrado, QStringLiteral("No se pudo abrir la tabla ") + tabla_);
    }
    rs_.AddNew();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    for (const auto& [columna, texto] : valores) rs_.Fields()[columna] = util.ValorSinNulo(base::Variante(texto));
    rs_.Update();
}

void RegistroParametrosIVA::deshacerGrabacion(const QString& descripcion) {
    // The transaction is rolled back by now; the recordset goes back to the kept row.
    try {
        if (abierto(rs_) && rs_.EditMode() != ado::adEditNone) rs_.CancelUpdate();
    } catch (const base::ErrorEjecucion&) {
    }
    abrir(tabla_);
    ui::mensaje(QStringLiteral("No se pudieron grabar los parámetros: ") + descripcion, ui::estilo::Exclamacion,
                QStringLiteral("Aviso al operador!"));
}

bool RegistroParametrosIVA::borrar() {
    // Live rows only: after a delete the deleted row stays current with nothing to move to.
    if (!abierto(rs_) || rs_.RecordCount() == 0) return false;
    HistorialParametros historial;
    historial.prepararTabla();
    bool borrado = false;
    base::ejecutarPasos({[&] { rs_.MoveFirst(); },
                         [&] {
                             // The row and its history go together; a failure leaves both as they were.
                             try {
                                 ado::Transaccion transaccion(data::DB_Dll::compartido().gCnn);
                                 const RegistroParametros anterior = HistorialParametros::registroDe(rs_);
                                 rs_.Delete(ado::adAffectCurrent);
                                 historial.registrar(anterior, {}, HistorialParametros::OperacionBorrar);
                                 transaccion.confirmar();
                             } catch (const base::ErrorEjecucion&) {
                                 abrir(tabla_);
                                 throw;
                             }
                             borrado = true;
                         }},
                        suitelib::decisorManejarError());
    return borrado;
}

}  // namespace vatparams
