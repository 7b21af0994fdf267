// DB_Dll: one database connection and everything the suite does through it —
// opening, recordsets, statements and scripts, literals, Oracle translation and
// table synonyms, one-call lookups, schema helpers and the error log.
#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Pasos.h"
#include "platform/base/Variante.h"

#include <QString>
#include <functional>
#include <memory>

namespace suitelib {
class ClsDialogo;
}

namespace data {

class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // The process-wide object holding the company connection, opened at start-up.
    static DB_Dll& compartido();
    // A new shared object on the next compartido(); references to the old one dangle.
    // For tests, which must start from a fresh connection.
    static void reiniciarCompartido();

    // Where the process-wide confidentiality flag of the session is read (the session
    // layer installs it; the data layer cannot see the session). Unset reads false.
    static void establecerConfidencialidad(std::function<bool()> fuente);
    static bool confidencialidad();

    // Public members, as callers read and write them.
    suitelib::ClsDialogo& CmdDlg();     // file-open dialog, created on first use
    bool gOpenFlag = false;
    base::Variante gIgnoraPassWord;      // read as boolean: Empty and Null are false
    ado::Connection gCnn;
    ado::Recordset glrcs;                // kept for callers
    base::Variante gCursorLocation;      // kept for callers
    QString gProveedor;                  // empty means "SQLOLEDB"
    QString gDsn;                        // kept for callers
    QString gServidor;                   // a "#" marks an Oracle server
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    bool ParametrosSQL = false;          // kept for callers

    // Lookups and schema.
    base::Variante BuscaMaximo(const QString& QueTabla, const QString& QueCampo,
                               const base::Variante& Tipo = {}, const base::Variante& Condicion = {});
    base::Variante BuscaMinimo(const QString& QueTabla, const QString& QueCampo,
                               const base::Variante& Tipo = {}, const base::Variante& Condicion = {});
    base::Variante BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo,
                                     const base::Variante& Tipo = {}, const QString& Condicion = {});

    // Connections.
    void OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                         bool MuestraError);
    void OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD);
    // The connection text OpenServerADODB builds from gServidor, gDBName, gUsuario,
    // gUserPassWord and gExtended.
    QString cadenaServidor() const;

    // Lookups. Lrcs, when given, stays open for the caller on the first matching row.
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                         ado::Recordset* Lrcs = nullptr, const base::Variante& Tipodato = {},
                         const QString& Condicion = {}, bool SoloLectura = false);
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                       ado::Recordset* Lrcs = nullptr, const base::Variante& Tipodato = {},
                       const QString& Condicion = {}, bool SoloLectura = false);
    base::Variante DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                              const QString& Campo, const base::Variante& Tipodato, const QString& Condicion = {},
                              bool UsaTrim = false, bool IgnoraError = false);

    // Data type codes.
    bool adodate(const base::Variante& Qtype) const;
    QString ADOComilla(const base::Variante& Qtype) const;
    bool ADOText(const base::Variante& Qtype) const;
    bool ADONumeric(const base::Variante& Qtype) const;
    bool ADOCurrency(const base::Variante& Qtype) const;
    bool ADOBoolean(const base::Variante& Qtype) const;

    // Recordsets.
    void CierraRecordset(ado::Recordset& LrcsTemp);
    // Rewrites SentenciaSQL (synonyms, then the Oracle translation when asked) and opens
    // Lrcs on it; on the given connection, else on this object's.
    void AbrirRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, const ado::Connection* Conexionactiva = nullptr,
                        int CursorType = 0, int LockType = 1, int Options = -1, bool ConvOracle = false);
    void AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& Lrcs,
                        const ado::Connection* Conexionactiva = nullptr, int CursorType = 0, int LockType = 1,
                        int Options = -1, bool ConvOracle = false);

    // Kept for callers; they do nothing.
    void QConsulta(const base::Variante& TB, const base::Variante& Rsp, const base::Variante& Cl1,
                   const base::Variante& Cl2, const base::Variante& CmpDisplay, const base::Variante& SQLWHERE);
    void QGridConsulta(const base::Variante& Sentencia, const base::Variante& CampoDevuelto1,
                       const base::Variante& gCnnString, const base::Variante& CampoDevuelto2,
                       const base::Variante& CampoDevuelto3);

    // Object names.
    QString stSTF(QString& rsName, bool rnPart) const;
    QString AddBrackets(const QString& rObjName) const;
    QString StripConnect(const QString& rsTblName) const;
    QString StripBrackets(const QString& rsObjName) const;
    QString StripOwner(QString& rsTblName) const;
    QString StripFileName(const QString& rsFileName) const;

    // Statements that change data or schema. Never raises; failures are shown or
    // passed over and stay in the connection's Errors.
    void EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* Lrcs = nullptr);
    void EjecutaConsultaSQL(const QString& SentenciaSQL, long* RecordsAffected = nullptr,
                            ado::Recordset* Lrcs = nullptr);

    // Text rewriting.
    QString ORACLE_Dicc(const QString& Valor) const;
    // The connection speaks Oracle: its provider is an Oracle one (gConnString, or the open
    // connection's string) or the open connection reports an Oracle database.
    bool esOracle() const;
    QString SS_TSinonimos(const QString& SQL) const;

    // Provider names.
    QString pJETOLEDB40() const { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    QString pJETOLEDB35() const { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    QString pSQLOLEDB() const { return QStringLiteral("SQLOLEDB"); }

    base::Variante SQLValue(const base::Variante& Valor, const QString& Tipo) const;

    // Schema.
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const base::Variante& ValorDefault = {});
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                    bool PermiteNulos, const base::Variante& ValorDefault = {});

    // Error log.
    base::Variante ArchivoErrores() const;
    void ArchivoErrores(const base::Variante& vNewValue);
    int TratamientoErrores(const base::ErrorEjecucion& CodErr, int Botones = 18, const QString& Rutina = {});

private:
    QString FiltraSentencia(QString& texto);
    void EjecutaScript(QString& script, long& RecordsAffected);
    void ejecutarLote(const QString& lote, long* RecordsAffected, ado::Recordset* Lrcs);

    // Steps of the openings.
    void construirCadenaServidor();
    bool pedirParametros();
    bool elegirArchivo();
    base::Decision alFallarServidor(const base::ErrorEjecucion& e, bool muestraError, bool& reintentado);
    base::Decision alFallarLocal(const base::ErrorEjecucion& e, bool& archivoNuevo, QString& clausulaClave);
    // The run-time error dialog of the utility library, passwords masked.
    base::Decision manejarError(const base::ErrorEjecucion& e, const QString& rutina) const;
    // The lookups' own dialog: Abort, Retry, Ignore.
    static base::Decision avisoAlOperador(const base::ErrorEjecucion& e);
    bool existeEnTablaSobre(const ado::Connection& conexion, const QString& sentencia, ado::Recordset* Lrcs,
                            bool SoloLectura, bool traducir);

    std::unique_ptr<suitelib::ClsDialogo> cmdDlg_;

    // esOracle runs before every statement: each connection text is read once, and
    // again only when it changes.
    struct ProveedorLeido {
        QString cadena;
        bool oracle = false;
        bool leido = false;
        bool esOracle(const QString& texto);
    };
    mutable ProveedorLeido proveedorCadena_;
    mutable ProveedorLeido proveedorConexion_;
};

}  // namespace data
