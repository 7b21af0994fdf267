// What the operations of Lbc_Asiento share: handler, conversions, literals, queries.
#include "accounting/Lbc_Asiento_p.h"

#include "data/DB_Dll.h"
#include "platform/base/Comillas.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"
#include "suitelib/ClsUtil.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace accounting::detalle {

namespace {

// Raises TiposNoCoinciden with the caller's text as it was given, before any trimming, quoted
// inside the message.
[[noreturn]] void noCoinciden(const QString& que) {
    throw base::ErrorEjecucion(base::errores::TiposNoCoinciden,
                               QStringLiteral("No coinciden los tipos: \"%1\" no es un número").arg(que));
}

[[noreturn]] void desbordamiento() {
    throw base::ErrorEjecucion(base::errores::Desbordamiento, QStringLiteral("Desbordamiento"));
}

// A number as a conversion function takes it: blanks around, a sign, digits with
// one decimal point, an exponent.
const QRegularExpression& formaNumero() {
    // The caller trims first. Accepts "12", "12.", ".5", "1e3" and "-3.25E-2"; rejects "", "1,5",
    // "1.2.3" and "e5".
    static const QRegularExpression r(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return r;
}

// A plain decimal number, the only form placed unquoted into a statement.
const QRegularExpression& formaNumeroSQL() {
    // Stricter than formaNumero: "-12" and "3.50" pass, while "12.", ".5" and "1e3" fail. Only a
    // sign, digits and one inner point reach statement text.
    static const QRegularExpression r(QStringLiteral(R"(^[+-]?\d+(\.\d+)?$)"));
    return r;
}

// Rounds first and checks the range after. For std::int16_t, 32767.4 becomes 32767 and passes, but
// 32767.6 becomes 32768 and raises. NaN and infinities raise too.
double redondeadoEnRango(double valor, double minimo, double maximo) {
    const double r = std::nearbyint(valor);  // half to even, as the suite rounds
    if (!std::isfinite(r) || r < minimo || r > maximo) desbordamiento();
    return r;
}

}  // namespace

namespace {
// Per thread: each thread runs its own operations and their dialogs.
thread_local int fallasManejadas = 0;
}  // namespace

// Counted once for each conManejadorEstandar call that ends failed, however many errors that
// call's dialog decided.
void contarFallaManejada() { ++fallasManejadas; }

int fallasManejadasEnHilo() { return fallasManejadas; }

// Runs the steps and sends each ErrorEjecucion to the decider made for the operation name. Any
// decision other than Reintentar marks the call failed, and once marked it stays failed. Returns
// true on failure, so callers close their recordsets and return their fallback value.
bool conManejadorEstandar(const QString& operacion, const std::vector<base::Paso>& pasos) {
    bool falla = false;
    const base::Decisor mostrar = suitelib::decisorManejarError(operacion);
    base::ejecutarPasos(pasos, [&](const base::ErrorEjecucion& e) {
        const base::Decision decision = mostrar(e);
        if (decision != base::Decision::Reintentar) falla = true;
        return decision;
    });
    if (falla) contarFallaManejada();
    return falla;
}

// A non-text value goes through aDoble. Text must match formaNumero after trimming: " 2.5e1 "
// gives 25, and "abc" raises TiposNoCoinciden.
double aNumero(const base::Variante& valor) {
    if (valor.tipo() != base::Variante::Tipo::Texto) return valor.aDoble();
    const QString t = valor.texto()->trimmed();
    if (!formaNumero().match(t).hasMatch()) noCoinciden(*valor.texto());
    return t.toDouble();
}

// Goes through aNumero, so text is accepted. "12.5" gives 12 (half to even), and "40000" raises
// Desbordamiento.
std::int16_t aEnteroCorto(const base::Variante& valor) {
    return static_cast<std::int16_t>(redondeadoEnRango(aNumero(valor), std::numeric_limits<std::int16_t>::min(),
                                                       std::numeric_limits<std::int16_t>::max()));
}

std::int32_t aEnteroLargo(const base::Variante& valor) {
    return static_cast<std::int32_t>(redondeadoEnRango(aNumero(valor), std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
}

QDateTime aFecha(const base::Variante& valor) { return valor.aFechaHora(); }

QString valorComoTexto(const QString& texto) { return base::textoDeNumero(base::valorNumerico(texto)); }

// std::round rounds halves away from zero, unlike redondeadoEnRango. The sign goes before the
// padded digits: (-7.5, 4) rounds to -8, giving "0008" and then "-0008", so the width counts
// digits only.
QString conCeros(double valor, int digitos) {
    const double r = std::round(valor);
    const QString cifras = QString::number(std::fabs(r), 'f', 0).rightJustified(digitos, u'0');
    return r < 0 ? u'-' + cifras : cifras;
}

// Keeps the date part only; the time is dropped.
QString textoFecha(const QDateTime& fecha) { return fecha.date().toString(QStringLiteral("dd/MM/yyyy")); }

QString textoSQL(const QString& texto) { return u'\'' + base::duplicarComillas(texto) + u'\''; }

// Text that matches formaNumeroSQL is returned trimmed, exactly as typed, so "007" stays "007".
// Other types are written through textoDeNumero.
QString numeroSQL(const base::Variante& valor) {
    if (valor.tipo() != base::Variante::Tipo::Texto) return base::textoDeNumero(valor.aDoble());
    const QString t = valor.texto()->trimmed();
    if (!formaNumeroSQL().match(t).hasMatch()) noCoinciden(*valor.texto());
    return t;
}

// SoloLectura gives cursor type 0 with lock 1, and Actualizable gives cursor type 2 with lock 3.
// The two numbers are chosen by separate tests.
void abrir(const QString& sentencia, ado::Recordset& rs, Cursor cursor) {
    const int tipoCursor = cursor == Cursor::SoloLectura ? 0 : 2;
    const int bloqueo = cursor == Cursor::Actualizable ? 3 : 1;
    data::DB_Dll::compartido().AbrirRecordset(sentencia, rs, nullptr, tipoCursor, bloqueo, -1, true);
}

void cerrar(ado::Recordset& rs) { data::DB_Dll::compartido().CierraRecordset(rs); }

base::Variante sinNulo(const base::Variante& valor) { return suitelib::ClsUtil::compartido().ValorSinNulo(valor); }

}  // namespace accounting::detalle
