// Points-of-sale status: the remote connection to one point of sale, and the server's date.
#include "session/PuntosVenta.h"

#include "data/ConexionesGuardadas.h"
#include "data/DB_Dll.h"
#include "platform/base/Comillas.h"
#include "platform/base/Pasos.h"
#include "session/EstadoSesion.h"
#include "session/FuncionesComunes.h"
#include "session/ProgramasSuite.h"
#include "suitelib/ClsUtil.h"

#include <optional>

namespace sesion {

namespace {

// "... WHERE CODIGO = '" + the code as V_TA_TPV stores it + "'".
QString conCodigo(const QString& inicio, const QString& puntoVenta) {
    // The code is stored right-aligned; its quotes are doubled so it stays one value.
    return inicio + base::duplicarComillas(suitelib::ClsUtil::compartido().AlinearDerecha(puntoVenta)) + u'\'';
}

std::optional<QString> marcaPendientes(GrupoPendientes grupo) {
    switch (grupo) {
    case GrupoPendientes::Clientes:
        return QStringLiteral("UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '");
    case GrupoPendientes::Tablas: return QStringLiteral("UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = '");
    case GrupoPendientes::Articulos:
        return QStringLiteral("UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '");
    case GrupoPendientes::Ninguno: break;
    }
    return std::nullopt;
}

}  // namespace

data::DB_Dll& baseRemota() { return estadoSesion().remota; }

bool ConectarBaseRemota(const QString& servidor, const QString& baseDatos, const QString& usuario,
                        const QString& password, const QString& puntoVenta, bool leidoConectado) {
    data::DB_Dll& principal = data::DB_Dll::compartido();
    data::DB_Dll& remota = baseRemota();
    bool resultado = false;

    auto terminar = [&](bool valor) {
        resultado = valor;
        base::salirDePasos();
    };
    auto ejecutar = [&](const QString& sql) { principal.EjecutaConsultaSQL(sql); };

    base::ejecutarPasos(
        {
            // The previous point of sale's connection is let go, not closed: it stays kept for its next use.
            [&] { data::ConexionesGuardadas::soltar(remota); },
            [&] { remota.gProveedor = remota.pSQLOLEDB(); },
            [&] {
                remota.gServidor = QuitarPrefijo(servidor.trimmed());
                remota.gDBName = baseDatos.trimmed();
                remota.gUsuario = usuario.trimmed();
                remota.gUserPassWord = password.trimmed();
            },
            [&] { data::ConexionesGuardadas::compartidas().abrirServidor(remota, 3, true, false); },
            [&] {
                if (!remota.gOpenFlag) return;
                remota.gCnn.setDefaultDatabase(remota.gDBName);
                if (puntoVenta.isEmpty() || leidoConectado) terminar(true);
                // A row that already says connected is not written again: the company
                // file stays as it was, and so does what others read from it.
                ejecutar(conCodigo(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '"), puntoVenta) +
                         QStringLiteral(" AND (CONECTADO IS NULL OR CONECTADO <> 1)"));
                terminar(true);
            },
            [&] {
                if (puntoVenta.isEmpty()) terminar(false);
            },
            [&] {
                ejecutar(conCodigo(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '") +
                                       base::duplicarComillas(TextoFechaRegional(FechaServidor())) +
                                       QStringLiteral("' WHERE CODIGO = '"),
                                   puntoVenta));
            },
            [&] {
                if (const auto marca = marcaPendientes(grupoPendientes(nombreEjecutable()))) {
                    ejecutar(conCodigo(*marca, puntoVenta));
                }
            },
        },
        [mostrar = suitelib::decisorManejarError(QStringLiteral("Conexion Base Remota"), 5)](const base::ErrorEjecucion& e) {
            // Retry or Cancel: there is no going on past the failed step.
            const base::Decision d = mostrar(e);
            return d == base::Decision::Reintentar ? d : base::Decision::Salir;
        });
    return resultado;
}

QDateTime FechaServidor() {
    data::DB_Dll& db = data::DB_Dll::compartido();
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("select getDate() as fecha"), rs, nullptr, 0, 1, -1, true);
    QDateTime fecha;
    if (!rs.adoEOF()) {
        // Whole seconds, as the day-first text it is read back from.
        const QDateTime leida = rs.Fields()["Fecha"].Value().aFechaHora();
        fecha = QDateTime(leida.date(), QTime(leida.time().hour(), leida.time().minute(), leida.time().second()));
    } else {
        fecha = QDateTime(QDate::currentDate(), QTime(0, 0));
    }
    db.CierraRecordset(rs);
    return fecha;
}

}  // namespace sesion
