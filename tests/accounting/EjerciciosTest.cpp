// Fiscal years and periods: the state of the current fiscal year, date ranges of
// fiscal years, the previous year's closing, entries outside given dates, typed
// operating dates and the adjustment entry.
#include "EntornoAsiento.h"

#include "platform/base/ErrorEjecucion.h"

namespace {

using accounting::Lbc_Asiento;
using accounting::Opcional;
using base::Variante;

// Expected text both of the message ValidaEstadoPeriodoActual returns when MV_EJERCICIOS is empty
// and of the dialog EjercicioRango shows for a fiscal year it cannot find.
const QString SinEjercicios = QStringLiteral("No se han creado Ejercicios!!!\rPara crear un Ejercicio debe hacerlo "
                                             "desde la configuración del sistema");

// A calendar fiscal year; flags as SQL values (NULL allowed).
QString ejercicio(int periodo, const char* cerrado, const char* cancelacion = "0", const char* cierre = "0") {
    // The flags go in unquoted, so "NULL" stores a null; ejercicio(2025, "0", "0", "1") gives
    // "2025, '2025-01-01 00:00:00', '2025-12-31 00:00:00', 0, 0, 1", one row for ejercicios().
    return QStringLiteral("%1, '%1-01-01 00:00:00', '%1-12-31 00:00:00', %2, %3, %4")
        .arg(periodo)
        .arg(QLatin1String(cerrado), QLatin1String(cancelacion), QLatin1String(cierre));
}

// ---- ValidaEstadoPeriodoActual ----

struct CasoEstado {
    const char* nombre;
    QStringList filas;  // the current fiscal year is 2026
    bool esperado;
    QString mensaje;    // null: the caller's text is kept
    // Compared with operator== against what the method wrote, so an empty Variante, false and a
    // null Variante are three different expectations.
    Variante cierre;    // what lCierre receives (Empty: untouched)
};

class EstadoPeriodo : public EntornoAsiento, public ::testing::WithParamInterface<CasoEstado> {};

TEST_P(EstadoPeriodo, Verifica) {
    const CasoEstado& c = GetParam();
    ejercicios(c.filas);
    Lbc_Asiento a = asiento();
    // A known starting text shows whether the method overwrote the message or left it alone.
    QString mensaje = QStringLiteral("previo");
    Variante cierre, cancelacion, noCreado;
    EXPECT_EQ(a.ValidaEstadoPeriodoActual(mensaje, &cierre, &cancelacion, &noCreado), c.esperado);
    EXPECT_EQ(mensaje, c.mensaje.isNull() ? QStringLiteral("previo") : c.mensaje);
    EXPECT_EQ(cierre, c.cierre);
    // noCreado is written only when there are no fiscal years at all; in every other case it stays
    // an empty Variante.
    EXPECT_EQ(noCreado, c.filas.isEmpty() ? Variante(true) : Variante());
}

// AnteriorAbierto and AnteriorCerrado show that this check wants the year before to have Cerrado
// set; a set Cierre alone is not enough here, unlike in EjercicioAnteriorCerrado. BanderasNulas
// hands the null Cerrado back through lCierre.
INSTANTIATE_TEST_SUITE_P(
    Asiento, EstadoPeriodo,
    ::testing::Values(
        CasoEstado{"SinEjercicios", {}, false, SinEjercicios, {}},
        CasoEstado{"ActualAusente", {ejercicio(2025, "0")}, true, {}, {}},
        CasoEstado{"CerradoYCancelado", {ejercicio(2026, "1", "1")}, false,
                   "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de resultados", true},
        CasoEstado{"Cerrado", {ejercicio(2026, "1")}, false, "El Periodo tiene realizado el Cierre de libros contables ",
                   true},
        CasoEstado{"Cancelado", {ejercicio(2026, "0", "1")}, false,
                   "El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados", false},
        CasoEstado{"AnteriorAbierto", {ejercicio(2025, "0", "0", "1"), ejercicio(2026, "0")}, false,
                   "El Periodo anterior (2025) no tiene realizado el cierre", false},
        CasoEstado{"AnteriorCerrado", {ejercicio(2025, "1"), ejercicio(2026, "0")}, true, {}, false},
        CasoEstado{"AnteriorNulo", {ejercicio(2025, "NULL"), ejercicio(2026, "0")}, true, {}, false},
        CasoEstado{"PrimerEjercicio", {ejercicio(2026, "0"), ejercicio(2027, "0")}, true, {}, false},
        CasoEstado{"BanderasNulas", {ejercicio(2026, "NULL", "NULL")}, true, {}, Variante::nulo()},
        // The year before is the next lower number, whatever the order of the rows.
        CasoEstado{"AnteriorPorNumero", {ejercicio(2024, "0"), ejercicio(2026, "0"), ejercicio(2025, "1")}, true, {},
                   false}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A fiscal year given to the check becomes the object's current one.
TEST_F(EntornoAsiento, EstadoDeOtroPeriodoLoVuelveActual) {
    Lbc_Asiento a = asiento();
    QString mensaje;
    // On the demo data 2025 is closed and cancelled, so the answer is false; the side effect
    // checked next is that 2025 is now the object's fiscal year.
    EXPECT_FALSE(a.ValidaEstadoPeriodoActual(mensaje, nullptr, nullptr, nullptr, QStringLiteral("2025")));
    EXPECT_EQ(mensaje, "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de resultados");
    EXPECT_EQ(a.periodoActual(), 2025);
    QString desde, hasta;
    // Called without a fiscal year, so the range comes from the fiscal year the previous call made
    // current.
    a.EjercicioRango(desde, hasta);
    EXPECT_EQ(desde + u' ' + hasta, QStringLiteral("01/01/2025 31/12/2025"));

    // Not a number: the handler, and no answer that lets entries in.
    esperarManejarError();
    // A fiscal year that does not convert goes to the error handler; periodoActual stays 2025, so
    // a failed call does not move the object.
    EXPECT_FALSE(a.ValidaEstadoPeriodoActual(mensaje, nullptr, nullptr, nullptr, QStringLiteral("2026x")));
    verificarManejarError(QStringLiteral("ValidaEstadoPeriodoActual"));
    EXPECT_EQ(a.periodoActual(), 2025);
}

// Going on past that failure would check the old fiscal year instead: still no.
TEST_F(EntornoAsiento, EstadoIgnorandoLaFallaNoAutoriza) {
    ejercicios({ejercicio(2026, "0")});
    Lbc_Asiento a = asiento();
    QString mensaje;
    // Answering Ignore lets the method continue after the conversion failure; the only dialog is
    // that one, and the result must still be false.
    ui_.responder(ui::respuesta::Ignorar);
    EXPECT_FALSE(a.ValidaEstadoPeriodoActual(mensaje, nullptr, nullptr, nullptr, QStringLiteral("dos mil")));
    EXPECT_EQ(ui_.mensajes().size(), 1u);
}

// ---- dates of fiscal years ----

TEST_F(EntornoAsiento, RangoDelEjercicio) {
    Lbc_Asiento a = asiento();
    QString desde = QStringLiteral("x"), hasta = QStringLiteral("y");
    // With no fiscal year given, the range is that of the current one, 2026, as dd/MM/yyyy text;
    // the "x" and "y" starting values must be replaced.
    a.EjercicioRango(desde, hasta);
    EXPECT_EQ(desde + u' ' + hasta, QStringLiteral("01/01/2026 31/12/2026"));
    a.EjercicioRango(desde, hasta, Variante(2025));
    EXPECT_EQ(desde + u' ' + hasta, QStringLiteral("01/01/2025 31/12/2025"));

    ui_.responder(ui::respuesta::Aceptar);
    // 2019 is not in MV_EJERCICIOS: both outputs come back empty and the dialog shows the
    // no-fiscal-years text with only an Accept button.
    a.EjercicioRango(desde, hasta, Variante(QStringLiteral("2019")));
    EXPECT_TRUE(desde.isEmpty() && hasta.isEmpty());
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, SinEjercicios);
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SoloAceptar);
    EXPECT_TRUE(ui_.mensajes()[0].titulo.isEmpty()) << "the application's title";

    // The fiscal year goes into the statement bare: only a number gets there.
    try {
        // The text is converted to a number before it is used, so it throws a type mismatch
        // instead of reaching the statement.
        a.EjercicioRango(desde, hasta, Variante(QStringLiteral("2026 OR 1=1")));
        ADD_FAILURE() << "accepted";
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), base::errores::TiposNoCoinciden);
    }
}

TEST_F(EntornoAsiento, FechaHastaUltimoPeriodo) {
    // The end date of the latest fiscal year of the demo data.
    EXPECT_EQ(asiento().FechaHastaUltimoPeriodo(), QDate(2026, 12, 31));
}

TEST_F(EntornoAsiento, FechaHastaSinEjercicios) {
    ejercicios({});
    // With MV_EJERCICIOS empty the method still returns a date, this fixed one, not an invalid
    // QDate.
    EXPECT_EQ(asiento().FechaHastaUltimoPeriodo(), QDate(1899, 12, 30));
}

TEST_F(EntornoAsiento, RangoDeUnEjercicioNuevo) {
    Lbc_Asiento a = asiento();
    const struct {
        const char* nombre;
        const char* desde;
        const char* hasta;
        // An empty Opcional means no fiscal year of its own; then every existing fiscal year
        // counts as another one.
        Opcional periodo;
        bool esperado;
    } casos[] = {
        {"dentro del propio", "01/03/2026", "31/12/2026", Variante(2026), true},
        {"dentro del propio como texto", "01/03/2026", "31/12/2026", Variante(QStringLiteral("02026")), true},
        {"dentro, sin ejercicio", "01/03/2026", "31/12/2026", {}, false},
        {"desde dentro de otro", "31/12/2025", "30/12/2026", Variante(2026), false},
        {"hasta dentro de otro", "01/06/2024", "01/01/2025", Variante(2024), false},
        {"fuera de todos", "01/01/2027", "31/12/2027", {}, true},
        {"rodea uno entero", "01/01/2024", "01/01/2028", {}, true},
    };
    // A range is refused when one of its dates falls inside a fiscal year other than the one
    // given; "02026" matches 2026, so the fiscal year is compared as a number. As its case name
    // says, a range that encloses a whole fiscal year is accepted.
    for (const auto& c : casos) {
        EXPECT_EQ(a.ValidaRangoFechaEjercicio(QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta), c.periodo),
                  c.esperado)
            << c.nombre;
    }
    try {
        // 31 February does not convert: the method throws a type mismatch rather than returning an
        // answer.
        a.ValidaRangoFechaEjercicio(QStringLiteral("31/02/2026"), QStringLiteral("31/12/2026"));
        ADD_FAILURE() << "a date that is no date";
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), base::errores::TiposNoCoinciden);
    }
}

TEST_F(EntornoAsiento, RangoSinEjercicios) {
    ejercicios({});
    // With no fiscal years nothing can overlap, so any range is accepted.
    EXPECT_TRUE(asiento().ValidaRangoFechaEjercicio(QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026")));
}

// ---- the previous fiscal year ----

TEST_F(EntornoAsiento, EjercicioAnteriorCerrado) {
    // 2027 has a null Cerrado but Cierre set; 2024 has only Cierre set. These rows make the year
    // before each case differ in its flags.
    ejercicios({ejercicio(2023, "1"), ejercicio(2024, "0", "0", "1"), ejercicio(2025, "0"), ejercicio(2026, "0"),
                ejercicio(2027, "NULL", "0", "1")});
    Lbc_Asiento a = asiento();
    const struct {
        const char* ejercicio;
        bool esperado;
    } casos[] = {
        {"2024", true},   // 2023 closed
        {"2025", true},   // 2024 with only Cierre
        {"2026", false},  // 2025 open
        {"2023", true},   // no year before
        {"2028", true},   // 2027: null Cerrado, Cierre set
        {"2030", true},   // the last year before is 2027
        {"2027", false},  // 2026 open
    };
    // Each case asks about the nearest lower fiscal year present: for 2030 it is 2027, which
    // counts as closed through Cierre; for 2023 there is none, and that is true as well.
    for (const auto& c : casos) {
        QString que = QString::fromUtf8(c.ejercicio);
        EXPECT_EQ(a.EjercicioAnteriorCerrado(que), c.esperado) << c.ejercicio;
        // An explicit fiscal year is read only; the text the caller passed is left as it was.
        EXPECT_EQ(que, QString::fromUtf8(c.ejercicio));
    }
}

TEST_F(EntornoAsiento, EjercicioAnteriorDelActual) {
    Lbc_Asiento a = asiento();
    QString que = QStringLiteral("-1");
    // "-1" stands for the current fiscal year, and the method writes that year, 2026, back into
    // the argument.
    EXPECT_TRUE(a.EjercicioAnteriorCerrado(que));
    EXPECT_EQ(que, QStringLiteral("2026"));

    QString texto = QStringLiteral("el anterior");
    // A text that is not a number throws instead of being taken as a year.
    EXPECT_THROW(a.EjercicioAnteriorCerrado(texto), base::ErrorEjecucion);
}

TEST_F(EntornoAsiento, EjercicioAnteriorConBanderaNula) {
    ejercicios({ejercicio(2025, "NULL"), ejercicio(2026, "0")});
    Lbc_Asiento a = asiento();
    QString que = QStringLiteral("2026");
    try {
        // 2025 has a null Cerrado and Cierre 0, so neither flag settles the question and the
        // method throws an invalid use of null.
        a.EjercicioAnteriorCerrado(que);
        ADD_FAILURE() << "a null Cerrado without Cierre has no answer";
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), base::errores::UsoInvalidoDeNulo);
    }
}

// ---- entries outside given dates ----

TEST_F(EntornoAsiento, MovimientosFueraDelPeriodo) {
    // 2026 holds entries from 01/01/2026 (opening) to 31/07/2026 (adjustment).
    Lbc_Asiento a = asiento();
    const struct {
        const char* nombre;
        const char* periodo;
        const char* desde;
        const char* hasta;
        bool esperado;
    } casos[] = {
        {"el primer día cuenta", "2026", "01/01/2026", "01/08/2026", true},
        {"el último día cuenta", "2026", "31/12/2025", "31/07/2026", true},
        {"todo dentro", "2026", "31/12/2025", "01/08/2026", false},
        {"otro ejercicio", "2024", "01/01/2024", "31/12/2024", false},
        {"ejercicio con texto detrás", "2026'x", "31/12/2025", "01/08/2026", false},
    };
    // Entries dated on either bound count as outside the period, so only dates strictly between
    // desde and hasta are inside. A fiscal year with text after it matches no entries and yields
    // false without any message.
    for (const auto& c : casos) {
        EXPECT_EQ(a.ExistenMovFueraPeriodo(QString::fromUtf8(c.periodo), QString::fromUtf8(c.desde),
                                           QString::fromUtf8(c.hasta)),
                  c.esperado)
            << c.nombre;
    }
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Without an answer from the journal the caller must not shrink the fiscal year.
TEST_F(EntornoAsiento, MovimientosConFechaInvalidaNoDejaSeguir) {
    Lbc_Asiento a = asiento();
    esperarManejarError();
    // A date that does not convert goes to the handler, and leaving returns true, the answer that
    // stops the caller.
    EXPECT_TRUE(a.ExistenMovFueraPeriodo(QStringLiteral("2026"), QStringLiteral("32/01/2026"),
                                         QStringLiteral("01/08/2026")));
    verificarManejarError(QStringLiteral("ExistenMovFueraPeriodo"));
}

// ---- typed operating dates (01/01/2026 to 31/12/2026 in the demo) ----

TEST_F(EntornoAsiento, FechaValidada) {
    Lbc_Asiento a = asiento();
    const QString fueraDeRango = QStringLiteral("La fecha ingresada No es una Fecha Operativa posible!");
    const struct {
        const char* campo;
        bool errorPrevio;
        bool error;
        QString mensaje;
    } casos[] = {
        {"", false, true, "Debe ingresar una fecha"},
        {"   ", false, true, "Debe ingresar una fecha"},
        {"31/02/2026", false, true, "La fecha ingresada no es correcta!!"},
        {"1/1/2026", false, false, "previo"},
        {"31/12/2026", false, false, "previo"},
        {"31/12/2025", false, true, fueraDeRango},
        {"01/01/2027", false, true, fueraDeRango},
        {"31/12/2025", true, true, "previo"},
    };
    // FechaValidada returns an empty Variante in every case; the outcome travels in error and
    // mensaje. "1/1/2026" is accepted without leading zeros, and the bounds 01/01/2026 and
    // 31/12/2026 are inclusive.
    for (const auto& c : casos) {
        QString mensaje = QStringLiteral("previo");
        // The last case starts with error already true: the range check is skipped and the message
        // stays as it was.
        bool error = c.errorPrevio;
        EXPECT_EQ(a.FechaValidada(QString::fromUtf8(c.campo), mensaje, error), Variante()) << c.campo;
        EXPECT_EQ(error, c.error) << c.campo;
        EXPECT_EQ(mensaje, c.mensaje) << c.campo;
    }
}

TEST_F(EntornoAsiento, FechaValidadaSinFechasOperativas) {
    // A null value removes FECHAOPERHASTA from TA_CONFIGURACION altogether.
    configurar(QStringLiteral("FECHAOPERHASTA"), QString());
    Lbc_Asiento a = asiento();
    QString mensaje;
    bool error = true;
    // With error already true nothing is read, so the missing key does no harm here.
    a.FechaValidada(QStringLiteral("15/06/2026"), mensaje, error);  // nothing read
    error = false;
    // With error false the missing operating end date is read and the method throws.
    EXPECT_THROW(a.FechaValidada(QStringLiteral("15/06/2026"), mensaje, error), base::ErrorEjecucion);
}

// ---- the adjustment entry ----

TEST_F(EntornoAsiento, UltimoAjuste) {
    Lbc_Asiento a = asiento();
    QString fecha, periodo;
    Variante numero;
    // The demo's adjustment entry: the entry date, the end of the period it adjusts and its
    // number.
    a.UltimoAjuste(fecha, periodo, numero);
    EXPECT_EQ(fecha, QStringLiteral("31/07/2026"));
    EXPECT_EQ(periodo, QStringLiteral("30/06/2026"));
    EXPECT_EQ(numero.aTexto(), QStringLiteral("1"));

    QString mensaje;
    // Makes 2024 current, and that fiscal year has no adjustment entry.
    a.ValidaEstadoPeriodoActual(mensaje, nullptr, nullptr, nullptr, QStringLiteral("2024"));
    a.UltimoAjuste(fecha, periodo, numero);
    EXPECT_TRUE(fecha.isEmpty() && periodo.isEmpty());
    // Without an adjustment the dates are cleared and the number is 0, not an empty Variante.
    EXPECT_EQ(numero, Variante(0));
}

}  // namespace
