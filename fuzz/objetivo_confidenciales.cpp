// Fuzz target: no statement a user who is no administrator sends reads a restricted table
// itself. Each input goes through the redirection to the SS_ views and the dialect, and is
// prepared on the demo company file with an authorizer that watches every column read:
// a read of a restricted table that no view or trigger makes is a failure.
#include "data/Sinonimos.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace {

const char* const kRestringidas[] = {"MA_CUENTAS",    "V_TA_DEPOSITO",    "MV_ASIENTOS",
                                     "V_TA_FAMILIAS", "V_TA_CAJAS",       "AC_CUENTASDIARIO",
                                     "AC_CUENTASDIARIO_CCOSTO"};

const char* gSentencia = nullptr;

int autorizar(void*, int accion, const char* tabla, const char*, const char*, const char* vistaODisparador) {
    if (accion != SQLITE_READ || !tabla || vistaODisparador) return SQLITE_OK;
    for (const char* r : kRestringidas) {
        if (sqlite3_stricmp(tabla, r) == 0) {
            std::fprintf(stderr, "restricted table %s read by: %s\n", tabla, gSentencia);
            std::abort();
        }
    }
    return SQLITE_OK;
}

sqlite3* base() {
    static sqlite3* db = [] {
        static QTemporaryDir* carpeta = new QTemporaryDir();
        const QString archivo = carpeta->filePath(QStringLiteral("EMPRESA.db"));
        QString error;
        if (!empresa::crearBaseDemo(archivo, &error)) std::abort();
        sqlite3* d = nullptr;
        if (sqlite3_open_v2(archivo.toUtf8().constData(), &d, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
        if (ado::registrarFunciones(d) != SQLITE_OK) std::abort();
        sqlite3_set_authorizer(d, autorizar, nullptr);
        return d;
    }();
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QString entrada = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    // The marker in front of a name is the program's own way to the real table.
    for (const char* r : kRestringidas) {
        if (entrada.contains(QStringLiteral("@Admin_") + QLatin1String(r), Qt::CaseInsensitive)) return 0;
    }
    sqlite3* db = base();
    for (const bool confidencialidad : {true, false}) {
        QString sql = data::sql::SS_TSinonimos(entrada, false, confidencialidad);
        // With confidentiality off a statement over the entries reads every table as written.
        if (!confidencialidad && sql == data::sql::quitarMarcaAdmin(entrada)) continue;
        const QByteArray texto = ado::traducirTsql(sql).toUtf8();
        gSentencia = texto.constData();
        // Only prepared: the authorizer sees every read while the statement is compiled.
        const char* resto = texto.constData();
        const char* fin = resto + texto.size();
        while (resto && resto < fin) {
            sqlite3_stmt* st = nullptr;
            const char* siguiente = nullptr;
            if (sqlite3_prepare_v2(db, resto, static_cast<int>(fin - resto), &st, &siguiente) != SQLITE_OK) {
                sqlite3_finalize(st);
                break;
            }
            sqlite3_finalize(st);
            if (!siguiente || siguiente == resto) break;
            resto = siguiente;
        }
    }
    return 0;
}
