// ADO Connection over our engines.
#include "platform/ado/Connection.h"

#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Estados_p.h"
#include "platform/ado/FabricaMotores.h"
#include "platform/ado/Recordset.h"

namespace ado {

namespace {
const QString kOrigen = QStringLiteral("ADODB.Connection");

// Being noreturn lets callers such as motorAbierto end without a return.
[[noreturn]] void fallar(int numero, const QString& texto) {
    throw base::ErrorEjecucion(numero, texto, kOrigen);
}

// A lost connection that could not be opened again, with the reason the driver gave.
FallaMotor sinRestablecer(const FallaMotor& falla) {
    // The driver's native error and source are kept; only the description gains the reopening
    // context.
    const Error& e = falla.principal();
    return FallaMotor(Error(errores::NoEspecificado,
                            QStringLiteral("Se perdió la conexión con la base de datos y no se pudo restablecer: ") +
                                e.Description(),
                            QStringLiteral("08S01"), e.NativeError(), e.Source()));
}

// User and password given to Open take the place of those in the string.
QString conCredenciales(QString cadena, const QString& usuario, const QString& clave) {
    // Empty user or password leaves the string's own values alone: "Server=x" with user "u1" and
    // no password becomes "Server=x;User ID=u1".
    if (!usuario.isEmpty()) cadena += QStringLiteral(";User ID=") + usuario;
    if (!clave.isEmpty()) cadena += QStringLiteral(";Password=") + clave;
    return cadena;
}
}  // namespace

Motor& EstadoConexion::motorAbierto(const char* /*operacion*/) {
    // A live engine is returned as is; a lost one is reopened with Errors cleared; otherwise the
    // closed-object error.
    if (motor) return *motor;
    if (perdida) {
        errores.Clear();
        try {
            return reabrir();
        } catch (const FallaMotor& falla) {
            // lanzar always throws, so control never reaches the closed-object error from here.
            lanzar(sinRestablecer(falla));
        }
    }
    fallar(errores::ConexionCerrada, QStringLiteral("La operación no se permite si el objeto está cerrado"));
}

void EstadoConexion::lanzar(const FallaMotor& falla) {
    // Errors is cleared first so it holds only this failure's errors, the principal one also
    // raised.
    errores.Clear();
    for (const Error& e : falla.errores()) errores.agregar(e);
    const Error& p = falla.principal();
    throw base::ErrorEjecucion(p.Number(), p.Description(), p.Source());
}

void EstadoConexion::perder() {
    // Calling again does nothing. The lost engine's gestor is kept so gestor() still answers while
    // lost; errors from closing are ignored.
    if (!motor) return;
    gestorPerdido = motor->gestor();
    motorPerdido = std::move(motor);
    try {
        motorPerdido->cerrar();
    } catch (...) {
        // the server is gone: nothing to tell it
    }
    perdida = true;
}

void EstadoConexion::perderTransaccion() {
    nivelTransaccion = 0;
    hechasEnTransaccion = 0;
    // generacion rises so anything that noted the previous value can tell the session's work is
    // gone.
    ++generacion;
}

// The string with Open's credentials is reused, and the default database is restored; motor is set
// only after abrir succeeds, so a failed reopen leaves it null and perdida true.
Motor& EstadoConexion::reabrir() {
    const DestinoConexion destino = resolverProveedor(cadenaApertura);
    std::unique_ptr<Motor> nuevo = crearMotor(destino);
    nuevo->abrir(destino, espera);
    if (!baseDefecto.isEmpty()) nuevo->usarBase(baseDefecto);
    motor = std::move(nuevo);
    perdida = false;
    return *motor;
}

Motor& EstadoConexion::recuperar(const FallaMotor& falla) {
    // Read before perder. Level 1 with 0 statements reopens and starts a new transaction; level 1
    // with 3 statements drops the transaction and raises kTransaccionPerdida; level 0 simply
    // reopens.
    const bool conTrabajo = nivelTransaccion > 0 && hechasEnTransaccion > 0;
    const bool enTransaccion = nivelTransaccion > 0;
    perder();
    const Error& causa = falla.principal();
    if (conTrabajo) {
        // What the transaction did went with the server's session.
        perderTransaccion();
        lanzar(FallaMotor(Error(errores::NoEspecificado, kTransaccionPerdida + u' ' + causa.Description(),
                                QStringLiteral("08007"), causa.NativeError(), causa.Source())));
    }
    Motor* m = nullptr;
    try {
        m = &reabrir();
        if (enTransaccion) m->iniciarTransaccion();
    } catch (const FallaMotor& otra) {
        // If the reopen worked but starting the transaction failed, this closes the new engine;
        // otherwise motor is null and perder returns at once.
        perder();
        if (enTransaccion) perderTransaccion();
        lanzar(sinRestablecer(otra));
    }
    return *m;
}

// The state is shared: Recordsets receive e_ when loaded and see the same connection.
Connection::Connection() : e_(std::make_shared<EstadoConexion>()) {}

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password,
                      int /*options*/) {
    // A lost connection counts as open.
    if (e_->motor || e_->perdida) {
        fallar(base::errores::ObjetoYaAbierto, QStringLiteral("La operación no se permite si el objeto está abierto"));
    }
    // An empty argument keeps the string given earlier to setConnectionString.
    if (!connectionString.isEmpty()) e_->cadena = connectionString;
    const QString cadena = conCredenciales(e_->cadena, userId, password);
    e_->llamar([&] {
        const DestinoConexion destino = resolverProveedor(cadena);
        std::unique_ptr<Motor> motor = crearMotor(destino);
        motor->abrir(destino, e_->espera);
        e_->motor = std::move(motor);
    });
    // cadenaApertura keeps Open's credentials for reabrir; cadenaSinClave comes from e_->cadena
    // without them, password pairs removed.
    e_->cadenaApertura = cadena;
    e_->perdida = false;
    e_->motorPerdido.reset();
    e_->nivelTransaccion = 0;
    // The engine's current database replaces any name set while closed, and reabrir returns to it.
    e_->baseDefecto = e_->motor->baseActual();
    e_->cadenaSinClave = CadenaConexion::sinClave(e_->cadena);
}

void Connection::Close() {
    if (!e_->motor && !e_->perdida) {
        fallar(base::errores::ObjetoCerrado, QStringLiteral("La operación no se permite si el objeto está cerrado"));
    }
    if (e_->motor) e_->motor->cerrar();
    e_->motor.reset();
    e_->motorPerdido.reset();
    e_->perdida = false;
    e_->cadenaApertura.clear();
    e_->nivelTransaccion = 0;
    // generacion rises as it does when a transaction is lost.
    ++e_->generacion;
}

// A lost server connection is still open for its callers: the next call opens it again.
int Connection::State() const { return e_->motor || e_->perdida ? adStateOpen : adStateClosed; }

QString Connection::ConnectionString() const {
    // Read before every statement by the data layer: worked out once per opening.
    return e_->motor || e_->perdida ? e_->cadenaSinClave : e_->cadena;
}

void Connection::setConnectionString(const QString& cadena) {
    if (e_->motor || e_->perdida) {
        fallar(base::errores::ObjetoYaAbierto, QStringLiteral("La operación no se permite si el objeto está abierto"));
    }
    e_->cadena = cadena;
}

Recordset Connection::Execute(const QString& commandText, long* recordsAffected, int /*options*/) {
    Resultado r = e_->llamarMotor([&](Motor& motor) { return motor.ejecutar(commandText); });
    if (recordsAffected) *recordsAffected = r.afectados;
    Recordset rs;
    // Statements that return no rows give a default Recordset; rows load forward-only and
    // read-only.
    if (r.devuelveFilas) rs.e_->cargar(e_, commandText, std::move(r), adOpenForwardOnly, adLockReadOnly);
    return rs;
}

Recordset Connection::ejecutar(const QString& sql, const std::vector<base::Variante>& parametros, long* afectados) {
    Resultado r = e_->llamarMotor([&](Motor& motor) { return motor.ejecutar(sql, parametros); });
    if (afectados) *afectados = r.afectados;
    Recordset rs;
    if (r.devuelveFilas) rs.e_->cargar(e_, sql, std::move(r), adOpenForwardOnly, adLockReadOnly);
    return rs;
}

void Connection::recorrer(const QString& sql, std::size_t lote, const PorLote& porLote) {
    bool entregado = false;
    e_->llamarMotor([&](Motor& motor) {
        // If the call runs again after batches were handed over, it fails rather than delivering
        // rows twice.
        if (entregado) {
            throw FallaMotor(Error(errores::NoEspecificado,
                                   QStringLiteral("Se perdió la conexión con la base de datos en medio de una lectura."),
                                   QStringLiteral("HY000"), 0, kOrigen));
        }
        // A batch size of 0 reads one row per batch.
        motor.recorrer(sql, lote == 0 ? 1 : lote, [&](const std::vector<ColumnaResultado>& columnas, std::vector<Fila>& filas) {
            entregado = true;
            porLote(columnas, filas);
        });
    });
}

long Connection::BeginTrans() {
    e_->llamarMotor([&](Motor& motor) { motor.iniciarTransaccion(); });
    e_->hechasEnTransaccion = 0;
    return ++e_->nivelTransaccion;
}

void Connection::CommitTrans() {
    // Not routed through llamarMotor: a lost connection is reopened by motorAbierto, but a failing
    // commit is not retried; the level drops only on success.
    Motor& motor = e_->motorAbierto("CommitTrans");
    e_->errores.Clear();
    try {
        motor.confirmarTransaccion();
    } catch (const FallaMotor& falla) {
        // The connection opens again on the next call. Whether the server committed before
        // the connection went cannot be known here: the driver's words say what happened.
        if (esPerdidaDeConexion(falla)) terminarPorPerdida();
        e_->lanzar(falla);
    }
    if (e_->nivelTransaccion > 0) --e_->nivelTransaccion;
}

void Connection::RollbackTrans() {
    Motor& motor = e_->motorAbierto("RollbackTrans");
    e_->errores.Clear();
    try {
        motor.deshacerTransaccion();
    } catch (const FallaMotor& falla) {
        // The server dropped the transaction with the session: rolled back all the same.
        if (esPerdidaDeConexion(falla)) {
            terminarPorPerdida();
            return;
        }
        e_->lanzar(falla);
    }
    if (e_->nivelTransaccion > 0) --e_->nivelTransaccion;
}

void Connection::terminarPorPerdida() {
    e_->perder();
    e_->perderTransaccion();
}

void Connection::bloquearTabla(const QString& tabla) {
    e_->llamarMotor([&](Motor& motor) { motor.bloquearTabla(tabla); });
}

std::uint64_t Connection::generacion() const { return e_->generacion; }

ado::Errors& Connection::Errors() { return e_->errores; }
const ado::Errors& Connection::Errors() const { return e_->errores; }

QString Connection::DefaultDatabase() const { return e_->motor ? e_->motor->baseActual() : e_->baseDefecto; }

void Connection::setDefaultDatabase(const QString& nombre) {
    // While closed the name is only stored; Open then replaces it with the engine's database.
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
    // Kept for later openings and applied to a live engine at once.
    if (e_->motor) e_->motor->fijarEspera(segundos);
}

Gestor Connection::gestor() const {
    if (e_->motor) return e_->motor->gestor();
    // A closed connection gives a default Gestor.
    return e_->perdida ? e_->gestorPerdido : Gestor{};
}

bool Connection::hablaDialectoSuite() const {
    return admite(Capacidad::DialectoSqlServer) || gestor().sistema == SistemaGestor::Oracle;
}

QString Connection::avisoSinDialecto(const Gestor& g) {
    // An empty name gives "un servidor desconocido"; an empty driver omits the ODBC part.
    const QString servidor = g.nombre.isEmpty() ? QStringLiteral("un servidor desconocido")
                                                : (g.nombre + u' ' + g.version).trimmed();
    return QStringLiteral("La base de datos está en %1%2, para el que el programa no tiene reglas: sus respuestas a "
                          "las sentencias del sistema podrían diferir de las de SQL Server sin ningún aviso. El "
                          "programa trabaja con SQL Server, PostgreSQL, Oracle y archivos SQLite.")
        .arg(servidor, g.controlador.isEmpty() ? QString() : QStringLiteral(" (ODBC %1)").arg(g.controlador));
}

// False while closed or lost, since no engine is held.
bool Connection::admite(Capacidad capacidad) const { return e_->motor && e_->motor->admite(capacidad); }

Recordset Connection::OpenSchema(int schema, const std::vector<base::Variante>& restricciones) {
    Resultado r = e_->llamarMotor([&](Motor& motor) { return motor.esquema(schema, restricciones); });
    Recordset rs;
    rs.e_->cargar(e_, QString(), std::move(r), adOpenStatic, adLockReadOnly);
    return rs;
}

std::optional<MarcaCambios> Connection::marcaCambios(const LoGuardado& guardado) const {
    // Closed or lost gives no mark; a driver failure is swallowed into no mark rather than raised
    // or reopened.
    if (!e_->motor) return std::nullopt;
    try {
        return e_->motor->marcaCambios(guardado);
    } catch (const FallaMotor&) {
        return std::nullopt;
    }
}

bool Connection::sigueDisponible() const { return e_->motor && e_->motor->sigueDisponible(); }

}  // namespace ado
