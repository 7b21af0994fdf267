// The version every executable of the program reports: the one its package carries.
#pragma once

#include <QString>
#include <optional>

namespace base {

QString versionPrograma();

// When the first argument is "--version", prints "<nombre> <version>"; when it is "--help",
// "--ayuda" or "-h" and `ayuda` is given, prints it. Either goes to standard output and the
// result is the exit code (0); otherwise nothing happens and the result is empty.
std::optional<int> versionOAyuda(int argc, char** argv, const char* nombre, const QString& ayuda = {});

}  // namespace base
