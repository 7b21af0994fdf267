// The program's own start: what main() installs reaches the layers that ask for it.
#include "EntornoPantalla.h"

#include "data/DB_Dll.h"
#include "data/frmAcceso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Answers the login dialog as soon as it is shown; gives up (and closes whatever modal
// dialog is open) after a few seconds so a missing dialog fails instead of hanging.
class RespuestaAcceso : public QObject {
public:
    explicit RespuestaAcceso(std::function<void(data::frmAcceso*)> responder) : responder_(std::move(responder)) {
        reloj_.start();
        connect(&timer_, &QTimer::timeout, this, [this] { mirar(); });
        timer_.start(10);
    }
    bool visto() const { return visto_; }

private:
    void mirar() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<data::frmAcceso*>(modal)) {
            timer_.stop();
            visto_ = true;
            responder_(f);
        } else if (reloj_.elapsed() > 5000) {
            timer_.stop();
            if (modal) modal->close();
        }
    }

    std::function<void(data::frmAcceso*)> responder_;
    QTimer timer_;
    QElapsedTimer reloj_;
    bool visto_ = false;
};

}  // namespace

// The program as main() sets it up: the login dialog installed in its context.
class Programa : public EntornoPantalla {
protected:
    void SetUp() override {
        EntornoPantalla::SetUp();
        contexto_->instalarDialogoAcceso();
    }
};

TEST_F(Programa, RetryAfterAFailedConnectionShowsTheLoginAndOpensTheCompanyTyped) {
    ui_.responder(ui::respuesta::Si);  // " - Desea Intentarlo Nuevamente??? "
    RespuestaAcceso respuesta([](data::frmAcceso* f) {
        f->TxtDbName->setText(QStringLiteral("EMPRESA_DEMO"));
        f->bcAceptar->click();
    });

    p().Form_Load(QStringLiteral("@Server=sqlite:%1;@DbName=NO_EXISTE;@Usuario=ADMIN;@Password=;").arg(carpeta()));

    EXPECT_TRUE(respuesta.visto());
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_FALSE(ui_.terminado().has_value());
    EXPECT_TRUE(data::DB_Dll::compartido().gOpenFlag);
    EXPECT_EQ(data::DB_Dll::compartido().gDBName, QStringLiteral("EMPRESA_DEMO"));
    EXPECT_EQ(campo(0)->text(), empresa().valor(QStringLiteral("SELECT CFI_IVARI FROM Ta_Parfisca")));
}

TEST_F(Programa, CancelledLoginEndsTheProgram) {
    ui_.responder(ui::respuesta::Si);
    RespuestaAcceso respuesta([](data::frmAcceso* f) { f->bcCancelar->click(); });

    EXPECT_THROW(p().Form_Load(QStringLiteral("@Server=sqlite:%1;@DbName=NO_EXISTE;@Usuario=ADMIN;").arg(carpeta())),
                 ui::ProgramaTerminado);

    EXPECT_TRUE(respuesta.visto());
    EXPECT_TRUE(ui_.terminado().has_value());
    EXPECT_FALSE(data::DB_Dll::compartido().gOpenFlag);
}
