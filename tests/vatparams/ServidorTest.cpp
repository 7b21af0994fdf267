// The program on a company kept on the loopback PostgreSQL server: start-up, the access
// check and its log, and the parameter screen loading, validating, saving and deleting.
#include "EntornoPantalla.h"
#include "BasePostgres.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "vatparams/AsientosModelo.h"

#include <QApplication>
#include <cstdlib>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using prueba::BasePostgres;


class PantallaEnServidor : public EntornoPantalla {
protected:
    void SetUp() override {
        EntornoPantalla::SetUp();
        if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
        QString error;
        qputenv("SUITE_ODBC_SQLSERVER", "PostgreSQL Unicode");
        // The suite's user is the database login: the server's one, with ADMIN's rights.
        base_ = prueba::empresaDemo(error);
        ASSERT_TRUE(base_) << error.toStdString();
    }
    void TearDown() override {
        EntornoPantalla::TearDown();
        base_.reset();
        qunsetenv("SUITE_ODBC_SQLSERVER");
    }
    QString lineaComandos() const override {
        return QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=%4;")
            .arg(BasePostgres::servidorYPuerto(), base_->nombre(), usuario(), BasePostgres::valorServidor("PWD"));
    }
    static QString usuario() { return BasePostgres::valorServidor("UID"); }

    void ejecutar(const QString& sql) {
        ado::Connection cn;
        cn.Open(base_->cadena());
        cn.Execute(sql);
    }
    QStringList filas(const QString& sql) const {
        ado::Connection cn;
        cn.Open(base_->cadena());
        ado::Recordset rs = cn.Execute(sql);
        QStringList r;
        for (; !rs.adoEOF(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const base::Variante v = rs.Fields().Item(i).Value();
                f << (v.esNulo() ? QStringLiteral("NULL") : v.aTexto());
            }
            r << f.join(u'|');
        }
        return r;
    }
    QStringList mensajes() const {
        QStringList m;
        for (const auto& x : ui_.mensajes()) m << x.titulo + u'|' + x.texto;
        return m;
    }

    std::unique_ptr<BasePostgres> base_;
};

TEST_F(PantallaEnServidor, ArrancaRegistraElAccesoYCargaLosParametros) {
    cargar();

    EXPECT_TRUE(ui_.mensajes().empty()) << mensajes().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT NombreUsuario, Tarea FROM Control_Acceso")).join(u'\n').toStdString(),
              (usuario() + QStringLiteral("|PARÁMETROS DE I.V.A.")).toStdString());
    const QStringList guardada = filas(QStringLiteral("SELECT CFI_IVARI, DFI_IVARI, C_CFI_IMPINT FROM Ta_Parfisca"));
    ASSERT_EQ(guardada.size(), 1);
    EXPECT_EQ(campo(0)->text() + u'|' + campo(4)->text() + u'|' + campo(12)->text(), guardada[0]);
    EXPECT_EQ(p().lblDescripcion(0)->text(), QStringLiteral("Compras de mercaderías"));
}

TEST_F(PantallaEnServidor, UnUsuarioSinTareaParaElProgramaNoEntra) {
    ejecutar(QStringLiteral("DELETE FROM TA_TAREAS WHERE USUARIO = '%1'").arg(usuario()));
    ui_.responder(ui::respuesta::Aceptar);

    EXPECT_THROW(p().Form_Load(lineaComandos()), ui::ProgramaTerminado);

    EXPECT_EQ(mensajes(), QStringList{"ATENCION!|NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")), QStringList{"0"});
}

TEST_F(PantallaEnServidor, ValidaGrabaConHistorialYBorra) {
    cargar();
    // An unknown code is refused and nothing is stored.
    const QStringList antes = filas(QStringLiteral("SELECT * FROM Ta_Parfisca"));
    poner(12, QStringLiteral("9.9.99"));
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(mensajes(), QStringList({"Aviso al Operador...|La cuenta ingresada es inexistente"}));
    EXPECT_EQ(QApplication::focusWidget(), campo(12));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM Ta_Parfisca")), antes);

    // A known code, typed as its alternative code and validated with Enter, is saved as
    // the main code, with its history.
    ui_.olvidarMensajes();
    poner(12, QStringLiteral("510101"));
    QTest::keyClick(campo(12), Qt::Key_Return);
    EXPECT_EQ(campo(12)->text(), QStringLiteral("5.1.01.01"));
    poner(0, QStringLiteral("1.1.04.02"));
    poner(34, QStringLiteral("1.1.04.03"));  // the twin of the first field: the last edit wins
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(mensajes().join(u'\n').toStdString(), "Aviso al operador!|Grabacion Finalizada");
    EXPECT_EQ(filas(QStringLiteral("SELECT C_CFI_IMPINT, CFI_IVARI FROM Ta_Parfisca")).join(u'\n').toStdString(),
              "5.1.01.01|1.1.04.03");
    EXPECT_EQ(filas(QStringLiteral("SELECT COLUMNA, CODIGO_NUEVO, USUARIO FROM TA_PARFISCA_HIST ORDER BY COLUMNA"))
                  .join(u'\n').toStdString(),
              ("C_CFI_IMPINT|5.1.01.01|" + usuario() + "\nCFI_IVARI|1.1.04.03|" + usuario()).toStdString());

    ui_.olvidarMensajes();
    ui_.responder(ui::respuesta::Si);
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("BORRAR"));
    EXPECT_EQ(mensajes(), QStringList({"Aviso al Operador...|Desea Eliminar los Parametros",
                                       "Aviso al operador!|Los parámetros se eliminaron.\r\nPara recuperarlos: Historial "
                                       "(F7), elija la eliminación y pulse Restaurar."}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringList{"0"});
    EXPECT_EQ(campo(0)->text(), QString());
}

// The health check and the model entries read the server's chart as they read the file's:
// the same problems, the same names.
TEST_F(PantallaEnServidor, LaRevisionYLosAsientosModeloLeenElPlanDelServidor) {
    ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04', PG_RETIVA = '9.9.99', DFI_IVARNI = '2.1.04.20'"));
    cargar();
    std::vector<std::pair<QString, vatparams::ProblemaCuenta::Tipo>> problemas;
    for (const auto& x : p().problemas()) problemas.emplace_back(x.columna, x.tipo);
    using T = vatparams::ProblemaCuenta::Tipo;
    EXPECT_EQ(problemas, (std::vector<std::pair<QString, T>>{
                             {"CFI_IVARI1", T::Titulo}, {"PG_RETIVA", T::Inexistente}, {"DFI_IVARNI", T::DadaDeBaja}}));
    const vatparams::RegistroParametros r = p().registroEnPantalla();
    auto asientos = vatparams::AsientosModelo::armar(r, vatparams::DatosModelo{});
    auto anteriores = vatparams::AsientosModelo::versionAnterior(r);
    vatparams::AsientosModelo::describir(r, asientos, anteriores);
    EXPECT_EQ(asientos[0].lineas[0].cuenta, QStringLiteral("Compras de mercaderías"));
    EXPECT_TRUE(asientos[0].lineas[2].error);
    EXPECT_TRUE(ui_.mensajes().empty()) << mensajes().join(u'\n').toStdString();
}

// The server restarts under the open program: the next save opens the connection again
// and goes through, with no error and no restart of the program. It stops every session
// of the server, so it runs alone: as its own CTest entry (ReinicioDelServidor), which
// sets PRUEBA_REINICIO_A_SOLAS; in the ordinary list it skips.
TEST_F(PantallaEnServidor, ReiniciarElServidorEntreDosGrabaciones) {
    const QByteArray reiniciar = qgetenv("PRUEBA_PG_REINICIAR");
    if (reiniciar.isEmpty() || qEnvironmentVariableIsEmpty("PRUEBA_REINICIO_A_SOLAS"))
        GTEST_SKIP() << "runs alone, as the CTest entry ReinicioDelServidor";
    cargar();
    poner(1, QStringLiteral("1.1.04.09"));
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
    ASSERT_EQ(mensajes(), QStringList{"Aviso al operador!|Grabacion Finalizada"});

    const QStringList arranque = filas(QStringLiteral("SELECT pg_postmaster_start_time()"));
    ASSERT_EQ(std::system(("bash " + reiniciar).constData()), 0);
    ASSERT_NE(filas(QStringLiteral("SELECT pg_postmaster_start_time()")), arranque);

    ui_.olvidarMensajes();
    poner(16, QStringLiteral("2.1.04.09"));
    QTest::keyClick(campo(16), Qt::Key_Return);  // the lookup goes through too
    EXPECT_TRUE(ui_.mensajes().empty()) << mensajes().join(u'\n').toStdString();
    ui_.responder(ui::respuesta::Aceptar);
    p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
    EXPECT_EQ(mensajes(), QStringList{"Aviso al operador!|Grabacion Finalizada"});
    EXPECT_EQ(filas(QStringLiteral("SELECT C_CFI_PERCIVA, PG_RETIVA FROM Ta_Parfisca")), QStringList{"1.1.04.09|2.1.04.09"});
    EXPECT_FALSE(p().datosModificados());
}
