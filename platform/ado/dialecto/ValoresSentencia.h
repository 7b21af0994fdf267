// Values written into a statement's text (WHERE Codigo = '1.1.04.01', VALUES ('x', ...)),
// taken out so that statements that differ only in them share one translation and one
// prepared statement, the values going in as bound parameters.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ado {

struct SentenciaSinValores {
    QString esqueleto;             // each value replaced by a marker literal
    std::vector<QString> valores;  // the texts of the values, in marker order
    std::vector<bool> numeros;     // for each value, whether it is a whole number (conNumeros)
};

// Only text literals are taken, and only where a bound parameter means the very same
// thing: in the conditions (WHERE, ON, HAVING), the assignments (SET) and the VALUES
// of a single SELECT, INSERT, UPDATE or DELETE. Left in place: literals of the select
// list (they name their column), of ORDER BY and the like, literals that read as a
// date or are empty (the dialect may rewrite them where they meet a date column), those
// with "[" (a LIKE pattern's bracket class, rewritten for PostgreSQL), binary literals,
// and every number (the dialect reads numbers by their kind). Nothing is taken from a
// text with several statements, explicit "?" marks, definitions or anything it cannot
// read: nothing when no value was taken.
// With `conNumeros`, whole numbers of those clauses that stand alone beside a
// comparison (Mes = 3, 2026 <> Periodo) are taken too, each replaced by a marker the
// dialect reads as a number: for an engine where a bound integer means what the
// written one does.
std::optional<SentenciaSinValores> separarValores(const QString& sql, bool conNumeros = false);

struct SentenciaConParametros {
    QByteArray texto;          // each marker turned into "?"
    std::vector<int> orden;    // for each "?", the index of its value
    std::vector<qsizetype> posiciones;   // for each "?", its byte offset in texto
    std::vector<bool> sinBlancosFinales;  // for each "?", whether its value loses them
    QStringList nombres;       // the result's column names as written (nombresDeResultado)
};

// Applied to the translation of an esqueleto; markers may have been moved or repeated.
SentenciaConParametros marcasAParametros(const QString& traducido);

// Whether a number token is the marker of a whole number taken out.
bool esMarcaDeNumero(QStringView token);
// The character that opens and closes such a marker.
inline constexpr char16_t kMarcaNumero = 0x02;

// Whether a text literal ('...', quotes included) is the marker of a value taken out.
bool esMarcaDeValor(QStringView literal);
// The same marker, for a value whose trailing blanks go before it is used: a dialect
// rule that trims a literal's text does this to a marker instead.
QString marcaSinBlancosFinales(QStringView marca);

// The values of the "?" of a translation, in order, from the values taken out.
std::vector<QString> valoresEnOrden(const SentenciaConParametros& t, const std::vector<QString>& valores);

// The translation with each "?" replaced by its value as a text literal again.
QString conValoresEscritos(const SentenciaConParametros& t, const std::vector<QString>& valores);

}  // namespace ado
