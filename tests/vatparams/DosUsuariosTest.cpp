// Two accountants on one company: two program contexts, each with its own connection,
// session and parameter record, on the embedded file and on the loopback PostgreSQL
// server. Both load the record before either saves; what one saved is kept where the
// other did not touch it, and only a field both changed is asked about.
#include "BasePostgres.h"
#include "BaseSqlite.h"
#include "ContextoPrograma.h"
#include "DialogoModal.h"
#include "NombreCaso.h"

#include "data/DB_Dll.h"
#include "data/EsperaConVentana.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "session/InicioSistema.h"
#include "session/Sesion.h"
#include "suitelib/ClsIni.h"
#include "vatparams/Frm_ConflictosParametros.h"
#include "vatparams/PantallaParametrosIVA.h"
#include "vatparams/RegistroParametrosIVA.h"

#include <algorithm>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using prueba::BasePostgres;
using programa::ContextoPrograma;
using vatparams::ConflictoParametro;
using vatparams::RegistroParametrosIVA;
using Resultado = RegistroParametrosIVA::Resultado;

namespace {

// The database engine holding the company: the embedded file or the PostgreSQL server.
enum class Motor { Sqlite, PostgreSql };

const QString kTabla = QStringLiteral("Ta_Parfisca");
const QString kX = QStringLiteral("C_CFI_PERCIVA");  // "Percepción I.V.A." of purchases: 1.1.04.07 in the demo
const QString kY = QStringLiteral("PG_RETIVA");      // "Retención I.V.A." of payments: 2.1.04.08 in the demo

// Gives the engine part of the parameterised test names.
std::string nombreMotor(Motor m) { return m == Motor::Sqlite ? "Sqlite" : "PostgreSql"; }

using Cambios = std::vector<std::pair<QString, QString>>;

}  // namespace

// The company (a file, or a database on the server), the group's database (a file), and
// two users: A and B, each in a program context of its own.
class EntornoDosUsuarios : public ::testing::Test {
protected:
    // Builds the company (a file or a server database) and the group's file, turns replication on,
    // and starts both users' program contexts. The steps run in this order because the contexts
    // start against the databases made before them.
    void preparar(Motor motor) {
        motor_ = motor;
        ASSERT_TRUE(dir_.isValid());
        // Points the INI folder at the temporary directory, so INI writes land there.
        qputenv(suitelib::ClsIni::VariableCarpeta, QFile::encodeName(dir_.path()));
        QString error;
        if (motor == Motor::Sqlite) {
            ASSERT_TRUE(empresa::crearBaseDemo(dir_.filePath(QStringLiteral("EMPRESA_DEMO.db")), &error))
                << error.toStdString();
        } else {
            // Without the server settings the PostgreSQL variant is skipped rather than failed.
            if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
            // Sets the ODBC driver name to "PostgreSQL Unicode" for the server variant.
            qputenv("SUITE_ODBC_SQLSERVER", "PostgreSQL Unicode");
            base_ = prueba::empresaDemo(error);
            ASSERT_TRUE(base_) << error.toStdString();
        }
        ASSERT_TRUE(empresa::crearBaseDestino(dir_.filePath(QStringLiteral("EMPRESA_GRUPO.db")), &error))
            << error.toStdString();
        // Enables the group replication setting in the company's configuration.
        ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'GRP_Deshabilitado'"));
        // The group server is the temporary directory with the sqlite: prefix, where
        // EMPRESA_GRUPO.db was just created.
        ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'sqlite:%1' WHERE CLAVE = 'GRP_Server'")
                     .arg(dir_.path()));
        // Baseline for historial(), which only reads rows with a higher ID. If the history table
        // is empty, MAX gives NULL, valor returns an empty string, and toLongLong gives 0.
        historialInicial_ = valor(QStringLiteral("SELECT MAX(ID) FROM TA_PARFISCA_HIST")).toLongLong();
        a_.emplace();
        b_.emplace();
        iniciar(*a_, usuarioA());
        // Each user starts in its own context, so the two hold separate sessions and connections.
        iniciar(*b_, usuarioB());
    }

    // Releases in reverse order, B then A then the server database, and clears both environment
    // variables so the next test starts without them.
    void TearDown() override {
        b_.reset();
        a_.reset();
        base_.reset();
        qunsetenv("SUITE_ODBC_SQLSERVER");
        qunsetenv(suitelib::ClsIni::VariableCarpeta);
    }

    // On the server both users are the server's login; on the file, two users of the demo.
    QString usuarioA() const { return motor_ == Motor::Sqlite ? QStringLiteral("ADMIN") : login(); }
    QString usuarioB() const { return motor_ == Motor::Sqlite ? QStringLiteral("OPERADOR") : login(); }
    // On the server both users log in with the server's UID setting.
    static QString login() { return BasePostgres::valorServidor("UID"); }

    // The program's command line. The file variant uses an empty password; the server variant
    // takes the host, port and password from the server settings.
    QString lineaComandos(const QString& usuario) const {
        if (motor_ == Motor::Sqlite) {
            return QStringLiteral("@Server=sqlite:%1;@DbName=EMPRESA_DEMO;@Usuario=%2;@Password=;").arg(dir_.path(), usuario);
        }
        return QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=%4;")
            .arg(BasePostgres::servidorYPuerto(), base_->nombre(), usuario, BasePostgres::valorServidor("PWD"));
    }
    // Connection string for the company, used by the test's own helpers outside either user's
    // context.
    QString cadenaEmpresa() const {
        return motor_ == Motor::Sqlite
                   ? QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =EMPRESA_DEMO;").arg(dir_.path())
                   : base_->cadena();
    }

    void iniciar(ContextoPrograma& contexto, const QString& usuario) {
        // The context is current only for this scope, so the session values and InicioSistema
        // below apply to that context alone.
        const ContextoPrograma::EnUso uso(contexto);
        sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
        sesion::valores().gRutaPrograma = dir_.path() + u'/';
        sesion::InicioSistema(lineaComandos(usuario));
        // The shared DB_Dll state reports an open connection once the start succeeds.
        ASSERT_TRUE(data::DB_Dll::compartido().gOpenFlag);
    }

    // Runs f as user A or B would: in that user's program context.
    template <class F>
    auto como(bool esA, F&& f) {
        // The chosen user's context is current only while f runs, and f's result is returned to
        // the caller.
        const ContextoPrograma::EnUso uso(esA ? *a_ : *b_);
        return f();
    }

    // What the user's screen holds: the record as it loaded it, with these fields changed.
    static RegistroParametrosIVA::Valores pantalla(const RegistroParametrosIVA& r, const Cambios& cambios) {
        RegistroParametrosIVA::Valores v;
        for (const QString& columna : vatparams::HistorialParametros::columnasEnOrden()) {
            // The loaded values are keyed by upper-case column name.
            QString texto = r.cargado().value(columna.toUpper());
            for (const auto& [c, nuevo] : cambios) {
                // Changes match a column regardless of letter case.
                if (c.compare(columna, Qt::CaseInsensitive) == 0) texto = nuevo;
            }
            v.emplace_back(columna, texto);
        }
        return v;
    }

    // Each call opens its own connection, independent of either user's context.
    void ejecutar(const QString& sql) const {
        ado::Connection cn;
        cn.Open(cadenaEmpresa());
        cn.Execute(sql);
    }
    QStringList filas(const QString& sql) const {
        ado::Connection cn;
        cn.Open(cadenaEmpresa());
        ado::Recordset rs = cn.Execute(sql);
        QStringList r;
        for (; !rs.adoEOF(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const base::Variante v = rs.Fields().Item(i).Value();
                f << (v.esNulo() || v.esEmpty() ? QString() : v.aTexto().trimmed());
            }
            r << f.join(u'|');
        }
        return r;
    }
    // Returns the first row, or an empty string when there are no rows.
    QString valor(const QString& sql) const {
        const QStringList f = filas(sql);
        return f.isEmpty() ? QString() : f.front();
    }
    // The stored row's X and Y ("none" without a row), on the company and on the group.
    QStringList filaEmpresa() const { return filas(QStringLiteral("SELECT %1, %2 FROM Ta_Parfisca").arg(kX, kY)); }
    // Reads the group's file directly, in the same "X|Y" form as filaEmpresa.
    QStringList filaGrupo() const {
        QStringList r;
        for (const QStringList& f : BaseSqlite(dir_.filePath(QStringLiteral("EMPRESA_GRUPO.db")))
                                        .filas(QStringLiteral("SELECT %1, %2 FROM Ta_Parfisca").arg(kX, kY))) {
            r << f.join(u'|');
        }
        return r;
    }
    // The history rows of X and Y written since the set-up: operation, column, user, old
    // and new code; the users as A and B.
    QStringList historial() const {
        QStringList r;
        for (QString f : filas(QStringLiteral("SELECT OPERACION, COLUMNA, USUARIO, CODIGO_ANTERIOR, CODIGO_NUEVO FROM "
                                              "TA_PARFISCA_HIST WHERE ID > %1 AND COLUMNA IN ('%2', '%3') ORDER BY ID")
                                   .arg(historialInicial_)
                                   .arg(kX, kY))) {
            QStringList c = f.split(u'|');
            // The user is written as A or B only when the two users differ. On the server both
            // share one login, so it becomes "*", and the expected rows are rewritten the same
            // way.
            if (c.size() > 2) c[2] = c[2] == usuarioA() && usuarioA() != usuarioB() ? QStringLiteral("A")
                                     : c[2] == usuarioB() && usuarioA() != usuarioB() ? QStringLiteral("B")
                                                                                      : QStringLiteral("*");
            r << c.join(u'|');
        }
        return r;
    }

    Motor motor_ = Motor::Sqlite;
    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    std::unique_ptr<BasePostgres> base_;
    std::optional<ContextoPrograma> a_, b_;
    // Each user's parameter record, opened and saved within that user's context.
    RegistroParametrosIVA ra_, rb_;
    qint64 historialInicial_ = 0;
};

// ---- the interleavings: A and B load, A acts, then B ------------------------------------

namespace {

// What one user does after both have loaded: delete, or save the loaded record with these fields
// changed.
struct Accion {
    bool borrar = false;
    Cambios cambios;  // the fields changed on that user's screen, for a save
};

// How B answers the conflict dialog; Ninguna means no dialog is expected.
enum class Eleccion { Ninguna, Mia, DelOtro, Cancelar };

// One interleaving and its outcome: B's result, the stored X|Y row, the history of X and Y, and a
// message B must see.
struct Caso {
    const char* nombre;
    Accion a, b;
    Eleccion eleccionB;         // B's answer in the conflict dialog, when there is one
    int respuestaB;             // B's answer to the question, when there is one
    Resultado resultadoB;
    QStringList fila;           // X|Y as stored afterwards (none: no row)
    QStringList historial;      // OPERACION|COLUMNA|user|old|new, A and B as "A" and "B" ("*" on the server)
    const char* mensajeB;       // part of B's last message
};

const Caso kCasos[] = {
    {"Distintos: B keeps A's field and saves its own",
     {false, {{kX, "1.1.04.09"}}}, {false, {{kY, "2.1.04.09"}}}, Eleccion::Ninguna, 0, Resultado::Hecho,
     {"1.1.04.09|2.1.04.09"},
     {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09", "GRABAR|PG_RETIVA|B|2.1.04.08|2.1.04.09"},
     "otro usuario grabó cambios que se conservaron:\r\n- Compras - Percepción I.V.A.: 1.1.04.09"},
    {"Iguales: the same code on both sides is no conflict",
     {false, {{kX, "1.1.04.09"}}}, {false, {{kX, "1.1.04.09"}}}, Eleccion::Ninguna, 0, Resultado::Hecho,
     {"1.1.04.09|2.1.04.08"}, {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09"}, "Grabacion Finalizada"},
    {"ConflictoMio: B keeps its own code",
     {false, {{kX, "1.1.04.09"}}}, {false, {{kX, "1.1.04.13"}, {kY, "2.1.04.09"}}}, Eleccion::Mia, 0,
     Resultado::Hecho, {"1.1.04.13|2.1.04.09"},
     {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09", "GRABAR|C_CFI_PERCIVA|B|1.1.04.09|1.1.04.13",
      "GRABAR|PG_RETIVA|B|2.1.04.08|2.1.04.09"},
     "Grabacion Finalizada"},
    {"ConflictoDelOtro: B takes A's code, saves the rest",
     {false, {{kX, "1.1.04.09"}}}, {false, {{kX, "1.1.04.13"}, {kY, "2.1.04.09"}}}, Eleccion::DelOtro, 0,
     Resultado::Hecho, {"1.1.04.09|2.1.04.09"},
     {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09", "GRABAR|PG_RETIVA|B|2.1.04.08|2.1.04.09"},
     "Grabacion Finalizada"},
    {"ConflictoCancelado: nothing of B's is written",
     {false, {{kX, "1.1.04.09"}}}, {false, {{kX, "1.1.04.13"}, {kY, "2.1.04.09"}}}, Eleccion::Cancelar, 0,
     Resultado::Cancelado, {"1.1.04.09|2.1.04.08"}, {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09"}, nullptr},
    {"BorradoYGrabado: B saves its screen again",
     {true, {}}, {false, {{kY, "2.1.04.09"}}}, Eleccion::Ninguna, ui::respuesta::Si, Resultado::Hecho,
     {"1.1.04.07|2.1.04.09"},
     {"BORRAR|C_CFI_PERCIVA|A|1.1.04.07|", "BORRAR|PG_RETIVA|A|2.1.04.08|", "GRABAR|C_CFI_PERCIVA|B||1.1.04.07",
      "GRABAR|PG_RETIVA|B||2.1.04.09"},
     "Grabacion Finalizada"},
    {"BorradoYNoGrabado: B goes back, no row",
     {true, {}}, {false, {{kY, "2.1.04.09"}}}, Eleccion::Ninguna, ui::respuesta::No, Resultado::Cancelado, {},
     {"BORRAR|C_CFI_PERCIVA|A|1.1.04.07|", "BORRAR|PG_RETIVA|A|2.1.04.08|"}, "fueron eliminados por"},
    {"GrabadoYBorrado: B sees A's change and deletes anyway",
     {false, {{kX, "1.1.04.09"}}}, {true, {}}, Eleccion::Ninguna, ui::respuesta::Si, Resultado::Hecho, {},
     {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09", "BORRAR|C_CFI_PERCIVA|B|1.1.04.09|",
      "BORRAR|PG_RETIVA|B|2.1.04.08|"},
     "Percepción I.V.A.: 1.1.04.07 -> 1.1.04.09"},
    {"GrabadoYNoBorrado: B keeps the row",
     {false, {{kX, "1.1.04.09"}}}, {true, {}}, Eleccion::Ninguna, ui::respuesta::No, Resultado::Cancelado,
     {"1.1.04.09|2.1.04.08"}, {"GRABAR|C_CFI_PERCIVA|A|1.1.04.07|1.1.04.09"}, "¿Desea eliminarlos igualmente?"},
    {"BorradoDosVeces: the second delete finds nothing",
     {true, {}}, {true, {}}, Eleccion::Ninguna, 0, Resultado::Hecho, {},
     {"BORRAR|C_CFI_PERCIVA|A|1.1.04.07|", "BORRAR|PG_RETIVA|A|2.1.04.08|"}, "ya había eliminado"},
};

}  // namespace

// Runs every case on both engines; the int is an index into kCasos.
class Intercalados : public EntornoDosUsuarios, public ::testing::WithParamInterface<std::tuple<Motor, int>> {
protected:
    void SetUp() override { preparar(std::get<0>(GetParam())); }
};

TEST_P(Intercalados, CargaAYBLuegoActuaAYDespuesB) {
    const Caso& caso = kCasos[std::get<1>(GetParam())];
    // Both users load before either acts, so B's record is the one before A's change.
    como(true, [&] { ra_.abrir(kTabla); });
    como(false, [&] { rb_.abrir(kTabla); });
    // Loading shows no message.
    ASSERT_TRUE(ui_.mensajes().empty());

    ui_.permitirMensajes(ui::respuesta::Aceptar);
    // A's action must succeed; otherwise the case says nothing about B.
    const Resultado a = como(true, [&] { return caso.a.borrar ? ra_.borrar() : ra_.grabar(pantalla(ra_, caso.a.cambios), {}); });
    ASSERT_EQ(a, Resultado::Hecho);
    ui_.olvidarMensajes();

    std::vector<ConflictoParametro> vistos;
    // Receives the conflicts B's save finds and keeps them for the checks below. Cancelar returns
    // nullopt; otherwise each column maps to true for Mia (keep B's code) and false for DelOtro.
    const auto resolver = [&](const std::vector<ConflictoParametro>& c) -> std::optional<RegistroParametrosIVA::Eleccion> {
        vistos = c;
        if (caso.eleccionB == Eleccion::Cancelar) return std::nullopt;
        RegistroParametrosIVA::Eleccion e;
        for (const ConflictoParametro& x : c) e[x.columna] = caso.eleccionB == Eleccion::Mia;
        return e;
    };
    // Queues B's answer to the question that B's save or delete is expected to ask.
    if (caso.respuestaB) ui_.responder(caso.respuestaB);
    const Resultado b = como(false, [&] { return caso.b.borrar ? rb_.borrar() : rb_.grabar(pantalla(rb_, caso.b.cambios), resolver); });

    EXPECT_EQ(b, caso.resultadoB);
    EXPECT_EQ(filaEmpresa(), caso.fila);
    // The group holds the row that stands (a delete is not replicated: it keeps A's save).
    if (!caso.b.borrar && !caso.a.borrar) {
        EXPECT_EQ(filaGrupo(), caso.fila);
    }
    // The row count is the length of fila: 1 when a row stands, 0 after a delete.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringList{QString::number(caso.fila.size())});
    QStringList esperado;
    for (const QString& h : caso.historial) {
        QStringList c = h.split(u'|');
        // On the server both users are one login, so the expected history uses "*" as historial()
        // does.
        if (usuarioA() == usuarioB()) c[2] = QStringLiteral("*");
        esperado << c.join(u'|');
    }
    EXPECT_EQ(historial(), esperado);
    if (caso.eleccionB != Eleccion::Ninguna) {
        // Only X conflicts: Y was changed by B alone in every conflict case.
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].columna, kX);
        EXPECT_EQ(vistos[0].campo, QStringLiteral("Compras - Percepción I.V.A."));
        EXPECT_EQ(vistos[0].solapa, QStringLiteral("Asientos Modelo Compras"));
        // The loaded value, the other user's value and B's value, in that order.
        EXPECT_EQ(vistos[0].alAbrir + u'|' + vistos[0].deOtro + u'|' + vistos[0].mio,
                  QStringLiteral("1.1.04.07|1.1.04.09|1.1.04.13"));
        // The conflict names A as the other user, with a valid time of A's save.
        EXPECT_EQ(vistos[0].usuario, usuarioA());
        EXPECT_TRUE(vistos[0].fechaHora.isValid());
    }
    if (caso.mensajeB) {
        // One of B's messages (a delete ends saying it was done).
        ASSERT_FALSE(ui_.mensajes().empty());
        EXPECT_TRUE(std::any_of(ui_.mensajes().begin(), ui_.mensajes().end(),
                                [&](const auto& m) { return m.texto.contains(QString::fromUtf8(caso.mensajeB)); }))
            << ui_.mensajes().back().texto.toStdString();
    } else {
        EXPECT_TRUE(ui_.mensajes().empty()) << ui_.mensajes().front().texto.toStdString();
    }
    // Whatever happened, B's next save starts from the row that stands: nothing to merge.
    ui_.olvidarMensajes();
    // A second save of the unchanged screen must find nothing to merge: a plain completion message
    // and the same row.
    if (b == Resultado::Hecho && !caso.b.borrar) {
        como(false, [&] { return rb_.grabar(pantalla(rb_, {}), {}); });
        EXPECT_EQ(ui_.mensajes().back().texto, QStringLiteral("Grabacion Finalizada"));
        EXPECT_EQ(filaEmpresa(), caso.fila);
    }
}

// Test names join the engine with a name made from the case's text and its index.
INSTANTIATE_TEST_SUITE_P(Parametros, Intercalados,
                         ::testing::Combine(::testing::Values(Motor::Sqlite, Motor::PostgreSql),
                                            ::testing::Range(0, static_cast<int>(std::size(kCasos)))),
                         [](const auto& info) {
                             return nombreMotor(std::get<0>(info.param)) +
                                    pruebas::nombreCaso(kCasos[std::get<1>(info.param)].nombre,
                                                        static_cast<std::size_t>(std::get<1>(info.param)));
                         });

// ---- the screen: the merge message, the conflict dialog, the wait -------------------------

class DosUsuarios : public EntornoDosUsuarios, public ::testing::WithParamInterface<Motor> {
protected:
    void SetUp() override { preparar(GetParam()); }
    // Destroys B's screen before the contexts and databases it was loaded with are released.
    void TearDown() override {
        pantalla_.reset();
        EntornoDosUsuarios::TearDown();
    }

    // B's screen, loaded in B's context.
    vatparams::PantallaParametrosIVA& pantallaB() {
        // B's screen is created and loaded once, inside B's context.
        if (!pantalla_) {
            pantalla_ = std::make_unique<vatparams::PantallaParametrosIVA>();
            como(false, [&] {
                pantalla_->Form_Load(lineaComandos(usuarioB()));
                pantalla_->show();
                pantalla_->activateWindow();
            });
            // Waits for the window to become active so key events reach it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(pantalla_.get()));
        }
        return *pantalla_;
    }
    void comandoB(const char* nombre) {
        como(false, [&] { pantallaB().UtilOrb1_Comando(QLatin1String(nombre)); });
    }
    // A opens and saves in one step after B's screen has loaded, so B's screen holds the older
    // record.
    void grabaA(const Cambios& cambios) {
        ui_.permitirMensajes(ui::respuesta::Aceptar);
        como(true, [&] {
            ra_.abrir(kTabla);
            ASSERT_EQ(ra_.grabar(pantalla(ra_, cambios), {}), Resultado::Hecho);
        });
        ui_.olvidarMensajes();
    }

    // Another program holds the table's write lock in a transaction of its own.
    struct Bloqueo {
        ado::Connection cn;
        explicit Bloqueo(const QString& cadena, const QString& sentencia = {}) {
            cn.Open(cadena);
            cn.BeginTrans();
            if (sentencia.isEmpty()) {
                cn.bloquearTabla(kTabla);
            } else {
                cn.Execute(sentencia);
            }
        }
        void soltar() {
            // The rollback runs only on a connection that is not closed.
            if (cn.State() != ado::adStateClosed) cn.RollbackTrans();
        }
        // The destructor releases the lock, and swallows errors so that destruction never throws.
        ~Bloqueo() {
            try {
                soltar();
                cn.Close();
            } catch (...) {
            }
        }
    };

    std::unique_ptr<vatparams::PantallaParametrosIVA> pantalla_;
};

TEST_P(DosUsuarios, LaPantallaTomaLoQueOtroGraboYDiceQuienYCuando) {
    // B's screen loads first, before A saves.
    vatparams::PantallaParametrosIVA& p = pantallaB();
    grabaA({{kX, "1.1.04.09"}});
    // B changes only Y (field 16), so A's X change is taken over with no conflict.
    p.Text1(16)->setText(QStringLiteral("2.1.04.09"));  // Retención I.V.A. of payments (PG_RETIVA)
    ui_.responder(ui::respuesta::Aceptar);
    comandoB("GRABAR");

    ASSERT_EQ(ui_.mensajes().size(), 1u);
    const QString texto = ui_.mensajes()[0].texto;
    // The message begins with the usual completion text, then lists what the other user saved,
    // naming the user after the account's description.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Grabacion Finalizada\r\n\r\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("- Compras - Percepción I.V.A.: 1.1.04.09 Retenciones de IVA sufridas (") +
                               usuarioA() + u','))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Sus propios cambios se grabaron en los demás campos.")));
    // The field shows what was saved, with its description.
    EXPECT_EQ(p.Text1(1)->text(), QStringLiteral("1.1.04.09"));
    EXPECT_EQ(p.lblDescripcion(4)->text(), valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.04.09'")));
    EXPECT_FALSE(p.datosModificados());
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.09|2.1.04.09"});
    EXPECT_EQ(filaGrupo(), QStringList{"1.1.04.09|2.1.04.09"});
}

TEST_P(DosUsuarios, ElDialogoDeConflictosMuestraCadaCampoYGrabaLoElegido) {
    vatparams::PantallaParametrosIVA& p = pantallaB();
    // A changes both X and Y and B changes both, so the dialog lists two conflicts.
    grabaA({{kX, "1.1.04.09"}, {kY, "2.1.04.10"}});
    p.Text1(1)->setText(QStringLiteral("1.1.04.13"));
    p.Text1(16)->setText(QStringLiteral("2.1.04.09"));
    alMostrarse<vatparams::Frm_ConflictosParametros>(
        [&](vatparams::Frm_ConflictosParametros& d) {
            using F = vatparams::Frm_ConflictosParametros;
            ASSERT_EQ(d.tabla()->rowCount(), 2);
            EXPECT_EQ(d.texto(0, F::ColCampo), QStringLiteral("Compras - Percepción I.V.A.\nAsientos Modelo Compras"));
            EXPECT_EQ(d.texto(0, F::ColAlAbrir), QStringLiteral("1.1.04.07 Percepciones de IVA sufridas"));
            EXPECT_TRUE(d.texto(0, F::ColOtro).startsWith(QStringLiteral("1.1.04.09 Retenciones de IVA sufridas\n") +
                                                         usuarioA() + u','))
                << d.texto(0, F::ColOtro).toStdString();
            EXPECT_TRUE(d.texto(0, F::ColMio).startsWith(QStringLiteral("1.1.04.13 ")));
            EXPECT_EQ(d.texto(1, F::ColCampo), QStringLiteral("Pagos - Retención I.V.A.\nAsientos Modelo Compras"));
            // Nothing is chosen for the user: Grabar waits for a choice on every field.
            EXPECT_FALSE(d.CmdGrabar()->isEnabled());
            // false picks the other user's code for row 0; Grabar stays disabled because row 1 has
            // no choice yet.
            d.elegirFila(0, false);
            EXPECT_FALSE(d.CmdGrabar()->isEnabled());
            // The other's code for the first, this user's for the second, from the keyboard:
            // Tab goes from choice to choice, Space picks one, Enter is Grabar.
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QWidget* opcion = d.focusWidget();
            ASSERT_NE(opcion, nullptr);
            EXPECT_EQ(opcion->objectName(), QStringLiteral("optMio_1"));
            QTest::keyClick(opcion, Qt::Key_Space);
            EXPECT_TRUE(d.CmdGrabar()->isEnabled());
            // Enter triggers Grabar once both rows have a choice.
            QTest::keyClick(opcion, Qt::Key_Return);
        },
        "conflict dialog");
    ui_.responder(ui::respuesta::Aceptar);
    comandoB("GRABAR");

    // X is stored from A's code and Y from B's, as chosen.
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.09|2.1.04.09"});
    EXPECT_EQ(p.Text1(1)->text(), QStringLiteral("1.1.04.09"));
    EXPECT_EQ(p.Text1(16)->text(), QStringLiteral("2.1.04.09"));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Grabacion Finalizada"));
    EXPECT_FALSE(p.datosModificados());
}

TEST_P(DosUsuarios, CancelarEnElDialogoNoGrabaYLaPantallaSigueModificada) {
    vatparams::PantallaParametrosIVA& p = pantallaB();
    grabaA({{kX, "1.1.04.09"}});
    p.Text1(1)->setText(QStringLiteral("1.1.04.13"));
    alMostrarse<vatparams::Frm_ConflictosParametros>(
        [](vatparams::Frm_ConflictosParametros& d) { d.CmdCancelar()->click(); },
        "conflict dialog");
    comandoB("GRABAR");

    EXPECT_TRUE(ui_.mensajes().empty());
    // The row is as A saved it: B wrote nothing.
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.09|2.1.04.08"});
    EXPECT_EQ(p.Text1(1)->text(), QStringLiteral("1.1.04.13"));
    // B's typed code stays on the screen, and the screen stays modified, so it can still be saved.
    EXPECT_TRUE(p.datosModificados());
}

TEST_P(DosUsuarios, UnaGrabacionQueEsperaMuestraLaVentanaYCancelarNoGrabaNada) {
    vatparams::PantallaParametrosIVA& p = pantallaB();
    // The lock is taken before B's save, so the save has to wait.
    Bloqueo otro(cadenaEmpresa());
    p.Text1(16)->setText(QStringLiteral("2.1.04.09"));
    ui_.cancelarEsperaEn(2);
    ui_.responder(ui::respuesta::Aceptar);
    comandoB("GRABAR");

    // The wait window was shown once, with its standard text, and is closed again.
    EXPECT_EQ(ui_.esperasMostradas(), QStringList{data::EsperaConVentana::Texto});
    EXPECT_FALSE(ui_.esperaAbierta());
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("Se canceló la espera: los parámetros no se grabaron.")))
        << ui_.mensajes()[0].texto.toStdString();
    // The lock is released before the row is read, so the read does not wait on it.
    otro.soltar();
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.07|2.1.04.08"});
    EXPECT_EQ(p.Text1(16)->text(), QStringLiteral("2.1.04.09"));
    EXPECT_TRUE(p.datosModificados());

    // Once the other program is done, the same save goes through.
    ui_.olvidarMensajes();
    ui_.responder(ui::respuesta::Aceptar);
    comandoB("GRABAR");
    EXPECT_EQ(ui_.mensajes().back().texto, QStringLiteral("Grabacion Finalizada"));
    // With the lock gone, the same screen saves B's Y.
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.07|2.1.04.09"});
}

TEST_P(DosUsuarios, UnaGrabacionQueEsperaSigueCuandoElOtroTermina) {
    // The lock is taken before B opens the record, so opening happens while the table is locked.
    Bloqueo otro(cadenaEmpresa());
    como(false, [&] { rb_.abrir(kTabla); });
    // The callback releases the lock when the wait begins, so the save continues on its own.
    ui_.alEsperar([&] { otro.soltar(); });
    ui_.responder(ui::respuesta::Aceptar);
    EXPECT_EQ(como(false, [&] { return rb_.grabar(pantalla(rb_, {{kY, "2.1.04.09"}}), {}); }), Resultado::Hecho);
    EXPECT_EQ(ui_.esperasMostradas(), QStringList{data::EsperaConVentana::Texto});
    EXPECT_FALSE(ui_.esperaAbierta());
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.07|2.1.04.09"});
}

TEST_P(DosUsuarios, UnBorradoQueEsperaSeCancelaYNoBorraNada) {
    como(false, [&] { rb_.abrir(kTabla); });
    // The lock is taken after B has opened the record, so only the delete has to wait.
    Bloqueo otro(cadenaEmpresa());
    ui_.cancelarEsperaEn(1);
    ui_.responder(ui::respuesta::Aceptar);
    EXPECT_EQ(como(false, [&] { return rb_.borrar(); }), Resultado::Cancelado);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Se canceló la espera: los parámetros no se eliminaron."));
    otro.soltar();
    // The row is untouched after the cancelled delete.
    EXPECT_EQ(filaEmpresa(), QStringList{"1.1.04.07|2.1.04.08"});
    // Nothing was taken as deleted: the next delete finds the row.
    ui_.responder(ui::respuesta::Aceptar);
    // The next delete still finds the row, so the cancelled one was not recorded as done.
    EXPECT_EQ(como(false, [&] { return rb_.borrar(); }), Resultado::Hecho);
    EXPECT_TRUE(filaEmpresa().isEmpty());
}

TEST_P(DosUsuarios, UnaBusquedaQueNoPudoHacerseNoEsUnaCuentaInexistente) {
    vatparams::PantallaParametrosIVA& p = pantallaB();
    const QString antes = p.Text1(16)->text();
    // The focus is set inside B's context, where the screen's handlers run.
    como(false, [&] { p.Text1(16)->setFocus(); });
    p.Text1(16)->setText(QStringLiteral("2.1.04.09"));
    {
        // Readers wait too: on the file, an exclusive lock; on the server, one that even reads wait for.
        std::optional<BaseSqlite> archivo;
        std::optional<Bloqueo> servidor;
        // On the file, an exclusive transaction blocks readers; on the server, an ACCESS EXCLUSIVE
        // lock on MA_CUENTAS does.
        if (GetParam() == Motor::Sqlite) {
            archivo.emplace(dir_.filePath(QStringLiteral("EMPRESA_DEMO.db")), BaseSqlite::Escritura);
            archivo->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
        } else {
            servidor.emplace(cadenaEmpresa(), QStringLiteral("LOCK TABLE MA_CUENTAS IN ACCESS EXCLUSIVE MODE"));
        }
        ui_.cancelarEsperaEn(1);
        ui_.responder(ui::respuesta::Aceptar);
        // Enter starts the account lookup, which has to wait on the lock; the wait is cancelled.
        // Leaving the block then releases the lock.
        como(false, [&] { QTest::keyClick(p.Text1(16), Qt::Key_Return); });
    }
    ASSERT_EQ(ui_.mensajes().size(), 1u) << ui_.mensajes().back().texto.toStdString();
    // The message says the account could not be verified, not that it does not exist.
    EXPECT_TRUE(ui_.mensajes()[0].texto.startsWith(QStringLiteral("No se pudo verificar la cuenta 2.1.04.09: ")))
        << ui_.mensajes()[0].texto.toStdString();
    // The code is not marked unknown: it keeps its text and its focus, and it differs from the
    // loaded value.
    EXPECT_FALSE(p.cuentaInvalida());
    EXPECT_EQ(p.Text1(16)->text(), QStringLiteral("2.1.04.09"));
    EXPECT_EQ(QApplication::focusWidget(), p.Text1(16));
    EXPECT_NE(antes, p.Text1(16)->text());

    // With the lock gone, Enter finds the account.
    ui_.olvidarMensajes();
    // With the lock gone, the same lookup succeeds silently.
    como(false, [&] { QTest::keyClick(p.Text1(16), Qt::Key_Return); });
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_FALSE(p.cuentaInvalida());
}

// Runs every screen test on both engines, named after the engine.
INSTANTIATE_TEST_SUITE_P(Motores, DosUsuarios, ::testing::Values(Motor::Sqlite, Motor::PostgreSql),
                         [](const auto& info) { return nombreMotor(info.param); });
