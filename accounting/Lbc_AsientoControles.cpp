// Lbc_Asiento: the checks made before recording an entry in a subsidiary journal —
// voucher types a journal takes, dates covered by summary entries, reversed summary
// entries and vouchers already in the journal.
#include "accounting/Lbc_Asiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "accounting/SentenciasAsiento.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"

namespace accounting {

using namespace detalle;

namespace {

// True when the flag is set; Null reads as not set.
bool marcado(const base::Variante& bandera) { return !bandera.esNulo() && bandera.aLogico(); }

std::optional<QString> textoOpcional(const Opcional& valor) {
    if (!valor) return std::nullopt;
    return valor->aTexto();
}

}  // namespace

// Walks the voucher types of the journal. Rows with a null TC are skipped. Both sides are trimmed
// and compared ignoring case, so " fa " matches "FA". A handled failure returns false even when a
// match was already found.
bool Lbc_Asiento::ValidaSubdiarioTC(const QString& Subdiario, const QString& TC) {
    bool resultado = false;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(
        QStringLiteral("ValidaSubdiarioTC"),
        {
            [&] { abrir(sentencias::comprobantesDelSubdiario(Subdiario), rs, Cursor::Actualizable); },
            [&] {
                const QString buscado = TC.trimmed();
                for (; !rs.adoEOF(); rs.MoveNext()) {
                    const base::Variante tipo = rs.Fields()["TC"].Value();
                    if (!tipo.esNulo() && tipo.aTexto().trimmed().compare(buscado, Qt::CaseInsensitive) == 0) {
                        resultado = true;
                        // Leaves only this step's lambda, after the match is recorded.
                        return;
                    }
                }
            },
        });
    // Runs whatever step failed, even when the recordset never opened.
    cerrar(rs);
    return falla ? false : resultado;
}

// True when the query finds at least one journal for the voucher type. A handled failure gives
// false.
bool Lbc_Asiento::ValidaTCRegistraciones(const QString& Tipo) {
    bool resultado = false;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(QStringLiteral("ValidaTCRegistraciones"),
                                            {
                                                [&] {
                                                    abrir(sentencias::subdiariosDelComprobante(Tipo), rs,
                                                          Cursor::SoloLectura);
                                                },
                                                [&] { resultado = !rs.adoEOF(); },
                                            });
    cerrar(rs);
    return falla ? false : resultado;
}

// Has no handler: errors from opening or from date conversion reach the caller, after the
// recordset is closed. Bounds are inclusive, so with a range 01/03 to 31/03 the date 31/03 returns
// false. With no rows the result is true and Fecha is never read.
bool Lbc_Asiento::ValidaFechaSubdiario(const QString& Fecha, const QString& Subdiario) {
    ado::Recordset rs;
    abrir(sentencias::resumenesDelSubdiario(Subdiario, PeriodoActual), rs, Cursor::Actualizable);
    try {
        for (; !rs.adoEOF(); rs.MoveNext()) {
            // Read on every row, so a date that is no date fails whenever there is a row to compare.
            const QDate fecha = aFecha(base::Variante(Fecha)).date();
            const base::Variante desde = rs.Fields()["Fecha_Desde"].Value();
            const base::Variante hasta = rs.Fields()["Fecha_Hasta"].Value();
            const base::Variante anulado = rs.Fields()["Anulado"].Value();
            // An annulled summary entry, or one whose flag or dates are missing, covers nothing.
            if (anulado.esNulo() || anulado.aLogico() || desde.esNulo() || hasta.esNulo()) continue;
            // Only the dates are compared, so an end stored with a time still covers that whole
            // day.
            if (aFecha(desde).date() <= fecha && fecha <= aFecha(hasta).date()) {
                cerrar(rs);
                return false;
            }
        }
    } catch (...) {
        // Closes before rethrowing, so an error leaves no open recordset behind.
        cerrar(rs);
        throw;
    }
    cerrar(rs);
    return true;
}

// Splits at the first hyphen: "03-0000125" gives mes "03" and numero "0000125". A leading hyphen
// gives an empty mes. With no hyphen, ArgumentoInvalido goes through the handler and the result is
// false.
bool Lbc_Asiento::AsientoResumenAnulado(const QString& Subdiario, const QString& NroAsiento_ConFomato) {
    bool resultado = false;
    QString mes;
    QString numero;
    QString sentencia;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(
        QStringLiteral("AsientoResumenAnulado"),
        {
            [&] {
                const qsizetype guion = NroAsiento_ConFomato.indexOf(u'-');
                if (guion < 0) {
                    throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                                               QStringLiteral("Llamada a procedimiento o argumento no válido: \"%1\" "
                                                              "no es un asiento MM-NNNNNNN")
                                                   .arg(NroAsiento_ConFomato));
                }
                mes = NroAsiento_ConFomato.left(guion);
                numero = NroAsiento_ConFomato.mid(guion + 1);
            },
            [&] { sentencia = sentencias::resumen(Subdiario, numero, mes, PeriodoActual); },
            [&] { abrir(sentencia, rs, Cursor::Actualizable); },
            [&] {
                // With no matching summary entry, the remaining steps are skipped and the result
                // stays false.
                if (rs.adoEOF()) base::salirDePasos();
            },
            [&] {
                if (!marcado(rs.Fields()["Anulado"].Value())) return;
                // The critical message is shown before true is returned. The caller gets true only
                // for a reversed entry.
                ui::mensaje(QStringLiteral("Este Asiento Resumen ya fue Contrasentado!!!"),
                            ui::estilo::SoloAceptar | ui::estilo::Critico);
                resultado = true;
            },
        });
    cerrar(rs);
    return falla ? false : resultado;
}

// The recordset, the caller's when lrcsaux is given, is closed before it is reopened, so a
// recordset passed in can be reused on each call. An absent Proveedor reaches the statement as an
// empty optional.
bool Lbc_Asiento::ExisteEnMVAsientos(const QString& TC, const QString& suc, const QString& Nro, const QString& L,
                                     const Opcional& Proveedor, ado::Recordset* lrcsaux) {
    ado::Recordset propio;
    ado::Recordset& rs = lrcsaux ? *lrcsaux : propio;
    bool resultado = false;
    QString sentencia;
    const bool falla = conManejadorEstandar(
        QStringLiteral("ExisteEnMVAsientos"),
        {
            [&] { sentencia = sentencias::lineasDelComprobante(TC, suc, Nro, L, textoOpcional(Proveedor)); },
            [&] { cerrar(rs); },
            [&] { abrir(sentencia, rs, Cursor::Actualizable); },
            [&] { resultado = !rs.adoEOF(); },
        });
    // Left open on the first matching line, for the caller.
    return falla ? false : resultado;
}

bool Lbc_Asiento::ExisteEnMVAsientos2(const QString& TC, const QString& suc, const QString& Nro, const QString& L,
                                      const base::Variante& TipoReg, const QString& NroAsiento, const QString& MesOP,
                                      const QString& Periodo, const Opcional& Proveedor, ado::Recordset* lrcsaux) {
    ado::Recordset propio;
    ado::Recordset& rs = lrcsaux ? *lrcsaux : propio;
    bool resultado = false;
    QString sentencia;
    const bool falla = conManejadorEstandar(
        QStringLiteral("ExisteEnMVAsientos2"),
        {
            [&] {
                // TipoReg goes into the statement as text. Like ExisteEnMVAsientos, it closes and
                // then reopens rs and leaves it open.
                sentencia = sentencias::lineasDelComprobanteEnAsiento(TC, suc, Nro, L, TipoReg.aTexto(), NroAsiento,
                                                                      MesOP, Periodo, textoOpcional(Proveedor));
            },
            [&] { cerrar(rs); },
            [&] { abrir(sentencia, rs, Cursor::Actualizable); },
            [&] { resultado = !rs.adoEOF(); },
        });
    return falla ? false : resultado;
}

}  // namespace accounting
