// The numeric value of a text.
#include "ValorNumerico.h"

#include "ErrorEjecucion.h"

#include <cmath>

namespace base {

double valorNumerico(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (QChar c : texto) {
        // A carriage return is not among them: it stops the number like any other sign.
        if (c != u' ' && c != u'\t' && c != u'\n') limpio.append(c);
    }
    qsizetype i = 0;
    QString numero;
    if (i < limpio.size() && (limpio[i] == u'+' || limpio[i] == u'-')) numero.append(limpio[i++]);
    bool punto = false;
    bool digitos = false;
    for (; i < limpio.size(); ++i) {
        const QChar c = limpio[i];
        if (c >= u'0' && c <= u'9') {
            numero.append(c);
            digitos = true;
        } else if (c == u'.' && !punto) {
            numero.append(c);
            punto = true;
        } else {
            break;
        }
    }
    if (!digitos) return 0.0;
    bool ok = false;
    const double v = numero.toDouble(&ok);
    // Past the range of a double the number is an overflow; below it, it reads as 0.
    if (std::isinf(v)) throw ErrorEjecucion(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
    return ok ? v : 0.0;
}

QString textoDeNumero(double valor) {
    if (valor == 0.0 || std::isnan(valor)) return QStringLiteral("0");
    QString s = QString::number(valor, 'g', 15);
    if (s.contains(u'e')) {
        // Whole numbers past 1e15 are written in full, as the suite does.
        if (std::fabs(valor) < 1e21 && valor == std::floor(valor)) s = QString::number(valor, 'f', 0);
    }
    return s;
}

}  // namespace base
