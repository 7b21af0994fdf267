// An ADO connection string read as keyword/value pairs.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ado {

// Keywords are found without regard to letter case or to blanks around "=", so
// "Database =x" and "database=x" are the same; values are trimmed of blanks.
// A value may be enclosed in double or single quotes to hold ";".
class CadenaConexion {
public:
    explicit CadenaConexion(const QString& texto);

    // The value of the first of the given keywords present, or an empty text.
    QString valor(std::initializer_list<const char*> claves) const;

    const QString& texto() const { return texto_; }
    const std::vector<std::pair<QString, QString>>& pares() const { return pares_; }

    // The same string with every password value removed, for showing or keeping it.
    static QString sinClave(const QString& texto);

private:
    QString texto_;
    std::vector<std::pair<QString, QString>> pares_;
};

}  // namespace ado
