// Whether a statement text holds more than one statement, for engines whose server
// would run a batch: each execution runs exactly what it was given once.
#pragma once

#include <QString>
#include <optional>

namespace ado {

// The one statement of a text, without the ";" that closes it and what follows (blanks,
// comments, more ";"); none when anything else follows a ";" that stands outside quotes
// ('…', "…", […]) and comments (-- …, /* … */). An unterminated quote or comment holds
// the rest of the text.
std::optional<QString> sentenciaUnica(const QString& sql);

}  // namespace ado
