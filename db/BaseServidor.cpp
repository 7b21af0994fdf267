// Creation of the company database on a database server.
#include "db/BaseServidor.h"

#include "db/GuionesSql.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/base/ErrorEjecucion.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace empresa {

namespace {

bool informar(bool ok, const QString& mensaje, QString* error) {
    if (error) *error = ok ? QString() : mensaje;
    return ok;
}

// The first error of the connection, else the run-time error's text.
QString textoDe(ado::Connection& cn, const base::ErrorEjecucion& e) {
    // Prefers the driver's first error, which carries the server's text, over the generic run-time
    // description.
    return cn.Errors().Count() > 0 ? cn.Errors().Item(0).Description() : e.descripcion();
}

// Replaces the value of every Database= pair and keeps the separator captured as \1. Example:
// "Server=h;Database=ventas;UID=u" with base "postgres" gives "Server=h;Database=postgres;UID=u".
// A text without the pair comes back unchanged.
QString conDatabase(const QString& odbc, const QString& base) {
    static const QRegularExpression par(QStringLiteral(R"((^|;)\s*Database\s*=[^;]*)"), QRegularExpression::CaseInsensitiveOption);
    QString r = odbc;
    r.replace(par, QStringLiteral("\\1Database=") + base);
    return r;
}

QString databaseDe(const QString& odbc) {
    static const QRegularExpression par(QStringLiteral(R"((?:^|;)\s*Database\s*=\s*([^;]*))"), QRegularExpression::CaseInsensitiveOption);
    // The value of the first Database= pair, trimmed, or empty when there is none. Example:
    // "Driver={x}; database = ventas ;UID=u" gives "ventas".
    return par.match(odbc).captured(1).trimmed();
}

// A bare ODBC text goes to the driver manager; a text that names its provider is
// opened as the program opens it.
QString cadenaAdo(const QString& texto) {
    static const QRegularExpression proveedor(QStringLiteral(R"(^\s*Provider\s*=)"), QRegularExpression::CaseInsensitiveOption);
    // Example: "Driver={PostgreSQL Unicode};Server=h" becomes "Provider=MSDASQL;Driver={PostgreSQL
    // Unicode};Server=h", while "Provider=X;..." is passed unchanged.
    return proveedor.match(texto).hasMatch() ? texto : QStringLiteral("Provider=MSDASQL;") + texto;
}

// Opens the database; when the server says it does not exist, creates it from the
// maintenance database with the same login and opens it.
bool abrirOCrear(ado::Connection& cn, const QString& odbc, QString& mensaje) {
    try {
        cn.Open(cadenaAdo(odbc));
        return true;
    } catch (const base::ErrorEjecucion& e) {
        mensaje = textoDe(cn, e);
        // The driver reports a failed login (08001) with the server's message.
        const bool noExiste = (cn.Errors().Count() > 0 && cn.Errors().Item(0).SQLState() == QLatin1String("3D000")) ||
                              mensaje.contains(QStringLiteral("database \"%1\" does not exist").arg(databaseDe(odbc)));
        // Any other failure ends here, with mensaje holding the driver's text.
        if (!noExiste) return false;
    }
    const QString nombre = databaseDe(odbc);
    // The name is pasted into CREATE DATABASE unquoted, so only identifier characters are
    // accepted. "mi-base" is refused before anything is run.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nombre).hasMatch()) {
        mensaje += QStringLiteral(" (una base que se va a crear se nombra con letras, dígitos y _)");
        return false;
    }
    // The new database is created from the "postgres" maintenance database with the same login,
    // and then cn is opened again with the original text.
    ado::Connection mantenimiento;
    try {
        mantenimiento.Open(cadenaAdo(conDatabase(odbc, QStringLiteral("postgres"))));
        mantenimiento.Execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nombre));
        mantenimiento.Close();
        cn.Open(cadenaAdo(odbc));
        return true;
    } catch (const base::ErrorEjecucion& e) {
        // The text comes from the maintenance connection's errors, or from the exception's
        // description when that connection has none.
        mensaje = QStringLiteral("la base %1 no existe y no se pudo crear: %2")
                      .arg(nombre, textoDe(mantenimiento, e));
        return false;
    }
}

// The tables of the connection's current schema, in lower case.
QStringList tablas(ado::Connection& cn) {
    // information_schema.tables lists views as well as tables. Names are lower-cased so they can
    // be compared with "ta_configuracion".
    ado::Recordset rs = cn.Execute(QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"));
    QStringList r;
    for (; !rs.adoEOF(); rs.MoveNext()) r << rs.Fields().Item(0).Value().aTexto().toLower();
    return r;
}

}  // namespace

// Walks the script one character at a time and closes a piece at each ";" outside quotes and
// comments. A line comment is replaced by a newline and a block comment by a space. Example:
// "INSERT INTO t VALUES ('a;b'); -- x\n;" gives the single statement "INSERT INTO t VALUES
// ('a;b')"; the second piece holds only a newline and is dropped.
QStringList sentenciasDelGuion(const QByteArray& guion) {
    const QString s = QString::fromUtf8(guion);
    QStringList r;
    QString actual;
    bool conTexto = false;  // the piece holds more than blanks and comments
    auto cerrar = [&] {
        if (conTexto) r << actual.trimmed();
        actual.clear();
        conTexto = false;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            const qsizetype fin = s.indexOf(u'\n', i);
            // i lands on the newline and the loop's ++i steps past it. With no newline, i becomes
            // size and the scan ends.
            i = fin < 0 ? s.size() : fin;
            actual += u'\n';
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            const qsizetype fin = s.indexOf(QLatin1String("*/"), i + 2);
            // fin + 1 is the closing "/", which the loop's increment passes. An unclosed comment
            // swallows the rest of the script.
            i = fin < 0 ? s.size() : fin + 1;
            actual += u' ';
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar fin = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (; j < s.size(); ++j) {
                if (s[j] != fin) continue;
                // A doubled quote such as '' stays inside the text; "]" is never treated as
                // doubled. An unclosed quote runs to the end, and i = j ends the scan.
                if (fin != u']' && j + 1 < s.size() && s[j + 1] == fin) {  // doubled: part of the text
                    ++j;
                    continue;
                }
                break;
            }
            actual += s.mid(i, j - i + 1);
            conTexto = true;
            i = j;
        } else if (c == u';') {
            cerrar();
        } else {
            actual += c;
            // Blanks alone never make a piece worth keeping.
            conTexto = conTexto || !c.isSpace();
        }
    }
    // Keeps a last statement that has no closing ";".
    cerrar();
    return r;
}

namespace {

// The columns the lookups search by the start of a text: LIKE 'texto%' served by an index.
struct ColumnaBuscada {
    const char* tabla;
    const char* columna;
};
// Each entry gets an index named IX_<tabla>_<columna>_Like, built by ado::indiceLikePostgres
// inside the creation transaction.
constexpr ColumnaBuscada kBuscadas[] = {
    {"MA_CUENTAS", "Codigo"},      {"MA_CUENTAS", "Descripcion"},     {"MA_CUENTAS", "CodigoOpcional"},
    {"VT_CLIENTES", "Codigo"},     {"VT_CLIENTES", "Razon_Social"},   {"VT_PROVEEDORES", "Codigo"},
    {"VT_PROVEEDORES", "Razon_Social"}, {"V_MA_ARTICULOS", "IDARTICULO"}, {"V_MA_ARTICULOS", "Descripcion"},
};

}  // namespace

// The order is: require a Database= name, open the database or create it, require the PostgreSQL
// dialect, check the existing tables, then run the scripts and indexes in one transaction.
bool crearEnServidor(const QString& odbc, const QList<QByteArray>& guiones, QString* error, bool* creada) {
    if (creada) *creada = false;
    if (databaseDe(odbc).isEmpty()) return informar(false, QStringLiteral("el texto de conexión no nombra la base (falta Database=...)"), error);
    ado::Connection cn;
    QString mensaje;
    if (!abrirOCrear(cn, odbc, mensaje)) return informar(false, QStringLiteral("no se pudo abrir la base: ") + mensaje, error);
    // The scripts are rewritten for PostgreSQL; a server with no rules would get them as written.
    if (!cn.hablaDialectoSuite()) return informar(false, ado::Connection::avisoSinDialecto(cn.gestor()), error);
    if (cn.gestor().sistema != ado::SistemaGestor::PostgreSql) {
        return informar(false, QStringLiteral("una empresa se crea en un servidor PostgreSQL; este es %1")
                                   .arg(cn.gestor().nombre), error);
    }
    const QString base = databaseDe(odbc);
    try {
        const QStringList hay = tablas(cn);
        // TA_CONFIGURACION marks a company database, so this counts as success with creada left
        // false.
        if (hay.contains(QLatin1String("ta_configuracion"))) return informar(true, {}, error);
        if (!hay.isEmpty()) {
            return informar(false, QStringLiteral("%1 ya tiene tablas, pero no las de una empresa; quedó como estaba. Indique otra base").arg(base),
                            error);
        }
    } catch (const base::ErrorEjecucion& e) {
        return informar(false, QStringLiteral("no se pudo leer %1: %2").arg(base, textoDe(cn, e)), error);
    }
    // Holds the statement being run, so a failure can show up to 300 of its characters. It is
    // cleared before CommitTrans so a failed commit shows none.
    QString sentencia;
    try {
        cn.BeginTrans();
        for (const QByteArray& guion : guiones) {
            for (const QString& s : sentenciasDelGuion(guion)) {
                sentencia = s;
                cn.Execute(s);
            }
        }
        // The indexes are added only when the first script is the schema script, compared byte for
        // byte.
        if (!guiones.isEmpty() && guiones.front() == guionEsquema()) {
            for (const ColumnaBuscada& b : kBuscadas) {
                const QString tabla = QString::fromLatin1(b.tabla), columna = QString::fromLatin1(b.columna);
                sentencia = ado::indiceLikePostgres(QStringLiteral("IX_%1_%2_Like").arg(tabla, columna), tabla, columna);
                cn.Execute(sentencia);
            }
        }
        sentencia.clear();
        cn.CommitTrans();
    } catch (const base::ErrorEjecucion& e) {
        const QString texto = textoDe(cn, e);
        try {
            // A failed rollback is ignored so that the original error is the one reported.
            cn.RollbackTrans();
        } catch (const base::ErrorEjecucion&) {
        }
        return informar(false,
                        QStringLiteral("no se pudo crear %1: %2%3").arg(base, texto,
                                                                     sentencia.isEmpty() ? QString()
                                                                                         : QStringLiteral("\n  en: ") + sentencia.left(300)),
                        error);
    }
    if (creada) *creada = true;
    return informar(true, {}, error);
}

namespace {

// Runs a statement written by the server from its values (format's %I and %L quote names
// and texts): names keep their letter case, which the dialect would fold, and no value is
// read as SQL.
void enServidor(ado::Connection& cn, const QString& plantilla, const std::vector<base::Variante>& valores) {
    // Example: two values give "SELECT pg_temp.ejecutar_sql(format('<plantilla>', CAST(? AS text),
    // CAST(? AS text)))". This needs the function created at the start of crearUsuariosEnServidor,
    // and plantilla must contain no single quote.
    QString marcas;
    for (std::size_t i = 0; i < valores.size(); ++i) marcas += QStringLiteral(", CAST(? AS text)");
    cn.ejecutar(QStringLiteral("SELECT pg_temp.ejecutar_sql(format('%1'%2))").arg(plantilla, marcas), valores);
}

QStringList columna(ado::Connection& cn, const QString& sql) {
    QStringList r;
    // The first column of every row, as text.
    for (ado::Recordset rs = cn.Execute(sql); !rs.adoEOF(); rs.MoveNext()) r << rs.Fields().Item(0).Value().aTexto();
    return r;
}

}  // namespace

// Reads the active users and the schema's tables and views, then for each user creates or updates
// the login and grants its rights. A failure stops the loop, leaving the users already handled as
// they are.
bool crearUsuariosEnServidor(const QString& odbc, const QHash<QString, QString>& claves, QStringList* informe,
                             QString* error) {
    ado::Connection cn;
    try {
        cn.Open(cadenaAdo(odbc));
    } catch (const base::ErrorEjecucion& e) {
        return informar(false, QStringLiteral("no se pudo abrir la base: ") + textoDe(cn, e), error);
    }
    if (cn.gestor().sistema != ado::SistemaGestor::PostgreSql) {
        return informar(false, QStringLiteral("los usuarios se crean en un servidor PostgreSQL; este es %1").arg(cn.gestor().nombre),
                        error);
    }
    QString usuarioActual;
    try {
        // Each user once, an administrator when any of its rows says so.
        QMap<QString, bool> usuarios;
        // QMap keeps the names sorted, so users are handled and reported in that order; repeated
        // names merge their administrator flag with OR.
        for (ado::Recordset rs = cn.Execute(QStringLiteral("SELECT nombre, Administrador FROM TA_USUARIOS WHERE Activo = 1"));
             !rs.adoEOF(); rs.MoveNext()) {
            const QString nombre = rs.Fields().Item(0).Value().aTexto().trimmed();
            if (nombre.isEmpty()) continue;
            usuarios[nombre] = usuarios.value(nombre) || rs.Fields().Item(1).Value().aEntero() == 1;
        }
        // The temporary function lives only for this session and must exist before any call to
        // enServidor.
        cn.Execute(QStringLiteral("CREATE FUNCTION pg_temp.ejecutar_sql(t text) RETURNS void LANGUAGE plpgsql AS 'BEGIN EXECUTE t; END'"));
        const QStringList tablas = columna(cn, QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() ORDER BY table_name"));
        const QStringList vistasSs = columna(cn, QStringLiteral(
            "SELECT table_name FROM information_schema.views WHERE table_schema = current_schema() "
            "AND table_name LIKE 'ss!_%' ESCAPE '!'"));
        // What the restricted views read is what they stand for: those tables only an administrator reads.
        const QStringList restringidas = columna(cn, QStringLiteral(
            "SELECT DISTINCT table_name FROM information_schema.view_table_usage WHERE view_schema = current_schema() "
            "AND view_name LIKE 'ss!_%' ESCAPE '!'"));
        const QStringList roles = columna(cn, QStringLiteral("SELECT rolname FROM pg_roles"));
        const base::Variante esquema(columna(cn, QStringLiteral("SELECT current_schema()")).value(0));
        const auto esRestringida = [&](const QString& t) { return restringidas.contains(t, Qt::CaseInsensitive); };
        // Used only for the report. Example: with 40 tables and 3 restricted, a user who is no
        // administrator reads "37 de 40".
        const auto cantidadRestringidas = std::count_if(tablas.begin(), tablas.end(), esRestringida);
        for (auto u = usuarios.cbegin(); u != usuarios.cend(); ++u) {
            usuarioActual = u.key();
            const base::Variante nombre(u.key());
            // Compared here, letter case and all: the dialect would compare without it.
            const bool existe = roles.contains(u.key());
            QString linea;
            if (!existe && !claves.contains(u.key())) {
                if (informe) *informe << QStringLiteral("%1: no tiene usuario en el servidor ni clave en la entrada: se omitió").arg(u.key());
                continue;
            }
            if (!existe) {
                enServidor(cn, QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"), {nombre, base::Variante(claves.value(u.key()))});
                linea = QStringLiteral("usuario creado");
            } else if (claves.contains(u.key())) {
                enServidor(cn, QStringLiteral("ALTER ROLE %I LOGIN PASSWORD %L"), {nombre, base::Variante(claves.value(u.key()))});
                linea = QStringLiteral("clave cambiada");
            } else {
                linea = QStringLiteral("usuario conservado");
            }
            // The database granted is the one the connection actually opened.
            enServidor(cn, QStringLiteral("GRANT CONNECT ON DATABASE %I TO %I"), {base::Variante(cn.DefaultDatabase()), nombre});
            enServidor(cn, QStringLiteral("GRANT USAGE ON SCHEMA %I TO %I"), {esquema, nombre});
            // Every table and view of the schema; a user who is no administrator loses the restricted ones again.
            enServidor(cn, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I"), {esquema, nombre});
            // The REVOKE runs after the schema-wide GRANT, so the restricted tables end up closed
            // to users who are not administrators.
            if (!u.value()) {
                for (const QString& t : tablas) {
                    if (esRestringida(t)) enServidor(cn, QStringLiteral("REVOKE ALL ON %I FROM %I"), {base::Variante(t), nombre});
                }
            }
            // Every user, administrator or not, gets USAGE and SELECT on all of the schema's
            // sequences.
            enServidor(cn, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I"), {esquema, nombre});
            if (informe) {
                const qsizetype concedidas = u.value() ? tablas.size() : tablas.size() - cantidadRestringidas;
                *informe << QStringLiteral("%1: %2; %3 (%4 de %5 tablas y vistas%6)")
                                .arg(u.key(), linea, u.value() ? QStringLiteral("administrador") : QStringLiteral("usuario"))
                                .arg(concedidas)
                                .arg(tablas.size())
                                .arg(u.value() ? QString() : QStringLiteral("; ") + vistasSs.join(u' ') + QStringLiteral(" en lugar de las tablas que representan"));
            }
        }
    } catch (const base::ErrorEjecucion& e) {
        // An empty usuarioActual means the failure happened while reading, before any user was
        // handled.
        return informar(false,
                        (usuarioActual.isEmpty() ? QStringLiteral("no se pudieron leer los usuarios: ")
                                                 : QStringLiteral("no se pudo dar a %1 su usuario y sus permisos: ").arg(usuarioActual)) +
                            textoDe(cn, e),
                        error);
    }
    return informar(true, {}, error);
}

bool crearBaseDemoEnServidor(const QString& odbc, QString* error, bool* creada) {
    // The demo database is the schema script followed by the demo script, in one transaction.
    return crearEnServidor(odbc, {guionEsquema(), guionDemo()}, error, creada);
}

bool crearEsquemaEnServidor(const QString& odbc, QString* error, bool* creada) {
    return crearEnServidor(odbc, {guionEsquema()}, error, creada);
}

}  // namespace empresa
