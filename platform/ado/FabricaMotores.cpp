// Creates the engine a connection string leads to.
#include "platform/ado/FabricaMotores.h"

#include "platform/ado/FallaMotor.h"
#include "platform/ado/odbc/MotorOdbc.h"
#include "platform/ado/sqlite/MotorSqlite.h"
#include "platform/base/ErrorEjecucion.h"

#include <map>
#include <utility>

namespace ado {

namespace {

std::map<TipoMotor, CreadorMotor>& registro() {
    // A function-local static built on first use, holding a creator for each engine type;
    // registrarMotor can replace either one.
    static std::map<TipoMotor, CreadorMotor> r{
        {TipoMotor::Sqlite, [] { return std::unique_ptr<Motor>(std::make_unique<MotorSqlite>()); }},
        {TipoMotor::Odbc, [] { return std::unique_ptr<Motor>(std::make_unique<odbc::MotorOdbc>()); }},
    };
    return r;
}

QString descripcionSinMotor(const DestinoConexion& d) {
    // Only a named server or source: the first piece of the string may be a password.
    const QString servidor = d.servidor.isEmpty() ? QStringLiteral("(sin servidor)") : d.servidor;
    return QStringLiteral("No se puede conectar con el servidor \"%1\" (proveedor %2): el acceso por ODBC no "
                          "está disponible en esta instalación. Para la base embebida use Server=sqlite:<carpeta>.")
        .arg(servidor, d.proveedor.isEmpty() ? QStringLiteral("MSDASQL") : d.proveedor);
}

}  // namespace

CreadorMotor registrarMotor(TipoMotor tipo, CreadorMotor creador) {
    // Returns the creator it replaces so the caller can put it back; registering an empty creator
    // makes crearMotor fail for that engine type.
    return std::exchange(registro()[tipo], std::move(creador));
}

std::unique_ptr<Motor> crearMotor(const DestinoConexion& destino) {
    const auto it = registro().find(destino.motor);
    // A missing or empty creator fails with state 08001, with a message that names only the server
    // and provider.
    if (it == registro().end() || !it->second) {
        throw FallaMotor(Error(base::errores::NoEspecificado, descripcionSinMotor(destino), QStringLiteral("08001"), 0,
                               QStringLiteral("ADODB.Connection")));
    }
    // Each call builds a new engine, owned by the caller.
    return it->second();
}

}  // namespace ado
