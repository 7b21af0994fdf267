// Rewrites a statement written in SQL Server's dialect into Oracle's, by fixed textual rules.
#pragma once

#include <QString>

namespace data::sql {

// Whether a connection string leads to Oracle: its Provider keyword names an Oracle
// provider (OraOLEDB..., MSDAORA...). A server, folder or database name that merely
// holds the word does not count.
bool esCadenaOracle(const QString& cadenaConexion);

// The statement translated into Oracle's dialect. A quoted text is read as a date in
// day-first forms only: d/m/yyyy, d-m-yyyy, d/m/yy, d-m-yy (years 00-29 are 2000s), with
// an optional " h:mm" or " h:mm:ss" after the date. An unpaired apostrophe raises error 5.
QString traducirOracle(const QString& Valor);

// traducirOracle when the connection string leads to Oracle, otherwise Valor unchanged.
QString ORACLE_Dicc(const QString& Valor, const QString& cadenaConexion);

}  // namespace data::sql
