// ReplicarTabla and ReplicarCambios: the entry points callers use after changing a table.
#include "replication/ModGruposEmp.h"

#include "replication/Replicador.h"

namespace ModGruposEmp {

// The last two parameters are ignored. The single operation goes to the default selection, which
// reaches every target.
void ReplicarTabla(const QString& Tabla, int Operacion, const QString& Valor1, const QString& Valor2,
                   const QString& Valor3, const QString& Valor4, const QString& Valor5, const QString& Valor6,
                   const QString& Condicion, const QString&, std::int16_t) {
    Replicador(Tabla, {Operacion}, {Valor1, Valor2, Valor3, Valor4, Valor5, Valor6}, Condicion, {}).ejecutar();
}

void ReplicarCambios(const QString& Tabla, const std::vector<int>& Operaciones, const std::array<QString, 6>& Valores,
                     const QString& Condicion, const SeleccionDestinos& Destinos) {
    Replicador(Tabla, Operaciones, Valores, Condicion, Destinos).ejecutar();
}

bool SeleccionDestinos::incluyePuntoVenta(const QString& codigo) const {
    if (todos) return true;
    for (const QString& c : puntosVenta) {
        if (c.trimmed().compare(codigo.trimmed(), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace ModGruposEmp
