// Connection texts read and written by the ODBC quoting rules.
#include "platform/ado/odbc/TextoConexionOdbc.h"

#include "platform/base/ArchivoIni.h"
#include "platform/base/CarpetasPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <algorithm>

namespace ado::odbc {

namespace {

bool esUna(const QString& clave, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        if (clave.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool esClaveSecreta(const QString& clave) {
    return esUna(clave, {"pwd", "password", "jet oledb:database password", "oledb:database password"});
}

// The closing mark of a quoted value: the position of the quote that ends it, or -1.
qsizetype cierreCitado(const QString& t, qsizetype apertura, QChar cierre, QString& valor) {
    for (qsizetype j = apertura + 1; j < t.size(); ++j) {
        if (t[j] != cierre) {
            valor += t[j];
            continue;
        }
        if (j + 1 < t.size() && t[j + 1] == cierre) {  // doubled: stands for itself
            valor += cierre;
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

bool esProveedorSqlServer(const QString& p) {
    for (const char* n : {"SQLOLEDB", "SQLNCLI", "MSOLEDBSQL"}) {
        if (p.trimmed().startsWith(QLatin1String(n), Qt::CaseInsensitive)) return true;
    }
    return false;
}

int segundos(const QString& texto, int porDefecto) {
    bool ok = false;
    const int s = texto.trimmed().toInt(&ok);
    return ok && s >= 0 ? s : porDefecto;
}

// OLE DB keywords of the SQL Server and Oracle providers and their ODBC names; an
// empty ODBC name drops the pair (a provider property with no driver meaning).
struct Renombre {
    const char* oledb;
    const char* odbc;
};
const Renombre kRenombres[] = {
    {"Provider", ""},           {"Server", ""},          {"Data Source", ""},  {"Address", ""},
    {"Addr", ""},               {"Network Address", ""}, {"Database", ""},     {"Initial Catalog", ""},
    {"UId", ""},                {"User ID", ""},         {"User", ""},         {"Pwd", ""},
    {"Password", ""},           {"Connect Timeout", ""}, {"Connection Timeout", ""},
    {"Persist Security Info", ""}, {"Auto Translate", ""}, {"Packet Size", ""}, {"Use Procedure for Prepare", ""},
    {"Network Library", ""},    {"Network", ""},         {"Initial File Name", ""}, {"OLE DB Services", ""},
    {"Application Name", "APP"}, {"Workstation ID", "WSID"}, {"Current Language", "Language"},
};

const Renombre* renombre(const QString& clave) {
    for (const Renombre& r : kRenombres) {
        if (clave.compare(QLatin1String(r.oledb), Qt::CaseInsensitive) == 0) return &r;
    }
    return nullptr;
}

// Later pairs win in OLE DB texts (the user and password given to Open come last).
QString ultimoValor(const std::vector<ParTexto>& pares, std::initializer_list<const char*> claves) {
    QString v;
    for (const ParTexto& p : pares) {
        if (esUna(p.clave, claves)) v = p.valor;
    }
    return v;
}

void agregar(QStringList& partes, const QString& clave, const QString& valor) {
    if (!valor.isEmpty()) partes << clave + u'=' + valorOdbc(valor);
}

// Pairs that are not the provider's own pass to the driver; renamed ones with their ODBC name.
void agregarResto(QStringList& partes, const std::vector<ParTexto>& pares) {
    for (const ParTexto& p : pares) {
        if (esUna(p.clave, {"Integrated Security", "Trusted_Connection"})) {
            const QString v = p.valor.trimmed();
            if (v.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0 ||
                v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
                v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                partes << QStringLiteral("Trusted_Connection=Yes");
            }
            continue;
        }
        const Renombre* r = renombre(p.clave);
        if (!r) {
            partes << p.clave + u'=' + valorOdbc(p.valor);
        } else if (*r->odbc) {
            agregar(partes, QLatin1String(r->odbc), p.valor);
        }
    }
}

}  // namespace

std::vector<ParTexto> leerPares(const QString& t) {
    std::vector<ParTexto> pares;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        const qsizetype igual = t.indexOf(u'=', i);
        const qsizetype pyc = t.indexOf(u';', i);
        if (igual < 0 || (pyc >= 0 && pyc < igual)) {  // a piece without "=": skipped
            i = pyc < 0 ? n : pyc + 1;
            continue;
        }
        ParTexto p;
        p.inicio = i;
        p.clave = t.mid(i, igual - i).trimmed();
        qsizetype j = igual + 1;
        while (j < n && t[j].isSpace()) ++j;
        const QChar c = j < n ? t[j] : QChar();
        if (c == u'{' || c == u'"' || c == u'\'') {
            QString valor;
            const qsizetype cierre = cierreCitado(t, j, c == u'{' ? QChar(u'}') : c, valor);
            if (cierre > 0) {
                const qsizetype sig = t.indexOf(u';', cierre);
                p.valor = valor;
                i = sig < 0 ? n : sig + 1;
                p.fin = i;
                pares.push_back(std::move(p));
                continue;
            }
        }
        const qsizetype sig = t.indexOf(u';', igual);
        p.valor = t.mid(igual + 1, (sig < 0 ? n : sig) - igual - 1).trimmed();
        i = sig < 0 ? n : sig + 1;
        p.fin = i;
        pares.push_back(std::move(p));
    }
    return pares;
}

QString valorDe(const std::vector<ParTexto>& pares, std::initializer_list<const char*> claves) {
    for (const ParTexto& p : pares) {
        if (esUna(p.clave, claves)) return p.valor;
    }
    return {};
}

QString valorOdbc(const QString& valor) {
    const bool llaves = valor.contains(u';') || valor.contains(u'{') || valor.contains(u'}') ||
                        valor.contains(u'=') || (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace()));
    if (!llaves) return valor;
    QString v = valor;
    return u'{' + v.replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
}

QString ocultarClave(const QString& texto, const QString& clave) {
    QString r;
    qsizetype copiado = 0;
    for (const ParTexto& p : leerPares(texto)) {
        if (!esClaveSecreta(p.clave)) continue;
        const qsizetype igual = texto.indexOf(u'=', p.inicio);
        r += texto.mid(copiado, igual + 1 - copiado) + QStringLiteral("****");
        const bool conPyc = p.fin > 0 && p.fin <= texto.size() && texto[p.fin - 1] == u';';
        if (conPyc) r += u';';
        copiado = p.fin;
    }
    r += texto.mid(copiado);
    if (clave.size() >= 3) r.replace(clave, QStringLiteral("****"));
    return r;
}

namespace {

// The [ODBC] section of the suite's INI file (CN000p.INI where base::carpetaIni says, else in
// the program's folder), read once per call with the rules the rest of the program reads it
// by; a missing or unreadable file is no key.
base::ArchivoIni ajustesDelIni() {
    base::ArchivoIni ini;
    QString carpeta = base::carpetaIni();
    if (carpeta.isEmpty() && QCoreApplication::instance()) carpeta = base::carpetaDatos();
    if (carpeta.isEmpty()) return ini;
    const QString ruta = base::ArchivoIni::rutaSinMayusculas(QDir(carpeta).filePath(QStringLiteral("CN000p.INI")));
    if (!base::ArchivoIni::leer(ruta, ini)) return {};
    return ini;
}

// The environment's value, else the INI file's, else the default.
QString ajuste(const char* variable, const base::ArchivoIni& ini, const char* clave, const QString& porDefecto) {
    QString v = qEnvironmentVariable(variable).trimmed();
    if (v.isEmpty()) v = ini.valor(QStringLiteral("ODBC"), QString::fromLatin1(clave)).value_or(QString());
    return v.isEmpty() ? porDefecto : v;
}

}  // namespace

AjustesOdbc AjustesOdbc::delEntorno() {
    const base::ArchivoIni ini = ajustesDelIni();
    AjustesOdbc a;
    a.controladorSqlServer = ajuste("SUITE_ODBC_SQLSERVER", ini, "SQLServer", QStringLiteral("FreeTDS"));
    a.controladorOracle = ajuste("SUITE_ODBC_ORACLE", ini, "Oracle", QStringLiteral("Oracle"));
    a.segundosConexion = segundos(ajuste("SUITE_ODBC_ESPERA_CONEXION", ini, "EsperaConexion", QString()), 15);
    return a;
}

ConexionOdbc textoParaOdbc(const DestinoConexion& d, const QString& original, const AjustesOdbc& ajustes) {
    const std::vector<ParTexto> pares = leerPares(original);
    ConexionOdbc c;
    c.segundosConexion =
        segundos(ultimoValor(pares, {"Connect Timeout", "Connection Timeout"}), ajustes.segundosConexion);
    QStringList partes;
    if (d.oracle) {
        partes << QStringLiteral("DRIVER=") + u'{' + ajustes.controladorOracle + u'}';
        agregar(partes, QStringLiteral("DBQ"), ultimoValor(pares, {"Data Source"}));
    } else if (esProveedorSqlServer(d.proveedor)) {
        partes << QStringLiteral("DRIVER=") + u'{' + ajustes.controladorSqlServer + u'}';
        QString servidor = ultimoValor(pares, {"Server", "Data Source", "Address", "Addr", "Network Address"});
        // PostgreSQL's driver takes the port apart: "host,port" (SQL Server's way) or "host:port".
        if (ajustes.controladorSqlServer.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
            // A ':' gives the port only when it is the one there (an IPv6 address has several).
            const qsizetype corte =
                std::max(servidor.lastIndexOf(u','), servidor.count(u':') == 1 ? servidor.indexOf(u':') : qsizetype(-1));
            bool esPuerto = false;
            if (corte > 0) servidor.mid(corte + 1).trimmed().toUShort(&esPuerto);
            if (esPuerto) {
                agregar(partes, QStringLiteral("SERVER"), servidor.left(corte).trimmed());
                agregar(partes, QStringLiteral("PORT"), servidor.mid(corte + 1).trimmed());
                servidor.clear();
            }
        }
        agregar(partes, QStringLiteral("SERVER"), servidor);
        agregar(partes, QStringLiteral("DATABASE"), ultimoValor(pares, {"Database", "Initial Catalog"}));
    } else {
        // The driver manager's own text: kept as written, but for the provider and the
        // OLE DB names of the login.
        QString resto;
        for (const ParTexto& p : pares) {
            if (esUna(p.clave, {"Provider"})) continue;
            if (esUna(p.clave, {"User ID"})) {
                agregar(partes, QStringLiteral("UID"), p.valor);
            } else if (esUna(p.clave, {"Password"})) {
                agregar(partes, QStringLiteral("PWD"), p.valor);
            } else {
                QString trozo = original.mid(p.inicio, p.fin - p.inicio).trimmed();
                if (trozo.endsWith(u';')) trozo.chop(1);
                partes << trozo.trimmed();
            }
        }
        c.texto = partes.join(u';');
        return c;
    }
    agregar(partes, QStringLiteral("UID"), ultimoValor(pares, {"UId", "User ID", "User"}));
    agregar(partes, QStringLiteral("PWD"), ultimoValor(pares, {"Pwd", "Password"}));
    agregarResto(partes, pares);
    // FreeTDS waits for the login's answer as long as its query time-out says (forever by
    // default), and its automatic protocol choice hangs after a silent server: SQL Server
    // speaks TDS 7.
    if (!d.oracle && ajustes.controladorSqlServer.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive)) {
        if (valorDe(pares, {"TDS_Version"}).isEmpty()) partes << QStringLiteral("TDS_Version=7.4");
        if (valorDe(pares, {"Timeout"}).isEmpty()) partes << QStringLiteral("Timeout=%1").arg(c.segundosConexion);
    }
    c.texto = partes.join(u';');
    return c;
}

}  // namespace ado::odbc
