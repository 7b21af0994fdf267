// Fixture of the session tests: a temporary folder holding the demo company database
// and the INI file, a fresh shared connection and session, and the message double.
#pragma once

#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "platform/ui/testing/InteraccionPrueba.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class EntornoSesion : public EntornoPrograma {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo database's command line for a user (empty password).
    QString lineaComandos(const QString& usuario) const;
    // Opens the shared connection on the demo database as the start-up does.
    void conectar(const QString& usuario);
    // Writes the INI file CN000p.INI with this text.
    void escribirIni(const QString& texto) const;
    // The demo company database file, opened directly.
    BaseSqlite empresa() const { return BaseSqlite(archivoEmpresa(), BaseSqlite::Escritura); }
    QString archivoEmpresa() const { return dir_.filePath(QStringLiteral("EMPRESA.db")); }
    QString carpeta() const { return dir_.path(); }

    ui::InteraccionPrueba ui_;

private:
    QTemporaryDir dir_;
};
