// What a query mask may hold. The mask file is plain data any user can edit, so its texts
// are never allowed to change the shape of the lookup's statement.
#pragma once

#include "lookup/ArchivoMascaras.h"

namespace lookup {

// True when the table is a name, the columns are names (or "*"), and the condition is one
// expression. A name is plain (letters, digits, "_", "@", "#", "$", not starting with a
// digit) or bracketed ("]]" stands for "]"), optionally qualified by up to two more such
// parts joined with ".". The condition may use anything an expression can (quoted texts,
// brackets, nested SELECTs inside parentheses), but not ";", comments, unbalanced
// parentheses or quotes, nor a clause that would end it (FROM, WHERE, UNION, ORDER,
// GROUP, HAVING, INTO...) outside parentheses.
bool mascaraValida(const MascaraConsulta& mascara);

// The checks one by one.
bool esNombreSql(const QString& texto);
bool esCondicionSimple(const QString& texto);

}  // namespace lookup
