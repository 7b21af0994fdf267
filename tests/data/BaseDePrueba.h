// Fixture of the DB_Dll tests: SQLite files in a temporary folder, opened the way the
// program opens them, a fresh shared object for every test, and the seam's test double.
#pragma once

#include "EntornoPrograma.h"

#include "data/DB_Dll.h"
#include "platform/ui/testing/InteraccionPrueba.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class BaseDePrueba : public EntornoPrograma {
protected:
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A failing schema helper writes OXERR.LOG: keep it in the temporary folder.
        data::DB_Dll::compartido().ArchivoErrores(base::Variante(rutaLog()));
    }
    void TearDown() override {
        EntornoPrograma::TearDown();
    }

    QString rutaLog() const { return dir.filePath(QStringLiteral("OXERR.LOG")); }

    // An empty database file <nombre>.db in the temporary folder.
    QString crearArchivo(const QString& nombre) {
        const QString ruta = dir.filePath(nombre + QStringLiteral(".db"));
        QFile f(ruta);
        if (!f.exists()) {
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return ruta;
    }

    // Sets the members as the start-up does and opens the embedded database <nombre>.
    void prepararMiembros(data::DB_Dll& db, const QString& nombre) {
        db.gServidor = QStringLiteral("sqlite:") + dir.path();
        db.gDBName = nombre;
        db.gUsuario = QStringLiteral("ana");
        db.gUserPassWord = QStringLiteral("clave");
    }
    void abrir(data::DB_Dll& db, const QString& nombre = QStringLiteral("empresa"), bool validaAdmin = false) {
        crearArchivo(nombre);
        prepararMiembros(db, nombre);
        db.OpenServerADODB(false, 3, {}, validaAdmin, true);
        ASSERT_TRUE(db.gOpenFlag);
    }
    // Opens <nombre> the way an Oracle server is opened (a server name with "#": the
    // Oracle provider); a ServidorDePrueba on this folder must live meanwhile.
    void abrirOracle(data::DB_Dll& db, const QString& nombre) {
        crearArchivo(nombre);
        db.gServidor = QStringLiteral("SRV#");
        db.gDBName = nombre;
        db.gUsuario = QStringLiteral("ana");
        db.gUserPassWord = QStringLiteral("clave");
        db.OpenServerADODB(false, 3, {}, false, true);
        ASSERT_TRUE(db.gOpenFlag);
    }
    data::DB_Dll& compartido() { return data::DB_Dll::compartido(); }

    // Runs statements straight on the connection, for setting up and checking.
    static void ejecutar(data::DB_Dll& db, const QStringList& sentencias) {
        for (const QString& s : sentencias) db.gCnn.Execute(s);
    }
    static QStringList columna(data::DB_Dll& db, const QString& consulta) {
        ado::Recordset rs = db.gCnn.Execute(consulta);
        QStringList valores;
        for (; !rs.adoEOF(); rs.MoveNext()) {
            const base::Variante v = rs.Fields()[0].Value();
            valores << (v.esNulo() ? QStringLiteral("<null>") : v.aTexto());
        }
        return valores;
    }

    QTemporaryDir dir;
    ui::InteraccionPrueba pantalla;
};
