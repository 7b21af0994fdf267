// Brackets, owners, connection suffixes and folders of object names.
#include "data/NombresObjeto.h"

#include "platform/base/ErrorEjecucion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using data::sql::StripBrackets;

// As these cases show, a name with a blank gets brackets, a name that is already bracketed is left
// as it is, and MA_CUENTAS, which has no blank, stays bare.
TEST(NombresObjeto, Corchetes) {
    EXPECT_EQ(data::sql::AddBrackets(QStringLiteral("Mi Tabla")), QStringLiteral("[Mi Tabla]"));
    EXPECT_EQ(data::sql::AddBrackets(QStringLiteral("[Mi Tabla]")), QStringLiteral("[Mi Tabla]"));
    EXPECT_EQ(data::sql::AddBrackets(QStringLiteral("MA_CUENTAS")), QStringLiteral("MA_CUENTAS"));
    EXPECT_EQ(StripBrackets(QStringLiteral("[Mi Tabla]")), QStringLiteral("Mi Tabla"));
    // The last character goes whatever it is.
    EXPECT_EQ(StripBrackets(QStringLiteral("[Mi Tabla")), QStringLiteral("Mi Tabl"));
    // "[]" leaves nothing. "Tabla]" does not start with "[", so it comes back unchanged.
    EXPECT_EQ(StripBrackets(QStringLiteral("[]")), QString());
    EXPECT_EQ(StripBrackets(QStringLiteral("Tabla]")), QStringLiteral("Tabla]"));
}

// Each of these inputs must raise ErrorEjecucion with ArgumentoInvalido instead of returning: a
// lone "[", an arrow at the very start, and a request for the first part of a name with no dot.
// ADD_FAILURE marks any call that returned normally.
TEST(NombresObjeto, ErroresQuePasanAlLlamador) {
    // stSTF writes into its argument (see DosYTresPartes), so it needs a named variable, captured
    // here by reference.
    QString sinPunto = QStringLiteral("TABLA");
    for (const auto& falla : std::initializer_list<std::function<void()>>{
             [] { StripBrackets(QStringLiteral("[")); },
             [] { data::sql::StripConnect(QStringLiteral("->T")); },
             [&] { data::sql::stSTF(sinPunto, false); },
         }) {
        try {
            falla();
            ADD_FAILURE() << "no error raised";
        } catch (const base::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), base::errores::ArgumentoInvalido);
        }
    }
}

TEST(NombresObjeto, DuenoYConexion) {
    // StripOwner drops the part up to the dot and also writes the result back into its argument. A
    // name with no owner comes back as it was.
    QString nombre = QStringLiteral("dbo.MA_CUENTAS");
    EXPECT_EQ(data::sql::StripOwner(nombre), QStringLiteral("MA_CUENTAS"));
    EXPECT_EQ(nombre, QStringLiteral("MA_CUENTAS"));
    QString sinDueno = QStringLiteral("MA_CUENTAS");
    EXPECT_EQ(data::sql::StripOwner(sinDueno), QStringLiteral("MA_CUENTAS"));

    // Arrow at position 6: the first four characters.
    EXPECT_EQ(data::sql::StripConnect(QStringLiteral("TABLA->SERVIDOR")), QStringLiteral("TABL"));
    // The arrow is at position 2 here, so zero characters remain. A name with no arrow is returned
    // whole.
    EXPECT_EQ(data::sql::StripConnect(QStringLiteral("T->X")), QString());
    EXPECT_EQ(data::sql::StripConnect(QStringLiteral("TABLA")), QStringLiteral("TABLA"));
}

// A two-part name gives its last part for true and its first part for false, and the variable is
// left untouched. A three-part name drops its first part for either flag and is rewritten in
// place.
TEST(NombresObjeto, DosYTresPartes) {
    QString dos = QStringLiteral("dbo.TABLA");
    EXPECT_EQ(data::sql::stSTF(dos, true), QStringLiteral("TABLA"));
    EXPECT_EQ(data::sql::stSTF(dos, false), QStringLiteral("dbo"));
    EXPECT_EQ(dos, QStringLiteral("dbo.TABLA"));

    QString una = QStringLiteral("TABLA");
    EXPECT_EQ(data::sql::stSTF(una, true), QStringLiteral("TABLA"));

    for (bool parte : {true, false}) {
        QString tres = QStringLiteral("base.dbo.TABLA");
        EXPECT_EQ(data::sql::stSTF(tres, parte), QStringLiteral("dbo.TABLA"));
        EXPECT_EQ(tres, QStringLiteral("dbo.TABLA"));
    }
}

// The folder is everything before the last backslash, without the backslash itself. A drive root
// keeps just "C:", and a bare file name or an empty text gives an empty text.
TEST(NombresObjeto, CarpetaDeUnArchivo) {
    EXPECT_EQ(data::sql::StripFileName(QStringLiteral("C:\\Sistema\\Datos\\empresa.mdb")), QStringLiteral("C:\\Sistema\\Datos"));
    EXPECT_EQ(data::sql::StripFileName(QStringLiteral("C:\\empresa.mdb")), QStringLiteral("C:"));
    EXPECT_EQ(data::sql::StripFileName(QStringLiteral("empresa.mdb")), QString());
    EXPECT_EQ(data::sql::StripFileName(QString()), QString());
}

}  // namespace
