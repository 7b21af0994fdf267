// Creating the company database: first use, re-runs that change nothing,
// files that must not be touched, and all-or-nothing creation.
#include "db/BaseEmpresa.h"
#include "BaseSqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the raw bytes, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray contenido(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT only returns from this helper. The failure is recorded, but the calling test keeps
// running.
void escribir(const QString& archivo, const QByteArray& datos) {
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// Each test gets its own fresh temporary folder, which is removed with the fixture.
class CreacionBase : public ::testing::Test {
protected:
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    QTemporaryDir dir;
};

TEST_F(CreacionBase, PrimerUsoCreaLaBaseConSuVersion) {
    const QString archivo = ruta(QStringLiteral("EMPRESA.db"));
    QString error;
    bool creada = false;
    ASSERT_TRUE(empresa::crearBaseDemo(archivo, &error, &creada)) << error.toStdString();
    EXPECT_TRUE(creada);
    EXPECT_TRUE(error.isEmpty());

    BaseSqlite db(archivo);
    EXPECT_EQ(db.entero(QStringLiteral("PRAGMA user_version")), empresa::kVersionEsquema);
    EXPECT_GT(db.entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 200);
}

TEST_F(CreacionBase, SegundaCorridaNoCambiaNiUnByte) {
    const QString archivo = ruta(QStringLiteral("EMPRESA.db"));
    ASSERT_TRUE(empresa::crearBaseDemo(archivo));
    const QByteArray antes = contenido(archivo);
    // Both the SQL dump and the raw bytes are compared. The dump shows the data is unchanged, and
    // the bytes show the file was not rewritten at all.
    const QString volcadoAntes = BaseSqlite(archivo).volcado();

    QString error;
    // creada starts true, so the false result shows that the second call cleared it.
    bool creada = true;
    ASSERT_TRUE(empresa::crearBaseDemo(archivo, &error, &creada)) << error.toStdString();
    EXPECT_FALSE(creada);
    EXPECT_EQ(BaseSqlite(archivo).volcado(), volcadoAntes);
    EXPECT_EQ(contenido(archivo), antes);
}

// What the user changed survives: the creator does not top the data up again.
TEST_F(CreacionBase, SegundaCorridaRespetaLosCambiosDelUsuario) {
    const QString archivo = ruta(QStringLiteral("EMPRESA.db"));
    ASSERT_TRUE(empresa::crearBaseDemo(archivo));
    {
        // The writing connection lives in its own block so it is closed before the creator opens
        // the file again.
        BaseSqlite db(archivo, BaseSqlite::Escritura);
        db.ejecutar(QStringLiteral("DELETE FROM Ta_Parfisca"));
        db.ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE Codigo = '5.5.01.01'"));
    }
    ASSERT_TRUE(empresa::crearBaseDemo(archivo));

    BaseSqlite db(archivo);
    EXPECT_EQ(db.entero(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), 0);
    EXPECT_EQ(db.entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo = '5.5.01.01'")), 0);
}

// crearEsquema creates every table empty and at the current version. A later crearBaseDemo treats
// the file as an existing company database and adds no demo rows, so MA_CUENTAS stays at 0.
TEST_F(CreacionBase, EsquemaSoloDejaLasTablasVaciasYLuegoLaDemoNoLoToca) {
    const QString archivo = ruta(QStringLiteral("VACIA.db"));
    bool creada = false;
    ASSERT_TRUE(empresa::crearEsquema(archivo, nullptr, &creada));
    EXPECT_TRUE(creada);
    {
        BaseSqlite db(archivo);
        EXPECT_EQ(db.entero(QStringLiteral("PRAGMA user_version")), empresa::kVersionEsquema);
        // sqlite_sequence is skipped because SQLite creates and fills it itself for AUTOINCREMENT
        // tables.
        for (const auto& t : db.filas(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'")))
            EXPECT_EQ(db.entero(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t.first())), 0) << t.first().toStdString();
    }
    ASSERT_TRUE(empresa::crearBaseDemo(archivo, nullptr, &creada));
    EXPECT_FALSE(creada);
    EXPECT_EQ(BaseSqlite(archivo).entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 0);
}

// Schema-only, target and demo databases share one schema.
TEST_F(CreacionBase, DestinoYDemoTienenElMismoEsquema) {
    const QString demo = ruta(QStringLiteral("EMPRESA.db"));
    const QString destino = ruta(QStringLiteral("EMPRESA_PV01.db"));
    ASSERT_TRUE(empresa::crearBaseDemo(demo));
    ASSERT_TRUE(empresa::crearBaseDestino(destino));
    // Comparing type, name and sql sorted by name catches any difference in a table, index or view
    // definition.
    const QString esquema = QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    EXPECT_EQ(BaseSqlite(destino).filas(esquema), BaseSqlite(demo).filas(esquema));
}

// A zero-length file is treated like a new one: creada is true and the demo data is written into
// it.
TEST_F(CreacionBase, ArchivoVacioExistenteSeLlena) {
    const QString archivo = ruta(QStringLiteral("EMPRESA.db"));
    escribir(archivo, {});
    bool creada = false;
    ASSERT_TRUE(empresa::crearBaseDemo(archivo, nullptr, &creada));
    EXPECT_TRUE(creada);
    EXPECT_GT(BaseSqlite(archivo).entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), 0);
}

// The file is a real SQLite database with a table, but not a company one. Creation is refused with
// that explanation, and every byte is left as it was.
TEST_F(CreacionBase, BaseAjenaConTablasNoSeToca) {
    const QString archivo = ruta(QStringLiteral("OTRA.db"));
    BaseSqlite(archivo, BaseSqlite::Crear).ejecutar(QStringLiteral("CREATE TABLE Clientes (Nombre text)"));
    const QByteArray antes = contenido(archivo);

    QString error;
    EXPECT_FALSE(empresa::crearBaseDemo(archivo, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("pero no las de una empresa"))) << error.toStdString();
    EXPECT_EQ(contenido(archivo), antes);
}

TEST_F(CreacionBase, ArchivoQueNoEsUnaBaseSeRechazaSinTocarlo) {
    const QString archivo = ruta(QStringLiteral("notas.txt"));
    // Forty repetitions make the file far longer than a database header, so it is rejected as not
    // a database and its text is kept unchanged.
    const QByteArray texto = QByteArrayLiteral("Esto no es una base de datos, es una nota de texto.\n").repeated(40);
    escribir(archivo, texto);
    QString error;
    EXPECT_FALSE(empresa::crearBaseDemo(archivo, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contenido(archivo), texto);
}

TEST_F(CreacionBase, RutaInvalidaDaUnErrorClaro) {
    QString error;
    // Passing the folder itself gives an error naming a folder. A path under subfolders that do
    // not exist gives an open failure.
    EXPECT_FALSE(empresa::crearBaseDemo(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("folder"))) << error.toStdString();

    EXPECT_FALSE(empresa::crearBaseDemo(ruta(QStringLiteral("no/existe/EMPRESA.db")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no se pudo abrir"))) << error.toStdString();
}

// A failing statement late in the scripts leaves nothing behind: no file
// when it did not exist, and an empty file when it was empty.
TEST_F(CreacionBase, FallaEnElMedioNoDejaNada) {
    // The first script succeeds and the second fails on an insert into a missing table. A passing
    // test therefore shows that table A was rolled back as well.
    const QList<QByteArray> guiones = {
        "CREATE TABLE A (x int); INSERT INTO A VALUES (1);",
        "CREATE TABLE B (y int); INSERT INTO NoExiste VALUES (2);"};

    const QString nuevo = ruta(QStringLiteral("nuevo.db"));
    QString error;
    bool creada = true;
    // After the failure, creada is false, the error names the missing table, and a file that did
    // not exist before is gone again.
    EXPECT_FALSE(empresa::crearConGuiones(nuevo, guiones, &error, &creada));
    EXPECT_FALSE(creada);
    EXPECT_TRUE(error.contains(QStringLiteral("NoExiste"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nuevo));

    // A file that was empty before ends with no schema objects and user_version 0, the same state
    // it started in.
    const QString vacio = ruta(QStringLiteral("vacio.db"));
    escribir(vacio, {});
    EXPECT_FALSE(empresa::crearConGuiones(vacio, guiones));
    ASSERT_TRUE(QFileInfo::exists(vacio));
    BaseSqlite db(vacio);
    EXPECT_EQ(db.entero(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")), 0);
    EXPECT_EQ(db.entero(QStringLiteral("PRAGMA user_version")), 0);

    // The same file then takes a good creation.
    EXPECT_TRUE(empresa::crearBaseDemo(vacio));
}

}  // namespace
