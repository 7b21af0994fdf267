// ControlDestinos: does every replication target hold the company's parameter record?
// Compares the record with the row of each connected point of sale that receives the
// table and of the group's database, and replicates it again to the ones that differ.
#pragma once

#include "replication/ModGruposEmp.h"

#include <QString>
#include <vector>

namespace vatparams {

struct DiferenciaColumna {
    QString columna;
    QString campo;         // the field's caption on the screen
    QString valorEmpresa;
    QString valorDestino;
};

struct EstadoDestino {
    enum class Tipo { PuntoVenta, Grupo };
    enum class Estado { Igual, Distinto, Inalcanzable, NoRecibe };

    Tipo tipo = Tipo::Grupo;
    QString codigo;        // the point of sale's code, trimmed; empty for the group
    QString nombre;        // "Punto de venta 1 - Casa Central", "Grupo"
    QString servidor;
    QString base;
    Estado estado = Estado::Igual;
    // Why it could not be read; what differs beyond the columns (no row, several rows,
    // no table); why it does not receive the table.
    QString motivo;
    std::vector<DiferenciaColumna> diferencias;

    // "Igual", "Distinto", "Inalcanzable", "No recibe la tabla".
    QString textoEstado() const;
};

class ControlDestinos {
public:
    explicit ControlDestinos(const QString& tabla = QStringLiteral("Ta_Parfisca"));

    const QString& tabla() const { return tabla_; }

    // One state per connected point of sale and one for the group, in the order the
    // replication visits them. Shows no message; a target that cannot be reached or read
    // says so in its state. Failures on the company's own database reach the caller.
    std::vector<EstadoDestino> comparar() const;

    // The targets found different, as the replication takes them.
    static ModGruposEmp::SeleccionDestinos distintos(const std::vector<EstadoDestino>& estados);
    static bool hayDistintos(const std::vector<EstadoDestino>& estados);

    // Sends the record again to the targets found different, through the replication a save
    // uses (the delete and the new row, in one transaction per target). Nothing when none differs.
    void replicar(const std::vector<EstadoDestino>& estados) const;

    // The states as text lines, one per target and one per differing column.
    static QString informe(const std::vector<EstadoDestino>& estados);

private:
    QString tabla_;
};

}  // namespace vatparams
