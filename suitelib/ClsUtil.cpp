// ClsUtil: text and value helpers and the run-time error dialog.
#include "suitelib/ClsUtil.h"

#include "platform/base/ValorNumerico.h"
#include "platform/base/Variante.h"
#include "platform/ui/Interaccion.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace suitelib {

namespace {

bool esSeparadorPalabra(QChar c) { return c.isSpace(); }

// A character that can belong to a table or column name.
bool esCaracterDeNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// Blanks, tabs and line breaks are ignored anywhere in a number.
QString sinBlancos(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (QChar c : texto) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') limpio.append(c);
    }
    return limpio;
}

// Accepts "." or the regional "," as decimal separator. With both present the
// last one is the decimal separator and the other one groups thousands.
QString conPuntoDecimal(const QString& texto) {
    QString t = sinBlancos(texto);
    const qsizetype punto = t.lastIndexOf(u'.');
    const qsizetype coma = t.lastIndexOf(u',');
    if (coma < 0) return t;
    if (punto < 0) {
        t[t.indexOf(u',')] = u'.';
        return t;
    }
    if (punto > coma) return t.remove(u',');
    t.remove(u'.');
    t[t.lastIndexOf(u',')] = u'.';
    return t;
}

// Tiny doubles are written like "1e-05"; such a text is read with its exponent
// instead of stopping at the "e".
std::optional<double> conExponente(const QString& t) {
    static const QRegularExpression forma(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)[eE][+-]?\d+)"));
    const auto m = forma.match(t);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(0).toDouble();
}

[[noreturn]] void desbordamiento() {
    throw base::ErrorEjecucion(base::errores::Desbordamiento, QStringLiteral("Desbordamiento"));
}

// Reads sign, digits and one decimal point from the start of a normalised text,
// in ten-thousandths, rounding the fifth decimal half away from zero.
std::int64_t diezmilesimosDeTexto(const QString& t) {
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativo = t[i++] == u'-';
    constexpr std::uint64_t limite = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t valor = 0;
    int decimales = -1;  // -1 until the decimal point is read
    bool redondearArriba = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && decimales < 0) {
            decimales = 0;
            continue;
        }
        if (c < u'0' || c > u'9') break;
        const int digito = c.unicode() - u'0';
        if (decimales >= 4) {
            if (decimales == 4) redondearArriba = digito >= 5;
            ++decimales;
            continue;
        }
        if (valor > (limite - digito) / 10) desbordamiento();
        valor = valor * 10 + digito;
        if (decimales >= 0) ++decimales;
    }
    for (int d = std::max(decimales, 0); d < 4; ++d) {
        if (valor > limite / 10) desbordamiento();
        valor *= 10;
    }
    if (redondearArriba && ++valor > limite) desbordamiento();
    const auto firmado = static_cast<std::int64_t>(valor);
    return negativo ? -firmado : firmado;
}

QDate fechaDeTexto(const QString& texto) {
    static const QRegularExpression dma(
        QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?:\s.*)?$)"));
    static const QRegularExpression amd(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[\sT].*)?$)"));
    const QString t = texto.trimmed();
    if (const auto m = dma.match(t); m.hasMatch()) {
        return QDate(base::anioCompleto(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const auto m = amd.match(t); m.hasMatch()) {
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return {};
}

QString numeroDeError(int numero) {
    if (numero >= 0) return QString::number(numero);
    return QStringLiteral("%1 (%2)").arg(numero).arg(static_cast<std::uint32_t>(numero), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

ClsUtil& ClsUtil::compartido() {
    static ClsUtil util;
    return util;
}

base::Variante ClsUtil::ValorSinNulo(const base::Variante& valor) const {
    return valor.esNulo() ? base::Variante(QString()) : valor;
}

QString ClsUtil::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2,
                                  const QString& c3) const {
    QString resultado = texto;
    for (const QString* c : {&c1, &c2, &c3}) {
        if (!c->isEmpty()) resultado.remove(*c, Qt::CaseSensitive);
    }
    return resultado;
}

// Exact match, letter case included: callers swap separators and wildcards.
// An empty search text leaves the text unchanged.
QString ClsUtil::Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const {
    if (buscar.isEmpty()) return texto;
    return QString(texto).replace(buscar, reemplazo, Qt::CaseSensitive);
}

// Replaces a table or column name only where it stands as a whole name (not
// inside a longer one such as SS_V_MA_ARTICULOS), letter case ignored as SQL does.
QString ClsUtil::ReemplazarNombre(const QString& texto, const QString& buscar, const QString& reemplazo) const {
    if (buscar.isEmpty()) return texto;
    QString resultado;
    qsizetype desde = 0;
    qsizetype pos = texto.indexOf(buscar, 0, Qt::CaseInsensitive);
    while (pos >= 0) {
        const qsizetype fin = pos + buscar.size();
        const bool inicioLibre = pos == 0 || !esCaracterDeNombre(texto[pos - 1]);
        const bool finLibre = fin == texto.size() || !esCaracterDeNombre(texto[fin]);
        if (inicioLibre && finLibre) {
            resultado += QStringView(texto).mid(desde, pos - desde);
            resultado += reemplazo;
            desde = fin;
            pos = texto.indexOf(buscar, fin, Qt::CaseInsensitive);
        } else {
            pos = texto.indexOf(buscar, pos + 1, Qt::CaseInsensitive);
        }
    }
    resultado += QStringView(texto).mid(desde);
    return resultado;
}

// Codes are stored right-aligned in fixed-width columns (AnchoCodigo for account and
// point-of-sale codes). A text longer than the width is returned whole: cutting it
// would turn it into a different code.
QString ClsUtil::AlinearDerecha(const QString& texto, int ancho) const {
    if (texto.isEmpty()) return texto;
    return texto.rightJustified(ancho, u' ', false);
}

QString ClsUtil::AjustarAncho(const QString& texto, int ancho) const {
    if (ancho <= 0) return {};
    return texto.leftJustified(ancho, u' ', true);
}

QString ClsUtil::Truncar(const QString& texto, int ancho) const {
    return ancho <= 0 ? QString() : texto.left(ancho);
}

// A text that is not a number reads as 0, as the numeric-value rule says.
base::Moneda ClsUtil::TextoAMoneda(const QString& texto) const {
    const QString t = conPuntoDecimal(texto);
    if (const auto v = conExponente(t)) return base::Moneda::desdeDoble(*v);
    return base::Moneda::desdeDiezmilesimos(diezmilesimosDeTexto(t));
}

// Rounded half to even; a value outside the 16-bit range is held at the nearest
// limit (-32768 or 32767) rather than wrapped.
std::int16_t ClsUtil::TextoAEntero(const QString& texto) const {
    const QString t = conPuntoDecimal(texto);
    const double redondeado = std::nearbyint(conExponente(t).value_or(base::valorNumerico(t)));
    if (redondeado <= std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    if (redondeado >= std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(redondeado);
}

int ClsUtil::CantidadPalabras(const QString& texto) const {
    int cantidad = 0;
    bool enPalabra = false;
    for (QChar c : texto) {
        const bool separador = esSeparadorPalabra(c);
        if (!separador && !enPalabra) ++cantidad;
        enPalabra = !separador;
    }
    return cantidad;
}

// Day/month/year (or ISO year-month-day) text; a time after the date is dropped.
// A text that is no valid date raises 13, as converting it to a date would.
QString ClsUtil::FechaSQL(const QString& fecha) const {
    const QDate d = fechaDeTexto(fecha);
    if (!d.isValid()) {
        throw base::ErrorEjecucion(base::errores::TiposNoCoinciden,
                                   QStringLiteral("No coinciden los tipos: la fecha \"%1\" no es válida").arg(fecha));
    }
    return FechaSQL(d);
}

QString ClsUtil::FechaSQL(const QDate& fecha) const {
    if (!fecha.isValid()) {
        throw base::ErrorEjecucion(base::errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    }
    return u'\'' + fecha.toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
}

// An empty folder stays empty (the current folder): a lone separator would be the root.
QString ClsUtil::RutaConBarra(const QString& carpeta) const {
    if (carpeta.isEmpty() || carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) return carpeta;
    return carpeta + u'/';
}

void ClsUtil::IndicarOcupado(bool ocupado) const { ui::interaccion().indicarOcupado(ocupado); }

int ClsUtil::ManejarError(const base::ErrorEjecucion& error, int botones, const QString& procedimiento) const {
    const int conjunto = botones == ui::estilo::ReintentarCancelar ? ui::estilo::ReintentarCancelar
                                                                   : ui::estilo::AbortarReintentarIgnorar;
    QString texto = QStringLiteral("Error N° %1").arg(numeroDeError(error.numero()));
    if (!procedimiento.isEmpty()) texto += QStringLiteral(" en el procedimiento %1").arg(procedimiento);
    texto += QStringLiteral(":\n") + error.descripcion();
    if (!error.origen().isEmpty()) texto += QStringLiteral("\nOrigen: ") + error.origen();
    return ui::mensaje(texto, conjunto | ui::estilo::Critico, QStringLiteral("Error de ejecución"));
}

base::Decision decisionDeRespuesta(int respuesta) {
    switch (respuesta) {
    case ui::respuesta::Reintentar: return base::Decision::Reintentar;
    case ui::respuesta::Ignorar: return base::Decision::Continuar;
    default: return base::Decision::Salir;
    }
}

base::Decisor decisorManejarError(const QString& procedimiento, int botones) {
    return [procedimiento, botones](const base::ErrorEjecucion& e) {
        return decisionDeRespuesta(ClsUtil::compartido().ManejarError(e, botones, procedimiento));
    };
}

}  // namespace suitelib
