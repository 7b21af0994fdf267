// Fuzz target: statements in SQL Server's dialect, translated and run by the embedded engine
// on a copy of the demo company database (each inside a transaction that is rolled back).
#include "db/BaseEmpresa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

ado::Connection& conexion() {
    static QTemporaryDir* carpeta = new QTemporaryDir();
    static ado::Connection* cn = [] {
        QString error;
        if (!empresa::crearBaseDemo(carpeta->filePath(QStringLiteral("EMPRESA.db")), &error)) std::abort();
        auto* c = new ado::Connection();
        c->setCommandTimeout(2);
        c->Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =EMPRESA;UId=u;Pwd=p;").arg(carpeta->path()));
        return c;
    }();
    return *cn;
}

// Statements that reach other files are not for a fuzzer to run.
bool tocaArchivos(const QString& sql) {
    for (const char* p : {"ATTACH", "VACUUM", "DETACH", "PRAGMA"}) {
        if (sql.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    if (tocaArchivos(sql)) return 0;
    ado::Connection& cn = conexion();
    try {
        cn.BeginTrans();
    } catch (const base::ErrorEjecucion&) {
        return 0;
    }
    try {
        ado::Recordset rs = cn.Execute(sql);
        if (rs.State() == ado::adStateOpen) {
            for (; !rs.adoEOF(); rs.MoveNext()) {
                for (int i = 0; i < rs.Fields().Count(); ++i) (void)rs.Fields()[i].Value();
            }
        }
    } catch (const base::ErrorEjecucion&) {
    }
    try {
        cn.RollbackTrans();
    } catch (const base::ErrorEjecucion&) {
    }
    return 0;
}
