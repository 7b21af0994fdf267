// The command-line health check of the parameter accounts.
#include "RevisarCuentasCli.h"

#include "data/OcultarClaves.h"
#include "platform/base/ErrorEjecucion.h"
#include "session/LineaComandos.h"
#include "vatparams/RevisionCuentas.h"

namespace revisarcuentas {

namespace {

// The parameter table whose records are read and reviewed; the name is passed to
// HistorialParametros::leerRegistro unchanged.
const QString Tabla = QStringLiteral("Ta_Parfisca");

}  // namespace

QString uso() {
    return QStringLiteral(
        "uso: revisarcuentas \"<línea de sesión>\"\n"
        "  Revisa las cuentas de los parámetros de I.V.A. contra el plan de cuentas: vacías,\n"
        "  inexistentes, títulos, dadas de baja, no imputables (errores), y una misma cuenta en\n"
        "  dos conceptos que deben ser distintos o en un capítulo inesperado (avisos).\n"
        "  Una línea por problema. Salida: 0 sin problemas, 1 algún problema, 2 argumentos,\n"
        "  3 no se pudo abrir o leer la empresa.\n");
}

// The checks run in a fixed order: help, then the shape of the arguments, then opening the
// company, then the review. For example, ["--ayuda"] prints the usage on the output and returns 0;
// ["a", "b"] or ["--x"] print it on the error stream and return 2.
int ejecutar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
    const QString primero = argumentos.value(0);
    if (primero == QLatin1String("--ayuda") || primero == QLatin1String("--help")) {
        salida << uso();
        return SalidaSinProblemas;
    }
    // Exactly one argument is accepted, and it must not look like an option or be blank.
    if (argumentos.size() != 1 || primero.startsWith(QLatin1String("--")) || primero.trimmed().isEmpty()) {
        errores << uso();
        return SalidaUso;
    }
    // The reason filled in by abrirEmpresaDeLinea is printed after the program's prefix, as
    // received.
    if (QString motivo; !sesion::abrirEmpresaDeLinea(primero, &motivo)) {
        errores << "revisarcuentas: " << motivo << '\n';
        return SalidaSinConexion;
    }

    std::vector<vatparams::ProblemaCuenta> problemas;
    try {
        // A read failure in either the parameters or the chart of accounts ends here; its
        // description passes through ocultarClaves before it is printed.
        problemas = vatparams::RevisionCuentas().revisar(vatparams::HistorialParametros::leerRegistro(Tabla));
    } catch (const base::ErrorEjecucion& e) {
        // Nothing printed before: a partial list would read as the whole result.
        errores << "revisarcuentas: no se pudieron leer los parámetros o el plan de cuentas: "
                << data::ocultarClaves(e.descripcion()) << '\n';
        return SalidaSinConexion;
    }
    // The lines are printed only once the whole review has returned. The flush makes them reach
    // the output before the exit code does.
    for (const vatparams::ProblemaCuenta& p : problemas) salida << vatparams::RevisionCuentas::linea(p) << '\n';
    salida.flush();
    // Any problem, whether error or notice, gives exit code 1.
    return problemas.empty() ? SalidaSinProblemas : SalidaConProblemas;
}

}  // namespace revisarcuentas
