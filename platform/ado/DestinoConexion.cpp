// Provider resolution: which engine a connection string leads to.
#include "platform/ado/DestinoConexion.h"

#include "platform/ado/CadenaConexion.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/FallaMotor.h"
#include "platform/base/CarpetasPrograma.h"
#include "platform/base/ErrorEjecucion.h"

#include <QDir>

namespace ado {

namespace {

// Every failure raised here carries the source "ADODB.Connection" and native code 0.
const QString kOrigen = QStringLiteral("ADODB.Connection");

// Never returns. It wraps the number, SQL state and text in a FallaMotor, which the connection's
// engine-call wrapper turns into its Errors entry and run-time error.
[[noreturn]] void fallar(int numero, const QString& estado, const QString& texto) {
    throw FallaMotor(Error(numero, texto, estado, 0, kOrigen));
}

bool empiezaCon(const QString& t, const char* prefijo) {
    return t.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

QString carpetaPrograma() { return base::carpetaDatos(); }

// "sqlite" or "sqlite:<folder>": the embedded engine on <folder>/<database>.db.
void destinoSqliteDeServidor(DestinoConexion& d, const QString& servidor, const QString& base) {
    // Drops the six letters "sqlite". So "sqlite:datos" leaves ":datos", then "datos" once the
    // colon is gone, and plain "sqlite" leaves an empty folder, which becomes the program's data
    // folder.
    QString carpeta = servidor.mid(6);
    if (carpeta.startsWith(u':')) carpeta = carpeta.mid(1);
    carpeta = carpeta.trimmed();
    if (carpeta.isEmpty()) carpeta = carpetaPrograma();
    // A relative folder is taken from the program's data folder, so "sqlite:datos" opens under
    // <data folder>/datos.
    if (QDir::isRelativePath(carpeta)) carpeta = QDir(carpetaPrograma()).filePath(carpeta);
    // The folder is settled first, but an empty Database still fails with state 08001 before
    // anything is opened.
    if (base.isEmpty()) {
        fallar(base::errores::NoEspecificado, QStringLiteral("08001"),
               QStringLiteral("La cadena de conexión no indica la base de datos (Database)"));
    }
    // The name comes from the command line or the login dialog: it must not lead outside the folder.
    if (base.contains(u'/') || base.contains(u'\\') || base == QLatin1String(".") || base == QLatin1String("..")) {
        fallar(base::errores::NoEspecificado, QStringLiteral("08001"),
               QStringLiteral("El nombre de base de datos \"%1\" no es válido").arg(base));
    }
    // Only a name that passed the checks gets here: Database=ventas opens <folder>/ventas.db,
    // while "../ventas" was already refused by the '/' test.
    d.motor = TipoMotor::Sqlite;
    d.archivo = QDir(carpeta).filePath(base + QStringLiteral(".db"));
}

bool esServidorSqlite(const QString& servidor) {
    // Either exactly "sqlite" or starting with "sqlite:", ignoring case; "sqlitex" matches neither
    // and goes to ODBC.
    return servidor.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0 || empiezaCon(servidor, "sqlite:");
}

// A pair for the driver manager; a value that would not survive as plain text goes in braces.
QString parOdbc(const QString& clave, const QString& valor) {
    // Braces are used when a value holds ';', starts with '{' or has spaces at either end. Inside
    // braces each '}' is doubled, so "a;b}" becomes key={a;b}}}. A value that needs no braces is
    // passed as it is.
    const bool llaves = valor.contains(u';') || valor.startsWith(u'{') || valor != valor.trimmed();
    if (!llaves) return clave + u'=' + valor;
    return clave + QStringLiteral("={") + QString(valor).replace(u'}', QStringLiteral("}}")) + u'}';
}

}  // namespace

DestinoConexion resolverProveedor(const QString& texto) {
    // The whole text, password included, is kept in cadena; user and password are read whatever
    // the provider turns out to be.
    const CadenaConexion c(texto);
    DestinoConexion d;
    d.cadena = texto;
    d.proveedor = c.valor({"Provider"});
    d.usuario = c.valor({"UId", "User ID", "User"});
    d.clave = c.valor({"Pwd", "Password"});
    const QString& p = d.proveedor;

    // Providers are matched by prefix ignoring case, so versioned names such as "SQLOLEDB.1"
    // count. A Server of "sqlite" or "sqlite:<folder>" sends this provider to the embedded engine
    // instead of ODBC.
    if (empiezaCon(p, "SQLOLEDB") || empiezaCon(p, "SQLNCLI") || empiezaCon(p, "MSOLEDBSQL")) {
        d.servidor = c.valor({"Server", "Data Source", "Address"});
        d.baseDatos = c.valor({"Database", "Initial Catalog"});
        if (esServidorSqlite(d.servidor)) {
            destinoSqliteDeServidor(d, d.servidor, d.baseDatos);
        } else {
            d.motor = TipoMotor::Odbc;
        }
        return d;
    }
    // Oracle goes through ODBC with the oracle flag set; only Data Source is read, so baseDatos
    // stays empty.
    if (empiezaCon(p, "OraOLEDB") || empiezaCon(p, "MSDAORA")) {
        d.motor = TipoMotor::Odbc;
        d.oracle = true;
        d.servidor = c.valor({"Data Source"});
        return d;
    }
    // Jet and ACE strings open a file on the embedded engine; rutaJet makes failures report Jet
    // states. An empty Data Source fails with state 3024, and a relative path is taken from the
    // program's data folder.
    if (empiezaCon(p, "Microsoft.Jet.OLEDB") || empiezaCon(p, "Microsoft.ACE.OLEDB")) {
        d.motor = TipoMotor::Sqlite;
        d.rutaJet = true;
        d.archivo = c.valor({"Data Source"});
        if (d.archivo.isEmpty()) {
            fallar(base::errores::NoEspecificado, QStringLiteral("3024"),
                   QStringLiteral("La cadena de conexión no indica el archivo de base de datos (Data Source)"));
        }
        if (QDir::isRelativePath(d.archivo)) d.archivo = QDir(carpetaPrograma()).filePath(d.archivo);
        return d;
    }
    // With no Provider, or MSDASQL, every pair except Provider is passed on to the driver manager,
    // each quoted again through parOdbc; servidor is read from Server, DSN or Driver.
    if (p.isEmpty() || empiezaCon(p, "MSDASQL")) {
        d.motor = TipoMotor::Odbc;
        QStringList resto;
        for (const auto& [clave, valor] : c.pares()) {
            if (clave.compare(QLatin1String("Provider"), Qt::CaseInsensitive) != 0) resto << parOdbc(clave, valor);
        }
        d.cadenaOdbc = resto.join(u';');
        d.servidor = c.valor({"Server", "DSN", "Driver"});
        return d;
    }
    // Any other provider fails with ProveedorNoEncontrado and state IM002, and the message names
    // the provider as written.
    fallar(errores::ProveedorNoEncontrado, QStringLiteral("IM002"),
           QStringLiteral("No se encuentra el proveedor \"%1\". Puede que no esté instalado correctamente.").arg(p));
}

}  // namespace ado
