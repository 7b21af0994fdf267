// The asiento tool: its options, the binding of arguments to parameters, what it
// prints, and its exit codes, run on a demo company database.
#include "OperacionesAsiento.h"
#include "accounting/ImpresionSubdiario.h"

#include "EntornoPrograma.h"

#include "data/DB_Dll.h"
#include "data/PedidoAcceso.h"
#include "db/BaseEmpresa.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "session/Sesion.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using asiento::OpcionesAsiento;

// The first bare word is taken as the session line and the second as the operation; everything
// after that is kept in order as the operation's arguments. This is why "Numero=--1" reaches
// argumentos untouched.
TEST(OpcionesAsiento, Leer) {
    const OpcionesAsiento o = OpcionesAsiento::leer(
        {"--sin-pantalla", "--respuestas=6,7", "@Server=sqlite;", "ValidaComprobante", "FC", "Numero=--1"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_TRUE(o.sinPantalla);
    EXPECT_EQ(o.respuestas, (std::deque<int>{6, 7}));
    EXPECT_EQ(o.lineaSesion, QStringLiteral("@Server=sqlite;"));
    EXPECT_EQ(o.operacion, QStringLiteral("ValidaComprobante"));
    EXPECT_EQ(o.argumentos, (QStringList{"FC", "Numero=--1"}));

    // Each bad command line is paired with the start of the error it must produce. The check uses
    // startsWith, so a message may go on with details. The cases are: an unknown option; 9 among
    // the answers, where 6 and 7 are accepted; --respuestas without --sin-pantalla; and a session
    // line with no operation after it.
    const struct {
        QStringList args;
        const char* error;
    } malas[] = {
        {{"--otra", "l", "Op"}, "opción desconocida"},
        {{"--sin-pantalla", "--respuestas=6,9", "l", "Op"}, "respuesta no válida"},
        {{"--respuestas=6", "l", "Op"}, "--respuestas va con --sin-pantalla"},
        {{"l"}, "faltan"},
    };
    for (const auto& m : malas) {
        EXPECT_TRUE(OpcionesAsiento::leer(m.args).error.startsWith(QString::fromUtf8(m.error)))
            << m.args.join(' ').toStdString();
    }
}

// The list has one line per operation, numbered in slot order. The number is padded to two columns
// (" 1." but "31."). The signature puts optional parameters in brackets and marks output
// parameters "(salida)".
TEST(OpcionesAsiento, ListaEnOrdenDeRanuras) {
    const QStringList lineas = asiento::listaOperaciones().split(u'\n', Qt::SkipEmptyParts);
    // This is an ASSERT so that lineas[30] below is known to be in range.
    ASSERT_EQ(lineas.size(), 31);
    EXPECT_TRUE(lineas[0].startsWith(QLatin1String(" 1. UltimoAjuste(")));
    EXPECT_TRUE(lineas[30].startsWith(QLatin1String("31. ExisteCuentas(")));
    EXPECT_EQ(lineas[12], QStringLiteral("13. ExisteEnMVAsientos(TC, suc, Nro, L, [Proveedor], lrcsaux (salida))"));
}

// Runs the tool on a fresh demo database with the message double.
class Asiento : public EntornoPrograma {
protected:
    // The base SetUp runs first, so the program context exists before the demo database is created
    // in the temporary folder. Either ASSERT ends the test before any run if the folder or the
    // database could not be made.
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(dir_.filePath(QStringLiteral("EMPRESA.db")), &error)) << error.toStdString();
    }
    void TearDown() override {
        EntornoPrograma::TearDown();
    }

    // Fills OpcionesAsiento by hand instead of through leer, so the argument list reaches ejecutar
    // exactly as given. With base "NO_EXISTE" the session names a database file that is not in the
    // folder.
    int correr(const QString& operacion, const QStringList& argumentos, const QString& base = QStringLiteral("EMPRESA"),
               const QString& pdf = {}) {
        OpcionesAsiento o;
        o.pdf = pdf;
        // For folder /tmp/x and base EMPRESA this gives
        // "@Server=sqlite:/tmp/x;@DbName=EMPRESA;@Usuario=ADMIN;@Password=;".
        o.lineaSesion = QStringLiteral("@Server=sqlite:%1;@DbName=%2;@Usuario=ADMIN;@Password=;").arg(dir_.path(), base);
        o.operacion = operacion;
        o.argumentos = argumentos;
        // Both buffers are cleared so each check reads only this run's output. The streams flush
        // into them when they are destroyed at return, before the caller looks.
        salida_.clear();
        errores_.clear();
        QTextStream s(&salida_), e(&errores_);
        return asiento::ejecutar(o, s, e);
    }

    // The message double: tests queue answers with responder or permitirMensajes and count the
    // dialogs shown through mensajes.
    ui::InteraccionPrueba ui_;
    QString salida_;
    QString errores_;
    QTemporaryDir dir_;
};

// The operation name matches whatever its case ("validacomprobante"), and a named argument
// (FechaAsto=) may sit among positional ones. Output is "Name: value" per line: the result first,
// then each output parameter, with empty ones printed as "Name: ".
TEST_F(Asiento, ImprimeResultadoYSalidas) {
    ui_.responder(ui::respuesta::Si);
    // Number 00001527 comes back as 00001528 in the Numero output.
    EXPECT_EQ(correr("validacomprobante", {"FC", "0001", "FechaAsto=17/03/2026", "00001527", "A"}), asiento::SalidaBien);
    EXPECT_EQ(salida_, QStringLiteral("Resultado: True\nNumero: 00001528\nMensaje: \nMesOP: \nNroAsiento: \n"
                                      "PeriodoActual: 2026\n"));
    EXPECT_EQ(ui_.mensajes().size(), 1u);

    EXPECT_EQ(correr("ValidaComprobante", {"FCC", "0004", "00025102", "A"}), asiento::SalidaBien);
    // The doubled backslashes mean the message's line break is printed as the four characters
    // \r\n, so each output value stays on one line.
    EXPECT_TRUE(salida_.contains(QStringLiteral("Mensaje: Comprobante registrado en el Asiento 3-1\\r\\n Para el "
                                                "subdiario: CO\n")))
        << salida_.toStdString();

    // An optional parameter left out is not an empty one: no separator given reads "-".
    EXPECT_EQ(correr("EliminaCarNroAsiento", {"05-0000123"}), asiento::SalidaBien);
    // "05-0000123" split at "-" yields the result 5123.
    EXPECT_TRUE(salida_.startsWith(QLatin1String("Resultado: 5123\n")));
    EXPECT_EQ(correr("ValidaEstadoPeriodoActual", {"Periodo=2025"}), asiento::SalidaBien);
    // "(sin valor)" marks an output that got no value at all, unlike the empty "Mensaje: " above.
    // Periodo given by name shows up as PeriodoActual 2025.
    EXPECT_TRUE(salida_.endsWith(QLatin1String("lNoCreado: (sin valor)\nPeriodoActual: 2025\n")));
}

// Each case must exit SalidaUso with its reason on stderr and nothing on stdout. "--pdf=x.pdf"
// after the operation is an argument, not an option, so for ExisteCuentas it is one argument too
// many. DeterminaLetra fails when cond_iva_clien is given both by position and by name.
TEST_F(Asiento, RechazaLoQueNoPuedeCorrer) {
    const struct {
        const char* operacion;
        QStringList argumentos;
        const char* error;
    } casos[] = {
        {"Cualquiera", {}, "operación desconocida"},
        {"ValidaComprobante", {"FC"}, "falta el argumento Sucursal"},
        {"DeterminaLetra", {"1", "2"}, "sobra el argumento"},
        {"DeterminaLetra", {"1", "cond_iva_clien=2"}, "se dio dos veces"},
        {"ValidaComprobante", {"FC", "1", "2", "A", "Mensaje=x"}, "Mensaje es un parámetro de salida"},
        {"ExisteCuentas", {"1.1.01.01", "--pdf=x.pdf"}, "sobra el argumento"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(correr(QLatin1String(c.operacion), c.argumentos), asiento::SalidaUso) << c.operacion;
        EXPECT_TRUE(errores_.contains(QString::fromUtf8(c.error))) << errores_.toStdString();
        EXPECT_TRUE(salida_.isEmpty());
    }
    EXPECT_TRUE(ui_.mensajes().empty()) << "refused before connecting";
}

TEST_F(Asiento, FallasYConexion) {
    // "abc" where the operation expects a number makes it fail with error 13, reported on stderr,
    // and the exit code is SalidaFalla.
    EXPECT_EQ(correr("FormatDisplayNroAsiento", {"abc", "01/01/2026"}), asiento::SalidaFalla);
    EXPECT_TRUE(errores_.contains(QLatin1String("error 13"))) << errores_.toStdString();

    // Resets the shared data-layer object, so the run below has to connect again, this time to
    // NO_EXISTE.
    data::DB_Dll::reiniciarCompartido();
    // Installs an access request that always declines, so no new login data is offered after the
    // open fails. The hook in place before is kept and put back at the end of the test. Only
    // EXPECTs come in between, so the restore always runs.
    const data::PedidoAcceso anterior = data::establecerPedidoAcceso([](data::DatosAcceso&) { return false; });
    ui_.responder(ui::respuesta::No);  // try the connection again?
    EXPECT_EQ(correr("DeterminaLetra", {"1"}, QStringLiteral("NO_EXISTE")), asiento::SalidaSinConexion);
    EXPECT_TRUE(errores_.contains(QLatin1String("no se pudo abrir la base NO_EXISTE")));
    // Restores the saved hook for whatever runs next in this process.
    data::establecerPedidoAcceso(anterior);
}

// A failure the operation's own error dialog handled is no result: nothing printed, exit 1.
TEST_F(Asiento, FallaManejadaPorSuDialogoNoEsResultado) {
    // This first run shows the operation succeeds on the demo data. It also leaves the shared
    // connection open, and the insert below goes through that connection.
    ASSERT_EQ(correr("UltimoIDBienDeUso", {}), asiento::SalidaBien);
    // A code that is no number makes the next one fail inside the operation's steps.
    data::DB_Dll::compartido().gCnn.Execute(
        QStringLiteral("INSERT INTO MA_BIENES (CODIGO, Descripcion) VALUES ('ZZZ', 'Sin número')"));
    // Whichever answer the operation's error dialog gets, the outcome must be the same.
    // SCOPED_TRACE tags each failure with the answer that was given.
    for (const int respuesta : {ui::respuesta::Aceptar, ui::respuesta::Ignorar}) {
        SCOPED_TRACE(respuesta);
        // The message count is cleared, so the size check below counts only this run's dialog.
        ui_.olvidarMensajes();
        ui_.permitirMensajes(respuesta);
        EXPECT_EQ(correr("UltimoIDBienDeUso", {}), asiento::SalidaFalla);
        EXPECT_TRUE(salida_.isEmpty()) << salida_.toStdString();
        EXPECT_TRUE(errores_.contains(QStringLiteral("la operación no se completó"))) << errores_.toStdString();
        // Exactly one dialog: the operation's own. The tool adds no second message of its own.
        EXPECT_EQ(ui_.mensajes().size(), 1u);
    }
}

// The report for a journal of the demo, printed to a PDF; the printout goes only with the report.
TEST_F(Asiento, ReporteDeSubdiarioEnPdf) {
    const QString pdf = dir_.filePath(QStringLiteral("compras.pdf"));
    // "l" stands in for the session line and is not used, because correr builds its own; only the
    // parsed arguments are reused. The empty first argument is Fecha_Desde left blank.
    OpcionesAsiento o = OpcionesAsiento::leer({"--pdf=" + pdf, "l", "GeneraAuxiliarSubdiarios", "", "31/07/2026", "CO"});
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(correr("GeneraAuxiliarSubdiarios", o.argumentos, QStringLiteral("EMPRESA"), pdf), asiento::SalidaBien)
        << errores_.toStdString();
    // The blank from-date becomes 01/01/1990. From then to 31/07/2026 journal CO has 22 rows; the
    // July-only run at 275 finds 14, so 8 rows come from earlier months.
    EXPECT_EQ(salida_, QStringLiteral("Fecha_Desde: 01/01/1990\nFilas: 22\nPDF: %1 (1 hojas)\nPeriodoActual: 2026\n")
                           .arg(pdf));
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The first five bytes are the PDF header.
    EXPECT_TRUE(archivo.read(5) == "%PDF-");

    // The same --pdf path with any other operation is a usage error.
    EXPECT_EQ(correr("ExisteCuentas", {"1.1.01.01"}, QStringLiteral("EMPRESA"), pdf), asiento::SalidaUso);
    EXPECT_TRUE(errores_.contains(QLatin1String("--pdf va con GeneraAuxiliarSubdiarios")));
    // An empty --pdf= path is already refused while parsing.
    EXPECT_FALSE(OpcionesAsiento::leer({"--pdf=", "l", "Op"}).error.isEmpty());
}

// A PDF that cannot be written is a failure of the run, after the rows were generated.
TEST_F(Asiento, PdfQueNoSePuedeEscribir) {
    EXPECT_EQ(correr("GeneraAuxiliarSubdiarios", {"01/07/2026", "31/07/2026", "CO"}, QStringLiteral("EMPRESA"),
                     dir_.filePath(QStringLiteral("no/existe/compras.pdf"))),
              asiento::SalidaFalla);
    EXPECT_TRUE(errores_.contains(QLatin1String("No se pudo escribir"))) << errores_.toStdString();

    // A read-only PDF in a writable folder is not ours to replace.
    const QString pdf = dir_.filePath(QStringLiteral("anterior.pdf"));
    {
        // The block closes the file before its permissions are changed below.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The folder stays writable, so only the file's own read-only mode stands in the way. The
    // content check after the run shows the old file was neither replaced nor emptied.
    ASSERT_TRUE(QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(correr("GeneraAuxiliarSubdiarios", {"01/07/2026", "31/07/2026", "CO"}, QStringLiteral("EMPRESA"), pdf),
              asiento::SalidaFalla);
    EXPECT_TRUE(errores_.contains(QLatin1String("No se pudo escribir"))) << errores_.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
}

// A run that did not complete prints nothing that looks like a journal: no rows, no PDF,
// exit 1, and the rows of the run before stay as they were. Neither does a reversed range.
TEST_F(Asiento, SubdiarioFallidoNoImprimeNada) {
    // This baseline run stores 14 rows of journal CO for ADMIN. Every failing case below must
    // leave exactly those rows in place.
    ASSERT_EQ(correr("GeneraAuxiliarSubdiarios", {"01/07/2026", "31/07/2026", "CO"}), asiento::SalidaBien);
    ASSERT_TRUE(salida_.contains(QLatin1String("Filas: 14"))) << salida_.toStdString();
    const QString pdf = dir_.filePath(QStringLiteral("x.pdf"));
    // Cases: 31/02 is no date and "hola" is no date, so both raise error 13, whether the dialog is
    // cancelled or ignored. A from-date after the to-date is refused as reversed even when its
    // message is ignored. All cases ask for journal VE, yet the stored CO rows must stay.
    const struct {
        const char* desde;
        const char* hasta;
        int respuesta;
        const char* error;
    } casos[] = {
        {"31/02/2026", "31/03/2026", ui::respuesta::Cancelar, "Error N° 13"},
        {"hola", "31/03/2026", ui::respuesta::Cancelar, "Error N° 13"},
        {"31/02/2026", "31/03/2026", ui::respuesta::Ignorar, "Error N° 13"},
        {"31/03/2026", "01/03/2026", ui::respuesta::Ignorar, "invertido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde);
        ui_.olvidarMensajes();
        ui_.permitirMensajes(c.respuesta);
        EXPECT_EQ(correr("GeneraAuxiliarSubdiarios", {c.desde, c.hasta, "VE"}, QStringLiteral("EMPRESA"), pdf),
                  asiento::SalidaFalla);
        EXPECT_TRUE(salida_.isEmpty()) << salida_.toStdString();
        EXPECT_TRUE(errores_.contains(QStringLiteral("el subdiario no se generó"))) << errores_.toStdString();
        // One failure shows one dialog; the tool adds none of its own.
        ASSERT_EQ(ui_.mensajes().size(), 1u) << "one failure, one message";
        EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QString::fromUtf8(c.error))) << ui_.mensajes()[0].texto.toStdString();
        // No case completes, so the PDF must never be created.
        EXPECT_FALSE(QFile::exists(pdf));
        // leerSubdiario reads the rows stored for the session user ADMIN; the count must still be
        // the baseline run's 14.
        EXPECT_EQ(accounting::leerSubdiario(QStringLiteral("ADMIN")).size(), 14u);
    }
}

// Nothing in the range says so; the empty journal is printed only when a PDF is asked for.
TEST_F(Asiento, SubdiarioSinAsientos) {
    // August has no CO entries. The run still succeeds, echoes the given from-date, and reports 0
    // rows plus an Aviso line naming the journal and the range.
    EXPECT_EQ(correr("GeneraAuxiliarSubdiarios", {"01/08/2026", "31/08/2026", "CO"}), asiento::SalidaBien);
    EXPECT_EQ(salida_, QStringLiteral("Fecha_Desde: 01/08/2026\nFilas: 0\n"
                                      "Aviso: no hay asientos del subdiario CO del 01/08/2026 al 31/08/2026\n"
                                      "PeriodoActual: 2026\n"));
    const QString pdf = dir_.filePath(QStringLiteral("vacio.pdf"));
    EXPECT_EQ(correr("GeneraAuxiliarSubdiarios", {"01/08/2026", "31/08/2026", "CO"}, QStringLiteral("EMPRESA"), pdf),
              asiento::SalidaBien);
    // With --pdf the empty journal is still written; paginar gives one empty page when there are
    // no rows.
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(Asiento, ComprobanteEnElDiario) {
    // A recordset output prints as its row count followed by the current row, one "FIELD=value"
    // per column. Here Proveedor C0003 finds 6 lines, and the current one carries Importe 1285400.
    EXPECT_EQ(correr("ExisteEnMVAsientos", {"FC", "0001", "00001527", "A", "Proveedor=C0003"}), asiento::SalidaBien);
    EXPECT_TRUE(salida_.startsWith(QStringLiteral(
        "Resultado: True\nlrcsaux: 6 líneas; la actual: PERIODO=2026 MES_OPERATIVO=3 NUMERO ASIENTO=1 TIPO_REG=VE "
        "FECHA=17/03/2026 CUENTA=1.1.03.01 DEBE-HABER=D Importe=1285400 CABCUENTA=C0003\n")))
        << salida_.toStdString();
    EXPECT_EQ(correr("ExisteDatosAdicionales", {"1.1.01.08"}), asiento::SalidaBien);
    // A recordset the operation left closed prints as "cerrado".
    EXPECT_TRUE(salida_.startsWith(QStringLiteral("Resultado: True\nLRsTmp: cerrado\n")));
}

// Queued answers are used in order, whatever the dialog's style. Once they run out, a SiNo dialog
// gets No and an AbortarReintentarIgnorar dialog gets Abortar.
TEST(InteraccionRespuestas, EnOrdenYLuegoPrudente) {
    asiento::InteraccionRespuestas i({ui::respuesta::Si, ui::respuesta::Reintentar});
    EXPECT_EQ(i.mensaje("a", ui::estilo::SiNo, "t"), ui::respuesta::Si);
    EXPECT_EQ(i.mensaje("b", ui::estilo::AbortarReintentarIgnorar, "t"), ui::respuesta::Reintentar);
    EXPECT_EQ(i.mensaje("c", ui::estilo::SiNo, "t"), ui::respuesta::No);
    EXPECT_EQ(i.mensaje("d", ui::estilo::AbortarReintentarIgnorar, "t"), ui::respuesta::Abortar);
}

}  // namespace
