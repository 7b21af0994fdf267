// Throw-away databases on the loopback PostgreSQL server of the test run.
#include "BasePostgres.h"

#include "db/BaseServidor.h"
#include "db/GuionesSql.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"

#include <QCoreApplication>
#include <QHash>
#include <QRandomGenerator>

namespace prueba {

namespace {

// Builds the ADO connection text: the MSDASQL provider, then the server part, which textoServidor
// ends with a semicolon, then the database.
QString cadenaDe(const QString& base) {
    return QStringLiteral("Provider=MSDASQL;") + BasePostgres::textoServidor() + QStringLiteral("Database=%1;").arg(base);
}

// The pattern is prefix_pid_random, for example prueba_4321_58213907. The process id separates
// programs running in parallel, and the random part below 100000000 separates databases within one
// program.
QString nombreNuevo(const char* prefijo) {
    return QStringLiteral("%1_%2_%3")
        .arg(QLatin1String(prefijo))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(100000000));
}

}  // namespace

// Each call opens its own connection to the postgres maintenance database. An ErrorEjecucion from
// the open or the execute becomes its description, so callers test for an empty result instead of
// catching.
QString BasePostgres::enMantenimiento(const QString& sql) {
    try {
        ado::Connection cn;
        cn.Open(cadenaDe(QStringLiteral("postgres")));
        cn.Execute(sql);
        return {};
    } catch (const base::ErrorEjecucion& e) {
        return e.descripcion();
    }
}

namespace {

// Without a template, the database is made from template0 in UTF8 with the C locale; with one, it
// is a copy. Both names go into the SQL text as they are, so they must be plain identifiers like
// those nombreNuevo builds.
QString crearBase(const QString& nombre, const QString& plantilla) {
    // Server text in UTF-8; the text columns compare in the dialect's ICU collation.
    return BasePostgres::enMantenimiento(plantilla.isEmpty()
                               ? QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' "
                                                "TEMPLATE template0").arg(nombre)
                               : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nombre, plantilla));
}

}  // namespace

// The server text is split at semicolons, and the part before the first equals sign is compared
// without regard to case. The value is everything after that sign, so a password containing =
// stays whole; for "Server=localhost;Port=5432;", "port" gives "5432". The first match wins.
QString BasePostgres::valorServidor(const char* clave) {
    for (const QString& par : textoServidor().split(u';')) {
        if (par.section(u'=', 0, 0).trimmed().compare(QLatin1String(clave), Qt::CaseInsensitive) == 0) {
            return par.section(u'=', 1).trimmed();
        }
    }
    return {};
}

QString BasePostgres::textoServidor() {
    QString texto = qEnvironmentVariable("PRUEBA_ODBC_POSTGRES");
    // A trailing semicolon is added so cadenaDe can append Database= directly.
    if (!texto.isEmpty() && !texto.endsWith(u';')) texto += u';';
    return texto;
}

// The object ends up in one of two states: motivo_ set with nombre_ empty, or nombre_ and cadena_
// both set. The destructor relies on an empty nombre_ to skip the drop.
BasePostgres::BasePostgres(const QString& plantilla) {
    if (textoServidor().isEmpty()) {
        motivo_ = QStringLiteral("PRUEBA_ODBC_POSTGRES is not set: run the tests with scripts/test.sh, or as "
                                 "scripts/con_postgres.sh ctest ...");
        return;
    }
    const QString nombre = nombreNuevo("prueba");
    const QString error = crearBase(nombre, plantilla);
    if (!error.isEmpty()) {
        motivo_ = QStringLiteral("the PostgreSQL server cannot be reached: ") + error;
        return;
    }
    nombre_ = nombre;
    cadena_ = cadenaDe(nombre);
}

BasePostgres::~BasePostgres() {
    // FORCE ends sessions still connected, so a connection a test left open does not block the
    // drop.
    if (!nombre_.isEmpty()) BasePostgres::enMantenimiento(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre_));
}

// Templates are cached by name in a function-local static, so each is built at most once per
// program. A failure is not cached and is retried on the next call. Without a server the result is
// empty and error is left untouched.
QString crearPlantilla(const QString& nombre, const QStringList& sentencias, QString* error) {
    static QHash<QString, QString> hechas;  // per program: the template's database
    if (const auto it = hechas.constFind(nombre); it != hechas.constEnd()) return *it;
    if (BasePostgres::textoServidor().isEmpty()) return {};
    const QString base = nombreNuevo("plantilla");
    QString falla = crearBase(base, {});
    if (falla.isEmpty()) {
        try {
            ado::Connection cn;
            cn.Open(cadenaDe(base));
            for (const QString& s : sentencias) {
                // falla holds the statement being run, so after an exception the error reads
                // "statement: description".
                falla = s;
                cn.Execute(s);
            }
            falla.clear();
        } catch (const base::ErrorEjecucion& e) {
            falla = falla + QStringLiteral(": ") + e.descripcion();
        }
    }
    if (!falla.isEmpty()) {
        if (error) *error = falla;
        // A template that was only partly filled is dropped so that no copy can be made of it
        // later.
        BasePostgres::enMantenimiento(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
        return {};
    }
    hechas.insert(nombre, base);
    // Dropped when the program ends; the throw-away cluster goes with the run anyway.
    static struct Limpieza {
        ~Limpieza() {
            for (const QString& b : hechas) BasePostgres::enMantenimiento(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b));
        }
    } limpieza;
    return base;
}

// The schema statements come before the demo rows; sentenciasDelGuion splits each script into
// separate statements.
QString plantillaDemo(QString* error) {
    return crearPlantilla(QStringLiteral("demo"),
                          empresa::sentenciasDelGuion(empresa::guionEsquema()) +
                              empresa::sentenciasDelGuion(empresa::guionDemo()),
                          error);
}

// Copies ADMIN's user row and task rows under the UID from the server text, so a session logged in
// as that login has ADMIN's rights. The login goes into the SQL text as it is.
QString loginComoAdmin(const QString& cadena) {
    const QString login = BasePostgres::valorServidor("UID");
    try {
        ado::Connection cn;
        cn.Open(cadena);
        cn.Execute(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, GRUPO, NombreCompleto, Administrador, UNegocio, Activo) "
                                  "SELECT '%1', GRUPO, NombreCompleto, Administrador, UNegocio, Activo FROM TA_USUARIOS "
                                  "WHERE nombre = 'ADMIN'")
                       .arg(login));
        cn.Execute(QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) SELECT '%1', SISTEMA, TAREA FROM "
                                  "TA_TAREAS WHERE USUARIO = 'ADMIN'")
                       .arg(login));
        return {};
    } catch (const base::ErrorEjecucion& e) {
        return e.descripcion();
    }
}

// There are three steps, each stopping at the first error: the shared demo template, a private
// copy of it, then the login's rows. An empty template returns null at once, and error is empty
// only on success.
std::unique_ptr<BasePostgres> empresaDemo(QString& error) {
    const QString plantilla = plantillaDemo(&error);
    if (plantilla.isEmpty()) return nullptr;
    auto base = std::make_unique<BasePostgres>(plantilla);
    error = base->motivoOmision();
    if (error.isEmpty()) error = loginComoAdmin(base->cadena());
    return error.isEmpty() ? std::move(base) : nullptr;
}

}  // namespace prueba
