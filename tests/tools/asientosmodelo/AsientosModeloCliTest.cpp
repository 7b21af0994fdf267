// The headless printout of the model entries on a demo company: the PDF and the exit codes.
#include "AsientosModeloCli.h"

#include "BaseSqlite.h"
#include "EntornoPrograma.h"
#include "data/DB_Dll.h"
#include "db/BaseEmpresa.h"
#include "platform/ui/testing/InteraccionPrueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A demo company in a temporary folder. Unlike the asiento fixture, each ejecutar resets the
// shared data-layer object first. A run therefore opens the database afresh and sees changes made
// to the file between runs, such as the DROP TABLE below.
class AsientosModeloCli : public EntornoPrograma {
public:
    void SetUp() override {
        EntornoPrograma::SetUp();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(empresa::crearBaseDemo(archivo(), &error)) << error.toStdString();
    }
    QString archivo() const { return dir_.filePath(QStringLiteral("EMPRESA.db")); }
    QString pdf() const { return dir_.filePath(QStringLiteral("modelo.pdf")); }
    QString sesion(const char* base = "EMPRESA") const {
        return QStringLiteral("@Server=sqlite:%1;@DbName=%2;@Usuario=ADMIN;@Password=;").arg(dir_.path(), QLatin1String(base));
    }
    // Both streams are flushed before returning, so salida_ and errores_ are complete when
    // compared.
    int ejecutar(const QStringList& args) {
        salida_.clear();
        errores_.clear();
        data::DB_Dll::reiniciarCompartido();
        QTextStream s(&salida_), e(&errores_);
        const int r = asientosmodelo::ejecutar(args, s, e);
        s.flush();
        e.flush();
        return r;
    }

    QTemporaryDir dir_;
    ui::InteraccionPrueba ui_;
    QString salida_;
    QString errores_;
};

// Comparing the dump taken before the run with the one taken after shows that printing the model
// entries changes nothing in the company database. Stdout is exactly "PDF: <path>" and one
// newline, and no dialog appears.
TEST_F(AsientosModeloCli, WritesThePdfAndWritesNothingToTheCompany) {
    const QString antes = BaseSqlite(archivo()).volcado();
    EXPECT_EQ(ejecutar({sesion(), "--pdf=" + pdf()}), asientosmodelo::SalidaEscrito) << errores_.toStdString();
    EXPECT_EQ(salida_, QStringLiteral("PDF: ") + pdf() + u'\n');
    QFile f(pdf());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_EQ(BaseSqlite(archivo()).volcado(), antes);
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(AsientosModeloCli, WrongArgumentsNoCompanyAndAFileThatCannotBeWritten) {
    // Usage errors: no arguments, no --pdf, no session line, an extra positional argument, --pdf
    // given twice, and an unknown option.
    for (const QStringList& args : {QStringList{}, QStringList{sesion()}, QStringList{"--pdf=" + pdf()},
                                    QStringList{sesion(), "otra", "--pdf=" + pdf()},
                                    QStringList{sesion(), "--pdf=a.pdf", "--pdf=b.pdf"},
                                    QStringList{sesion(), "--pdf=" + pdf(), "--colores"}}) {
        EXPECT_EQ(ejecutar(args), asientosmodelo::SalidaUso) << args.join(u' ').toStdString();
        EXPECT_TRUE(errores_.startsWith(QStringLiteral("uso: asientosmodelo")));
    }
    EXPECT_EQ(ejecutar({sesion("NO_EXISTE"), "--pdf=" + pdf()}), asientosmodelo::SalidaSinConexion);
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("asientosmodelo: no se pudo abrir la base NO_EXISTE")))
        << errores_.toStdString();

    // A folder in the file's place: failed, and no result printed.
    EXPECT_EQ(ejecutar({sesion(), "--pdf=" + dir_.path()}), asientosmodelo::SalidaFallida);
    EXPECT_EQ(salida_, QString());
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("asientosmodelo: No se pudo escribir "))) << errores_.toStdString();

    EXPECT_TRUE(ui_.mensajes().empty());

    // A record that cannot be read: the data layer's error (abandoned), then no PDF.
    BaseSqlite(archivo(), BaseSqlite::Escritura).ejecutar(QStringLiteral("DROP TABLE Ta_Parfisca"));
    // Abortar answers the data layer's error dialog about the missing table. The run then ends as
    // SalidaSinConexion, with no PDF and a message that the parameters could not be read.
    ui_.responder(ui::respuesta::Abortar);
    EXPECT_EQ(ejecutar({sesion(), "--pdf=" + pdf()}), asientosmodelo::SalidaSinConexion);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(errores_.startsWith(QStringLiteral("asientosmodelo: no se pudieron leer los parámetros")))
        << errores_.toStdString();
}

}  // namespace
