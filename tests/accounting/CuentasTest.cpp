// Accounts and fixed assets: postable accounts, an account's name and flags, its
// additional data, and the next free codes of fixed assets and of their changes.
#include "EntornoAsiento.h"

#include "data/DB_Dll.h"

namespace {

using accounting::Lbc_Asiento;
using base::Variante;

TEST_F(EntornoAsiento, CuentaImputable) {
    Lbc_Asiento a = asiento();
    const struct {
        QString cuenta;
        bool esperado;
    } casos[] = {
        {"1.1.04.01", true},                          // active, takes postings
        {" 1.1.04.01  ", true},                       // typed with blanks
        {QStringLiteral("1.1.04.01") + QChar(0), true},  // a NUL from a fixed-width field
        {"1.1.04", false},                            // heading
        {"1.1.04.23", false},                         // retired
        {"9.9.99.99", false},                         // not in the chart
        {"", false},
        {"1.1.04.01' OR '1'='1", false},              // a quoted literal, not SQL
    };
    for (const auto& c : casos) EXPECT_EQ(a.CuentaImputable(c.cuenta), c.esperado) << c.cuenta.toStdString();
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, ExisteCuentas) {
    Lbc_Asiento a = asiento();
    Variante tipo, nombre, bienes, ajuste;
    EXPECT_TRUE(a.ExisteCuentas(QStringLiteral(" 1.2.02.08 "), &tipo, &nombre, &bienes, &ajuste));
    EXPECT_EQ(QStringList({tipo.aTexto(), nombre.aTexto(), bienes.aTexto(), ajuste.aTexto()}),
              QStringList({"False", "Rodados", "True", "True"}));

    // A heading exists too; its Titulo says so.
    EXPECT_TRUE(a.ExisteCuentas(QStringLiteral("1.1.04"), &tipo));
    EXPECT_EQ(tipo.aTexto(), QStringLiteral("True"));

    // Retired or absent: false, and what the caller passed stays as it was.
    for (const char* cuenta : {"1.1.04.23", "9.9.99.99", "1' OR '1'='1"}) {
        nombre = Variante(QStringLiteral("sin tocar"));
        EXPECT_FALSE(a.ExisteCuentas(QString::fromUtf8(cuenta), nullptr, &nombre)) << cuenta;
        EXPECT_EQ(nombre.aTexto(), QStringLiteral("sin tocar")) << cuenta;
    }

    // Only the outputs passed are written.
    nombre = Variante();
    EXPECT_TRUE(a.ExisteCuentas(QStringLiteral("1.1.01.08"), nullptr, &nombre));
    EXPECT_EQ(nombre.aTexto(), QStringLiteral("Banco de Galicia c/c"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Flags left null in a chart kept by another program: a null heading flag takes
// postings, a null retired flag is not retired, and nulls are handed back as they are.
TEST_F(EntornoAsiento, CuentasConBanderasNulas) {
    ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_ANTERIOR"));
    ejecutar(QStringLiteral("CREATE TABLE MA_CUENTAS (Codigo varchar(20) COLLATE NOCASE PRIMARY KEY, Descripcion "
                            "varchar(60), CodigoOpcional varchar(20), TITULO bit, DADA_DE_BAJA bit, BIENES bit, Ajuste bit, "
                            "Confidencial bit)"));
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO, DADA_DE_BAJA) VALUES "
                            "('1.1', NULL, NULL, 0), ('1.2', 'Sin baja', 0, NULL)"));
    Lbc_Asiento a = asiento();
    EXPECT_TRUE(a.CuentaImputable(QStringLiteral("1.1")));
    EXPECT_FALSE(a.CuentaImputable(QStringLiteral("1.2")));  // DADA_DE_BAJA=0 does not hold for a null
    Variante tipo, nombre, bienes, ajuste;
    EXPECT_TRUE(a.ExisteCuentas(QStringLiteral("1.2"), &tipo, &nombre, &bienes, &ajuste));
    EXPECT_EQ(nombre.aTexto(), QStringLiteral("Sin baja"));
    EXPECT_TRUE(bienes.esNulo());
    EXPECT_TRUE(ajuste.esNulo());
    EXPECT_TRUE(a.ExisteCuentas(QStringLiteral("1.1"), &tipo, &nombre));
    EXPECT_TRUE(tipo.esNulo());
    EXPECT_TRUE(nombre.esNulo());
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, ExisteDatosAdicionales) {
    Lbc_Asiento a = asiento();
    ado::Recordset rs;
    // A recordset the caller left open is closed first and is closed on return.
    data::DB_Dll::compartido().AbrirRecordset(QStringLiteral("SELECT * FROM MA_BIENES"), rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_TRUE(a.ExisteDatosAdicionales(QStringLiteral(" 1.1.01.08"), rs));
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    for (const char* cuenta : {"1.1.01.01", "9.9.99.99", "1.1.01.08' --"}) {
        EXPECT_FALSE(a.ExisteDatosAdicionales(QString::fromUtf8(cuenta), rs)) << cuenta;
        EXPECT_EQ(rs.State(), ado::adStateClosed);
    }
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(EntornoAsiento, SiguienteBienDeUso) {
    EXPECT_EQ(asiento().UltimoIDBienDeUso(), QStringLiteral("6"));
}

TEST_F(EntornoAsiento, SiguienteBienDeUsoSinBienes) {
    ejecutar(QStringLiteral("DELETE FROM MA_BIENES"));
    Lbc_Asiento a = asiento();
    EXPECT_EQ(a.UltimoIDBienDeUso(), QStringLiteral("1"));
}

TEST_F(EntornoAsiento, SiguienteBienDeUsoDespuesDelMayor) {
    ejecutar(QStringLiteral("INSERT INTO MA_BIENES (CODIGO, Descripcion) VALUES (57, 'Galpón'), (9, 'Balanza')"));
    EXPECT_EQ(asiento().UltimoIDBienDeUso(), QStringLiteral("58"));
}

TEST_F(EntornoAsiento, SiguienteNovedadDeBien) {
    Lbc_Asiento a = asiento();
    const struct {
        const char* bien;
        const char* esperado;
    } casos[] = {
        {"1", "3"}, {" 5 ", "2"},  // with changes
        {"4", "1"},                // an asset without changes
        {"99", "1"},               // no such asset
    };
    for (const auto& c : casos) {
        EXPECT_EQ(a.UltimoIDNovedadBienDeUso(QString::fromUtf8(c.bien)), QString::fromUtf8(c.esperado)) << c.bien;
    }
    EXPECT_TRUE(ui_.mensajes().empty());
}

// A code that is not a number never reaches the statement: the failure goes to the
// run-time error dialog and leaving gives the empty text.
TEST_F(EntornoAsiento, NovedadDeBienConCodigoQueNoEsNumero) {
    Lbc_Asiento a = asiento();
    for (const char* bien : {"A1", "1; DELETE FROM MA_BIENES_novedades", ""}) {
        esperarManejarError();
        EXPECT_EQ(a.UltimoIDNovedadBienDeUso(QString::fromUtf8(bien)), QString()) << bien;
        verificarManejarError(QStringLiteral("UltimoIdNovedadBienDeUso"));
    }
    EXPECT_EQ(consultar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_novedades")), (QList<QStringList>{{"4"}}));
}

}  // namespace
