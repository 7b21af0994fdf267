// ModeloHistorial: the history rows as a table, and their filter.
#include "vatparams/ModeloHistorial.h"

#include <algorithm>

namespace vatparams {

namespace {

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

ModeloHistorial::ModeloHistorial(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloHistorial::establecerFilas(std::vector<CambioParametro> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

QString ModeloHistorial::textoFecha(const QDateTime& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QStringList ModeloHistorial::usuarios() const {
    QStringList r;
    for (const CambioParametro& c : filas_) {
        if (!c.usuario.isEmpty() && !r.contains(c.usuario, Qt::CaseInsensitive)) r << c.usuario;
    }
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return r;
}

QStringList ModeloHistorial::columnas() const {
    QStringList presentes;
    for (const CambioParametro& c : filas_) {
        if (!presentes.contains(c.columna, Qt::CaseInsensitive)) presentes << c.columna.toUpper();
    }
    QStringList r;
    for (const QString& c : HistorialParametros::columnasEnOrden()) {
        if (presentes.removeAll(c.toUpper()) > 0) r << c.toUpper();
    }
    presentes.sort();
    return r + presentes;
}

int ModeloHistorial::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloHistorial::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : CantidadColumnas; }

QVariant ModeloHistorial::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const CambioParametro& c = filas_[static_cast<std::size_t>(indice.row())];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return texto(c, indice.column());
    case RolColumna: return c.columna.toUpper();
    case RolUsuario: return c.usuario;
    case RolOrden:
        // Rows of one save share their time: the row number keeps them in the order written.
        if (indice.column() == FechaHora)
            return c.fechaHora.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(c.id).rightJustified(12, u'0');
        return texto(c, indice.column()).toLower();
    default: return {};
    }
}

QVariant ModeloHistorial::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    static const char16_t* const titulos[CantidadColumnas] = {
        u"Fecha y Hora", u"Usuario",           u"Puesto",       u"Operación",   u"Campo",
        u"Columna",      u"Código Anterior",   u"Descripción Anterior", u"Código Nuevo", u"Descripción Nueva"};
    return seccion >= 0 && seccion < CantidadColumnas ? QVariant(QString::fromUtf16(titulos[seccion])) : QVariant();
}

FiltroHistorial::FiltroHistorial(QObject* padre) : QSortFilterProxyModel(padre) {
    setSortRole(ModeloHistorial::RolOrden);
}

void FiltroHistorial::filtrarColumna(const QString& columna) {
    columna_ = columna.trimmed().toUpper();
    invalidateRowsFilter();
}

void FiltroHistorial::filtrarUsuario(const QString& usuario) {
    usuario_ = usuario.trimmed();
    invalidateRowsFilter();
}

bool FiltroHistorial::filterAcceptsRow(int fila, const QModelIndex& padre) const {
    const QModelIndex i = sourceModel()->index(fila, 0, padre);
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
    r.reserve(static_cast<std::size_t>(rowCount()));
    for (int f = 0; f < rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < columnCount(); ++c) celdas << index(f, c).data().toString();
        r.push_back(std::move(celdas));
    }
    return r;
}

}  // namespace vatparams
