// The nodes of a tree lookup: a key, a text, a check mark and a parent. Nodes keep
// the order they were added in ("node order"); the first is the root.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <vector>

namespace lookup {

class ModeloArbol : public QAbstractItemModel {
    Q_OBJECT
public:
    // Errors of the tree control, as the suite's code sees them.
    // Levels below a node that follow its check mark.
    static constexpr int NivelesMarcados = 6;

    struct Nodo {
        QString clave;
        QString texto;
        bool marcado = false;
        int padre = -1;          // -1: top level
        int fila = 0;            // place among its parent's children
        std::vector<int> hijos;  // node numbers, in order
    };

    explicit ModeloArbol(QObject* padre = nullptr);

    // Removes every node.
    void limpiar();
    // Adds a node under `padre` (a node number, -1 for the top level) and returns its
    // number. A key already in the tree raises base::errores::ClaveNoUnica.
    int agregar(int padre, const QString& clave, const QString& texto);
    // The same under the node with that key; an unknown key raises base::errores::NodoInexistente.
    int agregarBajo(const QString& clavePadre, const QString& clave, const QString& texto);

    // Many nodes at once: the views hear of them in one reset when the last guard ends.
    class Carga {
    public:
        explicit Carga(ModeloArbol& modelo);
        ~Carga();
        Carga(const Carga&) = delete;
        Carga& operator=(const Carga&) = delete;

    private:
        ModeloArbol& modelo_;
    };

    int cantidad() const { return static_cast<int>(nodos_.size()); }
    const Nodo& nodo(int numero) const { return nodos_.at(static_cast<std::size_t>(numero)); }
    // The node with exactly that key; -1 when none.
    int buscarClave(const QString& clave) const;
    // The node whose key is the longest prefix of `clave`, letter case ignored (the
    // first in node order among equally long ones); -1 when none.
    int prefijoMasLargo(const QString& clave) const;
    // Levels above the node (0 for a top-level node).
    int nivel(int numero) const;

    // First node, in node order, whose code part (text before the first "-") or
    // description part (text after it), trimmed, starts with `texto`, letter case
    // ignored; -1 when none. A text without "-" (the root) matches only the empty text.
    int buscarTexto(const QString& texto) const;

    // Check boxes on every node.
    void establecerMarcable(bool marcable);
    bool marcable() const { return marcable_; }
    // Sets the mark; with `propagar`, the descendants down to NivelesMarcados levels
    // below take it too.
    void marcar(int numero, bool marcado, bool propagar);

    QModelIndex indiceDe(int numero) const;
    // -1 for an invalid index.
    int numeroDe(const QModelIndex& indice) const;

    QModelIndex index(int fila, int columna, const QModelIndex& padre = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    // A check from the view (mouse or space) follows down the levels.
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    const std::vector<int>& hijosDe(int numero) const;

    std::vector<Nodo> nodos_;
    std::vector<int> superiores_;              // top-level nodes
    QHash<QString, int> porClave_;             // exact key
    QHash<QString, int> porClaveMinusculas_;   // first node of each lower-cased key
    bool marcable_ = false;
    int cargas_ = 0;
};

}  // namespace lookup
