// Group settings and the target database: which tables go to the group, which
// columns a table has in a database, and how the replication target is opened.
#include "replication/ModGruposEmp.h"

#include "data/ConexionesGuardadas.h"
#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Pasos.h"
#include "replication/EstadoReplicacion.h"
#include "replication/MemoriaReplicacion.h"
#include "session/Configuracion.h"
#include "suitelib/ClsUtil.h"

#include <initializer_list>

namespace ModGruposEmp {

namespace {

// Strips every "@ADMIN_" in any letter case, so "@admin_MA_CUENTAS" is compared as "MA_CUENTAS".
QString sinAdmin(const QString& tabla) { return QString(tabla).remove(QLatin1String("@ADMIN_"), Qt::CaseInsensitive); }

// The embedded engine's server text carries its folder after the colon ("sqlite:/datos").
bool esServidorEmbebido(const QString& servidor) {
    return servidor.trimmed().startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive);
}

// A server given as name:port connects to the name alone.
QString servidorSinPuerto(const QString& servidor) {
    // The embedded engine's text is returned whole (trimmed), since its colon is not a port
    // separator.
    if (esServidorEmbebido(servidor)) return servidor.trimmed();
    // Only the first colon counts: "srv01:1433" gives "srv01", and a server with no colon comes
    // back untrimmed.
    const qsizetype dosPuntos = servidor.indexOf(u':');
    return dosPuntos < 0 ? servidor : servidor.left(dosPuntos);
}

// Whitespace-only text counts as empty, so "  " falls back to the configured value.
bool vacio(const QString& t) { return t.trimmed().isEmpty(); }

}  // namespace

// The target lives in the installed EstadoReplicacion, so installing another state switches the
// database every caller here uses.
data::DB_Dll& DBDestino() { return estadoReplicacion().destino; }

QString ClaveGrupo() { return sesion::Cfg(QStringLiteral("GRP_Password")).trimmed(); }

// Reads the list only when the group is enabled, then applies the same rule as tablaEnGrupo over
// those values.
bool TablaEnGrupo(const QString& Tabla) {
    const QString deshabilitado = sesion::Cfg(QStringLiteral("GRP_Deshabilitado"));
    if (deshabilitado != QLatin1String("0")) return false;
    QString lista;
    sesion::Cfg(QStringLiteral("GRP_Tablas"), &lista);
    return tablaEnGrupo(deshabilitado, lista, Tabla);
}

// Tipos is emptied first, so it never keeps a previous call's codes.
QString CamposTabla(const QString& Tabla, data::DB_Dll& base, const QString& Excluir1, const QString& Excluir2,
                    const QString& Excluir3, const QString& Excluir4, bool Corchetes, QString& Tipos) {
    Tipos.clear();
    QString lista;
    ado::Recordset esquema;
    // Exclusions compare case-insensitively: Excluir1 "id" drops a column named "ID".
    auto excluida = [&](const QString& nombre) {
        for (const QString* e : {&Excluir1, &Excluir2, &Excluir3, &Excluir4})
            if (nombre.compare(*e, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const base::FinPasos fin = base::ejecutarPasos(
        {
            [&] {
                // The restriction array limits the schema rows to the catalogue gDBName and the
                // table name, leaving schema and column open.
                esquema = base.gCnn.OpenSchema(ado::adSchemaColumns,
                                               {base::Variante(base.gDBName), {}, base::Variante(Tabla), {}});
            },
            [&] {
                // A schema that did not open yields an empty list, while the steps still count as
                // complete.
                if (esquema.State() == ado::adStateClosed) return;
                for (; !esquema.adoEOF(); esquema.MoveNext()) {
                    const QString nombre = esquema.Fields()["COLUMN_NAME"].Value().aTexto();
                    if (excluida(nombre)) continue;
                    const QString tipo = esquema.Fields()["DATA_TYPE"].Value().aTexto();
                    if (!lista.isEmpty()) lista += u',';
                    lista += Corchetes ? u'[' + nombre + u']' : nombre;
                    // Tipos grows in step with the list, so the n-th code belongs to the n-th
                    // column.
                    Tipos += (Tipos.isEmpty() ? QString() : QStringLiteral(",")) + tipo;
                }
            },
        },
        suitelib::decisorManejarError(QStringLiteral("VerificaCampos")));
    // When the error handler stops the steps early, the column list comes back empty.
    return fin == base::FinPasos::Completo ? lista : QString();
}

QString ColumnaExcepcion(const QString& Tabla) {
    // Example: "@ADMIN_V_MA_PRECIOS" becomes "V_MA_PRECIOS" and yields "OL_ExceptoPrecios"; a
    // table in none of the lists yields "".
    const QString nombre = sinAdmin(Tabla);
    auto unaDe = [&](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    if (unaDe({"V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}))
        return QStringLiteral("OL_ExceptoArticulos");
    if (unaDe({"V_MA_PRECIOS", "V_MA_PRECIOSCAB", "V_MA_Precios_Borrador"})) return QStringLiteral("OL_ExceptoPrecios");
    if (unaDe({"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES"})) return QStringLiteral("OL_ExceptoCuentas");
    return {};
}

DatosDestino ResolverDestino(const QString& Servidor, const QString& Base, const QString& Usuario,
                             const QString& Clave) {
    // Server and database fall back independently: a given server with an empty database still
    // takes "GRP_Base".
    const QString servidor = vacio(Servidor) ? sesion::Cfg(QStringLiteral("GRP_Server")) : Servidor;
    const QString baseDatos = vacio(Base) ? sesion::Cfg(QStringLiteral("GRP_Base")) : Base;
    QString usuario = Usuario;
    QString clave = Clave;
    // A Clave passed with an empty Usuario is replaced by the group password, because the login is
    // taken as a pair.
    if (vacio(usuario)) {
        usuario = sesion::Cfg(QStringLiteral("GRP_User")).trimmed();
        clave = ClaveGrupo();
    }
    // Example: with no user given or configured and base "EMPRESA1", both user and password become
    // "EMPRESA1".
    if (vacio(usuario)) {
        // Nothing configured: the database name is the login.
        usuario = baseDatos;
        clave = baseDatos;
    }
    return {servidorSinPuerto(servidor), baseDatos, usuario, clave};
}

void ConectarDestino(const QString& Servidor, const QString& Base, const QString& Usuario, const QString& Clave) {
    // The port is dropped only from the value handed back, so gServidor never carries it.
    const DatosDestino d = ResolverDestino(Servidor, Base, Usuario, Clave);
    data::DB_Dll& destino = DBDestino();
    destino.gServidor = d.servidor;
    destino.gDBName = d.base;
    destino.gUsuario = d.usuario;
    destino.gUserPassWord = d.clave;
    // The previous target is let go, not closed: its connection is kept for the next call.
    data::ConexionesGuardadas::compartidas().abrirServidor(destino, ado::adUseClient, true, true);
}

}  // namespace ModGruposEmp
