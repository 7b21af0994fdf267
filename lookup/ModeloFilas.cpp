// Item model of the list lookup.
#include "lookup/ModeloFilas.h"

#include <QFont>
#include <algorithm>
#include <numeric>

namespace lookup {

ModeloFilas::ModeloFilas(QObject* padre) : QAbstractTableModel(padre) {}

// The columns change together with a reset rather than a column insert, and the rows go with them,
// so no row keeps cells laid out for the old columns.
void ModeloFilas::establecerEncabezados(const QStringList& encabezados) {
    beginResetModel();
    encabezados_ = encabezados;
    filas_.clear();
    endResetModel();
}

// Returning early when there are no rows spares the views a reset.
void ModeloFilas::limpiarFilas() {
    if (filas_.empty()) return;
    beginResetModel();
    filas_.clear();
    endResetModel();
}

// The new rows go after the existing ones in one insert notice covering first to first plus count
// minus one: 5 rows plus 3 new notify rows 5 to 7. An empty batch returns first because that range
// would end before it starts.
void ModeloFilas::agregarFilas(std::vector<Fila>&& filas) {
    if (filas.empty()) return;
    const int primera = cantidadFilas();
    beginInsertRows({}, primera, primera + static_cast<int>(filas.size()) - 1);
    filas_.reserve(filas_.size() + filas.size());
    // The rows are moved, so the caller's vector is left holding moved-from rows.
    std::move(filas.begin(), filas.end(), std::back_inserter(filas_));
    endInsertRows();
}

// A row shorter than the header list reads as blank in its missing columns, as does any row or
// column out of range.
QString ModeloFilas::texto(int fila, int columna) const {
    if (fila < 0 || fila >= cantidadFilas()) return {};
    const QStringList& celdas = filas_[static_cast<std::size_t>(fila)].celdas;
    return columna >= 0 && columna < celdas.size() ? celdas.at(columna) : QString();
}

void ModeloFilas::establecerTexto(int fila, int columna, const QString& texto) {
    if (fila < 0 || fila >= cantidadFilas() || columna < 0) return;
    QStringList& celdas = filas_[static_cast<std::size_t>(fila)].celdas;
    while (celdas.size() <= columna) celdas.append(QString());
    celdas[columna] = texto;
    emit dataChanged(index(fila, columna), index(fila, columna), {Qt::DisplayRole});
}

void ModeloFilas::establecerMarcable(bool marcable) {
    // Toggling the check boxes changes the flags and check state of every row's column 0, hence
    // the reset; an unchanged value does nothing.
    if (marcable == marcable_) return;
    beginResetModel();
    marcable_ = marcable;
    endResetModel();
}

void ModeloFilas::marcar(int fila, bool marcada) {
    if (fila < 0 || fila >= cantidadFilas()) return;
    filas_[static_cast<std::size_t>(fila)].marcada = marcada;
    // The mark only shows in column 0, so only that cell is announced.
    emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

// Both sides are trimmed before the case-insensitive prefix test, so " ab" finds "  Abc ". A
// column past a row's cells compares as empty and matches only an empty search.
int ModeloFilas::buscar(int columna, const QString& valor) const {
    const QStringView buscado = QStringView(valor).trimmed();
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const QStringList& celdas = filas_[i].celdas;
        const QStringView celda = columna >= 0 && columna < celdas.size() ? QStringView(celdas.at(columna))
                                                                          : QStringView();
        if (celda.trimmed().startsWith(buscado, Qt::CaseInsensitive)) return static_cast<int>(i);
    }
    return -1;
}

int ModeloFilas::rowCount(const QModelIndex& padre) const {
    // A flat table: any valid parent has no children.
    return padre.isValid() ? 0 : cantidadFilas();
}

int ModeloFilas::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(encabezados_.size());
}

QVariant ModeloFilas::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= cantidadFilas()) return {};
    const Fila& f = filas_[static_cast<std::size_t>(indice.row())];
    switch (rol) {
    case Qt::DisplayRole:
        // Cells keep the blanks that right-align them (callers get them back as chosen
        // values); in a proportional font those blanks only show as a ragged indent.
        return indice.column() < f.celdas.size() ? f.celdas.at(indice.column()).trimmed() : QString();
    case Qt::CheckStateRole:
        if (marcable_ && indice.column() == 0) return f.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    // Only bold is set on a default font; a null value leaves the view's font alone.
    case Qt::FontRole:
        if (f.negrita) {
            QFont letra;
            letra.setBold(true);
            return letra;
        }
        return {};
    case Qt::ForegroundRole:
        // An invalid colour gives no value, so the view paints with its own.
        return f.color.isValid() ? QVariant(f.color) : QVariant();
    default:
        return {};
    }
}

bool ModeloFilas::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    // Only check-state edits on column 0 of a checkable list are accepted; any value other than
    // Qt::Checked, partial included, unchecks the row.
    if (!indice.isValid() || rol != Qt::CheckStateRole || !marcable_ || indice.column() != 0) return false;
    marcar(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ModeloFilas::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    // ItemNeverHasChildren lets views skip asking a cell for children.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (marcable_ && indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloFilas::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    return seccion >= 0 && seccion < encabezados_.size() ? encabezados_.at(seccion) : QVariant();
}

void ModeloFilas::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= columnCount()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sorting row numbers rather than rows keeps the old-to-new mapping needed to move persistent
    // indexes such as the selection.
    std::vector<int> permutacion(filas_.size());
    std::iota(permutacion.begin(), permutacion.end(), 0);
    auto celda = [&](int fila) -> const QString& {
        // The static empty text lets the lambda return a reference for rows shorter than the
        // column.
        static const QString vacio;
        const QStringList& c = filas_[static_cast<std::size_t>(fila)].celdas;
        return columna < c.size() ? c.at(columna) : vacio;
    };
    // Cells after the first are right-aligned: numbers there sort by value ("9" before
    // "10"), as their padding made them sort in the suite; texts sort by their letters.
    const bool alineadaDerecha = columna > 0;
    // A stable sort keeps equal rows in their prior order in both directions, since ties give
    // false either way.
    std::stable_sort(permutacion.begin(), permutacion.end(), [&](int a, int b) {
        const QStringView x = QStringView(celda(a)).trimmed();
        const QStringView y = QStringView(celda(b)).trimmed();
        int c = 0;
        bool numeroX = false, numeroY = false;
        // In column 1, " 10" and "  9" both parse, so 9 sorts before 10; in column 0, or when only
        // one side parses, they compare as text and "10" comes first.
        const double vx = alineadaDerecha ? x.toDouble(&numeroX) : 0;
        const double vy = alineadaDerecha ? y.toDouble(&numeroY) : 0;
        if (numeroX && numeroY)
            c = vx < vy ? -1 : (vx > vy ? 1 : 0);
        else
            c = x.compare(y, Qt::CaseInsensitive);
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<Fila> ordenadas;
    ordenadas.reserve(filas_.size());
    std::vector<int> nuevaPosicion(filas_.size());
    for (std::size_t i = 0; i < permutacion.size(); ++i) {
        // nuevaPosicion maps old row to new: permutation {2,0,1} gives {1,2,0}.
        nuevaPosicion[static_cast<std::size_t>(permutacion[i])] = static_cast<int>(i);
        ordenadas.push_back(std::move(filas_[static_cast<std::size_t>(permutacion[i])]));
    }
    filas_ = std::move(ordenadas);
    // Persistent indexes are remapped between the two layout signals so selections follow their
    // rows.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex& i : antes)
        despues.append(index(nuevaPosicion[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace lookup
