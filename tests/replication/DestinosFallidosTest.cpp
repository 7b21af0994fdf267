// Targets that cannot take a change: an unreachable database, a missing table, a
// statement rejected halfway through the changes of one save. Each is reported once,
// keeps what it had, and the other targets still get their rows.
#include "EntornoReplicacion.h"

#include "replication/ModGruposEmp.h"

#include <QFile>

using ModGruposEmp::ReplicarCambios;
using ModGruposEmp::ReplicarTabla;

// Adds helpers for the failure report each broken target produces.
class DestinoFallido : public EntornoReplicacion {
protected:
    // Texts of the messages shown, in order.
    QStringList textos() const {
        QStringList t;
        for (const auto& m : ui_.mensajes()) t << m.texto;
        return t;
    }
    // The suffix every report to the group target ends with, built from the group database and the
    // test server.
    QString avisoGrupo() const {
        return QStringLiteral("No se pudo actualizar la base de datos EMPRESA_GRUPO Server: ") + servidor();
    }
    // The target's report: critical, "Atención", ending in the database and server.
    void verificarReporte(const ui::InteraccionPrueba::Mensaje& m, const QString& comienzo) const {
        EXPECT_EQ(m.estilo, 16);
        EXPECT_EQ(m.titulo, QStringLiteral("Atención"));
        EXPECT_TRUE(m.texto.startsWith(comienzo)) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.endsWith(QStringLiteral("\r\n") + avisoGrupo())) << m.texto.toStdString();
    }
};

// Answers are queued in the order the messages appear: 7 declines the retry of the connection, 1
// acknowledges the report that follows.
TEST_F(DestinoFallido, MissingGroupDatabaseIsReportedOnceAndRecorded) {
    ASSERT_TRUE(QFile::remove(archivo(QStringLiteral("EMPRESA_GRUPO"))));
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.1.04.01', 'IVA CF')"));
    esperarAvisoDeposito();
    ui_.responder(7);  // the connection question: do not try again
    ui_.responder(1);

    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'1.1.04.01'"));

    // Three messages: the unreachable Depósito Sur notice, the connection error, and the report of
    // the group failure.
    ASSERT_EQ(ui_.mensajes().size(), 3u) << textos().join(u'|').toStdString();
    verificarAvisoDeposito();
    EXPECT_EQ(ui_.mensajes()[1].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    const auto errores = empresa().filas(QStringLiteral("SELECT Proceso, SQL, Descripcion FROM AUX_ERR"));
    ASSERT_EQ(errores.size(), 1);
    // Proceso is the executable name set in SetUp, a slash and the server; SQL holds the table and
    // the WHERE clause of the change.
    EXPECT_EQ(errores[0][0], QStringLiteral("ParametrosIVA/") + servidor());
    EXPECT_EQ(errores[0][1], QStringLiteral("MA_CUENTAS WHERE codigo = '1.1.04.01'"));
    EXPECT_FALSE(errores[0][2].isEmpty());
    // The report shown begins with the same description stored in AUX_ERR.
    verificarReporte(ui_.mensajes()[2], errores[0][2]);
    // PV01 still gets the row although the group could not be opened.
    EXPECT_EQ(pv01().valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS")), QStringLiteral("IVA CF"));
}

TEST_F(DestinoFallido, MissingTableOnTheTargetSendsNoStatement) {
    // Without the table, the group target is reported and recorded once.
    grupo().ejecutar(QStringLiteral("DROP TABLE MA_SUBDIARIOSCOMPROBANTES"));
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA')"));
    ui_.responder(1);

    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 1, QStringLiteral("'V'"), QStringLiteral("'FA'"));

    ASSERT_EQ(ui_.mensajes().size(), 1u) << textos().join(u'|').toStdString();
    verificarReporte(ui_.mensajes()[0], QStringLiteral("No existe la tabla MA_SUBDIARIOSCOMPROBANTES"));
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT count(*) FROM AUX_ERR")), "1");
}

// A save: the old row deleted and the new one inserted, as one unit on each target.
TEST_F(DestinoFallido, TargetRejectingTheInsertKeepsItsRowWhileTheOthersTakeBoth) {
    // The row starts as 'Anterior' in the company database and all three reachable targets, so
    // each target's final value shows which operations it kept.
    enTodas(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('6.1', 'Anterior')"));
    empresa().ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Nueva' WHERE Codigo = '6.1'"));
    grupo().ejecutar(QStringLiteral(
        "CREATE TRIGGER bloqueo BEFORE INSERT ON MA_CUENTAS BEGIN SELECT RAISE(ABORT, 'sin altas'); END"));
    esperarAvisoDeposito();
    ui_.responder(1);

    // Operations 3 and 1 are the delete and the insert of the same key.
    ReplicarCambios(QStringLiteral("MA_CUENTAS"), {3, 1}, {QStringLiteral("'6.1'")});

    const QString sql = QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS");
    EXPECT_EQ(pv01().filas(sql), (QList<QStringList>{{"6.1", "Nueva"}}));
    // The group's insert is aborted by the trigger, and its delete is undone with it, so the old
    // row remains.
    EXPECT_EQ(grupo().filas(sql), (QList<QStringList>{{"6.1", "Anterior"}}));
    EXPECT_EQ(pv02().filas(sql), (QList<QStringList>{{"6.1", "Anterior"}})) << "excepted from the accounts";
    // One visit per target for both operations: the unreachable one is reported once.
    ASSERT_EQ(ui_.mensajes().size(), 2u) << textos().join(u'|').toStdString();
    verificarAvisoDeposito();
    // This error is titled "Atencion" without the accent, unlike the per-target report checked in
    // verificarReporte, and it carries the trigger's message.
    EXPECT_EQ(ui_.mensajes()[1].titulo, QStringLiteral("Atencion"));
    EXPECT_TRUE(ui_.mensajes()[1].texto.contains(QLatin1String("sin altas")));
}

// The trigger aborts any delete that reaches the NC row, so the whole DELETE statement fails on
// the group and FA stays too.
TEST_F(DestinoFallido, RejectedDeleteStopsTheInsertOnThatTarget) {
    grupo().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA'), ('V', 'NC')"));
    grupo().ejecutar(QStringLiteral(
        "CREATE TRIGGER bloqueo BEFORE DELETE ON MA_SUBDIARIOSCOMPROBANTES WHEN old.TC = 'NC' "
        "BEGIN SELECT RAISE(ABORT, 'sin bajas'); END"));
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('C', 'FA')"));
    ui_.responder(1);

    // No key is given, so the delete covers the whole table, as the SQL recorded in AUX_ERR shows.
    ReplicarCambios(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), {3, 1});

    // Both original rows remain and ('C', 'FA') never arrives: the insert is not sent after its
    // delete failed.
    EXPECT_EQ(grupo().filas(QStringLiteral("SELECT SUBDIARIO, TC FROM MA_SUBDIARIOSCOMPROBANTES ORDER BY TC")),
              (QList<QStringList>{{"V", "FA"}, {"V", "NC"}}));
    ASSERT_EQ(ui_.mensajes().size(), 1u) << textos().join(u'|').toStdString();
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT SQL FROM AUX_ERR")), QStringLiteral("DELETE MA_SUBDIARIOSCOMPROBANTES"));
}
