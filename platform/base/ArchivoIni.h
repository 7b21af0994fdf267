// ArchivoIni: the text of a profile (INI) file in memory, edited line by line so that
// everything not written is kept as it was: comments, blank lines, line endings, encoding.
// The suite's Windows programs read and write the same files through the Windows profile
// functions, so the syntax is theirs.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace base {

class ArchivoIni {
public:
    // A byte-order mark FF FE is UTF-16LE, FE FF UTF-16BE; a UTF-8 mark, or valid UTF-8
    // with non-ASCII bytes, is UTF-8; anything else, plain ASCII and empty files included,
    // is Windows-1252, the code page of the suite's INI files.
    enum class Codificacion { Windows1252, Utf8, Utf8ConBom, Utf16LE, Utf16BE };

    ArchivoIni() = default;
    static ArchivoIni desdeBytes(const QByteArray& bytes);
    // The file's lines; a missing file reads as empty. False, with the reason, when the file
    // exists but cannot be read, so that nobody writes over lines that were not read.
    static bool leer(const QString& ruta, ArchivoIni& ini, QString* error = nullptr);
    // The path itself when it exists, else a file of the same folder whose name differs only
    // in letter case (the suite's workstations do not tell them apart), else the path.
    static QString rutaSinMayusculas(const QString& ruta);
    // Written back in the file's own encoding, byte for byte where nothing changed. In
    // Windows-1252 a character the code page cannot hold is written as "?", as Windows does.
    QByteArray aBytes() const;

    Codificacion codificacion() const { return codificacion_; }

    // Sections and keys are found without regard to letter case or surrounding blanks
    // (space, tab, CR, LF, VT, FF and Ctrl-Z; a no-break space is text); the first match
    // counts. A section header ends at its first "]" (a header without one runs to the end
    // of the line). The value is trimmed and loses one pair of enclosing quotes.
    std::optional<QString> valor(const QString& seccion, const QString& clave) const;
    // Replaces the key's line, or adds the key at the end of its section, or adds the
    // section (its name trimmed) at the end of the file. The value loses its leading blanks.
    void asignar(const QString& seccion, const QString& clave, const QString& valor);

private:
    struct Linea {
        QString texto;
        QString fin;  // "\r\n", "\n", "\r" or "" for a last line without one
    };
    struct Rango {
        std::size_t cabecera;
        std::size_t fin;  // one past the section's last line
    };

    std::optional<Rango> buscarSeccion(const QString& seccion) const;
    std::optional<std::size_t> buscarClave(const Rango& rango, const QString& clave) const;
    void agregarSeccion(const QString& seccion, const QString& linea);
    void terminarLinea(std::size_t indice);
    QString finDeLinea() const;

    std::vector<Linea> lineas_;
    Codificacion codificacion_ = Codificacion::Windows1252;
    QByteArray byteSuelto_;  // an odd last byte of a UTF-16 file, kept as it was
};

}  // namespace base
