// Which columns of the database hold dates or texts, so a literal that meets one
// is read the way SQL Server reads it there.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace ado {

// The columns of every table and view, in order, each marked when its declared
// type is a date type or a character type. Names compare without regard to letter case.
class EsquemaFechas {
public:
    // Reads the main schema of a connection; an object SQLite cannot describe
    // (a view over a dropped table) is left out. Nothing when the read is cut
    // short (busy, interrupted): a partial answer would be taken as the truth.
    static std::optional<EsquemaFechas> leer(sqlite3* db);

    void agregar(const QString& tabla, const QString& columna, bool esFecha, bool esTexto = false);

    bool esFecha(const QString& tabla, const QString& columna) const;
    bool esTexto(const QString& tabla, const QString& columna) const;
    // The name of the column at a 0-based position; empty when there is none.
    QString columnaEn(const QString& tabla, int posicion) const;

private:
    struct Columna {
        QString nombre;  // lower case
        bool fecha;
        bool texto;
    };
    const Columna* buscar(const QString& tabla, const QString& columna) const;
    QHash<QString, std::vector<Columna>> tablas_;  // keyed by lower-case name
};

}  // namespace ado
