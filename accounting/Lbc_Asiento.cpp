// Lbc_Asiento: construction, entry numbering and the forms of an entry number.
#include "accounting/Lbc_Asiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "accounting/SentenciasAsiento.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"
#include "session/Configuracion.h"
#include "suitelib/ClsUtil.h"

#include <limits>

namespace accounting {

using namespace detalle;

// A function-local static: one value shared by every Lbc_Asiento object, 0 until DatosComprobante
// sets it.
std::int16_t& gTalonario() {
    static std::int16_t talonario = 0;
    return talonario;
}

Lbc_Asiento::Lbc_Asiento() : PeriodoActual(aEnteroCorto(sesion::Cfg(QStringLiteral("PERIODO")))) {}

// The steps run in order under conManejadorEstandar, and a run it reports as failed returns 0
// rather than a partial result.
std::int32_t Lbc_Asiento::UltimoNumeroAsiento(const base::Variante& Mes, const Opcional& Tipo_Reg,
                                              const Opcional& Periodo) {
    std::int32_t resultado = 0;
    QString ejercicio;
    QString tipo;
    QString sentencia;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(
        QStringLiteral("UltimoNumeroAsiento"),
        {
            [&] {
                // A given Periodo is turned into text through its numeric value; otherwise the
                // constructor's fiscal year is used.
                ejercicio = Periodo ? base::textoDeNumero(Periodo->aDoble()) : QString::number(PeriodoActual);
            },
            [&] { tipo = Tipo_Reg ? Tipo_Reg->aTexto().trimmed() : QString(); },
            [&] { sentencia = sentencias::ultimoNumero(Mes, ejercicio, tipo); },
            [&] { abrir(sentencia, rs, Cursor::SoloLectura); },
            [&] {
                // With no row or a null maximum the month starts at 1; otherwise the next number
                // is the stored one plus one (122 gives 123).
                if (rs.adoEOF() || rs.Fields()["Nro_Asiento"].Value().esNulo()) {
                    resultado = 1;
                } else {
                    const double siguiente = aNumero(rs.Fields()["Nro_Asiento"].Value()) + 1;
                    resultado = aEnteroLargo(base::Variante(siguiente));
                }
            },
            [&] { cerrar(rs); },
        });
    return falla ? 0 : resultado;
}

QString Lbc_Asiento::FormatDisplayNroAsiento(const base::Variante& NroAsiento, const QDate& Fecha) {
    // Number 123 with a March date gives 03-0000123.
    return conCeros(Fecha.month(), 2) + u'-' + conCeros(aEnteroLargo(NroAsiento), 7);
}

QString Lbc_Asiento::FormatNroAsiento(const QString& Nro_Con_Formato) {
    const qsizetype guion = Nro_Con_Formato.indexOf(u'-');
    // Only the text after the first hyphen is passed to valorComoTexto; text without a hyphen is
    // passed whole.
    return valorComoTexto(guion < 0 ? Nro_Con_Formato : Nro_Con_Formato.mid(guion + 1));
}

QString Lbc_Asiento::FMTNroAsiento(const QString& NroAsiento) {
    // Hyphens are removed first, and anything shorter than 3 characters comes back as typed. 05123
    // becomes 05-0000123: month "05", then 123 zero-filled to 7 digits.
    const QString limpio = suitelib::ClsUtil::compartido().QuitarCaracteres(NroAsiento, QStringLiteral("-")).trimmed();
    if (limpio.size() < 3) return NroAsiento;
    // The first two characters are always the month.
    return limpio.left(2).trimmed() + u'-' + conCeros(base::valorNumerico(limpio.mid(2).trimmed()), 7);
}

base::Variante Lbc_Asiento::EliminaCarNroAsiento(const QString& QueAsiento, const Opcional& Tipo,
                                                 const Opcional& CHar) {
    const QString separador = CHar ? CHar->aTexto() : QStringLiteral("-");
    QString compacto;
    if (!QueAsiento.isEmpty()) {
        // The separator is found case-insensitively, and an empty separator means no split. Each
        // half goes through valorComoTexto before being joined, so 05-0000123 becomes 5123.
        const qsizetype p = separador.isEmpty() ? -1 : QueAsiento.indexOf(separador, 0, Qt::CaseInsensitive);
        compacto = p < 0 ? QueAsiento
                         : valorComoTexto(QueAsiento.left(p)) + valorComoTexto(QueAsiento.mid(p + separador.size()));
    }
    if (Tipo) {
        // Compared as text: the number 3 and the text "3" ask for the same.
        const QString tipo = Tipo->aTexto();
        if (tipo == QLatin1String("3") || tipo == QLatin1String("2")) {
            // For types 2 and 3 the compact text is converted to an integer; every other type gets
            // the text.
            return base::Variante(static_cast<std::int64_t>(aEnteroLargo(base::Variante(compacto))));
        }
    }
    return base::Variante(compacto);
}

// Weights cycle 9, 7, 5, 3, 1 over the characters, and a non-digit counts as 0. The sum is cut to
// two digits by dividing by 10: "123" gives 9 + 14 + 15 = 38, and "99999" gives 225, which becomes
// 22.
std::int16_t Lbc_Asiento::CalculoDV(const base::Variante& Cuenta) {
    const QString codigo = Cuenta.aTexto();
    int suma = 0;
    int peso = 9;
    for (const QChar c : codigo) {
        if (peso == -1) peso = 9;
        const int cifra = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
        suma += peso * cifra;
        if (suma > std::numeric_limits<std::int16_t>::max()) {
            throw base::ErrorEjecucion(base::errores::Desbordamiento, QStringLiteral("Desbordamiento"));
        }
        peso -= 2;
    }
    while (suma >= 100) suma /= 10;
    return static_cast<std::int16_t>(suma);
}

std::int16_t Lbc_Asiento::UltimoDiaMes(const QString& Mes, const QString& Anio) {
    // Every month has at least 28 days: a text that is no date even then is no month.
    for (int dia = 31; dia >= 28; --dia) {
        try {
            aFecha(base::Variante(QString::number(dia) + u'/' + Mes.trimmed() + u'/' + Anio.trimmed()));
            return static_cast<std::int16_t>(dia);
        } catch (const base::ErrorEjecucion&) {
        }
    }
    throw base::ErrorEjecucion(base::errores::TiposNoCoinciden,
                               QStringLiteral("No coinciden los tipos: mes \"%1\" del año \"%2\"").arg(Mes, Anio));
}

// The counter is per thread, so failures handled on other threads do not change it.
int Lbc_Asiento::fallasManejadas() { return fallasManejadasEnHilo(); }

}  // namespace accounting
