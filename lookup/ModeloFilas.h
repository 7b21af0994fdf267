// The rows of a list lookup: one text per column, a check mark and the row's look.
// Sorting changes the row order itself, so "list order" is the model's order.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

namespace lookup {

class ModeloFilas : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Fila {
        QStringList celdas;  // cell 0 is the row text
        bool marcada = false;
        bool negrita = false;
        QColor color;        // invalid: the list's own colour
    };

    explicit ModeloFilas(QObject* padre = nullptr);

    // Columns. Changing them removes every row.
    void establecerEncabezados(const QStringList& encabezados);
    const QStringList& encabezados() const { return encabezados_; }

    void limpiarFilas();
    // Appends the rows in one step (one notice to the views).
    void agregarFilas(std::vector<Fila>&& filas);
    int cantidadFilas() const { return static_cast<int>(filas_.size()); }
    const Fila& fila(int indice) const { return filas_.at(static_cast<std::size_t>(indice)); }
    QString texto(int fila, int columna) const;
    // Replaces one cell of a row (a column past the row's cells is added blank first).
    void establecerTexto(int fila, int columna, const QString& texto);

    // Check boxes on column 0.
    void establecerMarcable(bool marcable);
    bool marcable() const { return marcable_; }
    void marcar(int fila, bool marcada);

    // First row (0-based, list order) whose cell in `columna`, trimmed, starts with
    // `valor` trimmed, letter case ignored; -1 when none. An empty value matches row 0.
    int buscar(int columna, const QString& valor) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    // Text order of the trimmed cells without regard to letter case; equal texts keep
    // their order.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    QStringList encabezados_;
    std::vector<Fila> filas_;
    bool marcable_ = false;
};

}  // namespace lookup
