// ADO Connection over our engines. Copies share one connection, as ADO references do.
#pragma once

#include "platform/ado/Constantes.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Motor.h"
#include "platform/base/Variante.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace ado {

class Recordset;
struct EstadoConexion;

// A server connection that is lost (the server restarted, the network dropped) stays
// open for its callers: the call that meets the loss opens it again with the same data
// and runs once more, unless a transaction that had done work was open (that work is
// gone: the call fails saying so); while the server cannot be reached every call says so.
// Every failing operation fills Errors() with the provider errors and raises
// base::ErrorEjecucion with the ADO number of the first one: 80040E14 syntax,
// 80040E37 unknown table, 80040E2F integrity violation, 80004005 anything else.
// Errors() is cleared when an operation that reaches the engine starts, so after a
// call it holds the errors of that call only.
class Connection {
public:
    Connection();

    // Opens by connection string (the one given, else ConnectionString()).
    // Raises 3705 when already open. User and password, when given, take the
    // place of the string's own.
    void Open(const QString& connectionString = {}, const QString& userId = {},
              const QString& password = {}, int options = adCmdUnspecified);
    void Close();
    int State() const;

    // Once open, passwords are left out of the string (as with Persist Security Info=False).
    QString ConnectionString() const;
    void setConnectionString(const QString& cadena);

    // Runs a statement. The recordset is open when the statement returns rows
    // (read-only, all rows fetched), closed otherwise.
    Recordset Execute(const QString& commandText, long* recordsAffected = nullptr,
                      int options = adCmdUnspecified);

    // Beyond ADO: a statement with values bound to its "?" marks, in order, as they are
    // (no text of a value is read as SQL).
    Recordset ejecutar(const QString& sql, const std::vector<base::Variante>& parametros, long* afectados = nullptr);
    // Beyond ADO: a query's rows handed over in batches of up to `lote` as they are read
    // (the embedded engine keeps one batch in memory; a server's driver may fetch them
    // all first). A connection lost halfway is an error, never a read begun again: the
    // batches already handed over cannot be taken back.
    void recorrer(const QString& sql, std::size_t lote, const PorLote& porLote);

    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // Beyond ADO: first thing in a transaction, takes the write lock of a table until the
    // transaction ends; another session that writes it waits (readers go on). A wait for
    // another session's lock is shown through the EsperaBloqueo hook and may be given up
    // (error 3712).
    void bloquearTabla(const QString& tabla);
    // Moves when the connection is closed, or loses a transaction that had done work
    // together with its server connection: a transaction guard then has nothing to end.
    std::uint64_t generacion() const;

    ado::Errors& Errors();
    const ado::Errors& Errors() const;

    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString& nombre);
    int CursorLocation() const;
    void setCursorLocation(int ubicacion);  // recordsets are client-side whatever is set
    int CommandTimeout() const;
    void setCommandTimeout(int segundos);

    // adSchemaTables (20): TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE;
    // restrictions catalogue, schema, table, type.
    // adSchemaColumns (4): TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME,
    // ORDINAL_POSITION, COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE (ADO code),
    // CHARACTER_MAXIMUM_LENGTH; restrictions catalogue, schema, table, column.
    // Names are matched without regard to letter case; an empty restriction matches all.
    Recordset OpenSchema(int schema, const std::vector<base::Variante>& restricciones = {});

    // A dynamic property of the open connection ("DBMS Name", "Data Source Name");
    // empty when closed or unknown to the engine.
    QString Properties(const QString& nombre) const;

    // Beyond ADO: a mark of the database's state, for callers that keep what they
    // read until it moves (none when closed, inside a transaction, or when the engine
    // cannot tell); and whether an open connection still reaches its database.
    std::optional<MarcaCambios> marcaCambios(const LoGuardado& guardado = {}) const;
    bool sigueDisponible() const;
    // The database system behind the open connection (empty when closed), and what its
    // engine can do: how the layers above choose a dialect.
    Gestor gestor() const;
    bool admite(Capacidad capacidad) const;
    // The suite's statements get the answers SQL Server gives: SQL Server itself, the
    // embedded engine and PostgreSQL (rewritten here), Oracle (translated by the data
    // layer). Any other server would be sent them as written and may answer wrongly.
    bool hablaDialectoSuite() const;
    // What is said of a server that does not: which one it is, and which ones the program speaks to.
    static QString avisoSinDialecto(const Gestor& gestor);

    // Two handles on the same connection.
    friend bool operator==(const Connection& a, const Connection& b) { return a.e_ == b.e_; }

private:
    void terminarPorPerdida();
    friend class Recordset;
    std::shared_ptr<EstadoConexion> e_;
};

}  // namespace ado
