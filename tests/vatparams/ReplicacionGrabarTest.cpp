// The save and the delete of the screen against a group database that already holds a
// record: what reaches it, what it keeps when it fails, and what the user is shown.
#include "EntornoPantalla.h"

#include <QFile>

namespace {

// Every column, so that the company's row and the group's row can be compared whole.
const QString kTodas = QStringLiteral("SELECT * FROM Ta_Parfisca");

}  // namespace

// Screen fixture with replication switched on. The group database already holds a row with
// CFI_IVARI 'ANTERIOR', so a save has to replace that row rather than add a second one.
class ReplicacionPantalla : public EntornoPantalla {
protected:
    void SetUp() override {
        EntornoPantalla::SetUp();
        activarReplicacion();
        grupo().ejecutar(QStringLiteral("INSERT INTO Ta_Parfisca (CFI_IVARI, DFI_IVARI) VALUES ('ANTERIOR', '2.1.04.01')"));
    }
    // The EMPRESA_GRUPO file is opened as a new writable handle on each call, so each check reads
    // what is committed.
    BaseSqlite grupo() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA_GRUPO")), BaseSqlite::Escritura); }
    // Loads the screen, sets field 0 and its twin 34 to the same code, and runs the GRABAR
    // command. Because both fields hold the same value, the result does not depend on which of the
    // two wins.
    void grabar() {
        cargar();
        poner(0, QStringLiteral("1.1.04.02"));
        poner(34, QStringLiteral("1.1.04.02"));  // its twin on the last tab
        p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
    }
    // Flattens each message to "title|text", so a whole sequence can be compared in one assertion
    // and printed on failure.
    QStringList textos() const {
        QStringList t;
        for (const auto& m : ui_.mensajes()) t << m.titulo + u'|' + m.texto;
        return t;
    }
};

TEST_F(ReplicacionPantalla, SaveReplacesTheGroupsOlderRecord) {
    ui_.responder(ui::respuesta::Aceptar);
    grabar();

    // Exactly one message, with nothing about the group: the replication went through silently.
    EXPECT_EQ(textos(), QStringList({"Aviso al operador!|Grabacion Finalizada"}));
    const auto guardadas = empresa().filas(kTodas);
    ASSERT_EQ(guardadas.size(), 1);
    // The group's only row equals the company's row, so the 'ANTERIOR' row is gone rather than
    // kept alongside.
    EXPECT_EQ(grupo().filas(kTodas), guardadas);
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_GRUPO"), QStringLiteral("CFI_IVARI")),
              QList<QStringList>({{"1.1.04.02"}}));
}

TEST_F(ReplicacionPantalla, GroupRejectingTheNewRecordKeepsItsOldOne) {
    // The trigger aborts every insert into the group's table with 'grupo bloqueado'. The test then
    // expects that text inside the single message shown to the user.
    grupo().ejecutar(QStringLiteral(
        "CREATE TRIGGER sin_altas BEFORE INSERT ON Ta_Parfisca BEGIN SELECT RAISE(ABORT, 'grupo bloqueado'); END"));
    ui_.responder(ui::respuesta::Aceptar);
    grabar();

    // One message: saved here, not in the group, and how to send it again.
    ASSERT_EQ(ui_.mensajes().size(), 1u) << textos().join(u'\n').toStdString();
    const QString texto = ui_.mensajes()[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Grabacion Finalizada\r\n\r\nLos parámetros quedaron grabados en "
                                                "esta empresa, pero no en:\r\n- ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("grupo bloqueado")));
    EXPECT_TRUE(texto.contains(QLatin1String("No se pudo actualizar la base de datos EMPRESA_GRUPO")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Destinos (F8) muestra cada destino y los vuelve a enviar.")));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::Exclamacion);
    // The group still holds its old row, so the failed insert did not leave the table emptied.
    // Meanwhile the company kept the new code.
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_GRUPO"), QStringLiteral("CFI_IVARI, DFI_IVARI")),
              QList<QStringList>({{"ANTERIOR", "2.1.04.01"}}));
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_DEMO"), QStringLiteral("CFI_IVARI")),
              QList<QStringList>({{"1.1.04.02"}}));
}

TEST_F(ReplicacionPantalla, MissingGroupDatabaseIsReportedOnceAndTheSaveStands) {
    // Deleting the group file makes the connection to that target fail during the save.
    ASSERT_TRUE(QFile::remove(archivo(QStringLiteral("EMPRESA_GRUPO"))));
    // Answers are consumed in order: No to the connection question first, then Aceptar for the
    // final outcome message.
    ui_.responder(ui::respuesta::No);  // the connection question: do not try again
    ui_.responder(ui::respuesta::Aceptar);
    grabar();

    // The connection's own question, then one message with the whole outcome.
    ASSERT_EQ(ui_.mensajes().size(), 2u) << textos().join(u'\n').toStdString();
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    const QString texto = ui_.mensajes()[1].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Grabacion Finalizada\r\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("No se pudo actualizar la base de datos EMPRESA_GRUPO Server: sqlite:") +
                               carpeta()))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Destinos (F8) muestra cada destino y los vuelve a enviar.")));
    // AUX_ERR records the failed target's table name, Ta_Parfisca, in its SQL column.
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT SQL FROM AUX_ERR")), QStringLiteral("Ta_Parfisca"));
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_DEMO"), QStringLiteral("CFI_IVARI")),
              QList<QStringList>({{"1.1.04.02"}}));
    // The failed connection attempt did not create an empty group file in its place.
    EXPECT_FALSE(QFile::exists(archivo(QStringLiteral("EMPRESA_GRUPO"))));
}

// BORRAR deletes through the screen's recordset only: no target hears of it.
TEST_F(ReplicacionPantalla, DeleteLeavesTheTargetsUntouched) {
    // A second target, EMPRESA_PV01, gets its own row so the test can show that the delete does
    // not reach it.
    BaseSqlite(archivo(QStringLiteral("EMPRESA_PV01")), BaseSqlite::Escritura)
        .ejecutar(QStringLiteral("INSERT INTO Ta_Parfisca (CFI_IVARI) VALUES ('PV01')"));
    cargar();
    // Si confirms the deletion question and Aceptar closes the message that follows; two messages
    // are expected.
    ui_.responder(ui::respuesta::Si);
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("BORRAR"));

    ASSERT_EQ(textos().size(), 2);
    EXPECT_EQ(textos()[0], QStringLiteral("Aviso al Operador...|Desea Eliminar los Parametros"));
    // `valor` returns text, so the empty table reads as "0".
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT count(*) FROM Ta_Parfisca")), QStringLiteral("0"));
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_GRUPO"), QStringLiteral("CFI_IVARI")),
              QList<QStringList>({{"ANTERIOR"}}));
    EXPECT_EQ(filasParametros(QStringLiteral("EMPRESA_PV01"), QStringLiteral("CFI_IVARI")),
              QList<QStringList>({{"PV01"}}));
}
