// ArchivoIni: the text of a profile (INI) file in memory, edited line by line so that
// everything not written is kept as it was: comments, blank lines, line endings, encoding.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace suitelib {

class ArchivoIni {
public:
    // Valid UTF-8 with non-ASCII bytes (or a UTF-8 BOM) is UTF-8; anything else,
    // plain ASCII included, is Windows-1252, the code page of the suite's INI files.
    enum class Codificacion { Windows1252, Utf8, Utf8ConBom };

    ArchivoIni() = default;
    static ArchivoIni desdeBytes(const QByteArray& bytes);
    // Written back in the file's encoding; Windows-1252 turns into UTF-8 only when
    // some text cannot be written in that code page, so nothing is lost.
    QByteArray aBytes() const;

    Codificacion codificacion() const { return codificacion_; }

    // Sections and keys are found without regard to letter case or surrounding blanks;
    // the first match counts. The value is trimmed and loses one pair of enclosing quotes.
    std::optional<QString> valor(const QString& seccion, const QString& clave) const;
    // Replaces the key's line, or adds the key at the end of its section, or adds the
    // section at the end of the file.
    void asignar(const QString& seccion, const QString& clave, const QString& valor);

private:
    struct Linea {
        QString texto;
        QString fin;  // "\r\n", "\n" or "" for a last line without one
    };
    struct Rango {
        std::size_t cabecera;
        std::size_t fin;  // one past the section's last line
    };

    std::optional<Rango> buscarSeccion(const QString& seccion) const;
    std::optional<std::size_t> buscarClave(const Rango& rango, const QString& clave) const;
    void agregarSeccion(const QString& seccion, const QString& linea);
    QString finDeLinea() const;

    std::vector<Linea> lineas_;
    Codificacion codificacion_ = Codificacion::Windows1252;
};

}  // namespace suitelib
