// A database file read and written straight through the SQLite C API, so the tests
// check what really landed in each file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

class ArchivoPrueba {
public:
    explicit ArchivoPrueba(const QString& archivo);
    ~ArchivoPrueba();
    ArchivoPrueba(const ArchivoPrueba&) = delete;
    ArchivoPrueba& operator=(const ArchivoPrueba&) = delete;

    // A failing statement fails the running test.
    void ejecutar(const QString& sql);
    // Every row, each value as text; NULL reads as "<null>".
    QList<QStringList> filas(const QString& sql) const;
    QString valor(const QString& sql) const;

private:
    sqlite3* db_ = nullptr;
};
