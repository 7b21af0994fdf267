// A small company database in a temporary folder, built with the plain SQLite API
// the way the schema scripts build it (SQL Server-like types, NOCASE text columns).
#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace prueba {

class BaseDePrueba {
public:
    BaseDePrueba();

    QString carpeta() const { return dir_.path(); }
    QString archivo() const { return dir_.filePath(QStringLiteral("empresa.db")); }
    // SQLOLEDB road onto the embedded engine, with a password that must never show.
    QString cadena() const;
    // Statements through the plain SQLite API, without our collation or functions.
    void sqlCrudo(const char* sql) const;
    QStringList filasCrudas(const char* sql) const;

    ado::Connection abrir() const;

private:
    QTemporaryDir dir_;
};

// Every row of an open recordset as "v1|v2|...", NULL for nulls; moves to EOF.
QStringList filas(ado::Recordset& rs, const QStringList& columnas = {});
QStringList consultar(ado::Connection& cn, const QString& sql, const QStringList& columnas = {});

// The run-time error number a call raises, 0 when it raises none.
int numeroDeError(const std::function<void()>& f);

}  // namespace prueba
