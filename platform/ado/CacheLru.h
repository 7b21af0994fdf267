// A bounded map that drops its least recently used entry when full.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace ado {

template <class Clave, class Valor, class Hash = std::hash<Clave>>
class CacheLru {
public:
    // A capacity of 0 still keeps one entry, because eviction only runs on a non-empty list.
    explicit CacheLru(std::size_t capacidad) : capacidad_(capacidad) {}

    // The entry, now the most recently used; null when absent.
    Valor* buscar(const Clave& clave) {
        const auto it = indice_.find(clave);
        if (it == indice_.end()) return nullptr;
        // splice moves the node without invalidating list iterators, so the index's stored
        // iterators stay valid.
        orden_.splice(orden_.begin(), orden_, it->second);
        return &it->second->second;
    }

    Valor& guardar(const Clave& clave, Valor valor) {
        if (const auto it = indice_.find(clave); it != indice_.end()) {
            // An existing key keeps its slot and count; only its value and recency change.
            it->second->second = std::move(valor);
            orden_.splice(orden_.begin(), orden_, it->second);
            return it->second->second;
        }
        // The back of the list is the least recently used entry, removed from the index first
        // while its key is still alive.
        if (orden_.size() >= capacidad_ && !orden_.empty()) {
            indice_.erase(orden_.back().first);
            orden_.pop_back();
        }
        orden_.emplace_front(clave, std::move(valor));
        indice_.emplace(clave, orden_.begin());
        return orden_.front().second;
    }

    template <class Predicado>
    void quitarSi(Predicado p) {
        for (auto it = orden_.begin(); it != orden_.end();) {
            if (p(it->second)) {
                indice_.erase(it->first);
                it = orden_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void vaciar() {
        indice_.clear();
        orden_.clear();
    }
    std::size_t cantidad() const { return orden_.size(); }

private:
    using Lista = std::list<std::pair<Clave, Valor>>;
    std::size_t capacidad_;
    Lista orden_;
    std::unordered_map<Clave, typename Lista::iterator, Hash> indice_;
};

}  // namespace ado
