// DB_Dll: opening a server database (SQL Server, Oracle) or a local database file.
#include "data/DB_Dll.h"

#include "data/DB_Dll_p.h"
#include "data/OcultarClaves.h"
#include "data/PedidoAcceso.h"
#include "platform/base/Pasos.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "suitelib/ClsDialogo.h"

#include <QRegularExpression>

namespace data {

using detalle::contiene;

namespace {

// pedirParametros puts this into gProveedor when the user picks any platform other than SQL
// Server.
const QString kProveedorOracle = QStringLiteral("OraOLEDB.Oracle.1");

// Close failures are swallowed, so a recovery can carry on to its retry.
void cerrarSinFallar(ado::Connection& cn) {
    try {
        if (cn.State() != ado::adStateClosed) cn.Close();
    } catch (const base::ErrorEjecucion&) {
    }
}

// The connection question, from the first provider error; lines end in CR as the suite shows them.
QString textoErrorConexion(const ado::Error& e) {
    // Only the description passes through ocultarClaves; the state and the numbers are shown as
    // they are.
    return QStringLiteral(" Estado de Sql: ") + e.SQLState() + u'\r' + QStringLiteral("Numero de Error: ") +
           QString::number(e.Number()) + u'\r' + QStringLiteral("Descripcion: ") + ocultarClaves(e.Description()) +
           u'\r' + QStringLiteral("Codigo Nativo: ") + QString::number(e.NativeError()) + u'\r' +
           QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

// A caller's connection string pointed at another file.
QString conArchivo(const QString& cadena, const QString& archivo) {
    // Capture 1 keeps "Data Source =" with its own spacing, and the value is replaced up to the
    // next ';'. Example: "Provider=X;Data Source=a.mdb;" with "b.mdb" gives "Provider=X;Data
    // Source=b.mdb;". Text with no match comes back unchanged.
    static const QRegularExpression origen(QStringLiteral(R"((Data Source\s*=)[^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString r = cadena;
    const auto m = origen.match(r);
    if (!m.hasMatch()) return r;
    return r.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + archivo);
}

}  // namespace

// ---- Server databases ----

void DB_Dll::construirCadenaServidor() { gConnString = cadenaServidor(); }

QString DB_Dll::cadenaServidor() const {
    // A '#' anywhere in gServidor chooses the Oracle text. That text uses gDBName as the data
    // source and leaves out both gServidor and gExtended.
    if (gServidor.contains(u'#')) {
        return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + gDBName + QStringLiteral(";User Id=") +
               gUsuario + QStringLiteral(";Password=") + gUserPassWord + QStringLiteral(";");
    }
    // Example: server "srv" and database "emp" give "PROVIDER=SQLOLEDB;Server=srv;Database
    // =emp;UId=…;Pwd=…;" followed by gExtended.
    return QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") +
           gServidor + QStringLiteral(";") + QStringLiteral("Database =") + gDBName + QStringLiteral(";") +
           QStringLiteral("UId=") + gUsuario + QStringLiteral(";") + QStringLiteral("Pwd=") + gUserPassWord +
           QStringLiteral(";") + gExtended;
}

bool DB_Dll::pedirParametros() {
    // The platform list starts on SQL Server every time.
    DatosAcceso datos{gServidor, gDBName, gUsuario, gUserPassWord, 0};
    // The current fields prefill the dialog. A cancel leaves them untouched and lowers gOpenFlag.
    if (!pedirAcceso(datos)) {
        gOpenFlag = false;
        return false;
    }
    gOpenFlag = true;
    gDBName = datos.baseDatos;
    gServidor = datos.servidor;
    gUsuario = datos.usuario;
    gUserPassWord = datos.clave;
    // Any platform above zero counts as Oracle. The '#' is added only once, so cadenaServidor
    // picks the Oracle text.
    if (datos.plataforma > 0) {
        gProveedor = kProveedorOracle;
        if (!gServidor.contains(u'#')) gServidor += u'#';
    } else {
        gProveedor = pSQLOLEDB();
    }
    return true;
}

base::Decision DB_Dll::alFallarServidor(const base::ErrorEjecucion& e, bool muestraError, bool& reintentado) {
    // reintentado allows exactly one close-and-retry of an "already open" failure per
    // OpenServerADODB call.
    const bool yaAbierta = e.numero() == base::errores::ObjetoYaAbierto;
    // In silent mode no dialog is shown: apart from that single retry, the open simply fails.
    if (!muestraError) {
        if (yaAbierta && !reintentado) {
            reintentado = true;
            cerrarSinFallar(gCnn);
            return base::Decision::Reintentar;
        }
        gOpenFlag = false;
        return base::Decision::Salir;
    }
    ado::Errors& errores = gCnn.Errors();
    // A provider error lets the user try again. The errors are cleared, the parameters asked for
    // once more and the text rebuilt before Reintentar.
    if (errores.Count() > 0) {
        const int r = ui::mensaje(textoErrorConexion(errores.Item(0)), ui::estilo::SiNo | ui::estilo::Critico,
                                  QStringLiteral(" Error de Conexion a Base de Datos"));
        if (r != ui::respuesta::Si) {
            gOpenFlag = false;
            return base::Decision::Salir;
        }
        errores.Clear();
        if (!pedirParametros()) return base::Decision::Salir;
        construirCadenaServidor();
        return base::Decision::Reintentar;
    }
    if (yaAbierta && !reintentado) {
        reintentado = true;
        cerrarSinFallar(gCnn);
        return base::Decision::Reintentar;
    }
    // Reached with no provider errors, for example the dialect refusal below, whose errors were
    // cleared before it threw.
    ui::mensaje(ocultarClaves(e.descripcion()), ui::estilo::SoloAceptar, {});
    // Such a failure may come after the open (while the users table is read): the flag
    // tells whether the connection can be used.
    gOpenFlag = gCnn.State() != ado::adStateClosed;
    return base::Decision::Salir;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    bool reintentado = false;
    // The flag starts raised; only the failure handler or a cancelled parameter request lowers it.
    gOpenFlag = true;
    base::ejecutarPasos(
        {
            [&] {
                if (gProveedor.isEmpty()) gProveedor = pSQLOLEDB();
            },
            [&] {
                // A blank ConnString means the text is built from the fields; otherwise it is used
                // exactly as given.
                if (ConnString.trimmed().isEmpty()) {
                    construirCadenaServidor();
                } else {
                    gConnString = ConnString;
                }
            },
            [&] {
                // Asking for parameters rebuilds the text, overriding a ConnString the caller
                // passed.
                if (!PideParametrosSQL) return;
                if (!pedirParametros()) base::salirDePasos();
                construirCadenaServidor();
            },
            [&] {
                // The cursor location is set before Open so the connection opens with it.
                gCnn.setCursorLocation(static_cast<int>(lCursor));
                gCnn.Open(gConnString, {}, {}, ado::adCmdUnspecified);
            },
            [&] {
                // Statements are written in SQL Server's dialect: a server with no rules for
                // it could answer them wrongly with no error. It is refused, never used.
                if (gCnn.hablaDialectoSuite()) return;
                const QString aviso = ado::Connection::avisoSinDialecto(gCnn.gestor());
                // The refused connection is closed before the throw. The handler then finds it
                // closed and leaves gOpenFlag false.
                cerrarSinFallar(gCnn);
                gCnn.Errors().Clear();
                throw base::ErrorEjecucion(base::errores::NoEspecificado, aviso, QStringLiteral("DB_Dll"));
            },
            [&] {
                // Without ValidaAdmin every user is administrator, and the remaining steps,
                // including the default database, are skipped.
                if (ValidaAdmin) return;
                gEsAdmin = true;
                base::salirDePasos();
            },
            [&] {
                // With no database name the opening stops here and gEsAdmin keeps its earlier
                // value.
                if (gDBName.trimmed().isEmpty()) base::salirDePasos();
                gCnn.setDefaultDatabase(gDBName);
            },
            [&] {
                // Without a TA_USUARIOS table gEsAdmin is left as it was. In silent mode the user
                // is taken as administrator without a lookup.
                if (!ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) return;
                if (!MuestraError) {
                    gEsAdmin = true;
                    return;
                }
                const base::Variante admin =
                    DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                               QStringLiteral("nombre"), base::Variante(8), QString(), true, false);
                // Example: an Administrador of "1" gives true; "0" or a missing user (empty text)
                // gives false.
                gEsAdmin = base::valorNumerico(admin.aTexto()) == 1;
            },
        },
        [&](const base::ErrorEjecucion& e) { return alFallarServidor(e, MuestraError, reintentado); });
}

// ---- Local database files ----

bool DB_Dll::elegirArchivo() {
    suitelib::ClsDialogo& dlg = CmdDlg();
    dlg.Titulo(QStringLiteral("Buscar Base de Datos"));
    dlg.Filtro(QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
    // A cancel returns false and leaves gDBName unchanged.
    if (!dlg.MostrarAbrir()) return false;
    gDBName = dlg.NombreArchivo();
    return true;
}

base::Decision DB_Dll::alFallarLocal(const base::ErrorEjecucion& e, bool& archivoNuevo, QString& clausulaClave) {
    const ado::Errors& errores = gCnn.Errors();
    // The state comes from the first provider error. With none, the state is empty and the generic
    // message below is shown.
    const QString estado = errores.Count() > 0 ? errores.Item(0).SQLState() : QString();
    // These states let the user choose another file. archivoNuevo then makes a caller's text point
    // at that file.
    if (estado == QLatin1String("3024") || estado == QLatin1String("3051") || estado == QLatin1String("3044")) {
        if (!elegirArchivo()) return base::Decision::Salir;
        archivoNuevo = true;
        return base::Decision::Reintentar;
    }
    if (estado == QLatin1String("3031")) {
        // With gIgnoraPassWord set, the stored gUserPassWord is tried without asking the user.
        if (gIgnoraPassWord.aLogico()) {
            clausulaClave = QStringLiteral("Jet OLEDB:Database Password=") + gUserPassWord + u';';
            return base::Decision::Reintentar;
        }
        const auto clave = ui::interaccion().entrada(QStringLiteral("ingrese el password:"),
                                                     QStringLiteral("Password Access"), {});
        // Cancelling the password prompt ends the opening with gOpenFlag still false.
        if (!clave) return base::Decision::Salir;
        clausulaClave = QStringLiteral(" Jet OLEDB:Database Password=") + *clave + u';';
        return base::Decision::Reintentar;
    }
    ui::mensaje(QString::number(e.numero()) + QStringLiteral("  ") + ocultarClaves(e.descripcion()),
                ui::estilo::Critico, {});
    return base::Decision::Salir;
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    bool archivoNuevo = false;
    QString clausulaClave;
    // The flag stays false until an open succeeds, and gConnString changes only on success.
    gOpenFlag = false;
    base::ejecutarPasos(
        {
            [&] {
                // With no file name, the user must choose one; cancelling stops the opening.
                if (gDBName.trimmed().isEmpty() && !elegirArchivo()) base::salirDePasos();
            },
            [&] {
                // Built at each try, so a file or password the recovery obtained takes part.
                QString cadena;
                if (!ConnString.isEmpty()) {
                    cadena = archivoNuevo ? conArchivo(ConnString, gDBName) : ConnString;
                } else {
                    cadena = QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") +
                             QStringLiteral("Data Source =") + gDBName + QStringLiteral(";") + CadenaID +
                             QStringLiteral("=") + gUsuario + QStringLiteral(";") + CadenaPWD + QStringLiteral("=") +
                             gUserPassWord + QStringLiteral(";") + gExtended;
                }
                // The password clause from a recovery is appended on each try after it was
                // obtained.
                cadena += clausulaClave;
                gCnn.Open(cadena, {}, {}, ado::adCmdUnspecified);
                gConnString = cadena;
                gOpenFlag = true;
            },
        },
        [&](const base::ErrorEjecucion& e) { return alFallarLocal(e, archivoNuevo, clausulaClave); });
}

}  // namespace data
