// A test database file read and changed straight through SQLite, so a test sees what
// really landed in the file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

class BaseArchivo {
public:
    explicit BaseArchivo(const QString& archivo);
    ~BaseArchivo();
    BaseArchivo(const BaseArchivo&) = delete;
    BaseArchivo& operator=(const BaseArchivo&) = delete;

    // Every row, each value as text ("<null>" for a null).
    QList<QStringList> filas(const QString& sql) const;
    // The first value of the first row, or an empty text.
    QString valor(const QString& sql) const;
    void ejecutar(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};
