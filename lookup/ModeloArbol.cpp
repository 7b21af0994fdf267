// Item model of the tree lookup.
#include "lookup/ModeloArbol.h"

#include "platform/base/ErrorEjecucion.h"

namespace lookup {

ModeloArbol::ModeloArbol(QObject* padre) : QAbstractItemModel(padre) {}

// Loads nest through a counter: only the outermost Carga begins and ends the reset, so a limpiar
// call inside a builder's Carga does not end the builder's reset early.
ModeloArbol::Carga::Carga(ModeloArbol& modelo) : modelo_(modelo) {
    if (modelo_.cargas_++ == 0) modelo_.beginResetModel();
}

ModeloArbol::Carga::~Carga() {
    if (--modelo_.cargas_ == 0) modelo_.endResetModel();
}

void ModeloArbol::limpiar() {
    Carga carga(*this);
    nodos_.clear();
    superiores_.clear();
    porClave_.clear();
    porClaveMinusculas_.clear();
}

// Node numbers are positions in nodos_ in order of addition, and -1 as the parent means the top
// level. The row is the parent's number of children before this one. Inside a load no insert
// signals are sent, because the reset covers them.
int ModeloArbol::agregar(int padre, const QString& clave, const QString& texto) {
    if (porClave_.contains(clave))
        throw base::ErrorEjecucion(base::errores::ClaveNoUnica, QStringLiteral("La clave no es única en la colección"));
    // Only -1 or an existing number is a valid parent, so a parent is always added before its
    // children.
    if (padre < -1 || padre >= cantidad())
        throw base::ErrorEjecucion(base::errores::NodoInexistente, QStringLiteral("No se encontró el elemento"));
    const int numero = cantidad();
    const int fila = static_cast<int>(hijosDe(padre).size());
    if (cargas_ == 0) beginInsertRows(indiceDe(padre), fila, fila);
    Nodo n;
    n.clave = clave;
    n.texto = texto;
    n.padre = padre;
    n.fila = fila;
    nodos_.push_back(std::move(n));
    // Taken after the push: the parent's vector may have moved.
    (padre < 0 ? superiores_ : nodos_[static_cast<std::size_t>(padre)].hijos).push_back(numero);
    porClave_.insert(clave, numero);
    const QString minusculas = clave.toLower();
    // Keys that differ only in case share one lowercase entry, which keeps the first such node;
    // that is the node prefijoMasLargo finds.
    if (!porClaveMinusculas_.contains(minusculas)) porClaveMinusculas_.insert(minusculas, numero);
    if (cargas_ == 0) endInsertRows();
    return numero;
}

int ModeloArbol::agregarBajo(const QString& clavePadre, const QString& clave, const QString& texto) {
    const int padre = buscarClave(clavePadre);
    if (padre < 0) throw base::ErrorEjecucion(base::errores::NodoInexistente, QStringLiteral("No se encontró el elemento"));
    return agregar(padre, clave, texto);
}

int ModeloArbol::buscarClave(const QString& clave) const {
    return porClave_.value(clave, -1);
}

// Tries the whole key first and then ever shorter prefixes, ignoring case. With A and A01 present,
// A0105 tries A0105 and A010 and then returns A01; the result is -1 only when no prefix, down to
// one letter, is a key.
int ModeloArbol::prefijoMasLargo(const QString& clave) const {
    const QString minusculas = clave.toLower();
    for (qsizetype largo = minusculas.size(); largo > 0; --largo) {
        const auto it = porClaveMinusculas_.constFind(minusculas.left(largo));
        if (it != porClaveMinusculas_.constEnd()) return it.value();
    }
    return -1;
}

// Counts ancestors, so a top-level node such as the root is at level 0.
int ModeloArbol::nivel(int numero) const {
    int n = 0;
    for (int p = nodo(numero).padre; p >= 0; p = nodo(p).padre) ++n;
    return n;
}

// The search is linear and in node order, so the first match wins. A text splits at its first "-":
// "0101 - Tornillos" has code 0101 and description Tornillos, and is found by "01" or by "tor".
int ModeloArbol::buscarTexto(const QString& texto) const {
    if (texto.isEmpty()) return cantidad() > 0 ? 0 : -1;  // every text starts with it
    for (int i = 0; i < cantidad(); ++i) {
        const QString& t = nodos_[static_cast<std::size_t>(i)].texto;
        // A text without "-" (the root's) has neither part: only an empty text finds it.
        const qsizetype guion = t.indexOf(QLatin1Char('-'));
        const QString codigo = guion < 0 ? QString() : t.left(guion).trimmed();
        const QString descripcion = guion < 0 ? QString() : t.mid(guion + 1).trimmed();
        if (codigo.startsWith(texto, Qt::CaseInsensitive) || descripcion.startsWith(texto, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void ModeloArbol::establecerMarcable(bool marcable) {
    if (marcable == marcable_) return;
    Carga carga(*this);
    marcable_ = marcable;
}

void ModeloArbol::marcar(int numero, bool marcado, bool propagar) {
    // Numbers out of range are ignored. Outside a load, each change is reported to the views
    // through dataChanged.
    if (numero < 0 || numero >= cantidad()) return;
    auto poner = [this](int n, bool m) {
        nodos_[static_cast<std::size_t>(n)].marcado = m;
        if (cargas_ == 0) {
            const QModelIndex i = indiceDe(n);
            emit dataChanged(i, i, {Qt::CheckStateRole});
        }
    };
    poner(numero, marcado);
    if (!propagar) return;
    // Level by level, each child copying its parent, as far as NivelesMarcados below.
    std::vector<int> nivelActual{numero};
    // Breadth first, one level per pass, at most NivelesMarcados levels below the node. Because
    // each child copies its parent, all of them end up with the node's mark.
    for (int nivel = 1; nivel <= NivelesMarcados && !nivelActual.empty(); ++nivel) {
        std::vector<int> siguiente;
        for (int padre : nivelActual) {
            for (int hijo : nodos_[static_cast<std::size_t>(padre)].hijos) {
                poner(hijo, nodos_[static_cast<std::size_t>(padre)].marcado);
                siguiente.push_back(hijo);
            }
        }
        nivelActual = std::move(siguiente);
    }
}

const std::vector<int>& ModeloArbol::hijosDe(int numero) const {
    return numero < 0 ? superiores_ : nodos_[static_cast<std::size_t>(numero)].hijos;
}

// The internal id is the node number, and the row is its stored position among its siblings. Any
// unknown number gives an invalid index, which stands for the model's top.
QModelIndex ModeloArbol::indiceDe(int numero) const {
    if (numero < 0 || numero >= cantidad()) return {};
    return createIndex(nodos_[static_cast<std::size_t>(numero)].fila, 0, static_cast<quintptr>(numero));
}

// Indexes of another model give -1, so they never reach nodos_.
int ModeloArbol::numeroDe(const QModelIndex& indice) const {
    if (!indice.isValid() || indice.model() != this) return -1;
    // A view may still hold an index of nodes removed by a load in progress.
    const quintptr n = indice.internalId();
    return n < nodos_.size() ? static_cast<int>(n) : -1;
}

// Only column 0 exists. An invalid parent means the top level, and an index of an unknown node has
// no children.
QModelIndex ModeloArbol::index(int fila, int columna, const QModelIndex& padre) const {
    if (columna != 0 || fila < 0) return {};
    const int p = numeroDe(padre);
    if (padre.isValid() && p < 0) return {};
    const std::vector<int>& hijos = hijosDe(p);
    if (fila >= static_cast<int>(hijos.size())) return {};
    return createIndex(fila, 0, static_cast<quintptr>(hijos[static_cast<std::size_t>(fila)]));
}

QModelIndex ModeloArbol::parent(const QModelIndex& indice) const {
    const int n = numeroDe(indice);
    if (n < 0) return {};
    return indiceDe(nodos_[static_cast<std::size_t>(n)].padre);
}

int ModeloArbol::rowCount(const QModelIndex& padre) const {
    if (padre.isValid() && padre.column() != 0) return 0;
    return static_cast<int>(hijosDe(numeroDe(padre)).size());
}

int ModeloArbol::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ModeloArbol::data(const QModelIndex& indice, int rol) const {
    const int n = numeroDe(indice);
    if (n < 0) return {};
    const Nodo& x = nodos_[static_cast<std::size_t>(n)];
    switch (rol) {
    case Qt::DisplayRole:
        return x.texto;
    case Qt::CheckStateRole:
        // A check state is returned only while nodes are checkable, so the views draw boxes only
        // then.
        return marcable_ ? QVariant(x.marcado ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return {};
    }
}

bool ModeloArbol::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    const int n = numeroDe(indice);
    if (n < 0 || rol != Qt::CheckStateRole || !marcable_) return false;
    // A check made in the view also passes down to the levels below.
    marcar(n, valor.toInt() == Qt::Checked, true);
    return true;
}

Qt::ItemFlags ModeloArbol::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (marcable_) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace lookup
