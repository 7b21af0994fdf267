// ADO Connection over our engines.
#include "platform/ado/Connection.h"

#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Estados_p.h"
#include "platform/ado/FabricaMotores.h"
#include "platform/ado/Recordset.h"

namespace ado {

namespace {
const QString kOrigen = QStringLiteral("ADODB.Connection");

[[noreturn]] void fallar(int numero, const QString& texto) {
    throw base::ErrorEjecucion(numero, texto, kOrigen);
}

// User and password given to Open take the place of those in the string.
QString conCredenciales(QString cadena, const QString& usuario, const QString& clave) {
    if (!usuario.isEmpty()) cadena += QStringLiteral(";User ID=") + usuario;
    if (!clave.isEmpty()) cadena += QStringLiteral(";Password=") + clave;
    return cadena;
}
}  // namespace

Motor& EstadoConexion::motorAbierto(const char* /*operacion*/) {
    if (!motor) {
        fallar(errores::ConexionCerrada,
               QStringLiteral("La operación no se permite si el objeto está cerrado"));
    }
    return *motor;
}

Connection::Connection() : e_(std::make_shared<EstadoConexion>()) {}

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password,
                      int /*options*/) {
    if (e_->motor) {
        fallar(base::errores::ObjetoYaAbierto, QStringLiteral("La operación no se permite si el objeto está abierto"));
    }
    if (!connectionString.isEmpty()) e_->cadena = connectionString;
    const QString cadena = conCredenciales(e_->cadena, userId, password);
    e_->llamar([&] {
        const DestinoConexion destino = resolverProveedor(cadena);
        std::unique_ptr<Motor> motor = crearMotor(destino);
        motor->abrir(destino, e_->espera);
        e_->motor = std::move(motor);
    });
    e_->nivelTransaccion = 0;
    e_->baseDefecto = e_->motor->baseActual();
    e_->cadenaSinClave = CadenaConexion::sinClave(e_->cadena);
}

void Connection::Close() {
    if (!e_->motor) {
        fallar(base::errores::ObjetoCerrado, QStringLiteral("La operación no se permite si el objeto está cerrado"));
    }
    e_->motor->cerrar();
    e_->motor.reset();
    e_->nivelTransaccion = 0;
}

int Connection::State() const { return e_->motor ? adStateOpen : adStateClosed; }

QString Connection::ConnectionString() const {
    // Read before every statement by the data layer: worked out once per opening.
    return e_->motor ? e_->cadenaSinClave : e_->cadena;
}

void Connection::setConnectionString(const QString& cadena) {
    if (e_->motor) {
        fallar(base::errores::ObjetoYaAbierto, QStringLiteral("La operación no se permite si el objeto está abierto"));
    }
    e_->cadena = cadena;
}

Recordset Connection::Execute(const QString& commandText, long* recordsAffected, int /*options*/) {
    Motor& motor = e_->motorAbierto("Execute");
    Resultado r = e_->llamar([&] { return motor.ejecutar(commandText); });
    if (recordsAffected) *recordsAffected = r.afectados;
    Recordset rs;
    if (r.devuelveFilas) rs.e_->cargar(e_, commandText, std::move(r), adOpenForwardOnly, adLockReadOnly);
    return rs;
}

long Connection::BeginTrans() {
    Motor& motor = e_->motorAbierto("BeginTrans");
    e_->llamar([&] { motor.iniciarTransaccion(); });
    return ++e_->nivelTransaccion;
}

void Connection::CommitTrans() {
    Motor& motor = e_->motorAbierto("CommitTrans");
    e_->llamar([&] { motor.confirmarTransaccion(); });
    if (e_->nivelTransaccion > 0) --e_->nivelTransaccion;
}

void Connection::RollbackTrans() {
    Motor& motor = e_->motorAbierto("RollbackTrans");
    e_->llamar([&] { motor.deshacerTransaccion(); });
    if (e_->nivelTransaccion > 0) --e_->nivelTransaccion;
}

ado::Errors& Connection::Errors() { return e_->errores; }
const ado::Errors& Connection::Errors() const { return e_->errores; }

QString Connection::DefaultDatabase() const { return e_->motor ? e_->motor->baseActual() : e_->baseDefecto; }

void Connection::setDefaultDatabase(const QString& nombre) {
    if (e_->motor) {
        Motor& motor = *e_->motor;
        e_->llamar([&] { motor.usarBase(nombre); });
    }
    e_->baseDefecto = nombre;
}

QString Connection::Properties(const QString& nombre) const {
    return e_->motor ? e_->motor->propiedad(nombre) : QString();
}

int Connection::CursorLocation() const { return e_->ubicacion; }
void Connection::setCursorLocation(int ubicacion) { e_->ubicacion = ubicacion; }
int Connection::CommandTimeout() const { return e_->espera; }

void Connection::setCommandTimeout(int segundos) {
    e_->espera = segundos;
    if (e_->motor) e_->motor->fijarEspera(segundos);
}

Gestor Connection::gestor() const { return e_->motor ? e_->motor->gestor() : Gestor{}; }

bool Connection::admite(Capacidad capacidad) const { return e_->motor && e_->motor->admite(capacidad); }

Recordset Connection::OpenSchema(int schema, const std::vector<base::Variante>& restricciones) {
    Motor& motor = e_->motorAbierto("OpenSchema");
    Resultado r = e_->llamar([&] { return motor.esquema(schema, restricciones); });
    Recordset rs;
    rs.e_->cargar(e_, QString(), std::move(r), adOpenStatic, adLockReadOnly);
    return rs;
}

std::optional<MarcaCambios> Connection::marcaCambios(const LoGuardado& guardado) const {
    if (!e_->motor) return std::nullopt;
    try {
        return e_->motor->marcaCambios(guardado);
    } catch (const FallaMotor&) {
        return std::nullopt;
    }
}

bool Connection::sigueDisponible() const { return e_->motor && e_->motor->sigueDisponible(); }

}  // namespace ado
