// Fixture of the replication tests.
#include "EntornoReplicacion.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ado/Constantes.h"
#include "replication/ModGruposEmp.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"

void EntornoReplicacion::SetUp() {
    EntornoPrograma::SetUp();
    // Every database file of the test lives in this directory.
    ASSERT_TRUE(dir_.isValid());
    // The executable name is the first part of the Proceso recorded in AUX_ERR.
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    sesion::valores().gRutaPrograma = dir_.path() + u'/';

    QString error;
    // Only the company database and three targets are created; Depósito Sur points to
    // EMPRESA_PV03, which has no file, so it is the unreachable point of sale the tests expect a
    // notice about.
    ASSERT_TRUE(empresa::crearEsquema(archivo(QStringLiteral("EMPRESA")), &error)) << error.toStdString();
    for (const char* base : {"EMPRESA_PV01", "EMPRESA_PV02", "EMPRESA_GRUPO"}) {
        ASSERT_TRUE(empresa::crearBaseDestino(archivo(QLatin1String(base)), &error)) << error.toStdString();
    }

    BaseSqlite e = empresa();
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, GRUPO, Administrador) VALUES ('ADMIN', 'ADMINISTRADORES', 1)"));
    // CODIGO is right-aligned to 20 characters, and only Sucursal Belgrano (PV02) starts excepted
    // from accounts.
    e.ejecutar(QStringLiteral(
        "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, DBName, Usuario, Password, CONECTADO, OL_ExceptoCuentas) VALUES "
        "(printf('%20s', '1'), 'Sucursal Centro', 'PV01/%1', 'EMPRESA_PV01', '', '', 1, 0),"
        "(printf('%20s', '2'), 'Sucursal Belgrano', 'PV02/%1', 'EMPRESA_PV02', '', '', 1, 1),"
        "(printf('%20s', '3'), 'Depósito Sur', 'PV03/%1', 'EMPRESA_PV03', '', '', 1, 0)")
                   .arg(servidor()));
    // Defaults every test starts from: group enabled, its table list in ValorAux, all three
    // GRP_Tipos flags on, the group on the test server, and no group user.
    configurar(QStringLiteral("GRP_Deshabilitado"), QStringLiteral("0"));
    configurar(QStringLiteral("GRP_Tablas"), QString(), QStringLiteral("MA_CUENTAS|MA_SUBDIARIOSCOMPROBANTES|TA_MARCAS|TA_ORDEN|"));
    configurar(QStringLiteral("GRP_Tipos"), QStringLiteral("111"));
    configurar(QStringLiteral("GRP_Server"), servidor());
    configurar(QStringLiteral("GRP_Base"), QStringLiteral("EMPRESA_GRUPO"));
    configurar(QStringLiteral("GRP_User"), QString());

    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = servidor();
    db.gDBName = QStringLiteral("EMPRESA");
    db.gUsuario = QStringLiteral("ADMIN");
    // The session must open and be an administrator, which rests on the ADMIN row inserted above
    // with Administrador set to 1.
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
    ASSERT_TRUE(db.gOpenFlag);
    ASSERT_TRUE(db.gEsAdmin);
}

void EntornoReplicacion::TearDown() {
    EntornoPrograma::TearDown();
}

void EntornoReplicacion::configurar(const QString& clave, const QString& valor, const QString& aux) {
    // Each value becomes a SQL literal with single quotes doubled, e.g. O'Brien gives 'O''Brien';
    // a null QString gives ''.
    auto texto = [](const QString& t) { return QStringLiteral("'%1'").arg(QString(t).replace(u'\'', QStringLiteral("''"))); };
    empresa().ejecutar(QStringLiteral("INSERT OR REPLACE INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES (%1, %2, %3)")
                           .arg(texto(clave), texto(valor), texto(aux)));
}

// The same statement runs in the company database and the three target files; PV03 has no file and
// is left out.
void EntornoReplicacion::enTodas(const QString& sql) {
    empresa().ejecutar(sql);
    pv01().ejecutar(sql);
    pv02().ejecutar(sql);
    grupo().ejecutar(sql);
}

// Requires exactly one message with the exact Depósito Sur text, and checks that it is shown as a
// warning (style 64) titled "Aviso al operador".
void EntornoReplicacion::verificarAvisoDeposito() {
    const QString texto = QStringLiteral("No se pudo conectar al Punto de ventas Depósito Sur");
    int vistos = 0;
    for (const auto& m : ui_.mensajes()) {
        if (m.texto != texto) continue;
        ++vistos;
        EXPECT_EQ(m.estilo, 64);
        EXPECT_EQ(m.titulo, QStringLiteral("Aviso al operador"));
    }
    EXPECT_EQ(vistos, 1);
}
