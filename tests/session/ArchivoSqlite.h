// Reads and changes a test database file straight through the SQLite C API, so the
// tests check what really landed in the file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

class ArchivoSqlite {
public:
    explicit ArchivoSqlite(const QString& archivo);
    ~ArchivoSqlite();
    ArchivoSqlite(const ArchivoSqlite&) = delete;
    ArchivoSqlite& operator=(const ArchivoSqlite&) = delete;

    // Every row, each value as text ("<null>" for a null).
    QList<QStringList> filas(const QString& sql) const;
    // The first value of the first row, or an empty text.
    QString valor(const QString& sql) const;
    void ejecutar(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};
