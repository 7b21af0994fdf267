// The SQL scripts of the company database, carried inside the library.
#pragma once

#include <QByteArray>

namespace empresa {

// Creates every table and view (UTF-8 SQL, SQLite dialect).
QByteArray guionEsquema();

// Fills the tables with the demo company's data; runs after the schema.
QByteArray guionDemo();

}  // namespace empresa
