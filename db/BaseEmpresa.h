// Creation of the company database file: the schema, and the demo company's data.
//
// A database carries its schema version in PRAGMA user_version. Every
// function here creates the file when it does not exist, or fills it when it
// is empty, in one transaction; on a file that already has a schema version
// it changes nothing, and it refuses a non-empty file without one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace empresa {

// The user_version written by these functions. 2 added the parameters' change
// history (TA_PARFISCA_HIST).
constexpr int kVersionEsquema = 2;

// Schema and demo data. `creada` tells whether anything was written.
bool crearBaseDemo(const QString& archivo, QString* error = nullptr, bool* creada = nullptr);

// Schema only, every table empty (for tests of other layers).
bool crearEsquema(const QString& archivo, QString* error = nullptr, bool* creada = nullptr);

// An empty point-of-sale or group database that replication fills.
bool crearBaseDestino(const QString& archivo, QString* error = nullptr, bool* creada = nullptr);

// Runs the scripts in order under the same rules; all of them or nothing.
bool crearConGuiones(const QString& archivo, const QList<QByteArray>& guiones,
                     QString* error = nullptr, bool* creada = nullptr);

}  // namespace empresa
