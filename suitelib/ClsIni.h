// ClsIni: reading and writing keys of the suite's profile (INI) files, such as "CN000p.INI".
//
// Where the file is: an absolute name is used as given. A relative name is taken in the
// folder named by the environment variable SUITE_CARPETA_INI when it is set and not empty,
// else in the program folder (ClsEntorno::RutaAplicacion). When no file has exactly that
// name, a file in that folder whose name differs only in letter case is used, as on the
// suite's own workstations.
//
// Syntax and encoding: see ArchivoIni. Sections and keys are matched without regard to
// letter case; a section name may hold blanks and "|", a key blanks and dots.
#pragma once

#include <QString>

namespace suitelib {

class ClsIni {
public:
    // Created once on first use and shared.
    static ClsIni& compartido();

    static constexpr const char* VariableCarpeta = "SUITE_CARPETA_INI";

    // The key's value, trimmed; the default, without its trailing blanks, when the file, the
    // section or the key is missing.
    QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                    const QString& porDefecto = {}) const;
    // Writes the key, creating the file and the section when missing and keeping every
    // other line as it was; the value loses its leading blanks. Line breaks in the section, key or value become blanks (they
    // would split the line). An empty key or one holding "=" raises error 5. When the file
    // cannot be written the user is told and the result is false.
    bool EscribirIni(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& valor) const;

    // The full path a file name resolves to (see above).
    QString RutaArchivo(const QString& archivo) const;
};

}  // namespace suitelib
