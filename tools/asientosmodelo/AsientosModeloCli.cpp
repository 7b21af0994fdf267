// The headless printout of the model entries.
#include "AsientosModeloCli.h"

#include "data/OcultarClaves.h"
#include "platform/base/ErrorEjecucion.h"
#include "session/Configuracion.h"
#include "session/LineaComandos.h"
#include "vatparams/ImpresionAsientosModelo.h"

namespace asientosmodelo {

namespace {

// The parameter table whose stored record supplies the accounts; no argument selects another
// table.
const QString Tabla = QStringLiteral("Ta_Parfisca");

}  // namespace

QString uso() {
    return QStringLiteral(
        "uso: asientosmodelo \"<línea de sesión>\" --pdf=ARCHIVO [--notas-de-credito]\n"
        "  Imprime en ARCHIVO los asientos modelo de los cuatro circuitos (factura de compra, pago,\n"
        "  factura de venta, cobranza) con las cuentas grabadas en los parámetros de I.V.A. y el\n"
        "  comprobante de ejemplo; --notas-de-credito invierte las facturas. No graba nada.\n"
        "  Salida: 0 escrito, 1 no se pudo escribir, 2 argumentos, 3 no se pudo abrir o leer la empresa.\n");
}

// Arguments are read left to right and any rejection returns at once, so a help flag after a bad
// argument is never reached: with ["a", "b", "--ayuda"], the second positional "b" gives exit 2
// before "--ayuda" is seen.
int ejecutar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
    QString linea, pdf;
    bool notas = false;
    // Every rejection writes the usage text to the error output and yields exit 2.
    const auto malUso = [&] {
        errores << uso();
        return SalidaUso;
    };
    for (const QString& a : argumentos) {
        if (a == QLatin1String("--ayuda") || a == QLatin1String("--help")) {
            salida << uso();
            return SalidaEscrito;
        }
        if (a.startsWith(QLatin1String("--pdf="))) {
            // A second --pdf is refused only when the first one named a file; mid(6) drops the six
            // characters of "--pdf=", so a bare "--pdf=" leaves the name empty.
            if (!pdf.isEmpty()) return malUso();
            pdf = a.mid(6);
        } else if (a == QLatin1String("--notas-de-credito")) {
            notas = true;
        } else if (a.startsWith(QLatin1String("--")) || !linea.isEmpty()) {
            return malUso();
        } else {
            linea = a;
        }
    }
    // Both the session line and the file name are required; text made only of spaces counts as
    // missing.
    if (linea.trimmed().isEmpty() || pdf.trimmed().isEmpty()) return malUso();
    if (QString motivo; !sesion::abrirEmpresaDeLinea(linea, &motivo)) {
        errores << "asientosmodelo: " << motivo << '\n';
        return SalidaSinConexion;
    }

    vatparams::EncabezadoModelo encabezado;
    encabezado.notasDeCredito = notas;
    std::vector<vatparams::AsientoModelo> asientos;
    std::vector<vatparams::LineaModelo> anteriores;
    // One try covers reading the record, building the entries and the previous version, the
    // descriptions, and the company name and CUIT, so a run-time error in any of them exits 3 with
    // its description passed through ocultarClaves.
    try {
        const vatparams::RegistroParametros registro = vatparams::HistorialParametros::leerRegistro(Tabla);
        asientos = vatparams::AsientosModelo::armar(registro, vatparams::DatosModelo{}, notas);
        anteriores = vatparams::AsientosModelo::versionAnterior(registro);
        vatparams::AsientosModelo::describir(registro, asientos, anteriores);
        encabezado.empresa = sesion::Cfg(QStringLiteral("nombre")).trimmed();
        encabezado.cuit = sesion::Cfg(QStringLiteral("CUIT")).trimmed();
    } catch (const base::ErrorEjecucion& e) {
        errores << "asientosmodelo: no se pudieron leer los parámetros o el plan de cuentas: "
                << data::ocultarClaves(e.descripcion()) << '\n';
        return SalidaSinConexion;
    }
    QString error;
    // Only a failed print exits 1; the file name is echoed to standard output only after the
    // printout succeeds.
    if (!vatparams::imprimirAsientosModelo(encabezado, asientos, anteriores, pdf, &error)) {
        errores << "asientosmodelo: " << error << '\n';
        return SalidaFallida;
    }
    salida << "PDF: " << pdf << '\n';
    return SalidaEscrito;
}

}  // namespace asientosmodelo
