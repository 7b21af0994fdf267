// Which columns of the database hold dates, so a date-looking text is rewritten
// only where it meets one.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace ado {

// The columns of every table and view, in order, each marked when its declared
// type is a date type. Names compare without regard to letter case.
class EsquemaFechas {
public:
    // Reads the main schema of a connection; an object SQLite cannot describe
    // (a view over a dropped table) is left out. Nothing when the read is cut
    // short (busy, interrupted): a partial answer would be taken as the truth.
    static std::optional<EsquemaFechas> leer(sqlite3* db);

    void agregar(const QString& tabla, const QString& columna, bool esFecha);

    bool esFecha(const QString& tabla, const QString& columna) const;
    // The name of the column at a 0-based position; empty when there is none.
    QString columnaEn(const QString& tabla, int posicion) const;

private:
    struct Columna {
        QString nombre;  // lower case
        bool fecha;
    };
    QHash<QString, std::vector<Columna>> tablas_;  // keyed by lower-case name
};

}  // namespace ado
