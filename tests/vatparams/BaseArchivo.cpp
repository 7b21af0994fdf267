// A test database file through the SQLite C API.
#include "BaseArchivo.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

BaseArchivo::BaseArchivo(const QString& archivo) {
    // The file is opened without the create flag, so a missing file fails instead of becoming a
    // new empty database.
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << archivo.toStdString();
        // A failed sqlite3_open_v2 can still return a handle. Closing it and clearing db_ makes
        // later calls report "no database".
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

BaseArchivo::~BaseArchivo() { sqlite3_close(db_); }

QList<QStringList> BaseArchivo::filas(const QString& sql) const {
    QList<QStringList> resultado;
    sqlite3_stmt* st = nullptr;
    // Only the first statement in sql is prepared; a length of −1 reads up to the terminating
    // zero.
    if (!db_ || sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << (db_ ? sqlite3_errmsg(db_) : "no database");
        return resultado;
    }
    // The loop stops at the first step that is not a row, whether that is the end or an error.
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList fila;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            fila << (sqlite3_column_type(st, i) == SQLITE_NULL ? QStringLiteral("<null>") : QString::fromUtf8(t));
        }
        resultado << fila;
    }
    sqlite3_finalize(st);
    return resultado;
}

QString BaseArchivo::valor(const QString& sql) const {
    const auto f = filas(sql);
    // Returns empty when there is no row or the row has no column.
    return f.isEmpty() || f.first().isEmpty() ? QString() : f.first().first();
}

void BaseArchivo::ejecutar(const QString& sql) {
    char* mensaje = nullptr;
    // sqlite3_exec runs every statement in the text in turn.
    if (!db_ || sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << (mensaje ? mensaje : "no database");
    }
    sqlite3_free(mensaje);
}
