// sqlado: runs one statement through the ADO layer and prints columns, rows or errors.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Version.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

// One stream over standard output serves every print. It is a function-local static, so it is
// built on first use, and main flushes this same buffer before writing errors.
QTextStream& salida() {
    static QTextStream s(stdout);
    return s;
}

// A null value is printed as the word NULL, so it cannot be confused with an empty text.
QString textoDeValor(const base::Variante& v) {
    if (v.esNulo()) return QStringLiteral("NULL");
    return v.aTexto();
}

// Prints a header of "name (type)" pairs joined by " | ", then one line per row until EOF, then
// the count. Two rows end with "(2 filas)" and one row with "(1 fila)". The field collection is
// taken once, and each value is read again on every pass after MoveNext.
void imprimirFilas(ado::Recordset& rs) {
    QStringList cabecera;
    const ado::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count(); ++i) {
        cabecera << QStringLiteral("%1 (%2)").arg(campos[i].Name()).arg(campos[i].Type());
    }
    salida() << cabecera.join(QStringLiteral(" | ")) << '\n';
    long filas = 0;
    while (!rs.adoEOF()) {
        QStringList valores;
        for (int i = 0; i < campos.Count(); ++i) valores << textoDeValor(campos[i].Value());
        salida() << valores.join(QStringLiteral(" | ")) << '\n';
        ++filas;
        rs.MoveNext();
    }
    salida() << "(" << filas << (filas == 1 ? " fila)" : " filas)") << '\n';
}

void imprimirErrores(const ado::Connection& cn, const base::ErrorEjecucion& e) {
    QTextStream err(stderr);
    // The number is shown in uppercase hexadecimal from its unsigned value; for example,
    // -2147467259 prints as 80004005.
    err << "Error " << QString::number(static_cast<unsigned>(e.numero()), 16).toUpper() << ": " << e.descripcion() << '\n';
    // After the run-time error comes every error the connection's driver reported, each with its
    // SQLState, native code and source.
    const ado::Errors& errores = cn.Errors();
    for (int i = 0; i < errores.Count(); ++i) {
        const ado::Error& x = errores.Item(i);
        err << "  Number " << x.Number() << "  SQLState " << x.SQLState() << "  NativeError " << x.NativeError()
            << "  Source " << x.Source() << "\n  " << x.Description() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QString uso = QStringLiteral("uso: sqlado \"<cadena de conexión>\" \"<sentencia>\"\n");
    if (const auto fin = base::versionOAyuda(argc, argv, "sqlado", uso)) return *fin;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The argument list still holds the program name, so three entries mean a connection string
    // and a statement.
    if (args.size() != 3) {
        QTextStream(stderr) << uso;
        return 2;
    }
    ado::Connection cn;
    try {
        // The cursor location is set before Open, so it applies to this connection.
        cn.setCursorLocation(ado::adUseClient);
        cn.Open(args[1]);
        // Which database answered, so an administrator sees where the string leads.
        const ado::Gestor g = cn.gestor();
        QTextStream(stderr) << "Conectado a " << (g.nombre.isEmpty() ? QStringLiteral("?") : g.nombre) << ' ' << g.version
                            << (g.controlador.isEmpty() ? QString() : QStringLiteral(" (ODBC %1)").arg(g.controlador))
                            << ", base " << cn.DefaultDatabase() << '\n';
        // It may still be asked things, as written; the program itself refuses such a company.
        if (!cn.hablaDialectoSuite()) {
            QTextStream(stderr) << "Atención: " << ado::Connection::avisoSinDialecto(g)
                                << " La sentencia se envía tal como está escrita.\n";
        }
        long afectados = 0;
        // Execute fills afectados for statements that return no rows.
        ado::Recordset rs = cn.Execute(args[2], &afectados);
        // An open recordset means the statement returned rows; otherwise only the affected count
        // is printed.
        if (rs.State() == ado::adStateOpen) {
            imprimirFilas(rs);
        } else {
            salida() << "Filas afectadas: " << afectados << '\n';
        }
    } catch (const base::ErrorEjecucion& e) {
        // Rows already printed reach standard output before the error text reaches standard error.
        salida().flush();
        imprimirErrores(cn, e);
        // The driver manager's answer to a text that is neither a provider string nor a
        // data source it knows; say what a string looks like.
        if (cn.Errors().Count() > 0 && cn.Errors().Item(0).SQLState() == QLatin1String("IM002")) {
            QTextStream(stderr) << "La cadena no nombra un proveedor ni un origen ODBC de odbc.ini; por ejemplo:\n"
                                   "  \"PROVIDER=SQLOLEDB;Server=sqlite:/ruta/carpeta;Database=EMPRESA;\"\n";
        }
        // Exit code 1 means a run-time error, 2 wrong arguments and 0 success.
        return 1;
    }
    return 0;
}
