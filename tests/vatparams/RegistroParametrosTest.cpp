// The parameter record without the screen: read, replace with its history, a failed save
// keeping the previous row, and delete.
#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Constantes.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "session/Sesion.h"
#include "suitelib/ClsIni.h"
#include "vatparams/RegistroParametrosIVA.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vatparams::RegistroParametrosIVA;

namespace {

// Name of the parameter table that every `abrir` call in this file opens.
const QString kTabla = QStringLiteral("Ta_Parfisca");

// Fixture that builds the demo company database in a temporary folder, points the shared
// connection at that file and opens it. Each test therefore starts from the demo's single
// parameter row.
class RegistroParametros : public EntornoPrograma {
protected:
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // Points the suite's INI folder variable at the temporary directory. `TearDown` unsets it
        // again, so later tests do not inherit this folder.
        qputenv(suitelib::ClsIni::VariableCarpeta, QFile::encodeName(dir_.path()));
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(archivo(), &error)) << error.toStdString();
        data::DB_Dll& db = data::DB_Dll::compartido();
        // The server string is "sqlite:" followed by the folder, and the database name matches the
        // `EMPRESA_DEMO.db` file that `archivo()` names.
        db.gServidor = QStringLiteral("sqlite:") + dir_.path();
        db.gDBName = QStringLiteral("EMPRESA_DEMO");
        db.gUsuario = QStringLiteral("ADMIN");
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
    }
    void TearDown() override {
        qunsetenv(suitelib::ClsIni::VariableCarpeta);
        EntornoPrograma::TearDown();
    }
    QString archivo() const { return dir_.filePath(QStringLiteral("EMPRESA_DEMO.db")); }
    // Each call opens a new writable handle on the same file, so the checks read what the record
    // actually stored.
    BaseSqlite empresa() const { return BaseSqlite(archivo(), BaseSqlite::Escritura); }

    QTemporaryDir dir_;
    // Scripted user: each `responder` call queues the answer for the next message, and
    // `mensajes()` keeps every message shown.
    ui::InteraccionPrueba ui_;
};

using Resultado = RegistroParametrosIVA::Resultado;

TEST_F(RegistroParametros, ReadsReplacesAndDeletesTheRowWithItsHistory) {
    RegistroParametrosIVA r;
    r.abrir(kTabla);
    ASSERT_TRUE(r.hayFila());
    // `trimmed()` because the stored code may carry padding around it.
    EXPECT_EQ(r.valor(QStringLiteral("CFI_IVARI")).trimmed(), QStringLiteral("1.1.04.01"));

    // A column named twice keeps the later text; a column left out is stored empty.
    ui_.responder(ui::respuesta::Aceptar);
    ASSERT_EQ(r.grabar({{QStringLiteral("CFI_IVARI"), QStringLiteral("1.1.04.02")},
                        {QStringLiteral("CFI_IVARI"), QStringLiteral("1.1.04.03")},
                        {QStringLiteral("DFI_IVARI"), QStringLiteral("2.1.04.01")}},
                       {}),
              Resultado::Hecho);
    EXPECT_EQ(ui_.mensajes().back().texto, QStringLiteral("Grabacion Finalizada"));
    EXPECT_EQ(empresa().filas(QStringLiteral("SELECT CFI_IVARI, DFI_IVARI, C_CFI_CTACPRA FROM Ta_Parfisca")),
              QList<QStringList>({{"1.1.04.03", "2.1.04.01", ""}}));
    // The history table gets rows tagged GRABAR. Only "more than zero" is checked, since the
    // number of history rows per save is not fixed here.
    EXPECT_GT(empresa().entero(QStringLiteral("SELECT count(*) FROM TA_PARFISCA_HIST WHERE OPERACION = 'GRABAR'")), 0);

    // Reopens the record so it reads the row as saved, not the values it held before `grabar`.
    r.abrir(kTabla);
    EXPECT_EQ(r.valor(QStringLiteral("CFI_IVARI")).trimmed(), QStringLiteral("1.1.04.03"));
    ui_.responder(ui::respuesta::Aceptar);
    ASSERT_EQ(r.borrar(), Resultado::Hecho);
    EXPECT_EQ(empresa().entero(QStringLiteral("SELECT count(*) FROM Ta_Parfisca")), 0);
    EXPECT_GT(empresa().entero(QStringLiteral("SELECT count(*) FROM TA_PARFISCA_HIST WHERE OPERACION = 'BORRAR'")), 0);
    // Nothing left to delete.
    EXPECT_EQ(r.borrar(), Resultado::Cancelado);
}

TEST_F(RegistroParametros, AFailedSaveKeepsThePreviousRowAndSaysWhy) {
    RegistroParametrosIVA r;
    r.abrir(kTabla);
    // Snapshot of the whole row before the failing save, to compare with afterwards.
    const QList<QStringList> antes = empresa().filas(QStringLiteral("SELECT * FROM Ta_Parfisca"));
    ui_.responder(ui::respuesta::Aceptar);
    // The valid CFI_IVARI change travels with an unknown column. Neither may reach the table, so
    // the replacement is all or nothing.
    EXPECT_EQ(r.grabar({{QStringLiteral("CFI_IVARI"), QStringLiteral("1.1.04.02")},
                        {QStringLiteral("NO_HAY_TAL_COLUMNA"), QStringLiteral("x")}},
                       {}),
              Resultado::Fallido);
    ASSERT_FALSE(ui_.mensajes().empty());
    EXPECT_TRUE(ui_.mensajes().back().texto.startsWith(QStringLiteral("No se pudieron grabar los parámetros: ")))
        << ui_.mensajes().back().texto.toStdString();
    // The row is identical to the snapshot: the failed replace left the previous row in place.
    EXPECT_EQ(empresa().filas(QStringLiteral("SELECT * FROM Ta_Parfisca")), antes);
    // The record reads the kept row again.
    ASSERT_TRUE(r.hayFila());
    EXPECT_EQ(r.valor(QStringLiteral("CFI_IVARI")).trimmed(), QStringLiteral("1.1.04.01"));
}

}  // namespace
