// An engine that answers as an Oracle server would be reached (an Oracle provider, or an
// ODBC source reporting Oracle) but keeps its data in an SQLite file of a test folder,
// so the Oracle road of the data layer runs on a real database.
#pragma once

#include "platform/ado/FabricaMotores.h"
#include "platform/ado/sqlite/MotorSqlite.h"

#include <QDir>

class MotorOracleDePrueba : public ado::MotorSqlite {
public:
    MotorOracleDePrueba(QString carpeta, QString producto) : carpeta_(std::move(carpeta)), producto_(std::move(producto)) {}

    // The data source (Oracle's Data Source, ODBC's DSN) names <carpeta>/<source>.db.
    void abrir(const ado::DestinoConexion& destino, int segundosEspera) override {
        ado::DestinoConexion local = destino;
        local.motor = ado::TipoMotor::Sqlite;
        local.rutaJet = false;
        local.baseDatos = destino.servidor;
        local.archivo = QDir(carpeta_).filePath(destino.servidor + QStringLiteral(".db"));
        MotorSqlite::abrir(local, segundosEspera);
    }
    ado::Gestor gestor() const override { return {ado::sistemaDe(producto_), producto_, {}, {}}; }

private:
    QString carpeta_;
    QString producto_;
};

// While it lives, ODBC and Oracle connection strings reach a MotorOracleDePrueba.
class ServidorDePrueba {
public:
    ServidorDePrueba(const QString& carpeta, const QString& producto = QStringLiteral("Oracle"))
        : anterior_(ado::registrarMotor(ado::TipoMotor::Odbc, [carpeta, producto] {
              return std::unique_ptr<ado::Motor>(std::make_unique<MotorOracleDePrueba>(carpeta, producto));
          })) {}
    ~ServidorDePrueba() { ado::registrarMotor(ado::TipoMotor::Odbc, anterior_); }
    ServidorDePrueba(const ServidorDePrueba&) = delete;
    ServidorDePrueba& operator=(const ServidorDePrueba&) = delete;

private:
    ado::CreadorMotor anterior_;
};
