// Rewrites a statement written in SQL Server's dialect into Oracle's, by fixed textual rules.
#pragma once

#include <QString>

namespace data::sql {

// The statement translated when the connection string names Oracle (any letter case),
// otherwise Valor unchanged. A quoted text is read as a date in day-first forms only:
// d/m/yyyy, d-m-yyyy, d/m/yy, d-m-yy (years 00-29 are 2000s), with an optional
// " h:mm" or " h:mm:ss" after the date. An unpaired apostrophe raises error 5.
QString ORACLE_Dicc(const QString& Valor, const QString& cadenaConexion);

}  // namespace data::sql
