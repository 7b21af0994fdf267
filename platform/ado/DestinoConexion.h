// Where a connection string leads: which engine and what it opens.
#pragma once

#include <QString>

namespace ado {

enum class TipoMotor { Sqlite, Odbc };

struct DestinoConexion {
    TipoMotor motor = TipoMotor::Sqlite;
    QString proveedor;      // as written in the connection string
    QString cadena;         // the whole connection string, as given
    // Embedded engine.
    QString archivo;        // the database file
    bool rutaJet = false;   // opened through the local-file (Jet) road: Jet SQL states on failure
    // Server engines.
    QString servidor;
    QString baseDatos;
    QString usuario;
    QString clave;
    QString cadenaOdbc;     // MSDASQL: the rest of the string, for the driver manager
    bool oracle = false;
};

// Reads the provider and its keywords. Raises FallaMotor when the string names
// no known provider (3706) or lacks what the provider needs.
DestinoConexion resolverProveedor(const QString& cadena);

}  // namespace ado
