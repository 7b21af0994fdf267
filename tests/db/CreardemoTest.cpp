// The creardemo tool as the run script uses it: what it prints and its exit codes.
#include "BaseSqlite.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// codigo stays -1 when the tool does not finish or does not exit normally. texto and errores hold
// stdout and stderr, decoded with the local 8-bit encoding.
struct Salida {
    int codigo = -1;
    QString texto;
    QString errores;
};

Salida correr(const QStringList& argumentos) {
    QProcess p;
    // CREARDEMO is a macro that supplies the tool's executable path as a string literal.
    p.start(QStringLiteral(CREARDEMO), argumentos);
    Salida s;
    // After 60 seconds without finishing, the default Salida is returned, so the test fails on the
    // exit code.
    if (!p.waitForFinished(60000)) return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromLocal8Bit(p.readAllStandardOutput());
    s.errores = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

// There are three runs in sequence. The first creates the file and prints the creation message.
// The second finds it and reports that nothing changed. The third, with --destino, builds a target
// that has the schema but no accounts.
TEST(Creardemo, CreaUnaVezYLuegoNoCambiaNada) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("EMPRESA_DEMO.db"));

    Salida s = correr({archivo});
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_TRUE(s.texto.startsWith(QStringLiteral("Se creó la base de la empresa de demostración"))) << s.texto.toStdString();
    EXPECT_GT(BaseSqlite(archivo).entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 0);

    s = correr({archivo});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("no se cambió nada"))) << s.texto.toStdString();

    const QString destino = dir.filePath(QStringLiteral("EMPRESA_PV01.db"));
    s = correr({QStringLiteral("--destino"), destino});
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(BaseSqlite(destino).entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 0);
}

// An existing empty file gets the database, and the message says it was empty.
TEST(Creardemo, ArchivoVacioLoDice) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("vacia.db"));
    ASSERT_TRUE(QFile(archivo).open(QIODevice::WriteOnly));
    // One file serves both argument lists. An empty option string means only the path is passed.
    for (const char* opcion : {"", "--esquema"}) {
        SCOPED_TRACE(opcion);
        // The file is cut back to zero bytes before each run, so the --esquema run also starts
        // from an empty file and not from the database the first run wrote.
        ASSERT_TRUE(QFile::resize(archivo, 0));
        const Salida s = correr(*opcion ? QStringList{QString::fromLatin1(opcion), archivo} : QStringList{archivo});
        EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
        // Only the start and the end of the message are checked, because the middle differs
        // between the two options.
        EXPECT_TRUE(s.texto.startsWith(archivo + QStringLiteral(" era un archivo vacío: se creó en él "))) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.endsWith(QStringLiteral(".\n"))) << s.texto.toStdString();
        EXPECT_GT(BaseSqlite(archivo).entero(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")), 0);
    }
}

// Exit code 1 means a file was refused, with stderr starting "creardemo: ". Exit code 2 means the
// arguments were wrong, either none at all or an unknown option.
TEST(Creardemo, FallaConCodigoDistintoDeCero) {
    QTemporaryDir dir;
    const QString nota = dir.filePath(QStringLiteral("nota.txt"));
    {
        QFile f(nota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("no es una base de datos\n").repeated(50));
    }
    Salida s = correr({nota});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.errores.startsWith(QStringLiteral("creardemo: "))) << s.errores.toStdString();

    // Too short for SQLite's header: SQLite would take it as new and write over it.
    const QString corta = dir.filePath(QStringLiteral("corta.db"));
    {
        QFile f(corta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    s = correr({corta});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("no es una base de datos SQLite; quedó como estaba")))
        << s.errores.toStdString();
    QFile leida(corta);
    ASSERT_TRUE(leida.open(QIODevice::ReadOnly));
    EXPECT_EQ(leida.readAll(), QByteArray("x"));

    EXPECT_EQ(correr({}).codigo, 2);
    EXPECT_EQ(correr({QStringLiteral("--otra"), nota}).codigo, 2);

    // A server with no rules of the dialect (SQLite through its ODBC driver) gets nothing.
    if (QProcess::execute(QStringLiteral("odbcinst"), {"-q", "-d", "-n", "SQLite3"}) != 0) return;
    const QString otra = dir.filePath(QStringLiteral("otra.db"));
    // The connection string points the driver at a new file. The tool must refuse it with exit
    // code 1 and leave that file with no schema objects.
    s = correr({QStringLiteral("--servidor"), QStringLiteral("Driver={SQLite3};Database=%1;").arg(otra)});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("para el que el programa no tiene reglas"))) << s.errores.toStdString();
    EXPECT_EQ(BaseSqlite(otra).entero(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")), 0);
}

}  // namespace
