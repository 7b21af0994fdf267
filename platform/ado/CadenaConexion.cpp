// An ADO connection string read as keyword/value pairs, by the OLE DB and ODBC quoting rules.
#include "platform/ado/CadenaConexion.h"

namespace ado {

namespace {

struct Trozo {
    QString clave;
    QString valor;
    qsizetype inicio = 0;       // first character of the pair
    qsizetype inicioValor = 0;  // first character of the value as written (quote or brace included)
    qsizetype finValor = 0;     // one past the value as written
    qsizetype fin = 0;          // one past its ";" (or the end)
};

bool esClaveSecreta(const QString& clave) {
    static const char* const secretas[] = {"pwd", "password", "jet oledb:database password"};
    for (const char* s : secretas) {
        if (clave.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

qsizetype saltarBlancos(const QString& t, qsizetype i, qsizetype fin) {
    while (i < fin && t[i].isSpace() && t[i] != u'\n' && t[i] != u'\r') ++i;
    return i;
}

// End of the text a value may take: the end of the string, or of the line in a free text.
qsizetype finDeTramo(const QString& t, qsizetype i, bool unaLinea) {
    if (!unaLinea) return t.size();
    while (i < t.size() && t[i] != u'\n' && t[i] != u'\r') ++i;
    return i;
}

// Reads the value that starts at i (after "=" and its blanks): "..." or '...' with the quote
// doubled inside, {...} with "}}" inside, or plain text up to ";" (trimmed). A quote or brace
// that is never closed takes the rest. Sets `despues` one past the value as written.
QString leerValor(const QString& t, qsizetype i, qsizetype limite, qsizetype& despues) {
    if (i < limite && (t[i] == u'"' || t[i] == u'\'' || t[i] == u'{')) {
        const QChar cierre = t[i] == u'{' ? QChar(u'}') : t[i];
        QString v;
        for (qsizetype j = i + 1; j < limite; ++j) {
            if (t[j] != cierre) {
                v += t[j];
                continue;
            }
            if (j + 1 < limite && t[j + 1] == cierre) {
                v += cierre;
                ++j;
                continue;
            }
            despues = j + 1;
            return v;
        }
        despues = limite;
        return v;
    }
    qsizetype j = i;
    while (j < limite && t[j] != u';') ++j;
    despues = j;
    return t.mid(i, j - i).trimmed();
}

// A password typed with ";" in it and put in the string as it is: the pieces without "="
// that follow it are the rest of the password.
qsizetype restoDeClave(const QString& t, qsizetype desde, qsizetype limite, QString* valor) {
    qsizetype i = desde;
    while (i < limite && t[i] == u';') {
        qsizetype j = i + 1;
        while (j < limite && t[j] != u';' && t[j] != u'=') ++j;
        if (j < limite && t[j] == u'=') break;
        const QString pieza = t.mid(i + 1, j - i - 1);
        if (pieza.trimmed().isEmpty()) break;
        if (valor) *valor += u';' + pieza.trimmed();
        i = j;
    }
    return i;
}

std::vector<Trozo> trocear(const QString& t) {
    std::vector<Trozo> trozos;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        Trozo tr;
        tr.inicio = i;
        // The keyword runs to the first "=" that is not doubled ("==" stands for "=").
        qsizetype j = i;
        QString clave;
        while (j < n && t[j] != u';') {
            if (t[j] == u'=') {
                if (j + 1 < n && t[j + 1] == u'=') {
                    clave += u'=';
                    j += 2;
                    continue;
                }
                break;
            }
            clave += t[j++];
        }
        if (j >= n || t[j] != u'=') {  // a piece without "=": skipped
            i = j + 1;
            continue;
        }
        tr.clave = clave.trimmed();
        tr.inicioValor = saltarBlancos(t, j + 1, n);
        qsizetype despues = tr.inicioValor;
        tr.valor = leerValor(t, tr.inicioValor, n, despues);
        const bool entreComillas = tr.inicioValor < n && (t[tr.inicioValor] == u'"' || t[tr.inicioValor] == u'\'' ||
                                                          t[tr.inicioValor] == u'{');
        if (esClaveSecreta(tr.clave) && !entreComillas) despues = restoDeClave(t, despues, n, &tr.valor);
        tr.finValor = despues;
        const qsizetype pyc = t.indexOf(u';', despues);
        i = pyc < 0 ? n : pyc + 1;
        tr.fin = i;
        trozos.push_back(tr);
    }
    return trozos;
}

}  // namespace

CadenaConexion::CadenaConexion(const QString& texto) : texto_(texto) {
    for (Trozo& t : trocear(texto)) pares_.emplace_back(std::move(t.clave), std::move(t.valor));
}

QString CadenaConexion::valor(std::initializer_list<const char*> claves) const {
    for (const char* c : claves) {
        for (const auto& [clave, v] : pares_) {
            if (clave.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return v;
        }
    }
    return {};
}

QString CadenaConexion::sinClave(const QString& texto) {
    QString r;
    qsizetype copiado = 0;
    for (const Trozo& t : trocear(texto)) {
        if (!esClaveSecreta(t.clave)) continue;
        r += texto.mid(copiado, t.inicio - copiado);
        copiado = t.fin;
    }
    r += texto.mid(copiado);
    return r;
}

QString CadenaConexion::ocultarClaves(const QString& texto) {
    static const char* const claves[] = {"jet oledb:database password", "password", "pwd"};
    QString r;
    qsizetype copiado = 0;
    qsizetype i = 0;
    while (i < texto.size()) {
        qsizetype largo = 0;
        for (const char* c : claves) {
            if (QStringView(texto).mid(i).startsWith(QLatin1String(c), Qt::CaseInsensitive)) {
                largo = static_cast<qsizetype>(qstrlen(c));
                break;
            }
        }
        const qsizetype igual = largo > 0 ? saltarBlancos(texto, i + largo, texto.size()) : i;
        if (largo == 0 || igual >= texto.size() || texto[igual] != u'=') {
            ++i;
            continue;
        }
        const qsizetype inicio = saltarBlancos(texto, igual + 1, texto.size());
        const qsizetype limite = finDeTramo(texto, inicio, true);
        qsizetype despues = inicio;
        leerValor(texto, inicio, limite, despues);
        const bool entreComillas =
            inicio < limite && (texto[inicio] == u'"' || texto[inicio] == u'\'' || texto[inicio] == u'{');
        if (!entreComillas) despues = restoDeClave(texto, despues, limite, nullptr);
        r += texto.mid(copiado, inicio - copiado) + QStringLiteral("****");
        copiado = i = despues;
    }
    return r + texto.mid(copiado);
}

}  // namespace ado
