// DB_Dll on a SQL Server connection string, through the FreeTDS driver: a server that
// cannot be reached gives the connection question with the driver's own diagnostics,
// and a server that never answers cannot hang the program (the login time-out).
#include "BaseDePrueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket on a free loopback port: listening (connections wait unanswered) or closed.
class Puerto {
public:
    explicit Puerto(bool escuchar) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof dir;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&dir), &largo);
        numero_ = ntohs(dir.sin_port);
        if (escuchar) {
            EXPECT_EQ(::listen(fd_, 8), 0);
        } else {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Puerto() {
        if (fd_ >= 0) ::close(fd_);
    }
    int numero() const { return numero_; }

private:
    int fd_ = -1;
    int numero_ = 0;
};

class ServidorOdbc : public BaseDePrueba {};

TEST_F(ServidorOdbc, SinServidorLaPreguntaTraeElEstadoDelControlador) {
    const struct {
        const char* nombre;
        bool escuchar;
    } casos[] = {{"nadie escucha", false}, {"servidor mudo", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Puerto puerto(c.escuchar);
        data::DB_Dll db;
        db.gServidor = QStringLiteral("127.0.0.1,%1").arg(puerto.numero());
        db.gDBName = QStringLiteral("empresa");
        db.gUsuario = QStringLiteral("sa");
        db.gUserPassWord = QStringLiteral("Secreto99");
        db.gExtended = QStringLiteral("Connect Timeout=1;");
        pantalla.responder(ui::respuesta::No);
        db.OpenServerADODB(false, 3, {}, true, true);
        ASSERT_GE(db.gCnn.Errors().Count(), 1);
        const ado::Error& e = db.gCnn.Errors().Item(0);
        if (e.Description().contains(QLatin1String("Can't open lib"))) {
            GTEST_SKIP() << "the FreeTDS ODBC driver is not installed (apt-get install tdsodbc)";
        }
        EXPECT_FALSE(db.gOpenFlag);
        EXPECT_TRUE(e.Source().contains(QLatin1String("FreeTDS"))) << e.Source().toStdString();
        // A connection failure (08...), or the login time-out (HYT00) when the server is mute.
        EXPECT_EQ(e.SQLState(), QLatin1String(c.escuchar ? "HYT00" : "08S01"));
        ASSERT_EQ(pantalla.mensajes().size(), 1u);
        const auto& m = pantalla.mensajes()[0];
        EXPECT_EQ(m.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
        EXPECT_TRUE(m.texto.startsWith(QStringLiteral(" Estado de Sql: ") + e.SQLState() + u'\r'));
        EXPECT_TRUE(m.texto.contains(QStringLiteral("Descripcion: ") + e.Description()));
        EXPECT_TRUE(m.texto.contains(QStringLiteral("Codigo Nativo: %1\r").arg(e.NativeError())));
        EXPECT_FALSE(m.texto.contains(QLatin1String("Secreto99")));
        pantalla.olvidarMensajes();
    }
}

}  // namespace

// A server the engine has no rules for (here SQLite through its own ODBC driver, which
// would get SQL Server's statements as written) is refused: said, and never used.
TEST_F(ServidorOdbc, UnServidorSinReglasDelDialectoSeRechaza) {
    const QString archivo = crearArchivo(QStringLiteral("otra"));
    const QString cadena = QStringLiteral("Provider=MSDASQL;Driver={SQLite3};Database=%1;").arg(archivo);
    {
        ado::Connection prueba;
        try {
            prueba.Open(cadena);
        } catch (const base::ErrorEjecucion&) {
            GTEST_SKIP() << "the SQLite ODBC driver is not installed (apt-get install libsqliteodbc)";
        }
    }
    data::DB_Dll db;
    pantalla.responder(ui::respuesta::Aceptar);
    db.OpenServerADODB(false, 3, cadena, true, true);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
    ASSERT_EQ(pantalla.mensajes().size(), 1u);
    EXPECT_TRUE(pantalla.mensajes()[0].texto.startsWith(QStringLiteral("La base de datos está en SQLite")))
        << pantalla.mensajes()[0].texto.toStdString();
    EXPECT_TRUE(pantalla.mensajes()[0].texto.endsWith(
        QStringLiteral("El programa trabaja con SQL Server, PostgreSQL, Oracle y archivos SQLite.")));
}
