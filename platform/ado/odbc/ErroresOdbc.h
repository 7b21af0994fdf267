// ODBC diagnostics as the provider errors ADO callers read.
#pragma once

#include "platform/ado/FallaMotor.h"
#include "platform/ado/odbc/ManejadorOdbc.h"

#include <vector>

namespace ado::odbc {

// One diagnostic record as the driver gave it.
struct Diagnostico {
    QString estado;   // SQLSTATE
    int nativo = 0;
    QString mensaje;
};

std::vector<Diagnostico> leerDiagnosticos(SQLSMALLINT tipoManejador, SQLHANDLE manejador);

// The ADO number of a record: 80040E37 unknown table, 80040E2F integrity, 80040E14
// syntax and other command errors, 80004005 the rest. The SQLSTATE decides; drivers
// that only say HY000 (SQLite's) are read by their message.
int numeroAdo(const QString& estado, const QString& mensaje);

// Every record of the handle, in order, as one failure; the password, if any, never
// shows. A failure without records still says what was being done.
FallaMotor fallaOdbc(SQLSMALLINT tipoManejador, SQLHANDLE manejador, const QString& origen, const QString& clave,
                     const QString& operacion);

// PostgreSQL gave up waiting for another session's lock (SQLSTATE 55P03, after the
// session's lock_timeout): the statement did nothing and may run again.
bool esEsperaDeBloqueo(const FallaMotor& falla);

// How long PostgreSQL waits for a lock before the engine looks up and tries again.
constexpr int kPasoEsperaBloqueo = 200;

// A failure of the engine itself (no driver record).
FallaMotor fallaPropia(int numero, const QString& estado, const QString& texto, const QString& origen);

}  // namespace ado::odbc
