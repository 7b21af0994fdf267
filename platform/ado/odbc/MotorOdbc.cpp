// The server engine: any database an ODBC driver reaches, through the unixODBC API.
#include "platform/ado/odbc/MotorOdbc.h"

#include "platform/ado/Constantes.h"
#include "platform/ado/EsperaBloqueo.h"
#include "platform/ado/FormaEsquema.h"
#include "platform/ado/UnaSentencia.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/odbc/ErroresOdbc.h"
#include "platform/ado/odbc/HuellasPostgres.h"
#include "platform/ado/odbc/TablaDeConsulta.h"
#include "platform/ado/odbc/TiposOdbc.h"
#include "platform/ado/odbc/Vigilante.h"
#include "platform/base/ErrorEjecucion.h"

#include <QHash>
#include <QRegularExpression>
#include <cstdint>

namespace ado::odbc {

namespace {

using base::Variante;

// ODBC passes integer attribute values in the SQLPOINTER argument itself.
SQLPOINTER entero(std::intptr_t v) { return reinterpret_cast<SQLPOINTER>(v); }

// The buffer size goes in bytes (1024) and the length comes back in bytes. Dividing by 2 and
// clamping to 511 keeps the terminator's slot out. A failed call gives an empty text.
QString atributoTexto(SQLHSTMT st, SQLUSMALLINT c, SQLUSMALLINT campo) {
    SQLWCHAR buf[512] = {};
    SQLSMALLINT bytes = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(st, c, campo, buf, sizeof buf, &bytes, nullptr))) return {};
    const qsizetype n = std::clamp<qsizetype>(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), 0, 511);
    return deAncho(buf, n).trimmed();
}

// The numeric attribute arrives through the last pointer; a failed call reads as 0.
SQLLEN atributoNumero(SQLHSTMT st, SQLUSMALLINT c, SQLUSMALLINT campo) {
    SQLLEN v = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(st, c, campo, nullptr, 0, nullptr, &v))) return 0;
    return v;
}

// Null and Empty values both read as an empty text.
QString texto(const Variante& v) { return v.esNulo() || v.esEmpty() ? QString() : v.aTexto(); }

// A whole-word create, alter or drop anywhere in the text counts, even inside a literal; that only
// makes the caches be dropped more often.
bool cambiaEsquema(const QString& sql) {
    static const QRegularExpression ddl(QStringLiteral(R"(\b(create|alter|drop)\b)"), QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

}  // namespace

MotorOdbc::MotorOdbc(AjustesOdbc ajustes) : ajustes_(std::move(ajustes)) {}

// Closing rolls back a transaction still open.
MotorOdbc::~MotorOdbc() { cerrar(); }

// Always throws. The records carry origen_, and the password in clave_ is hidden from their
// messages.
void MotorOdbc::fallar(SQLSMALLINT tipo, SQLHANDLE h, const char* operacion) const {
    throw fallaOdbc(tipo, h, origen_, clave_, QString::fromLatin1(operacion));
}

void MotorOdbc::revisar(SQLRETURN rc, SQLSMALLINT tipo, SQLHANDLE h, const char* operacion) const {
    // SQL_NO_DATA is not a failure: a searched change that found no row, or the end of the
    // results.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) fallar(tipo, h, operacion);
}

void MotorOdbc::abrir(const DestinoConexion& destino, int segundosEspera) {
    // Closes first, so reopening never keeps an earlier connection's state or caches.
    cerrar();
    const ConexionOdbc conexion = textoParaOdbc(destino, destino.cadena, ajustes_);
    const std::vector<ParTexto> pares = leerPares(conexion.texto);
    // The password is taken before anything can fail, so even the connect's own errors hide it.
    clave_ = valorDe(pares, {"PWD", "Password"});
    const QString controlador = valorDe(pares, {"DRIVER", "DSN"});
    // For example, DRIVER=X gives the origin "ODBC X". With no driver or DSN named, leerGestor
    // later appends the driver's own name.
    origen_ = controlador.isEmpty() ? QStringLiteral("ODBC") : QStringLiteral("ODBC ") + controlador;

    SQLHANDLE h = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) {
        throw fallaPropia(base::errores::NoEspecificado, QStringLiteral("IM004"),
                          QStringLiteral("No se pudo iniciar el administrador de controladores ODBC"), origen_);
    }
    EntornoOdbc entorno(h);
    // The ODBC version must be set on the environment before a connection handle can be allocated
    // from it.
    revisar(SQLSetEnvAttr(entorno.get(), SQL_ATTR_ODBC_VERSION, entero(SQL_OV_ODBC3), 0), SQL_HANDLE_ENV,
            entorno.get(), "SQLSetEnvAttr");
    revisar(SQLAllocHandle(SQL_HANDLE_DBC, entorno.get(), &h), SQL_HANDLE_ENV, entorno.get(), "SQLAllocHandle");
    EnlaceOdbc enlace(h);
    // Some drivers (FreeTDS) bound only the socket connection by the login time-out, and
    // wait for the server's answer as long as the connection time-out says.
    SQLSetConnectAttrW(enlace.get(), SQL_ATTR_LOGIN_TIMEOUT, entero(conexion.segundosConexion), 0);
    // Both time-outs come from the same seconds of the connection settings.
    SQLSetConnectAttrW(enlace.get(), SQL_ATTR_CONNECTION_TIMEOUT, entero(conexion.segundosConexion), 0);
    SQLWCHAR completa[1024];
    SQLSMALLINT largo = 0;
    const SQLRETURN rc = SQLDriverConnectW(enlace.get(), nullptr, ancho(conexion.texto), SQL_NTS, completa,
                                           static_cast<SQLSMALLINT>(std::size(completa)), &largo, SQL_DRIVER_NOPROMPT);
    // On failure the still-unconnected link is freed by its destructor without a disconnect, and
    // the local environment is freed after it.
    if (!SQL_SUCCEEDED(rc)) fallar(SQL_HANDLE_DBC, enlace.get(), "SQLDriverConnect");
    enlace.marcarConectado();
    SQLSetConnectAttrW(enlace.get(), SQL_ATTR_CONNECTION_TIMEOUT, entero(0), 0);  // statements: Vigilante
    // Members are set only now, so a throw anywhere above leaves the engine closed and frees the
    // local handles.
    entorno_ = std::move(entorno);
    enlace_ = std::move(enlace);
    espera_ = segundosEspera;
    // A new opening number goes into each MarcaCambios, so marks taken on different openings never
    // compare equal.
    apertura_ = nuevaApertura();
    // leerGestor must run first: prepararSesion and most later choices switch on gestor_.sistema.
    leerGestor();
    prepararSesion();
}

// PostgreSQL keeps no change counter per database, and its snapshot moves with every
// commit anywhere in the cluster: a caller that names what it keeps gets marks of just
// those tables (HuellasPostgres). Nothing named, and other servers: no mark, nothing kept.
std::optional<MarcaCambios> MotorOdbc::marcaCambios(const LoGuardado& guardado) {
    // Gives no mark inside a transaction (one begun by the engine or by a statement's text) and on
    // servers other than PostgreSQL.
    if (!enlace_ || enTransaccion_ || bloqueEscrito_ || gestor_.sistema != SistemaGestor::PostgreSql) return std::nullopt;
    if (guardado.vacio()) return std::nullopt;
    try {
        // Tables accumulate: those named by earlier calls stay watched until cerrar resets
        // vigiladas_.
        vigiladas_.agregar(guardado);
        return marcaVigilada();
    } catch (const FallaMotor&) {
        return std::nullopt;
    }
}

// The first reading learns which kept tables exist; a kept table that appears is read
// again at once, one that is gone fails the statement and is learnt anew. The statement
// stays prepared on the server while its text is the same.
std::optional<MarcaCambios> MotorOdbc::marcaVigilada() {
    // The first reading, with existentes empty, has no content column; it only learns which kept
    // tables exist. If any exist, marcaDeHuellas returns none and the second reading reads their
    // rows. A third turn covers a table dropped between readings.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const std::optional<Resultado> r = ejecutarPreparada(sentenciaHuellas(vigiladas_).toUtf8(), {}, QString());
        if (!r) {
            // With no table believed to exist, the failure cannot come from a vanished table, so
            // no mark is given.
            if (vigiladas_.existentes.empty()) return std::nullopt;
            vigiladas_.existentes.clear();
            continue;
        }
        if (std::optional<MarcaCambios> m = marcaDeHuellas(r->filas, vigiladas_, apertura_)) return m;
    }
    return std::nullopt;
}

// A statement the watcher cancelled: the time-out first, then what the driver said.
void MotorOdbc::fallarPorVencimiento(const FallaMotor& falla) const {
    // The time-out error comes first, so callers reading the first error see HYT00 rather than the
    // driver's cancel message.
    std::vector<Error> errores{Error(base::errores::NoEspecificado, QStringLiteral("Tiempo de espera agotado"),
                                     QStringLiteral("HYT00"), 0, origen_)};
    errores.insert(errores.end(), falla.errores().begin(), falla.errores().end());
    throw FallaMotor(std::move(errores));
}

void MotorOdbc::cerrar() {
    // Rolls back on the server before the flags are reset; no open transaction survives a close.
    if (enTransaccion_ && enlace_) SQLEndTran(SQL_HANDLE_DBC, enlace_.get(), SQL_ROLLBACK);
    enTransaccion_ = false;
    bloqueEscrito_ = false;
    // The kept statements and porLiberar_ are cleared before the connection, and the connection
    // before the environment: each handle belongs to the one freed after it.
    olvidarEsquema();  // the kept statements go before their connection
    porLiberar_->clear();
    enlace_.liberar();
    entorno_.liberar();
    gestor_ = {};
    baseElegida_.clear();
    vigiladas_ = {};
}

// The buffer holds 256 wide characters (512 bytes) and the byte length comes back halved and
// clamped to 255. A failed call gives an empty text.
QString MotorOdbc::info(SQLUSMALLINT clave) const {
    SQLWCHAR buf[256] = {};
    SQLSMALLINT bytes = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(enlace_.get(), clave, buf, sizeof buf, &bytes))) return {};
    return deAncho(buf, std::clamp<qsizetype>(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), 0, 255));
}

// The source opened: the DSN when there is one, else the server the driver reached.
QString MotorOdbc::propiedad(const QString& nombre) const {
    // Matched case-insensitively; every other property, and this one when closed, comes from
    // Motor.
    if (enlace_ && nombre.compare(QLatin1String("Data Source Name"), Qt::CaseInsensitive) == 0) {
        const QString dsn = info(SQL_DATA_SOURCE_NAME);
        return dsn.isEmpty() ? info(SQL_SERVER_NAME) : dsn;
    }
    return Motor::propiedad(nombre);
}

void MotorOdbc::leerGestor() {
    gestor_.nombre = info(SQL_DBMS_NAME);
    gestor_.version = info(SQL_DBMS_VER);
    gestor_.controlador = info(SQL_DRIVER_NAME);
    // Everything below that depends on the server decides by this value, which is taken from the
    // DBMS name.
    gestor_.sistema = sistemaDe(gestor_.nombre);
    if (origen_ == QLatin1String("ODBC") && !gestor_.controlador.isEmpty()) origen_ += u' ' + gestor_.controlador;
    // Trimmed so that a driver answering a blank, meaning it has no identifier quote, leaves
    // comilla_ empty and names unquoted.
    comilla_ = info(SQL_IDENTIFIER_QUOTE_CHAR).trimmed();
    // An answer of "Y" lets usarBase switch catalogues; any other answer makes it only remember
    // the name.
    catalogos_ = info(SQL_CATALOG_NAME) == QLatin1String("Y");
    // transacciones_ is cleared only when the driver answers SQL_TC_NONE; if the call fails it
    // keeps what it had.
    SQLUSMALLINT capaz = SQL_TC_ALL;
    if (SQL_SUCCEEDED(SQLGetInfoW(enlace_.get(), SQL_TXN_CAPABLE, &capaz, sizeof capaz, nullptr))) {
        transacciones_ = capaz != SQL_TC_NONE;
    }
}

// Dates in the suite's statements are day first.
void MotorOdbc::prepararSesion() {
    // SQL Server goes through ejecutar. PostgreSQL's settings use ejecutarTal, which sends the
    // text as written, without the lock-wait loop.
    switch (gestor_.sistema) {
    case SistemaGestor::SqlServer: ejecutar(QStringLiteral("SET DATEFORMAT dmy"), {}); break;
    case SistemaGestor::PostgreSql:
        ejecutarTal(QStringLiteral("SET DateStyle = 'ISO, DMY'"), {});
        // A backslash in a text is a backslash, as the rewrite reads it.
        ejecutarTal(QStringLiteral("SET standard_conforming_strings = on"), {});
        // A lock held by another session is waited for in short steps (esperandoBloqueos).
        ejecutarTal(QStringLiteral("SET lock_timeout = '%1ms'").arg(kPasoEsperaBloqueo), {});
        // The text columns the dialect creates compare in it. A user who may not create
        // it works on a database that has it already.
        try {
            ejecutarTal(QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 %2")
                            .arg(QLatin1String(kColacionPostgres), QLatin1String(kDefinicionColacionPostgres)),
                        {});
        } catch (const FallaMotor&) {
        }
        break;
    default: break;
    }
}

// A closed engine raises 08003 ConexionCerrada, which iniciarTransaccion relies on.
SentenciaOdbc MotorOdbc::nuevaSentencia() {
    if (!enlace_) {
        throw fallaPropia(errores::ConexionCerrada, QStringLiteral("08003"),
                          QStringLiteral("La conexión está cerrada"), origen_);
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    revisar(SQLAllocHandle(SQL_HANDLE_STMT, enlace_.get(), &h), SQL_HANDLE_DBC, enlace_.get(), "SQLAllocHandle");
    SentenciaOdbc st(h);
    // The Vigilante cancels at the time-out; the driver's own, a second later, is only a
    // fallback (and keeps FreeTDS from applying its login time-out to statements).
    // PostgreSQL's driver turns it into a SET statement_timeout before and after the
    // statement, two more round trips each time: there the Vigilante alone watches.
    if (gestor_.sistema != SistemaGestor::PostgreSql) {
        // With espera_ 30 the driver's own limit is 31 seconds; with 0 neither limit applies.
        SQLSetStmtAttrW(st.get(), SQL_ATTR_QUERY_TIMEOUT, entero(espera_ > 0 ? espera_ + 1 : 0), 0);
    }
    return st;
}

// The per-column metadata (base table, base column, identity) is read only for statement results;
// catalogue calls pass false.
Resultado MotorOdbc::leerResultado(SQLHSTMT st, bool conMetadatos) {
    SQLSMALLINT n = 0;
    revisar(SQLNumResultCols(st, &n), SQL_HANDLE_STMT, st, "SQLNumResultCols");
    Resultado r;
    r.devuelveFilas = true;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(n); ++c) {
        SQLWCHAR nombre[256] = {};
        SQLSMALLINT largo = 0, tipoSql = 0, decimales = 0, nulos = 0;
        SQLULEN tamano = 0;
        revisar(SQLDescribeColW(st, c, nombre, static_cast<SQLSMALLINT>(std::size(nombre)), &largo, &tipoSql, &tamano,
                                &decimales, &nulos),
                SQL_HANDLE_STMT, st, "SQLDescribeCol");
        ColumnaResultado col;
        col.nombre = deAncho(nombre, std::clamp<qsizetype>(largo, 0, 255));
        const TipoAdo tipo = tipoAdo(tipoSql, atributoTexto(st, c, SQL_DESC_TYPE_NAME), tamano, decimales);
        col.tipo = tipo.ado;
        col.tamanoDefinido = tipo.tamano;
        if (conMetadatos) {
            // With tablaPorLaSentencia the driver's base names are not asked for, and
            // completarTablaUnica works them out from the text instead.
            if (!ajustes_.tablaPorLaSentencia) {
                col.tablaOrigen = atributoTexto(st, c, SQL_DESC_BASE_TABLE_NAME);
                col.columnaOrigen = atributoTexto(st, c, SQL_DESC_BASE_COLUMN_NAME);
            }
            // A base table without a base column takes the result column's own name as its column.
            if (!col.tablaOrigen.isEmpty() && col.columnaOrigen.isEmpty()) col.columnaOrigen = col.nombre;
            col.esIdentidad = atributoNumero(st, c, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE;
        }
        r.columnas.push_back(std::move(col));
    }
    leerFilas(st, r);
    return r;
}

// Fetches until SQL_NO_DATA and keeps every row in memory; any failed fetch or value throws
// through fallar.
void MotorOdbc::leerFilas(SQLHSTMT st, Resultado& r) {
    const AlFallar alFallar = [this](SQLSMALLINT t, SQLHANDLE h, const char* op) { fallar(t, h, op); };
    for (;;) {
        const SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) fallar(SQL_HANDLE_STMT, st, "SQLFetch");
        Fila f;
        f.reserve(r.columnas.size());
        for (std::size_t c = 0; c < r.columnas.size(); ++c) {
            f.push_back(leerValor(st, static_cast<SQLUSMALLINT>(c + 1), r.columnas[c].tipo, alFallar));
        }
        r.filas.push_back(std::move(f));
    }
}

// Once read, the description stays in columnas_, so later calls issue no query.
const EsquemaFechas* MotorOdbc::esquemaPostgres() {
    if (columnas_) return &*columnas_;
    try {
        const Resultado r = ejecutarTal(
            QStringLiteral("SELECT table_name, column_name, data_type, is_nullable, "
                           "CASE WHEN data_type = 'numeric' AND numeric_scale = 4 AND numeric_precision IN (19, 10) THEN 1 ELSE 0 END "
                           "FROM information_schema.columns "
                           "WHERE table_schema = current_schema() ORDER BY table_name, ordinal_position"),
            {});
        EsquemaFechas e;
        for (const Fila& f : r.filas) {
            // The fifth column is 1 only for numeric(19,4) and numeric(10,4); rows with fewer than
            // five values are skipped.
            if (f.size() < 5) continue;
            const QString tipo = texto(f[2]);
            e.agregar(texto(f[0]), texto(f[1]), tipo.startsWith(QLatin1String("timestamp")) || tipo == QLatin1String("date"),
                      tipo.startsWith(QLatin1String("character")) || tipo == QLatin1String("text"),
                      tipo == QLatin1String("boolean"), texto(f[3]) == QLatin1String("NO"),
                      tipo == QLatin1String("integer") || tipo == QLatin1String("smallint") || tipo == QLatin1String("bigint"),
                      // money is written numeric(19,4) and smallmoney numeric(10,4) on the server
                      !f[4].esNulo() && f[4].aEntero() == 1);
        }
        columnas_ = std::move(e);
        return &*columnas_;
    } catch (const FallaMotor&) {
        // A failed reading is not kept, so the next call tries again.
        return nullptr;  // statements run as written; the server reports what it cannot read
    }
}

// The server would run a batch; scripts are cut by the data layer.
QString MotorOdbc::sentenciaSola(const QString& texto) const {
    const std::optional<QString> unica = sentenciaUnica(texto);
    // A NUL is rejected too: the text is passed with SQL_NTS, so whatever follows it would never
    // reach the server.
    if (!unica || texto.contains(QChar(u'\0'))) {
        throw fallaPropia(base::errores::ErroresEnComando, QStringLiteral("42000"),
                          QStringLiteral("Error de sintaxis (syntax error): el texto tiene más de una sentencia y "
                                         "cada ejecución admite una sola"),
                          origen_);
    }
    return *unica;
}

// A 55P03 failure means the server waited its lock_timeout step (kPasoEsperaBloqueo ms) and did
// nothing, so f is simply run again. With espera_ 30 the retries stop once 30 seconds have passed,
// with HYT00 followed by the last lock records. With espera_ 0 they go on until TramoEspera
// reports a cancellation, which becomes HY008.
template <class F>
auto MotorOdbc::esperandoBloqueos(F&& f) -> decltype(f()) {
    TramoEspera tramo;
    for (;;) {
        try {
            return f();
        } catch (const FallaMotor& falla) {
            // In a transaction begun by a statement's text the failure took the transaction with it.
            if (!esEsperaDeBloqueo(falla) || bloqueEscrito_) throw;
            if (!tramo.seguir()) {
                throw fallaPropia(base::errores::OperacionCancelada, QStringLiteral("HY008"),
                                  QStringLiteral("Espera cancelada por el usuario: otro usuario tiene bloqueados los "
                                                 "datos. No se hizo ningún cambio."),
                                  origen_);
            }
            if (espera_ > 0 && tramo.transcurrido() >= std::chrono::seconds(espera_)) {
                std::vector<Error> errores{Error(base::errores::NoEspecificado, QStringLiteral("Tiempo de espera agotado"),
                                                 QStringLiteral("HYT00"), 0, origen_)};
                errores.insert(errores.end(), falla.errores().begin(), falla.errores().end());
                throw FallaMotor(std::move(errores));
            }
        }
    }
}

// On PostgreSQL the text goes through ejecutarPostgres inside the lock-wait loop. Elsewhere it
// must be a single statement and runs as written.
Resultado MotorOdbc::ejecutar(const QString& texto, const std::vector<Variante>& parametros) {
    if (gestor_.sistema == SistemaGestor::PostgreSql) {
        return esperandoBloqueos([&] { return ejecutarPostgres(texto, parametros); });
    }
    return ejecutarTal(sentenciaSola(texto), parametros);
}

// escrito is the caller's own text, used to name the source table when sql is a translation of it;
// empty means sql itself.
Resultado MotorOdbc::ejecutarTal(const QString& sql, const std::vector<Variante>& parametros, const QString& escrito) {
    SentenciaOdbc st = nuevaSentencia();
    const AlFallar alFallar = [this](SQLSMALLINT t, SQLHANDLE h, const char* op) { fallar(t, h, op); };
    // With parameters the statement is prepared first, so the driver can say what each
    // "?" stands for (PostgreSQL compares a money column only with money).
    const bool preparada = !parametros.empty();
    // Without parameters the text runs in one SQLExecDirectW call.
    if (preparada) revisar(SQLPrepareW(st.get(), ancho(sql), SQL_NTS), SQL_HANDLE_STMT, st.get(), "SQLPrepare");
    // The bound values must stay alive until execution ends; they live until the function returns.
    const ParametrosOdbc enlazados(st.get(), parametros, preparada, alFallar);
    // The caches are dropped before the statement runs, so they are gone even if it fails midway.
    if (cambiaEsquema(sql)) olvidarEsquema();
    Resultado r;
    bool cambio = false;
    long afectados = 0;
    {
        // The watcher's scope ends with the results loop, so the catalogue lookups after it are
        // not subject to the time-out.
        Vigilante vigilante(st.get(), espera_);
        try {
            // Even a first SQL_NO_DATA result enters the loop, so the searched change is counted.
            SQLRETURN rc = preparada ? SQLExecute(st.get()) : SQLExecDirectW(st.get(), ancho(sql), SQL_NTS);
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) fallar(SQL_HANDLE_STMT, st.get(), "SQLExecute");
            // Every result of the batch is walked, so errors of later statements show too.
            for (bool primero = true;; primero = false) {
                if (rc == SQL_NO_DATA) {
                    if (!primero) break;
                    cambio = true;  // a searched change that found no row
                } else {
                    SQLSMALLINT columnas = 0;
                    revisar(SQLNumResultCols(st.get(), &columnas), SQL_HANDLE_STMT, st.get(), "SQLNumResultCols");
                    if (columnas > 0 && !r.devuelveFilas) {
                        r = leerResultado(st.get(), true);
                    } else if (columnas == 0) {
                        SQLLEN filas = -1;
                        SQLRowCount(st.get(), &filas);
                        cambio = true;
                        if (filas > 0) afectados += static_cast<long>(filas);
                    }
                }
                rc = SQLMoreResults(st.get());
                if (rc == SQL_NO_DATA) break;
                if (!SQL_SUCCEEDED(rc)) fallar(SQL_HANDLE_STMT, st.get(), "SQLMoreResults");
            }
        } catch (const FallaMotor& falla) {
            // A failure after the watcher cancelled is reported as a time-out; any other is
            // rethrown as it is.
            if (!vigilante.vencido()) throw;
            fallarPorVencimiento(falla);
        }
    }
    // -1 when no statement changed anything, as with a plain SELECT; 0 when a change matched no
    // row.
    r.afectados = cambio ? afectados : -1;
    if (r.devuelveFilas) {
        // The statement is freed before the catalogue lookups, which each open a statement of
        // their own.
        st.liberar();
        completarTablaUnica(r, escrito.isEmpty() ? sql : escrito);
        marcarClaves(r);
    }
    return r;
}

// Drivers that do not name the base table of a column: a plain SELECT of one table
// still names it, once the database confirms the table.
void MotorOdbc::completarTablaUnica(Resultado& r, const QString& sql) {
    // A driver that named the base table of any column is trusted as it is.
    for (const ColumnaResultado& c : r.columnas) {
        if (!c.tablaOrigen.isEmpty()) return;
    }
    const std::optional<TablaDeConsulta> t = tablaDeConsulta(sql);
    if (!t) return;
    const QString real = nombreReal(t->tabla);
    if (real.isEmpty()) return;
    for (ColumnaResultado& c : r.columnas) {
        // If the text lists its columns, every result column must be among them. With SELECT * the
        // list is empty and any column passes. For SELECT Codigo, Nombre FROM t, both columns get
        // t's real name.
        if (!t->columnas.isEmpty() && !t->columnas.contains(c.nombre, Qt::CaseInsensitive)) return;
    }
    for (ColumnaResultado& c : r.columnas) {
        c.tablaOrigen = real;
        c.columnaOrigen = c.nombre;
    }
}

// Keys are kept per lower-case table name, an empty list too, so each table is asked once. Index 3
// of the SQLPrimaryKeys result is COLUMN_NAME.
std::vector<QString> MotorOdbc::clavesDe(const QString& tabla) {
    const QString llave = tabla.toLower();
    if (const auto it = claves_.find(llave); it != claves_.end()) return it->second;
    SentenciaOdbc st = nuevaSentencia();
    revisar(SQLPrimaryKeysW(st.get(), nullptr, 0, nullptr, 0, ancho(tabla), SQL_NTS), SQL_HANDLE_STMT, st.get(),
            "SQLPrimaryKeys");
    std::vector<QString> claves;
    for (const Fila& f : leerResultado(st.get(), false).filas) {
        if (f.size() >= 4) claves.push_back(texto(f[3]));
    }
    claves_[llave] = claves;
    return claves;
}

void MotorOdbc::marcarClaves(Resultado& r) {
    // Keys are marked only when every column comes from the same table, letter case aside; a join
    // or a computed column leaves all esClave flags as they were.
    if (r.columnas.empty()) return;
    const QString tabla = r.columnas.front().tablaOrigen;
    if (tabla.isEmpty()) return;
    for (const ColumnaResultado& c : r.columnas) {
        if (c.tablaOrigen.compare(tabla, Qt::CaseInsensitive) != 0) return;
    }
    const std::vector<QString> claves = clavesDe(tabla);
    for (ColumnaResultado& c : r.columnas) {
        for (const QString& k : claves) c.esClave = c.esClave || k.compare(c.columnaOrigen, Qt::CaseInsensitive) == 0;
    }
}

// Catalogue rows (TABLE_CAT, TABLE_SCHEM, TABLE_NAME, TABLE_TYPE...) of the tables with
// that name, letter case aside, or of every table for an empty name. Catalogue patterns
// may heed case, so the name is tried as given, in lower and in upper case, and only
// then is the whole list read.
std::vector<Fila> MotorOdbc::tablasLlamadas(const QString& nombre) {
    // An empty pattern is passed as null, which lists every table.
    auto leer = [this](const QString& patron) {
        SentenciaOdbc st = nuevaSentencia();
        revisar(SQLTablesW(st.get(), nullptr, 0, nullptr, 0, patron.isEmpty() ? nullptr : ancho(patron),
                           patron.isEmpty() ? 0 : SQL_NTS, nullptr, 0),
                SQL_HANDLE_STMT, st.get(), "SQLTables");
        return leerResultado(st.get(), false).filas;
    };
    if (nombre.isEmpty()) return leer({});
    auto coinciden = [&nombre](std::vector<Fila> filas) {
        std::erase_if(filas, [&nombre](const Fila& f) {
            return f.size() < 4 || texto(f[2]).compare(nombre, Qt::CaseInsensitive) != 0;
        });
        return filas;
    };
    // Tried as given, then in lower case, then in upper case; the first that yields an exact
    // match, case aside, wins. A table stored as CUENTAS and asked for as "Cuentas" is found on
    // the third try. Rows that merely match a pattern, such as "_" matching any character, are
    // dropped by coinciden.
    for (const QString& patron : {nombre, nombre.toLower(), nombre.toUpper()}) {
        std::vector<Fila> filas = coinciden(leer(patron));
        if (!filas.empty()) return filas;
    }
    return coinciden(leer({}));
}

// The name a table has in the database, for a name written in any letter case; empty
// when there is no such table (or more than one).
QString MotorOdbc::nombreReal(const QString& tabla) {
    // Both found and empty answers are cached. Two tables of that name in different schemas give
    // two rows, and so an empty name.
    const QString llave = tabla.toLower();
    if (const auto it = nombres_.find(llave); it != nombres_.end()) return it->second;
    const std::vector<Fila> filas = tablasLlamadas(tabla);
    const QString real = filas.size() == 1 ? texto(filas.front()[2]) : QString();
    nombres_[llave] = real;
    return real;
}

// Restrictions by position: 0 catalogue, 1 schema, 2 table, then 3 table type for adSchemaTables
// or column name for columns. An empty catalogue from the driver is replaced by the current
// database.
Resultado MotorOdbc::esquema(int tipo, const std::vector<Variante>& restricciones) {
    Resultado r = rowsetDeEsquema(tipo, origen_);
    const Variante catalogo(baseActual());
    auto catalogoDe = [&](const Variante& v) { return texto(v).isEmpty() ? catalogo : v; };

    const QString buscada = restricciones.size() > 2 ? texto(restricciones[2]).trimmed() : QString();
    const std::vector<Fila> tablas = tablasLlamadas(buscada);
    std::vector<Fila> elegidas;
    for (const Fila& f : tablas) {
        if (f.size() < 4) continue;
        const Variante cat = catalogoDe(f[0]);
        if (!cumpleRestriccion(restricciones, 0, cat) || !cumpleRestriccion(restricciones, 1, f[1]) || !cumpleRestriccion(restricciones, 2, f[2])) continue;
        if (tipo == adSchemaTables && !cumpleRestriccion(restricciones, 3, f[3])) continue;
        elegidas.push_back({cat, f[1], f[2], f[3]});
    }
    if (tipo == adSchemaTables) {
        r.filas = std::move(elegidas);
        return r;
    }
    const bool todas = restricciones.size() < 3 || texto(restricciones[2]).trimmed().isEmpty();
    // With no table named, one SQLColumns with a null name lists the columns of every table at
    // once.
    std::vector<Fila> filasTablas = todas ? std::vector<Fila>{Fila{catalogo, Variante(), Variante()}} : elegidas;
    for (const Fila& t : filasTablas) {
        SentenciaOdbc st = nuevaSentencia();
        const QString nombre = texto(t[2]);
        revisar(SQLColumnsW(st.get(), nullptr, 0, nullptr, 0, nombre.isEmpty() ? nullptr : ancho(nombre),
                            nombre.isEmpty() ? 0 : SQL_NTS, nullptr, 0),
                SQL_HANDLE_STMT, st.get(), "SQLColumns");
        const Resultado columnas = leerResultado(st.get(), false);
        int posicion = 0;
        QString anterior;
        for (const Fila& c : columnas.filas) {
            // SQLColumns has 18 result columns: 4 type, 5 type name, 6 size, 8 decimals, 10
            // nullable, 12 default, 16 ordinal position.
            if (c.size() < 18) continue;
            // A table name pattern may catch others ("_" matches any character).
            if (!nombre.isEmpty() && texto(c[2]).compare(nombre, Qt::CaseInsensitive) != 0) continue;
            const Variante cat = catalogoDe(c[0]);
            if (!cumpleRestriccion(restricciones, 0, cat) || !cumpleRestriccion(restricciones, 1, c[1]) || !cumpleRestriccion(restricciones, 2, c[2])) continue;
            // The position restarts with each table; the driver returns columns grouped by table.
            if (texto(c[2]) != anterior) {
                anterior = texto(c[2]);
                posicion = 0;
            }
            ++posicion;
            // The position is counted before the column-name filter, so a column asked for alone
            // still gets its place: the third column gives 3 when the driver leaves
            // ORDINAL_POSITION null.
            if (!cumpleRestriccion(restricciones, 3, c[3])) continue;
            const TipoAdo t2 = tipoAdo(static_cast<SQLSMALLINT>(c[4].aEntero()), texto(c[5]),
                                       c[6].esNulo() ? 0 : static_cast<SQLULEN>(std::max<std::int64_t>(c[6].aEntero(), 0)),
                                       c[8].esNulo() ? -1 : static_cast<SQLSMALLINT>(c[8].aEntero()));
            const bool esTexto = t2.ado == adChar || t2.ado == adVarChar || t2.ado == adWChar || t2.ado == adVarWChar ||
                                 t2.ado == adLongVarChar || t2.ado == adLongVarWChar;
            const Variante orden = c[16].esNulo() ? Variante(posicion) : Variante(c[16].aEntero());
            // A column whose nullability is unknown counts as nullable. A length is given only for
            // text types.
            r.filas.push_back({cat, c[1], c[2], c[3], orden, Variante(!c[12].esNulo()), c[12],
                               Variante(c[10].esNulo() || c[10].aEntero() != SQL_NO_NULLS), Variante(t2.ado),
                               esTexto ? Variante(t2.tamano) : Variante::nulo()});
        }
    }
    return r;
}

void MotorOdbc::iniciarTransaccion() {
    // Called only for the closed-connection error it raises.
    if (!enlace_) nuevaSentencia();  // raises the closed-connection error
    if (!transacciones_) {
        throw fallaPropia(base::errores::NoEspecificado, QStringLiteral("HYC00"),
                          QStringLiteral("La base de datos no admite transacciones"), origen_);
    }
    if (enTransaccion_) {
        throw fallaPropia(base::errores::NoEspecificado, QStringLiteral("25000"),
                          QStringLiteral("Ya hay una transacción en curso en esta conexión"), origen_);
    }
    // With autocommit off, the next statement begins the transaction; nested transactions are
    // refused above.
    revisar(SQLSetConnectAttrW(enlace_.get(), SQL_ATTR_AUTOCOMMIT, entero(SQL_AUTOCOMMIT_OFF), 0), SQL_HANDLE_DBC,
            enlace_.get(), "SQLSetConnectAttr");
    enTransaccion_ = true;
}

// enTransaccion_ is cleared only after SQLEndTran succeeds; if it fails, the flag stays set and
// autocommit stays off.
void MotorOdbc::terminarTransaccion(SQLSMALLINT como, const char* operacion) {
    if (!enTransaccion_) {
        throw fallaPropia(base::errores::NoEspecificado, QStringLiteral("25000"),
                          QStringLiteral("No hay ninguna transacción en curso"), origen_);
    }
    revisar(SQLEndTran(SQL_HANDLE_DBC, enlace_.get(), como), SQL_HANDLE_DBC, enlace_.get(), operacion);
    enTransaccion_ = false;
    revisar(SQLSetConnectAttrW(enlace_.get(), SQL_ATTR_AUTOCOMMIT, entero(SQL_AUTOCOMMIT_ON), 0), SQL_HANDLE_DBC,
            enlace_.get(), "SQLSetConnectAttr");
}

void MotorOdbc::confirmarTransaccion() { terminarTransaccion(SQL_COMMIT, "SQLEndTran"); }

// Each server's own way to make other writers of the table wait while readers go on.
void MotorOdbc::bloquearTabla(const QString& tabla) {
    // The name is checked before use because it is pasted straight into the statement text.
    if (!nombreTablaSimple(tabla)) {
        throw fallaPropia(base::errores::ErroresEnComando, QStringLiteral("42000"),
                          QStringLiteral("Nombre de tabla no válido para bloquear: %1").arg(tabla), origen_);
    }
    // The lock lasts until the transaction ends, so it is refused outside one.
    if (!enTransaccion_) {
        throw fallaPropia(base::errores::NoEspecificado, QStringLiteral("25000"),
                          QStringLiteral("No hay ninguna transacción en curso"), origen_);
    }
    switch (gestor_.sistema) {
    case SistemaGestor::PostgreSql:
        esperandoBloqueos([&] { return ejecutarTal(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(tabla), {}); });
        break;
    case SistemaGestor::Oracle:
        ejecutarTal(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(tabla), {});
        break;
    case SistemaGestor::SqlServer:
        // TOP 0 reads no row, yet the hints take a table lock held until the transaction ends.
        ejecutarTal(QStringLiteral("SELECT TOP 0 * FROM [%1] WITH (UPDLOCK, HOLDLOCK, TABLOCK)").arg(tabla), {});
        break;
    default:
        // Falls back to a DELETE that matches no row, run through ejecutar.
        ejecutar(QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(tabla), {});
        break;
    }
}
void MotorOdbc::deshacerTransaccion() {
    // The rollback may take back this connection's own schema changes.
    if (gestor_.sistema == SistemaGestor::PostgreSql) olvidarEsquema();
    terminarTransaccion(SQL_ROLLBACK, "SQLEndTran");
}

// InsercionDevuelveFila is false for every server.
bool MotorOdbc::admite(Capacidad capacidad) const {
    switch (capacidad) {
    case Capacidad::Transacciones: return transacciones_;
    case Capacidad::Esquema: return true;
    case Capacidad::IdentidadGenerada:
        return gestor_.sistema == SistemaGestor::SqlServer || gestor_.sistema == SistemaGestor::PostgreSql ||
               gestor_.sistema == SistemaGestor::Sqlite;
    case Capacidad::DialectoSqlServer:
        return gestor_.sistema == SistemaGestor::SqlServer || gestor_.sistema == SistemaGestor::PostgreSql;
    case Capacidad::InsercionDevuelveFila: return false;
    }
    return false;
}

// Servers without a known query, and a missing or null value, give 0.
std::int64_t MotorOdbc::ultimaIdentidad() {
    QString sql;
    switch (gestor_.sistema) {
    case SistemaGestor::SqlServer: sql = QStringLiteral("SELECT @@IDENTITY"); break;
    case SistemaGestor::PostgreSql: sql = QStringLiteral("SELECT lastval()"); break;
    case SistemaGestor::Sqlite: sql = QStringLiteral("SELECT last_insert_rowid()"); break;
    default: return 0;
    }
    const Resultado r = ejecutarTal(sql, {});
    if (r.filas.empty() || r.filas.front().empty() || r.filas.front().front().esNulo()) return 0;
    return r.filas.front().front().aEntero();
}

QString MotorOdbc::citarIdentificador(const QString& nombre) const {
    if (comilla_.isEmpty()) return nombre;
    QString n = nombre;
    // Quote characters inside the name are doubled: with " as the quote, a"b becomes "a""b".
    return comilla_ + n.replace(comilla_, comilla_ + comilla_) + comilla_;
}

QString MotorOdbc::baseActual() const {
    if (!enlace_) return {};
    // A name kept by usarBase on a server without catalogues comes first. Otherwise the
    // connection's current catalogue is used, and then SQL_DATABASE_NAME.
    if (!baseElegida_.isEmpty()) return baseElegida_;
    SQLWCHAR buf[256] = {};
    SQLINTEGER bytes = 0;
    if (SQL_SUCCEEDED(SQLGetConnectAttrW(enlace_.get(), SQL_ATTR_CURRENT_CATALOG, buf, sizeof buf, &bytes)) && bytes > 0) {
        return deAncho(buf, std::clamp<qsizetype>(bytes / static_cast<SQLINTEGER>(sizeof(SQLWCHAR)), 0, 255));
    }
    return info(SQL_DATABASE_NAME);
}

void MotorOdbc::usarBase(const QString& nombre) {
    const QString n = nombre.trimmed();
    // An empty name, a closed connection or the current database (case aside) changes nothing.
    if (n.isEmpty() || !enlace_ || n.compare(baseActual(), Qt::CaseInsensitive) == 0) return;
    if (!catalogos_) {  // one database per connection (a file): the name is only kept
        baseElegida_ = n;
        return;
    }
    revisar(SQLSetConnectAttrW(enlace_.get(), SQL_ATTR_CURRENT_CATALOG, ancho(n), SQL_NTS), SQL_HANDLE_DBC,
            enlace_.get(), "SQLSetConnectAttr");
    // Another database invalidates every cached name and key. The existing tables are learnt anew
    // by the next mark reading.
    olvidarEsquema();
    vigiladas_.existentes.clear();
}

}  // namespace ado::odbc
