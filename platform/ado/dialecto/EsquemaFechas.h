// Which columns of the database hold dates, texts, money or truth values, so a literal that
// meets one is read the way SQL Server reads it there; and which ones never hold NULL.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace ado {

// The columns of every table and view, in order, each marked by the kind of its
// declared type. Names compare without regard to letter case. Each engine fills it
// from its own catalogue.
class EsquemaFechas {
public:
    void agregar(const QString& tabla, const QString& columna, bool esFecha, bool esTexto = false, bool esLogico = false,
                 bool esObligatoria = false, bool esEntera = false, bool esMoneda = false, bool esDecimal = false);

    bool esFecha(const QString& tabla, const QString& columna) const;
    bool esTexto(const QString& tabla, const QString& columna) const;
    bool esLogico(const QString& tabla, const QString& columna) const;
    // NOT NULL: known only where the engine reads it (PostgreSQL).
    bool esObligatoria(const QString& tabla, const QString& columna) const;
    // A whole-number type (tinyint, smallint, int, bigint).
    bool esEntera(const QString& tabla, const QString& columna) const;
    // money or smallmoney.
    bool esMoneda(const QString& tabla, const QString& columna) const;
    // An exact number with decimals: money, smallmoney, decimal, numeric.
    bool esDecimal(const QString& tabla, const QString& columna) const;
    // The name of the column at a 0-based position; empty when there is none.
    QString columnaEn(const QString& tabla, int posicion) const;

private:
    struct Columna {
        QString nombre;  // lower case
        bool fecha;
        bool texto;
        bool logico;
        bool obligatoria;
        bool entera;
        bool moneda;
        bool decimal;
    };
    const Columna* buscar(const QString& tabla, const QString& columna) const;
    QHash<QString, std::vector<Columna>> tablas_;  // keyed by lower-case name
};

}  // namespace ado
