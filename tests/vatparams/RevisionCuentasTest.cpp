// The health check of the parameter accounts on the demo company: which records give
// which problems, the chapter read from the chart, and a chart that cannot be read.
#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "vatparams/RevisionCuentas.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using vatparams::ProblemaCuenta;
using vatparams::RevisionCuentas;
using Tipo = ProblemaCuenta::Tipo;

namespace {

// Same setup as the record tests, minus the INI folder variable: it builds the demo company and
// opens the shared connection on it.
class RevisionCuentasDemo : public EntornoPrograma {
protected:
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(archivo(), &error)) << error.toStdString();
        data::DB_Dll& db = data::DB_Dll::compartido();
        db.gServidor = QStringLiteral("sqlite:") + dir_.path();
        db.gDBName = QStringLiteral("EMPRESA_DEMO");
        db.gUsuario = QStringLiteral("ADMIN");
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
    }
    QString archivo() const { return dir_.filePath(QStringLiteral("EMPRESA_DEMO.db")); }
    BaseSqlite empresa() const { return BaseSqlite(archivo(), BaseSqlite::Escritura); }
    // Reads the stored parameter row. Every case mutates its own fresh copy, so the cases do not
    // affect one another.
    vatparams::RegistroParametros demo() const {
        return vatparams::HistorialParametros::leerRegistro(QStringLiteral("Ta_Parfisca"));
    }

    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;  // any message fails the test: the check shows none
};

using Esperado = std::vector<std::pair<const char*, Tipo>>;

// Reduces each problem to its column and type, in the order `revisar` returns them. The
// expectations can then be compared without the message text.
std::vector<std::pair<QString, Tipo>> resumen(const std::vector<ProblemaCuenta>& problemas) {
    std::vector<std::pair<QString, Tipo>> r;
    for (const ProblemaCuenta& p : problemas) r.emplace_back(p.columna, p.tipo);
    return r;
}

// Each case changes a copy of the demo record and lists the expected problems in order. Order
// matters, because the vectors are compared whole.
TEST_F(RevisionCuentasDemo, EachRecordGivesItsProblems) {
    using R = vatparams::RegistroParametros;
    const struct {
        const char* caso;
        std::function<void(R&)> cambiar;
        Esperado esperado;
    } casos[] = {
        {"complete", [](R&) {}, {}},
        {"one heading", [](R& r) { r["CFI_IVARI1"] = QStringLiteral("1.1.04"); }, {{"CFI_IVARI1", Tipo::Titulo}}},
        {"one missing", [](R& r) { r["PG_RETIVA"] = QStringLiteral("9.9.99"); }, {{"PG_RETIVA", Tipo::Inexistente}}},
        {"one retired", [](R& r) { r["DFI_IVARNI"] = QStringLiteral("2.1.04.20"); }, {{"DFI_IVARNI", Tipo::DadaDeBaja}}},
        // IVA crédito and débito swapped: each in the other's chapter.
        {"swapped pair",
         [](R& r) { std::swap(r["CFI_IVARI"], r["DFI_IVARI"]); },
         {{"CFI_IVARI", Tipo::Capitulo}, {"DFI_IVARI", Tipo::Capitulo}}},
        // A retention suffered also used as the one practised: both say so, and the
        // practised one is an asset.
        {"one account in two roles",
         [](R& r) { r["PG_RETIB"] = r["CB_RETIVA"]; },
         {{"PG_RETIB", Tipo::Repetida}, {"PG_RETIB", Tipo::Capitulo}, {"CB_RETIVA", Tipo::Repetida}}},
        // The earlier version's columns may stay empty; the others may not.
        {"empty",
         [](R& r) {
             // A current column left empty is reported as Vacia.
             r["C_CFI_CTACPRA"] = QString();
             // An earlier-version column left empty produces no problem.
             r["CFI_IVARI3"] = QString();
             // A column removed from the record altogether produces no problem either, unlike one
             // that is present but empty.
             r.remove("DFI_IVACF");
         },
         {{"C_CFI_CTACPRA", Tipo::Vacia}}},
        {"a code with blanks and lower case", [](R& r) { r["PG_RETGAN"] = QStringLiteral("  2.1.04.13 "); }, {}},
    };
    for (const auto& c : casos) {
        // Labels any failure with the case name, since all the cases run inside one test.
        SCOPED_TRACE(c.caso);
        R registro = demo();
        c.cambiar(registro);
        std::vector<std::pair<QString, Tipo>> esperado;
        // Converts the `const char*` column names to `QString` so the pairs match the type that
        // `resumen` returns.
        for (const auto& [columna, tipo] : c.esperado) esperado.emplace_back(QLatin1String(columna), tipo);
        // A new `RevisionCuentas` per case, so nothing from one case's chart reading carries over.
        const std::vector<ProblemaCuenta> problemas = RevisionCuentas().revisar(registro);
        EXPECT_EQ(resumen(problemas), esperado);
    }
}

TEST_F(RevisionCuentasDemo, ErrorsAreTheProblemsThatBreakTheEntriesAndTheTextSaysWhich) {
    vatparams::RegistroParametros r = demo();
    // Three changes at once: a heading in an IVA column, crédito and débito on the same account,
    // and an empty sales account.
    r["CFI_IVARI1"] = QStringLiteral("1.1.04");
    r["DFI_IVARI"] = r["CFI_IVARI"];
    r["V_DFI_CTAVTA"] = QString();
    const std::vector<ProblemaCuenta> problemas = RevisionCuentas().revisar(r);
    QStringList lineas;
    for (const ProblemaCuenta& p : problemas) lineas << RevisionCuentas::linea(p);
    // Lines come in the order that `revisar` returned the problems, not sorted by severity, so the
    // one Error is second.
    EXPECT_EQ(lineas,
              QStringList({
                  "Aviso  CFI_IVARI (Compras - Cuenta de IVA, solapa Asientos Modelo Compras): La cuenta 1.1.04.01 "
                  "también está en «Ventas - Cuenta de IVA»: el IVA crédito fiscal y el IVA débito fiscal van a cuentas "
                  "distintas",
                  "Error  CFI_IVARI1 (Compras - Cuenta de IVA (Adicional 1), solapa Asientos Modelo Compras): La cuenta "
                  "1.1.04 es un título y no recibe imputaciones",
                  "Aviso  V_DFI_CTAVTA (Ventas - Cuenta de Ventas a Imputar por Omisión, solapa Asientos Modelo Ventas): "
                  "No tiene cuenta",
                  "Aviso  DFI_IVARI (Ventas - Cuenta de IVA, solapa Asientos Modelo Ventas): La cuenta 1.1.04.01 "
                  "también está en «Compras - Cuenta de IVA»: el IVA crédito fiscal y el IVA débito fiscal van a cuentas "
                  "distintas",
                  "Aviso  DFI_IVARI (Ventas - Cuenta de IVA, solapa Asientos Modelo Ventas): La cuenta 1.1.04.01 es del "
                  "Activo; para este concepto se espera una cuenta del Pasivo",
              }))
        << lineas.join(u'\n').toStdString();
    std::vector<bool> errores;
    for (const ProblemaCuenta& p : problemas) errores.push_back(p.esError());
    // Of the five problems, only the heading counts as an error; duplicates, wrong chapter and
    // empty fields are warnings.
    EXPECT_EQ(errores, std::vector<bool>({false, true, false, false, false}));
}

TEST_F(RevisionCuentasDemo, TheChapterIsWhatTheChartCallsIt) {
    vatparams::RegistroParametros r = demo();
    std::swap(r["CFI_IVARI"], r["DFI_IVARI"]);
    // Chapter 2 no longer says it is the liabilities: only the asset in the liability's
    // role is warned about.
    empresa().ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'OBLIGACIONES' WHERE Codigo = '2'"));
    EXPECT_EQ(resumen(RevisionCuentas().revisar(r)), (std::vector<std::pair<QString, Tipo>>{{"DFI_IVARI", Tipo::Capitulo}}));
}

TEST_F(RevisionCuentasDemo, AChartWithoutRetirementsStillChecksHeadings) {
    empresa().ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS DROP COLUMN DADA_DE_BAJA"));
    vatparams::RegistroParametros r = demo();
    r["DFI_IVARNI"] = QStringLiteral("2.1.04.20");  // retired, but the chart no longer says so
    r["CFI_IVARI1"] = QStringLiteral("1.1.04");
    EXPECT_EQ(resumen(RevisionCuentas().revisar(r)),
              (std::vector<std::pair<QString, Tipo>>{{"CFI_IVARI1", Tipo::Titulo}}));
}

TEST_F(RevisionCuentasDemo, AChartThatCannotBeReadIsAFailureNotAMissingAccount) {
    const vatparams::RegistroParametros r = demo();
    // The chart table is renamed after the record has been read. `revisar` must then throw
    // `ErrorEjecucion` instead of reporting every account as Inexistente.
    empresa().ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_VIEJA"));
    EXPECT_THROW(RevisionCuentas().revisar(r), base::ErrorEjecucion);
}

// A plain test with no fixture or database: `relacionadas` and `esDeVersionAnterior` are called as
// static functions.
TEST(RevisionCuentasColumnas, PartnersAndChaptersOfTheRoles) {
    // The column itself comes first, followed by its partners. A column with no partners, such as
    // C_CFI_CTACPRA, gives only itself.
    EXPECT_EQ(RevisionCuentas::relacionadas(QStringLiteral("PG_RETIVA")),
              QStringList({"PG_RETIVA", "CB_RETIVA", "CB_RETIB", "CB_RETGAN"}));
    EXPECT_EQ(RevisionCuentas::relacionadas(QStringLiteral("C_CFI_CTACPRA")), QStringList({"C_CFI_CTACPRA"}));
    EXPECT_TRUE(RevisionCuentas::relacionadas(QStringLiteral("DFI_IVARI")).contains(QStringLiteral("CFI_IVARI2")));
    // A column on the first tabs and on "Version Anterior" is no earlier-version column.
    EXPECT_FALSE(RevisionCuentas::esDeVersionAnterior(QStringLiteral("CFI_IVARI")));
    // CFI_IVARI4 counts as an earlier-version column, unlike CFI_IVARI.
    EXPECT_TRUE(RevisionCuentas::esDeVersionAnterior(QStringLiteral("CFI_IVARI4")));
}

}  // namespace
