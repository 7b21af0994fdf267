// Fixture of the replication tests: in a temporary folder, a company database, two
// point-of-sale databases (EMPRESA_PV01 receives accounts, EMPRESA_PV02 is excepted
// from them), a third point of sale whose file does not exist, and a group database.
#pragma once

#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "platform/ui/testing/InteraccionPrueba.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class EntornoReplicacion : public EntornoPrograma {
protected:
    void SetUp() override;
    void TearDown() override;

    // Embedded-engine server text of the folder holding every database.
    QString servidor() const { return QStringLiteral("sqlite:") + dir_.path(); }
    QString archivo(const QString& base) const { return dir_.filePath(base + QStringLiteral(".db")); }
    BaseSqlite empresa() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA")), BaseSqlite::Escritura); }
    BaseSqlite pv01() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA_PV01")), BaseSqlite::Escritura); }
    BaseSqlite pv02() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA_PV02")), BaseSqlite::Escritura); }
    BaseSqlite grupo() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA_GRUPO")), BaseSqlite::Escritura); }

    // Sets a configuration key of the company database.
    void configurar(const QString& clave, const QString& valor, const QString& aux = {});
    // The same statement on the company database and on every target that exists.
    void enTodas(const QString& sql);
    // The unreachable point of sale is reported on the first call that visits it.
    void esperarAvisoDeposito() { ui_.responder(1); }
    void verificarAvisoDeposito();

    ui::InteraccionPrueba ui_;

private:
    QTemporaryDir dir_;
};
