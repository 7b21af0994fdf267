// ModeloHistorial: the history rows for the list, a delete as one entry that opens to the
// columns it deleted; and the filter by field and by user the dialog puts in front of it.
#pragma once

#include "vatparams/HistorialParametros.h"

#include <QAbstractItemModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

namespace vatparams {

class ModeloHistorial : public QAbstractItemModel {
    Q_OBJECT
public:
    // What was changed, and how, first; who and where after.
    enum Columna {
        Campo,
        CodigoAnterior,
        DescripcionAnterior,
        CodigoNuevo,
        DescripcionNueva,
        FechaHora,
        Usuario,
        Operacion,
        Puesto,
        ColumnaTabla,
        CantidadColumnas
    };
    // The column (upper case) and the user (as stored) of a row, for the filter.
    static constexpr int RolColumna = Qt::UserRole + 1;
    static constexpr int RolUsuario = Qt::UserRole + 2;
    // What a column sorts by: the time for the date, the text for the rest.
    static constexpr int RolOrden = Qt::UserRole + 3;
    // The position in filas() of the row an index shows; -1 for the entry of a delete.
    static constexpr int RolFila = Qt::UserRole + 4;

    explicit ModeloHistorial(QObject* padre = nullptr);

    // The rows as read, newest first. The rows of one delete (same operation, time, user
    // and workstation, one after another) become one entry.
    void establecerFilas(std::vector<CambioParametro> filas);
    const std::vector<CambioParametro>& filas() const { return filas_; }
    // The entries at the top of the list.
    int cantidadEntradas() const { return static_cast<int>(entradas_.size()); }

    // The distinct users, in letter order; the distinct columns, in the screen's order.
    QStringList usuarios() const;
    QStringList columnas() const;

    static QString textoFecha(const QDateTime& fecha);

    QModelIndex index(int fila, int columna, const QModelIndex& padre = {}) const override;
    QModelIndex parent(const QModelIndex& hijo) const override;
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    struct Entrada {
        std::vector<std::size_t> filas;  // one for a save's change; every row of a delete
        bool grupo = false;
    };
    std::vector<CambioParametro> filas_;
    std::vector<Entrada> entradas_;
};

// Rows of one column and/or one user; an empty filter lets every row through. Sorting
// uses RolOrden, so the time sorts as a time.
class FiltroHistorial : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroHistorial(QObject* padre = nullptr);

    void filtrarColumna(const QString& columna);
    void filtrarUsuario(const QString& usuario);

    // The headings and the texts of the rows let through, in their current order; a
    // delete gives the rows of its columns.
    QStringList encabezados() const;
    std::vector<QStringList> filasVisibles() const;

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override;

private:
    QString columna_;
    QString usuario_;
};

}  // namespace vatparams
