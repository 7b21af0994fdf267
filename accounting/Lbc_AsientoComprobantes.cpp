// Lbc_Asiento: voucher books, letters, manual numbering and duplicate vouchers.
#include "accounting/Lbc_Asiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "accounting/SentenciasAsiento.h"
#include "data/DB_Dll.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "session/Configuracion.h"
#include "session/FuncionesComunes.h"
#include "suitelib/ClsUtil.h"

#include <QStringList>

namespace accounting {

using namespace detalle;

namespace {

// The numeric value of a column, Null read as empty.
double valorDe(const ado::Recordset& rs, const QString& columna) { return sinNulo(rs.Fields()[columna].Value()).aDoble(); }

// The next voucher number. One written zero-filled keeps its width, so the check that
// follows finds it the way the journal stores it.
QString siguienteNumero(const QString& numero) {
    // Example: "00000123" gives 124, padded back to "00000124". "999" gives "1000", and "123"
    // gives "124" with no padding.
    const QString actual = numero.trimmed();
    QString nuevo = base::textoDeNumero(base::valorNumerico(numero) + 1);
    if (actual.size() > nuevo.size() && actual.startsWith(u'0')) nuevo = nuevo.rightJustified(actual.size(), u'0');
    return nuevo;
}

// The caller upper-cases the setting first; only these three values take the renumber-and-ask
// branch of ValidaComprobante.
bool numeracionFija(const QString& modificaNumeracion) {
    return modificaNumeracion == QLatin1String("FALSO") || modificaNumeracion == QLatin1String("FALSE") ||
           modificaNumeracion == QLatin1String("0");
}

}  // namespace

void Lbc_Asiento::DatosComprobante(const QString& TC, QString& suc, QString& Nro, QString& L, const QString& Uneg) {
    // Without a letter from ABCXEMR nothing is looked up, and every output keeps its value.
    if (L.isEmpty() || !QStringLiteral("ABCXEMR").contains(L, Qt::CaseInsensitive)) return;
    const QString sinUnidad = sentencias::talonarios(TC);
    ado::Recordset rs;
    conManejadorEstandar(
        QStringLiteral("DatosComprobante"),
        {
            [&] { abrir(sentencias::talonarios(TC, Uneg), rs, Cursor::Actualizable); },
            // A business unit without a book of its own takes the type's first book.
            [&] {
                // The query without a business unit is used only when a unit was given and it
                // found no book.
                if (!Uneg.isEmpty() && rs.adoEOF()) abrir(sinUnidad, rs, Cursor::Actualizable);
            },
            [&] {
                // With no book the outputs are cleared, gTalonario is set to 0, and the remaining
                // steps are skipped.
                if (!rs.adoEOF()) return;
                suc.clear();
                Nro.clear();
                L.clear();
                gTalonario() = 0;
                base::salirDePasos();
            },
            [&] { suc = conCeros(valorDe(rs, L.trimmed() + QStringLiteral("_SUC_DEFAULT")), 4); },
            [&] { Nro = conCeros(valorDe(rs, L.trimmed() + QStringLiteral("_ULTIMO_NRO")), 8); },
            [&] { L = L.trimmed(); },
            [&] { gTalonario() = aEnteroCorto(base::Variante(valorDe(rs, QStringLiteral("talonario")))); },
        });
    // Closed after the steps whatever the handler reported.
    cerrar(rs);
}

QString Lbc_Asiento::DeterminaLetra(const QString& COND_IVA_CLIEN) {
    const QString condicionEmpresa = sesion::Cfg(QStringLiteral("CONDIVA"));
    // A registered VAT taxpayer issues A to registered (and unregistered) customers, B to the rest.
    if (base::valorNumerico(condicionEmpresa) == 1) {
        // When the company's condition is 1, a customer condition above 2 gets B and anything else
        // gets A. Any other company condition gets C, and a blank one gets Z.
        return base::valorNumerico(COND_IVA_CLIEN) > 2 ? QStringLiteral("B") : QStringLiteral("A");
    }
    return condicionEmpresa.trimmed().isEmpty() ? QStringLiteral("Z") : QStringLiteral("C");
}

bool Lbc_Asiento::ComprobanteEntrada(const QString& TC) {
    // These types answer without a query, compared case-insensitively.
    static const QStringList entrada = {"FCC", "NDC", "NCC", "FPC", "NCCP", "PGFP"};
    static const QStringList salida = {"FC", "ND", "NC", "FP", "NCFP", "CBFP"};
    if (entrada.contains(TC, Qt::CaseInsensitive)) return true;
    if (salida.contains(TC, Qt::CaseInsensitive)) return false;
    bool veredicto = false;
    QString letras;
    ado::Recordset rs;
    conManejadorEstandar(
        QStringLiteral("ComprobanteEntrada"),
        {
            [&] {
                abrir(sentencias::comprobante(TC), rs, Cursor::SoloLectura);
            },
            [&] {
                // Without a row the verdict stays false.
                if (rs.adoEOF()) base::salirDePasos();
            },
            [&] { letras = sinNulo(rs.Fields()["Letras"].Value()).aTexto().trimmed(); },
            // Each letter's verdict replaces the one before: the last letter listed decides.
            // A null numbering column is a failure, not a zero.
            [&] {
                for (const QChar letra : letras) {
                    auto numero = [&](const char* sufijo) {
                        return rs.Fields()[letra + QLatin1String(sufijo)].Value().aDoble();
                    };
                    // The verdict is true only when the letter's last number, range start and
                    // range end are all zero or below.
                    veredicto = !(numero("_ULTIMO_NRO") > 0 || numero("_NRO_DESDE") > 0 || numero("_NRO_HASTA") > 0);
                }
            },
        });
    cerrar(rs);
    return veredicto;
}

bool Lbc_Asiento::ValidaComprobante(const QString& TC, const QString& Sucursal, QString& Numero, const QString& Letra,
                                    QString& Mensaje, QString& MesOP, QString& NroAsiento, const QString& FechaAsto,
                                    const QString& Cuenta) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    // Kept so that a refused renumbering hands the caller back the number it passed.
    const QString numeroPasado = Numero;
    ado::Recordset rs;
    try {
        QString subdiario = db.DatosTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), TC, QStringLiteral("SUBDIARIO"),
                                          QStringLiteral("TC"), 8, QString(), true, false)
                                .aTexto();
        // The repeated check passes no date, so its first search finds nothing.
        const auto busquedas = sentencias::duplicados(subdiario, TC, Sucursal, Numero, Letra, FechaAsto, Cuenta);
        bool duplicado = false;
        // The searches run in order, and the first that finds a row decides; rs stays on that row
        // for the details read below.
        for (const QString& busqueda : busquedas) {
            abrir(busqueda, rs, Cursor::SoloLectura);
            if (!rs.adoEOF()) {
                duplicado = true;
                break;
            }
        }
        // No duplicate: true, with Numero as it now stands.
        if (!duplicado) {
            cerrar(rs);
            return true;
        }

        const QString modifica = db.DatosTabla(QStringLiteral("TA_COMPROBANTES"), TC, QStringLiteral("ModificaNumeracion"),
                                               QStringLiteral("Codigo"), 8, QString(), true, false)
                                     .aTexto()
                                     .toUpper();
        if (numeracionFija(modifica)) {
            // Example: a duplicate of 00000123 is offered as 00000124.
            Numero = siguienteNumero(Numero);
            const int respuesta =
                ui::mensaje(QStringLiteral("El Comprobante Duplicado, el nuevo numero es: ") +
                                sesion::FormatoComprobante(Sucursal, Numero, Letra),
                            ui::estilo::SiNo | ui::estilo::Exclamacion, QStringLiteral("Atencion"));
            if (respuesta == ui::respuesta::Si) {
                cerrar(rs);
                // Checked again against the journal as it stands now, without date or account.
                QString mes;
                QString asiento;
                // Fresh locals take the repeated check's entry details, so the caller's MesOP and
                // NroAsiento are left alone. Each yes can raise the number again until a free one
                // is found or the user refuses.
                return ValidaComprobante(TC, Sucursal, Numero, Letra, Mensaje, mes, asiento, QString(), QString());
            }
            // On no, the number passed in is restored and the duplicate is reported.
            Numero = numeroPasado;
            Mensaje = QStringLiteral("Comprobante duplicado");
            cerrar(rs);
            return false;
        }

        // The duplicate's month, entry and journal are read from the row of the search that found
        // it.
        MesOP = sinNulo(rs.Fields()["Mes_Operativo"].Value()).aTexto();
        NroAsiento = sinNulo(rs.Fields()["NUMERO ASIENTO"].Value()).aTexto();
        subdiario = sinNulo(rs.Fields()["Tipo_Reg"].Value()).aTexto();
        Mensaje = QStringLiteral("Comprobante registrado en el Asiento ") + MesOP + u'-' + NroAsiento;
        if (!subdiario.trimmed().isEmpty()) Mensaje += QStringLiteral("\r\n Para el subdiario: ") + subdiario;
        cerrar(rs);
        return false;
    } catch (const base::ErrorEjecucion& e) {
        cerrar(rs);
        ui::mensaje(e.descripcion(), ui::estilo::SoloAceptar);
        detalle::contarFallaManejada();
        return false;
    }
}

}  // namespace accounting
