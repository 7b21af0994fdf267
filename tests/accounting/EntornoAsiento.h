// Fixture of the accounting tests: in a temporary folder, a copy of the demo company
// database that each test may change before it connects, the shared connection
// opened as the administrator, and the message double.
#pragma once

#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "accounting/Lbc_Asiento.h"
#include "platform/ui/testing/InteraccionPrueba.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class EntornoAsiento : public EntornoPrograma {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements on the company file directly; call before conectar().
    void ejecutar(const QString& sql);
    // Sets (or, with a null text, removes) a configuration key; before conectar().
    void configurar(const QString& clave, const QString& valor);
    // One journal line, the columns the checks read and defaults for the rest. The
    // number is a SQL value (a number, or a quoted text to store a text); so are
    // cabimporte and cabcuenta (NULL by default).
    struct Linea {
        int periodo = 2026;
        int mes = 8;
        QString numero = QStringLiteral("1");
        QString tipoReg = {};
        QString fecha = QStringLiteral("2026-08-10");
        QString tc = {};
        QString sucursal = {};
        QString comprobante = {};
        QString letra = {};
        QString cuenta = QStringLiteral("1.1.01.01");
        QString debeHaber = QStringLiteral("D");
        double importe = 100;
        QString detalle = {};
        QString cabimporte = QStringLiteral("NULL");
        QString cabcuenta = QStringLiteral("NULL");
        bool esResumen = false;
    };
    void agregarLinea(const Linea& l);
    // MV_EJERCICIOS rebuilt with nullable flags and these rows, each
    // "PERIODO, 'desde', 'hasta', Cerrado, Cancelacion, Cierre".
    void ejercicios(const QStringList& filas);
    // Rows of a query on the company file, each value as text (NULL reads "<null>");
    // also once connected.
    QList<QStringList> consultar(const QString& sql) const;
    // Opens the shared connection as ADMIN, once.
    void conectar();
    // A new object on the shared connection (connecting first).
    accounting::Lbc_Asiento asiento();

    // The run-time error dialog the standard handler shows for the operation, answered
    // with Abort (leave).
    void esperarManejarError() { ui_.responder(ui::respuesta::Abortar); }
    void verificarManejarError(const QString& operacion);

    ui::InteraccionPrueba ui_;

private:
    QTemporaryDir dir_;
    bool conectado_ = false;
};
