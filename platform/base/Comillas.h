// Text that goes inside a quoted SQL literal.
#pragma once

#include <QString>

namespace base {

// Every apostrophe doubled, so the text cannot end the literal early (O'Brien -> O''Brien).
QString duplicarComillas(const QString& texto);

}  // namespace base
