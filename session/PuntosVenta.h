// Points-of-sale status: the remote connection to one point of sale, and the server's date.
#pragma once

#include <QDateTime>
#include <QString>

namespace data {
class DB_Dll;
}

namespace sesion {

// The second data-layer object: the remote database being checked or replicated to.
data::DB_Dll& baseRemota();

// Opens the point of sale's database on baseRemota() and records in V_TA_TPV whether
// it was reachable (and what it still has to receive). True when the connection is open.
// A caller that has just read the row as connected says so (`leidoConectado`), and a
// reachable point of sale then costs the company file no statement.
bool ConectarBaseRemota(const QString& servidor, const QString& baseDatos, const QString& usuario,
                        const QString& password, const QString& puntoVenta, bool leidoConectado = false);

// The main database server's current date and time.
QDateTime FechaServidor();

}  // namespace sesion
