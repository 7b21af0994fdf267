// ODBC SQL types and the ADO types they stand for; values read from and bound to statements.
#pragma once

#include "platform/ado/odbc/ManejadorOdbc.h"
#include "platform/base/Variante.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace ado::odbc {

struct TipoAdo {
    int ado = 0;
    int tamano = 0;  // DefinedSize
};

// The driver's SQL type and type name ("money", "bool"...) of a column, and its size.
// Names decide where the SQL type alone says too little: money is a decimal to
// SQL Server's driver, and PostgreSQL's booleans may come as characters.
TipoAdo tipoAdo(SQLSMALLINT tipoSql, const QString& nombreTipo, SQLULEN tamano, SQLSMALLINT decimales = -1);

// Raised by the readers and binders when the driver refuses a call.
using AlFallar = std::function<void(SQLSMALLINT tipoManejador, SQLHANDLE manejador, const char* operacion)>;

// The value of a column of the current row, read as its ADO type says. Long texts
// and binaries come in pieces of any length. A currency beyond its range raises 6.
base::Variante leerValor(SQLHSTMT st, SQLUSMALLINT columna, int tipoAdo, const AlFallar& alFallar);

// A currency written by a driver ("1234.5000", "$1,234.50", "(12.30)") in ten-thousandths;
// false when it is not a number or does not fit.
bool leerMoneda(const QString& texto, std::int64_t& diezmilesimos, bool& desborda);

// The parameters of one statement, bound in order; the buffers live as long as this.
// The SQL type comes from the value, or, on a prepared statement whose driver can tell,
// from what the driver says the parameter is.
class ParametrosOdbc {
public:
    ParametrosOdbc(SQLHSTMT st, const std::vector<base::Variante>& valores, bool preguntarTipos, const AlFallar& alFallar);

private:
    struct Buffer {
        std::vector<char> datos;
        SQLLEN indicador = 0;
    };
    std::deque<Buffer> buffers_;
};

}  // namespace ado::odbc
