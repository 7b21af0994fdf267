// Fixture of the screen tests: the demo company database in a temporary folder (also
// the INI folder and the program folder), a fresh connection and session, the message
// double, and the screen loaded on it.
#pragma once

#include "BaseSqlite.h"
#include "EntornoPrograma.h"

#include "platform/ui/testing/InteraccionPrueba.h"
#include "vatparams/PantallaParametrosIVA.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class EntornoPantalla : public EntornoPrograma {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the load sequence on the demo database as ADMIN and shows the screen.
    void cargar();
    virtual QString lineaComandos() const;

    BaseSqlite empresa() const { return BaseSqlite(archivo(QStringLiteral("EMPRESA_DEMO")), BaseSqlite::Escritura); }
    QString archivo(const QString& base) const { return dir_.filePath(base + QStringLiteral(".db")); }
    QString carpeta() const { return dir_.path(); }

    // Group replication on, to an empty EMPRESA_GRUPO database; point of sale 1 gets an
    // empty database of its own in the same folder.
    void activarReplicacion();
    // The INI file as text ("" when it was never written).
    QString textoIni() const;
    // Answers the next lookup dialog from inside it: picks the account with this code,
    // or presses Cancelar when the code is empty.
    static void responderConsulta(const QString& codigo);

    // consultas.orx in the program folder with one mask for MA_CUENTAS on these columns.
    void escribirMascaraCuentas(const QString& columnas);

    // The stored parameter rows, each as its 36 columns in the order given.
    QList<QStringList> filasParametros(const QString& base, const QString& columnas) const;

    vatparams::PantallaParametrosIVA& p() { return *pantalla_; }
    QLineEdit* campo(int i) { return pantalla_->Text1(i); }
    // Types into a field without validating it.
    void poner(int i, const QString& texto);
    // Puts the focus on a field (on its tab) as a click would, and forgets the messages.
    void enfocar(int i);

    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    std::unique_ptr<vatparams::PantallaParametrosIVA> pantalla_;
};
