// Fixture of the screen tests.
#include "EntornoPantalla.h"

#include "DialogoModal.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/Lib_FrmCons3.h"
#include "session/AjustesConsultas.h"
#include "session/Sesion.h"
#include "suitelib/ClsIni.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using vatparams::DisenoParametros;

// Runs the base setup first, then points the INI folder variable at the temporary folder so that
// CN000p.INI (read back by textoIni) is written there. It sets the program name and a program path
// with a trailing slash, and creates the demo company as EMPRESA_DEMO.db. The screen is created
// only after the folder, the session values and the database exist.
void EntornoPantalla::SetUp() {
    EntornoPrograma::SetUp();
    ASSERT_TRUE(dir_.isValid());
    qputenv(suitelib::ClsIni::VariableCarpeta, QFile::encodeName(dir_.path()));
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    sesion::valores().gRutaPrograma = dir_.path() + u'/';
    QString error;
    ASSERT_TRUE(empresa::crearBaseDemo(archivo(QStringLiteral("EMPRESA_DEMO")), &error)) << error.toStdString();
    pantalla_ = std::make_unique<vatparams::PantallaParametrosIVA>();
}

// Undoes SetUp in reverse order: the screen is destroyed before the folder variable is removed and
// before the base teardown runs.
void EntornoPantalla::TearDown() {
    pantalla_.reset();
    qunsetenv(suitelib::ClsIni::VariableCarpeta);
    EntornoPrograma::TearDown();
}

// sqlite server on the temporary folder, the EMPRESA_DEMO database, user ADMIN and an empty
// password. It is virtual so a derived fixture can load the screen with another command line.
QString EntornoPantalla::lineaComandos() const {
    return QStringLiteral("@Server=sqlite:%1;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;").arg(dir_.path());
}

// Form_Load gets the command line before the window is shown. Waiting for the window to become
// active lets focus events reach the fields. A failed ASSERT here only leaves this helper, so the
// calling test goes on.
void EntornoPantalla::cargar() {
    pantalla_->Form_Load(lineaComandos());
    pantalla_->show();
    pantalla_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla_.get()));
}

// Creates both destination databases before the configuration points at them. Replication is
// switched on by setting GRP_Deshabilitado to '0'. The point of sale with code 1 gets the "PV01/"
// prefix on the same sqlite folder. trim lets the match hold even when CODIGO carries spaces.
void EntornoPantalla::activarReplicacion() {
    for (const char* base : {"EMPRESA_GRUPO", "EMPRESA_PV01"}) {
        QString error;
        ASSERT_TRUE(empresa::crearBaseDestino(archivo(QLatin1String(base)), &error)) << error.toStdString();
    }
    BaseSqlite e = empresa();
    e.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'GRP_Deshabilitado'"));
    e.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'sqlite:%1' WHERE CLAVE = 'GRP_Server'").arg(dir_.path()));
    e.ejecutar(QStringLiteral("UPDATE V_TA_TPV SET Server = 'PV01/sqlite:%1' WHERE trim(CODIGO) = '1'").arg(dir_.path()));
}

void EntornoPantalla::escribirMascaraCuentas(const QString& columnas) {
    const lookup::MascaraConsulta m{QStringLiteral("Cuentas"), QStringLiteral("MA_CUENTAS"), columnas,
                                    QStringLiteral("TITULO=0"), QString()};
    // EXPECT rather than ASSERT: a failed write is reported, but the test still runs.
    QString error;
    EXPECT_TRUE(lookup::ArchivoMascaras::escribir(dir_.filePath(QStringLiteral("consultas.orx")), {m}, false, &error))
        << error.toStdString();
}

QString EntornoPantalla::textoIni() const {
    QFile f(dir_.filePath(QStringLiteral("CN000p.INI")));
    // A file that cannot be opened, for example one never written, gives an empty string.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void EntornoPantalla::responderConsulta(const QString& codigo) {
    // The handler is registered now and runs only once the next lookup dialog shows.
    alMostrarse<lookup::Lib_FrmCons3>(
        [codigo](lookup::Lib_FrmCons3& dialogo) {
            if (codigo.isEmpty()) {
                dialogo.CmdCancelar()->click();
                return;
            }
            // The lookup's column index is taken as one-based, so a missing column gives -1 here
            // and fails the check.
            const int columna = dialogo.IndiceColumna(QStringLiteral("Codigo")) - 1;
            ASSERT_GE(columna, 0);
            // Busqueda's row is one-based and 0 means not found; seleccionarFila is zero-based. A
            // code on the first row gives 1, and row 0 is selected.
            const long fila = dialogo.Busqueda(columna, codigo);
            ASSERT_GT(fila, 0) << codigo.toStdString() << " not listed";
            dialogo.seleccionarFila(static_cast<int>(fila - 1));
            dialogo.CmdAceptar()->click();
        },
        "lookup dialog");
}

QList<QStringList> EntornoPantalla::filasParametros(const QString& base, const QString& columnas) const {
    // The column list is spliced into the SQL text exactly as given, against the named base's
    // file.
    return BaseSqlite(archivo(base)).filas(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM Ta_Parfisca"));
}

void EntornoPantalla::poner(int i, const QString& texto) { pantalla_->Text1(i)->setText(texto); }

// The field's tab is made current first, because a widget on a hidden page cannot take the focus.
void EntornoPantalla::enfocar(int i) {
    pantalla_->SSTab1()->setCurrentIndex(DisenoParametros::campo(i).solapa);
    pantalla_->Text1(i)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), pantalla_->Text1(i));
    ui_.olvidarMensajes();
}
