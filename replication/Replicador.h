// Replicador: one ReplicarTabla call, the points-of-sale pass and the group pass,
// statement by statement on each target.
#pragma once

#include "replication/ModGruposEmp.h"

#include <QString>
#include <array>
#include <functional>

namespace ado {
class Recordset;
}

namespace ModGruposEmp {

class Replicador {
public:
    Replicador(const QString& tabla, int operacion, const std::array<QString, 6>& valores, const QString& condicion);

    // Runs both passes; a failure the operator does not retry or skip ends the call.
    void ejecutar();

private:
    struct Login {
        QString usuario;
        QString clave;
    };

    void pasarPuntosVenta();
    void puntoVenta(ado::Recordset& tpv);
    void pasarGrupo();
    void replicarADestino(const QString& servidor, const QString& base, const Login& login);
    QString clausulaWhere(const Claves& claves) const;
    void insertarOActualizar();
    void insertar();
    void actualizar(ado::Recordset& destino);
    void borrar();
    void informarFalla(const QString& sentencia);
    bool permite(int operacion) const;
    // One statement under ManejarError: 4 runs it again, 5 goes on, anything else leaves.
    void paso(const std::function<void()>& sentencia);

    QString tabla_;
    QString nombre_;  // the table without "@admin_"
    int operacion_;
    std::array<QString, 6> valores_;
    QString condicion_;
    QString mascara_;
    QString columnas_;
    QString where_;
};

}  // namespace ModGruposEmp
