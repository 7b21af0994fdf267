// The check of the replication targets: equal, one column different, the row missing, the
// target unreachable; points of sale that do not receive the record; replicating again.
#include "DialogoModal.h"
#include "EntornoPantalla.h"

#include "vatparams/ControlDestinos.h"
#include "vatparams/Frm_ControlDestinos.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using vatparams::ControlDestinos;
using vatparams::EstadoDestino;
using Estado = EstadoDestino::Estado;

namespace {

// Whole-row query used to compare the group's copy with the company's table.
const QString kTodas = QStringLiteral("SELECT * FROM Ta_Parfisca");

}  // namespace

// Fixture in which replication is on and the group already holds a copy of the company's parameter
// row.
class Destinos : public EntornoPantalla {
protected:
    void SetUp() override {
        EntornoPantalla::SetUp();
        activarReplicacion();
        cargar();
        // The group starts with the company's record.
        ui_.responder(ui::respuesta::Aceptar);
        // Saving once copies the company's record to the group, so each test starts with the
        // targets equal.
        p().UtilOrb1_Comando(QStringLiteral("GRABAR"));
        // Drops the save's message so each test sees only the messages it causes itself.
        ui_.olvidarMensajes();
    }
    // Opens the group's file for writing, so a test can change it directly.
    BaseSqlite grupo() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA_GRUPO")), BaseSqlite::Escritura); }
    // The group's state is the last entry of the list comparar returns, after the points of sale;
    // the expectation checks that before it is returned.
    const EstadoDestino& delGrupo(const std::vector<EstadoDestino>& estados) {
        EXPECT_EQ(estados.back().tipo, EstadoDestino::Tipo::Grupo);
        return estados.back();
    }
};

TEST_F(Destinos, PointsOfSaleDoNotReceiveTheRecordAndTheGroupHoldsIt) {
    const auto estados = ControlDestinos().comparar();
    // The expected count is 3: points of sale 1 and 2, then the group.
    ASSERT_EQ(estados.size(), 3u);  // points of sale 1 and 2 (connected), then the group
    EXPECT_EQ(estados[0].nombre, QStringLiteral("Punto de venta 1 - Sucursal Centro"));
    EXPECT_EQ(estados[1].nombre, QStringLiteral("Punto de venta 2 - Sucursal Belgrano"));
    for (int i : {0, 1}) {
        EXPECT_EQ(estados[i].estado, Estado::NoRecibe);
        EXPECT_EQ(estados[i].motivo, QStringLiteral("Los puntos de venta no reciben Ta_Parfisca"));
    }
    // On failure the report from informe() is printed, showing every target's state.
    EXPECT_EQ(delGrupo(estados).estado, Estado::Igual) << ControlDestinos::informe(estados).toStdString();
    EXPECT_EQ(delGrupo(estados).base, QStringLiteral("EMPRESA_GRUPO"));
    // NoRecibe targets do not count as differing, and the only other target, the group, is Igual.
    EXPECT_FALSE(ControlDestinos::hayDistintos(estados));
    // Comparing shows no message to the user.
    EXPECT_TRUE(ui_.mensajes().empty());
}

// One way of damaging the group's copy, with the state, the reason and the per-column differences
// comparar must then report.
struct CasoDestino {
    const char* nombre;
    std::function<void(BaseSqlite&, const QString& archivoGrupo)> romper;
    Estado estado;
    const char* motivo;       // start of the reason; "" for none
    QStringList diferencias;  // "COLUMNA|empresa|destino"
};

// Lets googletest print a case by its name, since the std::function member has no readable output.
void PrintTo(const CasoDestino& c, std::ostream* os) { *os << c.nombre; }

class DestinoRoto : public Destinos, public ::testing::WithParamInterface<CasoDestino> {};

TEST_P(DestinoRoto, ShowsWhatDiffers) {
    const CasoDestino& c = GetParam();
    {
        // The damage is applied inside this block, so the group handle is closed before comparar
        // reads the file.
        BaseSqlite g = grupo();
        c.romper(g, archivo(QStringLiteral("EMPRESA_GRUPO")));
    }
    const auto estados = ControlDestinos().comparar();
    const EstadoDestino& e = delGrupo(estados);
    EXPECT_EQ(e.estado, c.estado) << ControlDestinos::informe(estados).toStdString();
    // An empty motivo in the case means the reason must be empty; otherwise it must start with
    // that text.
    if (*c.motivo) {
        EXPECT_TRUE(e.motivo.startsWith(QLatin1String(c.motivo))) << e.motivo.toStdString();
    } else {
        EXPECT_TRUE(e.motivo.isEmpty()) << e.motivo.toStdString();
    }
    QStringList diferencias;
    // Rebuilds the differences in the case's "COLUMNA|empresa|destino" form, in the order comparar
    // reports them.
    for (const auto& d : e.diferencias) diferencias << d.columna + u'|' + d.valorEmpresa + u'|' + d.valorDestino;
    EXPECT_EQ(diferencias.join(u','), c.diferencias.join(u',')) << diferencias.join(u',').toStdString();
    EXPECT_TRUE(ui_.mensajes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DestinoRoto,
    ::testing::Values(
        CasoDestino{"UnaColumna",
                    [](BaseSqlite& g, const QString&) {
                        g.ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETIVA = '9.9.99', CFI_IVARI = NULL"));
                    },
                    Estado::Distinto, "", {"CFI_IVARI|1.1.04.01|", "PG_RETIVA|2.1.04.08|9.9.99"}},
        // Null and empty, and trailing blanks, are no difference.
        CasoDestino{"NuloYBlancos",
                    [](BaseSqlite& g, const QString&) {
                        // Padding the stored code with blanks is not a difference, so the state
                        // stays Igual.
                        g.ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET CFI_IVARI = '1.1.04.01   '"));
                    },
                    Estado::Igual, "", {}},
        CasoDestino{"DosFilas",
                    [](BaseSqlite& g, const QString&) {
                        // An extra row is reported through the row counts, and no column
                        // differences are listed.
                        g.ejecutar(QStringLiteral("INSERT INTO Ta_Parfisca (CFI_IVARI) VALUES ('X')"));
                    },
                    Estado::Distinto, "El destino tiene 2 filas y la empresa 1 fila", {}},
        CasoDestino{"SinTabla",
                    [](BaseSqlite& g, const QString&) { g.ejecutar(QStringLiteral("DROP TABLE Ta_Parfisca")); },
                    Estado::Distinto, "No se pudo leer Ta_Parfisca: ", {}},
        CasoDestino{"Inalcanzable",
                    [](BaseSqlite&, const QString& archivoGrupo) { QFile::remove(archivoGrupo); },
                    Estado::Inalcanzable, "No se pudo encontrar el archivo de base de datos", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A target without the row lists every column as missing.
TEST_F(Destinos, MissingRowListsEveryColumn) {
    // With no row in the target, every column differs.
    grupo().ejecutar(QStringLiteral("DELETE FROM Ta_Parfisca"));
    const auto estados = ControlDestinos().comparar();
    const EstadoDestino& e = delGrupo(estados);
    EXPECT_EQ(e.estado, Estado::Distinto);
    EXPECT_EQ(e.motivo, QStringLiteral("El destino tiene 0 filas y la empresa 1 fila"));
    // 36 differences, one for each column of the table, the same count the layout test checks.
    ASSERT_EQ(e.diferencias.size(), 36u);
    EXPECT_EQ(e.diferencias.front().valorDestino, QStringLiteral("(sin fila)"));
    // Each difference also carries the screen's label for the column; the first is "Compras -
    // Cuenta de IVA".
    EXPECT_EQ(e.diferencias.front().campo, QStringLiteral("Compras - Cuenta de IVA"));
}

TEST_F(Destinos, UnreachableTargetSaysWhyAndIsNotReplicatedTo) {
    ASSERT_TRUE(QFile::remove(archivo(QStringLiteral("EMPRESA_GRUPO"))));
    const auto estados = ControlDestinos().comparar();
    const EstadoDestino& e = delGrupo(estados);
    EXPECT_EQ(e.estado, Estado::Inalcanzable);
    EXPECT_TRUE(e.motivo.contains(QStringLiteral("EMPRESA_GRUPO"))) << e.motivo.toStdString();
    // An unreachable target does not count as differing.
    EXPECT_FALSE(ControlDestinos::hayDistintos(estados));
    // Replicating with that state does not create the missing file.
    ControlDestinos().replicar(estados);
    EXPECT_FALSE(QFile::exists(archivo(QStringLiteral("EMPRESA_GRUPO"))));
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(Destinos, ReplicatingAgainFixesTheDifference) {
    // A changed column and an extra row, so the group differs in two ways.
    grupo().ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETIVA = '9.9.99'"));
    grupo().ejecutar(QStringLiteral("INSERT INTO Ta_Parfisca (CFI_IVARI) VALUES ('X')"));
    const ControlDestinos control;
    const auto antes = control.comparar();
    ASSERT_TRUE(ControlDestinos::hayDistintos(antes));
    // The selection built from the states holds only the group: neither all targets nor any point
    // of sale.
    const auto seleccion = ControlDestinos::distintos(antes);
    EXPECT_FALSE(seleccion.todos);
    EXPECT_TRUE(seleccion.grupo);
    EXPECT_TRUE(seleccion.puntosVenta.isEmpty());

    control.replicar(antes);
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(delGrupo(control.comparar()).estado, Estado::Igual);
    // After replicate, the group's whole table equals the company's, and the extra row is gone.
    EXPECT_EQ(grupo().filas(kTodas), empresa().filas(kTodas));
}

// The dialog from F8: the difference beneath its target, then Replicar, asked first.
TEST_F(Destinos, DialogShowsTheDifferenceAndReplicatesAgain) {
    grupo().ejecutar(QStringLiteral("UPDATE Ta_Parfisca SET PG_RETIVA = '9.9.99'"));
    QStringList visto;
    bool habilitadoDespues = true;
    QString resumenDespues;
    alMostrarse<vatparams::Frm_ControlDestinos>([&](vatparams::Frm_ControlDestinos& d) {
        // Item 2 is the group, after the two points of sale; its single child is the one differing
        // column.
        QTreeWidgetItem* g = d.lista()->topLevelItem(2);
        ASSERT_NE(g, nullptr);
        visto << g->text(0) << g->text(1);
        ASSERT_EQ(g->childCount(), 1);
        // Columns 2 to 5 of the child: the column name, the field's label, the company's value and
        // the target's value.
        for (int c = 2; c <= 5; ++c) visto << g->child(0)->text(c);
        EXPECT_TRUE(d.CmdReplicar()->isEnabled());
        // Si answers the confirmation question that Replicar asks before copying.
        ui_.responder(ui::respuesta::Si);
        d.CmdReplicar()->click();
        // Once replication has brought the group back to Igual, Replicar is disabled.
        habilitadoDespues = d.CmdReplicar()->isEnabled();
        resumenDespues = d.resumen()->text();
        // Closing the dialog lets the F8 key press return.
        d.CmdCerrar()->click();
    });
    // F8 on the screen opens the check dialog; the callback above runs while it is shown.
    QTest::keyClick(campo(0), Qt::Key_F8);

    EXPECT_EQ(visto, QStringList({"Grupo", "Distinto", "PG_RETIVA", "Pagos - Retención I.V.A.", "2.1.04.08", "9.9.99"}));
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("¿Replicar Ta_Parfisca al destino que difiere?"));
    EXPECT_FALSE(habilitadoDespues);
    // The summary ends with the new counts: one target equal, none differing, none unreachable.
    EXPECT_TRUE(resumenDespues.endsWith(QStringLiteral("1 igual(es), 0 distinto(s), 0 inalcanzable(s).")))
        << resumenDespues.toStdString();
    EXPECT_EQ(grupo().filas(kTodas), empresa().filas(kTodas));
}
