// Test access to a database file through the plain SQLite C API.
#include "BaseSqlite.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

// Lectura opens read-only, Escritura read-write on an existing file, and Crear also creates the
// file. On failure the test fails, the handle SQLite may still return is closed, and db_ stays
// null, so abierta() reports false and filas returns nothing.
BaseSqlite::BaseSqlite(const QString& archivo, Modo modo) {
    const int banderas = modo == Lectura     ? SQLITE_OPEN_READONLY
                         : modo == Escritura ? SQLITE_OPEN_READWRITE
                                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db_, banderas, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << archivo.toStdString() << ": " << sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// sqlite3_close accepts a null handle, so a failed open needs no check here.
BaseSqlite::~BaseSqlite() { sqlite3_close(db_); }

QList<QStringList> BaseSqlite::filas(const QString& sql) const {
    QList<QStringList> resultado;
    if (!db_) return resultado;
    sqlite3_stmt* st = nullptr;
    // Only the first statement in sql is prepared; -1 lets SQLite read up to the terminator.
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
        return resultado;
    }
    int paso;
    // Stepping stops at the first result that is not a row. Anything other than SQLITE_DONE means
    // the statement failed partway, and the rows read so far are still returned.
    while ((paso = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList fila;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // NULL is detected by type before the text is read, since sqlite3_column_text gives a
            // null pointer for it. Numbers come back in SQLite's own text form.
            if (sqlite3_column_type(st, i) == SQLITE_NULL)
                fila << QStringLiteral("<null>");
            else
                fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        }
        resultado << fila;
    }
    if (paso != SQLITE_DONE) ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return resultado;
}

QString BaseSqlite::valor(const QString& sql) const {
    const auto f = filas(sql);
    // Returns the first column of the first row. It is empty both when no row came back and when
    // the statement failed, and entero then reads that as 0.
    return f.isEmpty() || f.first().isEmpty() ? QString() : f.first().first();
}

// Text that is not a number also yields 0.
qint64 BaseSqlite::entero(const QString& sql) const { return valor(sql).toLongLong(); }

// sqlite3_exec runs every statement in sql in turn and stops at the first error. The error message
// is allocated by SQLite and freed afterwards; sqlite3_free accepts null.
void BaseSqlite::ejecutar(const QString& sql) {
    char* mensaje = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &mensaje) != SQLITE_OK)
        ADD_FAILURE() << sql.toStdString() << ": " << (mensaje ? mensaje : "");
    sqlite3_free(mensaje);
}

QStringList BaseSqlite::columnas(const QString& objeto) const {
    QStringList nombres;
    for (const auto& f : filas(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(objeto)))
        nombres << f.first();
    return nombres;
}

BaseSqlite::Columna BaseSqlite::columna(const QString& tabla, const QString& nombre) const {
    const char* tipo = nullptr;
    const char* intercalacion = nullptr;
    int noNulo = 0, clave = 0, autoinc = 0;
    Columna c;
    // Only the main schema is searched. On failure the test is marked failed and an empty Columna
    // is returned.
    if (sqlite3_table_column_metadata(db_, "main", tabla.toUtf8().constData(), nombre.toUtf8().constData(),
                                      &tipo, &intercalacion, &noNulo, &clave, &autoinc) != SQLITE_OK) {
        ADD_FAILURE() << tabla.toStdString() << "." << nombre.toStdString() << ": " << sqlite3_errmsg(db_);
        return c;
    }
    // The type and collation pointers are checked for null before conversion.
    c.tipo = QString::fromUtf8(tipo ? tipo : "");
    c.intercalacion = QString::fromUtf8(intercalacion ? intercalacion : "");
    c.autoincremento = autoinc != 0;
    return c;
}

QString BaseSqlite::volcado() const {
    // The dump starts with user_version, then one line per schema object sorted by type and name;
    // objects with NULL sql, such as automatic indexes, show it empty. Each table's rows follow in
    // rowid order under a "-- name" header, values joined by bars, so two databases can be
    // compared as text.
    QString texto = QStringLiteral("user_version=%1\n").arg(valor(QStringLiteral("PRAGMA user_version")));
    const auto objetos = filas(QStringLiteral(
        "SELECT type, name, IFNULL(sql, '') FROM sqlite_master ORDER BY type, name"));
    for (const auto& o : objetos) texto += o.join(QLatin1Char('|')) + QLatin1Char('\n');
    for (const auto& o : objetos) {
        if (o[0] != QLatin1String("table")) continue;
        texto += QStringLiteral("-- %1\n").arg(o[1]);
        const QString sql = QStringLiteral(
            "SELECT * FROM \"%1\" ORDER BY rowid").arg(o[1]);
        for (const auto& f : filas(sql)) texto += f.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return texto;
}
