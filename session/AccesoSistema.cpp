// Access control, the access log and the auxiliary error table.
#include "session/AccesoSistema.h"

#include "data/DB_Dll.h"
#include "platform/base/Comillas.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "session/FuncionesComunes.h"
#include "session/ProgramasSuite.h"
#include "session/Sesion.h"
#include "suitelib/ClsEquipo.h"
#include "suitelib/ClsUtil.h"

namespace sesion {

namespace {

// Program end code when the user may not run this program.
constexpr int CodigoAccesoDenegado = 1;

QString ahora(const QString& formatoSuite) {
    return QDateTime::currentDateTime().toString(formatoQt(formatoSuite));
}

// The query pairs each task of the user with its menu entry and keeps those whose Proceso contains
// the executable name anywhere, so one such row is enough to grant access.
QString consultaDerechos(const QString& usuario, const QString& ejecutable) {
    // The user name comes from the command line: its quotes are doubled.
    return QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
           QStringLiteral(" FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
           QStringLiteral(" WHERE (TA_TAREAS.USUARIO = '") + base::duplicarComillas(usuario) +
           QStringLiteral(" ') AND (TA_MENU.Proceso LIKE '%") + base::duplicarComillas(ejecutable) + QStringLiteral("%')");
}

// The user sees the critical message before the program is ended with CodigoAccesoDenegado.
void denegarAcceso() {
    ui::mensaje(QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"),
                ui::estilo::Critico, QStringLiteral("ATENCION!"));
    ui::interaccion().terminarPrograma(CodigoAccesoDenegado);
}

}  // namespace

void ControlAcceso(bool terminarSiDeniega, const QString& /*formulario*/) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    const suitelib::ClsEquipo& equipo = suitelib::ClsEquipo::compartido();
    ValoresSesion& v = valores();
    const QString ejecutable = nombreEjecutable();
    ado::Recordset derechos;
    ado::Recordset acceso;
    QString sql;
    QString tarea;

    // Each lambda is a separate step: one that fails is skipped and the next still runs, so a
    // failed query leaves derechos closed and a failed field assignment leaves that column unset,
    // yet the row is still written.
    base::ejecutarOmitiendoFallas({
        [&] {
            // A user not given on the command line falls back to the data layer's login user
            // before the rights query is built.
            if (v.gUsuarioLogeado.isEmpty()) v.gUsuarioLogeado = db.gUsuario;
        },
        [&] {
            sql = consultaDerechos(v.gUsuarioLogeado, ejecutable);
            db.AbrirRecordset(sql, derechos, nullptr, 0, 1, -1, true);
        },
        // A query that could not be opened counts as one without rows.
        [&] {
            // State is tested before adoEOF, so a recordset that never opened is not asked for its
            // position.
            const bool sinFilas = derechos.State() == ado::adStateClosed || derechos.adoEOF();
            if (!sinFilas) return;
            // The main menu program needs no task of its own: it is logged under "Menu Principal"
            // and goes on even when terminarSiDeniega is true.
            if (esMenuPrincipal(ejecutable)) {
                tarea = QStringLiteral("Menu Principal");
            } else if (terminarSiDeniega) {
                // With terminarSiDeniega false, a user without rights still gets an access row,
                // with an empty Tarea.
                denegarAcceso();
            }
        },
        [&] {
            // The test is repeated because each step runs on its own, and the previous step may
            // have failed part way.
            if (derechos.State() == ado::adStateClosed || derechos.adoEOF()) return;
            derechos.MoveFirst();
            // Only the first matching task's Nombre is logged; a null Nombre becomes an empty
            // text.
            tarea = util.ValorSinNulo(derechos.Fields()["Nombre"].Value()).aTexto();
        },
        [&] { db.CierraRecordset(derechos); },
        [&] { db.AbrirRecordset(QStringLiteral("Select top 1 * from Control_Acceso"), acceso, nullptr, 2, 3, -1, true); },
        [&] { acceso.AddNew(); },
        [&] { acceso.Fields()["Maquina"] = equipo.NombreEquipo().trimmed().toUpper(); },
        [&] { acceso.Fields()["Usuario"] = equipo.NombreUsuarioRed().trimmed().toUpper(); },
        [&] { acceso.Fields()["Formulario"] = QString(); },
        [&] { acceso.Fields()["Tarea"] = tarea.trimmed().toUpper(); },
        [&] { acceso.Fields()["Ingreso"] = ahora(FormatoFecha() + u' ' + FormatoHora()); },
        [&] { acceso.Fields()["NombreUsuario"] = v.gUsuarioLogeado; },
        [&] { acceso.Update(); },
        [&] { v.gIdAcceso = acceso.Fields()["ID"].Value().aEntero(); },
    });
    // A row that could not be written is dropped with the recordset.
    if (acceso.State() != ado::adStateClosed && acceso.EditMode() != ado::adEditNone) acceso.CancelUpdate();
}

// Unlike ControlAcceso, these calls are not wrapped in steps, so the first one that fails ends the
// function and the failure reaches the caller.
void GrabaErrorAux(const QString& sentencia, qint32 numero, const QString& descripcion, const QString& proceso) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    ado::Recordset rs;
    // The recordset is opened only to append; "top 1" keeps the existing rows it reads to one.
    db.AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR"), rs, nullptr, 2, 3, -1, true);
    rs.AddNew();
    // An empty proceso means the executable name; replication passes its own text with the server.
    rs.Fields()["Proceso"] = proceso.isEmpty() ? nombreEjecutable() : proceso;
    rs.Fields()["Fecha"] = ahora(FormatoFechaHora());
    rs.Fields()["Error"] = static_cast<int>(numero);
    // Descripcion is limited to 250 characters by Truncar, while SQL is stored whole.
    rs.Fields()["Descripcion"] = util.Truncar(descripcion, 250);
    rs.Fields()["SQL"] = sentencia;
    rs.Fields()["PC"] = suitelib::ClsEquipo::compartido().NombreEquipo();
    // Usuario is the data layer's login user, not gUsuarioLogeado as in the access row.
    rs.Fields()["Usuario"] = db.gUsuario;
    rs.Update();
    db.CierraRecordset(rs);
}

}  // namespace sesion
