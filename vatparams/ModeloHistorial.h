// ModeloHistorial: the history rows as a table for the list, and the filter by field and
// by user the dialog puts in front of it.
#pragma once

#include "vatparams/HistorialParametros.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

namespace vatparams {

class ModeloHistorial : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna {
        FechaHora,
        Usuario,
        Puesto,
        Operacion,
        Campo,
        ColumnaTabla,
        CodigoAnterior,
        DescripcionAnterior,
        CodigoNuevo,
        DescripcionNueva,
        CantidadColumnas
    };
    // The column (upper case) and the user (as stored) of a row, for the filter.
    static constexpr int RolColumna = Qt::UserRole + 1;
    static constexpr int RolUsuario = Qt::UserRole + 2;
    // What a column sorts by: the time for the first one, the text for the rest.
    static constexpr int RolOrden = Qt::UserRole + 3;

    explicit ModeloHistorial(QObject* padre = nullptr);

    void establecerFilas(std::vector<CambioParametro> filas);
    const std::vector<CambioParametro>& filas() const { return filas_; }

    // The distinct users, in letter order; the distinct columns, in the screen's order.
    QStringList usuarios() const;
    QStringList columnas() const;

    static QString textoFecha(const QDateTime& fecha);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    std::vector<CambioParametro> filas_;
};

// Rows of one column and/or one user; an empty filter lets every row through. Sorting
// uses RolOrden, so the time sorts as a time.
class FiltroHistorial : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroHistorial(QObject* padre = nullptr);

    void filtrarColumna(const QString& columna);
    void filtrarUsuario(const QString& usuario);

    // The headings and the texts of the rows let through, in their current order.
    QStringList encabezados() const;
    std::vector<QStringList> filasVisibles() const;

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override;

private:
    QString columna_;
    QString usuario_;
};

}  // namespace vatparams
