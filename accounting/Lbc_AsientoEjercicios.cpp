// Lbc_Asiento: fiscal years and periods, adjustment entry and operating dates.
#include "accounting/Lbc_Asiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "accounting/SentenciasAsiento.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "session/Configuracion.h"
#include "suitelib/ClsUtil.h"

namespace accounting {

using namespace detalle;

namespace {

// QChar(13) splits the message into two lines. EjercicioRango and ValidaEstadoPeriodoActual both
// show it.
const QString SinEjercicios = QStringLiteral("No se han creado Ejercicios!!!") + QChar(13) +
                              QStringLiteral("Para crear un Ejercicio debe hacerlo desde la configuración del sistema");

// True when the flag is set; Null reads as not set.
bool marcado(const base::Variante& bandera) { return !bandera.esNulo() && bandera.aLogico(); }

// Fecha Desde <= fecha <= fecha hasta of the current row.
bool dentroDelEjercicio(const ado::Recordset& rs, const QDateTime& fecha) {
    // Inclusive at both ends and compares full date-times. A "fecha hasta" stored at midnight
    // leaves out later hours of that day.
    return aFecha(rs.Fields()["Fecha Desde"].Value()) <= fecha && fecha <= aFecha(rs.Fields()["fecha hasta"].Value());
}

}  // namespace

// The outputs are reset first, so no row leaves empty texts and 0. There is no handler, and only
// the first row returned is read.
void Lbc_Asiento::UltimoAjuste(QString& Fecha, QString& Periodo, base::Variante& NroAsiento) {
    Fecha.clear();
    Periodo.clear();
    NroAsiento = base::Variante(0);
    ado::Recordset rs;
    abrir(sentencias::ultimoAjuste(PeriodoActual), rs, Cursor::Actualizable);
    if (!rs.adoEOF()) {
        // Fecha is written as dd/MM/yyyy. Periodo is taken from Ajuste_Hasta as text.
        Fecha = textoFecha(aFecha(rs.Fields()["Fecha"].Value()));
        Periodo = rs.Fields()["Ajuste_Hasta"].Value().aTexto();
        NroAsiento = rs.Fields()["numero asiento"].Value();
    }
    cerrar(rs);
}

// An absent Periodo falls back to PeriodoActual. With no matching year, both outputs stay empty
// and SinEjercicios is shown.
void Lbc_Asiento::EjercicioRango(QString& FhDesde, QString& FhHasta, const Opcional& Periodo) {
    const base::Variante periodo = Periodo ? *Periodo : base::Variante(static_cast<int>(PeriodoActual));
    FhDesde.clear();
    FhHasta.clear();
    ado::Recordset rs;
    abrir(sentencias::ejercicio(periodo), rs, Cursor::Actualizable);
    if (rs.adoEOF()) {
        cerrar(rs);
        ui::mensaje(SinEjercicios, ui::estilo::SoloAceptar);
        return;
    }
    FhDesde = textoFecha(aFecha(rs.Fields()["Fecha Desde"].Value()));
    FhHasta = textoFecha(aFecha(rs.Fields()["fecha hasta"].Value()));
    cerrar(rs);
}

// Each terminar sets the result and ends the steps. The order of checks is: no years at all gives
// false; a year missing from the table gives true; closed, cancelled or both give false with a
// message; the first year gives true; otherwise the previous row decides. A handled failure gives
// false.
bool Lbc_Asiento::ValidaEstadoPeriodoActual(QString& Mensaje, base::Variante* lCierre, base::Variante* lCancelacion,
                                            base::Variante* lNoCreado, const QString& Periodo) {
    bool resultado = false;
    bool cerrado = false;
    bool cancelado = false;
    ado::Recordset rs;
    auto terminar = [&](bool valor) {
        resultado = valor;
        base::salirDePasos();
    };
    const bool falla = conManejadorEstandar(
        QStringLiteral("ValidaEstadoPeriodoActual"),
        {
            [&] {
                // Changes PeriodoActual on the object for every later call. "2024.5" gives 2024,
                // and "abc" raises, which the handler turns into false.
                if (!Periodo.isEmpty()) PeriodoActual = aEnteroCorto(base::Variante(Periodo));
            },
            [&] { abrir(sentencias::ejercicios(), rs, Cursor::Actualizable); },
            [&] {
                // Both BOF and EOF at once means the table is empty.
                if (!(rs.BOF() && rs.adoEOF())) return;
                Mensaje = SinEjercicios;
                if (lNoCreado) *lNoCreado = base::Variante(true);
                terminar(false);
            },
            [&] {
                // Linear search on the numeric value of Periodo, starting from the first row.
                rs.MoveFirst();
                while (!rs.adoEOF() && aNumero(rs.Fields()["Periodo"].Value()) != PeriodoActual) rs.MoveNext();
                // A fiscal year missing from the table is not refused.
                if (rs.adoEOF()) terminar(true);
            },
            [&] {
                // The raw values are handed back before any check, so null flags reach the caller
                // as null.
                if (lCierre) *lCierre = rs.Fields()["Cerrado"].Value();
                if (lCancelacion) *lCancelacion = rs.Fields()["Cancelacion"].Value();
            },
            [&] {
                cerrado = marcado(rs.Fields()["Cerrado"].Value());
                cancelado = marcado(rs.Fields()["Cancelacion"].Value());
            },
            [&] {
                // The combined case is tested before the single ones. Otherwise the closed-only
                // message would be reported and the cancellation never mentioned.
                if (!(cerrado && cancelado)) return;
                Mensaje = QStringLiteral("El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de "
                                         "resultados");
                terminar(false);
            },
            [&] {
                if (!cerrado) return;
                Mensaje = QStringLiteral("El Periodo tiene realizado el Cierre de libros contables ");
                terminar(false);
            },
            [&] {
                if (!cancelado) return;
                Mensaje = QStringLiteral("El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados");
                terminar(false);
            },
            [&] {
                // Steps back one row to the year before in the recordset's order. BOF means the
                // year found was the first one.
                rs.MovePrevious();
                if (rs.BOF()) terminar(true);
            },
            [&] {
                // Only a flag that says "not closed" refuses; a null one lets the year through.
                const base::Variante anteriorCerrado = rs.Fields()["Cerrado"].Value();
                if (!anteriorCerrado.esNulo() && !anteriorCerrado.aLogico()) {
                    Mensaje = QStringLiteral("El Periodo anterior (") + rs.Fields()["Periodo"].Value().aTexto() +
                              QStringLiteral(") no tiene realizado el cierre");
                    terminar(false);
                }
                terminar(true);
            },
        });
    cerrar(rs);
    return falla ? false : resultado;
}

// cero is returned when there are no years or when the handler reports a failure.
QDate Lbc_Asiento::FechaHastaUltimoPeriodo() {
    const QDate cero(1899, 12, 30);
    QDate resultado = cero;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(
        QStringLiteral("FechaHastaUltimoPeriodo"),
        {
            [&] { abrir(sentencias::ejercicios(), rs, Cursor::Actualizable); },
            [&] {
                if (rs.BOF() && rs.adoEOF()) base::salirDePasos();
            },
            [&] { rs.MoveLast(); },
            [&] { resultado = aFecha(rs.Fields()["fecha hasta"].Value()).date(); },
        });
    cerrar(rs);
    return falla ? cero : resultado;
}

// Returns false when either date falls inside a year other than lPeriodo. With lPeriodo 2024, a
// Fecha_Desde inside year 2023 refuses; without lPeriodo, any covering year refuses. An empty
// table gives true. Errors are not handled here.
bool Lbc_Asiento::ValidaRangoFechaEjercicio(const QString& Fecha_Desde, const QString& Fecha_Hasta,
                                            const Opcional& lPeriodo) {
    ado::Recordset rs;
    abrir(sentencias::ejercicios(), rs, Cursor::Actualizable);
    if (rs.adoEOF()) {
        cerrar(rs);
        return true;
    }
    // A date inside another fiscal year than lPeriodo (or inside any, without lPeriodo).
    auto chocaCon = [&](const QString& fecha) {
        if (!dentroDelEjercicio(rs, aFecha(base::Variante(fecha)))) return false;
        if (!lPeriodo) return true;
        // A null Periodo passes through sinNulo before it is read as a number, and the comparison
        // is done as a double.
        const double periodoFila = base::valorNumerico(sinNulo(rs.Fields()["Periodo"].Value()).aTexto());
        return periodoFila != lPeriodo->aDoble();
    };
    for (; !rs.adoEOF(); rs.MoveNext()) {
        if (chocaCon(Fecha_Desde) || chocaCon(Fecha_Hasta)) {
            cerrar(rs);
            return false;
        }
    }
    cerrar(rs);
    return true;
}

bool Lbc_Asiento::EjercicioAnteriorCerrado(QString& QueEjercicio) {
    // "-1" stands for the current period, and PeriodoActual is written back into QueEjercicio.
    // Text that is not a number raises TiposNoCoinciden.
    if (aNumero(base::Variante(QueEjercicio)) == -1) QueEjercicio = QString::number(PeriodoActual);
    ado::Recordset rs;
    abrir(sentencias::ejerciciosAnteriores(QueEjercicio), rs, Cursor::Actualizable);
    if (rs.adoEOF()) {
        cerrar(rs);
        return true;
    }
    // Only the last earlier year in query order is checked.
    rs.MoveLast();
    const base::Variante cerrado = rs.Fields()["Cerrado"].Value();
    const base::Variante cierre = rs.Fields()["Cierre"].Value();
    // Closed before the checks, so the throw below leaves nothing open.
    cerrar(rs);
    if (marcado(cerrado) || marcado(cierre)) return true;
    // Cerrado Or Cierre with a null and no true flag has no answer.
    if (cerrado.esNulo() || cierre.esNulo()) {
        throw base::ErrorEjecucion(base::errores::UsoInvalidoDeNulo,
                                   QStringLiteral("Uso no válido de Null: el ejercicio anterior no dice si está cerrado"));
    }
    return false;
}

// True when the journal has movements outside the range given.
bool Lbc_Asiento::ExistenMovFueraPeriodo(const QString& Periodo, const QString& NFecha_Desde,
                                         const QString& NFecha_Hasta) {
    bool resultado = false;
    QString sentencia;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(
        QStringLiteral("ExistenMovFueraPeriodo"),
        {
            [&] { sentencia = sentencias::movimientosFuera(Periodo, NFecha_Desde, NFecha_Hasta); },
            [&] { abrir(sentencia, rs, Cursor::Actualizable); },
            [&] { resultado = !rs.adoEOF(); },
        });
    cerrar(rs);
    // Without an answer from the journal, the fiscal year is not cleared for new dates.
    return falla ? true : resultado;
}

// Always returns an empty Variante; the verdict is in Mensaje and lhayError. Blank text asks for a
// date, unreadable text reports a wrong date, and a date outside FECHAOPERDESDE to FECHAOPERHASTA
// is refused.
base::Variante Lbc_Asiento::FechaValidada(const QString& Campo, QString& Mensaje, bool& lhayError) {
    std::optional<QDateTime> fecha;
    if (Campo.trimmed().isEmpty()) {
        lhayError = true;
        Mensaje = QStringLiteral("Debe ingresar una fecha");
    } else {
        try {
            fecha = aFecha(base::Variante(Campo));
        } catch (const base::ErrorEjecucion&) {
            lhayError = true;
            Mensaje = QStringLiteral("La fecha ingresada no es correcta!!");
        }
    }
    // The caller's flag is not reset: an error it already holds skips the range check.
    if (!lhayError && fecha) {
        // A missing or unreadable operating date is a setting to put right, not a typing error: it raises.
        const QDateTime desde = aFecha(base::Variante(sesion::Cfg(QStringLiteral("FECHAOPERDESDE"))));
        const QDateTime hasta = aFecha(base::Variante(sesion::Cfg(QStringLiteral("FECHAOPERHASTA"))));
        // Both bounds are inclusive and compared with their time of day.
        if (*fecha < desde || *fecha > hasta) {
            Mensaje = QStringLiteral("La fecha ingresada No es una Fecha Operativa posible!");
            lhayError = true;
        }
    }
    return {};
}

}  // namespace accounting
