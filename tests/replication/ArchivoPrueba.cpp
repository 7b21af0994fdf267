// Plain SQLite access for the replication tests.
#include "ArchivoPrueba.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The file is opened read-write without the create flag, so a missing file fails here instead of
// being created empty; SQLite can still hand back a handle on failure, which is why it is closed
// and cleared.
ArchivoPrueba::ArchivoPrueba(const QString& archivo) {
    const QByteArray ruta = QFile::encodeName(archivo);
    if (sqlite3_open_v2(ruta.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << ruta.constData();
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Waits up to 5000 ms for a lock held by another connection to the same file before a
    // statement gives up as busy.
    sqlite3_busy_timeout(db_, 5000);
}

ArchivoPrueba::~ArchivoPrueba() { sqlite3_close(db_); }

void ArchivoPrueba::ejecutar(const QString& sql) {
    char* mensaje = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << (mensaje ? mensaje : "?");
    }
    // sqlite3_free ignores a null pointer, so the message is released whether or not the statement
    // failed.
    sqlite3_free(mensaje);
}

QList<QStringList> ArchivoPrueba::filas(const QString& sql) const {
    QList<QStringList> resultado;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
        return resultado;
    }
    // The loop ends on SQLITE_DONE or on any other step result, keeping the rows read up to then.
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList fila;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // The type is checked so that NULL stays distinguishable from empty text in the
            // comparisons.
            fila << (sqlite3_column_type(st, c) == SQLITE_NULL ? QStringLiteral("<null>") : QString::fromUtf8(t));
        }
        resultado << fila;
    }
    sqlite3_finalize(st);
    return resultado;
}

QString ArchivoPrueba::valor(const QString& sql) const {
    const auto f = filas(sql);
    // First column of the first row, e.g. "1" for "SELECT count(*) FROM AUX_ERR"; with no row, or
    // a row with no columns, the result is an empty QString.
    return f.isEmpty() || f.first().isEmpty() ? QString() : f.first().first();
}
