// The class as a whole and its numbering: construction from the configured fiscal
// year, the forms of an entry number, check numbers, last days of months and the
// next entry number of the journal.
#include "EntornoAsiento.h"

#include "platform/base/ErrorEjecucion.h"

#include <functional>

namespace {

using accounting::Lbc_Asiento;
using accounting::Opcional;
using base::Variante;

// ---- construction ----

struct CasoPeriodo {
    const char* nombre;
    QString valor;        // null: key missing
    // Used only when error is 0.
    int periodo;          // expected PeriodoActual, or
    // For a nonzero number the test expects the constructor itself to throw it.
    int error;            // the error number the creation raises (0: none)
};

class Creacion : public EntornoAsiento, public ::testing::WithParamInterface<CasoPeriodo> {};

TEST_P(Creacion, LeePeriodo) {
    const CasoPeriodo& c = GetParam();
    configurar(QStringLiteral("PERIODO"), c.valor);
    if (c.error == 0) {
        EXPECT_EQ(asiento().periodoActual(), c.periodo);
        return;
    }
    // Connects outside the try block, so the only thing that can throw there is the construction
    // of Lbc_Asiento.
    conectar();
    try {
        Lbc_Asiento a;
        ADD_FAILURE() << "created with PeriodoActual " << a.periodoActual();
    } catch (const base::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), c.error);
    }
}

// " 2027 " shows that blanks around the value are trimmed; a missing key fails the same way as a
// text.
INSTANTIATE_TEST_SUITE_P(Asiento, Creacion,
                         ::testing::Values(CasoPeriodo{"Numero", "2026", 2026, 0},
                                           CasoPeriodo{"ConBlancos", " 2027 ", 2027, 0},
                                           CasoPeriodo{"Texto", "dos mil", 0, base::errores::TiposNoCoinciden},
                                           CasoPeriodo{"Falta", QString(), 0, base::errores::TiposNoCoinciden},
                                           CasoPeriodo{"Grande", "70000", 0, base::errores::Desbordamiento}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---- forms of an entry number, check numbers, last days ----

struct CasoFormato {
    const char* nombre;
    // Each case wraps one method and turns its result into a Variante, so a single table can
    // compare results of different types.
    std::function<Variante(Lbc_Asiento&)> llamada;
    Variante esperado;
};

class Formatos : public EntornoAsiento, public ::testing::WithParamInterface<CasoFormato> {};

TEST_P(Formatos, Valor) {
    Lbc_Asiento a = asiento();
    EXPECT_EQ(GetParam().llamada(a), GetParam().esperado);
}

Variante texto(const char* t) { return Variante(QString::fromUtf8(t)); }
Variante entero(int v) { return Variante(v); }

std::function<Variante(Lbc_Asiento&)> dv(const char* cuenta) {
    // int{} refuses a narrowing conversion at compile time, so CalculoDV's result must convert to
    // int without loss.
    return [=](Lbc_Asiento& a) { return Variante(int{a.CalculoDV(texto(cuenta))}); };
}
std::function<Variante(Lbc_Asiento&)> ultimoDia(const char* mes, const char* anio) {
    return [=](Lbc_Asiento& a) { return Variante(int{a.UltimoDiaMes(QString::fromUtf8(mes), QString::fromUtf8(anio))}); };
}
std::function<Variante(Lbc_Asiento&)> fmt(const char* nro) {
    return [=](Lbc_Asiento& a) { return Variante(a.FMTNroAsiento(QString::fromUtf8(nro))); };
}
std::function<Variante(Lbc_Asiento&)> numeroDe(const char* nro) {
    return [=](Lbc_Asiento& a) { return Variante(a.FormatNroAsiento(QString::fromUtf8(nro))); };
}
std::function<Variante(Lbc_Asiento&)> display(Variante nro, QDate fecha) {
    return [=](Lbc_Asiento& a) { return Variante(a.FormatDisplayNroAsiento(nro, fecha)); };
}
std::function<Variante(Lbc_Asiento&)> compacto(const char* nro, Opcional tipo = {}, Opcional separador = {}) {
    // An empty Opcional leaves tipo or separador unset in the call, not passed as an empty
    // Variante.
    return [=](Lbc_Asiento& a) { return a.EliminaCarNroAsiento(QString::fromUtf8(nro), tipo, separador); };
}

INSTANTIATE_TEST_SUITE_P(
    Asiento, Formatos,
    ::testing::Values(
        // Weights 9 7 5 3 1 and again; a character that is no digit still uses its weight.
        CasoFormato{"DvUno", dv("1"), entero(9)}, CasoFormato{"DvCincoUnos", dv("11111"), entero(25)},
        CasoFormato{"DvSeisUnos", dv("111111"), entero(34)}, CasoFormato{"DvReducido", dv("99"), entero(14)},
        CasoFormato{"DvGuion", dv("1-1"), entero(14)}, CasoFormato{"DvVacio", dv(""), entero(0)},
        CasoFormato{"DvCuenta", dv("1.1.04.01"), entero(53)},
        CasoFormato{"FebreroBisiesto", ultimoDia("02", "2024"), entero(29)},
        CasoFormato{"FebreroComun", ultimoDia("02", "2023"), entero(28)},
        CasoFormato{"FebreroSiglo", ultimoDia("2", "1900"), entero(28)},
        CasoFormato{"FebreroCuatroSiglos", ultimoDia("2", "2000"), entero(29)},
        CasoFormato{"Abril", ultimoDia("04", "2024"), entero(30)},
        CasoFormato{"Diciembre", ultimoDia("12", "2024"), entero(31)},
        CasoFormato{"FmtCorto", fmt("12"), texto("12")}, CasoFormato{"FmtGuionSolo", fmt("12-"), texto("12-")},
        CasoFormato{"FmtSinGuion", fmt("1240"), texto("12-0000040")},
        CasoFormato{"FmtConGuion", fmt("05-123"), texto("05-0000123")},
        CasoFormato{"FmtCompacto", fmt("05123"), texto("05-0000123")},
        CasoFormato{"FmtMesDeUnaCifra", fmt("5-123"), texto("51-0000023")},
        CasoFormato{"NumeroDisplay", numeroDe("05-0000123"), texto("123")},
        CasoFormato{"NumeroVacio", numeroDe("05-"), texto("0")},
        CasoFormato{"NumeroSinGuion", numeroDe("0000040"), texto("40")},
        CasoFormato{"NumeroConBlancos", numeroDe("12- 00\t4 0\n"), texto("40")},
        CasoFormato{"DisplayMarzo", display(entero(7), QDate(2026, 3, 14)), texto("03-0000007")},
        CasoFormato{"DisplayLargo", display(entero(12345678), QDate(2026, 11, 2)), texto("11-12345678")},
        CasoFormato{"DisplayTexto", display(texto(" 123 "), QDate(2026, 5, 31)), texto("05-0000123")},
        CasoFormato{"CompactoTexto", compacto("05-0000123"), texto("5123")},
        CasoFormato{"CompactoVacio", compacto(""), texto("")},
        CasoFormato{"CompactoSinSeparador", compacto("0000123"), texto("0000123")},
        CasoFormato{"CompactoEntero", compacto("12-0000040", entero(3)), Variante(std::int64_t{1240})},
        CasoFormato{"CompactoEnteroCorto", compacto("12-0000040", texto("2")), Variante(std::int64_t{1240})},
        CasoFormato{"CompactoTipoTexto", compacto("12-0000040", entero(8)), texto("1240")},
        CasoFormato{"CompactoOtroTipo", compacto("12-0000040", entero(5)), texto("1240")},
        CasoFormato{"CompactoBarra", compacto("03/0000015", std::nullopt, texto("/")), texto("315")}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Conversions the class leaves to its caller.
TEST_F(EntornoAsiento, FormatosQueFallan) {
    // Each case expects the method to throw the given run-time error number rather than return a
    // value.
    Lbc_Asiento a = asiento();
    const struct {
        const char* nombre;
        std::function<void()> llamada;
        int error;
    } casos[] = {
        {"display de un texto", [&] { a.FormatDisplayNroAsiento(texto("12a"), QDate(2026, 1, 1)); },
         base::errores::TiposNoCoinciden},
        {"display de 11 cifras", [&] { a.FormatDisplayNroAsiento(texto("99999999999"), QDate(2026, 1, 1)); },
         base::errores::Desbordamiento},
        {"entero de nada", [&] { a.EliminaCarNroAsiento(QString(), Variante(3)); }, base::errores::TiposNoCoinciden},
        {"entero sin separador", [&] { a.EliminaCarNroAsiento(QStringLiteral("05/12"), Variante(3)); },
         base::errores::TiposNoCoinciden},
        {"dv muy largo", [&] { a.CalculoDV(Variante(QString(800, u'9'))); }, base::errores::Desbordamiento},
        {"mes 13", [&] { a.UltimoDiaMes(QStringLiteral("13"), QStringLiteral("2024")); },
         base::errores::TiposNoCoinciden},
    };
    for (const auto& c : casos) {
        try {
            // Reaching the next line means no exception was thrown.
            c.llamada();
            ADD_FAILURE() << c.nombre << ": no failure";
        } catch (const base::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), c.error) << c.nombre;
        }
    }
}

// ---- the next entry number ----

// The demo journal plus August entries: the general journal numbered 1, 2 and 5 (a
// gap) beside a ÿRS entry 7 it shares its numbering with, sales entry 3; entries
// 40 and 41 of August of the year before; a September entry whose number is a text.
class NumeroAsiento : public EntornoAsiento {
protected:
    void SetUp() override {
        EntornoAsiento::SetUp();
        // Runs after the base SetUp has copied the file and before any connection. The defaults
        // place each line in August 2026 on account 1.1.01.01.
        for (const char* n : {"1", "2", "5"}) agregarLinea({.numero = n});
        agregarLinea({.numero = "7", .tipoReg = QStringLiteral("\u00FFRS")});
        agregarLinea({.numero = "3", .tipoReg = "VE"});
        for (const char* n : {"40", "41"}) agregarLinea({.periodo = 2025, .numero = n, .fecha = "2025-08-10"});
        // The number is given as the quoted SQL '(X1)'-style text value 'X1', so MV_ASIENTOS holds
        // a text number in September.
        agregarLinea({.mes = 9, .numero = "'X1'", .fecha = "2026-09-10"});
    }
};

TEST_F(NumeroAsiento, PorEjercicioMesYRegistro) {
    Lbc_Asiento a = asiento();
    const struct {
        const char* nombre;
        Variante mes;
        Opcional tipo;
        Opcional periodo;
        int esperado;
    } casos[] = {
        {"general con ÿRS y hueco", Variante(8), {}, {}, 8},
        {"mes como texto", texto("08"), {}, {}, 8},
        {"registro en blanco", Variante(8), texto("   "), {}, 8},
        {"subdiario", Variante(8), texto(" VE "), {}, 4},
        {"subdiario sin asientos", Variante(8), texto("CO"), {}, 1},
        {"mes sin asientos", Variante(2), {}, {}, 1},
        {"otro ejercicio", Variante(8), {}, texto("2025"), 42},
        {"ejercicio con ceros", Variante(8), {}, texto("02025"), 42},
        {"ejercicio numérico", Variante(8), {}, Variante(2025), 42},
        {"registro con comilla", Variante(8), texto("V'E"), {}, 1},
        {"demo: junio", Variante(6), {}, {}, 3},
    };
    // The next number is the highest of the month plus one: 1, 2, 5 and the ÿRS 7 give 8 for the
    // general journal, a blank register counts as general, VE's 3 gives 4, 2025's 41 gives 42, and
    // a month or register without entries gives 1.
    for (const auto& c : casos) EXPECT_EQ(a.UltimoNumeroAsiento(c.mes, c.tipo, c.periodo), c.esperado) << c.nombre;
    EXPECT_TRUE(ui_.mensajes().empty());
}

// A failure goes to the run-time error dialog; leaving gives 0, never a number.
TEST_F(NumeroAsiento, FallaDevuelveCero) {
    Lbc_Asiento a = asiento();
    // September fails on its text number, and the other two months do not convert; each is handled
    // and yields 0.
    for (const Variante& mes : {Variante(9), texto("8 OR 1=1"), texto("")}) {
        esperarManejarError();
        EXPECT_EQ(a.UltimoNumeroAsiento(mes), 0) << mes.aTexto().toStdString();
        verificarManejarError(QStringLiteral("UltimoNumeroAsiento"));
    }
}

// Going on past the failure does not turn it into "the first entry of the month".
TEST_F(NumeroAsiento, SeguirTrasLaFallaTampocoNumera) {
    Lbc_Asiento a = asiento();
    // Every dialog is answered with Ignore, so the method goes on past the failure.
    ui_.permitirMensajes(ui::respuesta::Ignorar);
    EXPECT_EQ(a.UltimoNumeroAsiento(texto("8; DELETE FROM MV_ASIENTOS")), 0);
    EXPECT_FALSE(ui_.mensajes().empty());
    // The failure leaves the object usable: August still numbers 8.
    EXPECT_EQ(a.UltimoNumeroAsiento(Variante(8)), 8);
}

}  // namespace
