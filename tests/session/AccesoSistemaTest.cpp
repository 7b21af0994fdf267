// Access check and the access row; rows of the auxiliary error table.
#include "EntornoSesion.h"

#include "data/DB_Dll.h"
#include "session/AccesoSistema.h"
#include "session/Sesion.h"
#include "suitelib/ClsEquipo.h"

#include <QRegularExpression>

using sesion::valores;

// Every test here starts with the demo company database in place and the shared connection open as
// ADMIN. The two helpers read back what ControlAcceso wrote to Control_Acceso.
class AccesoSistema : public EntornoSesion {
protected:
    // The base SetUp runs first because it creates the demo database file in the temporary folder,
    // and conectar opens that file.
    void SetUp() override {
        EntornoSesion::SetUp();
        conectar(QStringLiteral("ADMIN"));
    }
    // Returns the Tarea of the access row with the highest ID, which is the row the last call
    // wrote.
    QString tareaRegistrada() const {
        return empresa().valor(QStringLiteral("SELECT Tarea FROM Control_Acceso ORDER BY ID DESC LIMIT 1"));
    }
    // Counts every access row, so a test can check how many rows the calls under test added.
    int filasAcceso() const {
        return empresa().valor(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toInt();
    }
};

// Test: ControlAcceso(false) never stops the program. For each user and program pair it writes one
// access row with the task that matched, or with an empty task when nothing matched, and it shows
// no message.
TEST_F(AccesoSistema, TaskOfTheRowWithoutEndingOnDenial) {
    // The doubled quote in the SQL stores a single apostrophe in the user name. Giving that user a
    // task for this program checks that the rights query copes with a quote.
    empresa().ejecutar(QStringLiteral(
        "INSERT INTO TA_USUARIOS (nombre, GRUPO, Administrador) VALUES ('O''BRIEN', 'CONTABLE', 0);"
        "INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('O''BRIEN', 'CONTABILIDAD', 'CON030')"));
    // The expected task is UTF-16 text because the task names carry accented letters.
    struct Caso { const char* usuario; const char* ejecutable; const char16_t* tarea; };
    const Caso casos[] = {
        {"ADMIN", "ParametrosIVA", u"PARÁMETROS DE I.V.A."},  // the first matching entry counts
        {"OPERADOR", "ParametrosIVA", u"LIBROS DE I.V.A."},
        {"operador", "PlanCuentas", u""},
        {"INVITADO", "ParametrosIVA", u""},
        {"O'BRIEN", "ParametrosIVA", u"PARÁMETROS DE I.V.A."},  // a quote in the name no longer breaks the query
        {"NADIE", "ParametrosIVA", u""},
    };
    // gIdAcceso is cleared before each call, so has_value afterwards proves that this call set it.
    for (const Caso& c : casos) {
        valores().gUsuarioLogeado = QLatin1String(c.usuario);
        valores().gNombreEjecutable = QLatin1String(c.ejecutable);
        valores().gIdAcceso.reset();
        sesion::ControlAcceso(false);
        EXPECT_EQ(tareaRegistrada(), QString::fromUtf16(c.tarea)) << c.usuario << " " << c.ejecutable;
        EXPECT_TRUE(valores().gIdAcceso.has_value()) << c.usuario;
    }
    // Six cases give six rows: each call inserts exactly one row, whether it matched a task or
    // not.
    EXPECT_EQ(filasAcceso(), 6);
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Test: an empty logged user is replaced by the connection's user, ADMIN from SetUp. The
// replacement shows both in the session value and in the row's NombreUsuario.
TEST_F(AccesoSistema, EmptyLoggedUserTakesTheDatabaseUser) {
    valores().gUsuarioLogeado.clear();

    sesion::ControlAcceso(true);

    EXPECT_EQ(valores().gUsuarioLogeado, QStringLiteral("ADMIN"));
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT NombreUsuario FROM Control_Acceso")), QStringLiteral("ADMIN"));
}

// Test: the program that the INI names under MenuPrincipal is let in even for INVITADO, who has no
// task. The row gets the fixed task text and no message is shown.
TEST_F(AccesoSistema, MainMenuProgramIsAlwaysLetIn) {
    // The INI value lists two names separated by ";", with blanks and mixed case. The test expects
    // "menusuite.EXE" to match the executable "MenuSuite".
    escribirIni(QStringLiteral("[ProgramasSuite]\r\nMenuPrincipal = Otro; menusuite.EXE\r\n"));
    valores().gNombreEjecutable = QStringLiteral("MenuSuite");
    valores().gUsuarioLogeado = QStringLiteral("INVITADO");

    sesion::ControlAcceso(true);

    EXPECT_EQ(tareaRegistrada(), QStringLiteral("MENU PRINCIPAL"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Test: with TA_TAREAS dropped, the rights query fails. Once its error dialog is answered,
// ControlAcceso carries on as if the query returned no rows.
TEST_F(AccesoSistema, FailingRightsQueryCountsAsNoRows) {
    empresa().ejecutar(QStringLiteral("DROP TABLE TA_TAREAS"));
    valores().gUsuarioLogeado = QStringLiteral("ADMIN");
    // This queued answer goes to the dialog that the failing recordset shows before ControlAcceso
    // decides anything.
    ui_.responder(ui::respuesta::Abortar);  // the recordset's own error dialog

    // With false, the denial still writes one row with an empty task and the program goes on.
    sesion::ControlAcceso(false);
    EXPECT_EQ(filasAcceso(), 1);
    EXPECT_EQ(tareaRegistrada(), QString());

    // Two answers are queued: Abortar for the recordset's dialog, then Aceptar for the "ATENCION!"
    // denial message.
    ui_.responder(ui::respuesta::Abortar);
    ui_.responder(ui::respuesta::Aceptar);
    // With true, the denial ends the program by throwing ProgramaTerminado. The count stays at
    // one, so no row is written in that case.
    EXPECT_THROW(sesion::ControlAcceso(true), ui::ProgramaTerminado);
    EXPECT_EQ(ui_.mensajes().back().titulo, QStringLiteral("ATENCION!"));
    EXPECT_EQ(filasAcceso(), 1);
}

// Test: when the access row cannot be inserted, gIdAcceso stays empty and the program is not
// ended.
TEST_F(AccesoSistema, FailingLogInsertLeavesTheIdUnsetAndGoesOn) {
    empresa().ejecutar(QStringLiteral("DROP TABLE Control_Acceso"));
    valores().gUsuarioLogeado = QStringLiteral("ADMIN");
    ui_.permitirMensajes(ui::respuesta::Abortar);

    sesion::ControlAcceso(true);

    EXPECT_FALSE(valores().gIdAcceso.has_value());
    EXPECT_FALSE(ui_.terminado().has_value());
}

// Test: GrabaErrorAux writes one AUX_ERR row holding the process name, a short date-time, the
// error number, the description cut to 250 characters, the statement and the workstation name. The
// user column gets the database user ADMIN, not the logged user OTRO.
TEST_F(AccesoSistema, GrabaErrorAuxWritesTheDatabaseUserAndCutsTheDescription) {
    valores().gUsuarioLogeado = QStringLiteral("OTRO");
    // The description is 240 "x" plus "0123456789", which makes 250 characters, followed by 50
    // "z". A correct cut keeps everything up to the "9" and drops every "z".
    const QString descripcion = QString(240, u'x') + QStringLiteral("0123456789") + QString(50, u'z');

    // 0x80040E14 is above the qint32 maximum, so the cast turns it negative. f[2] expects that
    // signed value as decimal text.
    sesion::GrabaErrorAux(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'a' WHERE Codigo = '1'"),
                          static_cast<qint32>(0x80040E14), descripcion);

    const auto filas = empresa().filas(QStringLiteral("SELECT Proceso, Fecha, Error, Descripcion, SQL, PC, Usuario FROM AUX_ERR"));
    ASSERT_EQ(filas.size(), 1);
    const QStringList& f = filas[0];
    EXPECT_EQ(f[0], QStringLiteral("ParametrosIVA"));
    // The Fecha text follows the "dd/mm/yy hh:mm" shape, for example "05/03/26 14:07".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$")).match(f[1]).hasMatch()) << f[1].toStdString();
    EXPECT_EQ(f[2], QStringLiteral("-2147217900"));
    EXPECT_EQ(f[3], descripcion.left(250));
    EXPECT_EQ(f[4], QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'a' WHERE Codigo = '1'"));
    EXPECT_EQ(f[5], suitelib::ClsEquipo::compartido().NombreEquipo());
    EXPECT_EQ(f[6], QStringLiteral("ADMIN"));
}

// Test: a failure inside GrabaErrorAux is not swallowed. After the recordset's dialog is answered
// with Abortar, it reaches the caller as base::ErrorEjecucion.
TEST_F(AccesoSistema, GrabaErrorAuxFailuresReachTheCaller) {
    empresa().ejecutar(QStringLiteral("DROP TABLE AUX_ERR"));
    ui_.responder(ui::respuesta::Abortar);

    EXPECT_THROW(sesion::GrabaErrorAux(QStringLiteral("X"), 1, QStringLiteral("d")), base::ErrorEjecucion);
}
