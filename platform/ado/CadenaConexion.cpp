// An ADO connection string read as keyword/value pairs.
#include "platform/ado/CadenaConexion.h"

namespace ado {

namespace {

struct Trozo {
    QString clave;
    QString valor;
    qsizetype inicio = 0;  // first character of the pair
    qsizetype fin = 0;     // one past its ";" (or the end)
};

std::vector<Trozo> trocear(const QString& t) {
    std::vector<Trozo> trozos;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        Trozo tr;
        tr.inicio = i;
        const qsizetype igual = t.indexOf(u'=', i);
        const qsizetype pyc = t.indexOf(u';', i);
        if (igual < 0 || (pyc >= 0 && pyc < igual)) {  // a piece without "=": skipped
            i = pyc < 0 ? n : pyc + 1;
            continue;
        }
        tr.clave = t.mid(i, igual - i).trimmed();
        qsizetype j = igual + 1;
        while (j < n && t[j].isSpace()) ++j;
        if (j < n && (t[j] == u'"' || t[j] == u'\'')) {
            const QChar comilla = t[j];
            const qsizetype cierre = t.indexOf(comilla, j + 1);
            if (cierre > 0) {
                tr.valor = t.mid(j + 1, cierre - j - 1);
                const qsizetype sig = t.indexOf(u';', cierre);
                i = sig < 0 ? n : sig + 1;
                tr.fin = i;
                trozos.push_back(tr);
                continue;
            }
        }
        const qsizetype sig = t.indexOf(u';', igual);
        tr.valor = t.mid(igual + 1, (sig < 0 ? n : sig) - igual - 1).trimmed();
        i = sig < 0 ? n : sig + 1;
        tr.fin = i;
        trozos.push_back(tr);
    }
    return trozos;
}

bool esClaveSecreta(const QString& clave) {
    static const char* const secretas[] = {"pwd", "password", "jet oledb:database password"};
    for (const char* s : secretas) {
        if (clave.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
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

}  // namespace ado
