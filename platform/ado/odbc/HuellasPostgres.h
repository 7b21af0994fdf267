// Marks of a PostgreSQL database by table. The server keeps no change counter per
// database, and its snapshot moves with every commit anywhere in the cluster (the
// replicated rows among them), so callers that keep a few tables' rows or columns
// watch just those: each table's catalogue rows (a new version on every change of the
// table or its columns) and the text of the kept rows, read in one statement.
#pragma once

#include "platform/ado/Motor.h"

#include <QString>
#include <optional>
#include <set>
#include <vector>

namespace ado::odbc {

struct TablasVigiladas {
    std::set<QString> filas;        // lower case
    std::set<QString> columnas;     // lower case; the tables of `filas` are in here too
    std::set<QString> existentes;   // tables of `filas` the last reading found
    void agregar(const LoGuardado& g);
};

// The statement that reads the fingerprints: one row per table found, with its rows'
// fingerprint when it is kept for its rows and was found by the last reading (a table
// named in a statement must exist).
QString sentenciaHuellas(const TablasVigiladas& t);

// The mark those rows make, and the tables now found. None when a kept table turned up
// whose rows the statement did not read: the caller reads again.
std::optional<MarcaCambios> marcaDeHuellas(const std::vector<Fila>& filas, TablasVigiladas& t, std::uint64_t apertura);

}  // namespace ado::odbc
