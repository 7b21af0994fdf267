// Creation of the company database on a database server (PostgreSQL), from the same
// scripts as the embedded file: the ODBC engine's SQL Server dialect writes them in
// the server's own SQL (types, collation, identity columns).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace empresa {

// `odbc` is an ODBC connection text naming the database
// (Driver={PostgreSQL Unicode};Server=...;Port=...;Database=...;UID=...;PWD=...).
// A database that does not exist is created first when the login may create one.
// Every script runs in one transaction: all of it or nothing. A database that already
// holds TA_CONFIGURACION is left as it is (`creada` false); one with other tables
// and no TA_CONFIGURACION is refused.
bool crearEnServidor(const QString& odbc, const QList<QByteArray>& guiones, QString* error = nullptr,
                     bool* creada = nullptr);

bool crearBaseDemoEnServidor(const QString& odbc, QString* error = nullptr, bool* creada = nullptr);
bool crearEsquemaEnServidor(const QString& odbc, QString* error = nullptr, bool* creada = nullptr);

// The suite's users (TA_USUARIOS, active ones) become the server's logins, as on SQL
// Server, where the suite's user is the database login. A login that does not exist is
// created with its password from `claves` (user name to password; one without a password
// there is reported and left out); an existing one gets a new password only when
// `claves` gives one. Rights are granted each time, so a run again after a change of
// TA_USUARIOS brings them up to date: administrators everything in the schema; other
// users every table but those the restricted SS_ views stand for, and those views. The
// login of `odbc` must be able to create roles and own the company's tables. `informe`
// gets one line per user.
bool crearUsuariosEnServidor(const QString& odbc, const QHash<QString, QString>& claves, QStringList* informe,
                             QString* error = nullptr);

// The statements of a script: cut at each ";" outside quotes and comments; pieces
// holding only blanks and comments are dropped.
QStringList sentenciasDelGuion(const QByteArray& guion);

}  // namespace empresa
