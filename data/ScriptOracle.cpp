// Cutting a SQL Server batch into single statements for Oracle.
#include "data/ScriptOracle.h"

#include "data/DialectoOracle.h"

#include <array>
#include <limits>
#include <utility>

namespace data::sql {

namespace {

constexpr Qt::CaseSensitivity sinMayusculas = Qt::CaseInsensitive;

// No text position reaches it, however long the script.
constexpr qsizetype NoEncontrado = std::numeric_limits<qsizetype>::max();

// siguienteSentencia keeps the smallest position over all these words, so their order here does
// not matter.
const std::array<const char*, 12> palabrasClave{
    "INSERT ", "DELETE ", "UPDATE ", "CREATE ", "DROP ", "ALTER ",
    "SET TRANSACTION", "COMMIT", "ROLLBACK", "IF NOT EXIST", "IF EXIST", "GRANT ",
};

// Applied in this order; the longer transaction words go before their short forms.
const std::array<std::pair<const char*, const char*>, 12> normalizacion{{
    {"SET NOCOUNT ON", ""},
    {"SET NOCOUNT OFF", ""},
    {" GO ", " "},
    {"\r\nGO ", " "},
    {"\r\nGO\r\n", " "},
    {"\r", " "},
    {"BEGIN TRANSACTION", "SET TRANSACTION"},
    {"BEGIN TRANS", "SET TRANSACTION"},
    {"COMMIT TRANSACTION", "COMMIT"},
    {"COMMIT TRANS", "COMMIT"},
    {"ROLLBACK TRANSACTION", "ROLLBACK"},
    {"ROLLBACK TRANS", "ROLLBACK"},
}};

// Start and end (0-based, end inclusive) of the next statement; start is NoEncontrado when none is left.
std::pair<qsizetype, qsizetype> siguienteSentencia(QStringView texto) {
    // When no later keyword is found, fin stays NoEncontrado, and the statement runs to the end of
    // the text.
    qsizetype inicio = NoEncontrado;
    qsizetype fin = NoEncontrado;
    for (const char* clave : palabrasClave) {
        const qsizetype p = texto.indexOf(QLatin1String(clave), 0, sinMayusculas);
        if (p >= 0 && p < inicio) inicio = p;
    }
    if (inicio == NoEncontrado) return {inicio, fin};
    for (const char* clave : palabrasClave) {
        // Searching from inicio + 1 skips the keyword that opened the statement. The nearest later
        // keyword of any kind ends the statement one character before it.
        const qsizetype p = texto.indexOf(QLatin1String(clave), inicio + 1, sinMayusculas);
        // Example: "INSERT a; UPDATE b" has inicio 0 and UPDATE at 10. That gives fin 9, and the
        // statement "INSERT a; ".
        if (p > inicio && p <= fin) fin = p - 1;
    }
    return {inicio, fin};
}

AccionScript accionDe(const QString& sentencia) {
    using T = AccionScript::Tipo;
    // Only a whole statement equal to the word, with letter case ignored, becomes a transaction
    // action. "SET TRANSACTION ISOLATION LEVEL ..." stays Ejecutar and keeps its text.
    if (sentencia.compare(QLatin1String("SET TRANSACTION"), sinMayusculas) == 0) return {T::Iniciar, {}};
    if (sentencia.compare(QLatin1String("COMMIT"), sinMayusculas) == 0) return {T::Confirmar, {}};
    if (sentencia.compare(QLatin1String("ROLLBACK"), sinMayusculas) == 0) return {T::Deshacer, {}};
    return {T::Ejecutar, sentencia};
}

}  // namespace

QString FiltraSentencia(QString& texto) {
    // Either phrase anywhere in the statement blanks all of it.
    if (texto.contains(QLatin1String("SET NOCOUNT"), sinMayusculas) ||
        texto.contains(QLatin1String("IF NOT EXIST"), sinMayusculas)) {
        texto.clear();
    }
    return texto;
}

QString normalizarScript(const QString& script) {
    QString texto = script;
    // The GO patterns still need their "\r", so they run before "\r" becomes a blank. With "BEGIN
    // TRANS" first, "BEGIN TRANSACTION" would become "SET TRANSACTIONACTION".
    for (const auto& [buscar, reemplazo] : normalizacion) {
        texto.replace(QLatin1String(buscar), QLatin1String(reemplazo), sinMayusculas);
    }
    return texto;
}

std::vector<AccionScript> cortarScript(const QString& normalizado) {
    std::vector<AccionScript> acciones;
    qsizetype desde = 0;
    while (desde < normalizado.size()) {
        // Positions returned by siguienteSentencia are relative to desde, not to the whole script.
        const QStringView pendiente = QStringView(normalizado).mid(desde);
        const auto [inicio, fin] = siguienteSentencia(pendiente);
        // Text after the last statement that holds no keyword is dropped here.
        if (inicio == NoEncontrado) break;
        const bool hastaElFinal = fin == NoEncontrado;
        // Blanks and the line feeds left by the normalisation both go.
        const QStringView sentencia = hastaElFinal ? pendiente.mid(inicio) : pendiente.mid(inicio, fin - inicio + 1);
        AccionScript accion = accionDe(sentencia.trimmed().toString());
        // desde marks the start of the remaining text, not of the keyword, so any text skipped
        // before the keyword counts in.
        accion.desde = desde;
        acciones.push_back(std::move(accion));
        // The next round starts at the keyword that cut this statement.
        desde = hastaElFinal ? normalizado.size() : desde + fin + 1;
    }
    return acciones;
}

QString sentenciaParaEjecutar(const QString& sentencia, const QString& cadenaConexion) {
    // The filter looks at the translated text, so it can blank a statement only after translation.
    QString traducida = ORACLE_Dicc(sentencia, cadenaConexion);
    return FiltraSentencia(traducida);
}

}  // namespace data::sql
