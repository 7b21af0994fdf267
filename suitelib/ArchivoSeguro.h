// Writing files so that a failure (a full disk, a size limit, a lost device) never leaves
// a half-written file behind: every write, the flush to disk and the close are checked.
#pragma once

#include <QByteArray>
#include <QString>

namespace suitelib {

// Replaces the file with `bytes`. They are written to `auxiliar` (a fresh name beside the
// file when empty), synced and closed, and only then renamed over the file, so the file
// is either the old one or the new one, whole. The permissions of an existing file are
// kept; a symbolic link is followed. An existing file this user may not write (its mode
// bits, as they apply to this user; for the superuser, a file with no write bit at all)
// is refused (EACCES) and left as it is. On failure the file stays as it was, the
// auxiliary file is removed, and the result is false with the reason in `error` and the
// system error number in `codigo`.
bool reemplazarArchivo(const QString& ruta, const QByteArray& bytes, QString* error = nullptr,
                       const QString& auxiliar = {}, int* codigo = nullptr);

// Appends `bytes` whole or not at all: after a failed write, sync or close the file is cut
// back to its old length (a file this call created is removed).
bool anexarArchivo(const QString& ruta, const QByteArray& bytes, QString* error = nullptr);

}  // namespace suitelib
