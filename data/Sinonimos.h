// Redirects the restricted tables to their "SS_" views for users who are not administrators.
#pragma once

#include <QString>

namespace data::sql {

// The statement with the restricted tables renamed where they stand as table names, and
// every "@Admin_" marker removed. An administrator only loses the markers; so does a
// statement over MV_ASIENTOS while confidentiality is off.
QString SS_TSinonimos(const QString& SQL, bool esAdmin, bool confidencialidad);

// Every "@Admin_" removed, letter case ignored.
QString quitarMarcaAdmin(const QString& sql);

}  // namespace data::sql
