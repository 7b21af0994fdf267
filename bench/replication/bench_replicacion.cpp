// Replication throughput: one ReplicarTabla call per account of a chart of accounts, to
// two connected points of sale and the group database, first as inserts into empty
// targets and then as updates of one column; beside it, the same rows read and written
// straight through the SQLite C API on the same files.
//
// Usage: bench_replicacion [accounts]   (default 10000)
// The files go to a temporary folder under TMPDIR; TMPDIR=/dev/shm measures the code
// rather than the disk's flushes, which each autocommitted statement waits for.
#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Constantes.h"
#include "platform/ui/InteraccionSinUsuario.h"
#include "platform/ui/Interaccion.h"
#include "replication/ModGruposEmp.h"
#include "session/Sesion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One sqlite3 handle.
class Archivo {
public:
    // Opens only a file that already exists, read-write and without SQLITE_OPEN_CREATE, so a wrong
    // path ends the process with status 1 instead of making an empty database. The 5000 ms busy
    // timeout lets a statement wait for a lock that another connection to the same file holds.
    explicit Archivo(const QString& ruta) {
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(ruta));
            std::exit(1);
        }
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Archivo() { sqlite3_close(db_); }
    Archivo(const Archivo&) = delete;
    Archivo& operator=(const Archivo&) = delete;

    // sqlite3_exec runs every statement in the text. On the first failure it prints the SQL and
    // SQLite's message and ends the process with status 1.
    void ejecutar(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(sql), error ? error : "?");
            std::exit(1);
        }
    }
    // Returns column 0 of the first row, or -1 when the statement yields no row. Callers here only
    // ask for count(*), which always yields one row.
    long long entero(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        const long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    }
    // The caller owns the returned statement and must finalize it before this Archivo closes.
    // Directo's destructor does that.
    sqlite3_stmt* preparar(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db_));
            std::exit(1);
        }
        return st;
    }

private:
    sqlite3* db_ = nullptr;
};

// Builds a unique code for every non-negative i. For example, i = 12345 gives 1 + 12345/2000 = 7,
// then (123 % 20) + 1 = 4 padded to "04", then 45 + 1 = 46 padded to "046", so the code is
// "7.04.046".
QString codigoCuenta(int i) {
    return QStringLiteral("%1.%2.%3").arg(1 + i / 2000).arg((i / 100) % 20 + 1, 2, 10, QLatin1Char('0')).arg(i % 100 + 1, 3, 10, QLatin1Char('0'));
}

// Rows per second from a count and nanoseconds, for example 10000 rows in 2e9 ns gives 5000.0. An
// elapsed time of 0 gives 0 rather than dividing by zero.
double porSegundo(int n, qint64 ns) { return ns > 0 ? n * 1e9 / static_cast<double>(ns) : 0.0; }

// Exiting with status 1 makes any failed check show in the process status.
void fallar(const char* texto) {
    std::fprintf(stderr, "%s\n", texto);
    std::exit(1);
}

// The replication's work for one account, written straight: read the source row by its
// key, then one autocommitted statement on each target.
class Directo {
public:
    // Prepares one source read, then one insert and one update per target, in the order the
    // targets are given. The Archivo objects passed in must outlive this object, because their
    // handles are used until the destructor runs.
    Directo(Archivo& empresa, std::vector<Archivo*> destinos) : empresa_(empresa), destinos_(std::move(destinos)) {
        leer_ = empresa_.preparar(
            "SELECT Codigo, Descripcion, CodigoOpcional, TITULO, DADA_DE_BAJA, BIENES, Ajuste, Nivel, Confidencial "
            "FROM MA_CUENTAS WHERE Codigo = ?");
        for (Archivo* d : destinos_) {
            insertar_.push_back(d->preparar(
                "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO, DADA_DE_BAJA, BIENES, Ajuste, "
                "Nivel, Confidencial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            actualizar_.push_back(d->preparar("UPDATE MA_CUENTAS SET Descripcion = ? WHERE Codigo = ?"));
        }
    }
    // Finalizes every statement while the handles are still open. main declares the Archivo
    // objects before Directo, so they are destroyed after it, and sqlite3_close is never left with
    // live statements.
    ~Directo() {
        sqlite3_finalize(leer_);
        for (auto* st : insertar_) sqlite3_finalize(st);
        for (auto* st : actualizar_) sqlite3_finalize(st);
    }

    // The source row's values stay valid only while leer_ sits on that row. So every target is
    // written first, and leer_ is reset after the loop.
    void insertar(const QByteArray& codigo) {
        leerFila(codigo);
        for (sqlite3_stmt* st : insertar_) {
            // Columns 0 to 8 of the SELECT match parameters 1 to 9 of the INSERT, because both
            // list the same nine columns in the same order.
            for (int c = 0; c < 9; ++c) sqlite3_bind_value(st, c + 1, sqlite3_column_value(leer_, c));
            paso(st);
        }
        sqlite3_reset(leer_);
    }
    // Copies only Descripcion (column 1) and matches the target row by its key. An UPDATE that
    // matches no row still finishes with SQLITE_DONE, so this pass relies on the insert pass
    // having created every row.
    void actualizar(const QByteArray& codigo) {
        leerFila(codigo);
        for (sqlite3_stmt* st : actualizar_) {
            sqlite3_bind_value(st, 1, sqlite3_column_value(leer_, 1));
            // SQLITE_TRANSIENT makes SQLite copy the key bytes, so the QByteArray need not outlive
            // the step.
            sqlite3_bind_text(st, 2, codigo.constData(), static_cast<int>(codigo.size()), SQLITE_TRANSIENT);
            paso(st);
        }
        sqlite3_reset(leer_);
    }

private:
    // Leaves leer_ on the matching row for the caller, which must reset it. A missing source row
    // ends the process.
    void leerFila(const QByteArray& codigo) {
        sqlite3_bind_text(leer_, 1, codigo.constData(), static_cast<int>(codigo.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(leer_) != SQLITE_ROW) fallar("source row missing");
    }
    // Resetting after each step lets the same statement be bound and stepped again for the next
    // account. Each call rebinds every parameter it uses.
    static void paso(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) fallar("direct write failed");
        sqlite3_reset(st);
    }

    Archivo& empresa_;
    std::vector<Archivo*> destinos_;
    sqlite3_stmt* leer_ = nullptr;
    // One statement per target, parallel to destinos_. insertar_ and actualizar_ hold the same
    // target at the same index.
    std::vector<sqlite3_stmt*> insertar_;
    std::vector<sqlite3_stmt*> actualizar_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The account count is read with atoi. With no argument it is 10000.
    const int cuentas = argc > 1 ? std::atoi(argv[1]) : 10000;
    // Messages the replication shows go to this non-interactive object, which counts them instead
    // of waiting for an answer. The final exit status depends on that count.
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);

    // The temporary folder and every database in it are removed when dir is destroyed at the end
    // of main.
    QTemporaryDir dir;
    // archivo() maps a base name such as "EMPRESA_PV01" to "<folder>/EMPRESA_PV01.db". These are
    // the same names the configuration rows below give as databases on this server.
    const QString servidor = QStringLiteral("sqlite:") + dir.path();
    auto archivo = [&](const char* base) { return dir.filePath(QLatin1String(base) + QStringLiteral(".db")); };
    if (!empresa::crearEsquema(archivo("EMPRESA"))) fallar("cannot create the company database");
    for (const char* base : {"EMPRESA_PV01", "EMPRESA_PV02", "EMPRESA_GRUPO"})
        if (!empresa::crearBaseDestino(archivo(base))) fallar("cannot create a target database");

    {
        // This handle closes at the end of the block, before DB_Dll opens the same file.
        Archivo e(archivo("EMPRESA"));
        e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, GRUPO, Administrador) VALUES ('ADMIN', 'ADMINISTRADORES', 1)"));
        // QString::arg replaces only the lowest-numbered marker, %1, so the "%20s" inside SQLite's
        // printf is left alone. That printf right-aligns each point-of-sale code in 20 characters.
        e.ejecutar(QStringLiteral(
            "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, DBName, Usuario, Password, CONECTADO) VALUES "
            "(printf('%20s', '1'), 'Sucursal Centro', 'PV01/%1', 'EMPRESA_PV01', '', '', 1),"
            "(printf('%20s', '2'), 'Sucursal Belgrano', 'PV02/%1', 'EMPRESA_PV02', '', '', 1)")
                       .arg(servidor));
        // Configuration for the group replication: MA_CUENTAS is listed between bars, and the
        // group target is EMPRESA_GRUPO on the same server as the company.
        e.ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES ('GRP_Deshabilitado', '0', NULL),"
            "('GRP_Tablas', '', '|MA_CUENTAS|'), ('GRP_Tipos', '111', NULL), ('GRP_Server', '%1', NULL),"
            "('GRP_Base', 'EMPRESA_GRUPO', NULL), ('GRP_User', '', NULL)")
                       .arg(servidor));
        // A single transaction around the load costs one commit instead of one per account.
        e.ejecutar(QStringLiteral("BEGIN"));
        for (int i = 0; i < cuentas; ++i) {
            // For i = 0 the row is '1.01.001', 'Cuenta 0 de la empresa', '100000', TITULO 1.
            // TITULO is 1 for every tenth account and 0 for the rest.
            e.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO, Nivel) "
                                      "VALUES ('%1', 'Cuenta %2 de la empresa', '%3', %4, 4)")
                           .arg(codigoCuenta(i)).arg(i).arg(100000 + i).arg(i % 10 == 0 ? 1 : 0));
        }
        e.ejecutar(QStringLiteral("COMMIT"));
    }

    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = servidor;
    db.gDBName = QStringLiteral("EMPRESA");
    db.gUsuario = QStringLiteral("ADMIN");
    // Opening can fail without throwing, so gOpenFlag is checked before any replication runs.
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
    if (!db.gOpenFlag) fallar("cannot open the company database");

    std::vector<QString> claves;
    // Each key is wrapped in single quotes, for example '1.01.001', and built before timing starts
    // so string work stays out of the measured loop.
    for (int i = 0; i < cuentas; ++i) claves.push_back(u'\'' + codigoCuenta(i) + u'\'');

    QElapsedTimer reloj;
    reloj.start();
    // This first pass runs against targets that the schema step left empty, so each call inserts
    // one account into each of the three targets.
    for (const QString& clave : claves) ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, clave);
    const qint64 nsInsertar = reloj.nsecsElapsed();

    // A temporary handle appends a suffix to every description, outside the timed region. It is
    // closed at the end of the statement.
    Archivo(archivo("EMPRESA")).ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = Descripcion || ' (modificada)'"));
    reloj.restart();
    for (const QString& clave : claves) ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 2, clave);
    const qint64 nsActualizar = reloj.nsecsElapsed();

    // Every target must hold every account in its final form.
    for (const char* base : {"EMPRESA_PV01", "EMPRESA_PV02", "EMPRESA_GRUPO"}) {
        Archivo d(archivo(base));
        if (d.entero("SELECT count(*) FROM MA_CUENTAS WHERE Descripcion LIKE '% (modificada)'") != cuentas)
            fallar("a target did not receive every account");
        d.ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
    }
    // Closes the connection ReplicarTabla used for targets and marks it closed before the direct
    // pass writes to the same files.
    ModGruposEmp::DBDestino().gCnn.Close();
    ModGruposEmp::DBDestino().gOpenFlag = false;

    qint64 nsInsertarDirecto = 0;
    qint64 nsActualizarDirecto = 0;
    {
        // Declared before directo so these handles are destroyed after its statements are
        // finalized.
        Archivo empresaDirecta(archivo("EMPRESA"));
        Archivo pv01(archivo("EMPRESA_PV01"));
        Archivo pv02(archivo("EMPRESA_PV02"));
        Archivo grupo(archivo("EMPRESA_GRUPO"));
        Directo directo(empresaDirecta, {&pv01, &pv02, &grupo});
        std::vector<QByteArray> codigos;
        // The codes are converted to UTF-8 before the timer starts.
        for (int i = 0; i < cuentas; ++i) codigos.push_back(codigoCuenta(i).toUtf8());
        reloj.restart();
        for (const QByteArray& c : codigos) directo.insertar(c);
        nsInsertarDirecto = reloj.nsecsElapsed();
        // A different suffix gives the direct update pass new values to copy. Its results are not
        // checked.
        empresaDirecta.ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = Descripcion || ' otra vez'"));
        reloj.restart();
        for (const QByteArray& c : codigos) directo.actualizar(c);
        nsActualizarDirecto = reloj.nsecsElapsed();
    }

    std::printf("%d accounts, 3 targets (2 points of sale, 1 group), one statement per target per account\n", cuentas);
    std::printf("%-10s %18s %22s %10s\n", "pass", "ReplicarTabla/s", "SQLite C API rows/s", "ratio");
    // The ratio is the replication time over the direct time; for example, 4e9 ns against 1e9 ns
    // prints 4.0x.
    std::printf("%-10s %18.1f %22.1f %9.1fx\n", "insert", porSegundo(cuentas, nsInsertar),
                porSegundo(cuentas, nsInsertarDirecto), static_cast<double>(nsInsertar) / nsInsertarDirecto);
    std::printf("%-10s %18.1f %22.1f %9.1fx\n", "update", porSegundo(cuentas, nsActualizar),
                porSegundo(cuentas, nsActualizarDirecto), static_cast<double>(nsActualizar) / nsActualizarDirecto);
    std::printf("messages shown: %d\n", interaccion.mostrados());
    ui::establecerInteraccion(nullptr);
    // The timings are printed either way, but any message shown during the run makes the exit
    // status 1.
    return interaccion.mostrados() == 0 ? 0 : 1;
}
