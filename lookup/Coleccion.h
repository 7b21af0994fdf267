// A collection of texts that can also be "none", as the lookup's result members are.
#pragma once

#include <QStringList>
#include <optional>

namespace lookup {

using Coleccion = std::optional<QStringList>;

}  // namespace lookup
