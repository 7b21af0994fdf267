// Creation of the company database on a database server (PostgreSQL), from the same
// scripts as the embedded file: the ODBC engine's SQL Server dialect writes them in
// the server's own SQL (types, collation, identity columns).
#pragma once

#include <QByteArray>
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

// The statements of a script: cut at each ";" outside quotes and comments; pieces
// holding only blanks and comments are dropped.
QStringList sentenciasDelGuion(const QByteArray& guion);

}  // namespace empresa
