// Fixture of the session tests.
#include "EntornoSesion.h"

#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "session/AjustesConsultas.h"
#include "session/Sesion.h"
#include "suitelib/ClsIni.h"

#include <QFile>

void EntornoSesion::SetUp() {
    EntornoPrograma::SetUp();
    ASSERT_TRUE(dir_.isValid());
    // Points the INI folder variable at the temporary folder, so the session reads the CN000p.INI
    // that escribirIni writes there.
    qputenv(suitelib::ClsIni::VariableCarpeta, QFile::encodeName(dir_.path()));
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    // The program path ends in "/", so file names can be appended directly, as in the start-up
    // test's consultas.orx.
    sesion::valores().gRutaPrograma = dir_.path() + u'/';
    QString error;
    ASSERT_TRUE(empresa::crearBaseDemo(archivoEmpresa(), &error)) << error.toStdString();
}

void EntornoSesion::TearDown() {
    // The variable is removed before the base TearDown, so later tests do not read this folder's
    // INI.
    qunsetenv(suitelib::ClsIni::VariableCarpeta);
    EntornoPrograma::TearDown();
}

QString EntornoSesion::lineaComandos(const QString& usuario) const {
    // These are the keys a launcher passes: the server is "sqlite:" plus the folder, and the
    // database is EMPRESA.
    return QStringLiteral("@Server=sqlite:%1;@DbName=EMPRESA;@Usuario=%2;@Password=;").arg(dir_.path(), usuario);
}

void EntornoSesion::conectar(const QString& usuario) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.gServidor = QStringLiteral("sqlite:") + dir_.path();
    db.gDBName = QStringLiteral("EMPRESA");
    db.gUsuario = usuario;
    db.OpenServerADODB(false, 3, QString(), true, true);
    // An ASSERT inside a void helper returns only from conectar, so the calling test keeps running
    // after a failed connection.
    ASSERT_TRUE(db.gOpenFlag);
}

void EntornoSesion::escribirIni(const QString& texto) const {
    QFile f(dir_.filePath(QStringLiteral("CN000p.INI")));
    // As in conectar, a failed ASSERT here ends only this helper.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}
