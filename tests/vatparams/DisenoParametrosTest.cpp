// The layout model of the parameter screen: fields, columns, keyboard order, description labels.
#include "vatparams/DisenoParametros.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using vatparams::DisenoParametros;
using D = DisenoParametros;

// Each of the 38 fields has its own index and its own keyboard position, and campo(i) returns the
// same column as the list entry.
TEST(DisenoParametros, ThirtyEightFieldsEachIndexAndOrderPositionOnce) {
    QSet<int> indices, orden;
    for (const auto& c : D::campos()) {
        indices.insert(c.indice);
        orden.insert(c.ordenTab);
        EXPECT_EQ(D::campo(c.indice).columna, c.columna);
    }
    EXPECT_EQ(indices.size(), 38);
    EXPECT_EQ(*std::min_element(indices.begin(), indices.end()), 0);
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 37);
    // 39 positions 0..38: the fields take all but the tab strip's.
    EXPECT_EQ(orden.size(), 38);
    // The position of the tab strip, OrdenSolapas, is taken by no field.
    EXPECT_FALSE(orden.contains(D::OrdenSolapas));
    EXPECT_EQ(*std::max_element(orden.begin(), orden.end()), 38);
    // Index 38 is one past the last field and throws.
    EXPECT_THROW(D::campo(38), std::out_of_range);
}

TEST(DisenoParametros, ThirtySixColumnsTwoOfThemBoundTwice) {
    QMap<QString, QList<int>> porColumna;
    // Groups field indices by the column they are bound to.
    for (const auto& c : D::campos()) porColumna[c.columna.toString()].append(c.indice);
    EXPECT_EQ(porColumna.size(), 36);
    for (auto it = porColumna.begin(); it != porColumna.end(); ++it) {
        if (it.key() == u"CFI_IVARI") {
            EXPECT_EQ(QSet<int>(it->begin(), it->end()), QSet<int>({0, 34}));
        } else if (it.key() == u"DFI_IVARI") {
            EXPECT_EQ(QSet<int>(it->begin(), it->end()), QSet<int>({4, 21}));
        } else {
            // Every other column is bound to exactly one field.
            EXPECT_EQ(it->size(), 1) << it.key().toStdString();
        }
    }
}

TEST(DisenoParametros, DescriptionLabelsPairWithFieldsByColumn) {
    QSet<int> usadas;
    for (const auto& c : D::campos()) {
        if (c.descripcion < 0) continue;
        // No label index is used by two fields.
        EXPECT_FALSE(usadas.contains(c.descripcion)) << c.descripcion;
        usadas.insert(c.descripcion);
        // Mapping a label back to its column gives the same column as the field that uses it.
        EXPECT_EQ(D::columnaDescripcion(c.descripcion), c.columna) << c.indice;
    }
    EXPECT_EQ(usadas.size(), 28);
    // Labels 3 and 22 both belong to CFI_IVARI, one for each of the column's two fields.
    EXPECT_EQ(D::columnaDescripcion(3), QStringView(u"CFI_IVARI"));
    EXPECT_EQ(D::columnaDescripcion(22), QStringView(u"CFI_IVARI"));
    // Fields without a label of their own: the earlier-version ones other than the four VAT accounts.
    for (int i : {4, 5, 6, 7, 8, 9, 10, 35, 36, 37}) EXPECT_EQ(D::campo(i).descripcion, -1) << i;
    for (int j = 0; j < 28; ++j) {
        // Labels 0 to 21 start as "...", and 22 to 27 as ".....".
        EXPECT_EQ(D::textoInicialDescripcion(j), j < 22 ? QStringView(u"...") : QStringView(u".....")) << j;
    }
}

TEST(DisenoParametros, OnlyTheFourEarlierVersionPurchaseVatFieldsHaveTheirLabelOnTheLeft) {
    QSet<int> izquierda;
    for (const auto& c : D::campos()) {
        if (D::descripcionALaIzquierda(c)) izquierda.insert(c.indice);
    }
    // Only fields 29, 30, 31 and 34 have their label on the left.
    EXPECT_EQ(izquierda, QSet<int>({34, 31, 30, 29}));
}
