// Tables and views renamed wherever a statement names them, read as the engines read it.
#include "platform/ado/dialecto/RenombreObjetos.h"

#include "platform/ado/dialecto/TokensSql_p.h"

#include <algorithm>

namespace ado {

namespace {

using namespace dialecto;

QString contenidoDeCadena(const Token& k) {
    return k.texto.mid(1, k.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

// Whether the "," at token i separates the tables of a FROM list.
bool enListaDeTablas(const Tokens& t, long i) {
    int nivel = 0;
    for (long j = ant(t, i); j >= 0; j = ant(t, j)) {
        const Token& k = t[static_cast<std::size_t>(j)];
        if (esSimbolo(k, ")")) ++nivel;
        if (esSimbolo(k, "(") && --nivel < 0) return false;
        if (nivel != 0) continue;
        if (esPalabra(k, "FROM")) return true;
        for (const char* fin : {"SELECT", "WHERE", "SET", "VALUES", "ON", "GROUP", "ORDER", "HAVING", "BY"}) {
            if (esPalabra(k, fin)) return false;
        }
        if (esSimbolo(k, ";")) return false;
    }
    return false;
}

// A text standing where SQLite would read a table's name: after FROM, JOIN, UPDATE, INTO or
// TABLE, between the tables of a FROM list, or beside a ".".
bool enLugarDeTabla(const Tokens& t, long i) {
    const long a = ant(t, i);
    const Token& previo = en(t, a);
    for (const char* p : {"FROM", "JOIN", "UPDATE", "INTO", "TABLE"}) {
        if (esPalabra(previo, p)) return true;
    }
    if (esSimbolo(previo, ".") || esSimbolo(en(t, sig(t, i)), ".")) return true;
    return esSimbolo(previo, ",") && enListaDeTablas(t, a);
}

const QString* nuevoPara(const Renombres& renombres, const QString& nombre) {
    for (const auto& [de, a] : renombres) {
        if (nombre.compare(de, Qt::CaseInsensitive) == 0) return &a;
    }
    return nullptr;
}

// Every occurrence renamed, the longest names first at each place, left to right.
QString renombrarTexto(const QString& sql, const Renombres& renombres) {
    Renombres orden = renombres;
    std::stable_sort(orden.begin(), orden.end(), [](const auto& x, const auto& y) { return x.first.size() > y.first.size(); });
    QString r;
    for (qsizetype i = 0; i < sql.size();) {
        const auto hallado = std::find_if(orden.begin(), orden.end(), [&](const auto& p) {
            return QStringView(sql).mid(i, p.first.size()).compare(p.first, Qt::CaseInsensitive) == 0;
        });
        if (hallado == orden.end()) {
            r += sql[i++];
            continue;
        }
        r += hallado->second;
        i += hallado->first.size();
    }
    return r;
}

}  // namespace

QString renombrarObjetos(const QString& sql, const Renombres& renombres, const QString& marca) {
    Tokens t;
    try {
        t = leer(sql);
    } catch (const TextoIlegible&) {
        return renombrarTexto(QString(sql).remove(marca, Qt::CaseInsensitive), renombres);
    }
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        Token& k = t[static_cast<std::size_t>(i)];
        // The marker in front of a name keeps it; anywhere else it only goes.
        const bool marcado = k.tipo == Token::Palabra && k.texto.startsWith(marca, Qt::CaseInsensitive);
        k.texto.remove(marca, Qt::CaseInsensitive);
        if (marcado) {
            // written as the list writes the table
            const auto de = std::find_if(renombres.begin(), renombres.end(),
                                         [&](const auto& p) { return p.first.compare(k.texto, Qt::CaseInsensitive) == 0; });
            if (de != renombres.end()) k.texto = de->first;
            continue;
        }
        if (esIdentificador(k)) {
            const QString* nuevo = nuevoPara(renombres, nombreDe(k));
            if (!nuevo) continue;
            if (k.tipo == Token::Corchete) k.texto = u'[' + *nuevo + u']';
            else if (k.tipo == Token::Comillas) k.texto = u'"' + *nuevo + u'"';
            else k.texto = *nuevo;
        } else if (k.tipo == Token::Cadena && k.texto.size() >= 2) {
            const QString* nuevo = nuevoPara(renombres, contenidoDeCadena(k));
            if (nuevo && enLugarDeTabla(t, i)) k.texto = u'\'' + *nuevo + u'\'';
        }
    }
    return unir(t, 0, static_cast<long>(t.size()));
}

bool nombraObjeto(const QString& sql, const QString& nombre, const QString& marca) {
    Tokens t;
    try {
        t = leer(sql);
    } catch (const TextoIlegible&) {
        return sql.contains(nombre, Qt::CaseInsensitive);
    }
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        Token k = t[static_cast<std::size_t>(i)];
        k.texto.remove(marca, Qt::CaseInsensitive);
        if (esIdentificador(k) && nombreDe(k).compare(nombre, Qt::CaseInsensitive) == 0) return true;
        if (k.tipo == Token::Cadena && k.texto.size() >= 2 && contenidoDeCadena(k).compare(nombre, Qt::CaseInsensitive) == 0 &&
            enLugarDeTabla(t, i)) {
            return true;
        }
    }
    return false;
}

}  // namespace ado
