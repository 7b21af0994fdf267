// The account lookup of the parameter screen over a chart of accounts: the time from
// ConsultaSearch to a shown, painted, filled list, and the time of one keystroke in a
// search box of the filled list (one that finds a row near the end, one that finds none
// and so scans every row). Row limits 1000 and 100000 ("TopConsArt").
//
// Beside each, the floor: the statement the engine runs, straight through the SQLite C
// API on the same file, and the ratio (median of the per-run ratios).
//
// Usage: bench_consulta_cuentas [accounts] [runs]   (default 100000 and 5)
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ui/InteraccionSinUsuario.h"
#include "platform/ui/Interaccion.h"
#include "session/Sesion.h"
#include "suitelib/ClsEntorno.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void ejecutar(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// A chart of `cantidad` accounts, one heading in ten, written straight to the file.
void cargarCuentas(const QString& ruta, int cantidad) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(ruta).constData(), &db) != SQLITE_OK) std::exit(1);
    ejecutar(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO, Nivel) "
                           "VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
    static const char* const kPalabras[] = {"IVA", "Crédito", "Débito", "Fiscal", "Percepción", "Retención",
                                            "Ganancias", "Ingresos", "Brutos", "Compras", "Ventas", "Bancos"};
    for (int i = 1; i <= cantidad; ++i) {
        const QByteArray codigo = QByteArray::number(i).rightJustified(8, '0');
        const QByteArray descripcion = QByteArray(kPalabras[i % 12]) + ' ' + kPalabras[(i / 12) % 12] + ' ' +
                                       QByteArray::number(i);
        sqlite3_bind_text(st, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, descripcion.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, ("A" + codigo).constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, i % 10 == 0 ? 1 : 0);
        sqlite3_bind_int(st, 5, 1 + i % 4);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ejecutar(db, "COMMIT");
    sqlite3_close(db);
}

void fijarTope(const QString& ruta, int tope) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(ruta).constData(), &db) != SQLITE_OK) std::exit(1);
    ejecutar(db, "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TopConsArt'");
    ejecutar(db, QByteArray("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TopConsArt', '" +
                            QByteArray::number(tope) + "')").constData());
    sqlite3_close(db);
}

// The floor: the statement the engine runs (its translation), straight through the
// SQLite C API on the same file, every value copied out as the data layer copies it.
double sentenciaDirecta(const QString& archivo, const QString& sentencia) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::exit(1);
    const QByteArray sql = ado::traducirTsql(sentencia).toUtf8();
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    std::vector<std::vector<QString>> filas;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> fila;
        fila.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            fila.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c)));
        }
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    const double ms = reloj.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

struct Medida {
    double directa = 0;        // the floor: the same statement through the SQLite C API
    double soloSentencia = 0;  // the same statement opened through the data layer alone
    double abrir = 0;        // ConsultaSearch to a shown, painted, filled list
    double teclaHalla = 0;   // one keystroke that finds a row
    double teclaNoHalla = 0; // one keystroke that finds none (every row looked at)
    int filas = 0;
};

Medida medirUnaVez(const QString& archivo) {
    Medida m;
    lookup::Lib_ClsCons3 b;
    b.CampoDevuelto = QStringLiteral("Codigo");
    QElapsedTimer reloj;
    QString sentencia;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<lookup::Lib_FrmCons3*>(QApplication::activeModalWidget());
        if (!d) std::exit(1);
        d->repaint();
        m.abrir = reloj.nsecsElapsed() / 1e6;
        m.filas = d->modelo().cantidadFilas();
        sentencia = d->SQL;
        // The description box holds "Ventas Bancos 9" once the key is typed: the
        // first such row sits late in the list ordered by description.
        QComboBox* caja = d->CmbSearch(d->IndiceColumna(QStringLiteral("Descripcion")) - 1);
        caja->setEditText(QStringLiteral("Ventas Bancos "));
        QElapsedTimer t;
        t.start();
        QTest::keyClick(caja, Qt::Key_9);
        d->repaint();
        m.teclaHalla = t.nsecsElapsed() / 1e6;
        t.restart();
        QTest::keyClick(caja, Qt::Key_Z);
        d->repaint();
        m.teclaNoHalla = t.nsecsElapsed() / 1e6;
        d->reject();
    });
    lookup::Coleccion ninguno;
    QString clave, campo, where = QStringLiteral("TITULO=0"), opcional, defecto;
    bool arbol = false;
    reloj.start();
    b.ConsultaSearch(QStringLiteral("MA_CUENTAS"), ninguno, clave, campo, where, opcional, arbol, defecto);

    // The statement and its floor, one after the other in the same run.
    ado::Recordset rs;
    reloj.restart();
    data::DB_Dll::compartido().AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    m.soloSentencia = reloj.nsecsElapsed() / 1e6;
    data::DB_Dll::compartido().CierraRecordset(rs);
    m.directa = sentenciaDirecta(archivo, sentencia);
    return m;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int cantidad = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int vueltas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    ui::InteraccionSinUsuario silenciosa;
    ui::establecerInteraccion(&silenciosa);
    QTemporaryDir dir;
    suitelib::ClsEntorno::compartido().RutaAplicacion(dir.path());
    const QString archivo = dir.filePath(QStringLiteral("EMPRESA.db"));
    QString error;
    if (!empresa::crearEsquema(archivo, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    cargarCuentas(archivo, cantidad);

    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = QStringLiteral("sqlite:") + dir.path();
    db.gDBName = QStringLiteral("EMPRESA");
    db.gUsuario = QStringLiteral("bench");
    db.OpenServerADODB(false, 3, QString(), false, false);
    if (!db.gOpenFlag) return 1;

    std::printf("accounts: %d, runs: %d (median)\n", cantidad, vueltas);
    std::printf("%-8s %8s %14s %18s %14s %8s %16s %18s\n", "TOP", "rows", "open ms", "(statement alone)", "sqlite3 ms",
                "ratio", "key (found) ms", "key (none) ms");
    for (int tope : {1000, 100000}) {
        fijarTope(archivo, tope);
        std::vector<double> abrir, sentencia, directa, cociente, halla, noHalla;
        int filas = 0;
        for (int i = 0; i < vueltas; ++i) {
            const Medida m = medirUnaVez(archivo);
            abrir.push_back(m.abrir);
            sentencia.push_back(m.soloSentencia);
            directa.push_back(m.directa);
            cociente.push_back(m.soloSentencia / m.directa);
            halla.push_back(m.teclaHalla);
            noHalla.push_back(m.teclaNoHalla);
            filas = m.filas;
        }
        std::printf("%-8d %8d %14.1f %18.1f %14.1f %7.2fx %16.2f %18.2f\n", tope, filas, mediana(abrir),
                    mediana(sentencia), mediana(directa), mediana(cociente), mediana(halla), mediana(noHalla));
    }
    if (silenciosa.mostrados()) std::printf("messages shown: %d\n", silenciosa.mostrados());
    return silenciosa.mostrados() ? 1 : 0;
}
