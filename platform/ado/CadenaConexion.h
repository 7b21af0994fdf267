// An ADO connection string read as keyword/value pairs.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ado {

// Keywords are found without regard to letter case or to blanks around "=", so
// "Database =x" and "database=x" are the same; "==" in a keyword stands for "=".
// Values are trimmed of blanks. A value may hold ";" when enclosed in double or single
// quotes (the quote doubled inside, OLE DB's rule) or in braces ("}}" inside, ODBC's).
// A password written without quotes takes the pieces without "=" that follow it, as
// when a password holding ";" was put into the string as it was typed.
class CadenaConexion {
public:
    explicit CadenaConexion(const QString& texto);

    // The value of the first of the given keywords present, or an empty text.
    QString valor(std::initializer_list<const char*> claves) const;

    const QString& texto() const { return texto_; }
    const std::vector<std::pair<QString, QString>>& pares() const { return pares_; }

    // The same string with every password pair removed, for showing or keeping it.
    static QString sinClave(const QString& texto);
    // Any text (a message, a log line) with the value of every Pwd=, Password= and Jet
    // database password clause, any letter case, replaced by "****" as a whole; in a
    // free text a value ends at a line break.
    static QString ocultarClaves(const QString& texto);

private:
    QString texto_;
    std::vector<std::pair<QString, QString>> pares_;
};

}  // namespace ado
