// The company on a PostgreSQL server, each measure beside the same statements sent with
// the server's own protocol library (libpq, prepared once) on the same server:
//  - Enter validation: the account searched by code, then by alternative code when the
//    code finds none, as the screen sends them (a read-only recordset each); beside it,
//    for reference, libpq sending the same texts unprepared;
//  - the account lookup's TOP 1000 over a chart of `cuentas` accounts, every cell read;
//  - replication of 1,000 accounts (ReplicarTabla) to two points of sale and the group,
//    databases of their own on the same server; the floor is libpq reading the source row
//    and inserting it on each target in a transaction of its own, prepared once, with
//    none of our change checks. For reference, libpq also sends the checks and the
//    look-up on each target word for word (the floor this benchmark used before).
// Prints the time of each and the ratio to libpq (goal: within 2x).
//
// Usage: scripts/con_postgres.sh build-bench/bench/postgres/bench_postgres [cuentas] [replicadas]
// (default 100000 and 1000); the server comes from PRUEBA_ODBC_POSTGRES, as in the tests.
#include "data/DB_Dll.h"
#include "db/BaseServidor.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/odbc/HuellasPostgres.h"
#include "platform/ui/Interaccion.h"
#include "platform/ui/InteraccionSinUsuario.h"
#include "replication/ModGruposEmp.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every failure ends the whole run here with status 1 and the message on standard error, so
// callers never go on after a failed step.
[[noreturn]] void fallar(const QString& texto) {
    std::fprintf(stderr, "bench_postgres: %s\n", qPrintable(texto));
    std::exit(1);
}

// Splits the ODBC text on ';' and compares the part before the first '=' without regard to case;
// everything after that '=' is returned trimmed. For example, "Server=db; Port=5432;" with "port"
// gives "5432". A missing key gives an empty string.
QString valorServidor(const QString& texto, const char* clave) {
    for (const QString& par : texto.split(u';')) {
        if (par.section(u'=', 0, 0).trimmed().compare(QLatin1String(clave), Qt::CaseInsensitive) == 0) {
            return par.section(u'=', 1).trimmed();
        }
    }
    return {};
}

// One libpq connection.
class Pg {
public:
    // Builds a libpq connection string from the ODBC keys Server, Port, UID and PWD plus the
    // database named by `base`; a connection that does not reach CONNECTION_OK stops the run.
    explicit Pg(const QString& odbc, const QString& base) {
        const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
                                    .arg(valorServidor(odbc, "Server"), valorServidor(odbc, "Port"),
                                         valorServidor(odbc, "UID"), valorServidor(odbc, "PWD"), base)
                                    .toUtf8();
        c_ = PQconnectdb(info.constData());
        if (PQstatus(c_) != CONNECTION_OK) fallar(QString::fromUtf8(PQerrorMessage(c_)));
    }
    // Copying is deleted so each connection is finished exactly once, by its one owner.
    ~Pg() { PQfinish(c_); }
    Pg(const Pg&) = delete;
    Pg& operator=(const Pg&) = delete;

    // Sends unprepared text; both a command result and a row result count as success, and the
    // result is cleared since callers need no rows.
    void ejecutar(const QString& sql) {
        PGresult* r = PQexec(c_, sql.toUtf8().constData());
        const ExecStatusType e = PQresultStatus(r);
        if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK) fallar(sql + QStringLiteral(": ") + QString::fromUtf8(PQerrorMessage(c_)));
        PQclear(r);
    }
    // The name is prepared on this connection only, and the server rejects a second statement of
    // the same name on it; that is why vaciarDestinos prepares "cuenta" on a fresh connection each
    // time. Parameter types are left to the server to infer.
    void preparar(const char* nombre, const char* sql, int parametros) {
        PGresult* r = PQprepare(c_, nombre, sql, parametros, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fallar(QString::fromUtf8(PQerrorMessage(c_)));
        PQclear(r);
    }
    // Runs a prepared statement; the result is the caller's to clear.
    PGresult* correr(const char* nombre, const std::vector<const char*>& valores) {
        // Values go as text (no lengths or formats given), and rows come back as text, matching
        // what PQgetvalue readers expect.
        PGresult* r = PQexecPrepared(c_, nombre, static_cast<int>(valores.size()), valores.data(), nullptr, nullptr, 0);
        const ExecStatusType e = PQresultStatus(r);
        if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK) fallar(QString::fromUtf8(PQerrorMessage(c_)));
        return r;
    }

    // Raw handle for the reference measure that sends statement texts with PQexec.
    PGconn* c() { return c_; }

private:
    PGconn* c_ = nullptr;
};

// The statement the ODBC engine sends to learn whether kept tables changed.
QByteArray huellas(const QStringList& filas, const QStringList& columnas) {
    // Registers the tables as one kept set, marks all of them as existing, and takes the ODBC
    // layer's change-check statement as UTF-8 for PQprepare.
    ado::odbc::TablasVigiladas t;
    t.agregar(ado::LoGuardado{filas, columnas});
    t.existentes = t.filas;
    return ado::odbc::sentenciaHuellas(t).toUtf8();
}

// For an even count this takes the upper of the two middle values (index 2 of 4); an empty list
// gives 0.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Median microseconds of `veces` calls.
double medir(int veces, const std::function<void(int)>& f) {
    // Each call is timed alone with a steady clock; the index lets callers alternate inputs
    // between calls.
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        f(i);
        t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count());
    }
    return mediana(t);
}

// The ratio is ours over libpq; a libpq time that is not positive prints 0 instead of dividing by
// it.
void informar(const char* que, double nuestro, double libpq) {
    std::printf("%-34s %12.1f us %12.1f us %8.2fx\n", que, nuestro, libpq, libpq > 0 ? nuestro / libpq : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int cuentas = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Replication copies codes 00000001 up to this count, so it must not exceed `cuentas`;
    // otherwise the source row is missing and the run stops.
    const int replicadas = argc > 2 ? std::atoi(argv[2]) : 1000;
    QString odbc = qEnvironmentVariable("PRUEBA_ODBC_POSTGRES");
    if (odbc.isEmpty()) fallar("PRUEBA_ODBC_POSTGRES is not set: run it as scripts/con_postgres.sh " + QString::fromLocal8Bit(argv[0]));
    // A trailing ';' lets "Database=%1;" be appended as a key pair of its own.
    if (!odbc.endsWith(u';')) odbc += u';';
    // Set before any schema is created or connection opened, so every connection made afterwards
    // sees it.
    qputenv("SUITE_ODBC_SQLSERVER", "PostgreSQL Unicode");
    // Messages are counted instead of shown; any shown message makes the exit status 1.
    ui::InteraccionSinUsuario interaccion;
    ui::establecerInteraccion(&interaccion);

    // The process id keeps database names apart when several runs share one server.
    const QString sufijo = QString::number(QCoreApplication::applicationPid());
    const QString empresaBase = QStringLiteral("bench_empresa_") + sufijo;
    const QStringList destinos{QStringLiteral("bench_pv01_") + sufijo, QStringLiteral("bench_pv02_") + sufijo,
                               QStringLiteral("bench_grupo_") + sufijo};
    for (const QString& b : QStringList{empresaBase} + destinos) {
        QString error;
        if (!empresa::crearEsquemaEnServidor(odbc + QStringLiteral("Database=%1;").arg(b), &error)) fallar(error);
    }
    // Drops are sent from the "postgres" database, because PostgreSQL will not drop the database a
    // session is connected to.
    Pg mantenimiento(odbc, QStringLiteral("postgres"));
    // Declared after `mantenimiento`, so on return it is destroyed first, while that connection is
    // still open.
    struct Limpieza {
        Pg& pg;
        QStringList bases;
        ~Limpieza() {
            // FORCE ends other sessions still connected to the database, so the drop does not fail
            // on them.
            for (const QString& b : bases) pg.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b));
        }
    } limpieza{mantenimiento, QStringList{empresaBase} + destinos};

    const QString usuario = valorServidor(odbc, "UID");
    const QString clave = valorServidor(odbc, "PWD");
    // The data layer takes host and port joined by a comma, for example "localhost,5432".
    const QString servidor = valorServidor(odbc, "Server") + u',' + valorServidor(odbc, "Port");
    {
        // The scope closes this seeding connection before any measure starts.
        Pg e(odbc, empresaBase);
        // Generated accounts: for i = 7 the code is 00000007, the description is "Crédito 7"
        // (PostgreSQL arrays start at 1, so 7 % 6 + 1 = 2), the alternative code is 100000007, and
        // it is not a heading; each i divisible by 10 is a heading.
        e.ejecutar(QStringLiteral(
            "INSERT INTO ma_cuentas (codigo, descripcion, codigoopcional, titulo, nivel) "
            "SELECT lpad(i::text, 8, '0'), (ARRAY['IVA','Crédito','Débito','Fiscal','Percepción','Retención'])[i % 6 + 1] "
            "|| ' ' || i, (100000000 + i)::text, i % 10 = 0, 4 FROM generate_series(1, %1) i").arg(cuentas));
        // These codes cannot clash with the generated ones (eight digits, alternative codes of
        // nine). "110402" matches no code but is the second row's alternative code, which drives
        // the Enter second query.
        e.ejecutar(QStringLiteral("INSERT INTO ma_cuentas (codigo, descripcion, codigoopcional, titulo, nivel) VALUES "
                                  "('1.1.04.01', 'IVA Crédito Fiscal 21%', '110401', false, 4), "
                                  "('1.1.04.02', 'IVA Crédito Fiscal 10,5%', '110402', false, 4)"));
        // Gives the planner statistics on the freshly loaded rows before anything is timed.
        e.ejecutar(QStringLiteral("ANALYZE ma_cuentas"));
        e.ejecutar(QStringLiteral("INSERT INTO ta_usuarios (nombre, grupo, administrador) VALUES ('%1', 'ADMINISTRADORES', 1)")
                       .arg(usuario));
        // Two points of sale, both marked connected, pointing at the first two target databases
        // with the same credentials; codes are padded to 20 with spaces.
        e.ejecutar(QStringLiteral("INSERT INTO v_ta_tpv (codigo, descripcion, server, dbname, usuario, password, conectado) "
                                  "VALUES (lpad('1', 20), 'Sucursal Centro', 'PV01/%1', '%2', '%3', '%4', true), "
                                  "(lpad('2', 20), 'Sucursal Belgrano', 'PV02/%1', '%5', '%3', '%4', true)")
                       .arg(servidor, destinos[0], usuario, clave, destinos[1]));
        // Group settings naming MA_CUENTAS as the replicated table and the third target as the
        // group database.
        e.ejecutar(QStringLiteral("INSERT INTO ta_configuracion (clave, valor, valoraux) VALUES ('GRP_Deshabilitado', '0', NULL), "
                                  "('GRP_Tablas', '', '|MA_CUENTAS|'), ('GRP_Tipos', '111', NULL), ('GRP_Server', '%1', NULL), "
                                  "('GRP_Base', '%2', NULL), ('GRP_User', '%3', NULL), ('GRP_Password', '%4', NULL)")
                       .arg(servidor, destinos[2], usuario, clave));
    }

    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = servidor;
    db.gDBName = empresaBase;
    db.gUsuario = usuario;
    db.gUserPassWord = clave;
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
    if (!db.gOpenFlag) fallar(QStringLiteral("cannot open the company database"));
    ado::Connection& cn = db.gCnn;

    Pg pg(odbc, empresaBase);
    std::printf("PostgreSQL through ODBC and the dialect, beside libpq with prepared statements\n");
    std::printf("%-34s %15s %15s %9s\n", "", "ours", "libpq", "ratio");

    // ---- Enter validation ----
    const int enter = 400;
    // Converts every cell to text but keeps only the last, so the conversion cost is measured
    // without storing rows.
    auto leerTodo = [](ado::Recordset& rs) {
        QString s;
        for (; !rs.adoEOF(); rs.MoveNext()) {
            for (int c = 0; c < rs.Fields().Count(); ++c) s = rs.Fields().Item(c).Value().aTexto();
        }
        return s;
    };
    const double nuestroEnter = medir(enter, [&](int i) {
        const QString codigo = i % 2 ? QStringLiteral("110402") : QStringLiteral("1.1.04.01");
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Codigo = '%1'").arg(codigo), cn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        if (rs.adoEOF()) {
            ado::Recordset opcional;
            opcional.Open(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CodigoOpcional = '%1'").arg(codigo), cn,
                          ado::adOpenForwardOnly, ado::adLockReadOnly);
            if (leerTodo(opcional).isEmpty()) fallar(QStringLiteral("the alternative code found nothing"));
        } else {
            leerTodo(rs);
        }
    });
    // Prepared before the timed loop, so parsing and planning are not part of the libpq measure.
    pg.preparar("por_codigo", "SELECT * FROM ma_cuentas WHERE codigo = $1", 1);
    pg.preparar("por_opcional", "SELECT * FROM ma_cuentas WHERE codigoopcional = $1", 1);
    const double libpqEnter = medir(enter, [&](int i) {
        const QByteArray codigo = i % 2 ? QByteArrayLiteral("110402") : QByteArrayLiteral("1.1.04.01");
        PGresult* r = pg.correr("por_codigo", {codigo.constData()});
        if (PQntuples(r) == 0) {
            PQclear(r);
            r = pg.correr("por_opcional", {codigo.constData()});
        }
        QString s;
        for (int f = 0; f < PQntuples(r); ++f) {
            for (int c = 0; c < PQnfields(r); ++c) s = QString::fromUtf8(PQgetvalue(r, f, c));
        }
        PQclear(r);
    });
    informar("Enter validation", nuestroEnter, libpqEnter);
    // For reference: libpq sending the statement texts, which the server parses and
    // plans every time.
    const double libpqTexto = medir(enter, [&](int i) {
        // The same texts our side sends; PostgreSQL folds the unquoted mixed-case names to lower
        // case, so they reach ma_cuentas.
        const QString codigo = i % 2 ? QStringLiteral("110402") : QStringLiteral("1.1.04.01");
        PGconn* c = pg.c();
        PGresult* r = PQexec(c, QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Codigo = '%1'").arg(codigo).toUtf8().constData());
        if (PQntuples(r) == 0) {
            PQclear(r);
            r = PQexec(c, QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CodigoOpcional = '%1'").arg(codigo).toUtf8().constData());
        }
        QString s;
        for (int f = 0; f < PQntuples(r); ++f) {
            for (int c = 0; c < PQnfields(r); ++c) s = QString::fromUtf8(PQgetvalue(r, f, c));
        }
        PQclear(r);
    });
    std::printf("%-34s %15s %12.1f us\n", "  libpq, texts planned each time", "", libpqTexto);

    // ---- the lookup's TOP 1000 ----
    const int consultas = 20;
    // The T-SQL TOP text goes through our engine; exactly 1000 rows are required. The non-headings
    // are cuentas minus cuentas/10 plus 2, so `cuentas` must be at least 1108 (1108 − 110 + 2 =
    // 1000).
    const double nuestraConsulta = medir(consultas, [&](int) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT TOP 1000 Codigo,Descripcion,CodigoOpcional FROM MA_CUENTAS WHERE  (TITULO=0)  "
                               "ORDER BY Descripcion"),
                cn, ado::adOpenDynamic, ado::adLockReadOnly);
        if (rs.RecordCount() != 1000) fallar(QStringLiteral("the lookup did not read 1000 rows"));
        leerTodo(rs);
    });
    // The libpq equivalent: the boolean is compared with false and TOP becomes LIMIT.
    pg.preparar("consulta",
                "SELECT codigo, descripcion, codigoopcional FROM ma_cuentas WHERE titulo = false "
                "ORDER BY descripcion LIMIT 1000",
                0);
    const double libpqConsulta = medir(consultas, [&](int) {
        PGresult* r = pg.correr("consulta", {});
        QString s;
        for (int f = 0; f < PQntuples(r); ++f) {
            for (int c = 0; c < PQnfields(r); ++c) s = QString::fromUtf8(PQgetvalue(r, f, c));
        }
        PQclear(r);
    });
    informar("lookup TOP 1000 of all accounts", nuestraConsulta, libpqConsulta);

    // ---- replication of `replicadas` accounts ----
    QElapsedTimer reloj;
    reloj.start();
    // One account per call, its key quoted and padded like the generated codes: i = 42 gives
    // '00000042'. The timer covers all calls, in microseconds.
    for (int i = 1; i <= replicadas; ++i) {
        ModGruposEmp::ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1,
                                    u'\'' + QString::number(i).rightJustified(8, u'0') + u'\'');
    }
    const double nuestraReplicacion = static_cast<double>(reloj.nsecsElapsed()) / 1000.0;
    // Each target must hold exactly `replicadas` rows; emptying it afterwards lets the next run
    // insert the same codes without clashing.
    auto vaciarDestinos = [&] {
        for (const QString& d : destinos) {
            Pg destino(odbc, d);
            destino.preparar("cuenta", "SELECT count(*) FROM ma_cuentas", 0);
            PGresult* n = destino.correr("cuenta", {});
            if (QByteArray(PQgetvalue(n, 0, 0)).toInt() != replicadas) fallar(d + QStringLiteral(" did not get every account"));
            PQclear(n);
            destino.ejecutar(QStringLiteral("DELETE FROM ma_cuentas"));
        }
    };
    vaciarDestinos();
    // Nine columns; the copy loop and the nine placeholders of "alta" must stay in step with this
    // list.
    const char* const columnas = "codigo, descripcion, codigoopcional, titulo, dada_de_baja, bienes, ajuste, nivel, confidencial";
    pg.preparar("fuente", QByteArray("SELECT ").append(columnas).append(" FROM ma_cuentas WHERE codigo = $1").constData(), 1);
    // For reference only: the change checks a replication sends, word for word (the
    // company's settings and points of sale, each target's users and columns). They are
    // our own design, not part of the floor.
    pg.preparar("marca", huellas({QStringLiteral("TA_CONFIGURACION"), QStringLiteral("V_TA_TPV")}, {}).constData(), 0);
    // One connection per target, all statements prepared before timing, so the loop pays only
    // execution round trips.
    std::vector<std::unique_ptr<Pg>> pgDestinos;
    for (const QString& d : destinos) {
        pgDestinos.push_back(std::make_unique<Pg>(odbc, d));
        pgDestinos.back()->preparar(
            "alta", QByteArray("INSERT INTO ma_cuentas (").append(columnas).append(") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)").constData(), 9);
        pgDestinos.back()->preparar("existe", "SELECT * FROM ma_cuentas WHERE codigo = $1", 1);
        // BEGIN and COMMIT are prepared too, so every round trip in the loop is a prepared
        // execution.
        pgDestinos.back()->preparar("empezar", "BEGIN", 0);
        pgDestinos.back()->preparar("confirmar", "COMMIT", 0);
        pgDestinos.back()->preparar("marca", huellas({QStringLiteral("TA_USUARIOS")}, {QStringLiteral("MA_CUENTAS")}).constData(), 0);
    }
    // The floor: the source row read, then on each target one transaction that inserts
    // it. With `comoAntes`, also the change checks and the look-up of the row on each
    // target that the earlier floor sent (kept for reference).
    auto replicarConLibpq = [&](bool comoAntes) {
        reloj.restart();
        for (int i = 1; i <= replicadas; ++i) {
            const QByteArray codigo = QByteArray::number(i).rightJustified(8, '0');
            // Only the reference run adds the company's change check before each source read.
            if (comoAntes) PQclear(pg.correr("marca", {}));
            PGresult* f = pg.correr("fuente", {codigo.constData()});
            if (PQntuples(f) != 1) fallar(QStringLiteral("source row missing"));
            std::vector<const char*> valores;
            // A NULL cell is passed as a null pointer so libpq sends SQL NULL; the values point
            // into `f`, which is therefore cleared only after every target has inserted.
            for (int c = 0; c < 9; ++c) valores.push_back(PQgetisnull(f, 0, c) ? nullptr : PQgetvalue(f, 0, c));
            for (auto& d : pgDestinos) {
                if (comoAntes) PQclear(d->correr("marca", {}));
                PQclear(d->correr("empezar", {}));
                if (comoAntes) {
                    PGresult* e = d->correr("existe", {codigo.constData()});
                    // The reference run expects each target empty, which holds because
                    // vaciarDestinos ran just before it.
                    if (PQntuples(e) != 0) fallar(QStringLiteral("the target already has the account"));
                    PQclear(e);
                }
                PQclear(d->correr("alta", valores));
                PQclear(d->correr("confirmar", {}));
            }
            PQclear(f);
        }
        return static_cast<double>(reloj.nsecsElapsed()) / 1000.0;
    };
    const double libpqReplicacion = replicarConLibpq(false);
    vaciarDestinos();
    // Targets are emptied between the two libpq runs; after this one they are left full, and they
    // are dropped on return.
    const double libpqComoAntes = replicarConLibpq(true);
    std::printf("%-34s %12.1f ms %12.1f ms %8.2fx\n", QStringLiteral("replication of %1 accounts").arg(replicadas).toUtf8().constData(),
                nuestraReplicacion / 1000.0, libpqReplicacion / 1000.0,
                libpqReplicacion > 0 ? nuestraReplicacion / libpqReplicacion : 0.0);
    std::printf("%-34s %15s %12.1f ms %8.2fx\n", "  libpq with our checks (old floor)", "", libpqComoAntes / 1000.0,
                libpqComoAntes > 0 ? nuestraReplicacion / libpqComoAntes : 0.0);
    std::printf("  before: replication 1,419 ms against a floor of 245 ms, 5.2x\n");
    // The two hand-written accounts are counted on top of the generated ones.
    std::printf("%d accounts in the chart; messages shown: %d\n", cuentas + 2, interaccion.mostrados());

    // Closes the replication target, the remote session and the company connection before
    // returning, so no connection of ours remains when Limpieza drops the databases.
    for (data::DB_Dll* d : {&ModGruposEmp::DBDestino(), &sesion::baseRemota(), &db}) {
        if (d->gCnn.State() != ado::adStateClosed) d->gCnn.Close();
        d->gOpenFlag = false;
    }
    // Clears the pointer to the local interaction before it is destroyed on return.
    ui::establecerInteraccion(nullptr);
    return interaccion.mostrados() == 0 ? 0 : 1;
}
