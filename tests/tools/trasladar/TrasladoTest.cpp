// A company moved between a file and the loopback PostgreSQL server: back to a file with
// every value of every table as it was, runs cut off and started again, targets that
// hold a company, tables the scripts do not know, identity columns that go on counting.
#include "Traslado.h"

#include "BasePostgres.h"
#include "BaseSqlite.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using prueba::BasePostgres;

namespace {

// For folder /tmp/x and base DEMO this gives "PROVIDER=SQLOLEDB;Server=sqlite:/tmp/x;Database
// =DEMO;", naming DEMO.db in that folder.
QString cadenaArchivo(const QTemporaryDir& dir, const char* base) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =%2;").arg(dir.path(), QLatin1String(base));
}

// Every table of a file, each value with the type SQLite stored it as, in rowid order.
QString volcadoTipado(const QString& archivo) {
    // Starts from the plain dump, then appends each table in name order, skipping SQLite's own
    // tables.
    BaseSqlite db(archivo);
    QString r = db.volcado();
    for (const QStringList& t : db.filas(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
        QStringList partes;
        // For each column this builds typeof(c) || ':' || quote(c), so integer 1 reads "integer:1"
        // and the text '1' reads "text:'1'". A value that changed storage class on the way
        // therefore no longer compares equal.
        for (const QString& c : db.columnas(t[0])) partes << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(c);
        r += QStringLiteral("-- %1\n").arg(t[0]);
        // The column expressions are already joined with '|' inside the SQL, so each result row
        // has a single column.
        for (const QStringList& f : db.filas(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                                 .arg(partes.join(QStringLiteral(" || '|' || ")), t[0]))) {
            r += f.join(QLatin1Char('|')) + u'\n';
        }
    }
    return r;
}

// A run with no table checks counts as not equal, so a copy that checked nothing cannot pass.
bool todasIguales(const traslado::Traslado& t) {
    if (t.controles().empty()) return false;
    for (const traslado::ControlTabla& c : t.controles())
        if (!c.igual()) return false;
    return true;
}

// Opens its own connection for each query and returns the first column of the first row, or an
// empty string when there is no row.
QString valor(const QString& cadena, const QString& sql) {
    ado::Connection cn;
    cn.Open(cadena);
    ado::Recordset rs = cn.Execute(sql);
    return rs.adoEOF() ? QString() : rs.Fields().Item(0).Value().aTexto();
}

// Looks up the name in lower case in information_schema, so it is only used against the PostgreSQL
// target. "0" means the run left no aux_traslado table behind.
bool conMarca(const QString& cadena) {
    return valor(cadena, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'aux_traslado'")) !=
           QLatin1String("0");
}

// A cut made from inside the run, as a killed process leaves it.
struct Corte {};

// Each test gets a fresh DEMO.db in its own temporary folder. The server database is only made by
// conServidor, so tests without a server stay file-only.
class Traslado : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(dir_.filePath(QStringLiteral("DEMO.db")), &error)) << error.toStdString();
    }
    // A database on the test run's server; false without one (the test then skips).
    bool conServidor() {
        // A non-empty motivoOmision is the reason there is no server; the tests pass it to
        // GTEST_SKIP.
        servidor_ = std::make_unique<BasePostgres>();
        return servidor_->motivoOmision().isEmpty();
    }
    QString demo() const { return cadenaArchivo(dir_, "DEMO"); }
    QTemporaryDir dir_;
    std::unique_ptr<BasePostgres> servidor_;
};

TEST_F(Traslado, DelArchivoAlServidorYDeVueltaCadaValorQuedaComoEstaba) {
    if (!conServidor()) GTEST_SKIP() << servidor_->motivoOmision().toStdString();
    traslado::Traslado ida(demo(), servidor_->cadena());
    ASSERT_TRUE(ida.ejecutar()) << ida.error().toStdString();
    EXPECT_TRUE(todasIguales(ida));
    // More than 30 table checks shows the copy covered the company's tables, not just a few.
    EXPECT_GT(ida.controles().size(), 30u);
    // After a run that completed, the server holds no aux_traslado table.
    EXPECT_FALSE(conMarca(servidor_->cadena()));

    traslado::Traslado vuelta(servidor_->cadena(), cadenaArchivo(dir_, "VUELTA"));
    ASSERT_TRUE(vuelta.ejecutar()) << vuelta.error().toStdString();
    EXPECT_TRUE(todasIguales(vuelta));
    const QString original = volcadoTipado(dir_.filePath(QStringLiteral("DEMO.db")));
    const QString final = volcadoTipado(dir_.filePath(QStringLiteral("VUELTA.db")));
    // Compared as std::string so that gtest prints both dumps if they differ.
    EXPECT_EQ(original.toStdString(), final.toStdString());
}

TEST_F(Traslado, UnaCopiaCortadaSeRetomaYTerminaIgual) {
    if (!conServidor()) GTEST_SKIP() << servidor_->motivoOmision().toStdString();
    // Cuts at the first batch, inside a large table, and after the last batch.
    for (const int lote : {1, 40, 1000000}) {
        SCOPED_TRACE(lote);
        // Each cut point gets its own server database, so one iteration's leftovers cannot mix
        // with the next.
        BasePostgres base;
        int lotes = 0;
        {
            traslado::Traslado cortado(demo(), base.cadena(), {false, 10});
            cortado.alAvanzar = [&](const traslado::Avance& a) {
                if (++lotes == lote || (lote > 1000 && a.hechas == a.total)) throw Corte{};
            };
            EXPECT_THROW(cortado.ejecutar(), Corte);
        }
        // After the cut, AUX_TRASLADO still holds its single row with Tabla '*'. This is what the
        // next run finds and resumes from.
        EXPECT_EQ(valor(base.cadena(), QStringLiteral("SELECT COUNT(*) FROM AUX_TRASLADO WHERE Tabla = '*'")), QStringLiteral("1"));
        traslado::Traslado otra(demo(), base.cadena(), {false, 10});
        // The same options as the cut run; it must finish with every table equal and remove the
        // marker table.
        ASSERT_TRUE(otra.ejecutar()) << otra.error().toStdString();
        EXPECT_TRUE(todasIguales(otra));
        EXPECT_FALSE(conMarca(base.cadena()));
    }
}

// A row changed in the source after its table was copied: the check says so, and the
// next run copies that table again instead of trusting its row count.
TEST_F(Traslado, UnaTablaQueQuedoDistintaSeCopiaDeNuevo) {
    {
        // The cut comes after the last batch, so every table is copied but the run never
        // completes.
        traslado::Traslado cortado(demo(), cadenaArchivo(dir_, "COPIA"));
        cortado.alAvanzar = [](const traslado::Avance& a) {
            if (a.hechas == a.total) throw Corte{};
        };
        EXPECT_THROW(cortado.ejecutar(), Corte);
    }
    {
        BaseSqlite db(dir_.filePath(QStringLiteral("DEMO.db")), BaseSqlite::Escritura);
        db.ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Caja chica' WHERE Codigo = '1.1.01.01'"));
    }
    traslado::Traslado segunda(demo(), cadenaArchivo(dir_, "COPIA"));
    // The resumed run rechecks each table. MA_CUENTAS no longer matches the edited source, so the
    // run fails, and the list shows it is the only table that differs.
    EXPECT_FALSE(segunda.ejecutar());
    QStringList distintas;
    for (const traslado::ControlTabla& c : segunda.controles())
        if (!c.igual()) distintas << c.tabla;
    EXPECT_EQ(distintas, QStringList{QStringLiteral("MA_CUENTAS")});

    traslado::Traslado tercera(demo(), cadenaArchivo(dir_, "COPIA"));
    // The third run copies MA_CUENTAS again, and the new description reaches the copy.
    ASSERT_TRUE(tercera.ejecutar()) << tercera.error().toStdString();
    EXPECT_TRUE(todasIguales(tercera));
    BaseSqlite copia(dir_.filePath(QStringLiteral("COPIA.db")));
    EXPECT_EQ(copia.valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.01.01'")), QStringLiteral("Caja chica"));
}

TEST_F(Traslado, UnDestinoConDatosNoSeTocaSinReemplazar) {
    QString error;
    const QString otra = dir_.filePath(QStringLiteral("OTRA.db"));
    ASSERT_TRUE(empresa::crearBaseDemo(otra, &error));
    {
        BaseSqlite db(otra, BaseSqlite::Escritura);
        // With the accounts starting with '5' removed, OTRA has company data that is not the same
        // as DEMO's.
        db.ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE Codigo LIKE '5%'"));
    }
    const QString antes = volcadoTipado(otra);
    traslado::Traslado t(demo(), cadenaArchivo(dir_, "OTRA"));
    // Without replacing, the run stops before any table check: no controls, an error saying the
    // target has data, and a byte-for-byte unchanged dump.
    EXPECT_FALSE(t.ejecutar());
    EXPECT_TRUE(t.error().contains(QStringLiteral("ya tiene datos"))) << t.error().toStdString();
    EXPECT_TRUE(t.controles().empty());
    EXPECT_EQ(volcadoTipado(otra).toStdString(), antes.toStdString());

    // The first option set to true lets the run replace the target; afterwards its typed dump
    // equals DEMO's.
    traslado::Traslado reemplazo(demo(), cadenaArchivo(dir_, "OTRA"), {true});
    ASSERT_TRUE(reemplazo.ejecutar()) << reemplazo.error().toStdString();
    EXPECT_EQ(volcadoTipado(otra).toStdString(), volcadoTipado(dir_.filePath(QStringLiteral("DEMO.db"))).toStdString());
}

TEST_F(Traslado, LoQueNoEsUnaCopiaPosibleSeRechazaSinEscribir) {
    QString error;
    ASSERT_TRUE(empresa::crearEsquema(dir_.filePath(QStringLiteral("VACIA.db")), &error));
    {
        // A database with a single unrelated table, lacking the company's configuration table.
        BaseSqlite db(dir_.filePath(QStringLiteral("AJENA.db")), BaseSqlite::Crear);
        db.ejecutar(QStringLiteral("CREATE TABLE clientes (id int)"));
    }
    const struct {
        const char* caso;
        QString origen;
        QString destino;
        const char* dice;
    } casos[] = {
        {"una base que no es de la empresa", cadenaArchivo(dir_, "AJENA"), cadenaArchivo(dir_, "NUEVA"), "falta TA_CONFIGURACION"},
        // The same file written two ways: it would be emptied before it was read.
        {"la misma base", cadenaArchivo(dir_, "VACIA"),
         QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1/.;Database=VACIA;").arg(dir_.path()), "misma base"},
        {"un origen que no abre", cadenaArchivo(dir_, "NOESTA"), cadenaArchivo(dir_, "NUEVA"), "No se pudo abrir el origen"},
    };
    // Each case must fail with its message before anything is written: NUEVA.db never appears.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        traslado::Traslado t(c.origen, c.destino);
        EXPECT_FALSE(t.ejecutar());
        EXPECT_TRUE(t.error().contains(QLatin1String(c.dice))) << t.error().toStdString();
        EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("NUEVA.db"))));
    }
    BaseSqlite vacia(dir_.filePath(QStringLiteral("VACIA.db")));
    // Even when source and target are the same file, the marker table is never created in it.
    EXPECT_EQ(vacia.entero(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'AUX_TRASLADO'")), 0);
}

TEST_F(Traslado, TablasYColumnasQueLosGuionesNoConocenSeCreanDelCatalogo) {
    if (!conServidor()) GTEST_SKIP() << servidor_->motivoOmision().toStdString();
    {
        BaseSqlite db(dir_.filePath(QStringLiteral("DEMO.db")), BaseSqlite::Escritura);
        // Z_EXTRA and MA_CUENTAS.Observacion exist in no script, so their definitions have to come
        // from the source's catalog. The row values mix quotes, NULLs, a negative fraction, 1e300
        // and a date with time.
        db.ejecutar(QStringLiteral("CREATE TABLE Z_EXTRA (Numero int NOT NULL, Nombre varchar(20), Monto money, Fecha datetime, "
                                   "Activo bit, Tasa float, Clase char(3))"));
        db.ejecutar(QStringLiteral("INSERT INTO Z_EXTRA VALUES (1, 'Año ''bueno''', 1234.5678, '2026-03-17 10:20:30', 1, 0.1, 'AB'), "
                                   "(2, NULL, -0.01, NULL, 0, 1e300, NULL)"));
        db.ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS ADD Observacion varchar(40)"));
        db.ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Observacion = 'revisar' WHERE Codigo LIKE '1.1%'"));
    }
    QStringList dichos;
    traslado::Traslado t(demo(), servidor_->cadena());
    // Messages are collected; the checks below expect both the new table and the new column to be
    // named in them.
    t.alInformar = [&](const QString& s) { dichos << s; };
    ASSERT_TRUE(t.ejecutar()) << t.error().toStdString();
    EXPECT_TRUE(todasIguales(t));
    EXPECT_TRUE(dichos.join(u'\n').contains(QStringLiteral("Z_EXTRA"))) << dichos.join(u'\n').toStdString();
    EXPECT_TRUE(dichos.join(u'\n').contains(QStringLiteral("MA_CUENTAS.Observacion")));
    // A money column arrives on the server as numeric, and the doubled quotes in 'Año ''bueno'''
    // come back as one quote each.
    EXPECT_EQ(valor(servidor_->cadena(), QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = "
                                                        "'z_extra' AND column_name = 'monto'")),
              QStringLiteral("numeric"));
    EXPECT_EQ(valor(servidor_->cadena(), QStringLiteral("SELECT Nombre FROM Z_EXTRA WHERE Numero = 1")), QStringLiteral("Año 'bueno'"));
}

TEST_F(Traslado, EnElServidorLasIdentidadesSiguenDespuesDeLoCopiado) {
    if (!conServidor()) GTEST_SKIP() << servidor_->motivoOmision().toStdString();
    traslado::Traslado t(demo(), servidor_->cadena());
    ASSERT_TRUE(t.ejecutar()) << t.error().toStdString();
    // MAX(ID) after the copy: a row inserted without an ID must get exactly that value plus one.
    // For example, 120 copied rows with IDs up to 120 make the next ID 121.
    const QString maximo = valor(servidor_->cadena(), QStringLiteral("SELECT MAX(ID) FROM MV_ASIENTOS"));
    ado::Connection cn;
    cn.Open(servidor_->cadena());
    cn.Execute(QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA, "
                              "CUENTA, [DEBE-HABER], Importe) VALUES (2026, 7, 99, 'CO', 1, '20260701', '1.1.01.01', 'D', 1)"));
    EXPECT_EQ(valor(servidor_->cadena(), QStringLiteral("SELECT MAX(ID) FROM MV_ASIENTOS")),
              QString::number(maximo.toLongLong() + 1));
}

TEST_F(Traslado, ConApuntarElGrupoYLosPuntosDeVentaVanConLaEmpresa) {
    QTemporaryDir nuevo;
    QString error;
    // The group database and point of sale 1's database exist beside DEMO. Points of sale 2 and 3
    // have none.
    ASSERT_TRUE(empresa::crearBaseDestino(dir_.filePath(QStringLiteral("EMPRESA_GRUPO.db")), &error));
    ASSERT_TRUE(empresa::crearBaseDestino(dir_.filePath(QStringLiteral("EMPRESA_PV01.db")), &error));
    {
        BaseSqlite db(dir_.filePath(QStringLiteral("DEMO.db")), BaseSqlite::Escritura);
        // GRP_Server and every point of sale's server are pointed at this folder. 'sqlite:'
        // becomes 'sqlite:<folder>', so PV01's server reads "PV01/sqlite:<folder>".
        db.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'sqlite:%1' WHERE CLAVE = 'GRP_Server'").arg(dir_.path()));
        db.ejecutar(QStringLiteral("UPDATE V_TA_TPV SET Server = REPLACE(Server, 'sqlite:', 'sqlite:%1')").arg(dir_.path()));
        BaseSqlite pv(dir_.filePath(QStringLiteral("EMPRESA_PV01.db")), BaseSqlite::Escritura);
        // An account that exists only in PV01, used below to show PV01's own data moved with it.
        pv.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('9.9', 'del punto de venta')"));
    }
    traslado::Traslado t(demo(), cadenaArchivo(nuevo, "DEMO"));
    ASSERT_TRUE(t.ejecutar()) << t.error().toStdString();

    // Copies each linked database the company names into the company's new place. Results come
    // back in order: the group, then points of sale 1 to 3.
    const std::vector<traslado::Vinculada> otras =
        traslado::trasladarVinculadas(demo(), cadenaArchivo(nuevo, "DEMO"), {}, {}, {}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(otras.size(), 4u);  // the group and three points of sale
    EXPECT_TRUE(otras[0].hecha) << otras[0].error.toStdString();
    EXPECT_TRUE(otras[1].hecha) << otras[1].error.toStdString();
    // Points of sale 2 and 3 have no database yet: they keep their place, and say why.
    EXPECT_FALSE(otras[2].hecha);
    EXPECT_TRUE(otras[2].error.contains(QStringLiteral("EMPRESA_PV02"))) << otras[2].error.toStdString();
    // The target connection string written for PV01 must not carry "Pwd=PV01".
    EXPECT_FALSE(otras[1].destino.contains(QStringLiteral("Pwd=PV01")));

    BaseSqlite pv(nuevo.filePath(QStringLiteral("EMPRESA_PV01.db")));
    EXPECT_EQ(pv.valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '9.9'")), QStringLiteral("del punto de venta"));
    BaseSqlite copia(nuevo.filePath(QStringLiteral("DEMO.db")));
    // In the copied company GRP_Server now names the new folder. In V_TA_TPV only PV01, the one
    // that moved, points there; PV02 and PV03 keep the old folder.
    EXPECT_EQ(copia.valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Server'")),
              QStringLiteral("sqlite:") + nuevo.path());
    EXPECT_EQ(copia.filas(QStringLiteral("SELECT Server, DBName FROM V_TA_TPV ORDER BY CODIGO")),
              (QList<QStringList>{{QStringLiteral("PV01/sqlite:") + nuevo.path(), QStringLiteral("EMPRESA_PV01")},
                                  {QStringLiteral("PV02/sqlite:") + dir_.path(), QStringLiteral("EMPRESA_PV02")},
                                  {QStringLiteral("PV03/sqlite:") + dir_.path(), QStringLiteral("EMPRESA_PV03")}}));
}

}  // namespace
