// Fixture of the lookup tests: an empty company database in a temporary folder (also
// the program folder, where the width file lives), the shared connection open on it,
// and the message double. Helpers drive the modal dialog from a zero-delay timer.
#pragma once

#include "EntornoPrograma.h"

#include "lookup/ArchivoMascaras.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/ui/testing/InteraccionPrueba.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& texto, std::ostream* salida) {
    *salida << '"' << texto.toStdString() << '"';
}

class EntornoConsultas : public EntornoPrograma {
protected:
    void SetUp() override;
    void TearDown() override;

    QString carpeta() const { return dir_.path(); }
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    // Statements run straight on the shared connection.
    void ejecutar(const QStringList& sentencias);
    void configurar(const QString& clave, const QString& valor);
    // Accounts 1.1 Caja, 1.2 Bancos, 2.1 Proveedores (heading), 4.1 Ventas, 5.1 Compras.
    void cargarCuentas();
    // Writes consultas.orx in the folder and returns its path.
    QString escribirMascaras(const QList<lookup::MascaraConsulta>& mascaras);

    // Runs `accion` on the list dialog once it is shown modally; a dialog the action
    // leaves open is closed and the test fails.
    static void alMostrarse(std::function<void(lookup::Lib_FrmCons3&)> accion);
    // The same for the tree dialog.
    static void alMostrarseArbol(std::function<void(lookup::Lib_FrmCons3Tree&)> accion);
    // The shared connection moved to a new file with the demo company's data.
    void abrirDemo();
    // A dialog on the statement, loaded and shown (not modal).
    std::unique_ptr<lookup::Lib_FrmCons3> dialogoSobre(const QString& sql);

    ui::InteraccionPrueba ui_;

private:
    QTemporaryDir dir_;
    QString rutaAnterior_;
};
