// One program context: a new one starts from nothing, closes its connections when it
// ends, and gives back the one it replaced.
#include "ContextoPrograma.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constantes.h"
#include "replication/ModGruposEmp.h"
#include "session/AjustesConsultas.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The outer context's values are written after it is built, and each one must come back unchanged
// once the inner context, which starts empty and opens a connection of its own, goes out of scope.
TEST(ContextoPrograma, EmpiezaDeCeroCierraSusConexionesYDevuelveElAnterior) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(empresa::crearBaseDemo(dir.filePath(QStringLiteral("EMPRESA.db")), &error)) << error.toStdString();
    // Built before the globals are written, so the values set next belong to it and are what the
    // checks after the inner block expect to see again.
    programa::ContextoPrograma exterior;
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    data::DB_Dll::compartido().gDBName = QStringLiteral("EMPRESA_A");
    ModGruposEmp::DBDestino().gDBName = QStringLiteral("GRUPO_A");
    sesion::establecerAjustesConsultas({QStringLiteral("cadena"), true, QString()});
    int avisos = 0;
    // The counter must stay at zero while the inner context changes its own query settings,
    // because a hook answers only to the context it was registered in.
    sesion::alCambiarAjustesConsultas([&](const sesion::AjustesConsultas&) { ++avisos; });

    // Declared outside the inner block so that the connection can still be inspected after the
    // context that opened it has ended.
    ado::Connection abierta;
    {
        programa::ContextoPrograma interior;
        EXPECT_TRUE(sesion::valores().gNombreEjecutable.isEmpty());
        EXPECT_TRUE(data::DB_Dll::compartido().gDBName.isEmpty());
        EXPECT_TRUE(ModGruposEmp::DBDestino().gDBName.isEmpty());
        EXPECT_TRUE(sesion::ajustesConsultas().gConnString.isEmpty());
        sesion::establecerAjustesConsultas({QStringLiteral("otra"), false, QString()});
        EXPECT_EQ(avisos, 0) << "the outer context's hook is not this one's";

        data::DB_Dll& remota = sesion::baseRemota();
        remota.gServidor = QStringLiteral("sqlite:") + dir.path();
        remota.gDBName = QStringLiteral("EMPRESA");
        remota.gUsuario = QStringLiteral("ADMIN");
        remota.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
        // Stops the test here if the demo file did not open, since the closing check after the
        // block needs a connection that was really open.
        ASSERT_TRUE(remota.gOpenFlag);
        abierta = remota.gCnn;
    }
    EXPECT_EQ(abierta.State(), ado::adStateClosed) << "a context closes what it opened";
    EXPECT_EQ(sesion::valores().gNombreEjecutable, QStringLiteral("ParametrosIVA"));
    EXPECT_EQ(data::DB_Dll::compartido().gDBName, QStringLiteral("EMPRESA_A"));
    EXPECT_EQ(ModGruposEmp::DBDestino().gDBName, QStringLiteral("GRUPO_A"));
    EXPECT_EQ(sesion::ajustesConsultas().gConnString, QStringLiteral("cadena"));
    // The remote base seen again from the outer context has no open connection, so nothing from
    // the inner context leaks out.
    EXPECT_FALSE(sesion::baseRemota().gOpenFlag);
}
