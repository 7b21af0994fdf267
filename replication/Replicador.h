// Replicador: one ReplicarTabla or ReplicarCambios call, the points-of-sale pass and
// the group pass; on each target its operations run in one transaction.
#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Motor.h"
#include "platform/ado/Recordset.h"
#include "replication/ModGruposEmp.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ado {
class Recordset;
}

namespace ModGruposEmp {

class Replicador {
public:
    // Operations other than 1, 2 and 3 are dropped; with none left nothing is done.
    Replicador(const QString& tabla, const std::vector<int>& operaciones, const std::array<QString, 6>& valores,
               const QString& condicion, const SeleccionDestinos& destinos);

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
    void enviarOperaciones();
    QString clausulaWhere(const Claves& claves) const;
    void insertarOActualizar();
    void insertar();
    void actualizar(ado::Recordset& destino);
    // The source rows a statement reads, positioned on the first; read once a call,
    // however many targets receive them.
    ado::Recordset leerOrigen(const QString& sql);
    void borrar();
    // A statement the target rejected, from the target connection's Errors.
    void informarFalla(const QString& sentencia);
    // The target was not updated: recorded in AUX_ERR and shown once.
    void informarFalla(const QString& sentencia, const QString& descripcion, std::int32_t numero);
    bool permite(int operacion) const;
    // One statement under ManejarError: 4 runs it again, 5 goes on, anything else leaves.
    void paso(const std::function<void()>& sentencia);

    QString tabla_;
    QString nombre_;  // the table without "@admin_"
    std::vector<int> operaciones_;
    std::array<QString, 6> valores_;
    QString condicion_;
    SeleccionDestinos destinos_;
    // Where the company database stood when the call began.
    std::optional<ado::MarcaCambios> marcaEmpresa_;
    QString mascara_;
    QString columnas_;
    QString where_;
    std::map<QString, ado::Recordset> lecturas_;
    // The mark ConectarBaseRemota read on the current point of sale, and its connection.
    std::optional<ado::MarcaCambios> marcaRemota_;
    ado::Connection marcaRemotaDe_;
    // Something failed on the current target: what it was sent is rolled back.
    bool fallo_ = false;
};

}  // namespace ModGruposEmp
