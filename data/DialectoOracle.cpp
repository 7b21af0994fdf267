// Oracle dialect translation: ten textual rewrites applied in a fixed order.
#include "data/DialectoOracle.h"

#include "platform/ado/CadenaConexion.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Variante.h"
#include "suitelib/ClsUtil.h"

#include <QDate>
#include <QRegularExpression>

namespace data::sql {

namespace {

constexpr Qt::CaseSensitivity sinMayusculas = Qt::CaseInsensitive;

QString reemplazado(QString texto, const QString& buscar, const QString& reemplazo) {
    return texto.replace(buscar, reemplazo, sinMayusculas);
}

// Rule 1: TOP n becomes a ROWNUM condition placed before any grouping or ordering.
QString limiteDeFilas(const QString& texto) {
    if (!texto.contains(QLatin1String("top "), sinMayusculas)) return texto;
    const qsizetype p = texto.indexOf(QLatin1String("top"), 0, sinMayusculas);
    const QString pre = texto.left(p);
    const QString resto = texto.mid(p + 3).trimmed();
    // n ends at the first blank or line break, so a statement split over lines keeps its body.
    static const QRegularExpression espacio(QStringLiteral("\\s"));
    const qsizetype blanco = resto.indexOf(espacio);
    const QString n = blanco < 0 ? resto : resto.left(blanco);
    QString cuerpo = blanco < 0 ? QString() : resto.mid(blanco + 1);

    QString agrupamiento;
    QString orden;
    if (const qsizetype g = texto.indexOf(QLatin1String(" GROUP BY "), 0, sinMayusculas); g >= 0) {
        agrupamiento = texto.mid(g);
    } else if (const qsizetype o = texto.indexOf(QLatin1String("ORDER BY "), 0, sinMayusculas); o >= 0) {
        orden = texto.mid(o);
    }
    const QString limite = texto.contains(QLatin1String(" WHERE "), sinMayusculas)
                               ? QStringLiteral(" AND ROWNUM <= ") + n
                               : QStringLiteral(" WHERE ROWNUM <= ") + n;
    for (const QString& cola : {agrupamiento.trimmed(), orden.trimmed()}) {
        if (!cola.isEmpty()) cuerpo.replace(cola, QStringLiteral(" "), sinMayusculas);
    }
    const QString b = QStringLiteral(" ");
    return pre + b + cuerpo + b + limite + b + agrupamiento + b + orden;
}

// Rule 2: LEN after a blank, with up to four blanks before its parenthesis.
QString funcionLongitud(QString texto) {
    for (const char* forma : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("}) {
        texto.replace(QLatin1String(forma), QLatin1String(" LENGTH("), sinMayusculas);
    }
    return texto;
}

// Rule 3: bracketed names become double-quoted ones.
QString nombresEntreComillas(QString texto) {
    texto.replace(u'[', u'"');
    texto.replace(u']', u'"');
    return texto;
}

// Day-first dates, as typed on an Argentine workstation; a time after the date is allowed.
QDate fechaDiaPrimero(const QString& contenido) {
    static const QRegularExpression forma(QStringLiteral(
        R"(^\s*(\d{1,2})([/-])(\d{1,2})\2(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = forma.match(contenido);
    if (!m.hasMatch()) return {};
    if (m.hasCaptured(5)) {
        const int segundos = m.hasCaptured(7) ? m.captured(7).toInt() : 0;
        if (!QTime(m.captured(5).toInt(), m.captured(6).toInt(), segundos).isValid()) return {};
    }
    return QDate(base::anioCompleto(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
}

[[noreturn]] void apostrofeSinPareja() {
    throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                               QStringLiteral("Llamada a procedimiento o argumento no válido"));
}

// Rule 4: quoted dates become TO_DATE expressions. Literals are found in the text as
// it stands; replacements go to a working copy.
QString fechasOracle(const QString& texto) {
    QString copia = texto;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype a = texto.indexOf(u'\'', desde);
        if (a < 0) break;
        const qsizetype b = texto.indexOf(u'\'', a + 1);
        if (b < 0) apostrofeSinPareja();
        const QString contenido = texto.mid(a + 1, b - a - 1);
        const QDate fecha = fechaDiaPrimero(contenido);
        if (fecha.isValid()) {
            copia.replace(u'\'' + contenido + u'\'',
                          QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral("','DD/MM/YYYY')"));
        }
        desde = b + 1;
    }
    // A date that was already inside TO_DATE got wrapped twice.
    while (copia.contains(QLatin1String("TO_DATE(TO_DATE("), sinMayusculas)) {
        copia.replace(QLatin1String("TO_DATE(TO_DATE("), QLatin1String("TO_DATE("), sinMayusculas);
        copia.replace(QLatin1String("'DD/MM/YYYY'),'DD/MM/YYYY')"), QLatin1String("'DD/MM/YYYY')"),
                      sinMayusculas);
    }
    return copia;
}

// Rule 7: comparisons with the empty text, from the first WHERE on.
QString comparacionesVacias(const QString& texto) {
    const qsizetype w = texto.indexOf(QLatin1String("WHERE "), 0, sinMayusculas);
    if (w < 0) return texto;
    QString cola = texto.mid(w);
    cola.replace(QLatin1String("= ''"), QLatin1String(" IS NULL "), sinMayusculas);
    cola.replace(QLatin1String("=''"), QLatin1String(" IS NULL "), sinMayusculas);
    return texto.left(w) + cola;
}

bool esParteDeNombre(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Rule 8: style 103 as the argument of TO_CHAR becomes the Oracle date mask. A 103
// that is only part of a longer number or name (41030, COD103) is left alone.
QString estilo103(QString texto) {
    const QString mascara = QStringLiteral("'DD/MM/YYYY'");
    const QLatin1String aCaracter("TO_CHAR(");
    qsizetype i = texto.indexOf(QLatin1String("103"));
    while (i >= 0) {
        const qsizetype q = texto.lastIndexOf(u'(', i);
        const bool suelto = (i == 0 || !esParteDeNombre(texto[i - 1])) &&
                            (i + 3 >= texto.size() || !esParteDeNombre(texto[i + 3]));
        if (q >= 7 && suelto && QStringView(texto).mid(q - 7, 8).compare(aCaracter, sinMayusculas) == 0) {
            texto.replace(i, 3, mascara);
        }
        i = texto.indexOf(QLatin1String("103"), i + 3);
    }
    return texto;
}

}  // namespace

bool esCadenaOracle(const QString& cadenaConexion) {
    const QString proveedor = ado::CadenaConexion(cadenaConexion).valor({"Provider"});
    return proveedor.startsWith(QLatin1String("OraOLEDB"), sinMayusculas) ||
           proveedor.startsWith(QLatin1String("MSDAORA"), sinMayusculas);
}

QString ORACLE_Dicc(const QString& Valor, const QString& cadenaConexion) {
    return esCadenaOracle(cadenaConexion) ? traducirOracle(Valor) : Valor;
}

QString traducirOracle(const QString& Valor) {
    if (suitelib::ClsUtil::compartido().CantidadPalabras(Valor) <= 1) {
        return Valor.compare(QLatin1String("LEN"), sinMayusculas) == 0 ? QStringLiteral("LENGTH") : Valor;
    }
    QString r = limiteDeFilas(Valor);
    r = funcionLongitud(r);
    r = nombresEntreComillas(r);
    r = fechasOracle(r);
    r = reemplazado(r, QStringLiteral("Charindex"), QStringLiteral("InStr"));
    r = reemplazado(r, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    r = reemplazado(r, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
    r = comparacionesVacias(r);
    r = estilo103(r);
    r = reemplazado(r, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    r = reemplazado(r, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
    return r;
}

}  // namespace data::sql
