// Throw-away databases on the loopback PostgreSQL server of the test run
// (scripts/con_postgres.sh puts its ODBC text in PRUEBA_ODBC_POSTGRES).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace prueba {

// One database of its own, dropped at the end. Without a server, motivoOmision()
// says why and nothing else works.
class BasePostgres {
public:
    // An empty database, or a copy of `plantilla` (a database made by crearPlantilla).
    explicit BasePostgres(const QString& plantilla = {});
    ~BasePostgres();
    BasePostgres(const BasePostgres&) = delete;
    BasePostgres& operator=(const BasePostgres&) = delete;

    const QString& motivoOmision() const { return motivo_; }
    const QString& nombre() const { return nombre_; }
    // The connection text of the ADO layer (Provider=MSDASQL;...;Database=...).
    const QString& cadena() const { return cadena_; }
    // The ODBC text without the database (Driver=...;Server=...;Port=...;UID=...;PWD=...;).
    static QString textoServidor();
    // One value of that text ("Server", "Port", "UID", "PWD"), empty when missing.
    static QString valorServidor(const char* clave);
    // The server as a session line or V_TA_TPV names it: "host,port".
    static QString servidorYPuerto() { return valorServidor("Server") + u',' + valorServidor("Port"); }
    // Runs one statement on the server's maintenance database; the error text, empty when it ran.
    static QString enMantenimiento(const QString& sql);

private:
    QString nombre_;
    QString cadena_;
    QString motivo_;
};

// A template database filled by `sentencias` (in SQL Server's dialect, through the
// ADO layer), made once per test program and name; empty when the server is missing
// or a statement failed (`error` says which).
QString crearPlantilla(const QString& nombre, const QStringList& sentencias, QString* error = nullptr);

// The demo company (schema and demo rows) as such a template; empty, with `error` set, when
// it could not be made.
QString plantillaDemo(QString* error = nullptr);
// The suite's user is the database login: in the company of `cadena`, the server's login
// gets the demo ADMIN's user row and menu rights. The error text, empty when done.
QString loginComoAdmin(const QString& cadena);

// A database of its own with the demo company, the server's login with ADMIN's rights;
// null with `error` set when it could not be made.
std::unique_ptr<BasePostgres> empresaDemo(QString& error);

}  // namespace prueba
