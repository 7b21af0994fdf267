// The server engine: any database an ODBC driver reaches, through the unixODBC API.
#pragma once

#include "platform/ado/CacheLru.h"
#include "platform/ado/FallaMotor.h"
#include "platform/ado/Motor.h"
#include "platform/ado/dialecto/CacheTraducciones.h"
#include "platform/ado/dialecto/EsquemaFechas.h"
#include "platform/ado/odbc/HuellasPostgres.h"
#include "platform/ado/odbc/ManejadorOdbc.h"
#include "platform/ado/odbc/PreparadaOdbc.h"
#include "platform/ado/odbc/TextoConexionOdbc.h"

#include <map>
#include <memory>

namespace ado::odbc {

// SQL Server strings reach the SQL Server driver of the settings, Oracle strings the
// Oracle one, other strings the driver manager as given (AjustesOdbc). Driver errors
// come record by record, with the ADO number of their SQLSTATE. A SQL Server session
// takes day/month/year dates, as the suite writes them; so does a PostgreSQL one.
// Statements for a PostgreSQL server go through the SQL Server dialect's rewrite, with
// the column kinds of the current schema; the rewrite is kept for statements that
// differ only in their values, and a SELECT, INSERT, UPDATE or DELETE runs as a statement
// the server keeps prepared, its values bound (MotorOdbcPostgres.cpp).
class MotorOdbc : public Motor {
public:
    explicit MotorOdbc(AjustesOdbc ajustes = AjustesOdbc::delEntorno());
    ~MotorOdbc() override;

    void abrir(const DestinoConexion& destino, int segundosEspera) override;
    void cerrar() override;
    Resultado ejecutar(const QString& sql, const std::vector<base::Variante>& parametros) override;
    void iniciarTransaccion() override;
    void confirmarTransaccion() override;
    void deshacerTransaccion() override;
    void bloquearTabla(const QString& tabla) override;
    Resultado esquema(int tipo, const std::vector<base::Variante>& restricciones) override;
    bool admite(Capacidad capacidad) const override;
    Gestor gestor() const override { return gestor_; }
    QString propiedad(const QString& nombre) const override;
    std::optional<MarcaCambios> marcaCambios(const LoGuardado& guardado) override;
    std::int64_t ultimaIdentidad() override;
    QString citarIdentificador(const QString& nombre) const override;
    QString baseActual() const override;
    void usarBase(const QString& nombre) override;
    void fijarEspera(int segundos) override { espera_ = segundos; }

private:
    SentenciaOdbc nuevaSentencia();
    [[noreturn]] void fallar(SQLSMALLINT tipo, SQLHANDLE h, const char* operacion) const;
    [[noreturn]] void fallarPorVencimiento(const FallaMotor& falla) const;
    void revisar(SQLRETURN rc, SQLSMALLINT tipo, SQLHANDLE h, const char* operacion) const;
    QString info(SQLUSMALLINT clave) const;
    void leerGestor();
    void prepararSesion();
    // Rows of a catalogue call (tables, columns, keys) already run on st.
    Resultado leerResultado(SQLHSTMT st, bool conMetadatos);
    // The rows of the current result, read as the columns already in r say.
    void leerFilas(SQLHSTMT st, Resultado& r);
    QString sentenciaSola(const QString& texto) const;
    Resultado ejecutarPostgres(const QString& texto, const std::vector<base::Variante>& parametros);
    // Runs f again while it fails on another session's lock (PostgreSQL ends such a wait
    // after a short lock_timeout): until the lock is free, the connection's wait runs out
    // or the user gives the wait up (error 3712).
    template <class F>
    auto esperandoBloqueos(F&& f) -> decltype(f());
    // A SELECT, or an INSERT, UPDATE or DELETE (cambiaFilas: no rows, the count of those
    // affected), run as a kept prepared statement; none when it could not run so (the
    // caller sends it written out, and reports what fails then).
    // With posiciones (of each "?" in sql), the statement is one this connection
    // PREPAREs by name and runs with an EXECUTE, values written out.
    std::optional<Resultado> ejecutarPreparada(const QByteArray& sql, const std::vector<QString>& valores,
                                               const QString& escrito, bool cambiaFilas = false,
                                               const std::vector<qsizetype>* posiciones = nullptr);
    void liberarNombradas();
    // What was read of the schema, and what depends on it, goes.
    void olvidarEsquema();
    // Runs one statement as written; escrito is the text the caller wrote, when the
    // dialect rewrote it (the table of a plain SELECT is read from it).
    Resultado ejecutarTal(const QString& sql, const std::vector<base::Variante>& parametros, const QString& escrito = {});
    // The column kinds of the current schema of a PostgreSQL database, read once until
    // a statement of this connection changes it; null when it cannot be read.
    const EsquemaFechas* esquemaPostgres();
    std::vector<Fila> tablasLlamadas(const QString& nombre);
    QString nombreReal(const QString& tabla);
    void completarTablaUnica(Resultado& r, const QString& sql);
    void marcarClaves(Resultado& r);
    std::vector<QString> clavesDe(const QString& tabla);
    void terminarTransaccion(SQLSMALLINT como, const char* operacion);
    std::optional<MarcaCambios> marcaVigilada();

    AjustesOdbc ajustes_;
    EntornoOdbc entorno_;
    EnlaceOdbc enlace_;   // after the environment: freed before it
    Gestor gestor_;
    std::uint64_t apertura_ = 0;
    QString clave_;       // to keep it out of every message
    QString origen_ = QStringLiteral("ODBC");
    QString comilla_;
    int espera_ = 30;
    bool enTransaccion_ = false;
    bool bloqueEscrito_ = false;  // in a transaction begun by a statement's text (PostgreSQL)
    bool transacciones_ = true;
    bool catalogos_ = true;   // the driver can change the current database
    QString baseElegida_;     // DefaultDatabase on a driver that cannot
    // Read once per table (by its lower-case name) until a statement changes the schema.
    std::map<QString, std::vector<QString>> claves_;  // primary key columns
    std::map<QString, QString> nombres_;              // the table's own name, empty if none
    std::optional<EsquemaFechas> columnas_;
    int versionEsquema_ = 0;  // moves whenever columnas_ is dropped
    CacheTraducciones traducciones_;
    CacheLru<QByteArray, std::shared_ptr<PreparadaOdbc>> preparadas_{64};  // by translated text
    CacheLru<QByteArray, std::shared_ptr<PreparadaOdbc>> nombradas_{64};   // PREPAREd by name
    CacheLru<QByteArray, bool> vistas_{256};  // run once, written out: kept from the next run
    std::shared_ptr<std::vector<QString>> porLiberar_ = std::make_shared<std::vector<QString>>();
    int nombradasCreadas_ = 0;
    TablasVigiladas vigiladas_;  // what callers of marcaCambios keep
};

}  // namespace ado::odbc
