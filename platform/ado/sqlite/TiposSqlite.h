// Declared column types of the embedded database and the ADO types they stand for.
#pragma once

#include "platform/base/Variante.h"

#include <QString>
#include <sqlite3.h>

namespace ado {

struct TipoColumna {
    int ado = 0;      // 0: not known from the declaration
    int tamano = 0;   // DefinedSize
};

// "varchar(20)" -> adVarChar, 20; "money" -> adCurrency, 8; "" -> unknown.
TipoColumna tipoDeclarado(const QString& declarado);

// datetime, smalldatetime, datetime2, date, time.
bool esTipoFecha(const QString& declarado);

// char, varchar, nchar, nvarchar, text, ntext.
bool esTipoDeTexto(const QString& declarado);

// The value of a column read as its ADO type says (a bit as a boolean, money as
// currency, a datetime text as a date); unknown types keep the stored kind.
base::Variante leerValor(sqlite3_stmt* st, int columna, int tipoAdo);

// The type of an expression column, from the values it produced.
TipoColumna tipoInferido(const base::Variante& primerValorNoNulo);

void enlazar(sqlite3_stmt* st, int indice, const base::Variante& valor);

}  // namespace ado
