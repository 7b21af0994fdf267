// A whole company database copied to another place: from any connection the program
// opens to an empty company on a PostgreSQL server or in a file.
//
// The target gets the schema of the company's own scripts; tables the scripts do not
// know are created from the source's catalogue. Rows go in batches, each batch in a
// transaction. While a copy is unfinished the target carries a mark (AUX_TRASLADO) with
// the tables already complete: a run cut off is run again and ends where a whole run
// would. At the end every table is read back from both sides and compared (rows and a
// checksum of the values); the mark goes once all of them agree.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace traslado {

struct Opciones {
    // The target may hold a company with rows: its tables are emptied and filled anew.
    bool reemplazar = false;
    // Rows per transaction.
    std::size_t filasPorLote = 1000;
};

struct Avance {
    QString tabla;
    std::int64_t hechas = 0;  // rows of the whole run already in the target
    std::int64_t total = 0;
};

// One table read back from both sides.
struct ControlTabla {
    QString tabla;
    std::int64_t filasOrigen = 0;
    std::int64_t filasDestino = 0;
    QString sumaOrigen;
    QString sumaDestino;
    bool igual() const { return filasOrigen == filasDestino && sumaOrigen == sumaDestino; }
};

// Rows and checksum of what a query reads: the same values give the same sum whatever
// the engine, the column types it reports and the order of the rows.
struct Suma {
    std::int64_t filas = 0;
    QString suma;
};

class Traslado {
public:
    // Connection strings as the program and sqlado take them.
    Traslado(QString origen, QString destino, Opciones opciones = {});

    // Called after every batch.
    std::function<void(const Avance&)> alAvanzar;
    // A line worth telling the user (a table created, a table already complete).
    std::function<void(const QString&)> alInformar;

    // True when every table was copied and reads back the same. Otherwise error() says
    // why, and the target keeps its mark (a run again goes on from there).
    bool ejecutar();

    const QString& error() const { return error_; }
    const std::vector<ControlTabla>& controles() const { return controles_; }

private:
    QString origen_;
    QString destino_;
    Opciones opciones_;
    QString error_;
    std::vector<ControlTabla> controles_;
};

// A database the company names (its group's, a point of sale's), moved beside the
// company's new place: the same server or folder, the same login, a database of the same
// name (in lower case on a server, which folds names).
struct Vinculada {
    QString que;      // "Grupo", "Punto de venta 1"
    QString origen;   // connection strings, passwords left out
    QString destino;
    bool hecha = false;
    QString error;
    std::vector<ControlTabla> controles;
};

// Moves every database the company of `origenEmpresa` names to the place of
// `destinoEmpresa` (whose company is already a copy of it) and, for each one moved and
// checked, points the copied company at it: GRP_Server, GRP_Base (and the group's login)
// or the point of sale's Server (its prefix kept), DBName and login. One that cannot be
// reached or copied keeps its old place, and says why.
std::vector<Vinculada> trasladarVinculadas(const QString& origenEmpresa, const QString& destinoEmpresa, Opciones opciones,
                                           const std::function<void(const Avance&)>& alAvanzar,
                                           const std::function<void(const QString&)>& alInformar, QString* error);

// The mark a target carries while a copy into it is unfinished.
inline constexpr const char* kTablaMarca = "AUX_TRASLADO";

}  // namespace traslado
