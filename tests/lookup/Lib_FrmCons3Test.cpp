// The list lookup dialog offscreen: columns, rows, search boxes, F5, sorting, keys,
// results and the column-width file.
#include "EntornoConsultas.h"

#include "lookup/ArchivoAnchos.h"
#include "suitelib/ClsUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using lookup::Lib_FrmCons3;

namespace {

const QString kProductos = QStringLiteral("SELECT Codigo, Descripcion, Precio, Stock, Nota FROM PRODUCTOS ORDER BY Codigo");

// Builds the expected text of a right-aligned cell with the same shared utility the dialog uses,
// so the tests do not depend on the pad width.
QString derecha(const QString& texto) {
    return suitelib::ClsUtil::compartido().AlinearDerecha(texto);
}

// Collects column c of every model row in the model's current order, trimmed of padding, so sorted
// and filtered lists can be compared as plain words.
QStringList columna(const Lib_FrmCons3& d, int c) {
    QStringList r;
    for (int f = 0; f < d.modelo().cantidadFilas(); ++f) r << d.modelo().texto(f, c).trimmed();
    return r;
}

// Fixture with a five-row PRODUCTOS table; codes '001', '002', '010', '1' and '2' make text order
// differ from numeric order, and the NULL note on '2' checks empty cells.
class Dialogo : public EntornoConsultas {
protected:
    void SetUp() override {
        EntornoConsultas::SetUp();
        ejecutar({
            QStringLiteral("CREATE TABLE PRODUCTOS (Codigo varchar(10), Descripcion varchar(200), Precio money, "
                           "Stock numeric(10,2), Nota varchar(5))"),
            QStringLiteral("INSERT INTO PRODUCTOS VALUES ('001', 'Arandela', 1.5, 10, 'a')"),
            QStringLiteral("INSERT INTO PRODUCTOS VALUES ('002', 'Abrazadera', 2, 0, 'b')"),
            QStringLiteral("INSERT INTO PRODUCTOS VALUES ('010', 'Bulon', 3, 5, 'a')"),
            QStringLiteral("INSERT INTO PRODUCTOS VALUES ('1', 'Clavo', 4, 1, 'c')"),
            QStringLiteral("INSERT INTO PRODUCTOS VALUES ('2', 'Tornillo', 5, 2, NULL)"),
        });
    }
    // ASSERT inside a void helper only leaves the helper, so the calling test goes on even when
    // the window never became active.
    static void activar(Lib_FrmCons3& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Clears the box before typing so the new text replaces the old; keyClicks sends one key at a
    // time, so the incremental search runs after every letter.
    static void teclearEn(Lib_FrmCons3& d, int caja, const QString& texto) {
        d.CmbSearch(caja)->setEditText(QString());
        QTest::keyClicks(d.CmbSearch(caja), texto);
    }
    // Clicks the middle of a section in header-viewport coordinates; sectionViewportPosition
    // accounts for horizontal scrolling, which sectionPosition alone would not.
    static void clicEnEncabezado(Lib_FrmCons3& d, int seccion) {
        QHeaderView* h = d.ListView1()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2, h->height() / 2));
    }
};

// Two cases: with no ValoresDefault the widths come from the column definitions, and "@10" adds
// ten letters to each, e.g. Descripcion 60 + 10 = 70 and Nota 5 + 10 = 15.
TEST_F(Dialogo, ColumnsTakeTheirWidthFromTheDefinedSizeInLettersX) {
    struct Caso {
        QString valoresDefault;
        std::vector<int> letras;
    };
    // Codigo 10, Descripcion 200 capped at 60, Precio currency 12, Stock numeric 12, Nota 5.
    for (const Caso& c : {Caso{QString(), {10, 60, 12, 12, 5}}, Caso{QStringLiteral("@10"), {20, 70, 22, 22, 15}}}) {
        SCOPED_TRACE(c.valoresDefault.toStdString());
        // SQL and ValoresDefault must be set before show(), because showing the dialog is what
        // runs the statement and sizes the columns.
        auto d = std::make_unique<Lib_FrmCons3>();
        d->SQL = kProductos;
        d->ValoresDefault = c.valoresDefault;
        d->show();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Consulta..."));
        EXPECT_EQ(d->modelo().encabezados(), (QStringList{"Codigo", "Descripcion", "Precio", "Stock", "Nota"}));
        const QFontMetrics medida(d->font());
        QHeaderView* h = d->ListView1()->header();
        for (int i = 0; i < 5; ++i) {
            // Wider only where the heading would not fit ("Nota" in five letters).
            const int letras = medida.horizontalAdvance(QString(c.letras[i], QLatin1Char('X')));
            // Only Nota with no extra letters is widened past its letter count, since its heading
            // needs more room than five X; in the "@10" case fifteen letters already fit.
            if (i < 4 || !c.valoresDefault.isEmpty())
                EXPECT_EQ(h->sectionSize(i), letras) << i;
            else
                EXPECT_GT(h->sectionSize(i), letras) << i;
            QComboBox* caja = d->CmbSearch(i);
            ASSERT_NE(caja, nullptr);
            EXPECT_EQ(caja->objectName(), QStringLiteral("CmbSearch_%1").arg(i));
            EXPECT_EQ(caja->toolTip(), QStringLiteral("F5 realiza nueva busqueda"));
            EXPECT_TRUE(caja->isVisible());
            // Each search box is its column's width minus 50 twips and starts where the section
            // starts inside the list's frame, so the boxes line up over the columns.
            EXPECT_EQ(caja->width(), h->sectionSize(i) - d->aPixeles(50));
            EXPECT_EQ(caja->x(), d->ListView1()->x() + d->ListView1()->frameWidth() + h->sectionPosition(i));
        }
        EXPECT_TRUE(d->ListView1()->font().bold());
        EXPECT_EQ(d->ListView1()->font().pointSize(), 10);
    }
}

TEST_F(Dialogo, RowsHoldTheFirstColumnTrimmedAndTheOthersRightAligned) {
    auto d = dialogoSobre(kProductos);
    ASSERT_EQ(d->modelo().cantidadFilas(), 5);
    EXPECT_EQ(d->modelo().texto(0, 0), QStringLiteral("001"));
    EXPECT_EQ(d->modelo().texto(0, 1), derecha(QStringLiteral("Arandela")));
    EXPECT_EQ(d->modelo().texto(0, 2), derecha(QStringLiteral("1.5")));
    // A NULL cell is stored as empty text, not as right-aligned blanks.
    EXPECT_EQ(d->modelo().texto(4, 4), QString());  // null
    // Shown without the padding blanks; the chosen value keeps them.
    EXPECT_EQ(d->modelo().data(d->modelo().index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Arandela"));
    EXPECT_EQ(d->filaSeleccionada(), 0);
    // The table name is taken from the statement; it is the key used in the column-width file.
    EXPECT_EQ(d->TablaConsulta(), QStringLiteral("PRODUCTOS"));
}

TEST_F(Dialogo, EveryButtonStaysWholeInsideTheButtonBar) {
    auto d = dialogoSobre(kProductos);
    for (QPushButton* b : {d->CmdAceptar(), d->CmdCancelar(), d->CmdNueva()}) {
        EXPECT_GE(b->x(), 0) << b->objectName().toStdString();
        EXPECT_LE(b->x() + b->width(), d->Frame1()->width()) << b->objectName().toStdString();
    }
    // Cancelar must end strictly before Nueva begins, so the two buttons never overlap.
    EXPECT_LT(d->CmdCancelar()->x() + d->CmdCancelar()->width(), d->CmdNueva()->x());
}

// Enter in a search box takes the row the typing found, as Enter in the list does.
TEST_F(Dialogo, EnterInASearchBoxAcceptsTheRowFound) {
    auto d = dialogoSobre(kProductos);
    d->CampoDevuelto = QStringLiteral("Descripcion");
    // "bu" moves the selection to Bulon, and Enter then returns its Descripcion, padded, hence the
    // trim.
    teclearEn(*d, 1, QStringLiteral("bu"));
    QTest::keyClick(d->CmbSearch(1)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->ValorDevuelto.aTexto().trimmed(), QStringLiteral("Bulon"));
}

TEST_F(Dialogo, TypingInASearchBoxPositionsTheList) {
    auto d = dialogoSobre(kProductos);
    teclearEn(*d, 1, QStringLiteral("ab"));
    // Matching ignores letter case and takes the first row in list order: "ab" skips Arandela and
    // finds Abrazadera, and "BU" finds Bulon.
    EXPECT_EQ(d->filaSeleccionada(), 1);  // Abrazadera
    teclearEn(*d, 1, QStringLiteral("BU"));
    EXPECT_EQ(d->filaSeleccionada(), 2);
    // The box now holds "BUzz", which matches no row, so the selection is left where it was.
    QTest::keyClicks(d->CmbSearch(1), QStringLiteral("zz"));  // no match: stays
    EXPECT_EQ(d->filaSeleccionada(), 2);

    // Busqueda answers with a 1-based row, or 0 when nothing matches; " 01 " is trimmed and is a
    // prefix of '010', the third row, while empty text takes the first row.
    EXPECT_EQ(d->Busqueda(0, QStringLiteral(" 01 ")), 3);
    EXPECT_EQ(d->Busqueda(1, QString()), 1);
    EXPECT_EQ(d->Busqueda(1, QStringLiteral("x")), 0);
    // IndiceColumna is also 1-based and ignores blanks and case: Stock is the fourth column, and
    // an unknown name gives 0.
    EXPECT_EQ(d->IndiceColumna(QStringLiteral(" stock ")), 4);
    EXPECT_EQ(d->IndiceColumna(QStringLiteral("Otra")), 0);
}

TEST_F(Dialogo, F5AddsAConditionPerSearchAndNuevaBusquedaGoesBack) {
    auto d = dialogoSobre(kProductos);
    // "*" becomes "%" and a trailing "%" is added, so "A*B" turns into like 'A%B%'.
    teclearEn(*d, 1, QStringLiteral("A*B"));
    QTest::keyClick(d->CmbSearch(1), Qt::Key_F5);
    // The condition goes in before ORDER BY, opening a where clause; each F5 also leaves extra
    // trailing blanks in SQL.
    EXPECT_EQ(d->SQL, QStringLiteral("SELECT Codigo, Descripcion, Precio, Stock, Nota FROM PRODUCTOS  where "
                                     "Descripcion like 'A%B%' ORDER BY Codigo  "));
    EXPECT_EQ(columna(*d, 1), QStringList{QStringLiteral("Abrazadera")});
    EXPECT_TRUE(d->CmbSearch(1)->currentText().isEmpty());

    // A second F5 joins its condition with " and ": '00%' alone would keep 001 and 002, but
    // together with 'A%B%' only Abrazadera (002) is left.
    teclearEn(*d, 0, QStringLiteral("00"));
    QTest::keyClick(d->CmbSearch(0), Qt::Key_F5);
    EXPECT_EQ(d->SQL, QStringLiteral("SELECT Codigo, Descripcion, Precio, Stock, Nota FROM PRODUCTOS  where "
                                     "Descripcion like 'A%B%'  and Codigo like '00%' ORDER BY Codigo   "));
    EXPECT_EQ(d->modelo().cantidadFilas(), 1);

    // Nueva Busqueda goes back to the starting statement, which still carries two trailing blanks,
    // and reloads all five rows.
    QTest::mouseClick(d->CmdNueva(), Qt::LeftButton);
    EXPECT_EQ(d->SQL, kProductos + QStringLiteral("  "));
    EXPECT_EQ(d->modelo().cantidadFilas(), 5);
}

TEST_F(Dialogo, F5WithTheLikeSettingMatchesAnywhere) {
    auto d = std::make_unique<Lib_FrmCons3>();
    d->SQL = kProductos;
    // With CfgUsaConsultaLIKE the typed text is wrapped in "%" on both sides, so "avo" matches
    // inside "Clavo".
    d->CfgUsaConsultaLIKE = true;
    d->show();
    teclearEn(*d, 1, QStringLiteral("avo"));
    QTest::keyClick(d->CmbSearch(1), Qt::Key_F5);
    EXPECT_EQ(d->SQL, QStringLiteral("SELECT Codigo, Descripcion, Precio, Stock, Nota FROM PRODUCTOS  where "
                                     "Descripcion like '%avo%' ORDER BY Codigo  "));
    EXPECT_EQ(columna(*d, 1), QStringList{QStringLiteral("Clavo")});
}

TEST_F(Dialogo, QuotesTypedForF5StayInsideTheText) {
    // Adds a description containing a quote so the cases below can match it.
    ejecutar({QStringLiteral("INSERT INTO PRODUCTOS VALUES ('3', 'O''Brien soporte', 1, 1, 'd')")});
    struct Caso {
        bool like;
        QString texto;
        QString condicion;
        QStringList filas;
    };
    // Each typed quote is doubled inside the literal; the third text then stays one plain string
    // and matches no row.
    const std::vector<Caso> casos = {
        {false, "o'brien", "Descripcion like 'o''brien%' ", {"O'Brien soporte"}},
        {true, "'brien", "Descripcion like '%''brien%' ", {"O'Brien soporte"}},
        {false, "x' OR '1'='1", "Descripcion like 'x'' OR ''1''=''1%' ", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        auto d = std::make_unique<Lib_FrmCons3>();
        d->SQL = kProductos;
        d->CfgUsaConsultaLIKE = c.like;
        d->show();
        teclearEn(*d, 1, c.texto);
        QTest::keyClick(d->CmbSearch(1), Qt::Key_F5);
        EXPECT_EQ(d->SQL, QStringLiteral("SELECT Codigo, Descripcion, Precio, Stock, Nota FROM PRODUCTOS  where ") +
                              c.condicion + QStringLiteral("ORDER BY Codigo  "));
        EXPECT_EQ(columna(*d, 1), c.filas);
    }
}

TEST_F(Dialogo, F5KeepsAGroupByTailAfterTheCondition) {
    // The statement already has a WHERE and a GROUP BY: the new condition is joined with " and "
    // and placed before GROUP BY, not before ORDER BY.
    auto d = dialogoSobre(
        QStringLiteral("SELECT Nota, COUNT(*) AS Cantidad FROM PRODUCTOS WHERE Precio > 1 GROUP BY Nota ORDER BY Nota"));
    teclearEn(*d, 0, QStringLiteral("a"));
    QTest::keyClick(d->CmbSearch(0), Qt::Key_F5);
    EXPECT_EQ(d->SQL, QStringLiteral("SELECT Nota, COUNT(*) AS Cantidad FROM PRODUCTOS WHERE Precio > 1  and Nota "
                                     "like 'a%' GROUP BY Nota ORDER BY Nota  "));
    EXPECT_EQ(columna(*d, 0), QStringList{QStringLiteral("a")});
}

TEST_F(Dialogo, ColumnClicksSortAndFlipTheOrder) {
    auto d = dialogoSobre(kProductos);
    // The selection is set first so the test can show that it follows Clavo through the
    // reordering.
    d->seleccionarFila(3);  // Clavo
    // The first click on a column sorts it descending, and the second flips it to ascending.
    clicEnEncabezado(*d, 1);
    EXPECT_EQ(columna(*d, 1), (QStringList{"Tornillo", "Clavo", "Bulon", "Arandela", "Abrazadera"}));
    EXPECT_EQ(d->modelo().texto(d->filaSeleccionada(), 0), QStringLiteral("1"));  // still Clavo
    clicEnEncabezado(*d, 1);
    EXPECT_EQ(columna(*d, 1), (QStringList{"Abrazadera", "Arandela", "Bulon", "Clavo", "Tornillo"}));
    clicEnEncabezado(*d, 0);
    // Codigo is the left-aligned first column, so it sorts as text: '2' > '1' > '010' > '002' >
    // '001'.
    EXPECT_EQ(columna(*d, 0), (QStringList{"2", "1", "010", "002", "001"}));
}

TEST_F(Dialogo, NumbersInARightAlignedColumnSortByValue) {
    ejecutar({QStringLiteral("INSERT INTO PRODUCTOS VALUES ('3', 'Tuerca', 10, 9.5, 'x')")});
    auto d = dialogoSobre(kProductos);
    // In a right-aligned column numbers sort by value, so 9.5 falls between 5 and 10 rather than
    // after "10" as it would as text.
    clicEnEncabezado(*d, 3);  // Stock: 10, 0, 5, 1, 2, 9.5
    EXPECT_EQ(columna(*d, 3), (QStringList{"10", "9.5", "5", "2", "1", "0"}));
    clicEnEncabezado(*d, 3);
    EXPECT_EQ(columna(*d, 3), (QStringList{"0", "1", "2", "5", "9.5", "10"}));
    clicEnEncabezado(*d, 2);  // Precio: 9 before 10 as well
    EXPECT_EQ(columna(*d, 2).first(), QStringLiteral("10"));
    EXPECT_EQ(columna(*d, 2).last(), QStringLiteral("1.5"));
}

TEST_F(Dialogo, NarrowColumnsShowTheirWholeHeadingAndCells) {
    ejecutar({QStringLiteral("CREATE TABLE CTAS (Codigo varchar(3), Imputable bit, Nivel tinyint)"),
              QStringLiteral("INSERT INTO CTAS VALUES ('1', 1, 4)"),
              QStringLiteral("INSERT INTO CTAS VALUES ('2', 0, 12)")});
    auto d = dialogoSobre(QStringLiteral("SELECT Codigo, Imputable, Nivel FROM CTAS ORDER BY Codigo"));
    // Flags as the suite's Spanish programs write them.
    EXPECT_EQ(columna(*d, 1), (QStringList{"Verdadero", "Falso"}));
    QHeaderView* h = d->ListView1()->header();
    const QFontMetrics cabecera(h->font());
    const QFontMetrics celdas(d->ListView1()->font());
    for (int c = 0; c < 3; ++c) {
        // Every column must be wider than both its heading and each of its cells in their own
        // fonts.
        EXPECT_GT(h->sectionSize(c), cabecera.horizontalAdvance(d->modelo().encabezados().at(c))) << c;
        for (const QString& texto : columna(*d, c)) EXPECT_GT(h->sectionSize(c), celdas.horizontalAdvance(texto)) << c;
    }
    // A very long cell widens its column only up to the widest a column gets.
    ejecutar({QStringLiteral("INSERT INTO CTAS VALUES ('3', 1, 123456789012345678)")});
    // A 300-letter cell in a short column widens it only to the cap, the width of 60 X, the same
    // cap the Descripcion definition hits.
    ejecutar({QStringLiteral("CREATE TABLE LARGA (Texto varchar(10))"),
              QStringLiteral("INSERT INTO LARGA VALUES ('%1')").arg(QString(300, QLatin1Char('W')))});
    auto larga = dialogoSobre(QStringLiteral("SELECT Texto FROM LARGA"));
    EXPECT_EQ(larga->ListView1()->header()->sectionSize(0),
              QFontMetrics(larga->ListView1()->font()).horizontalAdvance(QString(60, QLatin1Char('X'))));
}

TEST_F(Dialogo, WithoutOrderByTheListIsSortedOnItsFirstColumn) {
    auto d = std::make_unique<Lib_FrmCons3>();
    d->SQL = QStringLiteral("SELECT Descripcion, Codigo FROM PRODUCTOS");
    // With OrdenarPorLwv and no ORDER BY, the list is sorted ascending on its first column as soon
    // as it loads.
    d->OrdenarPorLwv = true;
    d->show();
    EXPECT_EQ(columna(*d, 0), (QStringList{"Abrazadera", "Arandela", "Bulon", "Clavo", "Tornillo"}));
    clicEnEncabezado(*d, 0);  // the first click on a fresh list sorts descending
    EXPECT_EQ(columna(*d, 0).first(), QStringLiteral("Tornillo"));
}

TEST_F(Dialogo, SearchBoxesLightUpAndArrowsMoveToTheList) {
    auto d = dialogoSobre(kProductos);
    activar(*d);
    d->CmbSearch(2)->setFocus();
    // A box that takes focus becomes the active search box and its background turns cyan.
    EXPECT_EQ(d->BusquedaActiva(), 2);
    EXPECT_EQ(d->CmbSearch(2)->palette().color(QPalette::Base), QColor(Qt::cyan));
    d->seleccionarFila(1);
    // Down in a search box moves focus to the list without moving the selection; the next Down in
    // the list moves it one row.
    QTest::keyClick(d->CmbSearch(2), Qt::Key_Down);
    EXPECT_TRUE(d->ListView1()->hasFocus());
    EXPECT_EQ(d->filaSeleccionada(), 1);
    // Once the box loses focus its background goes back to white.
    EXPECT_EQ(d->CmbSearch(2)->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::keyClick(d->ListView1(), Qt::Key_Down);
    EXPECT_EQ(d->filaSeleccionada(), 2);
}

TEST_F(Dialogo, KeysTypedInTheListGoToTheActiveSearchBox) {
    auto d = dialogoSobre(kProductos);
    activar(*d);
    // Focusing box 1 first makes it the active box that keys typed in the list are sent to.
    d->CmbSearch(1)->setFocus();
    d->ListView1()->setFocus();
    struct Paso {
        int tecla;
        Qt::KeyboardModifiers mods;
        QString texto;
    };
    // Printable keys are appended to the active box and F1 is ignored; Backspace deletes one
    // letter, and space and a keypad digit are appended as text.
    const std::vector<Paso> pasos = {
        {Qt::Key_C, Qt::NoModifier, "C"},          {Qt::Key_L, Qt::NoModifier, "CL"},
        {Qt::Key_F1, Qt::NoModifier, "CL"},        {Qt::Key_Backspace, Qt::NoModifier, "C"},
        {Qt::Key_Space, Qt::NoModifier, "C "},     {Qt::Key_7, Qt::KeypadModifier, "C 7"},
    };
    for (const Paso& p : pasos) {
        QTest::keyClick(d->ListView1(), static_cast<Qt::Key>(p.tecla), p.mods);
        EXPECT_EQ(d->CmbSearch(1)->currentText(), p.texto) << p.tecla;
    }
    // After the forwarded keys, focus ends on the box or its line edit.
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == d->CmbSearch(1) || foco == d->CmbSearch(1)->lineEdit());

    d->CmbSearch(1)->setEditText(QString());
    // "C" forwarded into the now empty box runs the search on Descripcion and lands on Clavo, the
    // fourth row.
    QTest::keyClick(d->ListView1(), Qt::Key_C);
    EXPECT_EQ(d->filaSeleccionada(), 3);  // Clavo
}

TEST_F(Dialogo, AceptarInSingleChoiceTakesTheNamedColumnsOfTheSelectedRow) {
    struct Caso {
        QString campoDevuelto;
        base::Variante esperado;
    };
    // An unknown CampoDevuelto returns the last text read for Valores, here Precio's right-aligned
    // "2", instead of a Codigo.
    for (const Caso& c : {Caso{"Codigo", QStringLiteral("002")}, Caso{"NoExiste", derecha("2")}}) {
        SCOPED_TRACE(c.campoDevuelto.toStdString());
        auto d = dialogoSobre(kProductos);
        // The list gets one entry per name: "Falta" matches no column, so it repeats the previous
        // Descripcion text.
        d->CmpsDevueltos = QStringList{"Descripcion", "Falta", "Precio"};
        d->CampoDevuelto = c.campoDevuelto;
        d->seleccionarFila(1);
        QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        // A name that matches no column repeats the previous text.
        EXPECT_EQ(d->Valores, (QStringList{derecha("Abrazadera"), derecha("Abrazadera"), derecha("2")}));
        EXPECT_EQ(d->ValorDevuelto, c.esperado);
    }
}

TEST_F(Dialogo, MultipleChoicePreChecksBySubstringAndReturnsEveryCheckedRow) {
    auto d = std::make_unique<Lib_FrmCons3>();
    d->SQL = kProductos;
    // With CheckBoxes, ValoresDefault pre-checks each row whose code appears anywhere inside
    // "001;002".
    d->CheckBoxes = true;
    d->CampoDevuelto = QStringLiteral("Codigo");
    d->ValoresDefault = QStringLiteral("001;002");
    d->show();
    std::vector<bool> marcas;
    for (int f = 0; f < 5; ++f) marcas.push_back(d->modelo().fila(f).marcada);
    // '1' and '2' are inside that string too, but '010' is not.
    EXPECT_EQ(marcas, (std::vector<bool>{true, true, false, true, true}));  // 010 is not inside

    activar(*d);
    d->ListView1()->setFocus();
    d->seleccionarFila(2);
    // Space toggles the check on the selected row, the third one ('010').
    QTest::keyClick(d->ListView1(), Qt::Key_Space);  // checks 010
    d->modelo().marcar(4, false);
    // An empty CampoDevuelto falls back on the first column's name, which Aceptar writes back.
    d->CampoDevuelto.clear();  // Aceptar falls back on the first column
    QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(d->CampoDevuelto, QStringLiteral("Codigo"));
    // Valores lists every checked code in row order, and the single value stays empty in multiple
    // choice.
    EXPECT_EQ(d->Valores, (QStringList{"001", "002", "010", "1"}));
    EXPECT_TRUE(d->ValorDevuelto.esEmpty());
}

TEST_F(Dialogo, CancelarLeavesNoValuesAtAll) {
    auto d = dialogoSobre(kProductos);
    d->CmpsDevueltos = QStringList{"Codigo"};
    QTest::mouseClick(d->CmdCancelar(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    // Cancelar resets both optional lists to no value and sets the single value to an empty
    // string.
    EXPECT_FALSE(d->Valores.has_value());
    EXPECT_FALSE(d->CmpsDevueltos.has_value());
    EXPECT_EQ(d->ValorDevuelto, base::Variante(QString()));
}

TEST_F(Dialogo, AnEmptyResultBuildsTheColumnsAndAceptarChoosesNothing) {
    auto d = dialogoSobre(QStringLiteral("SELECT Codigo, Descripcion FROM PRODUCTOS WHERE Precio > 100"));
    // The columns come from the statement even when it returns no rows.
    EXPECT_EQ(d->modelo().columnCount(), 2);
    EXPECT_EQ(d->modelo().cantidadFilas(), 0);
    d->CampoDevuelto = QStringLiteral("Codigo");
    QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->ValorDevuelto.esEmpty());
    // With no row to choose, Aceptar still closes and leaves an empty list rather than none.
    EXPECT_EQ(d->Valores, QStringList());
}

TEST_F(Dialogo, TheDialogIsAsWideAsItsColumns) {
    auto d = dialogoSobre(QStringLiteral("SELECT Codigo, Nota FROM PRODUCTOS"));
    QHeaderView* h = d->ListView1()->header();
    // The dialog is the sum of its column widths plus 360 + 280 twips wide, and the button bar
    // ends 420 twips above the bottom; the 2-pixel tolerance absorbs twip rounding.
    const double columnas = d->aTwips(h->sectionSize(0)) + d->aTwips(h->sectionSize(1));
    EXPECT_NEAR(d->width(), d->aPixeles(columnas + 360 + 280), 2);
    EXPECT_NEAR(d->Frame1()->y() + d->Frame1()->height(), d->height() - d->aPixeles(420), 2);
    EXPECT_EQ(d->Frame1()->width(), d->width());
}

// ---- Column-width file -------------------------------------------------------------

class Anchos : public Dialogo {
protected:
    // CONSULTASLEN.ORX in the test folder is the width file the dialog reads and writes.
    QString archivo() const { return ruta(QStringLiteral("CONSULTASLEN.ORX")); }
    // Overwrites the whole width file; an open failure aborts only this helper.
    void escribir(const QByteArray& contenido) const {
        QFile f(archivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QByteArray leer() const {
        QFile f(archivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// Each line pairs a quoted table name with pipe-ended widths in twips; "productos" in lower case
// still matches, and only the three listed columns take saved widths.
TEST_F(Anchos, SavedWidthsApplyToAsManyColumnsAsTheyList) {
    escribir("\"MA_CUENTAS\",\"1000|2000|\"\r\n\"productos\",\"1500|3000|900|\"\r\n");
    auto d = dialogoSobre(kProductos);
    QHeaderView* h = d->ListView1()->header();
    EXPECT_EQ(h->sectionSize(0), d->aPixeles(1500));
    EXPECT_EQ(h->sectionSize(1), d->aPixeles(3000));
    EXPECT_EQ(h->sectionSize(2), d->aPixeles(900));
    // The fourth column has no saved width and keeps its default of 12 letters.
    EXPECT_EQ(h->sectionSize(3), QFontMetrics(d->font()).horizontalAdvance(QString(12, QLatin1Char('X'))));
    // The search box follows the saved width, less the same 50 twips.
    EXPECT_EQ(d->CmbSearch(1)->width(), d->aPixeles(3000) - d->aPixeles(50));
}

TEST_F(Anchos, UnloadRewritesTheLineOfTheTableOnlyWhenAsked) {
    const QByteArray antes = "\"MA_CUENTAS\",\"1000|2000|\"\r\n\"PRODUCTOS\",\"15|15|15|15|15|\"\r\n";
    escribir(antes);
    auto d = dialogoSobre(kProductos);
    // Without GrabarCfg, unloading leaves the file byte-for-byte unchanged and clears the rows.
    d->Form_Unload();
    EXPECT_EQ(leer(), antes);
    EXPECT_EQ(d->modelo().cantidadFilas(), 0);

    auto e = dialogoSobre(kProductos);
    QHeaderView* h = e->ListView1()->header();
    // One column is resized by hand so the rewritten line shows a width the dialog did not choose.
    h->resizeSection(4, e->aPixeles(1200));
    e->GrabarCfg = true;
    e->Form_Unload();
    QString anchos;
    // Expected widths are each section converted to twips and rounded, every one followed by "|".
    for (int i = 0; i < 5; ++i) anchos += QString::number(qRound(e->aTwips(h->sectionSize(i)))) + u'|';
    // Only the PRODUCTOS line changes; the other table's line and the CRLF endings stay as they
    // were.
    EXPECT_EQ(leer(), "\"MA_CUENTAS\",\"1000|2000|\"\r\n\"PRODUCTOS\",\"" + anchos.toLatin1() + "\"\r\n");
    EXPECT_TRUE(anchos.endsWith(QStringLiteral("|1200|")));
    // The temporary AUX file used while writing must not be left behind.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("CONSULTASLEN.AUX"))));
}

TEST_F(Anchos, AMissingFileIsCreatedAtUnload) {
    auto d = dialogoSobre(QStringLiteral("SELECT Codigo FROM PRODUCTOS"));
    d->GrabarCfg = true;
    d->Form_Unload();
    // A missing file is created holding only this table's line, built by the same
    // ArchivoAnchos::linea the dialog uses.
    const QString esperado =
        lookup::ArchivoAnchos::linea(QStringLiteral("PRODUCTOS"),
                                     {qRound(d->aTwips(d->ListView1()->header()->sectionSize(0)))});
    EXPECT_EQ(leer(), esperado.toLatin1() + "\r\n");
}

}  // namespace

namespace {

// ---- Failures ------------------------------------------------------------------------

using FallasDialogo = Dialogo;

TEST_F(FallasDialogo, AFailingStatementIsReportedAndTheDialogStillShows) {
    // Messages are allowed and answered with Ignorar, so loading continues past the error.
    ui_.permitirMensajes(ui::respuesta::Ignorar);
    auto d = dialogoSobre(QStringLiteral("SELECT Codigo FROM NO_EXISTE"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->modelo().cantidadFilas(), 0);
    QStringList textos;
    for (const auto& m : ui_.mensajes()) textos << m.texto;
    // The first message names AbrirRecordset, where the statement failed, and the last one names
    // FORM_LOAD; the dialog still shows, with no rows.
    EXPECT_TRUE(textos.first().contains(QStringLiteral("AbrirRecordset"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.last().contains(QStringLiteral("FORM_LOAD"))) << textos.join(u'|').toStdString();
}

TEST_F(FallasDialogo, AceptarOnAColumnThatIsNotThereAsksWhatToDo) {
    struct Caso {
        int respuesta;
        bool sigueVisible;
    };
    // The message for an unknown CampoDevuelto is answered with Ignorar, which closes the dialog,
    // or Abortar, which keeps it open; Valores is empty either way.
    for (const Caso& c : {Caso{ui::respuesta::Ignorar, false}, Caso{ui::respuesta::Abortar, true}}) {
        SCOPED_TRACE(c.respuesta);
        auto d = std::make_unique<Lib_FrmCons3>();
        d->SQL = kProductos;
        d->CheckBoxes = true;
        d->show();
        // One row is checked so Aceptar has a value it tries to read from the missing column.
        d->modelo().marcar(0, true);
        d->CampoDevuelto = QStringLiteral("NoExiste");
        ui_.olvidarMensajes();
        ui_.responder(c.respuesta);
        QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
        ASSERT_EQ(ui_.mensajes().size(), 1u);
        EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("CmdAceptar_Click")));
        EXPECT_EQ(d->isVisible(), c.sigueVisible);
        EXPECT_EQ(d->Valores, QStringList());
    }
}

TEST_F(FallasDialogo, AWidthFileThatCannotBeWrittenIsReported) {
    // A folder with the temporary file's name makes the write fail.
    ASSERT_TRUE(QDir(carpeta()).mkdir(QStringLiteral("CONSULTASLEN.AUX")));
    auto d = dialogoSobre(kProductos);
    d->GrabarCfg = true;
    ui_.responder(ui::respuesta::Aceptar);
    d->Form_Unload();
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::Critico);
    // The failure is reported once as a critical message, and no width file is created.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("CONSULTASLEN.ORX"))));
}

}  // namespace
