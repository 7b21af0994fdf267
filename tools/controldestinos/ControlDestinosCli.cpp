// The command-line target check.
#include "ControlDestinosCli.h"

#include "data/OcultarClaves.h"
#include "platform/base/ErrorEjecucion.h"
#include "session/LineaComandos.h"
#include "vatparams/ControlDestinos.h"

namespace controldestinos {

QString uso() {
    return QStringLiteral(
        "uso: controldestinos \"<línea de sesión>\" [TABLA]\n"
        "  Compara el registro de TABLA (Ta_Parfisca si no se indica) de la empresa con el de cada\n"
        "  punto de venta conectado que lo recibe y con la base del grupo.\n"
        "  Salida: 0 todos iguales, 1 algún destino distinto, 2 argumentos, 3 sin conexión,\n"
        "  4 ninguno distinto pero alguno inalcanzable.\n");
}

int ejecutar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
    const QString primero = argumentos.value(0);
    if (primero == QLatin1String("--ayuda") || primero == QLatin1String("--help")) {
        salida << uso();
        return SalidaIguales;
    }
    // No session line, more than two arguments, or a first argument that looks like an option
    // gives exit 2; help is recognised only as the first argument.
    if (argumentos.isEmpty() || argumentos.size() > 2 || primero.startsWith(QLatin1String("--"))) {
        errores << uso();
        return SalidaUso;
    }
    // Without a second argument the table is Ta_Parfisca; a second argument of only spaces trims
    // to empty and is refused.
    const QString tabla = argumentos.value(1, QStringLiteral("Ta_Parfisca")).trimmed();
    if (tabla.isEmpty()) {
        errores << uso();
        return SalidaUso;
    }
    // A failed open exits 3 with the reason given by the session helper.
    if (QString motivo; !sesion::abrirEmpresaDeLinea(argumentos.first(), &motivo)) {
        errores << "controldestinos: " << motivo << '\n';
        return SalidaSinConexion;
    }

    std::vector<vatparams::EstadoDestino> estados;
    try {
        estados = vatparams::ControlDestinos(tabla).comparar();
    } catch (const base::ErrorEjecucion& e) {
        errores << "controldestinos: no se pudo leer " << tabla << " de la empresa: " << data::ocultarClaves(e.descripcion())
                << '\n';
        return SalidaSinConexion;
    }
    // The report is written and flushed before the exit code is chosen, so it appears whatever the
    // outcome.
    salida << vatparams::ControlDestinos::informe(estados);
    salida.flush();
    // Any differing target gives 1 even when others were unreachable; otherwise any unreachable
    // one gives 4; otherwise 0, also when the list is empty.
    if (vatparams::ControlDestinos::hayDistintos(estados)) return SalidaDistintos;
    for (const vatparams::EstadoDestino& e : estados) {
        if (e.estado == vatparams::EstadoDestino::Estado::Inalcanzable) return SalidaInalcanzables;
    }
    return SalidaIguales;
}

}  // namespace controldestinos
