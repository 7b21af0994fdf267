// Start-up on a database that cannot serve: an empty file, another kind of database, a file
// another process holds locked. One clear message each, never a cascade of dialogs.
#include "BasePostgres.h"
#include "EntornoSesion.h"

#include "data/DB_Dll.h"
#include "session/InicioSistema.h"

#include <QFile>
#include <QScopeGuard>
#include <sqlite3.h>

namespace {

// Fixture for start-up on unusable databases; the helpers below build the command line and the
// database files, and ui_ supplies queued answers and records each message shown.
class RevisionBase : public EntornoSesion {
protected:
    // Builds a command line for an SQLite database named base in the fixture folder, user ADMIN
    // and empty password; base "VACIA" gives
    // "@Server=sqlite:<carpeta>;@DbName=VACIA;@Usuario=ADMIN;@Password=;".
    QString linea(const QString& base) const {
        return QStringLiteral("@Server=sqlite:%1;@DbName=%2;@Usuario=ADMIN;@Password=;").arg(carpeta(), base);
    }
    // Creates or truncates <carpeta>/<nombre>.db as a zero-byte file; with a null sql the file
    // stays empty, otherwise SQLite opens it and runs sql, turning it into a database holding only
    // those tables.
    void crearArchivo(const QString& nombre, const char* sql) const {
        const QString ruta = carpeta() + u'/' + nombre + QStringLiteral(".db");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        if (!sql) return;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

// Two unusable files: one of zero bytes and one that is an SQLite database with TA_CONFIGURACION
// but without TA_USUARIOS or MA_CUENTAS; each must end start-up with one critical message naming
// both the cause and the file.
TEST_F(RevisionBase, UnArchivoVacioOAjenoSeRechazaConUnSoloMensaje) {
    const struct {
        const char* base;
        const char* sql;
        const char* dice;
    } casos[] = {
        {"VACIA", nullptr, "está vacía"},
        {"AJENA", "CREATE TABLE TA_CONFIGURACION (CLAVE varchar(50), VALOR varchar(255)); CREATE TABLE Otra (A int);",
         "le faltan las tablas TA_USUARIOS, MA_CUENTAS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base);
        crearArchivo(QString::fromUtf8(c.base), c.sql);
        // Called before each case, so both cases start from the same reset shared data layer.
        data::DB_Dll::reiniciarCompartido();
        // Clears the messages the previous case left; without this the size check below would see
        // two on the second pass.
        ui_.olvidarMensajes();
        // Queues the answer for the single dialog expected; a second dialog would have no queued
        // answer.
        ui_.responder(ui::respuesta::Aceptar);
        EXPECT_THROW(sesion::InicioSistema(linea(QString::fromUtf8(c.base))), ui::ProgramaTerminado);
        ASSERT_EQ(ui_.mensajes().size(), 1u);
        const QString texto = ui_.mensajes()[0].texto;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dice))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.base) + QStringLiteral(".db"))) << texto.toStdString();
        EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::Critico);
        // terminado() holds the exit code passed when the program ended; an empty value means the
        // end was never requested.
        ASSERT_TRUE(ui_.terminado().has_value());
        EXPECT_NE(*ui_.terminado(), 0);
    }
}

// On a server the message names the database and the server, not the server alone.
TEST_F(RevisionBase, UnaBaseVaciaDelServidorSeNombraConSuServidor) {
    // BasePostgres supplies an empty database on a PostgreSQL server; a non-empty motivoOmision
    // means none is available and the test is skipped.
    prueba::BasePostgres base;
    if (!base.motivoOmision().isEmpty()) GTEST_SKIP() << base.motivoOmision().toStdString();
    qputenv("SUITE_ODBC_SQLSERVER", "PostgreSQL Unicode");
    // The guard unsets the driver variable when the test leaves, even through a failed ASSERT, so
    // later tests do not inherit it.
    const auto restaurar = qScopeGuard([] { qunsetenv("SUITE_ODBC_SQLSERVER"); });
    data::DB_Dll::reiniciarCompartido();
    ui_.responder(ui::respuesta::Aceptar);
    const QString linea = QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=%4;")
                              .arg(prueba::BasePostgres::servidorYPuerto(), base.nombre(),
                                   prueba::BasePostgres::valorServidor("UID"), prueba::BasePostgres::valorServidor("PWD"));
    EXPECT_THROW(sesion::InicioSistema(linea), ui::ProgramaTerminado);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    const QString texto = ui_.mensajes()[0].texto;
    // The message must carry the database name and the server value in one phrase, e.g. La base de
    // datos "X" del servidor "host".
    EXPECT_TRUE(texto.contains(QStringLiteral("La base de datos \"%1\" del servidor \"").arg(base.nombre()) +
                               prueba::BasePostgres::valorServidor("Server")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("está vacía"))) << texto.toStdString();
}

// The data layer's connection question names the lock; answering No ends the program.
TEST_F(RevisionBase, UnaBaseBloqueadaSeInformaEnUso) {
    // A second connection opens the company file and holds an exclusive transaction, so start-up
    // cannot read or write it.
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(archivoEmpresa().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A command timeout of 1 keeps the blocked attempt short instead of waiting out the default.
    data::DB_Dll::compartido().gCnn.setCommandTimeout(1);
    // No answers the data layer's connection question, which must end the program rather than
    // retry.
    ui_.responder(ui::respuesta::No);
    EXPECT_THROW(sesion::InicioSistema(lineaComandos(QStringLiteral("ADMIN"))), ui::ProgramaTerminado);
    // The lock is released and the connection closed before any ASSERT below can return early and
    // leave the file locked for other tests.
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    const QString texto = ui_.mensajes()[0].texto;
    // HYT00 is the ODBC state for an expired timeout, which is how the lock shows up here.
    EXPECT_TRUE(texto.contains(QStringLiteral("Estado de Sql: HYT00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("está en uso"))) << texto.toStdString();
    // A locked file must not be mistaken for a file that is not a database.
    EXPECT_FALSE(texto.contains(QStringLiteral("no es una base de datos"))) << texto.toStdString();
}

}  // namespace
