// ModGruposEmp: copies a changed table to the connected points of sale and to the
// group's database, with the table catalogue and the group settings it relies on.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace data {
class DB_Dll;
}

namespace ModGruposEmp {

// Copies the rows of Tabla selected by the key values (K1..K6 of ClavesTabla) and
// Condicion to every target that must hold them. Operacion 1 or 2: inserted or
// updated rows; 3: deleted rows; anything else does nothing. Key values go into SQL
// as given (text values carry their own apostrophes); an empty value leaves its key out.
void ReplicarTabla(const QString& Tabla, int Operacion, const QString& Valor1 = {}, const QString& Valor2 = {},
                   const QString& Valor3 = {}, const QString& Valor4 = {}, const QString& Valor5 = {},
                   const QString& Valor6 = {}, const QString& Condicion = {}, const QString& noUsado = {},
                   std::int16_t noUsado2 = 0);

// The targets a replication reaches: every one, or only the points of sale with these
// codes (blanks ignored) and, when grupo is set, the group's database.
struct SeleccionDestinos {
    bool todos = true;
    QStringList puntosVenta;
    bool grupo = false;

    bool incluyePuntoVenta(const QString& codigo) const;
    bool incluyeGrupo() const { return todos || grupo; }
};

// The changes of one save (say a delete, then the new rows: {3, 1}) sent together: on
// each target the operations run in the order given inside one transaction, so a
// target that rejects any of them keeps its previous rows. Keys and condition as in
// ReplicarTabla; operations other than 1, 2 and 3 are left out.
void ReplicarCambios(const QString& Tabla, const std::vector<int>& Operaciones,
                     const std::array<QString, 6>& Valores = {}, const QString& Condicion = {},
                     const SeleccionDestinos& Destinos = {});

// While one lives, a target that could not be updated is recorded here instead of shown
// at once, so the caller tells the whole outcome in one message. Nested ones share the
// outermost.
class ReunirFallasDestinos {
public:
    ReunirFallasDestinos();
    ~ReunirFallasDestinos();
    ReunirFallasDestinos(const ReunirFallasDestinos&) = delete;
    ReunirFallasDestinos& operator=(const ReunirFallasDestinos&) = delete;

    // One text per target, as it would have been shown.
    const QStringList& fallas() const { return fallas_; }

    // The collector in force, if any.
    static ReunirFallasDestinos* activo();
    void agregar(const QString& texto) { fallas_ << texto; }

private:
    ReunirFallasDestinos* anterior_ = nullptr;
    QStringList fallas_;
};

// The column of V_TA_TPV that exempts a point of sale from the table's group of tables;
// empty when the table goes to no point of sale.
QString ColumnaExcepcion(const QString& Tabla);

// True when group replication is enabled ("GRP_Deshabilitado" = "0") and the table is
// listed in the auxiliary value of "GRP_Tablas".
bool TablaEnGrupo(const QString& Tabla);

// K1..K8: the columns that identify a row of the table; an empty name means no key there.
using Claves = std::array<QString, 8>;
Claves ClavesTabla(const QString& Tabla);

// The table's columns in the database of `base`, in schema order, without the four
// excluded names, separated by ","; with Corchetes each name goes in brackets.
// Tipos receives the ADO data type codes the same way. "" when the table is unknown.
QString CamposTabla(const QString& Tabla, data::DB_Dll& base, const QString& Excluir1, const QString& Excluir2,
                    const QString& Excluir3, const QString& Excluir4, bool Corchetes, QString& Tipos);

// How a target is reached: server (a port dropped), database and login.
struct DatosDestino {
    QString servidor;
    QString base;
    QString usuario;
    QString clave;
};

// The target ConectarDestino opens for these arguments (the rules below).
DatosDestino ResolverDestino(const QString& Servidor, const QString& Base, const QString& Usuario,
                             const QString& Clave = {});

// Opens DBDestino() on the target, closing the previous target first. An empty server
// or database takes the group's ("GRP_Server", "GRP_Base"); an empty user takes the
// group's login ("GRP_User", "GRP_Password"). With no user at all the database name
// is used as user and password. A failed open leaves gOpenFlag false.
void ConectarDestino(const QString& Servidor, const QString& Base, const QString& Usuario,
                     const QString& Clave = {});

// The replication target; it keeps its last connection open.
data::DB_Dll& DBDestino();

// The group database's password: configuration key "GRP_Password" (blanks trimmed).
QString ClaveGrupo();

}  // namespace ModGruposEmp
