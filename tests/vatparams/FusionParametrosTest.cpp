// The three-way merge of the parameter record: as loaded, as this user left it, as it stands.
#include "vatparams/FusionParametros.h"

#include <gtest/gtest.h>

using vatparams::fusionar;
using vatparams::RegistroParametros;

namespace {

struct Caso {
    const char* nombre;
    QString base, mio, actual;  // one column's code at load, on this screen, stored now
    QString resultado;
    bool deOtro, conflicto;
};

const Caso kCasos[] = {
    {"nadie lo cambió", "1", "1", "1", "1", false, false},
    {"solo este usuario", "1", "2", "1", "2", false, false},
    {"solo el otro: se conserva", "1", "1", "3", "3", true, false},
    {"ambos, al mismo código", "1", "2", "2", "2", false, false},
    {"ambos, a códigos distintos", "1", "2", "3", "2", false, true},
    {"el otro lo vació", "1", "1", "", "", true, false},
    {"este lo vació, el otro lo cambió", "1", "", "3", "", false, true},
};

}  // namespace

TEST(FusionParametros, CadaColumnaSegunQuienLaCambio) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const auto f = fusionar({QStringLiteral("X")}, {{"X", c.base}}, true, {{"X", c.mio}}, {{"X", c.actual}}, true);
        EXPECT_EQ(f.resultado.value(QStringLiteral("X")), c.resultado);
        EXPECT_EQ(f.deOtro.contains(QStringLiteral("X")), c.deOtro);
        EXPECT_EQ(f.conflictos.contains(QStringLiteral("X")), c.conflicto);
        EXPECT_FALSE(f.borradoPorOtro);
    }
}

TEST(FusionParametros, UnaFilaQueYaNoEstaOQueAparecio) {
    const RegistroParametros base{{"X", "1"}, {"Y", "1"}};
    // Deleted meanwhile: said, and this screen's record is what would be written.
    auto f = fusionar({"X", "Y"}, base, true, {{"X", "2"}, {"Y", "1"}}, {}, false);
    EXPECT_TRUE(f.borradoPorOtro);
    EXPECT_TRUE(f.conflictos.isEmpty());
    EXPECT_EQ(f.resultado, (RegistroParametros{{"X", "2"}, {"Y", "1"}}));
    // Loaded empty, another user saved a row since: its codes count as their changes.
    f = fusionar({"X", "Y"}, {}, false, {{"X", "2"}, {"Y", ""}}, {{"X", "3"}, {"Y", "4"}}, true);
    EXPECT_FALSE(f.borradoPorOtro);
    EXPECT_EQ(f.conflictos, QStringList{"X"});
    EXPECT_EQ(f.deOtro, QStringList{"Y"});
    EXPECT_EQ(f.resultado.value("Y"), QStringLiteral("4"));
}
