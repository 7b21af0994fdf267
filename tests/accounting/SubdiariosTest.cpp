// The subsidiary-journal report: debit and credit lines paired into rows of
// AUX_SUBDIARIOS per user, the date range, the progress window with its abort
// question, and the transaction that keeps or undoes the user's rows.
#include "EntornoAsiento.h"

#include "session/Sesion.h"

#include <QSet>

namespace {

using accounting::Lbc_Asiento;
using accounting::Opcional;
using base::Variante;

// A journal type the demo does not use, so only the entries of each test are in it.
const QString kTipo = QStringLiteral("TS");

struct LineaDe {
    char lado;  // 'D' or 'H'
    const char* cuenta;
    double importe = 100;
};

class Subdiario : public EntornoAsiento {
protected:
    void SetUp() override {
        EntornoAsiento::SetUp();
        sesion::valores().gUsuarioLogeado = QStringLiteral("ADMIN");
    }

    // An entry of the test journal. Debit lines carry the detail "debe", credit lines
    // "haber", so the row's Concepto tells which side led it.
    void agregarAsiento(int numero, std::initializer_list<LineaDe> lineas, int mes = 8, int periodo = 2026,
                 const char* fecha = "2026-08-10") {
        for (const LineaDe& l : lineas) {
            agregarLinea({.periodo = periodo, .mes = mes, .numero = QString::number(numero), .tipoReg = kTipo,
                          .fecha = QString::fromUtf8(fecha), .cuenta = QString::fromUtf8(l.cuenta),
                          .debeHaber = QString(QChar::fromLatin1(l.lado)), .importe = l.importe,
                          .detalle = l.lado == 'D' ? QStringLiteral("debe") : QStringLiteral("haber")});
        }
    }

    accounting::FinSubdiario generar(const QString& desde = QStringLiteral("01/08/2026"),
                                     const QString& hasta = QStringLiteral("31/08/2026"),
                                     const Opcional& legal = std::nullopt) {
        QString d = desde;
        return objeto().GeneraAuxiliarSubdiarios(d, hasta, kTipo, legal);
    }

    Lbc_Asiento& objeto() {
        if (!a_) a_.emplace(EntornoAsiento::asiento());
        return *a_;
    }

    // The user's rows in the order written: debit account / credit account, and the
    // side that led ("debe" or "haber").
    QStringList pares(const QString& usuario = QStringLiteral("ADMIN")) const {
        QStringList r;
        for (const QStringList& f : consultar(QStringLiteral("SELECT IFNULL(cuenta_D, '-') || '/' || IFNULL(cuenta_H, "
                                                            "'-') || ' ' || IFNULL(Concepto, '') FROM AUX_SUBDIARIOS WHERE "
                                                            "Usuario = '%1' ORDER BY ID")
                                                 .arg(usuario))) {
            r << f.first();
        }
        return r;
    }

    // Entries (periodo-mes-numero) of the user's rows, once each, in order.
    QStringList asientos(const QString& usuario = QStringLiteral("ADMIN")) const {
        QStringList r;
        for (const QStringList& f :
             consultar(QStringLiteral("SELECT Periodo || '-' || Mes_Operativo || '-' || [numero asiento] FROM "
                                      "AUX_SUBDIARIOS WHERE Usuario = '%1' ORDER BY ID")
                           .arg(usuario))) {
            if (r.isEmpty() || r.last() != f.first()) r << f.first();
        }
        return r;
    }

private:
    std::optional<Lbc_Asiento> a_;
};

// ---- pairing ----

struct CasoPares {
    const char* nombre;
    std::vector<LineaDe> lineas;
    QStringList esperado;
};

class Pares : public Subdiario, public ::testing::WithParamInterface<CasoPares> {};

TEST_P(Pares, DebeJuntoAlHaber) {
    const CasoPares& c = GetParam();
    for (const LineaDe& l : c.lineas) agregarAsiento(1, {l});
    generar();
    EXPECT_EQ(pares(), c.esperado);
    EXPECT_TRUE(ui_.mensajes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Asiento, Pares,
    ::testing::Values(
        // Lines are paired in account order, whatever order they were recorded in.
        CasoPares{"TresDebeUnHaber",
                  {{'D', "1.1.01.03"}, {'D', "1.1.01.01"}, {'H', "2.1.01.01", 300}, {'D', "1.1.01.02"}},
                  {"1.1.01.01/2.1.01.01 debe", "1.1.01.02/- debe", "1.1.01.03/- debe"}},
        CasoPares{"UnDebeDosHaber",
                  {{'D', "5.1.01.01", 200}, {'H', "2.1.01.02"}, {'H', "2.1.01.01"}},
                  {"5.1.01.01/2.1.01.01 haber", "-/2.1.01.02 haber"}},
        CasoPares{"DosYDos",
                  {{'H', "4.1.01.01"}, {'D', "1.1.03.01"}, {'H', "2.1.04.01"}, {'D', "1.1.01.01"}},
                  {"1.1.01.01/2.1.04.01 debe", "1.1.03.01/4.1.01.01 debe"}},
        CasoPares{"UnoYUnoLideraElDebe", {{'H', "2.1.01.01"}, {'D', "5.1.01.01"}}, {"5.1.01.01/2.1.01.01 debe"}},
        CasoPares{"SoloHaber", {{'H', "2.1.01.02"}, {'H', "2.1.01.01"}}, {"-/2.1.01.01 haber", "-/2.1.01.02 haber"}},
        CasoPares{"UnaLinea", {{'D', "1.1.01.01"}}, {"1.1.01.01/- debe"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Every column of a row: the leading line's header, both sides with their account names,
// amounts and the voucher's total as stored.
TEST_F(Subdiario, ColumnasDeLaFila) {
    agregarLinea({.mes = 8, .numero = "7", .tipoReg = kTipo, .fecha = "2026-08-14", .cuenta = "5.1.01.01",
                  .importe = 1500.25, .detalle = "Compra"});
    agregarLinea({.mes = 8, .numero = "7", .tipoReg = kTipo, .fecha = "2026-08-14", .tc = " FCC", .sucursal = "0004",
                  .comprobante = "00026011", .letra = "A", .cuenta = "2.1.01.01", .debeHaber = "H", .importe = 1815.30,
                  .detalle = "Proveedor", .cabimporte = "1815.30"});
    agregarLinea({.mes = 8, .numero = "7", .tipoReg = kTipo, .fecha = "2026-08-14", .cuenta = "1.1.04.01",
                  .debeHaber = "H", .importe = -315.05});
    sesion::valores().gUsuarioLogeado = QStringLiteral(" Operador ");
    generar();
    const auto filas = consultar(QStringLiteral(
        "SELECT Usuario, Periodo, Mes_Operativo, [numero asiento], Fecha, TC, Sucursal, Numero, Letra, Cabimporte, "
        "cuenta_D, descripcion_D, importe_D, Concepto, cuenta_H, descripcion_H, importe_H FROM AUX_SUBDIARIOS "
        "WHERE Usuario = ' Operador ' ORDER BY ID"));
    // Two credit lines against one debit line: the credit side leads in account order,
    // and each row's header comes from its credit line.
    EXPECT_EQ(filas, (QList<QStringList>{
                         {" Operador ", "2026", "8", "7", "2026-08-14 00:00:00", "", "", "", "", "<null>", "5.1.01.01",
                          "Compras de mercaderías", "1500.25", "", "1.1.04.01", "IVA Crédito Fiscal 21%", "-315.05"},
                         {" Operador ", "2026", "8", "7", "2026-08-14 00:00:00", " FCC", "0004", "00026011", "A",
                          "1815.3", "<null>", "<null>", "<null>", "Proveedor", "2.1.01.01", "Proveedores", "1815.3"},
                     }));
}

// A credit-led row keeps its date in a date column, also past 2029, where a two-digit
// year would read back a century early.
TEST_F(Subdiario, FechaDeFilaQueLideraElHaber) {
    agregarAsiento(1, {{'D', "5.1.01.01", 200}, {'H', "2.1.01.01"}, {'H', "2.1.01.02"}}, 3, 2031, "2031-03-05");
    generar(QStringLiteral("01/01/2031"), QStringLiteral("31/12/2031"));
    EXPECT_EQ(consultar(QStringLiteral("SELECT DISTINCT Fecha FROM AUX_SUBDIARIOS")),
              (QList<QStringList>{{"2031-03-05 00:00:00"}}));
}

// ---- range, users, transaction ----

TEST_F(Subdiario, RangoDeFechas) {
    agregarAsiento(1, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}}, 8, 2026, "2026-08-01");
    // The entry list goes by date; the lines of a listed entry are taken whatever their date.
    agregarAsiento(1, {{'D', "1.1.01.02"}}, 8, 2026, "2026-07-30");
    agregarAsiento(2, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}}, 8, 2026, "2026-08-31");
    agregarAsiento(1, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}}, 7, 2026, "2026-07-31");
    agregarAsiento(1, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}}, 9, 2026, "2026-09-01");
    agregarAsiento(1, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}}, 8, 2025, "2025-08-10");

    EXPECT_EQ(generar(), accounting::FinSubdiario::Generado);
    EXPECT_EQ(asientos(), (QStringList{"2026-8-1", "2026-8-2"}));
    EXPECT_EQ(pares().first(), QStringLiteral("1.1.01.01/2.1.01.01 debe"));
    EXPECT_EQ(pares().size(), 3);

    // No start date: from 01/01/1990, written back. Ordered by month and number only,
    // so the same number of two fiscal years comes together.
    QString desde = QStringLiteral("  ");
    objeto().GeneraAuxiliarSubdiarios(desde, QStringLiteral("31/08/2026"), kTipo);
    EXPECT_EQ(desde, QStringLiteral("01/01/1990"));
    const QStringList todos = asientos();
    ASSERT_EQ(todos.size(), 4);
    EXPECT_EQ(todos[0], QStringLiteral("2026-7-1"));
    EXPECT_EQ(QSet<QString>({todos[1], todos[2]}), QSet<QString>({"2025-8-1", "2026-8-1"}));
    EXPECT_EQ(todos[3], QStringLiteral("2026-8-2"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(Subdiario, CadaUsuarioSusFilas) {
    agregarAsiento(1, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}});
    agregarAsiento(2, {{'D', "1.1.01.02"}, {'H', "2.1.01.02"}});
    generar();
    sesion::valores().gUsuarioLogeado = QStringLiteral("OPERADOR");
    generar(QStringLiteral("01/08/2026"), QStringLiteral("31/08/2026"));
    EXPECT_EQ(pares(QStringLiteral("ADMIN")).size(), 2);
    sesion::valores().gUsuarioLogeado = QStringLiteral("ADMIN");
    EXPECT_EQ(generar(QStringLiteral("01/01/2020"), QStringLiteral("01/01/2021")),  // nothing in range
              accounting::FinSubdiario::SinAsientos);
    EXPECT_TRUE(pares(QStringLiteral("ADMIN")).isEmpty());
    EXPECT_EQ(pares(QStringLiteral("OPERADOR")), (QStringList{"1.1.01.01/2.1.01.01 debe", "1.1.01.02/2.1.01.02 debe"}));
    // Nothing to list: no progress window.
    EXPECT_EQ(ui_.progreso().filter(QStringLiteral("mostrar")).size(), 2);
}

// The user's name goes into the delete as a quoted literal.
TEST_F(Subdiario, UsuarioConComilla) {
    ejecutar(QStringLiteral("INSERT INTO AUX_SUBDIARIOS (Usuario, cuenta_D) VALUES ('ADMIN', 'x'), ('O''Brien', 'y')"));
    agregarAsiento(1, {{'D', "1.1.01.01"}});
    sesion::valores().gUsuarioLogeado = QStringLiteral("x' OR '1'='1");
    generar();
    EXPECT_EQ(consultar(QStringLiteral("SELECT Usuario, cuenta_D FROM AUX_SUBDIARIOS ORDER BY ID")),
              (QList<QStringList>{{"ADMIN", "x"}, {"O'Brien", "y"}, {"x' OR '1'='1", "1.1.01.01"}}));
}

// ---- progress, abort and failures ----

TEST_F(Subdiario, AbortarNoYLuegoSi) {
    for (int n = 1; n <= 4; ++n) agregarAsiento(n, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}});
    ui_.cancelarProgresoEn(2);
    ui_.responder(ui::respuesta::No);
    ui_.responder(ui::respuesta::Si);
    EXPECT_EQ(generar(), accounting::FinSubdiario::Abortado);

    const QString progreso = ui_.progreso().join(u'\n');
    EXPECT_EQ(progreso, QStringLiteral("mostrar:Generando Reporte de Subdiarios:1\n"
                                       "actualizar:Generando el Reporte:0008-0000001\n"
                                       "actualizar:Generando el Reporte:0008-0000002\n"
                                       "visible:0\n"
                                       "cerrar\n"
                                       "mostrar:Generando Reporte de Subdiarios:1\n"
                                       "actualizar:Generando el Reporte :0008-0000002\n"
                                       "visible:1\n"
                                       "actualizar:Generando el Reporte:0008-0000003\n"
                                       "visible:0\n"
                                       "cerrar"));
    ASSERT_EQ(ui_.mensajes().size(), 2u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("¿Realmente desea abortar el proceso?"));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SiNo | ui::estilo::Pregunta);
    // The entries finished before the Yes are committed; the one asked about is not written.
    EXPECT_EQ(asientos(), (QStringList{"2026-8-1", "2026-8-2"}));
    EXPECT_FALSE(ui_.progresoAbierto());
    EXPECT_FALSE(ui_.ocupado());
}

TEST_F(Subdiario, TituloDelArchivoLegal) {
    agregarAsiento(1, {{'D', "1.1.01.01"}});
    const struct {
        Opcional legal;
        const char* titulo;
    } casos[] = {
        {std::nullopt, "Generando Reporte de Subdiarios"},
        {Variante(false), "Generando Reporte de Subdiarios"},
        {Variante(true), "Archivo Legal de Información"},
    };
    for (const auto& c : casos) {
        const qsizetype antes = ui_.progreso().size();
        generar(QStringLiteral("01/08/2026"), QStringLiteral("31/08/2026"), c.legal);
        ASSERT_GT(ui_.progreso().size(), antes);
        EXPECT_EQ(ui_.progreso()[antes], QStringLiteral("mostrar:%1:1").arg(QString::fromUtf8(c.titulo)));
        EXPECT_EQ(ui_.progreso().last(), QStringLiteral("cerrar"));
        EXPECT_FALSE(ui_.ocupado());
    }
}

// An entry whose lines are neither debit nor credit fails when its leading side is placed.
class SubdiarioConFalla : public Subdiario {
protected:
    void SetUp() override {
        Subdiario::SetUp();
        ejecutar(QStringLiteral("INSERT INTO AUX_SUBDIARIOS (Usuario, cuenta_D) VALUES ('ADMIN', 'anterior')"));
        agregarAsiento(1, {{'D', "1.1.01.01"}, {'H', "2.1.01.01"}});
        agregarAsiento(2, {{'X', "1.1.01.02"}});
        agregarAsiento(3, {{'D', "1.1.01.03"}, {'H', "2.1.01.03"}});
    }
};

TEST_F(SubdiarioConFalla, DejarDevuelveLasFilasAnteriores) {
    esperarManejarError();
    EXPECT_EQ(generar(), accounting::FinSubdiario::Fallido);
    verificarManejarError(QStringLiteral("GeneraAuxiliarSubdiarios"));
    EXPECT_EQ(pares(), (QStringList{"anterior/- "}));
    EXPECT_FALSE(ui_.progresoAbierto());
    EXPECT_FALSE(ui_.ocupado());
}

// A failure passed over still fails the run: the rest is gone through (every bad entry
// shown in one run) but nothing is kept, since the rows would miss an entry.
TEST_F(SubdiarioConFalla, OmitirTambienDeshace) {
    ui_.responder(ui::respuesta::Ignorar);
    EXPECT_EQ(generar(), accounting::FinSubdiario::Fallido);
    EXPECT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(pares(), (QStringList{"anterior/- "}));
    EXPECT_FALSE(ui_.progresoAbierto());
    EXPECT_FALSE(ui_.ocupado());
}

// A range that cannot be read or ends before it starts lists nothing, and says so as a
// failure: the rows of the last run stay.
TEST_F(SubdiarioConFalla, RangoNoValido) {
    const struct {
        const char* desde;
        const char* hasta;
        int respuesta;
    } casos[] = {
        {"31/08/2026", "01/08/2026", ui::respuesta::Cancelar},
        {"31/02/2026", "31/03/2026", ui::respuesta::Cancelar},
        {"hola", "31/03/2026", ui::respuesta::Ignorar},
        {"01/08/2026", "31/08/2026x", ui::respuesta::Ignorar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde);
        ui_.olvidarMensajes();
        ui_.responder(c.respuesta);
        EXPECT_EQ(generar(QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta)), accounting::FinSubdiario::Fallido);
        EXPECT_EQ(ui_.mensajes().size(), 1u);
        EXPECT_EQ(pares(), (QStringList{"anterior/- "}));
        EXPECT_TRUE(ui_.progreso().isEmpty());
    }
}

}  // namespace
