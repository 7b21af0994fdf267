// Points-of-sale status against the demo company and a point-of-sale database file.
#include "EntornoSesion.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"

#include <QLocale>

using sesion::valores;

namespace {
// V_TA_TPV keeps codes right-aligned to 20 characters.
QString codigo(const char* c) { return QString::fromLatin1(c).rightJustified(20, u' '); }
}  // namespace

// The fixture creates two point-of-sale files, PV01 and PV02, next to the company file, and
// connects as ADMIN. There is no PV03 file, so code 3 is the unreachable one.
class PuntosDeVenta : public EntornoSesion {
protected:
    void SetUp() override {
        EntornoSesion::SetUp();
        QString error;
        ASSERT_TRUE(empresa::crearBaseDestino(carpeta() + QStringLiteral("/EMPRESA_PV01.db"), &error))
            << error.toStdString();
        ASSERT_TRUE(empresa::crearBaseDestino(carpeta() + QStringLiteral("/EMPRESA_PV02.db"), &error));
        conectar(QStringLiteral("ADMIN"));
        // Every V_TA_TPV row starts disconnected, with no detection time and nothing pending, so
        // each test sees only its own marks.
        empresa().ejecutar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = NULL, PEND_TABLAS = 0"));
    }
    void TearDown() override {
        // The remote connection and the default locale are shared across tests, so both are put
        // back before the base TearDown.
        if (sesion::baseRemota().gCnn.State() != ado::adStateClosed) sesion::baseRemota().gCnn.Close();
        QLocale::setDefault(QLocale::c());
        EntornoSesion::TearDown();
    }
    // Builds "PREFIX/sqlite:folder". ConectarBaseRemota removes the prefix before connecting, as
    // the check on gServidor shows.
    QString servidor(const char* prefijo) const { return QLatin1String(prefijo) + QStringLiteral("/sqlite:") + carpeta(); }
    QList<QStringList> tpv() const {
        return empresa().filas(QStringLiteral(
            "SELECT CODIGO, CONECTADO, ULTIMA_DETECCION, PEND_CLIENTES, PEND_PROVEEDORES, PEND_TABLAS, "
            "PEND_ARTICULOS, PEND_PRECIOS FROM V_TA_TPV ORDER BY CODIGO"));
    }
    // Finds a code's row by comparing with the code right-aligned to 20 characters. It returns an
    // empty list when no row matches.
    QStringList fila(const char* c) const {
        for (const QStringList& f : tpv())
            if (f[0] == codigo(c)) return f;
        return {};
    }
};

// Test: a reachable point of sale opens the remote connection with trimmed server and database
// names. Only its own row is marked connected, and no message is shown.
TEST_F(PuntosDeVenta, ReachablePointOfSaleIsMarkedConnected) {
    EXPECT_TRUE(sesion::ConectarBaseRemota(QStringLiteral(" ") + servidor("PV01"), QStringLiteral(" EMPRESA_PV01 "),
                                           QStringLiteral("PV01"), QString(), QStringLiteral("1")));

    data::DB_Dll& remota = sesion::baseRemota();
    EXPECT_TRUE(remota.gOpenFlag);
    EXPECT_EQ(remota.gServidor, QStringLiteral("sqlite:") + carpeta());  // the "PV01/" prefix is gone
    EXPECT_EQ(remota.gDBName, QStringLiteral("EMPRESA_PV01"));
    EXPECT_EQ(remota.gProveedor, QStringLiteral("SQLOLEDB"));
    // The last argument "1" selects the row whose code is "1" right-aligned to 20.
    EXPECT_EQ(fila("1")[1], QStringLiteral("1"));
    EXPECT_EQ(fila("2")[1], QStringLiteral("0"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Test: a second call closes the first connection and reopens the same connection object on the
// new database.
TEST_F(PuntosDeVenta, SecondCallClosesThePreviousConnection) {
    // The table exists only in PV02, so a successful count on it proves the query reached the
    // second database.
    BaseSqlite(carpeta() + QStringLiteral("/EMPRESA_PV02.db"), BaseSqlite::Escritura).ejecutar(QStringLiteral("CREATE TABLE SOLO_PV02 (X int)"));
    ASSERT_TRUE(sesion::ConectarBaseRemota(servidor("PV01"), QStringLiteral("EMPRESA_PV01"), {}, {}, QStringLiteral("1")));
    // The copy is expected to show the reopened state, because it refers to the same connection.
    ado::Connection primera = sesion::baseRemota().gCnn;

    ASSERT_TRUE(sesion::ConectarBaseRemota(servidor("PV02"), QStringLiteral("EMPRESA_PV02"), {}, {}, QStringLiteral("2")));

    EXPECT_EQ(primera.State(), ado::adStateOpen);  // the same connection, reopened
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM SOLO_PV02"), sesion::baseRemota().gCnn);
    EXPECT_EQ(rs.Fields()[0].Value().aEntero(), 0);
    EXPECT_EQ(fila("2")[1], QStringLiteral("1"));
}

// Test: an unreachable point of sale is marked disconnected, with a detection time close to now.
// Other rows stay as they were, nothing is marked pending, the remote connection stays closed and
// no message is shown.
TEST_F(PuntosDeVenta, UnreachablePointOfSaleIsMarkedWithItsDetectionTime) {
    // A Spanish (Argentina) default locale gives day/month date texts.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    empresa().ejecutar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1"));
    // The detection time must fall within two seconds on either side of the call.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);

    EXPECT_FALSE(sesion::ConectarBaseRemota(servidor("PV03"), QStringLiteral("EMPRESA_PV03"), QStringLiteral("PV03"),
                                            QStringLiteral("secreta"), QStringLiteral("3")));

    const QStringList f = fila("3");
    EXPECT_EQ(f[1], QStringLiteral("0"));
    // The embedded engine stores day/month texts in ISO form; either reads back as the same time.
    const QDateTime detectada = base::Variante(f[2]).aFechaHora();
    EXPECT_GE(detectada, antes) << f[2].toStdString();
    EXPECT_LE(detectada, QDateTime::currentDateTime().addSecs(2)) << f[2].toStdString();
    // This program belongs to no group: nothing pending is marked.
    EXPECT_EQ(f.mid(3), QStringList(5, QStringLiteral("0")));
    EXPECT_EQ(fila("1")[1], QStringLiteral("1"));
    EXPECT_FALSE(sesion::baseRemota().gOpenFlag);
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Test: after a failed connection, the pending marks depend on which INI group lists the current
// program. Names match ignoring case and extension, the lists use "," or ";", and only the row of
// the given code changes.
TEST_F(PuntosDeVenta, PendingMarksFollowTheConfiguredProgramGroups) {
    escribirIni(QStringLiteral("[ProgramasSuite]\r\nClientes=Clientes.exe\r\nTablas=TablasAux, Vendedores\r\n"
                               "Articulos=Articulos;Precios;ListasPrecios;Stock\r\n"));
    struct Caso { const char* programa; const char* marcas; };  // PEND_ CLIENTES..PRECIOS
    const Caso casos[] = {
        {"CLIENTES", "11000"}, {"vendedores", "00100"}, {"Precios", "00011"}, {"ParametrosIVA", "00000"}};
    for (const Caso& c : casos) {
        empresa().ejecutar(QStringLiteral("UPDATE V_TA_TPV SET PEND_CLIENTES = 0, PEND_PROVEEDORES = 0, "
                                          "PEND_TABLAS = 0, PEND_ARTICULOS = 0, PEND_PRECIOS = 0"));
        valores().gNombreEjecutable = QLatin1String(c.programa);
        EXPECT_FALSE(sesion::ConectarBaseRemota(servidor("PV03"), QStringLiteral("EMPRESA_PV03"), {}, {},
                                                QStringLiteral("3")));
        EXPECT_EQ(fila("3").mid(3).join(QString()), QLatin1String(c.marcas)) << c.programa;
        EXPECT_EQ(fila("1").mid(3).join(QString()), QStringLiteral("00000")) << c.programa;
    }
}

// Test: with an empty code, neither a success nor a failure changes any V_TA_TPV row, even though
// the program is in a group.
TEST_F(PuntosDeVenta, EmptyCodeWritesNothing) {
    escribirIni(QStringLiteral("[ProgramasSuite]\r\nClientes=ParametrosIVA\r\n"));
    const auto antes = tpv();

    EXPECT_TRUE(sesion::ConectarBaseRemota(servidor("PV01"), QStringLiteral("EMPRESA_PV01"), {}, {}, QString()));
    EXPECT_FALSE(sesion::ConectarBaseRemota(servidor("PV03"), QStringLiteral("EMPRESA_PV03"), {}, {}, QString()));

    EXPECT_EQ(tpv(), antes);
}

// A failure (here the company connection is gone) goes to the run-time error dialog
// with Retry and Cancel: Retry runs the statement again, Cancel gives up with false.
TEST_F(PuntosDeVenta, FailureAsksRetryOrCancel) {
    // Closing the company connection makes the status statements fail.
    data::DB_Dll::compartido().gCnn.Close();
    // The answers are used in order: Abortar for the recordset's dialog, then Reintentar, then
    // Abortar for that dialog again, then Cancelar.
    for (int r : {ui::respuesta::Abortar, ui::respuesta::Reintentar, ui::respuesta::Abortar, ui::respuesta::Cancelar})
        ui_.responder(r);

    EXPECT_FALSE(sesion::ConectarBaseRemota(servidor("PV03"), QStringLiteral("EMPRESA_PV03"), {}, {}, QStringLiteral("3")));

    ASSERT_EQ(ui_.mensajes().size(), 4u);
    // Dialogs 1 and 3 are ConectarBaseRemota's Retry/Cancel prompts; dialogs 0 and 2 come from the
    // recordset.
    for (int i : {1, 3}) {
        const auto& m = ui_.mensajes()[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.estilo & ui::estilo::MascaraBotones, ui::estilo::ReintentarCancelar);
        EXPECT_TRUE(m.texto.contains(QStringLiteral("Conexion Base Remota"))) << m.texto.toStdString();
    }
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("AbrirRecordset")));
    EXPECT_EQ(fila("3")[1], QStringLiteral("0"));
    // After Cancel the row is still as SetUp left it: disconnected, with a null detection time.
    EXPECT_EQ(fila("3")[2], QStringLiteral("<null>"));
}

// Test: FechaServidor returns a time between one second before the call and the end of the call,
// with the milliseconds at zero.
TEST_F(PuntosDeVenta, FechaServidorIsTheServersTimeInWholeSeconds) {
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime f = sesion::FechaServidor();
    EXPECT_GE(f, antes);
    EXPECT_LE(f, QDateTime::currentDateTime());
    EXPECT_EQ(f.time().msec(), 0);
}
