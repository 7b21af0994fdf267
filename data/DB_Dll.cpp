// DB_Dll: the shared object, recordsets, literals and names, text rewriting and the error log.
#include "data/DB_Dll.h"

#include "data/ArchivoErrores.h"
#include "data/ConexionesGuardadas.h"
#include "data/DB_Dll_p.h"
#include "data/DialectoOracle.h"
#include "data/EstadoDatos.h"
#include "data/LiteralesSQL.h"
#include "data/NombresObjeto.h"
#include "data/Sinonimos.h"
#include "data/TiposADO.h"
#include "data/TratamientoErrores.h"
#include "platform/base/Pasos.h"
#include "suitelib/ClsDialogo.h"
#include "suitelib/ClsUtil.h"

namespace data {

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

// Built on the first call and kept in estadoDatos(), so every caller gets the same object until
// reiniciarCompartido drops it.
DB_Dll& DB_Dll::compartido() {
    auto& p = estadoDatos().compartido;
    if (!p) p = std::make_unique<DB_Dll>();
    return *p;
}

// The next compartido() then builds a new object, with every public field back at its default and
// gCnn unopened.
void DB_Dll::reiniciarCompartido() {
    estadoDatos().compartido.reset();
    // Kept connections belong to the world being left too.
    ConexionesGuardadas::compartidas().cerrarTodas();
}

// The source is stored, not called: confidencialidad() calls it on each read, so the flag follows
// whatever the session reports at that moment.
void DB_Dll::establecerConfidencialidad(std::function<bool()> fuente) { estadoDatos().confidencialidad = std::move(fuente); }

// With no source installed the answer is false, and SS_TSinonimos receives false as its
// confidentiality input.
bool DB_Dll::confidencialidad() {
    const auto& f = estadoDatos().confidencialidad;
    return f ? f() : false;
}

// elegirArchivo reaches the dialog through here when a local database file must be chosen.
suitelib::ClsDialogo& DB_Dll::CmdDlg() {
    if (!cmdDlg_) cmdDlg_ = std::make_unique<suitelib::ClsDialogo>();
    return *cmdDlg_;
}

// ---- Data type codes, literals and names ----

bool DB_Dll::adodate(const base::Variante& Qtype) const { return sql::adodate(Qtype); }
// These members only forward to the sql:: functions of the same name, so callers can reach them
// through a DB_Dll object.
QString DB_Dll::ADOComilla(const base::Variante& Qtype) const { return sql::ADOComilla(Qtype); }
bool DB_Dll::ADOText(const base::Variante& Qtype) const { return sql::ADOText(Qtype); }
bool DB_Dll::ADONumeric(const base::Variante& Qtype) const { return sql::ADONumeric(Qtype); }
bool DB_Dll::ADOCurrency(const base::Variante& Qtype) const { return sql::ADOCurrency(Qtype); }
bool DB_Dll::ADOBoolean(const base::Variante& Qtype) const { return sql::ADOBoolean(Qtype); }

base::Variante DB_Dll::SQLValue(const base::Variante& Valor, const QString& Tipo) const {
    return sql::SQLValue(Valor, Tipo);
}

QString DB_Dll::stSTF(QString& rsName, bool rnPart) const { return sql::stSTF(rsName, rnPart); }
QString DB_Dll::AddBrackets(const QString& rObjName) const { return sql::AddBrackets(rObjName); }
QString DB_Dll::StripConnect(const QString& rsTblName) const { return sql::StripConnect(rsTblName); }
QString DB_Dll::StripBrackets(const QString& rsObjName) const { return sql::StripBrackets(rsObjName); }
QString DB_Dll::StripOwner(QString& rsTblName) const { return sql::StripOwner(rsTblName); }
QString DB_Dll::StripFileName(const QString& rsFileName) const { return sql::StripFileName(rsFileName); }

// Both bodies are empty and every argument is ignored.
void DB_Dll::QConsulta(const base::Variante&, const base::Variante&, const base::Variante&, const base::Variante&,
                       const base::Variante&, const base::Variante&) {}

void DB_Dll::QGridConsulta(const base::Variante&, const base::Variante&, const base::Variante&,
                           const base::Variante&, const base::Variante&) {}

// ---- Text rewriting ----

bool DB_Dll::ProveedorLeido::esOracle(const QString& texto) {
    // isSharedWith is a cheap test that the very same string data came back. The provider is
    // parsed again only on the first call, or when the text is neither shared with nor equal to
    // the one last read. Example: gConnString left untouched between statements is parsed once.
    if (!leido || (!texto.isSharedWith(cadena) && texto != cadena)) {
        cadena = texto;
        oracle = sql::esCadenaOracle(texto);
        leido = true;
    }
    return oracle;
}

bool DB_Dll::esOracle() const {
    // The configured text is checked first, so an Oracle gConnString answers true even while gCnn
    // is closed.
    if (proveedorCadena_.esOracle(gConnString)) return true;
    if (gCnn.State() == ado::adStateClosed) return false;
    // Both the open connection's own text and the database system it reports are checked. An
    // Oracle database reached through a provider that doesn't name Oracle is still caught.
    return proveedorConexion_.esOracle(gCnn.ConnectionString()) || gCnn.gestor().sistema == ado::SistemaGestor::Oracle;
}

// When the connection is not Oracle, Valor comes back unchanged.
QString DB_Dll::ORACLE_Dicc(const QString& Valor) const { return esOracle() ? sql::traducirOracle(Valor) : Valor; }

QString DB_Dll::SS_TSinonimos(const QString& SQL) const {
    // The rewrite depends on gEsAdmin, which OpenServerADODB sets. Text rewritten before that
    // opening runs uses whatever value the flag held before.
    return sql::SS_TSinonimos(SQL, gEsAdmin, confidencialidad());
}

// ---- Recordsets ----

base::Decision DB_Dll::manejarError(const base::ErrorEjecucion& e, const QString& rutina) const {
    // The user gave up waiting for another user's lock: no error to show, the caller says what was not done.
    if (e.numero() == base::errores::OperacionCancelada) return base::Decision::Salir;
    // Any other error goes to the shared utility's dialog under the routine's name. The button
    // answer becomes the step runner's decision.
    return suitelib::decisionDeRespuesta(suitelib::ClsUtil::compartido().ManejarError(detalle::sinClaves(e), 0, rutina));
}

void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp) {
    base::ejecutarPasos(
        {[&] {
            // A recordset that is already closed is left alone, so this can be called on any
            // recordset.
            if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
        }},
        [&](const base::ErrorEjecucion& e) {
            // Only NoPermitido gets the recovery below; every other error goes to the dialog.
            if (e.numero() != base::errores::NoPermitido) return manejarError(e, QStringLiteral("CierraRecordset"));
            // A pending edit blocks the close: drop it, whatever else fails.
            try {
                // Each attempt has its own try, so a failing CancelUpdate doesn't skip the close
                // that follows.
                LrcsTemp.CancelUpdate();
            } catch (const base::ErrorEjecucion&) {
            }
            try {
                if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
            } catch (const base::ErrorEjecucion&) {
            }
            return base::Decision::Salir;
        });
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, const ado::Connection* Conexionactiva,
                            int CursorType, int LockType, int Options, bool ConvOracle) {
    // The steps run in order. The old recordset is closed before reopening, and the synonym
    // rewrite is written back into the caller's SentenciaSQL.
    ado::Connection conexion = gCnn;
    base::ejecutarPasos(
        {
            [&] { CierraRecordset(Lrcs); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] { conexion = Conexionactiva ? *Conexionactiva : gCnn; },
            [&] {
                // The caller's variable keeps the untranslated text.
                const bool oracle = ConvOracle && esOracle();
                // The Oracle translation is applied only to the text passed to Open.
                Lrcs.Open(oracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL, conexion, CursorType, LockType, Options);
            },
        },
        [&](const base::ErrorEjecucion& e) { return manejarError(e, QStringLiteral("AbrirRecordset")); });
}

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& Lrcs, const ado::Connection* Conexionactiva,
                            int CursorType, int LockType, int Options, bool ConvOracle) {
    // The const overload rewrites a local copy, so the caller's text stays as given.
    QString copia = SentenciaSQL;
    AbrirRecordset(copia, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

// ---- Error log ----

base::Variante DB_Dll::ArchivoErrores() const { return base::Variante(gLogErr); }

// The value is kept as text; ArchivoErrores() hands it back wrapped in a Variante.
void DB_Dll::ArchivoErrores(const base::Variante& vNewValue) { gLogErr = vNewValue.aTexto(); }

int DB_Dll::TratamientoErrores(const base::ErrorEjecucion& CodErr, int Botones, const QString& Rutina) {
    try {
        // The stored name passes through rutaArchivoErrores before the record is written. The int
        // returned is the dialog answer, which callers map with decisionDeRespuesta.
        return registro::TratamientoErrores(CodErr, registro::rutaArchivoErrores(gLogErr), Botones, Rutina);
    } catch (...) {
        // Never raises: a failure here must not hide the original one.
        return 0;
    }
}

}  // namespace data
