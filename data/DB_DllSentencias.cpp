// DB_Dll: statements that change data or schema, and the script runner of Oracle connections.
#include "data/DB_Dll.h"

#include "data/DB_Dll_p.h"
#include "data/LoteSentencias.h"
#include "data/OcultarClaves.h"
#include "data/ScriptOracle.h"
#include "data/Sinonimos.h"
#include "platform/ui/Interaccion.h"

namespace data {

using detalle::contiene;

namespace {

// SQL Server's "string or binary data would be truncated".
constexpr int kNativoTruncado = 8152;

bool esSilencioso(int numero) {
    namespace e = base::errores;
    return numero == e::NoEspecificado || numero == e::ViolacionIntegridad || numero == e::TablaInexistente ||
           numero == e::ErroresEnComando;
}

// A truncation error on the company connection is passed over, for every object.
bool esTruncado(const ado::Errors& errores, int maximo) {
    return errores.Count() > 0 && errores.Count() <= maximo && errores.Item(0).NativeError() == kNativoTruncado;
}

}  // namespace

QString DB_Dll::FiltraSentencia(QString& texto) { return sql::FiltraSentencia(texto); }

void DB_Dll::EjecutaScript(QString& script, long& RecordsAffected) {
    using Tipo = sql::AccionScript::Tipo;
    const QString normalizado = sql::normalizarScript(script);
    script = normalizado;
    const std::vector<sql::AccionScript> acciones = sql::cortarScript(normalizado);
    for (const sql::AccionScript& accion : acciones) {
        // A failing statement leaves the caller's text where the runner stood.
        script = normalizado.mid(accion.desde);
        switch (accion.tipo) {
        case Tipo::Iniciar: gCnn.BeginTrans(); break;
        case Tipo::Confirmar: gCnn.CommitTrans(); break;
        case Tipo::Deshacer: gCnn.RollbackTrans(); break;
        case Tipo::Ejecutar: {
            QString sentencia = ORACLE_Dicc(accion.texto);
            FiltraSentencia(sentencia);
            if (sentencia.trimmed().isEmpty()) break;
            long cuenta = 0;
            gCnn.Execute(sentencia, &cuenta, ado::adCmdUnspecified);
            RecordsAffected += cuenta;
            break;
        }
        }
    }
    if (!acciones.empty()) script.clear();
    ado::Errors& errores = gCnn.Errors();
    if (errores.Count() == 1 && errores.Item(0).Number() == base::errores::SinResultado) errores.Clear();
}

// An engine runs one statement per execution: a batch (a view dropped and created again, GO
// lines) runs statement by statement, the counts added up; the first rows returned are kept.
// A failing statement ends the batch, the ones before it stay done.
void DB_Dll::ejecutarLote(const QString& lote, long* RecordsAffected, ado::Recordset* Lrcs) {
    const QStringList sentencias = sql::cortarLote(lote);
    if (sentencias.size() <= 1) {
        ado::Recordset devuelto = gCnn.Execute(lote, RecordsAffected, ado::adCmdUnspecified);
        if (Lrcs) *Lrcs = devuelto;
        return;
    }
    long total = -1;
    bool conFilas = false;
    for (const QString& sentencia : sentencias) {
        long cuenta = -1;
        ado::Recordset devuelto = gCnn.Execute(sentencia, &cuenta, ado::adCmdUnspecified);
        if (cuenta >= 0) total = (total < 0 ? 0 : total) + cuenta;
        if (RecordsAffected) *RecordsAffected = total;
        if (Lrcs && !conFilas && devuelto.State() != ado::adStateClosed) {
            *Lrcs = devuelto;
            conFilas = true;
        }
    }
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* Lrcs) {
    long cuentaScript = RecordsAffected ? *RecordsAffected : 0;
    bool porScript = false;
    try {
        if (contiene(SentenciaSQL, "DROP") && contiene(SentenciaSQL, "CREATE") && !contiene(SentenciaSQL, "DELETE") &&
            !contiene(SentenciaSQL, "@ADMIN_")) {
            SentenciaSQL = SS_TSinonimos(SentenciaSQL);
        } else {
            SentenciaSQL = sql::quitarMarcaAdmin(SentenciaSQL);
        }
        if (esOracle()) {
            porScript = true;
            EjecutaScript(SentenciaSQL, cuentaScript);
            if (RecordsAffected) *RecordsAffected = cuentaScript;
        } else {
            ejecutarLote(SentenciaSQL, RecordsAffected, Lrcs);
        }
        ado::Errors& errores = compartido().gCnn.Errors();
        if (esTruncado(errores, 2) && !contiene(SentenciaSQL, "TRANS")) errores.Clear();
    } catch (const base::ErrorEjecucion& e) {
        // The statements of a script that ran before the failure count too.
        if (porScript && RecordsAffected) *RecordsAffected = cuentaScript;
        const bool transaccion = contiene(SentenciaSQL, "TRANS");
        ado::Errors& errores = compartido().gCnn.Errors();
        if (esTruncado(errores, errores.Count()) && !transaccion) {
            errores.Clear();
            return;
        }
        if (!esSilencioso(e.numero()) && !transaccion) {
            ui::mensaje(ocultarClaves(e.descripcion()), ui::estilo::Critico | ui::estilo::SoloAceptar,
                        QStringLiteral("Aviso al operador!!!"));
        }
    }
}

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* Lrcs) {
    QString copia = SentenciaSQL;
    EjecutaConsultaSQL(copia, RecordsAffected, Lrcs);
}

}  // namespace data
