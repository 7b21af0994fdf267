// The subsidiary-journal report (GeneraAuxiliarSubdiarios) over a journal of N entries
// of about four lines each, with the real progress window offscreen, beside a floor that
// writes the same rows with one set-based statement (window functions) through the
// sqlite3 C API on the same file. Prints both times, the ratio, and checks that both
// wrote the same rows.
//
// Usage: bench_subdiarios [entries...] [--corridas=N] [--sin-indice] [--volcar=FILE] [--demo]
//        (default 1000 10000 100000, 3 runs; --sin-indice drops the index on the trimmed
//        register type, to see the journal scanned once per entry; --volcar writes every
//        row of each size's first run to FILE, to compare two builds byte for byte; with
//        --demo it dumps the demo company's journals instead, and times nothing)
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "accounting/Lbc_Asiento.h"
#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ui/InteraccionQt.h"
#include "session/Sesion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Every row the report and the floor write carries this user. abrirEmpresa logs in with it, and
// suelo deletes earlier rows by it.
const char* const kUsuario = "ADMIN";

// Any failing statement prints SQLite's message and ends the process with status 1.
void ejecutar(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// sqlite3_open creates the file when it is missing. The caller must close the handle.
sqlite3* abrir(const QString& ruta) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(ruta).constData(), &db) != SQLITE_OK) std::exit(1);
    return db;
}

// 400 accounts, and `asientos` entries of the sales journal spread over the twelve
// months of 2026; one entry in ten goes to the general journal instead. Entries take
// 1 to 3 debit and 1 to 4 credit lines (about four in all), so both sides lead.
void cargar(const QString& ruta, int asientos) {
    // The whole load runs in one transaction, so it costs one commit.
    sqlite3* db = abrir(ruta);
    ejecutar(db, "BEGIN");
    ejecutar(db, "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '2026')");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES (?, ?)", -1, &st, nullptr);
    // Builds 400 unique codes from 1..4, 1..10 and a digit 0..9. For example, i = 123 gives
    // "2.3.03" and i = 399 gives "4.10.09".
    for (int i = 0; i < 400; ++i) {
        const QByteArray codigo = QByteArray::number(1 + i / 100) + '.' + QByteArray::number(1 + (i / 10) % 10) + ".0" +
                                  QByteArray::number(i % 10);
        sqlite3_bind_text(st, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, ("Cuenta " + codigo).constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // TC, SUCURSAL and LETRA are fixed for every line. Only the entry's values are bound.
    sqlite3_prepare_v2(db,
                       "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA, "
                       "CUENTA, [DEBE-HABER], Importe, Detalle, TC, SUCURSAL, NUMERO, LETRA, Cabimporte) VALUES "
                       "(2026, ?, ?, ?, ?, ?, ?, ?, ?, ?, '  FC', '0001', ?, 'A', ?)",
                       -1, &st, nullptr);
    // Next entry number per month, indexed 1 to 12, so index 0 goes unused. The two journals keep
    // separate counters, so each numbers its entries from 1 in every month.
    std::vector<int> siguiente(13, 1);
    std::vector<int> siguienteGeneral(13, 1);
    for (int n = 0; n < asientos; ++n) {
        // n = 9 gives month 10, and because 9 % 10 == 9 it goes to the general journal and takes
        // siguienteGeneral[10].
        const int mes = 1 + n % 12;
        const bool general = n % 10 == 9;
        const int numero = general ? siguienteGeneral[mes]++ : siguiente[mes]++;
        const QByteArray fecha = QByteArray("2026-") + QByteArray::number(mes).rightJustified(2, '0') + '-' +
                                 QByteArray::number(1 + n % 28).rightJustified(2, '0') + " 00:00:00";
        // n = 5 gives 1 + 5 % 3 = 3 debit lines and 1 + (5/3) % 4 = 2 credit lines, five lines in
        // all, with the debit side leading.
        const int debe = 1 + n % 3;
        const int haber = 1 + (n / 3) % 4;
        int secuencia = 0;
        for (int i = 0; i < debe + haber; ++i) {
            const bool esDebe = i < debe;
            // Built from the same three ranges as the loaded accounts, so every line's account
            // exists and has a name.
            const QByteArray cuenta = QByteArray::number(1 + (n + i) % 4) + '.' + QByteArray::number(1 + (n * 7 + i) % 10) +
                                      ".0" + QByteArray::number((n + 3 * i) % 10);
            sqlite3_bind_int(st, 1, mes);
            sqlite3_bind_int(st, 2, numero);
            // General entries get an empty TIPO_REG, so only the sales lines match the report's
            // 'VE'.
            sqlite3_bind_text(st, 3, general ? "" : "VE", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 4, ++secuencia);
            sqlite3_bind_text(st, 5, fecha.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, cuenta.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 7, esDebe ? "D" : "H", -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 8, 100.0 + (n % 1000) + i);
            sqlite3_bind_text(st, 9, "Cliente de prueba", -1, SQLITE_STATIC);
            // NUMERO is the entry's running index padded to eight digits, for example 42 becomes
            // "00000042".
            sqlite3_bind_text(st, 10, QByteArray::number(n).rightJustified(8, '0').constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 11, 1000.0 + n % 1000);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    ejecutar(db, "COMMIT");
    sqlite3_close(db);
}

// The floor: the same rows with one statement. Lines of each entry numbered per side in
// account order; the side with more lines (debit on a tie) leads, and its i-th line
// takes the other side's i-th line beside it: one row per (entry, i).
const char* const kSuelo = R"(
INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Mes_Operativo, [numero asiento], Fecha, TC, Sucursal, Numero, Letra,
    Cabimporte, cuenta_D, descripcion_D, importe_D, Concepto, cuenta_H, descripcion_H, importe_H)
WITH asientos AS (
    SELECT DISTINCT PERIODO, MES_OPERATIVO, [NUMERO ASIENTO] FROM MV_ASIENTOS
     WHERE RTRIM(LTRIM(TIPO_REG)) = 'VE' COLLATE NOCASE AND FECHA >= '2026-01-01' AND FECHA <= '2026-12-31 99'),
numeradas AS (
    SELECT l.PERIODO, l.MES_OPERATIVO, l.[NUMERO ASIENTO] AS nro, l.[DEBE-HABER] AS lado, l.FECHA, l.TC, l.SUCURSAL,
           l.NUMERO, l.LETRA, l.Cabimporte, l.CUENTA, IFNULL(c.Descripcion, '') AS nombre, l.Importe, l.Detalle,
           ROW_NUMBER() OVER (PARTITION BY l.PERIODO, l.MES_OPERATIVO, l.[NUMERO ASIENTO], l.[DEBE-HABER]
                              ORDER BY l.CUENTA) AS i,
           SUM(l.[DEBE-HABER] = 'D') OVER (PARTITION BY l.PERIODO, l.MES_OPERATIVO, l.[NUMERO ASIENTO]) AS nd,
           SUM(l.[DEBE-HABER] = 'H') OVER (PARTITION BY l.PERIODO, l.MES_OPERATIVO, l.[NUMERO ASIENTO]) AS nh
      FROM asientos a JOIN MV_ASIENTOS l
        ON RTRIM(LTRIM(l.TIPO_REG)) = 'VE' COLLATE NOCASE AND l.MES_OPERATIVO = a.MES_OPERATIVO
       AND l.[NUMERO ASIENTO] = a.[NUMERO ASIENTO] AND l.PERIODO = a.PERIODO
      LEFT JOIN MA_CUENTAS c ON c.Codigo = l.CUENTA
     WHERE l.[DEBE-HABER] IN ('D', 'H')),
lineas AS (SELECT *, CASE WHEN nd >= nh THEN 'D' ELSE 'H' END AS lider FROM numeradas)
SELECT ?1, PERIODO, MES_OPERATIVO, nro,
       MAX(CASE WHEN lado = lider THEN FECHA END), MAX(CASE WHEN lado = lider THEN TC END),
       MAX(CASE WHEN lado = lider THEN SUCURSAL END), MAX(CASE WHEN lado = lider THEN NUMERO END),
       MAX(CASE WHEN lado = lider THEN LETRA END), MAX(CASE WHEN lado = lider THEN Cabimporte END),
       MAX(CASE WHEN lado = 'D' THEN CUENTA END), MAX(CASE WHEN lado = 'D' THEN nombre END),
       MAX(CASE WHEN lado = 'D' THEN Importe END), MAX(CASE WHEN lado = lider THEN IFNULL(Detalle, '') END),
       MAX(CASE WHEN lado = 'H' THEN CUENTA END), MAX(CASE WHEN lado = 'H' THEN nombre END),
       MAX(CASE WHEN lado = 'H' THEN Importe END)
  FROM lineas
 GROUP BY PERIODO, MES_OPERATIVO, nro, i
 ORDER BY MES_OPERATIVO, nro, PERIODO, i)";

// The timing covers opening the file, deleting this user's earlier rows and writing the new ones.
// Both writes happen in one transaction.
double suelo(const QString& ruta) {
    QElapsedTimer t;
    t.start();
    sqlite3* db = abrir(ruta);
    ejecutar(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    // The user is compared trimmed on both sides, so padding stored in the column still matches.
    sqlite3_prepare_v2(db, "DELETE FROM AUX_SUBDIARIOS WHERE RTRIM(LTRIM(Usuario)) = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, kUsuario, -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, kSuelo, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    // ?1 supplies the user for the first column of every inserted row.
    sqlite3_bind_text(st, 1, kUsuario, -1, SQLITE_STATIC);
    // One step runs the whole INSERT ... SELECT. Anything other than SQLITE_DONE ends the process
    // with SQLite's message.
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_finalize(st);
    ejecutar(db, "COMMIT");
    sqlite3_close(db);
    // Converts nanoseconds to milliseconds, for example 2500000 ns becomes 2.5.
    return t.nsecsElapsed() / 1e6;
}

// The defaults ask for the sales journal over all of 2026, the same window the floor's WHERE
// clause uses. The dates are in dd/mm/yyyy form.
double reporte(const QString& tipo = QStringLiteral("VE"), const QString& desdeFecha = QStringLiteral("01/01/2026"),
               const QString& hasta = QStringLiteral("31/12/2026")) {
    QElapsedTimer t;
    t.start();
    accounting::Lbc_Asiento a;
    QString desde = desdeFecha;
    // Only the Fallido result aborts. Every other result counts as a finished report.
    if (a.GeneraAuxiliarSubdiarios(desde, hasta, tipo) == accounting::FinSubdiario::Fallido) {
        std::fprintf(stderr, "the report failed\n");
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e6;
}

// Every row the report wrote, every column as SQLite's quote() writes it, in the order
// they were written: two builds that wrote the same bytes print the same text.
QByteArray volcado(const QString& ruta) {
    sqlite3* db = abrir(ruta);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM AUX_SUBDIARIOS ORDER BY ID", -1, &st, nullptr);
    QByteArray columnas = "SELECT ";
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // Produces quote("c1") || '|' || quote("c2") and so on. Double quotes keep names with
        // spaces valid, and quote() prints NULL differently from an empty string.
        columnas += (i ? " || '|' || quote(\"" : "quote(\"") + QByteArray(sqlite3_column_name(st, i)) + "\")";
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, columnas + " FROM AUX_SUBDIARIOS ORDER BY ID", -1, &st, nullptr);
    QByteArray r;
    while (sqlite3_step(st) == SQLITE_ROW) r += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + QByteArray("\n");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// Opening, a short write or a failed flush each end the process. main removes the file first, so
// every dump starts from empty.
void agregarAArchivo(const QString& archivo, const QByteArray& texto) {
    QFile f(archivo);
    if (!f.open(QIODevice::Append) || f.write(texto) != texto.size() || !f.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archivo));
        std::exit(1);
    }
}

// Resets the session and the shared DB_Dll before opening, so each size starts with a new
// connection for kUsuario. If the open fails, the process exits with status 1.
void abrirEmpresa(const QString& carpeta, const QString& base) {
    sesion::reiniciarValores();
    sesion::valores().gUsuarioLogeado = QString::fromLatin1(kUsuario);
    data::DB_Dll::reiniciarCompartido();
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = QStringLiteral("sqlite:") + carpeta;
    db.gDBName = base;
    db.gUsuario = QString::fromLatin1(kUsuario);
    db.OpenServerADODB(false, 3, QString(), true, true);
    if (!db.gOpenFlag) std::exit(1);
}

// The demo company: each journal it holds, over all its dates, dumped to `archivo`.
int volcarDemo(const QString& archivo) {
    QTemporaryDir dir;
    QString error;
    if (!empresa::crearBaseDemo(dir.filePath(QStringLiteral("EMPRESA_DEMO.db")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    abrirEmpresa(dir.path(), QStringLiteral("EMPRESA_DEMO"));
    for (const char* tipo : {"VE", "CO", "CB", "PG", ""}) {
        reporte(QString::fromLatin1(tipo), QStringLiteral("01/01/1990"), QStringLiteral("31/12/2099"));
        agregarAArchivo(archivo, QByteArray("-- ") + tipo + '\n' + volcado(dir.filePath(QStringLiteral("EMPRESA_DEMO.db"))));
    }
    // The shared connection is released before dir's destructor removes the folder holding the
    // demo file.
    data::DB_Dll::reiniciarCompartido();
    return 0;
}

// What was written, to compare both runs: rows, amounts, both sides and account names.
QByteArray resumen(const QString& ruta) {
    // Ten aggregates joined into one line, so report and floor compare with a single byte
    // comparison. Rounding the totals to two decimals removes differences that come only from the
    // order of summation.
    sqlite3* db = abrir(ruta);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT COUNT(*), COUNT(cuenta_D), COUNT(cuenta_H), ROUND(TOTAL(importe_D), 2), "
                       "ROUND(TOTAL(importe_H), 2), COUNT(DISTINCT Periodo || '-' || Mes_Operativo || '-' || "
                       "[numero asiento]), SUM(LENGTH(descripcion_D)), SUM(LENGTH(descripcion_H)), "
                       "SUM(LENGTH(Concepto)), ROUND(TOTAL(Cabimporte), 2) FROM AUX_SUBDIARIOS",
                       -1, &st, nullptr);
    QByteArray r;
    if (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            r += reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            r += ' ';
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// Takes the vector by value and sorts the copy. It returns the upper middle element, so {1, 2, 3,
// 4} gives 3. The vector must not be empty, and corridas is at least 1.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // The report's progress window runs on the offscreen platform unless QT_QPA_PLATFORM is
    // already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::InteraccionQt interaccion;
    ui::establecerInteraccion(&interaccion);

    std::vector<int> tamanos;
    int corridas = 3;
    bool sinIndice = false;
    bool demo = false;
    QString volcar;
    // Any argument that is not one of the options is read as a size with toInt, which gives 0 for
    // text that is not a number.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--sin-indice") {
            sinIndice = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a.startsWith("--volcar=")) {
            // mid(9) skips "--volcar=", and mid(11) below skips "--corridas=".
            volcar = QString::fromLocal8Bit(a.mid(9));
        } else if (a.startsWith("--corridas=")) {
            // The run count is clamped to at least 1 so mediana always has a value.
            corridas = std::max(1, a.mid(11).toInt());
        } else {
            tamanos.push_back(a.toInt());
        }
    }
    if (!volcar.isEmpty()) QFile::remove(volcar);
    // --demo without --volcar returns 1 and times nothing.
    if (demo) return volcar.isEmpty() ? 1 : volcarDemo(volcar);
    if (tamanos.empty()) tamanos = {1000, 10000, 100000};

    std::printf("%10s %10s %12s %12s %8s %12s\n", "entries", "lines", "report ms", "floor ms", "ratio",
                "report µs/entry");
    for (const int n : tamanos) {
        // A new folder per size, removed at the end of the iteration together with BANCO.db.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("BANCO.db"));
        QString error;
        if (!empresa::crearEsquema(ruta, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        cargar(ruta, n);
        if (sinIndice) {
            sqlite3* s = abrir(ruta);
            // The load is committed and this handle closed before the report's connection opens.
            ejecutar(s, "DROP INDEX IX_MV_ASIENTOS_Subdiario");
            sqlite3_close(s);
        }
        abrirEmpresa(dir.path(), QStringLiteral("BANCO"));

        std::vector<double> tiempos, suelos;
        QByteArray deReporte, deSuelo;
        // Each run times the report, then the floor, which deletes the report's rows and writes
        // its own. Only the last run's two summaries are compared.
        for (int c = 0; c < corridas; ++c) {
            tiempos.push_back(reporte());
            deReporte = resumen(ruta);
            // The dump is taken only in the first run, straight after the report and before the
            // floor replaces its rows.
            if (c == 0 && !volcar.isEmpty()) {
                agregarAArchivo(volcar, "-- " + QByteArray::number(n) + '\n' + volcado(ruta));
            }
            suelos.push_back(suelo(ruta));
            deSuelo = resumen(ruta);
        }
        // Any difference in the summary line, from row counts to name lengths, ends the program
        // with status 1.
        if (deReporte != deSuelo) {
            std::fprintf(stderr, "different rows:\n  report %s\n  floor  %s\n", deReporte.constData(),
                         deSuelo.constData());
            return 1;
        }
        sqlite3* s = abrir(ruta);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(s, "SELECT COUNT(*) FROM MV_ASIENTOS", -1, &st, nullptr);
        sqlite3_step(st);
        const long lineas = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(s);
        const double r = mediana(tiempos);
        const double f = mediana(suelos);
        // The last column is milliseconds × 1000 / entries, for example 250 ms over 10000 entries
        // gives 25.0 µs.
        std::printf("%10d %10ld %12.1f %12.1f %7.1fx %12.1f\n", n, lineas, r, f, r / f, r * 1000 / n);
        std::fflush(stdout);
        // The shared connection is released before dir's destructor removes the folder.
        data::DB_Dll::reiniciarCompartido();
    }
    return 0;
}
