// The program's version, set by the build from the project's.
#include "platform/base/Version.h"

#include <cstdio>
#include <cstring>

namespace base {

// VERSION_PROGRAMA is a string literal that the build defines.
QString versionPrograma() { return QStringLiteral(VERSION_PROGRAMA); }

std::optional<int> versionOAyuda(int argc, char** argv, const char* nombre, const QString& ayuda) {
    // Only argv[1] is examined; any later arguments are ignored.
    if (argc < 2) return std::nullopt;
    const char* a = argv[1];
    if (std::strcmp(a, "--version") == 0) {
        std::printf("%s %s\n", nombre, VERSION_PROGRAMA);
    } else if (!ayuda.isEmpty() && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "--ayuda") == 0 || std::strcmp(a, "-h") == 0)) {
        std::fputs(ayuda.toLocal8Bit().constData(), stdout);
    } else {
        return std::nullopt;
    }
    // The exit code is 1 when the printed text could not be flushed to standard output.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace base
