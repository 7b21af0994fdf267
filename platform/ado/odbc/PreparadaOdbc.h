// A statement the server keeps prepared for a connection, and the description of its
// columns, read at its first execution.
#pragma once

#include "platform/ado/Motor.h"
#include "platform/ado/odbc/ManejadorOdbc.h"

#include <vector>

namespace ado::odbc {

struct PreparadaOdbc {
    SentenciaOdbc st;
    std::vector<ColumnaResultado> columnas;
    bool descrita = false;
    bool enUso = false;
};

}  // namespace ado::odbc
