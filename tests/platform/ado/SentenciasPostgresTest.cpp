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
    // The second opening takes the columns (base table, key) from the kept statement.
    for (const char* nueva : {"Caja chica", "Caja grande"}) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM CUENTAS WHERE Codigo = '1.1.01'"), cn, ado::adOpenKeyset,
                ado::adLockOptimistic);
        ASSERT_FALSE(rs.adoEOF());
        rs.Fields()["Descripcion"] = QString::fromUtf8(nueva);
        rs.Update();
        EXPECT_EQ(filas(QStringLiteral("SELECT Descripcion FROM CUENTAS WHERE Nivel = 3 ORDER BY Codigo")),
                  (QStringList{QString::fromUtf8(nueva), "O'Higgins"}));
    }
}

TEST_F(SentenciasEnPostgres, LaEsperaVencidaSeInformaUnaVez) {
    cn.setCommandTimeout(1);
    const int numero = prueba::numeroDeError([&] { filas(QStringLiteral("SELECT pg_sleep(5) WHERE 'a' = 'a'")); });
    EXPECT_EQ(numero, base::errores::NoEspecificado);
    ASSERT_GE(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors().Item(0).SQLState(), QStringLiteral("HYT00"));
    cn.setCommandTimeout(30);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CUENTAS WHERE Codigo <> 'x'")), QStringList{"3"});
}

}  // namespace
