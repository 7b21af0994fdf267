// The cost of opening an embedded database with indexes on NOCASE text columns:
// the full rebuild of those indexes (what every open used to do), an open after a
// plain SQLite client wrote (rebuild), an open after only our engine wrote (no
// rebuild), and the close of a session that wrote (it seals the file).
//
// Usage: bench_apertura [rows] [runs]   (default 100000 and 5)
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void ejecutar(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// The plain client, without our collation.
void crudo(const QByteArray& archivo, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(archivo.constData(), &db);
    ejecutar(db, sql);
    sqlite3_close(db);
}

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Median of `veces` timings of medir(), which returns milliseconds.
double mediana(int veces, const std::function<double()>& medir) {
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) t.push_back(medir());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int filas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int veces = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    const QByteArray archivo = dir.filePath(QStringLiteral("empresa.db")).toUtf8();
    const QByteArray crear =
        "CREATE TABLE Articulos (ID integer PRIMARY KEY, Codigo varchar(20) COLLATE NOCASE UNIQUE,"
        " Descripcion varchar(60) COLLATE NOCASE);"
        "CREATE INDEX IX_Articulos_Descripcion ON Articulos (Descripcion);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(filas) + ") "
        "INSERT INTO Articulos SELECT i, 'A' || i, 'Artículo número ' || (i * 7919 % 100003) FROM n;";
    crudo(archivo, crear.constData());
    const QString cadena =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =empresa;UId=sa;Pwd=x;").arg(dir.path());
    int siguiente = filas;

    const double reconstruir = mediana(veces, [&] {
        sqlite3* db = nullptr;
        sqlite3_open(archivo.constData(), &db);
        ado::registrarFunciones(db);
        QElapsedTimer t;
        t.start();
        ejecutar(db, "REINDEX NOCASE");
        const double r = ms(t);
        sqlite3_close(db);
        return r;
    });
    const double trasOtroCliente = mediana(veces, [&] {
        crudo(archivo, QByteArray("INSERT INTO Articulos (Codigo, Descripcion) VALUES ('X" + QByteArray::number(++siguiente) +
                                  "', 'ñandú')").constData());
        QElapsedTimer t;
        t.start();
        ado::Connection cn;
        cn.Open(cadena);
        return ms(t);
    });
    std::vector<double> cierres;
    const double trasNosotros = mediana(veces, [&] {
        QElapsedTimer t;
        t.start();
        ado::Connection cn;
        cn.Open(cadena);
        const double abrir = ms(t);
        cn.Execute(QStringLiteral("INSERT INTO Articulos (Codigo, Descripcion) VALUES ('Y%1', 'Yacaré')").arg(++siguiente));
        t.start();
        cn.Close();
        cierres.push_back(ms(t));
        return abrir;
    });

    std::sort(cierres.begin(), cierres.end());
    std::printf("NOCASE index rows: %d (two indexes), runs: %d, medians in ms\n", filas, veces);
    std::printf("  REINDEX NOCASE with our collation:        %9.2f\n", reconstruir);
    std::printf("  open after a plain client wrote:          %9.2f\n", trasOtroCliente);
    std::printf("  open after only our engine wrote:         %9.2f\n", trasNosotros);
    std::printf("  close of a session that wrote (seals):    %9.2f\n", cierres[cierres.size() / 2]);
    return 0;
}
