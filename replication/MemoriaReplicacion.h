// What one replication reads that seldom changes, kept for the next ones: the group
// settings and the points of sale (company database), and the column list of each
// table on each target. Each piece is kept with the mark of the database it came from
// (ado::MarcaCambios) and read again as soon as that database moved: a setting, a point
// of sale or a target column changed by any program shows on the next call.
#pragma once

#include "platform/ado/Motor.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QString>
#include <optional>

namespace ModGruposEmp {

// The group settings a replication reads, each as Cfg returns it.
struct AjustesGrupo {
    QString deshabilitado;  // "GRP_Deshabilitado"
    QString tablas;         // auxiliary value of "GRP_Tablas"
    QString tipos;          // "GRP_Tipos"
    QString servidor;       // "GRP_Server"
    QString base;           // "GRP_Base"
    QString usuario;        // "GRP_User"
    QString clave;          // "GRP_Password"
};

// TablaEnGrupo over settings already read.
bool tablaEnGrupo(const QString& deshabilitado, QString tablas, const QString& tabla);

class MemoriaReplicacion {
public:
    static MemoriaReplicacion& compartida();

    // Kept values while the company database is still at `marca` (none: nothing kept).
    std::optional<AjustesGrupo> ajustes(const std::optional<ado::MarcaCambios>& marca) const;
    void guardarAjustes(const std::optional<ado::MarcaCambios>& marca, const AjustesGrupo& ajustes);
    // The open result of the points-of-sale query, back on its first row.
    std::optional<ado::Recordset> puntosVenta(const std::optional<ado::MarcaCambios>& marca);
    void guardarPuntosVenta(const std::optional<ado::MarcaCambios>& marca, const ado::Recordset& filas);

    // A target's column list while its schema is still at `marca`.
    std::optional<QString> columnas(const QString& destino, const QString& tabla,
                                    const std::optional<ado::MarcaCambios>& marca) const;
    void guardarColumnas(const QString& destino, const QString& tabla, const std::optional<ado::MarcaCambios>& marca,
                         const QString& columnas);

    void olvidar();

private:
    template <class T>
    struct Guardado {
        ado::MarcaCambios marca;
        T valor;
    };
    std::optional<Guardado<AjustesGrupo>> ajustes_;
    std::optional<Guardado<ado::Recordset>> puntosVenta_;
    QHash<QString, Guardado<QString>> columnas_;  // destination text + "\n" + table in lower case
};

}  // namespace ModGruposEmp
