// ReplicarTabla end to end: real company, point-of-sale and group files, the rows that
// land in each, the messages shown, the points-of-sale status and the error table.
#include "EntornoReplicacion.h"

#include "data/DB_Dll.h"
#include "replication/ModGruposEmp.h"

#include <QDate>
#include <QDir>
#include <QFile>

using ModGruposEmp::ReplicarTabla;

namespace {

// The four account columns that the tests compare. Ordering by Codigo makes the row lists
// comparable with QList equality.
const QString kCuenta = QStringLiteral("SELECT Codigo, Descripcion, CodigoOpcional, TITULO FROM MA_CUENTAS ORDER BY Codigo");
// The codes are trimmed so that padded codes compare as plain digits. ifnull turns a missing
// detection time into an empty string, so the expected rows can spell it as "".
const QString kEstadoTpv =
    QStringLiteral("SELECT trim(CODIGO), CONECTADO, ifnull(ULTIMA_DETECCION, '') FROM V_TA_TPV ORDER BY CODIGO");

// Builds the single-row result that kCuenta should return. Every value is text, so TITULO 1 is
// written as "1".
QList<QStringList> cuenta(const QString& codigo, const QString& descripcion, const QString& opcional, const QString& titulo) {
    return {{codigo, descripcion, opcional, titulo}};
}

}  // namespace

class Replicacion : public EntornoReplicacion {};

// Two accounts exist in the company, but only the first key is passed. The second account must
// therefore reach no target.
TEST_F(Replicacion, InsertLandsInConnectedPointOfSaleAndGroupOnly) {
    empresa().ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO) VALUES "
        "('1.1.04.01', 'IVA Crédito Fiscal O''Higgins', '110401', 1), ('1.1.04.02', 'Percepciones IVA', '110402', 0)"));
    // The answer is queued before the call because the warning about the unreachable point of sale
    // 3 is raised during it.
    esperarAvisoDeposito();

    // Operation 1 sends an insert. The key is passed already written as a quoted SQL literal.
    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'1.1.04.01'"));

    // The doubled quote in the source literal is stored as a single quote. The insert built for
    // each target must re-quote it, or the statement would break.
    const auto esperada = cuenta("1.1.04.01", QStringLiteral("IVA Crédito Fiscal O'Higgins"), "110401", "1");
    EXPECT_EQ(pv01().filas(kCuenta), esperada);
    EXPECT_EQ(grupo().filas(kCuenta), esperada);
    EXPECT_TRUE(pv02().filas(kCuenta).isEmpty()) << "excepted from the accounts";
    EXPECT_EQ(ui_.eventosProcesados(), 2) << "one yield per source row, on each of the two targets";

    // The only message is the warning about point of sale 3. Leaving out the excepted PV02 shows
    // nothing.
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    verificarAvisoDeposito();
    // Points 1 and 2 stay connected with no detection time. Point 3 is marked disconnected and
    // stamped with when it was found unreachable.
    const auto estado = empresa().filas(kEstadoTpv);
    ASSERT_EQ(estado.size(), 3);
    EXPECT_EQ(estado[0], (QStringList{"1", "1", ""}));
    EXPECT_EQ(estado[1], (QStringList{"2", "1", ""}));
    // Only the code and the flag are compared here, because the stamp varies from run to run.
    EXPECT_EQ(estado[2].mid(0, 2), (QStringList{"3", "0"}));
    // A loose check on the stamp: it only has to contain the current year.
    EXPECT_TRUE(estado[2][2].contains(QString::number(QDate::currentDate().year())))
        << "detection time: " << estado[2][2].toStdString();
}

// The table has two key columns, so one literal is passed for each, in order.
TEST_F(Replicacion, TableOfNoPointOfSaleGroupGoesOnlyToTheGroup) {
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA')"));

    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 1, QStringLiteral("'V'"), QStringLiteral("'FA'"));

    const QString sql = QStringLiteral("SELECT SUBDIARIO, TC FROM MA_SUBDIARIOSCOMPROBANTES");
    EXPECT_EQ(grupo().filas(sql), (QList<QStringList>{{"V", "FA"}}));
    EXPECT_TRUE(pv01().filas(sql).isEmpty());
    // No message appears even though point 3 is unreachable. The check below confirms that its
    // CONECTADO flag was never cleared.
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT CONECTADO FROM V_TA_TPV WHERE trim(CODIGO) = '3'")), "1")
        << "the points of sale are not visited";
}

// An empty GRP_Deshabilitado value is enough for the group to be skipped, as the assertion below
// shows.
TEST_F(Replicacion, DisabledGroupReceivesNothing) {
    configurar(QStringLiteral("GRP_Deshabilitado"), QString());
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA')"));

    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 1, QStringLiteral("'V'"), QStringLiteral("'FA'"));

    EXPECT_TRUE(grupo().filas(QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES")).isEmpty());
}

// enTodas gives the company and every target the same starting rows, so any difference comes only
// from the updates that follow.
TEST_F(Replicacion, UpdateSendsOnlyTheColumnsThatDiffer) {
    enTodas(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO) VALUES "
                           "('2.1', 'iva debito fiscal', '2100', 0), ('2.2', 'Retenciones', NULL, 0)"));
    // For row 2.1, Descripcion changes only in letter case, while CodigoOpcional and TITULO really
    // change.
    empresa().ejecutar(QStringLiteral(
        "UPDATE MA_CUENTAS SET Descripcion = 'IVA DEBITO FISCAL', CodigoOpcional = '2199', TITULO = 1 WHERE Codigo = '2.1'"));
    // For row 2.2, NULL becomes an empty string, which the code must not count as a change.
    empresa().ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET CodigoOpcional = '' WHERE Codigo = '2.2'"));
    // Every UPDATE statement that reaches the point of sale leaves a mark.
    pv01().ejecutar(QStringLiteral("CREATE TABLE LOG_UPD (Codigo text)"));
    // The trigger logs every UPDATE that reaches PV01. If a row has no differing column, it must
    // produce no statement at all.
    pv01().ejecutar(QStringLiteral(
        "CREATE TRIGGER marca AFTER UPDATE ON MA_CUENTAS BEGIN INSERT INTO LOG_UPD VALUES (new.Codigo); END"));
    esperarAvisoDeposito();

    // Operation 2 is an update. One call is made per key, so each row is compared on its own.
    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 2, QStringLiteral("'2.1'"));
    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 2, QStringLiteral("'2.2'"));

    // Letter case alone and null against empty are no difference.
    const QList<QStringList> esperadas{{"2.1", "iva debito fiscal", "2199", "1"}, {"2.2", "Retenciones", "<null>", "0"}};
    // 2.1 keeps its lower-case description but takes 2199 and 1. 2.2 keeps its null, which filas
    // renders as "<null>".
    EXPECT_EQ(pv01().filas(kCuenta), esperadas);
    EXPECT_EQ(grupo().filas(kCuenta), esperadas);
    // Only 2.1 logged an UPDATE, which proves 2.2 sent nothing.
    EXPECT_EQ(pv01().filas(QStringLiteral("SELECT Codigo FROM LOG_UPD")), (QList<QStringList>{{"2.1"}}));
    // PV02 is excepted from accounts and keeps the old value.
    EXPECT_EQ(pv02().valor(QStringLiteral("SELECT CodigoOpcional FROM MA_CUENTAS WHERE Codigo = '2.1'")), "2100");
    verificarAvisoDeposito();
}

// The company orders the columns CODIGO, IMPORTE, NOMBRE, but the group orders them CODIGO,
// NOMBRE, IMPORTE. Matching by position would put the text into IMPORTE and 15 into NOMBRE.
TEST_F(Replicacion, UpdateMatchesColumnsByNameWhenTheTargetOrdersThemOtherwise) {
    empresa().ejecutar(QStringLiteral("CREATE TABLE TA_ORDEN (CODIGO varchar(10) PRIMARY KEY, IMPORTE int, NOMBRE varchar(30))"));
    grupo().ejecutar(QStringLiteral("CREATE TABLE TA_ORDEN (CODIGO varchar(10) PRIMARY KEY, NOMBRE varchar(30), IMPORTE int)"));
    empresa().ejecutar(QStringLiteral("INSERT INTO TA_ORDEN VALUES ('A', 15, 'O''Brien')"));
    grupo().ejecutar(QStringLiteral("INSERT INTO TA_ORDEN VALUES ('A', 'Perez', 10)"));

    ReplicarTabla(QStringLiteral("TA_ORDEN"), 2, QStringLiteral("'A'"));

    // The row is read back in the group's own column order. Both values must sit under their
    // proper names.
    EXPECT_EQ(grupo().filas(QStringLiteral("SELECT CODIGO, NOMBRE, IMPORTE FROM TA_ORDEN")),
              (QList<QStringList>{{"A", "O'Brien", "15"}}));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// The bracketed names hold a dash and a blank. Both the INSERT column list and the UPDATE SET must
// quote them, or the statement fails and a message appears.
TEST_F(Replicacion, ColumnNamesWithBlanksOrSignsReplicate) {
    const QString tabla = QStringLiteral(
        "CREATE TABLE TA_ORDEN (CODIGO varchar(10) PRIMARY KEY, [DEBE-HABER] char(1), [Fecha Desde] varchar(10))");
    empresa().ejecutar(tabla);
    grupo().ejecutar(tabla);
    empresa().ejecutar(QStringLiteral("INSERT INTO TA_ORDEN VALUES ('A', 'D', '01/01/2026')"));

    // An insert followed by an update of the same row exercises both statement builders on these
    // names.
    ReplicarTabla(QStringLiteral("TA_ORDEN"), 1, QStringLiteral("'A'"));
    empresa().ejecutar(QStringLiteral("UPDATE TA_ORDEN SET [DEBE-HABER] = 'H', [Fecha Desde] = '02/01/2026'"));
    ReplicarTabla(QStringLiteral("TA_ORDEN"), 2, QStringLiteral("'A'"));

    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(grupo().filas(QStringLiteral("SELECT * FROM TA_ORDEN")), (QList<QStringList>{{"A", "H", "02/01/2026"}}));
}

// Two blob columns hold non-null values in the source. The insert must leave both out of its
// column list and its value list.
TEST_F(Replicacion, InsertLeavesImageColumnsOutOfBothLists) {
    const QString tabla =
        QStringLiteral("CREATE TABLE TA_MARCAS (CODIGO varchar(10) PRIMARY KEY, DESCRIPCION varchar(60), IMAGE blob, IMAGEN blob)");
    empresa().ejecutar(tabla);
    grupo().ejecutar(tabla);
    empresa().ejecutar(QStringLiteral("INSERT INTO TA_MARCAS VALUES ('M1', 'L''Oréal', x'00ff', x'01')"));

    ReplicarTabla(QStringLiteral("TA_MARCAS"), 1, QStringLiteral("'M1'"));

    EXPECT_TRUE(ui_.mensajes().empty());
    // The blob columns arrive as NULL, while the quoted description arrives intact.
    EXPECT_EQ(grupo().filas(QStringLiteral("SELECT * FROM TA_MARCAS")),
              (QList<QStringList>{{"M1", QStringLiteral("L'Oréal"), "<null>", "<null>"}}));
}

// mascara is the GRP_Tipos value. filasGrupo is how many '3.1' rows the group keeps: 0 means the
// delete got through.
struct CasoBorrado {
    const char* mascara;
    int filasGrupo;
};

class BorradoConMascara : public EntornoReplicacion, public ::testing::WithParamInterface<CasoBorrado> {};

// Operation 3 is a delete. The company has already lost 3.1, and the targets still hold both
// accounts.
TEST_P(BorradoConMascara, DeletesReachTheGroupOnlyWhenItsMaskAllowsThem) {
    configurar(QStringLiteral("GRP_Tipos"), QLatin1String(GetParam().mascara));
    enTodas(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('3.1', 'Capital'), ('3.2', 'Reservas')"));
    empresa().ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE Codigo = '3.1'"));
    esperarAvisoDeposito();

    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 3, QStringLiteral("'3.1'"));

    const QString cuenta31 = QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE Codigo = '3.1'");
    // PV01 loses the row whatever the mask is, because the mask only affects the group. PV02 is
    // excepted and keeps it.
    EXPECT_EQ(pv01().valor(cuenta31), "0");
    EXPECT_EQ(pv02().valor(cuenta31), "1");
    EXPECT_EQ(grupo().valor(cuenta31), QString::number(GetParam().filasGrupo));
    // 3.2 is never touched, so the group's total is filasGrupo plus one.
    EXPECT_EQ(grupo().valor(QStringLiteral("SELECT count(*) FROM MA_CUENTAS")), QString::number(GetParam().filasGrupo + 1));
}

// In the cases "111" and "011" the group deletes, while "110" and an empty mask keep the row. The
// third character governs deletes, and an empty mask lets none through. An empty mask gets the
// name Vacia.
INSTANTIATE_TEST_SUITE_P(Mascaras, BorradoConMascara,
                         ::testing::Values(CasoBorrado{"111", 0}, CasoBorrado{"110", 1}, CasoBorrado{"011", 0},
                                           CasoBorrado{"", 1}),
                         [](const auto& i) { return "Mascara" + std::string(*i.param.mascara ? i.param.mascara : "Vacia"); });

// valor1 and valor2 are the literals for SUBDIARIO and TC, and either may be empty. condicion is
// extra filter text. quedan lists the rows left, written as "SUBDIARIO/TC".
struct CasoWhere {
    const char* nombre;
    const char* valor1;
    const char* valor2;
    const char* condicion;
    QStringList quedan;
};

class ClausulaWhere : public EntornoReplicacion, public ::testing::WithParamInterface<CasoWhere> {};

// Only the group holds the four rows. A delete needs no source row, because it is built from the
// keys and the condition alone.
TEST_P(ClausulaWhere, DeleteRemovesTheRowsTheKeysAndConditionSelect) {
    grupo().ejecutar(QStringLiteral(
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA'), ('V', 'NC'), ('C', 'FA'), ('C', 'NC')"));
    const CasoWhere& c = GetParam();

    // The empty braces fill the unused arguments that come before the condition.
    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 3, QLatin1String(c.valor1), QLatin1String(c.valor2), {},
                  {}, {}, {}, QLatin1String(c.condicion));

    QStringList quedan;
    // The SQL concatenation gives one column per row, which matches the "SUBDIARIO/TC" form in
    // quedan.
    for (const auto& f : grupo().filas(
             QStringLiteral("SELECT SUBDIARIO || '/' || TC FROM MA_SUBDIARIOSCOMPROBANTES ORDER BY SUBDIARIO, TC")))
        quedan << f.first();
    EXPECT_EQ(quedan, c.quedan);
    EXPECT_TRUE(ui_.mensajes().empty());
}

// 'FA' alone removes both FA rows, and two keys remove only V/FA. The condition removes the C
// rows. A condition with its own leading "where" plus the key 'C' removes only C/NC. With no keys
// and no condition, every row goes.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClausulaWhere,
    ::testing::Values(CasoWhere{"SoloValor2", "", "'FA'", "", {"C/NC", "V/NC"}},
                      CasoWhere{"DosClaves", "'V'", "'FA'", "", {"C/FA", "C/NC", "V/NC"}},
                      CasoWhere{"Condicion", "", "", "SUBDIARIO = 'C'", {"V/FA", "V/NC"}},
                      CasoWhere{"CondicionConWhereYClave", "'C'", "", " where TC = 'NC'", {"C/FA", "V/FA", "V/NC"}},
                      CasoWhere{"SinClaves", "", "", "", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// enTodas gives every target the same account, so only PV01's trigger makes its update differ from
// the group's.
TEST_F(Replicacion, FailingTargetStatementIsRecordedAndTheOtherTargetsStillUpdated) {
    enTodas(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('4.1', 'Ventas')"));
    empresa().ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Ventas de mercaderías' WHERE Codigo = '4.1'"));
    // Any update on PV01's accounts aborts with a known text, which the error record must carry.
    pv01().ejecutar(QStringLiteral(
        "CREATE TRIGGER bloqueo BEFORE UPDATE ON MA_CUENTAS BEGIN SELECT RAISE(ABORT, 'cuenta bloqueada'); END"));
    // Two answers are queued: one for the unreachable point 3 and one for PV01's failure message.
    esperarAvisoDeposito();
    ui_.responder(1);

    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 2, QStringLiteral("'4.1'"));

    // This is the statement text exactly as it is recorded, spacing and letter case included,
    // compared character for character.
    const QString sentencia = QStringLiteral("UPDATE MA_CUENTAS SET Descripcion='Ventas de mercaderías'   WHERE codigo = '4.1'");
    const auto errores = empresa().filas(QStringLiteral("SELECT Proceso, SQL, Descripcion, Usuario FROM AUX_ERR"));
    ASSERT_EQ(errores.size(), 1);
    // Proceso joins the program name to the server of the failing target with a slash.
    EXPECT_EQ(errores[0][0], QStringLiteral("ParametrosIVA/") + servidor());  // which target failed
    EXPECT_EQ(errores[0][1], sentencia);
    EXPECT_TRUE(errores[0][2].contains(QLatin1String("cuenta bloqueada"))) << errores[0][2].toStdString();
    EXPECT_EQ(errores[0][3], "ADMIN");

    ASSERT_EQ(ui_.mensajes().size(), 2u);
    verificarAvisoDeposito();
    // Point of sale 1 is visited before point 3, so its failure message comes first.
    const auto& falla = ui_.mensajes()[0];  // point of sale 1 comes before the unreachable 3
    EXPECT_EQ(falla.titulo, QStringLiteral("Atención"));
    // The failed update is titled with an accent and uses style 16, unlike the failed insert
    // below.
    EXPECT_EQ(falla.estilo, 16);
    // The message opens with the same driver text that is stored in Descripcion and ends by naming
    // the database and server.
    EXPECT_TRUE(falla.texto.startsWith(errores[0][2])) << falla.texto.toStdString();
    EXPECT_TRUE(falla.texto.endsWith(QStringLiteral("\r\nNo se pudo actualizar la base de datos EMPRESA_PV01 Server: ") +
                                     servidor()))
        << falla.texto.toStdString();

    const QString descripcion = QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '4.1'");
    // PV01 keeps the old description because its update aborted. The group was still updated, so
    // one failing target does not stop the rest.
    EXPECT_EQ(pv01().valor(descripcion), "Ventas");
    EXPECT_EQ(grupo().valor(descripcion), QStringLiteral("Ventas de mercaderías"));
}

// Only the second key is passed, so the delete filters on TC alone.
TEST_F(Replicacion, FailingDeleteRecordsItsStatementWithTheLoneSecondKey) {
    grupo().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA')"));
    grupo().ejecutar(QStringLiteral(
        "CREATE TRIGGER bloqueo BEFORE DELETE ON MA_SUBDIARIOSCOMPROBANTES BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Only one answer is queued because this table is not sent to the points of sale, so point 3
    // raises no warning.
    ui_.responder(1);

    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 3, {}, QStringLiteral("'FA'"));

    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT SQL FROM AUX_ERR")),
              QStringLiteral("DELETE MA_SUBDIARIOSCOMPROBANTES Where TC = 'FA'"));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.endsWith(QStringLiteral("No se pudo actualizar la base de datos EMPRESA_GRUPO Server: ") +
                                                 servidor()));
    // The trigger aborted the delete, so the row stays.
    EXPECT_EQ(grupo().valor(QStringLiteral("SELECT count(*) FROM MA_SUBDIARIOSCOMPROBANTES")), "1");
}

// A failed insert shows a message, but unlike a failed update or delete it adds nothing to
// AUX_ERR.
TEST_F(Replicacion, FailingInsertIsShownButNotRecorded) {
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', 'FA')"));
    grupo().ejecutar(QStringLiteral(
        "CREATE TRIGGER bloqueo BEFORE INSERT ON MA_SUBDIARIOSCOMPROBANTES BEGIN SELECT RAISE(ABORT, 'sin altas'); END"));
    ui_.responder(1);

    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 1, QStringLiteral("'V'"), QStringLiteral("'FA'"));

    ASSERT_EQ(ui_.mensajes().size(), 1u);
    // The title without an accent, style 64 and the fixed opening text set this message apart from
    // the update and delete failures.
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(ui_.mensajes()[0].estilo, 64);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("Error en base de datos ")));
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QLatin1String("sin altas")));
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT count(*) FROM AUX_ERR")), "0");
}

TEST_F(Replicacion, PointOfSaleLoginComesFromItsRowAndNoPasswordIsShownOrRecorded) {
    const QString clave = QStringLiteral("Pw-Secreta-9");
    // Points 1 and 3 get a login and a password of their own.
    empresa().ejecutar(QStringLiteral("UPDATE V_TA_TPV SET Usuario = 'pv01', Password = '%1' WHERE trim(CODIGO) IN ('1', '3')")
                           .arg(clave));
    empresa().ejecutar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0 WHERE trim(CODIGO) = '2'"));
    // With the group disabled, only the points of sale are targets.
    configurar(QStringLiteral("GRP_Deshabilitado"), QStringLiteral("1"));
    enTodas(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('5.1', 'Costo')"));
    empresa().ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Costo de ventas' WHERE Codigo = '5.1'"));
    // Forcing a failure on PV01 produces both a message and an AUX_ERR row, the places where a
    // password could leak.
    pv01().ejecutar(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON MA_CUENTAS BEGIN SELECT RAISE(ABORT, 'x'); END"));
    esperarAvisoDeposito();
    ui_.responder(1);

    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 2, QStringLiteral("'5.1'"));

    // The shared target connection still holds PV01's settings, and its login comes from the
    // point-of-sale row rather than the company.
    data::DB_Dll& destino = ModGruposEmp::DBDestino();
    EXPECT_EQ(destino.gDBName, "EMPRESA_PV01");
    EXPECT_EQ(destino.gUsuario, "pv01");
    EXPECT_EQ(destino.gUserPassWord, clave);
    ASSERT_EQ(ui_.mensajes().size(), 2u);
    for (const auto& m : ui_.mensajes()) EXPECT_FALSE(m.texto.contains(clave)) << m.texto.toStdString();
    const auto errores = empresa().filas(QStringLiteral("SELECT * FROM AUX_ERR"));
    ASSERT_EQ(errores.size(), 1);
    EXPECT_FALSE(errores[0].join(u'|').contains(clave));
    // Every non-database file in the folder is scanned, so any log written beside the databases
    // must not hold the password either.
    for (const QString& nombre : QDir(QFileInfo(archivo(QStringLiteral("EMPRESA"))).absolutePath()).entryList(QDir::Files)) {
        if (nombre.endsWith(QLatin1String(".db"))) continue;
        QFile f(archivo(QStringLiteral("EMPRESA")).section(u'/', 0, -2) + u'/' + nombre);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(clave.toUtf8())) << nombre.toStdString();
    }
}

TEST_F(Replicacion, NullExceptionFlagMeansNotExcepted) {
    // Deployments where the flags admit null: rebuild V_TA_TPV without NOT NULL on them.
    BaseSqlite e = empresa();
    // SQLite cannot drop a column constraint in place. The table is renamed, recreated from its
    // own CREATE text without the constraint, refilled and the old copy dropped.
    const QString esquema = e.valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'V_TA_TPV'"));
    e.ejecutar(QStringLiteral("ALTER TABLE V_TA_TPV RENAME TO TPV_ANTERIOR"));
    // The replace hits every column declared "bit NOT NULL DEFAULT 0". This must include
    // OL_ExceptoCuentas, or the NULL update below fails.
    e.ejecutar(QString(esquema).replace(QLatin1String("bit NOT NULL DEFAULT 0"), QLatin1String("bit")));
    e.ejecutar(QStringLiteral("INSERT INTO V_TA_TPV SELECT * FROM TPV_ANTERIOR"));
    e.ejecutar(QStringLiteral("DROP TABLE TPV_ANTERIOR"));
    // Point 2 keeps its exception flag, so it stays excepted.
    e.ejecutar(QStringLiteral("UPDATE V_TA_TPV SET OL_ExceptoCuentas = NULL WHERE trim(CODIGO) IN ('1', '3')"));
    e.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.1.04.03', 'Retenciones IVA')"));
    esperarAvisoDeposito();

    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'1.1.04.03'"));

    const auto esperada = QList<QStringList>{{"1.1.04.03", "Retenciones IVA"}};
    const QString sql = QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS");
    // A NULL exception flag lets PV01 receive the account, while PV02 is still skipped.
    EXPECT_EQ(pv01().filas(sql), esperada);
    EXPECT_TRUE(pv02().filas(sql).isEmpty());
    EXPECT_EQ(ui_.mensajes().size(), 1u);
    verificarAvisoDeposito();
}

TEST_F(Replicacion, NullSourceValuesArriveAsNullByInsertAndByUpdate) {
    const QString tabla = QStringLiteral(
        "CREATE TABLE TA_ORDEN (CODIGO varchar(10) PRIMARY KEY, CANTIDAD int, PRECIO money, TASA float, ACTIVO bit, "
        "NOMBRE varchar(30))");
    empresa().ejecutar(tabla);
    grupo().ejecutar(tabla);
    // Both company rows are all NULL. The group already holds A with a value in every column.
    empresa().ejecutar(QStringLiteral("INSERT INTO TA_ORDEN VALUES ('A', NULL, NULL, NULL, NULL, NULL), "
                                      "('B', NULL, NULL, NULL, NULL, NULL)"));
    grupo().ejecutar(QStringLiteral("INSERT INTO TA_ORDEN VALUES ('A', 5, 2.5, 1.5, 1, 'Perez')"));

    // The update of A must overwrite each value with NULL, and the insert of B must write NULLs
    // rather than zeros or empty text.
    ReplicarTabla(QStringLiteral("TA_ORDEN"), 2, QStringLiteral("'A'"));
    ReplicarTabla(QStringLiteral("TA_ORDEN"), 1, QStringLiteral("'B'"));

    EXPECT_TRUE(ui_.mensajes().empty());
    const QStringList nulos(5, QStringLiteral("<null>"));
    EXPECT_EQ(grupo().filas(QStringLiteral("SELECT CANTIDAD, PRECIO, TASA, ACTIVO, NOMBRE FROM TA_ORDEN ORDER BY CODIGO")),
              (QList<QStringList>{nulos, nulos}));
}

// A selection of targets: the others are not visited at all (the unreachable point of
// sale 3 gives no message when it is left out).
TEST_F(Replicacion, SelectedTargetsOnly) {
    empresa().ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional, TITULO) VALUES ('1.1.04.02', 'Percepciones IVA', '110402', 0)"));
    const auto esperada = cuenta("1.1.04.02", "Percepciones IVA", "110402", "0");
    // Each case pairs a target selection with where the row is expected to land.
    const struct {
        ModGruposEmp::SeleccionDestinos destinos;
        bool enPv01;
        bool enGrupo;
    } casos[] = {
        {{false, {QStringLiteral("  1")}, false}, true, false},
        {{false, {}, true}, false, true},
    };
    // The first selection names point of sale 1 by its padded code. The second selects the group
    // only.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.enPv01 ? "point of sale 1" : "group");
        // Both targets are emptied first so that each case starts from nothing.
        pv01().ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
        grupo().ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
        // {3, 1} deletes and then inserts the row, so it works whether or not the target already
        // holds it.
        ModGruposEmp::ReplicarCambios(QStringLiteral("MA_CUENTAS"), {3, 1}, {QStringLiteral("'1.1.04.02'")}, {},
                                      c.destinos);
        EXPECT_EQ(pv01().filas(kCuenta), c.enPv01 ? esperada : QList<QStringList>{});
        EXPECT_EQ(grupo().filas(kCuenta), c.enGrupo ? esperada : QList<QStringList>{});
        // Point 3 is unreachable but left out of the selection, so no warning appears.
        EXPECT_TRUE(ui_.mensajes().empty());
    }
}
