// ModeloHistorial: the history rows as a list of entries, and their filter.
#include "vatparams/ModeloHistorial.h"

#include <algorithm>

namespace vatparams {

namespace {

// Any column outside the enum gives an empty text. The date goes through textoFecha, so an invalid
// time shows blank.
QString texto(const CambioParametro& c, int columna) {
    switch (columna) {
    case ModeloHistorial::FechaHora: return ModeloHistorial::textoFecha(c.fechaHora);
    case ModeloHistorial::Usuario: return c.usuario;
    case ModeloHistorial::Puesto: return c.puesto;
    case ModeloHistorial::Operacion: return c.operacion;
    case ModeloHistorial::Campo: return c.campo;
    case ModeloHistorial::ColumnaTabla: return c.columna;
    case ModeloHistorial::CodigoAnterior: return c.codigoAnterior;
    case ModeloHistorial::DescripcionAnterior: return c.descripcionAnterior;
    case ModeloHistorial::CodigoNuevo: return c.codigoNuevo;
    case ModeloHistorial::DescripcionNueva: return c.descripcionNueva;
    default: return {};
    }
}

}  // namespace

ModeloHistorial::ModeloHistorial(QObject* padre) : QAbstractItemModel(padre) {}

void ModeloHistorial::establecerFilas(std::vector<CambioParametro> filas) {
    // The entries are rebuilt from scratch, so views drop every index they hold.
    beginResetModel();
    filas_ = std::move(filas);
    entradas_.clear();
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const CambioParametro& c = filas_[i];
        // A row counts as a delete when its operation matches OperacionBorrar, ignoring case.
        const bool borrado = c.operacion.compare(HistorialParametros::OperacionBorrar, Qt::CaseInsensitive) == 0;
        // A delete row joins the previous entry only if that entry is a delete group and its last
        // row has the same time, user and workstation. For example, deletes at rows 0–2 sharing
        // all three, followed by a save at row 3, give one group {0,1,2} and one entry {3}.
        if (borrado && !entradas_.empty() && entradas_.back().grupo) {
            const CambioParametro& anterior = filas_[entradas_.back().filas.back()];
            if (anterior.fechaHora == c.fechaHora && anterior.usuario == c.usuario && anterior.puesto == c.puesto) {
                entradas_.back().filas.push_back(i);
                continue;
            }
        }
        // Every delete starts as a group, even one that stays a single row; any other operation
        // becomes a one-row entry.
        entradas_.push_back({{i}, borrado});
    }
    endResetModel();
}

QString ModeloHistorial::textoFecha(const QDateTime& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QStringList ModeloHistorial::usuarios() const {
    QStringList r;
    for (const CambioParametro& c : filas_) {
        // Duplicates are dropped ignoring case, and the first spelling seen is the one kept.
        if (!c.usuario.isEmpty() && !r.contains(c.usuario, Qt::CaseInsensitive)) r << c.usuario;
    }
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return r;
}

QStringList ModeloHistorial::columnas() const {
    QStringList presentes;
    for (const CambioParametro& c : filas_) {
        // The list holds upper-case names, so the same column written in different cases counts
        // once.
        if (!presentes.contains(c.columna, Qt::CaseInsensitive)) presentes << c.columna.toUpper();
    }
    QStringList r;
    for (const QString& c : HistorialParametros::columnasEnOrden()) {
        // Known columns come out in the order of columnasEnOrden, and removeAll takes them out of
        // presentes. For example, presentes {X, A, B} with an order of B then A gives B, A, X.
        if (presentes.removeAll(c.toUpper()) > 0) r << c.toUpper();
    }
    presentes.sort();
    return r + presentes;
}

// A top entry carries id 0; a row inside a delete carries its entry's number plus one.
QModelIndex ModeloHistorial::index(int fila, int columna, const QModelIndex& padre) const {
    // This also rejects a row past the entry count, or past a group's rows when padre is given.
    if (fila < 0 || columna < 0 || columna >= CantidadColumnas || fila >= rowCount(padre)) return {};
    return createIndex(fila, columna, padre.isValid() ? static_cast<quintptr>(padre.row()) + 1 : 0);
}

QModelIndex ModeloHistorial::parent(const QModelIndex& hijo) const {
    // Id 0 marks a top entry, which has no parent.
    if (!hijo.isValid() || hijo.internalId() == 0) return {};
    return createIndex(static_cast<int>(hijo.internalId() - 1), 0, quintptr{0});
}

int ModeloHistorial::rowCount(const QModelIndex& padre) const {
    if (!padre.isValid()) return cantidadEntradas();
    // Only column 0 of a top entry has children; child rows and other columns report none.
    if (padre.internalId() != 0 || padre.column() != 0) return 0;
    const Entrada& e = entradas_[static_cast<std::size_t>(padre.row())];
    // A one-row delete still opens to its single row, while a save entry has no children.
    return e.grupo ? static_cast<int>(e.filas.size()) : 0;
}

int ModeloHistorial::columnCount(const QModelIndex&) const { return CantidadColumnas; }

QVariant ModeloHistorial::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    const bool hijo = indice.internalId() != 0;
    const Entrada& e = entradas_[static_cast<std::size_t>(hijo ? indice.internalId() - 1 : indice.row())];
    // A child shows its own row of the group; a top entry shows its first row.
    const std::size_t fila = hijo ? e.filas[static_cast<std::size_t>(indice.row())] : e.filas.front();
    const CambioParametro& c = filas_[fila];
    // The entry of a delete: who, when and how many columns; the values are inside it.
    const bool resumen = !hijo && e.grupo;
    const auto textoDe = [&](int columna) -> QString {
        if (!resumen) return texto(c, columna);
        switch (columna) {
        case Campo: return QStringLiteral("Parámetros eliminados (%1 campos)").arg(e.filas.size());
        case CodigoAnterior:
        case DescripcionAnterior:
        case CodigoNuevo:
        case DescripcionNueva:
        case ColumnaTabla: return {};
        default: return texto(c, columna);
        }
    };
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return textoDe(indice.column());
    // A group's summary has no column, so a column filter rejects the summary itself. It still
    // shows through recursive filtering when one of its rows matches.
    case RolColumna: return resumen ? QString() : c.columna.toUpper();
    // All rows of a group share the user, so the first row stands for the whole group.
    case RolUsuario: return c.usuario;
    case RolFila: return resumen ? -1 : static_cast<int>(fila);
    case RolOrden:
        // Rows of one save share their time: the row number keeps them in the order written.
        if (indice.column() == FechaHora)
            return c.fechaHora.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(c.id).rightJustified(12, u'0');
        // Lower case makes text columns sort without regard to case.
        return textoDe(indice.column()).toLower();
    default: return {};
    }
}

QVariant ModeloHistorial::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    // The titles must stay in the same order as the Columna enum.
    static const char16_t* const titulos[CantidadColumnas] = {
        u"Campo",        u"Código Anterior", u"Descripción Anterior", u"Código Nuevo", u"Descripción Nueva",
        u"Fecha y Hora", u"Usuario",         u"Operación",            u"Puesto",       u"Columna"};
    return seccion >= 0 && seccion < CantidadColumnas ? QVariant(QString::fromUtf16(titulos[seccion])) : QVariant();
}

FiltroHistorial::FiltroHistorial(QObject* padre) : QSortFilterProxyModel(padre) {
    setSortRole(ModeloHistorial::RolOrden);
    // A delete shows when one of its columns does.
    setRecursiveFilteringEnabled(true);
}

void FiltroHistorial::filtrarColumna(const QString& columna) {
    // RolColumna gives the column in upper case, so the filter text is upper-cased to match it.
    columna_ = columna.trimmed().toUpper();
    invalidateRowsFilter();
}

void FiltroHistorial::filtrarUsuario(const QString& usuario) {
    usuario_ = usuario.trimmed();
    invalidateRowsFilter();
}

bool FiltroHistorial::filterAcceptsRow(int fila, const QModelIndex& padre) const {
    const QModelIndex i = sourceModel()->index(fila, 0, padre);
    // The column must match exactly. The user check below ignores case.
    if (!columna_.isEmpty() && i.data(ModeloHistorial::RolColumna).toString() != columna_) return false;
    if (!usuario_.isEmpty() &&
        i.data(ModeloHistorial::RolUsuario).toString().compare(usuario_, Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

QStringList FiltroHistorial::encabezados() const {
    QStringList r;
    for (int c = 0; c < columnCount(); ++c) r << headerData(c, Qt::Horizontal).toString();
    return r;
}

std::vector<QStringList> FiltroHistorial::filasVisibles() const {
    std::vector<QStringList> r;
    // The reserve counts only top entries; the rows of a group add more.
    r.reserve(static_cast<std::size_t>(rowCount()));
    const auto agregar = [&](const QModelIndex& padre, int f) {
        QStringList celdas;
        for (int c = 0; c < columnCount(padre); ++c) celdas << index(f, c, padre).data().toString();
        r.push_back(std::move(celdas));
    };
    for (int f = 0; f < rowCount(); ++f) {
        const QModelIndex entrada = index(f, 0);
        const int hijos = rowCount(entrada);
        // An entry with no accepted children (a save) gives its own row. A delete gives only its
        // accepted rows and never its summary line.
        if (hijos == 0) agregar({}, f);
        for (int h = 0; h < hijos; ++h) agregar(entrada, h);
    }
    return r;
}

}  // namespace vatparams
