// The error dialog of the data layer, its log file OXERR.LOG and password masking.
#include "data/ArchivoErrores.h"
#include "data/OcultarClaves.h"
#include "data/TratamientoErrores.h"

#include "platform/ui/testing/InteraccionPrueba.h"
#include "suitelib/ClsEntorno.h"

#include "DiscoLleno.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

namespace r = ui::respuesta;

// Each test gets a fresh temporary folder for the log and a fixed clock, so every log line has a
// known time stamp. It also gets a scripted screen that hands out queued answers in order and
// records each message shown.
class ManejoDeErrores : public ::testing::Test {
protected:
    // Gives an empty array while no log exists, so a test can compare even before any line is
    // written.
    QByteArray contenidoLog() const {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The return value is the button the scripted screen answered.
    int tratar(const base::ErrorEjecucion& e, int botones = data::registro::BotonesPorDefecto, const QString& rutina = {}) {
        return data::registro::TratamientoErrores(e, ruta, botones, rutina, reloj);
    }

    QTemporaryDir dir;
    // dir is declared before ruta, and members initialize in declaration order, so dir.path() is
    // valid here. With no explicit path, the log becomes OXERR.LOG in that folder.
    const QString ruta = data::registro::rutaArchivoErrores({}, dir.path());
    const data::registro::Reloj reloj = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
    // The description is padded with blanks at both ends so the test can show that the message
    // trims them.
    const base::ErrorEjecucion sintaxis{base::errores::ErroresEnComando, QStringLiteral("  Sintaxis incorrecta cerca de 'FROM'. "),
                                        QStringLiteral("Microsoft OLE DB Provider for SQL Server")};
    ui::InteraccionPrueba pantalla;
};

TEST_F(ManejoDeErrores, ConRutinaMuestraRegistraYDevuelveLaRespuesta) {
    pantalla.responder(r::Reintentar);
    EXPECT_EQ(tratar(sintaxis, data::registro::BotonesPorDefecto, QStringLiteral("VerificaCampos")), r::Reintentar);

    ASSERT_EQ(pantalla.mensajes().size(), 1u);
    const auto& m = pantalla.mensajes()[0];
    // The message text is a fixed prefix, the error number in parentheses, then the trimmed
    // description. The title is the source, then " - " and the routine, then the fixed warning.
    EXPECT_EQ(m.texto, QStringLiteral("Ha ocurrido el Siguiente Error (-2147217900) Sintaxis incorrecta cerca de 'FROM'."));
    EXPECT_EQ(m.estilo, 18);
    EXPECT_EQ(m.titulo, QStringLiteral("Microsoft OLE DB Provider for SQL Server - VerificaCampos Aviso al operador!!! "));

    // A log line holds the date as month-day-year, the time, "Rutina:" with the routine, the
    // message and the answer word. It ends in CRLF, and the \xF3 byte shows Latin-1 encoding.
    EXPECT_EQ(contenidoLog(),
              QByteArray("03-05-2024 09:07:03 Rutina: - VerificaCampos Mensaje Ha ocurrido el Siguiente Error "
                         "(-2147217900) Sintaxis incorrecta cerca de 'FROM'. Respondi\xF3 : Reintentar\r\n"));
}

// Two calls append two lines to one log. With no routine, the title has no " - " part and the
// log's Rutina field is empty, while the routine "  errAddField " is trimmed.
TEST_F(ManejoDeErrores, SinRutinaYLineasAnexadas) {
    pantalla.responder(r::Si);
    pantalla.responder(r::Aceptar);
    const base::ErrorEjecucion e{3265, QStringLiteral("No se encontró el elemento"), QStringLiteral("ADODB.Fields")};
    EXPECT_EQ(tratar(e, 4 + 32), r::Si);
    EXPECT_EQ(pantalla.mensajes()[0].titulo, QStringLiteral("ADODB.Fields Aviso al operador!!! "));
    // Here the style equals the buttons value passed, 4 + 32 = 36.
    EXPECT_EQ(pantalla.mensajes()[0].estilo, 36);
    // Button set 0 (OK only): the answer word is empty.
    EXPECT_EQ(tratar(e, 0, QStringLiteral("  errAddField ")), r::Aceptar);

    EXPECT_EQ(contenidoLog(),
              QByteArray("03-05-2024 09:07:03 Rutina:  Mensaje Ha ocurrido el Siguiente Error (3265) No se encontr\xF3 "
                         "el elemento Respondi\xF3 : S\xED\r\n"
                         "03-05-2024 09:07:03 Rutina: - errAddField Mensaje Ha ocurrido el Siguiente Error (3265) "
                         "No se encontr\xF3 el elemento Respondi\xF3 : \r\n"));
}

// Error number 0 shows no dialog, writes no log file and returns 0.
TEST_F(ManejoDeErrores, ErrorCeroNoMuestraNiRegistra) {
    EXPECT_EQ(tratar(base::ErrorEjecucion(0, QStringLiteral("nada"))), 0);
    EXPECT_TRUE(pantalla.mensajes().empty());
    EXPECT_FALSE(QFile::exists(ruta));
}

// A log path inside folders that do not exist cannot be written. Even so, the dialog still
// appears, its answer is returned, and the file is not created.
TEST_F(ManejoDeErrores, LogInaccesibleNoImpideLaRespuesta) {
    pantalla.responder(r::Ignorar);
    const QString carpetaInexistente = dir.filePath(QStringLiteral("no/existe/OXERR.LOG"));
    EXPECT_EQ(data::registro::TratamientoErrores(sintaxis, carpetaInexistente, data::registro::BotonesPorDefecto, {}, reloj), r::Ignorar);
    EXPECT_EQ(pantalla.mensajes().size(), 1u);
    EXPECT_FALSE(QFile::exists(carpetaInexistente));
}

// A line that does not fit leaves no part of itself: the log stays whole for the next one.
TEST_F(ManejoDeErrores, LogEnDiscoLlenoNoQuedaConMediaLinea) {
    // Two answers are queued. The first call writes a complete line, and the second runs while
    // DiscoLleno is alive.
    pantalla.responder(r::Reintentar);
    pantalla.responder(r::Ignorar);
    tratar(sintaxis);
    const QByteArray antes = contenidoLog();
    {
        // The limit given is the log's current size plus 20 bytes, fewer than one log line needs.
        // The inner scope ends DiscoLleno before the log is read again.
        DiscoLleno disco(antes.size() + 20);
        EXPECT_EQ(tratar(sintaxis), r::Ignorar);
    }
    EXPECT_EQ(contenidoLog(), antes);
    // anexarArchivoErrores reports false when the file's folder does not exist.
    EXPECT_FALSE(data::registro::anexarArchivoErrores(dir.filePath(QStringLiteral("no/existe.log")), QStringLiteral("x")));
}

// The password appears in both the description and the source. The message masks the Pwd value,
// and neither the title, which is built from the source, nor the log may contain it.
TEST_F(ManejoDeErrores, LaClaveNoLlegaAlMensajeNiAlLog) {
    pantalla.responder(r::Abortar);
    // The cast wraps 0x80004005 to -2147467259, which is the number the message prints.
    const base::ErrorEjecucion e{static_cast<int>(0x80004005),
                                 QStringLiteral("No se pudo abrir PROVIDER=SQLOLEDB;Server=S;UId=sa;Pwd=Secreta1;Database=X"),
                                 QStringLiteral("Password=Secreta1")};
    EXPECT_EQ(tratar(e), r::Abortar);
    const auto& m = pantalla.mensajes()[0];
    EXPECT_EQ(m.texto, QStringLiteral("Ha ocurrido el Siguiente Error (-2147467259) No se pudo abrir "
                                      "PROVIDER=SQLOLEDB;Server=S;UId=sa;Pwd=****;Database=X"));
    EXPECT_FALSE(m.titulo.contains(QStringLiteral("Secreta1")));
    const QByteArray log = contenidoLog();
    EXPECT_FALSE(log.contains("Secreta1"));
    EXPECT_TRUE(log.contains("Pwd=****;Database=X Respondi\xF3 : Abortar\r\n"));
}

// Each answer code maps to the word the log writes after the answer label. Aceptar and 0 both give
// an empty word.
TEST(palabraRespuesta, PalabraDeCadaBoton) {
    const std::pair<int, QString> casos[] = {
        {r::Reintentar, QStringLiteral("Reintentar")}, {r::Ignorar, QStringLiteral("Ignorar")},
        {r::Abortar, QStringLiteral("Abortar")},       {r::Cancelar, QStringLiteral("Cancelar")},
        {r::Si, QStringLiteral("Sí")},                 {r::No, QStringLiteral("No")},
        {r::Aceptar, QString()},                       {0, QString()},
    };
    for (const auto& [codigo, palabra] : casos) EXPECT_EQ(data::registro::palabraRespuesta(codigo), palabra) << codigo;
}

// An explicit file name wins over the folder. Otherwise OXERR.LOG is joined to the folder, and a
// folder already ending in "/" or "\" gets no second separator.
TEST(rutaArchivoErrores, CarpetaYSeparador) {
    EXPECT_EQ(data::registro::rutaArchivoErrores({}, QStringLiteral("/opt/sistema")), QStringLiteral("/opt/sistema/OXERR.LOG"));
    EXPECT_EQ(data::registro::rutaArchivoErrores({}, QStringLiteral("/")), QStringLiteral("/OXERR.LOG"));
    EXPECT_EQ(data::registro::rutaArchivoErrores({}, QStringLiteral("C:\\")), QStringLiteral("C:\\OXERR.LOG"));
    EXPECT_EQ(data::registro::rutaArchivoErrores(QStringLiteral("/var/log/errores.log"), QStringLiteral("/opt")),
              QStringLiteral("/var/log/errores.log"));
    // With no folder given, the log goes beside the executable unless the shared environment has
    // RutaAplicacion set.
    EXPECT_EQ(data::registro::rutaArchivoErrores({}), QCoreApplication::applicationDirPath() + QStringLiteral("/OXERR.LOG"));
    // The folder set by the start-up wins over the executable's.
    suitelib::ClsEntorno::compartido().RutaAplicacion(QStringLiteral("/srv/suite"));
    EXPECT_EQ(data::registro::rutaArchivoErrores({}), QStringLiteral("/srv/suite/OXERR.LOG"));
    // Clearing the shared setting keeps it from reaching later tests in the same process.
    suitelib::ClsEntorno::compartido().RutaAplicacion(QString());
}

// Pwd and Password keys are matched in any letter case, with blanks allowed around "=", and an
// empty value is masked too. In these cases the mask stops before a ";" that leads into another
// key=value pair, or at a line break. A braced or quoted value goes whole.
TEST(ocultarClaves, ValoresDeClaves) {
    const std::pair<const char*, const char*> casos[] = {
        {"Server=S;UId=sa;Pwd=abc;Database=D", "Server=S;UId=sa;Pwd=****;Database=D"},
        {"User Id=u;password = x y z", "User Id=u;password = ****"},
        {"DSN=d;PWD={a;b};X=1", "DSN=d;PWD=****;X=1"},
        {"Password=\"a;b\";X=1", "Password=****;X=1"},
        {"Pwd=abc\nsiguiente", "Pwd=****\nsiguiente"},
        {"Pwd=;Database=D", "Pwd=****;Database=D"},
        {"Server=S;UId=sa;Database=D", "Server=S;UId=sa;Database=D"},
        {"Pwd=a;Password=b", "Pwd=****;Password=****"},
        // A password holding ";" or quotes is masked whole.
        {"UId=sa;Pwd=ab;S3cr3t;Database=D", "UId=sa;Pwd=****;Database=D"},
        {"Password='S3cr;3t';X=1", "Password=****;X=1"},
        {"PWD={S3c;r3t};X=1", "PWD=****;X=1"},
        {"Fallo: Pwd=ab;S3cr3t\notra linea", "Fallo: Pwd=****\notra linea"},
    };
    for (const auto& [entrada, esperado] : casos) {
        EXPECT_EQ(data::ocultarClaves(QString::fromUtf8(entrada)), QString::fromUtf8(esperado)) << entrada;
    }
}

}  // namespace
