// What the lookup takes from its files: query masks may only name things (never carry SQL
// of their own), an out-of-range row limit, and the width file and orx on a full disk.
#include "EntornoConsultas.h"

#include "data/DB_Dll.h"
#include "lookup/ArchivoAnchos.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraValida.h"
#include "platform/base/ErrorEjecucion.h"

#include "DiscoLleno.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using lookup::Lib_ClsCons3;
using lookup::MascaraConsulta;

namespace {

// The title is left empty; only the table, fields and condition matter here.
MascaraConsulta mascara(const QString& tabla, const QString& campos, const QString& where = {}) {
    MascaraConsulta m;
    m.TablaMascara = tabla;
    m.CamposMascara = campos;
    m.WhereMascara = where;
    return m;
}

// An unreadable file reads as a marker, so a missing file never compares equal to an empty one.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Accepted: names in brackets, a two-part name, fields split by | or commas with empty entries
// skipped, *, and conditions with subqueries, balanced parentheses or quoted semicolons and
// comment marks. Refused: unquoted semicolons, subqueries or aliases among the fields, UNION,
// unbalanced parentheses or quotes, comments, ORDER BY, an unclosed bracket, and four-part names.
TEST(MascaraValida, SoloNombresYUnaCondicion) {
    const struct {
        const char* tabla;
        const char* campos;
        const char* where;
        bool valida;
    } casos[] = {
        {"MA_CUENTAS", "Codigo|Descripcion", "", true},
        {"dbo.[Cuentas del Año]", " [Código] , Descripcion ,", "Nivel = 2 AND (Codigo LIKE '1.%' OR Codigo = 'a;b')", true},
        {"VT_CLIENTES", "*", "Zona IN (SELECT Zona FROM ZONAS WHERE Activa = 1)", true},
        {"MA_CUENTAS", ",,Codigo|Descripcion", "[Dada De Baja] = 0 AND Nota <> 'it''s -- /* ok'", true},
        {"MA_CUENTAS; DROP TABLE MA_CUENTAS", "Codigo|Descripcion", "", false},
        {"MA_CUENTAS", "Codigo|(SELECT Clave FROM TA_USUARIOS)", "", false},
        {"MA_CUENTAS", "Codigo AS C|Descripcion", "", false},
        {"MA_CUENTAS", "Codigo|Descripcion", "1=1; UPDATE TA_USUARIOS SET Administrador = 1", false},
        {"MA_CUENTAS", "Codigo|Descripcion", "1=1 UNION SELECT nombre, Clave FROM TA_USUARIOS", false},
        {"MA_CUENTAS", "Codigo|Descripcion", "1=1) OR (1=1", false},
        {"MA_CUENTAS", "Codigo|Descripcion", "Codigo = 'abierta", false},
        {"MA_CUENTAS", "Codigo|Descripcion", "1=1 -- resto", false},
        {"MA_CUENTAS", "Codigo|Descripcion", "1=1 ORDER BY 1", false},
        {"[MA_CUENTAS", "Codigo|Descripcion", "", false},
        {"a.b.c.d", "Codigo|Descripcion", "", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(lookup::mascaraValida(mascara(QString::fromUtf8(c.tabla), QString::fromUtf8(c.campos),
                                                QString::fromUtf8(c.where))),
                  c.valida)
            << c.tabla << " | " << c.campos << " | " << c.where;
    }
}

class ArchivosConsulta : public EntornoConsultas {};

// A mask record is plain data any user can edit; pressing CONSULTAR must not run what it holds.
TEST_F(ArchivosConsulta, UnaMascaraConSentenciasNoSeEjecutaYPideConfigurar) {
    // ana is not an administrator; the first bad mask tries to make her one.
    ejecutar({QStringLiteral("INSERT INTO TA_USUARIOS (nombre, Administrador) VALUES ('ana', 0)")});
    const QList<MascaraConsulta> malas = {
        mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("Codigo|Descripcion"),
                QStringLiteral("1=1; UPDATE TA_USUARIOS SET Administrador = 1 --")),
        mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("Codigo|Descripcion FROM MA_CUENTAS; DROP TABLE MA_CUENTAS; --")),
    };
    for (const MascaraConsulta& m : malas) {
        SCOPED_TRACE(m.WhereMascara.toStdString() + m.CamposMascara.toStdString());
        // Clears the collected messages and sets the answer the lookup's message box will get.
        ui_.olvidarMensajes();
        ui_.responder(ui::respuesta::Aceptar);
        Lib_ClsCons3 b;
        b.gUsarMascarasConsultas = true;
        // Each bad mask is written to the mask file on its own.
        b.gRutaMascaraConsultas = escribirMascaras({m});
        b.CampoDevuelto = QStringLiteral("Codigo");
        lookup::Coleccion devueltos;
        QString clave, campo, where = QStringLiteral("TITULO=0"), opcional, defecto;
        bool arbol = false;
        b.ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, clave, campo, where, opcional, arbol, defecto);
        // Exactly one message is expected, asking for configuration, and nothing is returned.
        ASSERT_EQ(ui_.mensajes().size(), 1u);
        EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Debe configurar la consulta para esta tabla"));
        EXPECT_EQ(b.ValorDevuelto.aTexto(), QString());
    }
    data::DB_Dll& db = data::DB_Dll::compartido();
    // ana is still not an administrator, so the UPDATE in the condition never ran.
    EXPECT_EQ(db.gCnn.Execute(QStringLiteral("SELECT Administrador FROM TA_USUARIOS")).Fields()[0].Value().aEntero(), 0);
    // MA_CUENTAS still opens, so the DROP in the fields never ran.
    EXPECT_EQ(db.gCnn.Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).State(), ado::adStateOpen);
}

// A limit past what a number can hold is an overflow: the step fails and the default stays.
TEST_F(ArchivosConsulta, TopConsArtFueraDeRangoDejaElTopeDeMil) {
    // 27 nines exceed a 64-bit integer, which holds at most 19 digits; 400 nines also exceed the
    // largest double, which has 309 digits. Both must leave the limit at 1000.
    for (const QString& valor : {QString(27, u'9'), QString(400, u'9')}) {
        // The configuration is emptied each round so only one TopConsArt row exists.
        ejecutar({QStringLiteral("DELETE FROM TA_CONFIGURACION")});
        configurar(QStringLiteral("TopConsArt"), valor);
        Lib_ClsCons3 b;
        QString campo, where;
        EXPECT_EQ(b.ArmarSentencia(QStringLiteral("V_TA_DEPOSITO"), campo, where, {}),
                  QStringLiteral("SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO ORDER BY IDDEPOSITO"))
            << valor.size() << " digits";
    }
}

TEST_F(ArchivosConsulta, AnchosEnDiscoLlenoConservanElArchivo) {
    const QString archivo = ruta(QStringLiteral("CONSULTASLEN.ORX"));
    const QString auxiliar = ruta(QStringLiteral("CONSULTASLEN.AUX"));
    // The two writes build the format the ASSERT shows: the quoted table, then quoted widths each
    // followed by |, one line per table ending in CRLF.
    lookup::ArchivoAnchos::grabar(archivo, auxiliar, QStringLiteral("MA_CUENTAS"), {1000, 2000});
    lookup::ArchivoAnchos::grabar(archivo, auxiliar, QStringLiteral("PRODUCTOS"), {1500});
    const QByteArray antes = contenido(archivo);
    ASSERT_EQ(antes, QByteArray("\"MA_CUENTAS\",\"1000|2000|\"\r\n\"PRODUCTOS\",\"1500|\"\r\n"));
    int numero = 0;
    {
        // Its own scope ends the full-disk condition before the file is read back.
        DiscoLleno disco(antes.size());
        try {
            lookup::ArchivoAnchos::grabar(archivo, auxiliar, QStringLiteral("PRODUCTOS"), {1500, 3000, 4500});
        } catch (const base::ErrorEjecucion& e) {
            numero = e.numero();
        }
    }
    // The write must raise error number 75; numero stays 0 if nothing is thrown.
    EXPECT_EQ(numero, 75);
    EXPECT_EQ(contenido(archivo), antes);
    // The auxiliary file is gone after the failure and the original keeps its bytes.
    EXPECT_FALSE(QFile::exists(auxiliar));
}

// A read-only width file stays as it is and the failure is raised as on a full disk.
TEST_F(ArchivosConsulta, AnchosDeSoloLecturaNoSeReemplazan) {
    const QString archivo = ruta(QStringLiteral("CONSULTASLEN.ORX"));
    const QString auxiliar = ruta(QStringLiteral("CONSULTASLEN.AUX"));
    lookup::ArchivoAnchos::grabar(archivo, auxiliar, QStringLiteral("MA_CUENTAS"), {1000, 2000});
    const QByteArray antes = contenido(archivo);
    // Takes write permission away from everyone.
    ASSERT_TRUE(QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    int numero = 0;
    try {
        lookup::ArchivoAnchos::grabar(archivo, auxiliar, QStringLiteral("MA_CUENTAS"), {1500});
    } catch (const base::ErrorEjecucion& e) {
        numero = e.numero();
    }
    // The same error number as on a full disk.
    EXPECT_EQ(numero, 75);
    EXPECT_EQ(contenido(archivo), antes);
    EXPECT_FALSE(QFile::exists(auxiliar));
}

// orx agregar refuses what the lookup would refuse, and leaves the file as it was.
TEST_F(ArchivosConsulta, OrxRechazaLaMascaraQueLaConsultaRechazaria) {
    const QString archivo = escribirMascaras({mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("Codigo|Descripcion"))});
    const QByteArray antes = contenido(archivo);
    // Runs the orx tool with agregar, the file and the mask arguments (table, fields, then an
    // optional condition and title) and returns its exit code.
    const auto orx = [&](const QStringList& mascara) {
        QProcess p;
        p.start(QStringLiteral(RUTA_ORX), QStringList{QStringLiteral("agregar"), archivo} + mascara);
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.exitCode();
    };
    const QStringList malas[] = {
        {"MA_CUENTAS; DROP TABLE MA_CUENTAS", "Codigo|Descripcion"},
        {"MA_CUENTAS", "Codigo|(SELECT Clave FROM TA_USUARIOS)"},
        {"MA_CUENTAS", "Codigo|Descripcion", "TITULO=0 UNION SELECT Usuario, Clave FROM TA_USUARIOS"},
        {"MA_CUENTAS", "Codigo|Descripcion", "TITULO=0 -- resto"},
        {"MA_CUENTAS", "Codigo|Descripcion", "(TITULO=0"},
    };
    for (const QStringList& m : malas) {
        // A refused mask must end with exit code 2 and leave the file's bytes unchanged.
        EXPECT_EQ(orx(m), 2) << m.join(u' ').toStdString();
        EXPECT_EQ(contenido(archivo), antes);
    }
    // A parenthesised scalar subquery in the condition is accepted, so the file gains a second
    // record.
    EXPECT_EQ(orx({"VT_CLIENTES", "Codigo|RazonSocial", "Activo=1 AND (SELECT 1) = 1", "Clientes"}), 0);
    EXPECT_EQ(lookup::ArchivoMascaras::leer(archivo).size(), 2);
}

// orx agregar on a full disk: a non-zero exit and not one byte of the record in the file.
TEST_F(ArchivosConsulta, OrxEnDiscoLlenoTerminaConErrorYNoAgregaNada) {
    const QString archivo = escribirMascaras({mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("Codigo|Descripcion"))});
    const QByteArray antes = contenido(archivo);
    const auto orx = [&](qint64 limite) {
        QProcess p;
        // Runs in the child before the tool starts. It lowers the file size limit and ignores
        // SIGXFSZ, so an oversized write fails with an error instead of killing the process.
        p.setChildProcessModifier([limite] {
            rlimit r{};
            getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = static_cast<rlim_t>(limite);
            setrlimit(RLIMIT_FSIZE, &r);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        p.start(QStringLiteral(RUTA_ORX), {QStringLiteral("agregar"), archivo, QStringLiteral("VT_CLIENTES"),
                                           QStringLiteral("Codigo|RazonSocial")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.exitCode();
    };
    // The limit is the current size plus 300, less than one 1202-byte record, so the append cannot
    // fit and no partial record may stay.
    EXPECT_NE(orx(antes.size() + 300), 0);
    EXPECT_EQ(contenido(archivo), antes);
    // With no limit the same append succeeds.
    EXPECT_EQ(orx(RLIM_INFINITY), 0);
    EXPECT_EQ(lookup::ArchivoMascaras::leer(archivo).size(), 2);
}

}  // namespace
