// Test access to a database file through the plain SQLite C API, with no
// collation or function of our own registered.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

class BaseSqlite {
public:
    enum Modo { Lectura, Escritura, Crear };
    explicit BaseSqlite(const QString& archivo, Modo modo = Lectura);
    ~BaseSqlite();
    BaseSqlite(const BaseSqlite&) = delete;
    BaseSqlite& operator=(const BaseSqlite&) = delete;

    bool abierta() const { return db_ != nullptr; }

    // Every row, each value as text; NULL reads as "<null>". A failing
    // statement fails the current test.
    QList<QStringList> filas(const QString& sql) const;
    QString valor(const QString& sql) const;
    qint64 entero(const QString& sql) const;
    void ejecutar(const QString& sql);

    // Column names of a table or view, in order.
    QStringList columnas(const QString& objeto) const;

    // What the engine records of a table column.
    struct Columna {
        QString tipo;
        QString intercalacion;
        bool autoincremento = false;
    };
    Columna columna(const QString& tabla, const QString& nombre) const;

    // The schema, the version and every row of every table, as text.
    QString volcado() const;

private:
    sqlite3* db_ = nullptr;
};
