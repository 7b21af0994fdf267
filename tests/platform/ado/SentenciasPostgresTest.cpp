// Statements run again and again on PostgreSQL: a translation kept for the skeleton of
// a statement gives the text the statement itself would give, kept translations and
// prepared statements follow the schema (this connection's changes, its rollbacks,
// another connection's changes), and values bound mean what the literals meant.
#include "BaseDePrueba.h"
#include "BasePostgres.h"

#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/dialecto/ValoresSentencia.h"

#include <gtest/gtest.h>

using prueba::BasePostgres;
using prueba::consultar;

namespace {

// ---- the skeleton's translation, values written back ----

const ado::EsquemaFechas& esquema() {
    static const ado::EsquemaFechas e = [] {
        ado::EsquemaFechas r;
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Codigo"), false, true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Descripcion"), false, true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Alta"), true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Titulo"), false, false, true);
        r.agregar(QStringLiteral("CUENTAS"), QStringLiteral("Nivel"), false);
        return r;
    }();
    return e;
}

QString aPostgres(const QString& sql) {
    return ado::traducirTsql(sql, [] { return &esquema(); }, ado::DestinoSql::PostgreSql);
}

TEST(EsqueletoPostgres, DaElTextoDeLaSentencia) {
    const char* const casos[] = {
        "SELECT * FROM CUENTAS WHERE Codigo = '1.1.04.01'",
        // Trailing blanks of a compared text go, on either side; assigned ones stay.
        "SELECT Codigo FROM CUENTAS WHERE Descripcion = 'IVA  ' OR 'caja ' = Descripcion",
        "UPDATE CUENTAS SET Descripcion = 'Ventas  ' WHERE Codigo = '4.1 '",
        "INSERT INTO CUENTAS (Codigo, Descripcion, Titulo) VALUES ('5.1', 'O''Higgins ', 1)",
        "SELECT 'ñandú' AS x, Codigo FROM CUENTAS WHERE Descripcion LIKE 'Ñand%' AND Nivel = 3 AND Titulo = 0",
        "SELECT Codigo FROM CUENTAS WHERE ISNULL(Descripcion, '') = N'Débito' AND CHARINDEX('IVA', Descripcion) > 0",
        "SELECT Codigo FROM CUENTAS WHERE Alta >= '01/03/2024' AND Codigo IN ('1', '2 ', '3') ORDER BY Codigo",
        "DELETE CUENTAS WHERE Codigo + '-' + Descripcion = '1-Caja'",
    };
    for (const char* c : casos) {
        const QString sql = QString::fromUtf8(c);
        const std::optional<ado::SentenciaSinValores> s = ado::separarValores(sql);
        ASSERT_TRUE(s) << c;
        const ado::SentenciaConParametros t = ado::marcasAParametros(aPostgres(s->esqueleto));
        EXPECT_EQ(ado::conValoresEscritos(t, s->valores).toStdString(), aPostgres(sql).toStdString()) << c;
        EXPECT_EQ(t.texto.count('?'), static_cast<qsizetype>(t.orden.size())) << c;
    }
}

// ---- on the server ----

class SentenciasEnPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        if (BasePostgres::textoServidor().isEmpty()) GTEST_SKIP() << "PRUEBA_ODBC_POSTGRES is not set";
        base_ = std::make_unique<BasePostgres>();
        ASSERT_TRUE(base_->motivoOmision().isEmpty()) << base_->motivoOmision().toStdString();
        cn.setCursorLocation(ado::adUseClient);
        cn.Open(base_->cadena());
        for (const char* s : {
                 "CREATE TABLE CUENTAS (Codigo varchar(20) NOT NULL PRIMARY KEY, Descripcion varchar(60), Nivel int, "
                 "Activa int, Saldo money, Alta datetime)",
                 "INSERT INTO CUENTAS VALUES ('1.1.01', 'Caja', 3, 1, 10.25, '15/03/2024'), "
                 "('1.1.02', 'O''Higgins', 3, 0, -2.5, NULL), ('2', 'IVA Débito', 1, 1, 0, '01/04/2024')",
             }) {
            cn.Execute(QString::fromUtf8(s));
        }
    }
    QStringList filas(const QString& sql) { return consultar(cn, sql); }

    std::unique_ptr<BasePostgres> base_;
    ado::Connection cn;
};

TEST_F(SentenciasEnPostgres, LosValoresEnlazadosSignificanLoMismo) {
    const struct {
        const char* sql;
        QStringList esperado;
    } casos[] = {
        {"SELECT Codigo FROM CUENTAS WHERE Codigo = '1.1.01'", {"1.1.01"}},
        {"SELECT Codigo FROM CUENTAS WHERE Codigo = '1.1.02'", {"1.1.02"}},  // the same statement, another value
        {"SELECT Codigo FROM CUENTAS WHERE Descripcion = 'o''higgins  '", {"1.1.02"}},
        {"SELECT Codigo FROM CUENTAS WHERE Nivel = '3' AND Saldo > '0' ORDER BY Codigo", {"1.1.01"}},
        {"SELECT Codigo FROM CUENTAS WHERE Descripcion LIKE 'iva d%'", {"2"}},
        {"SELECT Codigo FROM CUENTAS WHERE Codigo IN ('2', '1.1.01') ORDER BY Codigo", {"1.1.01", "2"}},
        {"SELECT Codigo FROM CUENTAS WHERE Alta = '01/04/2024'", {"2"}},
        // Both sides values: the server cannot tell their kind when they are bound.
        {"SELECT COUNT(*) FROM CUENTAS WHERE 'x' = 'x'", {"3"}},
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {  // the second time from what was kept
        for (const auto& c : casos) EXPECT_EQ(filas(QString::fromUtf8(c.sql)), c.esperado) << c.sql;
    }
}

TEST_F(SentenciasEnPostgres, LaTraduccionSigueLosCambiosDeEstaConexion) {
    // A number meeting a bit column is written as a truth value: the rewrite reads the schema.
    const QString activas = QStringLiteral("SELECT Codigo FROM CUENTAS WHERE Activa = 1 AND Codigo <> '1.1.01'");
    ASSERT_EQ(filas(activas), QStringList{"2"});
    cn.Execute(QStringLiteral("ALTER TABLE CUENTAS DROP COLUMN Activa"));
    cn.Execute(QStringLiteral("ALTER TABLE CUENTAS ADD Activa bit CONSTRAINT DF_Activa DEFAULT 1"));
    EXPECT_EQ(filas(activas), (QStringList{"1.1.02", "2"}));

    // A rollback takes the change back, and the translation with it.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("ALTER TABLE CUENTAS DROP COLUMN Activa"));
    cn.Execute(QStringLiteral("ALTER TABLE CUENTAS ADD Activa int"));
    cn.Execute(QStringLiteral("UPDATE CUENTAS SET Activa = 1 WHERE Codigo = '2'"));
    EXPECT_EQ(filas(activas), QStringList{"2"});
    cn.RollbackTrans();
    EXPECT_EQ(filas(activas), (QStringList{"1.1.02", "2"}));
}

TEST_F(SentenciasEnPostgres, OtraConexionCambiaLaTablaDeUnaSentenciaGuardada) {
    const QString todo = QStringLiteral("SELECT * FROM CUENTAS WHERE Codigo = '1.1.01'");
    ado::Recordset antes;
    antes.Open(todo, cn);
    ASSERT_EQ(antes.Fields().Count(), 6);
    ado::Connection otra;
    otra.Open(base_->cadena());
    otra.Execute(QStringLiteral("ALTER TABLE CUENTAS ADD Clase varchar(10) CONSTRAINT DF_Clase DEFAULT 'A'"));
    otra.Close();
    ado::Recordset despues;
    despues.Open(todo, cn);
    ASSERT_EQ(despues.Fields().Count(), 7);
    EXPECT_EQ(despues.Fields()["Clase"].Value().aTexto(), QStringLiteral("A"));
    ASSERT_EQ(filas(todo).size(), 1);  // kept again

    // The same inside a transaction begun by a statement's text, which goes on after it.
    otra.Open(base_->cadena());
    otra.Execute(QStringLiteral("ALTER TABLE CUENTAS ADD Grupo int"));
    otra.Close();
    cn.Execute(QStringLiteral("BEGIN TRANSACTION"));
    ado::Recordset dentro;
    dentro.Open(todo, cn);
    EXPECT_EQ(dentro.Fields().Count(), 8);
    cn.Execute(QStringLiteral("UPDATE CUENTAS SET Nivel = 4 WHERE Codigo = '2'"));
    cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(filas(QStringLiteral("SELECT Nivel FROM CUENTAS WHERE Codigo = '2'")), QStringList{"4"});
}

TEST_F(SentenciasEnPostgres, LaSentenciaGuardadaSigueSiendoActualizable) {
    // The second opening takes the columns (base table, key) from the kept statement;
    // the last two run in a transaction, where statements are kept another way.
    const char* const nuevas[] = {"Caja chica", "Caja grande", "Caja mediana", "Caja fuerte"};
    for (const char* nueva : nuevas) {
        const bool enTransaccion = nueva == nuevas[2] || nueva == nuevas[3];
        if (enTransaccion) cn.BeginTrans();
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM CUENTAS WHERE Codigo = '1.1.01'"), cn, ado::adOpenKeyset,
                ado::adLockOptimistic);
        ASSERT_FALSE(rs.adoEOF());
        rs.Fields()["Descripcion"] = QString::fromUtf8(nueva);
        rs.Update();
        EXPECT_EQ(filas(QStringLiteral("SELECT Descripcion FROM CUENTAS WHERE Nivel = 3 ORDER BY Codigo")),
                  (QStringList{QString::fromUtf8(nueva), "O'Higgins"}));
        if (enTransaccion) cn.CommitTrans();
    }
}

TEST_F(SentenciasEnPostgres, LaEsperaVencidaSeInformaUnaVez) {
    // Outside a transaction and in one, where the statement is kept another way; the
    // transaction goes on after it.
    for (const bool enTransaccion : {false, true}) {
        if (enTransaccion) cn.BeginTrans();
        cn.setCommandTimeout(1);
        const int numero = prueba::numeroDeError(
            [&] { filas(QStringLiteral("SELECT pg_sleep(5), Codigo FROM CUENTAS WHERE Codigo = '2'")); });
        EXPECT_EQ(numero, base::errores::NoEspecificado);
        ASSERT_GE(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors().Item(0).SQLState(), QStringLiteral("HYT00"));
        cn.setCommandTimeout(30);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CUENTAS WHERE Codigo <> 'x'")), QStringList{"3"});
        if (enTransaccion) cn.CommitTrans();
    }
}

// ---- row changes on the kept road ----

// What a change leaves: the count it gives and every row of the table.
struct Efecto {
    long afectados = -2;
    QStringList filas;
    bool operator==(const Efecto&) const = default;
};

class CambiosEnPostgres : public SentenciasEnPostgres {
protected:
    void SetUp() override {
        SentenciasEnPostgres::SetUp();
        if (IsSkipped()) return;
        cn.Execute(QStringLiteral("ALTER TABLE CUENTAS ADD Marca bit"));
    }
    void restaurar() {
        cn.Execute(QStringLiteral("DELETE FROM CUENTAS"));
        cn.Execute(QString::fromUtf8("INSERT INTO CUENTAS VALUES ('1.1.01', 'Caja', 3, 1, 10.25, '15/03/2024', 1), "
                                     "('1.1.02', 'O''Higgins', 3, 0, -2.5, NULL, 0), ('2', 'IVA Débito', 1, 1, 0, "
                                     "'01/04/2024', NULL)"));
    }
    Efecto efecto(const QString& sql) {
        Efecto e;
        cn.Execute(sql, &e.afectados);
        e.filas = filas(QStringLiteral("SELECT * FROM CUENTAS ORDER BY Codigo"));
        return e;
    }
    // A statement begun by a statement's text runs every statement written out.
    Efecto efectoEscrito(const QString& sql) {
        restaurar();
        cn.Execute(QStringLiteral("BEGIN TRANSACTION"));
        Efecto e = efecto(sql);
        cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
        return e;
    }
    // The server's own list of what this connection keeps prepared: by the driver
    // ("INSERT ...") or by a statement of its own ("...PREPARE x AS INSERT ...").
    int guardadasCon(const QString& inicio, bool porNombre = false) {
        const QString patron = porNombre ? QStringLiteral("%PREPARE % AS ") + inicio : inicio;
        return filas(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%1%'").arg(patron))
            .value(0)
            .toInt();
    }
};

TEST_F(CambiosEnPostgres, DejanLoMismoQueLaSentenciaEscrita) {
    const char* const casos[] = {
        "UPDATE CUENTAS SET Descripcion = 'Caja  chica ' WHERE Codigo = '1.1.01  '",
        "UPDATE CUENTAS SET Nivel = '4', Saldo = '12.5', Marca = '1' WHERE Descripcion = 'caja'",
        "UPDATE CUENTAS SET Marca = 0, Activa = 0 WHERE Descripcion LIKE 'o''h%'",
        "UPDATE CUENTAS SET Alta = NULL WHERE Codigo = 'no está'",
        "INSERT INTO CUENTAS (Codigo, Descripcion, Nivel, Activa, Saldo, Alta, Marca) "
        "VALUES ('3', 'Ñandú O''Brien ', '2', 1, 3.75, '20/05/2024', 1)",
        "INSERT INTO CUENTAS (Codigo, Descripcion, Marca) VALUES ('', '', 0)",
        "DELETE CUENTAS WHERE Codigo IN ('1.1.01', '2')",
        "DELETE FROM CUENTAS WHERE Descripcion = 'nada' OR Codigo = '1.1.02 '",
    };
    for (const char* c : casos) {
        const QString sql = QString::fromUtf8(c);
        const Efecto escrito = efectoEscrito(sql);
        ASSERT_GE(escrito.afectados, 0) << c;
        // Twice: the second run takes its values to the statement kept by the first;
        // on its own and in a transaction, where statements are kept another way.
        for (const bool enTransaccion : {false, true}) {
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                restaurar();
                if (enTransaccion) cn.BeginTrans();
                Efecto e = efecto(sql);
                if (enTransaccion) cn.CommitTrans();
                e.filas = filas(QStringLiteral("SELECT * FROM CUENTAS ORDER BY Codigo"));
                EXPECT_EQ(e, escrito) << c << " (" << enTransaccion << vuelta << ")\n"
                                      << escrito.filas.join(u'\n').toStdString();
            }
        }
    }
    for (const char* inicio : {"UPDATE", "INSERT", "DELETE"}) {
        EXPECT_GE(guardadasCon(QLatin1String(inicio)), 2) << inicio;
        EXPECT_GE(guardadasCon(QLatin1String(inicio), true), 2) << inicio;
    }
}

TEST_F(CambiosEnPostgres, LasQueSalenDeLaMemoriaSeLiberanEnElServidor) {
    // Numbers stay in a statement's text: each is a statement of its own, kept from
    // its second run.
    cn.BeginTrans();
    for (int i = 0; i < 100; ++i) {
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            long n = -1;
            cn.Execute(QStringLiteral("UPDATE CUENTAS SET Nivel = %1 WHERE Codigo = '2'").arg(i), &n);
            ASSERT_EQ(n, 1) << i;
        }
    }
    cn.CommitTrans();
    const int guardadas = guardadasCon(QStringLiteral("UPDATE"), true);
    EXPECT_GE(guardadas, 30);
    EXPECT_LE(guardadas, 70);
    EXPECT_EQ(filas(QStringLiteral("SELECT Nivel FROM CUENTAS WHERE Codigo = '2'")), QStringList{"99"});
}

TEST_F(CambiosEnPostgres, UnaSentenciaEnviadaUnaVezNoSeGuarda) {
    for (const bool enTransaccion : {false, true}) {
        if (enTransaccion) cn.BeginTrans();
        for (int i = 0; i < 5; ++i) {
            cn.Execute(QStringLiteral("UPDATE CUENTAS SET Nivel = %1 WHERE Codigo = 'x'").arg(enTransaccion ? 10 + i : i));
        }
        if (enTransaccion) cn.CommitTrans();
    }
    EXPECT_EQ(guardadasCon(QStringLiteral("UPDATE")), 0);
    EXPECT_EQ(guardadasCon(QStringLiteral("UPDATE"), true), 0);
}

TEST_F(CambiosEnPostgres, UnoQueFallaDejaSeguirLaTransaccion) {
    const QString repetida = QStringLiteral("INSERT INTO CUENTAS (Codigo, Descripcion) VALUES ('1.1.01', 'Otra caja')");
    const QString larga = QStringLiteral("UPDATE CUENTAS SET Codigo = '%1' WHERE Codigo = '2'").arg(QString(21, u'9'));
    const QString sinCodigo = QStringLiteral("UPDATE CUENTAS SET Codigo = NULL WHERE Descripcion = 'o''higgins'");
    // The messages the statements give written out, each in a block of its own.
    std::vector<std::pair<int, QString>> esperados;
    for (const QString& sql : {repetida, larga, sinCodigo}) {
        cn.Execute(QStringLiteral("BEGIN TRANSACTION"));
        const int numero = prueba::numeroDeError([&] { cn.Execute(sql); });
        ASSERT_NE(numero, 0) << sql.toStdString();
        ASSERT_GE(cn.Errors().Count(), 1);
        esperados.emplace_back(numero, cn.Errors().Item(0).Description());
        cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    }
    EXPECT_TRUE(esperados[0].second.contains(QLatin1String("duplicate key"))) << esperados[0].second.toStdString();

    cn.BeginTrans();
    long n = -1;
    cn.Execute(QStringLiteral("UPDATE CUENTAS SET Descripcion = 'Caja chica' WHERE Codigo = '1.1.01'"), &n);
    EXPECT_EQ(n, 1);
    std::size_t k = 0;
    for (const QString& sql : {repetida, larga, sinCodigo}) {
        for (int vuelta = 0; vuelta < 2; ++vuelta) {  // the second time on a kept statement
            const int numero = prueba::numeroDeError([&] { cn.Execute(sql); });
            EXPECT_EQ(numero, esperados[k].first) << sql.toStdString();
            ASSERT_GE(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors().Item(0).Description(), esperados[k].second);
        }
        ++k;
    }
    cn.Execute(QStringLiteral("INSERT INTO CUENTAS (Codigo, Descripcion) VALUES ('3', 'Bancos')"), &n);
    EXPECT_EQ(n, 1);
    cn.CommitTrans();
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Descripcion FROM CUENTAS ORDER BY Codigo")),
              (QStringList{"1.1.01|Caja chica", "1.1.02|O'Higgins", "2|IVA Débito", "3|Bancos"}));
    EXPECT_GE(guardadasCon(QStringLiteral("INSERT"), true), 1);

    // A rollback takes back what the kept statements did.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("DELETE FROM CUENTAS WHERE Codigo = '3'"), &n);
    EXPECT_EQ(n, 1);
    cn.RollbackTrans();
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CUENTAS WHERE Codigo <> 'x'")), QStringList{"4"});
}

}  // namespace
