// Start-up check that the database just opened is a company database.
#pragma once

#include <QString>
#include <QStringList>

namespace data {
class DB_Dll;
}

namespace sesion {

// Tables every company database has and this program cannot start without.
const QStringList& TablasDeEmpresa();

// When the open database lacks any of them (an empty file, some other database), shows
// one message naming the file and the missing tables and ends the program; otherwise
// does nothing.
void RevisarBaseEmpresa(data::DB_Dll& db, int codigoDeSalida);

}  // namespace sesion
