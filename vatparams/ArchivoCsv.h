// ArchivoCsv: a table as a CSV file a Spanish-locale spreadsheet opens as it is: cells
// separated by ";", lines ended by CR LF, Windows-1252 or UTF-8 with a byte-order mark.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vatparams {

enum class CodificacionCsv { Windows1252, Utf8ConBom };

class ArchivoCsv {
public:
    // The file's bytes: the headings, then one line per row. Nothing, with the reason in
    // error, when a text cannot be written in the encoding chosen.
    static std::optional<QByteArray> contenido(const QStringList& encabezados, const std::vector<QStringList>& filas,
                                               CodificacionCsv codificacion, QString* error = nullptr);

    // One cell as written: quoted (quotes doubled) when it holds ";", a quote or a line
    // break; a text a spreadsheet would run as a formula (its first non-blank character
    // is "=", "+", "-" or "@", or it starts with a tab or CR) gets a leading apostrophe.
    static QString celda(const QString& texto);

    // Writes the bytes to a new file that replaces the old one only once it is complete:
    // a failure keeps whatever was there and leaves no partial file; a file this user may
    // not write is not replaced. False with the reason in Spanish, saying what became of
    // the old file.
    static bool grabar(const QString& ruta, const QByteArray& bytes, QString* error = nullptr);
};

}  // namespace vatparams
