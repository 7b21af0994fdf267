// Start-up against the demo company database: session values, the access row, denial,
// the end of the program without a connection, and the per-user settings.
#include "EntornoSesion.h"

#include "data/DB_Dll.h"
#include "session/AjustesConsultas.h"
#include "session/InicioSistema.h"
#include "session/Sesion.h"
#include "suitelib/ClsEquipo.h"

#include <QRegularExpression>

using sesion::valores;

namespace {

// Shortcut to the shared connection that InicioSistema opens.
data::DB_Dll& db() { return data::DB_Dll::compartido(); }

// Builds the workstation's INI section name, "MACHINE|NETUSER" in upper case. Tests expect it in
// gSeccionIni and use it to write INI keys.
QString seccionDelEquipo() {
    const auto& equipo = suitelib::ClsEquipo::compartido();
    return equipo.NombreEquipo().toUpper() + u'|' + equipo.NombreUsuarioRed().toUpper();
}

}  // namespace

class Arranque : public EntornoSesion {};

// Test: an administrator's start-up reads the command line and opens the shared connection. It
// fills the session values and query settings, notifies the settings listener once, and adds one
// access row after the existing one.
TEST_F(Arranque, AdministratorStartsWithEverySessionValueAndOneAccessRow) {
    // The earlier row makes the test read filas[1] and check that the new ID differs from an
    // existing one.
    empresa().ejecutar(QStringLiteral("INSERT INTO Control_Acceso (Maquina, Tarea) VALUES ('OTRA', 'PREVIA')"));
    int avisos = 0;
    // Counts listener calls; a single start-up is expected to notify once.
    sesion::alCambiarAjustesConsultas([&](const sesion::AjustesConsultas&) { ++avisos; });

    // The last item lacks its ";": only that value is lost.
    sesion::InicioSistema(QStringLiteral("@UsuarioLogeado=OPER1;@Menu=CON030;@ParametroAdicional = X1 ;") +
                          lineaComandos(QStringLiteral("ADMIN")) + QStringLiteral("@Caja=7"));

    EXPECT_TRUE(db().gOpenFlag);
    EXPECT_TRUE(db().gEsAdmin);
    // The start-up sets the connection's command timeout to 360.
    EXPECT_EQ(db().gCnn.CommandTimeout(), 360);
    EXPECT_EQ(db().gServidor, QStringLiteral("sqlite:") + carpeta());
    const auto& v = valores();
    EXPECT_EQ(v.gUsuarioLogeado, QStringLiteral("ADMIN"));  // the database user replaces the launcher's
    EXPECT_EQ(v.gMenu, QStringLiteral("CON030"));
    EXPECT_EQ(v.gParametroAdicional, QStringLiteral("X1"));
    EXPECT_EQ(v.gCaja, QString());
    EXPECT_EQ(v.gSeccionIni, seccionDelEquipo());
    EXPECT_TRUE(v.gFlatToolbars);
    // The DSN text is built from the database name and the database user, with an empty password.
    EXPECT_EQ(v.gCadenaDSN, QStringLiteral("DSN=EMPRESA; UID=ADMIN; PWD="));
    EXPECT_TRUE(v.gSoloMayusculas);  // demo: ESCRIBE_SOLO_MAYUSCULAS = SI
    EXPECT_FALSE(v.gBloqueoActivo);
    EXPECT_FALSE(v.gConfidencialidad);
    EXPECT_EQ(v.gPeriodo, QStringLiteral("2026"));
    // The business unit is right-aligned to four characters, so "1" becomes "   1".
    EXPECT_EQ(v.gUNegocio, QStringLiteral("   1"));

    const auto& ajustes = sesion::ajustesConsultas();
    EXPECT_EQ(ajustes.gConnString, db().gConnString);
    EXPECT_TRUE(ajustes.gUsarMascarasConsultas);
    // gRutaPrograma already ends in "/", so the mask path has a single slash before consultas.orx.
    EXPECT_EQ(ajustes.gRutaMascaraConsultas, carpeta() + QStringLiteral("/consultas.orx"));
    EXPECT_EQ(avisos, 1);

    const auto filas = empresa().filas(QStringLiteral(
        "SELECT ID, Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario FROM Control_Acceso ORDER BY ID"));
    ASSERT_EQ(filas.size(), 2);
    const QStringList& fila = filas[1];
    ASSERT_TRUE(v.gIdAcceso.has_value());
    // gIdAcceso holds the ID of the row this start-up inserted.
    EXPECT_EQ(QString::number(*v.gIdAcceso), fila[0]);
    EXPECT_NE(fila[0], filas[0][0]);
    const auto& equipo = suitelib::ClsEquipo::compartido();
    // The machine name and network user are stored trimmed and in upper case.
    EXPECT_EQ(fila[1], equipo.NombreEquipo().trimmed().toUpper());
    EXPECT_EQ(fila[2], equipo.NombreUsuarioRed().trimmed().toUpper());
    EXPECT_EQ(fila[3], QString());
    EXPECT_EQ(fila[4], QStringLiteral("PARÁMETROS DE I.V.A."));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$")).match(fila[5]).hasMatch())
        << fila[5].toStdString();
    EXPECT_EQ(fila[6], QStringLiteral("ADMIN"));
}

// Test: a non-administrator gets business unit "   2". The task recorded comes from a menu entry
// that lists several programs, this one among them.
TEST_F(Arranque, OperatorGetsItsBusinessUnitAndTheTaskThatListsThisProgramAmongOthers) {
    sesion::InicioSistema(lineaComandos(QStringLiteral("OPERADOR")));

    EXPECT_TRUE(db().gOpenFlag);
    EXPECT_FALSE(db().gEsAdmin);
    EXPECT_EQ(valores().gUNegocio, QStringLiteral("   2"));
    // Menu entry "LibrosIVA.exe;ParametrosIVA.exe".
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT Tarea FROM Control_Acceso WHERE NombreUsuario = 'OPERADOR'")),
              QStringLiteral("LIBROS DE I.V.A."));
}

// Test: a user without a task for this program gets one critical "ATENCION!" message. The program
// then ends and no access row is written.
TEST_F(Arranque, UserWithoutATaskForThisProgramIsRefusedAndTheProgramEnds) {
    // The queued answer goes to the denial message.
    ui_.responder(ui::respuesta::Aceptar);

    EXPECT_THROW(sesion::InicioSistema(lineaComandos(QStringLiteral("INVITADO"))), ui::ProgramaTerminado);

    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"));
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("ATENCION!"));
    EXPECT_EQ(ui_.mensajes()[0].estilo & ui::estilo::MascaraIcono, ui::estilo::Critico);
    EXPECT_TRUE(ui_.terminado().has_value());
    // Unlike ControlAcceso(false), a denial that ends the program leaves Control_Acceso empty.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")), QStringLiteral("0"));
    // Settings read before the check are in place; a user without a unit gets "   1".
    EXPECT_EQ(valores().gUNegocio, QStringLiteral("   1"));
}

// Test: a failed connection shows the data layer's own error dialog. Answering No ends the program
// with a non-zero code and leaves the connection closed.
TEST_F(Arranque, NoConnectionEndsTheProgramAfterTheDataLayersOwnDialog) {
    ui_.responder(ui::respuesta::No);  // "retry?" of the connection error

    EXPECT_THROW(sesion::InicioSistema(QStringLiteral("@Server=sqlite:%1;@DbName=NO_EXISTE;@Usuario=ADMIN;").arg(carpeta())),
                 ui::ProgramaTerminado);

    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_FALSE(db().gOpenFlag);
    EXPECT_TRUE(ui_.terminado().has_value());
    EXPECT_NE(*ui_.terminado(), 0);
}

// Test: when the shared connection is already open, InicioSistema keeps it and does not read the
// command line. The menu stays empty, and the database and user come from the open connection.
TEST_F(Arranque, AnOpenConnectionIsKeptAndTheCommandLineIsNotRead) {
    conectar(QStringLiteral("OPERADOR"));

    sesion::InicioSistema(QStringLiteral("@Menu=X;@Usuario=ADMIN;@DbName=OTRA;"));

    EXPECT_EQ(valores().gMenu, QString());
    EXPECT_EQ(db().gDBName, QStringLiteral("EMPRESA"));
    EXPECT_EQ(valores().gUsuarioLogeado, QStringLiteral("OPERADOR"));
    EXPECT_EQ(valores().gCadenaDSN, QStringLiteral("DSN=EMPRESA; UID=OPERADOR; PWD="));
    EXPECT_EQ(valores().gUNegocio, QStringLiteral("   2"));
    // One access row is still written for the kept connection.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")), QStringLiteral("1"));
}

// Test: gFlatToolbars follows FlatToolbars in the workstation's own section, and a missing key
// means true. "0", "no" and " 0 " mean false; "1" and "2" mean true.
TEST_F(Arranque, FlatToolbarsFollowsTheWorkstationsIniKey) {
    struct Caso { const char* valor; bool plano; };
    const Caso casos[] = {{nullptr, true}, {"0", false}, {"1", true}, {"2", true}, {"no", false}, {" 0 ", false}};
    for (const Caso& c : casos) {
        if (c.valor) {
            // Another section sets FlatToolbars=0. The case with the key absent still expects
            // true, so that other section is ignored.
            escribirIni(QStringLiteral("[Otra]\r\nFlatToolbars=0\r\n[%1]\r\nFlatToolbars=%2\r\n")
                            .arg(seccionDelEquipo(), QLatin1String(c.valor)));
        } else {
            escribirIni(QStringLiteral("[Otra]\r\nFlatToolbars=0\r\n"));
        }
        // Resetting the shared connection makes each pass a full start-up, since an open
        // connection would otherwise be kept.
        data::DB_Dll::reiniciarCompartido();
        sesion::InicioSistema(lineaComandos(QStringLiteral("ADMIN")));
        EXPECT_EQ(valores().gFlatToolbars, c.plano) << (c.valor ? c.valor : "absent");
    }
}

// The per-user settings read letter case but not blanks around "SI".
TEST_F(Arranque, IniContableReadsTheFlagsAndTheFiscalYear) {
    conectar(QStringLiteral("ADMIN"));
    struct Caso { const char* valor; bool si; };
    // The same value goes to three keys. Only "si" and "SI" turn the flags on; a leading blank or
    // an empty value turns them off.
    for (const Caso c : {Caso{"si", true}, Caso{"SI", true}, Caso{" SI", false}, Caso{"NO", false}, Caso{"", false}}) {
        empresa().ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE IN "
                                          "('ESCRIBE_SOLO_MAYUSCULAS', 'SS_BloqueoActivo', 'SS_CONFIDENCIALIDAD')")
                               .arg(QLatin1String(c.valor)));
        // Values are reset between passes so that a flag left true by the previous pass cannot
        // hide a false reading.
        sesion::reiniciarValores();
        // IniContable looks up the business unit by user name, so the user is set again after the
        // reset.
        valores().gUsuarioLogeado = QStringLiteral("ADMIN");
        sesion::IniContable();
        EXPECT_EQ(valores().gSoloMayusculas, c.si) << c.valor;
        EXPECT_EQ(valores().gBloqueoActivo, c.si) << c.valor;
        EXPECT_EQ(valores().gConfidencialidad, c.si) << c.valor;
    }
    // With the keys deleted, the missing PERIODO reads as one blank and the missing flag reads as
    // false.
    empresa().ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PERIODO', 'SS_BloqueoActivo')"));
    sesion::IniContable();
    EXPECT_EQ(valores().gPeriodo, QStringLiteral(" "));  // a missing key reads as one blank
    EXPECT_FALSE(valores().gBloqueoActivo);
}

// Test: the business unit lookup works for a user whose name holds a quote. "12" comes back
// right-aligned to four characters.
TEST_F(Arranque, BusinessUnitOfAUserWithAQuoteInTheName) {
    conectar(QStringLiteral("ADMIN"));
    empresa().ejecutar(QStringLiteral(
        "INSERT INTO TA_USUARIOS (nombre, GRUPO, Administrador, UNegocio) VALUES ('O''BRIEN', 'CONTABLE', 0, '12')"));
    valores().gUsuarioLogeado = QStringLiteral("O'BRIEN");

    sesion::IniContable();

    EXPECT_EQ(valores().gUNegocio, QStringLiteral("  12"));
}
