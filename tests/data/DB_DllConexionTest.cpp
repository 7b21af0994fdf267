// DB_Dll: building connection strings, opening server and local databases, the login
// dialog road, the administrator check, and the recovery questions.
#include "BaseDePrueba.h"
#include "DialogoModal.h"

#include "data/frmAcceso.h"
#include "suitelib/ClsDialogo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

namespace r = ui::respuesta;

// What the login dialog showed when it came up.
struct Mostrado {
    // Filled from the dialog's fields before the action runs, so they record what it opened with,
    // not what the action typed.
    QString servidor, base, usuario, clave;
    // -1 marks a dialog never seen, since a combo that was shown gives 0 or more.
    int plataforma = -1;
};

// Answers the next login dialog from a zero-delay timer, as a user would.
void responderAcceso(Mostrado* mostrado, std::function<void(data::frmAcceso&)> accion) {
    alMostrarse<data::frmAcceso>(
        [mostrado, accion](data::frmAcceso& dlg) {
            // Null when a test needs only the action and not the shown values.
            if (mostrado) {
                *mostrado = {dlg.TxtServidor->text(), dlg.TxtDbName->text(), dlg.TxtUserId->text(),
                             dlg.TxtUserPassword->text(), dlg.CboPlataformaDB->currentIndex()};
            }
            accion(dlg);
        },
        "login dialog");
}

// Clicking Cancel is how a test refuses the login.
void cancelar(data::frmAcceso& d) { d.bcCancelar->click(); }

class ConexionServidor : public BaseDePrueba {
protected:
    // The program installs the login dialog where it starts; these tests do the same.
    void SetUp() override {
        BaseDePrueba::SetUp();
        // The handler in place before is kept so TearDown can put it back.
        anterior_ = data::establecerPedidoAcceso(&data::frmAcceso::pedir);
    }
    void TearDown() override {
        // Restored before the base fixture tears down, so later tests get the handler they started
        // with.
        data::establecerPedidoAcceso(anterior_);
        BaseDePrueba::TearDown();
    }

private:
    data::PedidoAcceso anterior_;
};

// One row per connection-string case: the member values, the string passed in, and what
// gConnString must hold afterwards.
struct CasoCadena {
    const char* nombre;
    const char* servidor;
    const char* proveedor;
    const char* extendido;
    const char* cadenaDada;
    const char* esperada;
};

// Worked: members S, D, U and P give "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;", with
// gExtended appended. A stored provider is ignored unless the server ends with "#", which gives
// the Oracle form and drops the extras. A blank given string is ignored; a non-blank one is kept
// as given, blanks included.
TEST_F(ConexionServidor, ArmaLaCadenaDesdeLosMiembros) {
    const CasoCadena casos[] = {
        {"sql server", "S", "", "", "", "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;"},
        {"extras al final", "S", "", "Connect Timeout=5;", "",
         "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;Connect Timeout=5;"},
        {"cadena en blanco", "S", "", "", "   ", "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;"},
        {"proveedor ignorado", "S", "OraOLEDB.Oracle.1", "", "",
         "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;"},
        {"oracle por #, sin extras", "S#", "", "X=1;", "",
         "Provider=OraOLEDB.Oracle.1;Data Source=D;User Id=U;Password=P;"},
        {"cadena dada sin recortar", "S", "", "", " Provider=MSDASQL;DSN=x ", " Provider=MSDASQL;DSN=x "},
    };
    for (const CasoCadena& c : casos) {
        SCOPED_TRACE(c.nombre);
        data::DB_Dll db;
        db.gServidor = QString::fromUtf8(c.servidor);
        db.gDBName = QStringLiteral("D");
        db.gUsuario = QStringLiteral("U");
        db.gUserPassWord = QStringLiteral("P");
        db.gProveedor = QString::fromUtf8(c.proveedor);
        db.gExtended = QString::fromUtf8(c.extendido);
        // No server is reachable here: the silent open fails without a word.
        db.OpenServerADODB(false, 3, QString::fromUtf8(c.cadenaDada), true, false);
        EXPECT_EQ(db.gConnString, QString::fromUtf8(c.esperada));
        EXPECT_FALSE(db.gOpenFlag);
        // Whatever the case, the provider is filled in after the attempt.
        EXPECT_FALSE(db.gProveedor.isEmpty());
    }
    EXPECT_TRUE(pantalla.mensajes().empty());
}

struct CasoAdmin {
    const char* nombre;
    bool validaAdmin;
    bool muestraError;
    bool conTabla;
    const char* usuario;
    bool previo;
    bool esperado;
};

// The conusuarios file gets a ta_usuarios table and sinusuarios gets none; each case opens a fresh
// object on one of them and checks gEsAdmin.
TEST_F(ConexionServidor, DecideSiElUsuarioEsAdministrador) {
    crearArchivo(QStringLiteral("conusuarios"));
    crearArchivo(QStringLiteral("sinusuarios"));
    {
        data::DB_Dll prep;
        abrir(prep, QStringLiteral("conusuarios"));
        // 'ana  ' has trailing blanks and carla a NULL flag, to exercise the name match and a null
        // administrator value.
        ejecutar(prep, {QStringLiteral("CREATE TABLE ta_usuarios (nombre VARCHAR(20), Administrador INT)"),
                        QStringLiteral("INSERT INTO ta_usuarios VALUES ('ana  ', 1), ('beto', 0), ('carla', NULL)")});
    }
    // Without validation, the user counts as administrator. A silent open with the table also
    // gives true, and a blank-padded name still matches. A 0 or NULL flag, or no row, gives false.
    // With no table, the earlier gEsAdmin is kept.
    const CasoAdmin casos[] = {
        {"sin validar", false, true, false, "beto", false, true},
        {"silencioso con tabla", true, false, true, "beto", false, true},
        {"administrador, nombre con blancos", true, true, true, "ana", false, true},
        {"no administrador", true, true, true, "beto", true, false},
        {"administrador nulo", true, true, true, "carla", true, false},
        {"usuario sin fila", true, true, true, "dario", true, false},
        {"sin tabla conserva true", true, true, false, "beto", true, true},
        {"sin tabla conserva false", true, true, false, "ana", false, false},
    };
    for (const CasoAdmin& c : casos) {
        SCOPED_TRACE(c.nombre);
        data::DB_Dll db;
        prepararMiembros(db, QString::fromLatin1(c.conTabla ? "conusuarios" : "sinusuarios"));
        db.gUsuario = QString::fromUtf8(c.usuario);
        db.gEsAdmin = c.previo;
        db.OpenServerADODB(false, 3, {}, c.validaAdmin, c.muestraError);
        // The open succeeds in every case; only gEsAdmin differs.
        EXPECT_TRUE(db.gOpenFlag);
        EXPECT_EQ(db.gEsAdmin, c.esperado);
    }
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// Opening an object whose connection is already open asks nothing, whether errors are shown or
// not.
TEST_F(ConexionServidor, UnaConexionYaAbiertaSeCierraYReabreSinPreguntar) {
    for (const bool muestraError : {false, true}) {
        SCOPED_TRACE(muestraError);
        data::DB_Dll db;
        abrir(db);
        // A temporary table marks the current connection; finding it gone afterwards shows that a
        // new connection was opened.
        db.gCnn.Execute(QStringLiteral("CREATE TEMP TABLE marca (a INT)"));
        db.OpenServerADODB(false, 3, {}, false, muestraError);
        EXPECT_TRUE(db.gOpenFlag);
        EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
        // A temporary table lives as long as its connection: it went with the close.
        EXPECT_EQ(columna(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'marca'")),
                  QStringList{QStringLiteral("0")});
    }
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// The file "falta" is never created, so the open fails and the question is answered No.
TEST_F(ConexionServidor, ErrorDeConexionPreguntaYConNoQuedaSinAbrir) {
    data::DB_Dll db;
    prepararMiembros(db, QStringLiteral("falta"));
    pantalla.responder(r::No);
    db.OpenServerADODB(false, 3, {}, true, true);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
    ASSERT_EQ(pantalla.mensajes().size(), 1u);
    const auto& m = pantalla.mensajes()[0];
    EXPECT_EQ(m.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_EQ(m.estilo, 4 + 16);
    // The message is built from the connection's first error, giving its SQL state, a fixed error
    // number, its description and its native code, then the retry question.
    const ado::Error& e = db.gCnn.Errors().Item(0);
    EXPECT_EQ(m.texto, QStringLiteral(" Estado de Sql: ") + e.SQLState() + QStringLiteral("\rNumero de Error: -2147467259") +
                           QStringLiteral("\rDescripcion: ") + e.Description() + QStringLiteral("\rCodigo Nativo: ") +
                           QString::number(e.NativeError()) + QStringLiteral("\r - Desea Intentarlo Nuevamente??? "));
}

TEST_F(ConexionServidor, SiReintentaPideLosDatosYAbreConLosNuevos) {
    crearArchivo(QStringLiteral("buena"));
    data::DB_Dll db;
    prepararMiembros(db, QStringLiteral("falta"));
    // Yes to the retry question brings up the login dialog, which shows the failing values and is
    // answered with a file that exists.
    pantalla.responder(r::Si);
    Mostrado visto;
    responderAcceso(&visto, [](data::frmAcceso& d) {
        d.TxtDbName->setText(QStringLiteral("buena"));
        d.bcAceptar->click();
    });
    db.OpenServerADODB(false, 3, {}, false, true);
    EXPECT_EQ(visto.base, QStringLiteral("falta"));
    EXPECT_EQ(visto.servidor, db.gServidor);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gDBName, QStringLiteral("buena"));
    // The retry built on the dialog's values resets the provider to the SQL Server one.
    EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
    // The errors left by the failed first attempt are gone once the retry opens.
    EXPECT_EQ(db.gCnn.Errors().Count(), 0);

    // Yes, and then Cancel in the dialog: nothing more is tried.
    data::DB_Dll otra;
    prepararMiembros(otra, QStringLiteral("falta"));
    pantalla.responder(r::Si);
    responderAcceso(nullptr, cancelar);
    otra.OpenServerADODB(false, 3, {}, false, true);
    EXPECT_FALSE(otra.gOpenFlag);
    // One question was asked per object: the first object's and this one's.
    EXPECT_EQ(pantalla.mensajes().size(), 2u);
}

TEST_F(ConexionServidor, ElDialogoReemplazaLaCadenaDadaYElegirOracleMarcaElServidor) {
    data::DB_Dll db;
    db.gServidor = QStringLiteral("S");
    db.gDBName = QStringLiteral("D");
    db.gUsuario = QStringLiteral("U");
    db.gUserPassWord = QStringLiteral("P");
    Mostrado visto;
    responderAcceso(&visto, [](data::frmAcceso& d) {
        d.CboPlataformaDB->setCurrentIndex(1);
        d.bcAceptar->click();
    });
    // The first argument true shows the login dialog before any attempt, and the given string is
    // not used once the dialog is accepted.
    db.OpenServerADODB(true, 3, QStringLiteral("Provider=MSDASQL;DSN=dada"), false, false);
    EXPECT_EQ(visto.servidor, QStringLiteral("S"));
    EXPECT_EQ(visto.base, QStringLiteral("D"));
    EXPECT_EQ(visto.usuario, QStringLiteral("U"));
    EXPECT_EQ(visto.clave, QStringLiteral("P"));
    // The list starts on its first entry, since nothing marked Oracle yet.
    EXPECT_EQ(visto.plataforma, 0);
    // Choosing the second entry appends "#" to the server, and that switches both the provider and
    // the string to the Oracle form.
    EXPECT_EQ(db.gServidor, QStringLiteral("S#"));
    EXPECT_EQ(db.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
    EXPECT_EQ(db.gConnString, QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=D;User Id=U;Password=P;"));
    EXPECT_FALSE(db.gOpenFlag);  // no Oracle server here; silent

    // Shown again: the "#" stays, the list is back on SQL Server, and accepting keeps Oracle's form.
    responderAcceso(&visto, [](data::frmAcceso& d) { d.bcAceptar->click(); });
    db.OpenServerADODB(true, 3, {}, false, false);
    EXPECT_EQ(visto.servidor, QStringLiteral("S#"));
    EXPECT_EQ(visto.plataforma, 0);
    // The provider follows the list, back on its first entry, while the "#" kept in the server
    // still builds the Oracle string.
    EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_TRUE(db.gConnString.startsWith(QStringLiteral("Provider=OraOLEDB.Oracle.1;")));
}

// The object is opened and then closed so that a saved string exists; cancelling the dialog leaves
// both the string and the closed connection as they were.
TEST_F(ConexionServidor, CancelarElDialogoNoAbreNada) {
    data::DB_Dll db;
    abrir(db);
    db.gCnn.Close();
    const QString antes = db.gConnString;
    responderAcceso(nullptr, cancelar);
    db.OpenServerADODB(true, 3, {}, false, true);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
    EXPECT_EQ(db.gConnString, antes);
}

// Each string names a missing ODBC driver, so the open fails and the question shows the driver
// manager's text; whatever form the password takes, none of it appears.
TEST_F(ConexionServidor, LaPreguntaNoMuestraLaClave) {
    // The password first, or holding ";" or quotes: the question never shows the password.
    for (const char* cadena : {"Provider=MSDASQL;Pwd=Secreto1;Driver=x", "Provider=MSDASQL;Pwd='Secr;eto1';Driver=x",
                               "Provider=MSDASQL;Pwd=Secr;eto1;Driver=x", "Provider=MSDASQL;PWD={Secr;eto1};Driver=x"}) {
        SCOPED_TRACE(cadena);
        data::DB_Dll db;
        pantalla.olvidarMensajes();
        pantalla.responder(r::No);
        // A given string is used as is, so no string is built from members here.
        db.OpenServerADODB(false, 3, QString::fromUtf8(cadena), false, true);
        ASSERT_EQ(pantalla.mensajes().size(), 1u);
        const QString texto = pantalla.mensajes()[0].texto;
        EXPECT_FALSE(texto.contains(QStringLiteral("eto1"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Driver Manager"))) << texto.toStdString();
    }
    // The driver manager's own words about the missing driver "x".
    EXPECT_TRUE(pantalla.mensajes()[0].texto.contains(QStringLiteral("'x'")));
}

// ---- Local database files ----

class ConexionLocal : public BaseDePrueba {
protected:
    // Members for a local file with the Jet provider, user Admin and password x.
    void prepararJet(data::DB_Dll& db, const QString& archivo) {
        db.gProveedor = db.pJETOLEDB40();
        db.gDBName = archivo;
        db.gUsuario = QStringLiteral("Admin");
        db.gUserPassWord = QStringLiteral("x");
    }
    // The two names are the keys used in the built string for the user and for the database
    // password.
    void abrirLocal(data::DB_Dll& db, const QString& cadena = {}) {
        db.OpenLocalADODB(cadena, QStringLiteral("User ID"), QStringLiteral("Jet OLEDB:Database Password"));
    }
    const QString filtro = QStringLiteral("Buscar Base de Datos|Base de Datos de Microsoft Access |*.MDB");
};

TEST_F(ConexionLocal, AbreElArchivoConLaCadenaArmada) {
    const QString ruta = crearArchivo(QStringLiteral("local"));
    data::DB_Dll db;
    prepararJet(db, ruta);
    abrirLocal(db);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
    // Worked: the path ruta gives "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =<ruta>;User
    // ID=Admin;Jet OLEDB:Database Password=x;".
    EXPECT_EQ(db.gConnString, QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =") + ruta +
                                  QStringLiteral(";User ID=Admin;Jet OLEDB:Database Password=x;"));
}

// A blank file name counts as none: the file dialog is shown with the filter, and the chosen path
// is stored in gDBName.
TEST_F(ConexionLocal, SinArchivoLoPideYCancelarNoAbre) {
    const QString ruta = crearArchivo(QStringLiteral("elegida"));
    data::DB_Dll db;
    prepararJet(db, QStringLiteral("  "));
    pantalla.responderArchivo(ruta);
    abrirLocal(db);
    EXPECT_EQ(pantalla.dialogosArchivo(), QStringList{filtro});
    EXPECT_EQ(db.gDBName, ruta);
    EXPECT_TRUE(db.gOpenFlag);

    data::DB_Dll otra;
    prepararJet(otra, {});
    // nullopt answers the file dialog as cancelled, so no file is opened.
    pantalla.responderArchivo(std::nullopt);
    abrirLocal(otra);
    EXPECT_FALSE(otra.gOpenFlag);
    EXPECT_EQ(otra.gCnn.State(), ado::adStateClosed);
}

// Each unreadable file, whether missing, not a database or in a missing folder, makes the open ask
// for another file instead of showing an error.
TEST_F(ConexionLocal, UnArchivoQueNoSePuedeAbrirHaceElegirOtro) {
    const QString buena = crearArchivo(QStringLiteral("buena"));
    QFile texto(dir.filePath(QStringLiteral("texto.mdb")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("esto no es una base de datos, sino un texto bastante largo");
    texto.close();
    const QString casos[] = {
        dir.filePath(QStringLiteral("falta.mdb")),              // 3024
        texto.fileName(),                                       // 3051
        dir.filePath(QStringLiteral("no/existe/carpeta.mdb")),  // 3044
    };
    for (const QString& mala : casos) {
        SCOPED_TRACE(mala.toStdString());
        data::DB_Dll db;
        prepararJet(db, mala);
        pantalla.responderArchivo(buena);
        abrirLocal(db);
        EXPECT_TRUE(db.gOpenFlag);
        EXPECT_EQ(db.gDBName, buena);
        EXPECT_TRUE(db.gConnString.contains(QStringLiteral("Data Source =") + buena + u';'));

        // A given string is pointed at the chosen file too; a cancel gives up.
        data::DB_Dll dada;
        prepararJet(dada, mala);
        pantalla.responderArchivo(buena);
        // In a given string, only the Data Source value is replaced; ";Mode=1" stays.
        abrirLocal(dada, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + mala + QStringLiteral(";Mode=1"));
        EXPECT_TRUE(dada.gOpenFlag);
        EXPECT_EQ(dada.gConnString, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + buena +
                                        QStringLiteral(";Mode=1"));

        data::DB_Dll cancelada;
        prepararJet(cancelada, mala);
        pantalla.responderArchivo(std::nullopt);
        abrirLocal(cancelada);
        EXPECT_FALSE(cancelada.gOpenFlag);
    }
    // None of these cases shows a message.
    EXPECT_TRUE(pantalla.mensajes().empty());
}

// An unknown provider fails with an error that is none of the file errors, so a message shows the
// error number and its description, answered with Aceptar.
TEST_F(ConexionLocal, OtraFallaSeMuestraConNumeroYDescripcion) {
    data::DB_Dll db;
    prepararJet(db, crearArchivo(QStringLiteral("local")));
    db.gProveedor = QStringLiteral("Desconocido.1");
    pantalla.responder(r::Aceptar);
    abrirLocal(db);
    EXPECT_FALSE(db.gOpenFlag);
    ASSERT_EQ(pantalla.mensajes().size(), 1u);
    EXPECT_EQ(pantalla.mensajes()[0].estilo, 16);
    // The text is the number, two blanks, then the first error's description.
    EXPECT_EQ(pantalla.mensajes()[0].texto, QStringLiteral("3706  ") + db.gCnn.Errors().Item(0).Description());
}

}  // namespace
