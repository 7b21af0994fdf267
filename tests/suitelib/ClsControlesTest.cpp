// Tests of ClsControles over real widget arrays.
#include "suitelib/ClsControles.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using suitelib::ClsControles;

namespace {

// Fields bound to columns, two of them to the same one, and one without a column.
class Controles : public ::testing::Test {
protected:
    // Five edits owned by padre_, at indexes 0 to 4: CFI_IVARI, DFI_IVA, CFI_IVARI again, one with
    // no name assigned (empty literal, *campo is zero), and a name with a blank.
    void SetUp() override {
        for (const char16_t* campo : {u"CFI_IVARI", u"DFI_IVA", u"CFI_IVARI", u"", u"Percepcion IB"}) {
            auto* control = new QLineEdit(&padre_);
            if (*campo) ClsControles::AsignarNombreCampo(control, QString::fromUtf16(campo));
            campos_.append(control);
        }
    }
    // padre_ owns the edits and deletes them when the fixture is destroyed; campos_ only points at
    // them.
    QWidget padre_;
    QList<QLineEdit*> campos_;
    const ClsControles& controles_ = ClsControles::compartido();
};

// With ultimo false the first match wins (CFI_IVARI gives 0), with true the last (gives 2); names
// match ignoring case and outer blanks; unknown, empty or blank names give -1, so "" never matches
// the unnamed control at index 3.
TEST_F(Controles, IndiceDelCampoPorNombre) {
    const struct {
        const char16_t* nombre;
        bool ultimo;
        int indice;
    } casos[] = {
        {u"CFI_IVARI", false, 0}, {u"CFI_IVARI", true, 2}, {u"DFI_IVA", false, 1},
        {u"dfi_iva", false, 1},   {u" DFI_IVA ", false, 1}, {u"Percepcion IB", true, 4},
        {u"NO_HAY", false, -1},   {u"", false, -1},         {u"  ", true, -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(controles_.IndiceControl(QString::fromUtf16(c.nombre), campos_, c.ultimo), c.indice)
            << QString::fromUtf16(c.nombre).toStdString() << " ultimo=" << c.ultimo;
    }
}

TEST_F(Controles, OtrasListasYControlesNulos) {
    QLabel etiqueta;
    ClsControles::AsignarNombreCampo(&etiqueta, u"DFI_IVA"_qs);
    // A nullptr entry is skipped without error, and a std::vector of QLabel works as well as a
    // QList of edits; the match is at index 1.
    std::vector<QLabel*> etiquetas{nullptr, &etiqueta};
    EXPECT_EQ(controles_.IndiceControl(u"DFI_IVA"_qs, etiquetas), 1);
    EXPECT_EQ(controles_.IndiceControl(u"DFI_IVA"_qs, std::vector<QLabel*>{}), -1);
    EXPECT_EQ(ClsControles::NombreCampo(&etiqueta), u"DFI_IVA"_qs);
    // A null control has an empty field name.
    EXPECT_EQ(ClsControles::NombreCampo(nullptr), u""_qs);
}

}  // namespace
