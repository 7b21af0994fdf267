// The parameter record: open, save (under the table's lock, merged with other users'
// saves, one transaction, then the replication) and delete.
#include "vatparams/RegistroParametrosIVA.h"

#include "data/DB_Dll.h"
#include "data/OcultarClaves.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Transaccion.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "replication/ModGruposEmp.h"
#include "suitelib/ClsUtil.h"

namespace vatparams {

namespace {

// Operation codes handed to ReplicarCambios: delete and then insert, the same order in which a
// save rewrites the row.
constexpr int OperacionInsertar = 1;
constexpr int OperacionBorrar = 3;

const QString TituloAviso = QStringLiteral("Aviso al operador!");

// Any state other than closed counts as open.
bool abierto(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed; }

data::DB_Dll& db() { return data::DB_Dll::compartido(); }

// The data layer passes over failed statements; what failed stays in the connection's Errors.
void exigirSinErrores() {
    // Only the first entry of the Errors collection becomes the thrown error, with its number,
    // description and source; an empty collection means the last statement succeeded.
    const ado::Errors& errores = db().gCnn.Errors();
    if (errores.Count() == 0) return;
    const ado::Error& e = errores.Item(0);
    throw base::ErrorEjecucion(e.Number(), e.Description(), e.Source());
}

// The screen's columns, upper case, each once, in field order.
QStringList columnasDe(const RegistroParametrosIVA::Valores& valores) {
    QStringList columnas;
    for (const auto& [columna, texto] : valores) {
        const QString c = columna.toUpper();
        // Example: fields bound to "cta" and "CTA" give a single entry "CTA", placed where the
        // first of them appears.
        if (!columnas.contains(c)) columnas << c;
    }
    return columnas;
}

// Same key shape as the screen's record: upper-case column names and trimmed texts.
RegistroParametros registroDe(const RegistroParametrosIVA::Valores& valores) {
    RegistroParametros r;
    for (const auto& [columna, texto] : valores) r.insert(columna.toUpper(), texto.trimmed());
    return r;
}

// The history's column order, upper-cased to match the keys of the records; messages and the
// delete's comparison go through it.
QStringList columnasDePantalla() {
    QStringList columnas = HistorialParametros::columnasEnOrden();
    for (QString& c : columnas) c = c.toUpper();
    return columnas;
}

// An empty code would leave a blank gap in a message, so it is shown as "(vacío)".
QString codigoLegible(const QString& codigo) { return codigo.isEmpty() ? QStringLiteral("(vacío)") : codigo; }

// The newest save of a column among the rows after the record was loaded.
const CambioParametro* ultimoCambio(const std::vector<CambioParametro>& posteriores, const QString& columna,
                                    const QString& operacion) {
    // The first match in the list's order is returned. For a delete, any entry with that operation
    // matches and columna is not looked at; nullptr means no match.
    for (const CambioParametro& c : posteriores) {
        if (c.operacion.compare(operacion, Qt::CaseInsensitive) != 0) continue;
        if (operacion == HistorialParametros::OperacionBorrar || c.columna.compare(columna, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QString quienYCuando(const CambioParametro* c) {
    // A null change, where nothing was found or the history could not be read, is named
    // generically.
    if (!c) return QStringLiteral("otro usuario");
    return c->usuario + QStringLiteral(", ") + c->fechaHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

}  // namespace

// ---- open -------------------------------------------------------------------------------

void RegistroParametrosIVA::abrir(const QString& tabla) {
    // Opening the record sets the table, reopens the recordset and reads the row; a read that
    // fails or finds nothing counts as no row.
    tabla_ = tabla;
    reabrirRecordset();
    RegistroParametros leido;
    try {
        leido = HistorialParametros::registroDe(rs_);
    } catch (const base::ErrorEjecucion&) {
        // the recordset could not be read: reported already, no row
    }
    recordarCargado(leido, !leido.isEmpty());
    try {
        // The history number at load time marks where other users' saves begin for
        // cambiosPosteriores; if it cannot be read, 0 makes every history entry count as later.
        historialAlCargar_ = HistorialParametros::ultimoNumero();
    } catch (const base::ErrorEjecucion&) {
        historialAlCargar_ = 0;
    }
    // The row count is only checked when a row was loaded, and its warning appears at most once
    // for each object.
    if (!cargadoConFila_ || variasFilasAvisadas_) return;
    try {
        ado::Recordset rs = db().gCnn.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla_);
        // An empty result counts as zero rows.
        const qint64 filas = rs.adoEOF() ? 0 : rs.Fields()[0].Value().aEntero();
        if (filas > 1) {
            variasFilasAvisadas_ = true;
            ui::mensaje(QStringLiteral("La tabla %1 tiene %2 registros de parámetros y debe tener uno solo. Se muestra "
                                       "el primero; la próxima grabación deja únicamente el que usted grabe.")
                            .arg(tabla_)
                            .arg(filas),
                        ui::estilo::Exclamacion, TituloAviso);
        }
    } catch (const base::ErrorEjecucion&) {
        // counting is only a warning
    }
}

// Reopens the first row with a dynamic cursor and optimistic locking; failures go to the shared
// error handler. Each failure path calls it so that rs_ stands on the stored row again.
void RegistroParametrosIVA::reabrirRecordset() {
    base::ejecutarPasos({[&] {
                            db().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + tabla_, rs_, nullptr,
                                                ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
                        }},
                        suitelib::decisorManejarError(QStringLiteral("Generar")));
}

void RegistroParametrosIVA::recordarCargado(const RegistroParametros& registro, bool conFila) {
    cargado_ = registro;
    cargadoConFila_ = conFila;
}

// An open recordset on an empty table is at BOF, so it reads as no row.
bool RegistroParametrosIVA::hayFila() const { return abierto(rs_) && !rs_.BOF(); }

// Null values come back as text through ValorSinNulo; it needs a current row, which is why
// CargarParametros checks hayFila first.
QString RegistroParametrosIVA::valor(const QString& columna) const {
    return suitelib::ClsUtil::compartido().ValorSinNulo(rs_.Fields()[columna].Value()).aTexto();
}

std::vector<CambioParametro> RegistroParametrosIVA::cambiosPosteriores() const {
    try {
        // A failed read gives an empty list, so messages fall back to "otro usuario" instead of
        // stopping the save.
        return HistorialParametros::posterioresA(historialAlCargar_);
    } catch (const base::ErrorEjecucion&) {
        return {};
    }
}

// ---- save -------------------------------------------------------------------------------

RegistroParametrosIVA::Resultado RegistroParametrosIVA::grabar(const Valores& valores,
                                                               const ResolverConflictos& resolver,
                                                               const std::function<void()>& alGrabar) {
    // Each round writes under the table's lock and has one of three outcomes. Escrito replicates
    // and reports. Borrado (the row vanished since base) asks and then retries as a new row.
    // Conflicto asks the resolver, rebases on the row found, and retries. Errors end the loop as
    // Cancelado or Fallido.
    HistorialParametros historial;
    historial.prepararTabla();
    const QStringList columnas = columnasDe(valores);
    RegistroParametros mio = registroDe(valores);
    bool conCambiosPropios = false;
    // This only decides whether the closing message mentions this user's own changes.
    for (const QString& c : columnas) conCambiosPropios = conCambiosPropios || mio.value(c) != cargado_.value(c);
    RegistroParametros base = cargado_;
    bool baseConFila = cargadoConFila_;
    QStringList deOtro;
    // The loop ends only by return; every round reads the row again under the lock, so another
    // user's save between rounds leads to another round.
    for (;;) {
        RegistroParametros actual;
        FusionParametros fusion;
        Paso paso = Paso::Escrito;
        try {
            paso = intentarGrabar(valores, mio, base, baseConFila, historial, actual, fusion);
        } catch (const base::ErrorEjecucion& e) {
            // The transaction is rolled back by now; the recordset goes back to the kept row.
            try {
                // A pending AddNew is cancelled before reopening; if cancelling fails, that
                // failure is ignored so the reopen still runs.
                if (abierto(rs_) && rs_.EditMode() != ado::adEditNone) rs_.CancelUpdate();
            } catch (const base::ErrorEjecucion&) {
            }
            reabrirRecordset();
            // A cancelled wait returns Cancelado and any other error returns Fallido; in both
            // cases the screen keeps what was typed.
            if (e.numero() == base::errores::OperacionCancelada) {
                ui::mensaje(QStringLiteral("Se canceló la espera: los parámetros no se grabaron. La pantalla conserva "
                                           "lo que usted escribió."),
                            ui::estilo::Exclamacion, TituloAviso);
                return Resultado::Cancelado;
            }
            ui::mensaje(QStringLiteral("No se pudieron grabar los parámetros: ") + data::ocultarClaves(e.descripcion()) +
                            QStringLiteral("\r\nNada se grabó y la pantalla conserva lo que usted escribió. Revise la "
                                           "conexión con la base de datos e intente nuevamente."),
                        ui::estilo::Exclamacion, TituloAviso);
            return Resultado::Fallido;
        }
        if (paso == Paso::Escrito) {
            // Columns attributed to other users build up across rounds without repeats.
            for (const QString& c : fusion.deOtro) {
                if (!deOtro.contains(c)) deOtro << c;
            }
            // A column another user changed and this one then set back the same way is theirs no more.
            deOtro.removeIf([&](const QString& c) { return fusion.resultado.value(c) != actual.value(c); });
            // Who changed them is read before the history moves past this save.
            const std::vector<CambioParametro> posteriores =
                deOtro.isEmpty() ? std::vector<CambioParametro>{} : cambiosPosteriores();
            // The written row becomes the loaded state, and the history mark moves past this save,
            // so the next save only treats later saves as conflicts.
            recordarCargado(fusion.resultado, true);
            try {
                historialAlCargar_ = HistorialParametros::ultimoNumero();
            } catch (const base::ErrorEjecucion&) {
            }
            // Replication runs after the commit; its failures do not undo the save and only add
            // lines to the message.
            const QStringList sinReplicar = replicar();
            // The screen is refreshed with the stored values before the message appears.
            if (alGrabar) alGrabar();
            avisarGrabado(deOtro, posteriores, conCambiosPropios, sinReplicar);
            return Resultado::Hecho;
        }
        const std::vector<CambioParametro> posteriores = cambiosPosteriores();
        // Answering Yes clears base and marks it as having no row, so the next round sees no row
        // to lose and writes the screen's values as a new row.
        if (paso == Paso::Borrado) {
            const CambioParametro* quien =
                ultimoCambio(posteriores, QString(), HistorialParametros::OperacionBorrar);
            const QString texto = QStringLiteral("Los parámetros fueron eliminados por ") +
                                  (quien ? quien->usuario + QStringLiteral(" el ") +
                                               quien->fechaHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                         : QStringLiteral("otro usuario")) +
                                  QStringLiteral(" después de que usted los abrió.\r\n¿Desea grabarlos con los "
                                                 "valores de la pantalla?");
            if (ui::mensaje(texto, ui::estilo::SiNo | ui::estilo::Pregunta | ui::estilo::BotonPorDefecto2,
                            TituloAviso) != ui::respuesta::Si) {
                return Resultado::Cancelado;
            }
            base.clear();
            baseConFila = false;
            continue;
        }
        // For each conflicting column the dialog gets the value loaded, the value found and this
        // user's value, each with its account description, plus who made the last save, when the
        // history shows one.
        std::vector<ConflictoParametro> conflictos;
        for (const QString& c : fusion.conflictos) {
            const CambioParametro* quien = ultimoCambio(posteriores, c, HistorialParametros::OperacionGrabar);
            conflictos.push_back({c, HistorialParametros::leyendaColumna(c), HistorialParametros::solapaColumna(c), base.value(c),
                                  actual.value(c), quien ? quien->usuario : QString(),
                                  quien ? quien->fechaHora : QDateTime(), mio.value(c),
                                  HistorialParametros::descripcionCuenta(base.value(c)),
                                  HistorialParametros::descripcionCuenta(actual.value(c)),
                                  HistorialParametros::descripcionCuenta(mio.value(c))});
        }
        // With no resolver, or when the choice is dismissed, nothing is written.
        const std::optional<Eleccion> eleccion = resolver ? resolver(conflictos) : std::nullopt;
        if (!eleccion) return Resultado::Cancelado;
        // From now on the row that stands is the base: what this user left untouched follows it.
        for (const QString& c : columnas) {
            if (fusion.conflictos.contains(c)) {
                const auto it = eleccion->find(c);
                // false in the choice takes the other user's value; true or a missing entry keeps
                // this user's value.
                if (it != eleccion->end() && !it->second) mio[c] = actual.value(c);
            } else if (mio.value(c) == base.value(c) && actual.value(c) != base.value(c)) {
                mio[c] = actual.value(c);
                if (!deOtro.contains(c)) deOtro << c;
            }
        }
        // Example: base A, found B, this user's value C, and C is kept. In the next round base is
        // B, found is still B and this user's value is C, so there is no conflict and C is
        // written.
        base = actual;
        baseConFila = true;
    }
}

// Borrado and Conflicto return before anything is written, leaving the transaction unconfirmed; an
// exception leaves it the same way.
RegistroParametrosIVA::Paso RegistroParametrosIVA::intentarGrabar(const Valores& valores, const RegistroParametros& mio,
                                                                  const RegistroParametros& base, bool baseConFila,
                                                                  HistorialParametros& historial,
                                                                  RegistroParametros& actual, FusionParametros& fusion) {
    data::DB_Dll& datos = db();
    // The lock first: two saves run one after the other, and each sees the other's row.
    ado::Transaccion transaccion(datos.gCnn);
    datos.gCnn.bloquearTabla(tabla_);
    // The row is read under the lock; an empty record means the table has no row.
    actual = HistorialParametros::leerRegistro(tabla_);
    fusion = fusionar(columnasDe(valores), base, baseConFila, mio, actual, !actual.isEmpty());
    if (fusion.borradoPorOtro) return Paso::Borrado;
    if (!fusion.conflictos.isEmpty()) return Paso::Conflicto;
    // Every row goes, so a table found with several keeps only this one.
    datos.EjecutaConsultaSQL(QStringLiteral("DELETE ") + tabla_);
    // The data layer does not throw on a failed DELETE, so the failure is pulled from the
    // connection before anything is inserted.
    exigirSinErrores();
    Valores aEscribir;
    // Each field's column name is written with the merged value, looked up by its upper-case key.
    for (const auto& [columna, texto] : valores) aEscribir.emplace_back(columna, fusion.resultado.value(columna.toUpper()));
    guardarNuevaFila(aEscribir);
    // The history gets the row before and the row read back after the insert, inside the same
    // transaction, so both commit or neither does.
    historial.registrar(actual, HistorialParametros::leerRegistro(tabla_), HistorialParametros::OperacionGrabar);
    transaccion.confirmar();
    return Paso::Escrito;
}

void RegistroParametrosIVA::guardarNuevaFila(const Valores& valores) {
    db().AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla_, rs_, nullptr, ado::adOpenDynamic,
                        ado::adLockOptimistic, -1, true);
    // When the table cannot be opened, the connection's own error is thrown if there is one;
    // otherwise a generic ObjetoCerrado error is thrown.
    if (!abierto(rs_)) {
        exigirSinErrores();
        throw base::ErrorEjecucion(base::errores::ObjetoCerrado, QStringLiteral("No se pudo abrir la tabla ") + tabla_);
    }
    rs_.AddNew();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    for (const auto& [columna, texto] : valores) rs_.Fields()[columna] = util.ValorSinNulo(base::Variante(texto));
    rs_.Update();
}

QStringList RegistroParametrosIVA::replicar() {
    // The targets that could not be updated are told with the save's own message.
    ModGruposEmp::ReunirFallasDestinos reunir;
    // reunir exists throughout the replication and its fallas() are returned with any thrown
    // error; an empty list means no failure was reported.
    QStringList fallas;
    // Under the table's lock again: no save can commit between reading the row and
    // sending it, so the targets end with the row that stands, whoever saved last.
    try {
        ado::Transaccion transaccion(db().gCnn);
        db().gCnn.bloquearTabla(tabla_);
        ModGruposEmp::ReplicarCambios(tabla_, {OperacionBorrar, OperacionInsertar});
        transaccion.confirmar();
    } catch (const base::ErrorEjecucion& e) {
        fallas << QStringLiteral("No se replicaron: ") + data::ocultarClaves(e.descripcion());
    }
    return reunir.fallas() + fallas;
}

void RegistroParametrosIVA::avisarGrabado(const QStringList& deOtro, const std::vector<CambioParametro>& posteriores,
                                          bool conCambiosPropios, const QStringList& sinReplicar) {
    // Other users' columns are listed from cargado_, which already holds the merged row, so each
    // code shown is the one stored.
    QString texto = QStringLiteral("Grabacion Finalizada");
    if (!deOtro.isEmpty()) {
        // In the screen's order; a long list (the other user saved a whole record) is cut short.
        constexpr int kMostradas = 10;
        texto += QStringLiteral("\r\n\r\nMientras usted editaba, otro usuario grabó cambios que se conservaron:");
        int mostradas = 0;
        for (const QString& c : columnasDePantalla()) {
            // mostradas keeps counting past the limit so the remainder is right. Example: 13
            // columns list 10 and end with "... y 3 campos más". Columns not in the screen's order
            // are never listed.
            if (!deOtro.contains(c) || ++mostradas > kMostradas) continue;
            const QString codigo = cargado_.value(c);
            const QString descripcion = HistorialParametros::descripcionCuenta(codigo);
            texto += QStringLiteral("\r\n- ") + HistorialParametros::leyendaColumna(c) + QStringLiteral(": ") +
                     codigoLegible(codigo) + (descripcion.isEmpty() ? QString() : u' ' + descripcion) +
                     QStringLiteral(" (") +
                     quienYCuando(ultimoCambio(posteriores, c, HistorialParametros::OperacionGrabar)) + u')';
        }
        if (mostradas > kMostradas) texto += QStringLiteral("\r\n... y %1 campos más.").arg(mostradas - kMostradas);
        if (conCambiosPropios) texto += QStringLiteral("\r\nSus propios cambios se grabaron en los demás campos.");
    }
    if (!sinReplicar.isEmpty()) {
        texto += QStringLiteral("\r\n\r\nLos parámetros quedaron grabados en esta empresa, pero no en:");
        for (const QString& falla : sinReplicar) texto += QStringLiteral("\r\n- ") + falla;
        texto += QStringLiteral("\r\nDestinos (F8) muestra cada destino y los vuelve a enviar.");
    }
    // The style changes to exclamation when any target was not updated.
    ui::mensaje(texto, sinReplicar.isEmpty() ? ui::estilo::Informacion : ui::estilo::Exclamacion, TituloAviso);
}

// ---- delete -----------------------------------------------------------------------------

RegistroParametrosIVA::Resultado RegistroParametrosIVA::borrar() {
    // After a delete the deleted row stays current with nothing to move to: nothing to do.
    if (!cargadoConFila_) return Resultado::Cancelado;
    HistorialParametros historial;
    historial.prepararTabla();
    // The delete compares every screen column under the lock. A differing row is shown and the
    // user is asked, then the next round compares against it. A missing row ends as already
    // deleted, and a cancelled wait ends as Cancelado.
    const QStringList columnas = columnasDePantalla();
    RegistroParametros visto = cargado_;
    enum class Estado { Borrado, YaNoEstaba, Cambiado, Cancelado, Fallido } estado = Estado::Fallido;
    for (;;) {
        RegistroParametros actual;
        // Each round starts as Fallido, so an error rethrown to ejecutarPasos's handler leaves the
        // round marked as failed.
        estado = Estado::Fallido;
        base::ejecutarPasos(
            {[&] {
                try {
                    ado::Transaccion transaccion(db().gCnn);
                    db().gCnn.bloquearTabla(tabla_);
                    db().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + tabla_, rs_, nullptr,
                                        ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
                    if (!abierto(rs_)) {
                        exigirSinErrores();
                        throw base::ErrorEjecucion(base::errores::ObjetoCerrado,
                                                   QStringLiteral("No se pudo leer la tabla ") + tabla_);
                    }
                    actual = HistorialParametros::registroDe(rs_);
                    if (actual.isEmpty()) {
                        estado = Estado::YaNoEstaba;
                        return;
                    }
                    for (const QString& c : columnas) {
                        if (actual.value(c) != visto.value(c)) {
                            estado = Estado::Cambiado;
                            return;
                        }
                    }
                    // Only the row the recordset stands on is deleted.
                    rs_.Delete(ado::adAffectCurrent);
                    // The deleted row goes to the history with an empty after-image in the same
                    // transaction; this is what Restaurar in the history relies on.
                    historial.registrar(actual, {}, HistorialParametros::OperacionBorrar);
                    transaccion.confirmar();
                    estado = Estado::Borrado;
                } catch (const base::ErrorEjecucion& e) {
                    // The recordset is reopened before deciding; errors other than a cancelled
                    // wait go to the handler given to ejecutarPasos.
                    reabrirRecordset();
                    if (e.numero() != base::errores::OperacionCancelada) throw;
                    estado = Estado::Cancelado;
                }
            }},
            suitelib::decisorManejarError());
        if (estado == Estado::Cancelado) {
            ui::mensaje(QStringLiteral("Se canceló la espera: los parámetros no se eliminaron."),
                        ui::estilo::Exclamacion, TituloAviso);
            return Resultado::Cancelado;
        }
        // Borrado, YaNoEstaba and Fallido all leave the loop; only Cambiado asks and repeats.
        if (estado != Estado::Cambiado) break;
        const std::vector<CambioParametro> posteriores = cambiosPosteriores();
        QString texto = QStringLiteral("Otro usuario modificó los parámetros después de que usted los abrió:");
        for (const QString& c : columnas) {
            if (actual.value(c) == visto.value(c)) continue;
            texto += QStringLiteral("\r\n- ") + HistorialParametros::leyendaColumna(c) + QStringLiteral(": ") +
                     codigoLegible(visto.value(c)) + QStringLiteral(" -> ") + codigoLegible(actual.value(c)) +
                     QStringLiteral(" (") +
                     quienYCuando(ultimoCambio(posteriores, c, HistorialParametros::OperacionGrabar)) + u')';
        }
        texto += QStringLiteral("\r\n\r\n¿Desea eliminarlos igualmente?");
        if (ui::mensaje(texto, ui::estilo::SiNo | ui::estilo::Exclamacion | ui::estilo::BotonPorDefecto2,
                        QStringLiteral("Aviso al Operador...")) != ui::respuesta::Si) {
            return Resultado::Cancelado;
        }
        visto = actual;
    }
    // Fallido returns without a message from this method.
    if (estado == Estado::Fallido) return Resultado::Fallido;
    // A row already deleted by someone else still counts as Hecho, so the screen clears as after
    // its own delete.
    if (estado == Estado::YaNoEstaba) {
        ui::mensaje(QStringLiteral("Otro usuario ya había eliminado los parámetros."), ui::estilo::Informacion,
                    TituloAviso);
    } else {
        ui::mensaje(QStringLiteral("Los parámetros se eliminaron.\r\nPara recuperarlos: Historial (F7), elija la "
                                   "eliminación y pulse Restaurar."),
                    ui::estilo::Informacion, TituloAviso);
    }
    // With no row loaded, a second delete returns Cancelado at once; the history mark moves past
    // this delete.
    recordarCargado({}, false);
    try {
        historialAlCargar_ = HistorialParametros::ultimoNumero();
    } catch (const base::ErrorEjecucion&) {
    }
    return Resultado::Hecho;
}

}  // namespace vatparams
