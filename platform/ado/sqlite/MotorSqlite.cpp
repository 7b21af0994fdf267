// The embedded engine: one SQLite file, statements in SQL Server's dialect.
#include "platform/ado/sqlite/MotorSqlite.h"

#include "platform/ado/Constantes.h"
#include "platform/ado/FallaMotor.h"
#include "platform/ado/FormaEsquema.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/sqlite/ErroresSqlite.h"
#include "platform/ado/dialecto/FechasSql.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/IndicesCodigo.h"
#include "platform/ado/sqlite/SentenciaSqlite.h"
#include "platform/ado/sqlite/TiposSqlite.h"
#include "platform/ado/dialecto/ValoresSentencia.h"
#include "platform/base/ErrorEjecucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <sys/stat.h>

namespace ado {

namespace {

// The source written into every Error this engine raises.
const QString kOrigen = QStringLiteral("SQLite");

// On a Jet-style path the given Jet code is the SQL state and the native error is 0. Otherwise
// every opening failure reports state 08004 with native error 4060. For example, a missing file
// gives "3024" on a Jet path and "08004" elsewhere.
[[noreturn]] void fallarApertura(const DestinoConexion& d, const char* estadoJet, const QString& texto) {
    const bool jet = d.rutaJet;
    throw FallaMotor(Error(base::errores::NoEspecificado, texto,
                           jet ? QLatin1String(estadoJet) : QStringLiteral("08004"), jet ? 0 : 4060, kOrigen));
}

// Refuses what SQLite cannot open, with the SQL state the data layer's recovery reads.
void revisarArchivo(const DestinoConexion& d) {
    const QFileInfo fi(d.archivo);
    if (!fi.exists()) {
        // A missing folder is told apart only on a Jet path. Elsewhere it falls through to the
        // missing-file error.
        if (d.rutaJet && !fi.absoluteDir().exists()) {
            fallarApertura(d, "3044", QStringLiteral("'%1' no es una ruta válida.").arg(fi.absolutePath()));
        }
        fallarApertura(d, "3024", QStringLiteral("No se pudo encontrar el archivo de base de datos '%1'.").arg(d.archivo));
    }
    QFile f(d.archivo);
    // A directory, or a file this process may not read, is refused here, before SQLite is given
    // it.
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly)) {
        fallarApertura(d, "3051", QStringLiteral("No se puede abrir el archivo '%1': no existe permiso de lectura o "
                                                 "no es un archivo.").arg(d.archivo));
    }
    // 32 bytes are enough: Access writes its signature at offset 4, and SQLite writes its 16-byte
    // magic, with its trailing NUL, at offset 0.
    const QByteArray cabecera = f.read(32);
    if (cabecera.mid(4, 15) == "Standard Jet DB" || cabecera.mid(4, 15) == "Standard ACE DB") {
        fallarApertura(d, "3051", QStringLiteral("El archivo '%1' es una base de datos de Access; este programa trabaja "
                                                 "con bases SQLite.").arg(d.archivo));
    }
    // An empty file passes, since SQLite treats a zero-length file as an empty database.
    if (!cabecera.isEmpty() && !cabecera.startsWith(QByteArray("SQLite format 3\0", 16))) {
        fallarApertura(d, "3051", QStringLiteral("El archivo '%1' no es una base de datos válida.").arg(d.archivo));
    }
}

// A lock is a lock: the file is in use, not damaged.
[[noreturn]] void revisarPrimeraLectura(const DestinoConexion& d, sqlite3* db, int rc) {
    // Extended result codes are on (see abrir), so only the low byte is the primary code. For
    // example, 517 & 0xff = 5, SQLITE_BUSY.
    const int primario = rc & 0xff;
    if (primario == SQLITE_BUSY || primario == SQLITE_LOCKED) {
        const QString texto = QStringLiteral("La base de datos '%1' está en uso: otro proceso la tiene bloqueada. "
                                             "Intente nuevamente en unos momentos.").arg(d.archivo);
        // The native error keeps the full extended code.
        throw FallaMotor(Error(base::errores::NoEspecificado, texto, QLatin1String(d.rutaJet ? "3045" : "HYT00"),
                               rc, kOrigen));
    }
    if (primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT) {
        fallarApertura(d, "3051", QStringLiteral("El archivo '%1' no es una base de datos válida.").arg(d.archivo));
    }
    fallarApertura(d, "3051", QStringLiteral("No se puede leer el archivo '%1': %2")
                                  .arg(d.archivo, QString::fromUtf8(sqlite3_errmsg(db))));
}

// Builds the description of column c. The type comes from the declared type. An expression has
// none, so it gets whatever tipoDeclarado gives for an empty text, and completarTipos fills the
// ones left at 0. Origin and key data exist only for a column read straight from a table.
ColumnaResultado describir(sqlite3* db, sqlite3_stmt* st, int c) {
    ColumnaResultado col;
    col.nombre = QString::fromUtf8(sqlite3_column_name(st, c));
    const char* declarado = sqlite3_column_decltype(st, c);
    const TipoColumna tipo = tipoDeclarado(QString::fromUtf8(declarado ? declarado : ""));
    col.tipo = tipo.ado;
    col.tamanoDefinido = tipo.tamano;
    const char* tabla = sqlite3_column_table_name(st, c);
    const char* origen = sqlite3_column_origin_name(st, c);
    if (!tabla || !origen) return col;
    col.tablaOrigen = QString::fromUtf8(tabla);
    col.columnaOrigen = QString::fromUtf8(origen);
    const char* tipoDecl = nullptr;
    const char* colacion = nullptr;
    int noNulo = 0, clave = 0, autoinc = 0;
    if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(st, c), tabla, origen, &tipoDecl, &colacion,
                                      &noNulo, &clave, &autoinc) == SQLITE_OK) {
        col.esClave = clave != 0;
        // An INTEGER key column counts as an identity as well as an AUTOINCREMENT one. The
        // comparison is exact apart from case, so a column declared "INT" is not counted.
        col.esIdentidad = autoinc != 0 ||
                          (clave != 0 && QString::fromUtf8(tipoDecl ? tipoDecl : "").compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0);
    }
    return col;
}

// Expression columns get their type from the values they produced.
void completarTipos(Resultado& r) {
    for (std::size_t c = 0; c < r.columnas.size(); ++c) {
        ColumnaResultado& col = r.columnas[c];
        // Once a column has a type it keeps it. In a batched read, therefore, the first batch's
        // rows decide the type for all later batches.
        if (col.tipo != 0) continue;
        base::Variante primero;
        // The type is inferred from the first non-null value among the rows held.
        for (const Fila& f : r.filas) {
            if (!f[c].esNulo()) { primero = f[c]; break; }
        }
        const TipoColumna t = tipoInferido(primero);
        col.tipo = t.ado;
        col.tamanoDefinido = t.tamano;
        if (col.tipo != adDBTimeStamp) continue;
        for (Fila& f : r.filas) {
            if (const QString* s = f[c].texto()) {
                // Texts that read as ISO dates become dates. Any other text stays as it is in the
                // date-typed column.
                if (const auto fecha = leerFechaIso(*s)) f[c] = base::Variante(*fecha);
            }
        }
    }
}

// The columns are described once per preparation of the statement: SQLite prepares
// it again when the schema changes, and then they may be others.
// With `porLote`, every `lote` rows go to it and are dropped here.
void leerFilas(sqlite3* db, SentenciaGuardada& s, int rc, Resultado& r, std::size_t lote = 0,
               const PorLote* porLote = nullptr) {
    sqlite3_stmt* st = s.st.get();
    const int n = sqlite3_column_count(st);
    // SQLite raises this counter each time it prepares the statement again. A change means the
    // cached description may no longer match.
    const int preparaciones = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (s.preparaciones != preparaciones || s.columnas.size() != static_cast<std::size_t>(n)) {
        s.columnas.clear();
        for (int c = 0; c < n; ++c) s.columnas.push_back(describir(db, st, c));
        s.preparaciones = preparaciones;
    }
    r.devuelveFilas = true;
    // A copy, so the per-result retyping below never alters the description kept with the
    // statement.
    r.columnas = s.columnas;
    // An expression CONVERT made text is text, whatever it looks like.
    for (int c = 0; c < n && rc == SQLITE_ROW; ++c) {
        ColumnaResultado& col = r.columnas[static_cast<std::size_t>(c)];
        if (col.tipo == 0 && sqlite3_value_subtype(sqlite3_column_value(st, c)) == kSubtipoTexto) {
            col.tipo = adVarWChar;
            col.tamanoDefinido = 255;
        }
    }
    while (rc == SQLITE_ROW) {
        Fila f;
        f.reserve(static_cast<std::size_t>(n));
        try {
            // Each value is read converted to its column's type.
            for (int c = 0; c < n; ++c) f.push_back(leerValor(st, c, r.columnas[static_cast<std::size_t>(c)].tipo));
        } catch (const base::ErrorEjecucion& e) {
            // A stored value the column's type cannot hold (a money value past its range).
            throw FallaMotor(Error(e.numero(), e.descripcion(), QStringLiteral("22003"), 0, kOrigen));
        }
        r.filas.push_back(std::move(f));
        // With lote 500, every 500th row hands the batch over and empties it, so at most 500 rows
        // are held. A lote of 0 or 1 hands the rows over one at a time.
        if (porLote && r.filas.size() >= lote) {
            completarTipos(r);
            (*porLote)(r.columnas, r.filas);
            r.filas.clear();
        }
        rc = sqlite3_step(st);
    }
    // A failure during the read throws; batches already handed over stay delivered.
    if (rc != SQLITE_DONE) throw fallaSqlite(db, rc);
    // Types must be completed before the last batch goes out, as well as for an unbatched result.
    completarTipos(r);
    if (porLote && !r.filas.empty()) {
        (*porLote)(r.columnas, r.filas);
        r.filas.clear();
    }
}

// Only space, tab, CR and LF count. A trailing comment therefore makes a text not "only blanks",
// and such a text is not cached.
bool soloBlancos(const char* desde, const char* hasta) {
    for (; desde < hasta; ++desde) {
        if (*desde != ' ' && *desde != '\t' && *desde != '\r' && *desde != '\n') return false;
    }
    return true;
}

const QString textoSegundaSentencia =
    QStringLiteral("Error de sintaxis (syntax error): el texto tiene más de una sentencia y cada ejecución "
                   "admite una sola");

// Refuses the text, before anything of it runs, when more than blanks, comments and ";"
// follow the first statement.
void revisarRestoDelTexto(sqlite3* db, const char* resto, const char* fin) {
    // Each remaining piece is prepared and finalized at once, without being stepped. A null
    // statement means only blanks or comments were consumed. Any real statement, a parse error, or
    // a piece where no progress is made ends in the refusal.
    while (resto < fin) {
        sqlite3_stmt* crudo = nullptr;
        const char* siguiente = resto;
        const int rc = sqlite3_prepare_v2(db, resto, static_cast<int>(fin - resto), &crudo, &siguiente);
        SentenciaSqlite st(crudo);
        if (rc != SQLITE_OK || st || siguiente == resto) throw fallaSqlite(SQLITE_ERROR, textoSegundaSentencia);
        resto = siguiente;
    }
}

}  // namespace

// The new connection is fully set up before the previous one is closed. A failure anywhere before
// cerrar() therefore throws while the old connection is still in place.
void MotorSqlite::abrir(const DestinoConexion& destino, int segundosEspera) {
    revisarArchivo(destino);
    sqlite3* crudo = nullptr;
    const QByteArray ruta = QDir::toNativeSeparators(destino.archivo).toUtf8();
    // A connection is only ever used from the thread that runs the program: SQLite's own
    // lock around every call of it would guard nothing.
    const int rc = sqlite3_open_v2(ruta.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // sqlite3_open_v2 returns a handle even when it fails; the error message below is read from
    // that handle.
    BaseSqlite db(crudo);
    if (rc != SQLITE_OK) {
        fallarApertura(destino, "3051", QStringLiteral("No se puede abrir el archivo '%1': %2")
                                            .arg(destino.archivo, QString::fromUtf8(sqlite3_errmsg(crudo))));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    if (registrarFunciones(db.get()) != SQLITE_OK) throw fallaSqlite(db.get(), sqlite3_errcode(db.get()));
    // Another client's lock is waited for up to five seconds, or the connection's own wait when shorter.
    sqlite3_busy_timeout(db.get(), segundosEspera > 0 && segundosEspera < 5 ? segundosEspera * 1000 : 5000);
    // A file that is not a database, or one another process holds locked, shows itself on the first read.
    const int prueba = sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
    // This read runs under the plain timeout set just above, since the handler below is not yet
    // installed.
    if (prueba != SQLITE_OK) revisarPrimeraLectura(destino, db.get(), prueba);
    // From now on a lock is waited for in steps, so the user can see the wait and end it.
    sqlite3_busy_handler(db.get(), &MotorSqlite::alEsperarBloqueo, this);
    sqlite3_exec(db.get(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // Only now is the previous connection released, together with its cached statements.
    cerrar();
    asegurarIndicesDeCodigo(db.get());
    indices_.alAbrir(db.get());
    // Every 1000 virtual-machine steps alProgresar is asked. A nonzero answer interrupts the
    // statement with SQLITE_INTERRUPT, which ejecutarUna turns into a timeout.
    sqlite3_progress_handler(db.get(), 1000, &MotorSqlite::alProgresar, this);
    sqlite3_rollback_hook(db.get(), &MotorSqlite::alDeshacer, this);
    db_ = std::move(db);
    espera_ = segundosEspera;
    apertura_ = nuevaApertura();
    archivo_ = destino.archivo;
    struct stat info {};
    if (::stat(QFile::encodeName(archivo_).constData(), &info) == 0) {
        dispositivo_ = static_cast<std::uint64_t>(info.st_dev);
        nodo_ = static_cast<std::uint64_t>(info.st_ino);
    }
    // On a Jet path, or when no database name is given, the file's name without its last extension
    // is used. For example, "empresa.v2.db" gives "empresa.v2".
    nombreBase_ = destino.rutaJet || destino.baseDatos.isEmpty() ? QFileInfo(destino.archivo).completeBaseName()
                                                                 : destino.baseDatos;
}

MotorSqlite::~MotorSqlite() { cerrar(); }

// The prepared statements are finalized before the handle is released, because SQLite will not
// close a connection that still has unfinalized statements.
void MotorSqlite::cerrar() {
    reloj_.invalidate();
    cache_.vaciar();
    consultaVersion_ = SentenciaSqlite();
    consultaMarca_ = SentenciaSqlite();
    iniciar_ = SentenciaSqlite();
    confirmar_ = SentenciaSqlite();
    deshacer_ = SentenciaSqlite();
    indices_.alCerrar(db_.get());
    db_ = BaseSqlite();
    fechas_.reset();
}

// A rollback may undo schema changes. The date schema and the translations that depended on the
// schema are therefore dropped, to be read again.
void MotorSqlite::alDeshacer(void* motor) {
    auto* m = static_cast<MotorSqlite*>(motor);
    m->fechas_.reset();
    m->cache_.olvidarTraduccionesConEsquema();
}

// Prepares the statement on first use and keeps it. On failure it returns null and st stays empty,
// so the next call tries again.
sqlite3_stmt* MotorSqlite::propia(SentenciaSqlite& st, const char* sql) {
    if (!st) {
        sqlite3_stmt* crudo = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &crudo, nullptr) != SQLITE_OK) {
            sqlite3_finalize(crudo);
            return nullptr;
        }
        st = SentenciaSqlite(crudo);
    }
    return st.get();
}

std::optional<int> MotorSqlite::versionEsquema() {
    sqlite3_stmt* st = propia(consultaVersion_, "PRAGMA schema_version");
    if (!st) return std::nullopt;
    std::optional<int> version;
    if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int(st, 0);
    // The reset releases the statement's read of the file.
    sqlite3_reset(st);
    return version;
}

const EsquemaFechas* MotorSqlite::esquemaFechas() {
    const std::optional<int> version = versionEsquema();
    if (!version) return nullptr;
    // The date schema is read again only when schema_version differs from the one it was read at,
    // or after a rollback cleared it.
    if (!fechas_ || *version != versionEsquema_) {
        fechas_ = leerEsquemaFechas(db_.get());
        versionEsquema_ = *version;
    }
    return fechas_ ? &*fechas_ : nullptr;
}

// The file's header counts every commit: the whole database is watched, whatever the
// caller keeps.
std::optional<MarcaCambios> MotorSqlite::marcaCambios(const LoGuardado&) {
    // Inside an open transaction no mark is given.
    if (!db_ || !sqlite3_get_autocommit(db_.get())) return std::nullopt;
    // Both numbers in one statement: one read of the file's header, one lock.
    sqlite3_stmt* st = propia(consultaMarca_, "SELECT d.data_version, s.schema_version "
                                              "FROM pragma_data_version AS d, pragma_schema_version AS s");
    if (!st) return std::nullopt;
    std::optional<MarcaCambios> marca;
    const int rc = sqlite3_step(st);
    esperaBloqueo_.terminar();  // a wait for a lock it met is over
    if (rc == SQLITE_ROW) {
        // data_version moves when another connection commits, total_changes counts this
        // connection's own changes, and schema_version moves on DDL.
        marca = MarcaCambios{apertura_, sqlite3_column_int64(st, 0), sqlite3_total_changes64(db_.get()),
                             sqlite3_column_int(st, 1), {}, {}};
    }
    sqlite3_reset(st);
    return marca;
}

bool MotorSqlite::sigueDisponible() {
    if (!db_) return false;
    struct stat info {};
    if (::stat(QFile::encodeName(archivo_).constData(), &info) != 0) return false;
    // When the path now leads to another file (a different device or inode), or to none at all,
    // the connection counts as gone.
    return static_cast<std::uint64_t>(info.st_dev) == dispositivo_ && static_cast<std::uint64_t>(info.st_ino) == nodo_;
}

// An espera_ of 0 or less means no limit. reloj_ is invalid between statements. For example,
// espera_ 30 interrupts a statement after 30000 ms.
bool MotorSqlite::vencido() const { return espera_ > 0 && reloj_.isValid() && reloj_.elapsed() > espera_ * 1000LL; }

int MotorSqlite::alProgresar(void* motor) { return static_cast<MotorSqlite*>(motor)->vencido() ? 1 : 0; }

// Without a hook a lock is waited for as long as before: the connection's wait when
// shorter than five seconds, else five seconds. With one, for the connection's whole
// wait: the user sees it and may give it up sooner.
int MotorSqlite::alEsperarBloqueo(void* motor, int) {
    auto* m = static_cast<MotorSqlite*>(motor);
    const bool conAviso = esperaBloqueo() != nullptr;
    const qint64 limite = conAviso ? (m->espera_ > 0 ? m->espera_ * 1000LL : -1)
                                   : (m->espera_ > 0 && m->espera_ < 5 ? m->espera_ * 1000LL : 5000);
    if (!m->esperaBloqueo_.seguir()) return 0;
    if (limite >= 0 && m->esperaBloqueo_.transcurrido().count() >= limite) return 0;
    sqlite3_sleep(20);
    return 1;
}

// Fin ends the lock-wait span on every way out. A failure that comes after the user cancelled the
// wait is replaced by HY008, keeping the native error.
template <class F>
auto MotorSqlite::conEspera(F&& f) -> decltype(f()) {
    struct Fin {
        TramoEspera& t;
        ~Fin() { t.terminar(); }
    } fin{esperaBloqueo_};
    try {
        return f();
    } catch (const FallaMotor& falla) {
        if (!esperaBloqueo_.cancelada()) throw;
        throw FallaMotor(Error(base::errores::OperacionCancelada,
                               QStringLiteral("Espera cancelada por el usuario: otro usuario tiene la base de datos "
                                              "bloqueada. No se hizo ningún cambio."),
                               QStringLiteral("HY008"), falla.principal().NativeError(), kOrigen));
    }
}

Resultado MotorSqlite::ejecutar(const QString& sql, const std::vector<base::Variante>& parametros) {
    return conEspera([&] { return ejecutarUna(sql, parametros); });
}

// porLote_ points at a local object. Limpiar clears it on return or on a throw, so no pointer to
// it outlives the call.
void MotorSqlite::recorrer(const QString& sql, std::size_t lote, const PorLote& porLote) {
    // The time a batch takes its receiver does not count against the statement's wait.
    const PorLote entregar = [&](const std::vector<ColumnaResultado>& columnas, std::vector<Fila>& filas) {
        porLote(columnas, filas);
        reloj_.start();
    };
    lote_ = lote;
    porLote_ = &entregar;
    struct Limpiar {
        MotorSqlite* m;
        ~Limpiar() {
            m->porLote_ = nullptr;
            m->lote_ = 0;
        }
    } limpiar{this};
    ejecutar(sql, {});
}

Resultado MotorSqlite::ejecutarUna(const QString& sql, const std::vector<base::Variante>& parametros) {
    reloj_.start();  // reading the schema for date literals counts against the wait too
    // Statements that differ only in their values share a translation and a preparation.
    const std::optional<SentenciaSinValores> sinValores = parametros.empty() ? separarValores(sql, true) : std::nullopt;
    const QString& aTraducir = sinValores ? sinValores->esqueleto : sql;
    const SentenciaConParametros traducida = cache_.traduccion(
        aTraducir,
        [&](CacheSentencias::Dependencia& dependencia) {
            return traducirTsql(aTraducir, [&] {
                const EsquemaFechas* esquema = esquemaFechas();
                dependencia = esquema ? CacheSentencias::Dependencia::Esquema : CacheSentencias::Dependencia::SinEsquema;
                return esquema;
            });
        },
        [this] { return versionEsquema(); });
    std::vector<base::Variante> valores;
    if (sinValores) {
        valores.reserve(traducida.orden.size());
        for (int k : traducida.orden) {
            // A position the translation names but the text did not supply binds as an empty text.
            if (k < 0 || k >= static_cast<int>(sinValores->valores.size())) {
                valores.emplace_back(QString());
                continue;
            }
            const auto u = static_cast<std::size_t>(k);
            // A whole number binds as the integer SQLite would have read from the text.
            if (sinValores->numeros[u]) {
                // For example, the literal 42 binds as the integer 42 rather than the text '42'.
                valores.emplace_back(static_cast<std::int64_t>(sinValores->valores[u].toLongLong()));
            } else {
                valores.emplace_back(sinValores->valores[u]);
            }
        }
    }
    const std::vector<base::Variante>& aEnlazar = sinValores ? valores : parametros;
    const QByteArray& texto = traducida.texto;
    // SQLite reads a statement only up to a NUL: what follows would never be parsed.
    if (texto.contains('\0')) {
        throw fallaSqlite(SQLITE_ERROR, QStringLiteral("Error de sintaxis (syntax error): el texto contiene un "
                                                       "carácter nulo"));
    }
    const char* inicio = texto.constData();
    const char* resto = inicio;
    const char* fin = resto + texto.size();
    Resultado r;
    std::size_t siguienteParametro = 0;
    bool cambio = false;
    long afectados = 0;
    while (resto < fin) {
        // The cache is keyed by the whole text. A hit stands for the whole text, so nothing is
        // left to parse.
        std::shared_ptr<SentenciaGuardada> guardada = resto == inicio ? cache_.buscar(texto) : nullptr;
        if (guardada) {
            resto = fin;
        } else {
            sqlite3_stmt* crudo = nullptr;
            const char* cola = nullptr;
            const int rc = sqlite3_prepare_v2(db_.get(), resto, static_cast<int>(fin - resto), &crudo, &cola);
            SentenciaSqlite st(crudo);
            if (rc != SQLITE_OK) throw fallaSqlite(db_.get(), rc);
            // Only a text that is one statement is kept: its text is the key.
            const bool unica = resto == inicio && soloBlancos(cola, fin);
            resto = cola;
            if (!st) continue;  // blanks or a comment
            // The check runs before the first statement is stepped, so nothing of a text with two
            // statements runs.
            revisarRestoDelTexto(db_.get(), resto, fin);
            guardada = std::make_shared<SentenciaGuardada>();
            guardada->st = std::move(st);
            if (unica) cache_.guardar(texto, guardada);
        }
        UsoSentencia uso(std::move(guardada));
        sqlite3_stmt* st = uso->st.get();
        // Values bind in order of placeholder position. Placeholders beyond the values given stay
        // unbound, which SQLite reads as NULL.
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
            if (siguienteParametro < aEnlazar.size()) enlazar(st, i, aEnlazar[siguienteParametro++]);
        }
        int rc = sqlite3_step(st);
        if (rc == SQLITE_INTERRUPT && vencido()) {
            throw FallaMotor(Error(base::errores::NoEspecificado, QStringLiteral("Tiempo de espera agotado"),
                                   QStringLiteral("HYT00"), rc, kOrigen));
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw fallaSqlite(db_.get(), rc);
        // Only the first statement that returns columns fills the result. A later one is stepped
        // through and its rows are dropped.
        if (sqlite3_column_count(st) > 0 && !r.devuelveFilas) {
            leerFilas(db_.get(), *uso, rc, r, lote_, porLote_);
            continue;
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) throw fallaSqlite(db_.get(), rc);
        // Read-only statements do not count, so afectados is -1 when no statement wrote anything.
        if (!sqlite3_stmt_readonly(st)) {
            cambio = true;
            afectados += sqlite3_changes(db_.get());
        }
    }
    reloj_.invalidate();
    r.afectados = cambio ? afectados : -1;
    return r;
}

// The reset right after the step lets the kept statement release its hold on the file, even when
// the step failed.
void MotorSqlite::ejecutarSimple(SentenciaSqlite& st, const char* sql) {
    conEspera([&] {
        sqlite3_stmt* s = propia(st, sql);
        if (!s) throw fallaSqlite(db_.get(), sqlite3_errcode(db_.get()));
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw fallaSqlite(db_.get(), rc);
    });
}

void MotorSqlite::iniciarTransaccion() { ejecutarSimple(iniciar_, "BEGIN"); }
void MotorSqlite::confirmarTransaccion() { ejecutarSimple(confirmar_, "COMMIT"); }
void MotorSqlite::deshacerTransaccion() { ejecutarSimple(deshacer_, "ROLLBACK"); }

// A write that changes nothing takes the file's write lock (RESERVED): other writers
// wait, readers go on. Done first in the transaction, the wait goes through the hook.
void MotorSqlite::bloquearTabla(const QString& tabla) {
    // The name is checked because it goes into the SQL text as it is.
    if (!nombreTablaSimple(tabla)) {
        throw fallaSqlite(SQLITE_ERROR, QStringLiteral("Nombre de tabla no válido para bloquear: %1").arg(tabla));
    }
    ejecutar(QStringLiteral("DELETE FROM [%1] WHERE 1 = 0").arg(tabla), {});
}

Resultado MotorSqlite::esquema(int tipo, const std::vector<base::Variante>& restricciones) {
    Resultado r = rowsetDeEsquema(tipo, kOrigen);
    // Names starting with "sqlite_" report as SYSTEM TABLE; the ESCAPE '!' makes the "_" literal
    // in that pattern.
    const Resultado objetos = ejecutar(QStringLiteral(
        "SELECT name, CASE WHEN name LIKE 'sqlite!_%' ESCAPE '!' THEN 'SYSTEM TABLE' ELSE upper(type) END "
        "FROM sqlite_schema WHERE type IN ('table', 'view') ORDER BY name"), {});
    const base::Variante catalogo(nombreBase_);
    const base::Variante dueno(QStringLiteral("dbo"));
    if (tipo == adSchemaTables) {
        for (const Fila& o : objetos.filas) {
            // Restriction 2 filters by name; for tables restriction 3 filters by type, and for
            // columns by column name.
            if (!cumpleRestriccion(restricciones, 2, o[0]) || !cumpleRestriccion(restricciones, 3, o[1])) continue;
            r.filas.push_back({catalogo, dueno, o[0], o[1]});
        }
        return r;
    }
    for (const Fila& o : objetos.filas) {
        const QString tabla = o[0].aTexto();
        if (!cumpleRestriccion(restricciones, 2, o[0])) continue;
        const Resultado info = ejecutar(QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value FROM pragma_table_info(?)"),
                                        {base::Variante(tabla)});
        for (const Fila& c : info.filas) {
            if (!cumpleRestriccion(restricciones, 3, c[1])) continue;
            const TipoColumna t = tipoDeclarado(c[2].aTexto());
            const bool texto = t.ado == adChar || t.ado == adVarChar || t.ado == adWChar || t.ado == adVarWChar ||
                               t.ado == adLongVarChar || t.ado == adLongVarWChar;
            // cid is counted from 0, so cid 0 becomes ordinal 1. Nullable is notnull == 0. An
            // unknown type reports as adVarWChar, and a size is given only for text types.
            r.filas.push_back({catalogo, dueno, o[0], c[1], base::Variante(c[0].aEntero() + 1), base::Variante(!c[4].esNulo()),
                               c[4], base::Variante(c[3].aEntero() == 0), base::Variante(t.ado == 0 ? adVarWChar : t.ado),
                               texto ? base::Variante(t.tamano) : base::Variante::nulo()});
        }
    }
    return r;
}

bool MotorSqlite::admite(Capacidad) const { return true; }

// The rowid of this connection's last successful insert.
std::int64_t MotorSqlite::ultimaIdentidad() { return sqlite3_last_insert_rowid(db_.get()); }

QString MotorSqlite::citarIdentificador(const QString& nombre) const {
    QString n = nombre;
    // For example, a"b becomes "a""b".
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString MotorSqlite::propiedad(const QString& nombre) const {
    if (nombre.compare(QLatin1String("Data Source Name"), Qt::CaseInsensitive) == 0) return QDir::toNativeSeparators(archivo_);
    return Motor::propiedad(nombre);
}

// One file is one database: the name is kept for DefaultDatabase and changes nothing else.
void MotorSqlite::usarBase(const QString& nombre) { baseElegida_ = nombre; }

}  // namespace ado
