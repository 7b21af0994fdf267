// The article extras of the list lookup: stock colours, price-class headings,
// quantity keys and the shortage notice.
#include "EntornoConsultas.h"

#include "data/DB_Dll.h"
#include "lookup/ExtrasArticulos.h"
#include "platform/ado/Recordset.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using lookup::ExtrasArticulos;
using lookup::Lib_FrmCons3;

namespace {

// Reads the renamed view with both PUNTOPEDIDO and Stock, the two columns the colouring compares.
// Codes all have the same padded width, so ordering by IDARTICULO makes row r show article r+1.
const QString kArticulos = QStringLiteral(
    "SELECT IDARTICULO, Descripcion, PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS ORDER BY IDARTICULO");
// The empty column headed **Cantidad** is the one the quantity keys write into. IndiceColumna
// reports it as 3, while the model reads its cells as column 2.
const QString kPedido = QStringLiteral(
    "SELECT IDARTICULO, Descripcion, '' AS [**Cantidad**] FROM VT_MA_ARTICULOS ORDER BY IDARTICULO");

// Four articles whose reorder points and stock reach each of the four colour levels, plus a helper
// that reads back the recorded shortages.
class ArticulosEnConsulta : public EntornoConsultas {
protected:
    void SetUp() override {
        // The base SetUp runs first because it opens the shared connection the inserts use. Codes
        // are padded with printf('%25s'), so a stored id is 25 characters wide. Article 4 has 6
        // and 4 in two deposits, and only their sum of 10 reaches its reorder point of 10.
        EntornoConsultas::SetUp();
        // Reorder point and stock: 1 none and 5, 2 over (10, 11), 3 under (10, 9), 4 at it (10, 10).
        ejecutar({
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, PUNTOPEDIDO) VALUES "
                           "(printf('%25s', '1'), 'Arandela', 0), (printf('%25s', '2'), 'Bulón', 10), "
                           "(printf('%25s', '3'), 'Clavo O''Higgins', 10), (printf('%25s', '4'), 'Destornillador', 10)"),
            QStringLiteral("INSERT INTO S_MA_STOCK (IDARTICULO, IdDeposito, Stock) VALUES "
                           "(printf('%25s', '1'), '1', 5), (printf('%25s', '2'), '1', 11), "
                           "(printf('%25s', '3'), '1', 9), (printf('%25s', '4'), '1', 6), (printf('%25s', '4'), '2', 4)"),
        });
    }
    // Returns the dialog already shown: show() loads the statement, so the model holds the rows
    // when this returns. MuestraStock defaults to "SI", the switch that turns colouring on.
    std::unique_ptr<Lib_FrmCons3> lista(const QString& sql, const QString& muestra = QStringLiteral("SI"),
                                        bool cantidades = false) {
        auto d = std::make_unique<Lib_FrmCons3>();
        d->SQL = sql;
        d->MuestraStock = muestra;
        d->StkNivel1 = QStringLiteral("255");       // red
        d->StkNivel2 = QStringLiteral("65280");     // green
        d->StkNivel3 = QStringLiteral("16711680");  // blue
        // ColorDeValor reads 0 as black, so rows at level 4 still get a valid colour, and
        // RowsTakeTheColourOfTheirStockLevel expects black for article 4.
        d->StkNivel4 = 0;                           // an empty setting
        d->UsaCantidades = cantidades;
        // Check boxes follow quantity entry, because a quantity above zero is what marks a row.
        d->CheckBoxes = cantidades;
        d->show();
        return d;
    }
    struct Faltante {
        QString id, descripcion, usuario;
        QDateTime fecha;
    };
    // Reads every stored shortage through the shared connection, ordered by ID, so index 0 is the
    // first one recorded.
    std::vector<Faltante> faltantes() {
        std::vector<Faltante> r;
        ado::Recordset rs = data::DB_Dll::compartido().gCnn.Execute(
            QStringLiteral("SELECT FechaHora, IdArticulo, Descripcion, Usuario FROM V_MV_FALTANTES ORDER BY ID"));
        // Walks the recordset until adoEOF, copying each row's four fields into a Faltante.
        for (; !rs.adoEOF(); rs.MoveNext()) {
            const ado::Fields f = rs.Fields();
            r.push_back({f["IdArticulo"].Value().aTexto(), f["Descripcion"].Value().aTexto(),
                         f["Usuario"].Value().aTexto(), f["FechaHora"].Value().aFechaHora()});
        }
        return r;
    }
};

// ---- Stock colours -------------------------------------------------------------------

TEST(ColorStock, ReorderPointAgainstStock) {
    // P is the reorder point, S the stock, and nivel the level expected.
    struct Caso {
        double P, S;
        int nivel;
    };
    // Level 1: no reorder point and positive stock (0, 5). Level 2: stock above the point (10,
    // 11). Level 3: stock below it (10, 9 and 10, 0). Level 4: stock equal to the point, or a zero
    // or negative P or S. The last case shows that two values a ten-thousandth apart still compare
    // as over.
    const std::vector<Caso> casos = {
        {0, 5, 1}, {10, 11, 2}, {10, 9, 3}, {10, 0, 3}, {10, 10, 4}, {0, 0, 4}, {-1, 5, 4}, {0, -2, 4},
        {0.0001, 0.0002, 2},
    };
    for (const Caso& c : casos) {
        // The four trailing arguments are the values handed back for levels 1 to 4. Passing 1, 2,
        // 3 and 4 makes the result equal to the level number.
        const base::Variante v = ExtrasArticulos::ElegirColor(base::Moneda::desdeDoble(c.P),
                                                              base::Moneda::desdeDoble(c.S), 1, 2, 3, 4);
        EXPECT_EQ(v, base::Variante(c.nivel)) << "P=" << c.P << " S=" << c.S;
    }
}

// Decimal text, surrounding spaces, &H hex and the number 0 all read as colours. Blank text,
// words, trailing letters, negatives and anything above 0xFFFFFF give none. 255 comes out as red
// and 16711680 as blue, so the lowest byte is the red channel.
TEST(ColorStock, ValuesThatAreColours) {
    struct Caso {
        base::Variante valor;
        std::optional<QColor> color;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("255"), QColor(255, 0, 0)},
        {QStringLiteral(" 16711680 "), QColor(0, 0, 255)},
        {QStringLiteral("&H8000"), QColor(0, 128, 0)},
        {0, QColor(0, 0, 0)},
        {QStringLiteral(" "), std::nullopt},
        {QStringLiteral("rojo"), std::nullopt},
        {QStringLiteral("12abc"), std::nullopt},
        {-5, std::nullopt},
        {0x1000000, std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(ExtrasArticulos::ColorDeValor(c.valor), c.color) << c.valor.aTexto().toStdString();
}

// Each of the four rows gets its level's colour, and bold text. The model's ForegroundRole for
// column 1 hands out the same colour the row stores.
TEST_F(ArticulosEnConsulta, RowsTakeTheColourOfTheirStockLevel) {
    auto d = lista(kArticulos);
    ASSERT_EQ(d->modelo().cantidadFilas(), 4);
    const std::vector<QColor> esperados = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(0, 0, 0)};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(d->modelo().fila(r).color, esperados[static_cast<std::size_t>(r)]) << r;
        EXPECT_TRUE(d->modelo().fila(r).negrita) << r;
        EXPECT_EQ(d->modelo().data(d->modelo().index(r, 1), Qt::ForegroundRole).value<QColor>(),
                  esperados[static_cast<std::size_t>(r)]);
    }
}

// Colouring needs the switch set to SI in any letter case, and a level-1 value that reads as a
// colour. Row 0 is article 1, the level-1 row.
TEST_F(ArticulosEnConsulta, ColouringNeedsTheSwitchAndAColour) {
    struct Caso {
        const char* nombre;
        QString muestra;
        base::Variante nivel1;
        bool pintada;
    };
    const std::vector<Caso> casos = {
        {"lower case switch", "si", QStringLiteral("255"), true},
        {"switch off", "NO", QStringLiteral("255"), false},
        {"missing switch", " ", QStringLiteral("255"), false},
        {"missing colour", "SI", QStringLiteral(" "), false},
        {"not a number", "SI", QStringLiteral("rojo"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The dialog is built here instead of with lista so that only StkNivel1 is set, the one
        // level row 0 needs.
        auto d = std::make_unique<Lib_FrmCons3>();
        d->SQL = kArticulos;
        d->MuestraStock = c.muestra;
        d->StkNivel1 = c.nivel1;
        d->show();
        ASSERT_EQ(d->modelo().cantidadFilas(), 4);
        EXPECT_EQ(d->modelo().fila(0).negrita, c.pintada);
        EXPECT_EQ(d->modelo().fila(0).color.isValid(), c.pintada);
    }
    // None of the refused settings raises a message.
    EXPECT_EQ(ui_.mensajes().size(), 0u);
}

// With no Stock column the rows are simply not coloured, and no error is shown.
TEST_F(ArticulosEnConsulta, WithoutAStockColumnEveryRowIsReadPlain) {
    auto d = lista(QStringLiteral("SELECT IDARTICULO, Descripcion, PUNTOPEDIDO FROM V_MA_ARTICULOS ORDER BY IDARTICULO"));
    ASSERT_EQ(d->modelo().cantidadFilas(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(d->modelo().fila(r).color.isValid()) << r;
    EXPECT_EQ(ui_.mensajes().size(), 0u);
}

// The same column names in a table other than the articles leave rows uncoloured.
TEST_F(ArticulosEnConsulta, OtherTablesAreNeverColoured) {
    ejecutar({QStringLiteral("CREATE TABLE INSUMOS (Codigo varchar(5), PUNTOPEDIDO money, Stock money)"),
              QStringLiteral("INSERT INTO INSUMOS VALUES ('1', 0, 5)")});
    auto d = lista(QStringLiteral("SELECT Codigo, PUNTOPEDIDO, Stock FROM INSUMOS"));
    ASSERT_EQ(d->modelo().cantidadFilas(), 1);
    EXPECT_FALSE(d->modelo().fila(0).color.isValid());
}

// ---- Price-class headings -----------------------------------------------------------

TEST_F(ArticulosEnConsulta, PriceColumnsAreHeadedWithTheirClassNames) {
    // Only price classes 3 and 8 get names. PRECIO1, with no name set, gets a blank heading, and
    // lower-case precio3 still matches. The alias PRECIO9 and the column XPRECIO2 keep their
    // names.
    configurar(QStringLiteral("NOM_PCLASE3"), QStringLiteral("Contado"));
    configurar(QStringLiteral("NOM_PCLASE8"), QStringLiteral("Lista 8"));
    auto d = lista(QStringLiteral("SELECT IDARTICULO, precio3, PRECIO1, PRECIO8, PRECIO4 AS PRECIO9, "
                                  "PRECIO2 AS XPRECIO2 FROM V_MA_ARTICULOS"));
    EXPECT_EQ(d->modelo().encabezados(),
              (QStringList{"IDARTICULO", "Contado", " ", "Lista 8", "PRECIO9", "XPRECIO2"}));

    // As the builder hands the view over (renamed VT_MA_ARTICULOS): the same headings.
    auto renombrada = lista(QStringLiteral("SELECT IDARTICULO, PRECIO1, PRECIO3 FROM VT_MA_ARTICULOS"));
    EXPECT_EQ(renombrada->modelo().encabezados(), (QStringList{"IDARTICULO", " ", "Contado"}));

    // Not an article table: the names stay.
    ejecutar({QStringLiteral("CREATE TABLE LISTAS (PRECIO3 money)")});
    auto otra = lista(QStringLiteral("SELECT PRECIO3 FROM LISTAS"));
    EXPECT_EQ(otra->modelo().encabezados(), QStringList{QStringLiteral("PRECIO3")});
}

// ---- Quantity keys -------------------------------------------------------------------

TEST_F(ArticulosEnConsulta, InsertAndDeleteStepTheQuantity) {
    // Quantity mode is on, so check boxes are shown too.
    auto d = lista(kPedido, QStringLiteral("SI"), true);
    ASSERT_EQ(d->IndiceColumna(ExtrasArticulos::EncabezadoCantidad()), 3);
    // Row 1 is article 2.
    d->seleccionarFila(1);
    QTreeView* l = d->ListView1();
    QStringList pasos;
    // Each Insert adds one to the selected row, shown with one decimal: 1.0, 2.0, 3.0. The first
    // Insert also marks the row.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(l, Qt::Key_Insert);
        pasos << d->modelo().texto(1, 2);
    }
    EXPECT_EQ(pasos, (QStringList{"1.0", "2.0", "3.0"}));
    EXPECT_TRUE(d->modelo().fila(1).marcada);
    pasos.clear();
    // Delete takes one away each time. Reaching zero shows 0.00 and clears the mark. Row 0 was
    // never touched, so its cell stays empty.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(l, Qt::Key_Delete);
        pasos << d->modelo().texto(1, 2);
    }
    EXPECT_EQ(pasos, (QStringList{"2.0", "1.0", "0.00"}));
    EXPECT_FALSE(d->modelo().fila(1).marcada);
    EXPECT_FALSE(d->modelo().fila(0).marcada);
    EXPECT_EQ(d->modelo().texto(0, 2), QString());
}

// The quantity typed is read as the decimal it is written: half a hundredth rounds up,
// the decimal comma counts, and what is no quantity or was cancelled changes nothing.
TEST_F(ArticulosEnConsulta, ShiftInsertAsksForTheQuantity) {
    // A missing respuesta stands for a cancelled box. mensajes counts the error messages the
    // answer should raise.
    struct Caso {
        std::optional<QString> respuesta;
        QString celda;
        bool marcada;
        std::size_t mensajes;
    };
    // 2.345 becomes 2.35 and 1.005 becomes 1.01, rounded as decimals. A comma works as the decimal
    // point, so 0,125 becomes 0.13. 0 and 0.004 both round to 0.00, which unmarks the row. abc, -2
    // and 1.234,5 raise one message each and leave the 1.0 that the first Insert put there.
    const std::vector<Caso> casos = {
        {QStringLiteral("12.5"), "12.50", true, 0},  {QStringLiteral(" 7"), "7.00", true, 0},
        {QStringLiteral("2.345"), "2.35", true, 0},  {QStringLiteral("1.005"), "1.01", true, 0},
        {QStringLiteral("2,5"), "2.50", true, 0},    {QStringLiteral("0,125"), "0.13", true, 0},
        {QStringLiteral("0"), "0.00", false, 0},     {QStringLiteral("0.004"), "0.00", false, 0},
        {QStringLiteral("abc"), "1.0", true, 1},     {QStringLiteral("-2"), "1.0", true, 1},
        {QStringLiteral("1.234,5"), "1.0", true, 1}, {std::nullopt, "1.0", true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta.value_or(QStringLiteral("(cancelled)")).toStdString());
        auto d = lista(kPedido, QStringLiteral("SI"), true);
        d->seleccionarFila(0);
        // This first Insert leaves 1.0 in the cell and marks the row, so refused or cancelled
        // answers can be seen to change nothing.
        QTest::keyClick(d->ListView1(), Qt::Key_Insert);  // the box proposes what the cell holds
        // Earlier messages are cleared so the count checked below covers only the Shift+Insert.
        ui_.olvidarMensajes();
        ui_.responderEntrada(c.respuesta);
        // The cases that raise an error message need an answer queued for that box.
        if (c.mensajes) ui_.responder(ui::respuesta::Aceptar);
        const std::size_t antes = ui_.entradasPedidas().size();
        QTest::keyClick(d->ListView1(), Qt::Key_Insert, Qt::ShiftModifier);
        // Each Shift+Insert asks for exactly one input.
        ASSERT_EQ(ui_.entradasPedidas().size(), antes + 1);
        const auto& pedida = ui_.entradasPedidas().back();
        EXPECT_EQ(pedida.texto, QStringLiteral("Ingrese la Cantidad del Articulo..."));
        EXPECT_EQ(pedida.titulo, QStringLiteral("Carga de Datos"));
        EXPECT_EQ(pedida.porDefecto, QStringLiteral("1.0"));
        EXPECT_EQ(d->modelo().texto(0, 2), c.celda);
        EXPECT_EQ(d->modelo().fila(0).marcada, c.marcada);
        EXPECT_EQ(ui_.mensajes().size(), c.mensajes);
    }
}

// Amounts are exact ten-thousandths, rounded half away from zero: 2.675 gives 2.68 and 0.05 gives
// 0.1. Minus 400 ten-thousandths (-0.04) rounds to 0.0 with no sign, while -500 (-0.05) gives
// -0.1. ",5" reads as 5000 ten-thousandths.
TEST(FormatoCantidad, ExactDecimals) {
    const auto m = [](const char* t) { return *ExtrasArticulos::LeerCantidad(QString::fromUtf8(t)); };
    EXPECT_EQ(ExtrasArticulos::FormatoCantidad(m("1.005"), 2), QStringLiteral("1.01"));
    EXPECT_EQ(ExtrasArticulos::FormatoCantidad(m("2.675"), 2), QStringLiteral("2.68"));
    EXPECT_EQ(ExtrasArticulos::FormatoCantidad(m("0.05"), 1), QStringLiteral("0.1"));
    EXPECT_EQ(ExtrasArticulos::FormatoCantidad(m("123456789012.99999"), 2), QStringLiteral("123456789013.00"));
    EXPECT_EQ(ExtrasArticulos::FormatoCantidad(base::Moneda::desdeDiezmilesimos(-400), 1), QStringLiteral("0.0"));
    EXPECT_EQ(ExtrasArticulos::FormatoCantidad(base::Moneda::desdeDiezmilesimos(-500), 1), QStringLiteral("-0.1"));
    EXPECT_EQ(m(",5").diezmilesimos(), 5000);
    // These are refused: empty or blank text, a lone point, two points, an exponent and an inner
    // space. Fifteen nines are also refused, although twelve integer digits are read at the line
    // above.
    for (const char* malo : {"", " ", ".", "1..2", "1e3", "1 000", "999999999999999"}) {
        EXPECT_FALSE(ExtrasArticulos::LeerCantidad(QString::fromUtf8(malo))) << malo;
    }
}

// Accepting returns each checked code with its quantity, in the same order.
TEST_F(ArticulosEnConsulta, AcceptReturnsTheQuantitiesBesideTheCodes) {
    // The test ends with three rows in three states. Row 2 gets 2,5 typed (2.50). Row 0 gets 1.0
    // from Insert. Row 1's box is cancelled, so it stays unchecked.
    auto d = lista(kPedido, QStringLiteral("SI"), true);
    d->CampoDevuelto = QStringLiteral("IDARTICULO");
    d->seleccionarFila(2);
    ui_.responderEntrada(QStringLiteral("2,5"));
    QTest::keyClick(d->ListView1(), Qt::Key_Insert, Qt::ShiftModifier);
    d->seleccionarFila(0);
    QTest::keyClick(d->ListView1(), Qt::Key_Insert);
    d->seleccionarFila(1);
    ui_.responderEntrada(std::nullopt);
    QTest::keyClick(d->ListView1(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
    // Both lists are optional, and both are filled after accepting in quantity mode.
    ASSERT_TRUE(d->Valores && d->Cantidades);
    QStringList codigos;
    // Codes come back padded to their stored width, so they are trimmed before comparing.
    for (const QString& v : *d->Valores) codigos << v.trimmed();
    EXPECT_EQ(codigos, (QStringList{"1", "3"}));
    // Quantities line up with the codes in list order, not the order they were entered.
    EXPECT_EQ(*d->Cantidades, (QStringList{"1.0", "2.50"}));
}

// Without quantity mode neither key touches the cell or opens an input box.
TEST_F(ArticulosEnConsulta, QuantityKeysNeedQuantityEntry) {
    auto d = lista(kPedido, QStringLiteral("SI"), false);
    d->seleccionarFila(0);
    QTest::keyClick(d->ListView1(), Qt::Key_Insert);
    QTest::keyClick(d->ListView1(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(d->modelo().texto(0, 2), QString());
    EXPECT_TRUE(ui_.entradasPedidas().empty());
}

// Quantity mode on a statement with no **Cantidad** column makes Insert raise one error message
// naming ListView1_KeyDown. The Ignorar queued before it lets the test go on, and the row stays
// unmarked.
TEST_F(ArticulosEnConsulta, AStatementWithoutAQuantityColumnReportsTheKey) {
    ui_.responder(ui::respuesta::Ignorar);
    auto d = lista(kArticulos, QStringLiteral("SI"), true);
    d->seleccionarFila(0);
    QTest::keyClick(d->ListView1(), Qt::Key_Insert);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("ListView1_KeyDown")));
    EXPECT_FALSE(d->modelo().fila(0).marcada);
}

// ---- Shortage notice -----------------------------------------------------------------

TEST_F(ArticulosEnConsulta, F12AsksAndRecordsTheShortage) {
    // Row 2 is article 3, whose description contains an apostrophe.
    auto d = lista(kArticulos);
    d->seleccionarFila(2);
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);

    // Answering No records nothing.
    ui_.responder(ui::respuesta::No);
    QTest::keyClick(d->ListView1(), Qt::Key_F12);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    // The message shows the id trimmed, while the stored id keeps its 25-character padding.
    EXPECT_EQ(ui_.mensajes()[0].texto,
              QStringLiteral("Desea informar el articulo 3 Clavo O'Higgins\r\ncomo un faltante de stock?"));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::SiNo + ui::estilo::Pregunta);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Atención!"));
    EXPECT_TRUE(faltantes().empty());

    ui_.responder(ui::respuesta::Si);
    // F12 is handled anywhere in the dialog. The empty combo text checked at the end shows the key
    // was not typed into the search box.
    QTest::keyClick(d->CmbSearch(1), Qt::Key_F12);  // anywhere in the dialog
    ASSERT_EQ(ui_.mensajes().size(), 2u);
    const std::vector<Faltante> f = faltantes();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].id, QStringLiteral("%1").arg(QStringLiteral("3"), 25));
    EXPECT_EQ(f[0].descripcion, QStringLiteral("Clavo O'Higgins"));
    // The stored user is the session's user.
    EXPECT_EQ(f[0].usuario, QStringLiteral("ana"));
    // The stored time must fall within a second either side of the key press.
    EXPECT_GE(f[0].fecha, antes);
    EXPECT_LE(f[0].fecha, QDateTime::currentDateTime().addSecs(1));
    EXPECT_TRUE(d->CmbSearch(1)->currentText().isEmpty());  // the key reached no control
}

// With no id column the message has two spaces where the id would be, and the stored id is empty.
TEST_F(ArticulosEnConsulta, F12WithoutAnIdColumnRecordsAnEmptyId) {
    auto d = lista(QStringLiteral("SELECT Descripcion FROM VT_MA_ARTICULOS ORDER BY Descripcion"));
    d->seleccionarFila(0);
    ui_.responder(ui::respuesta::Si);
    QTest::keyClick(d->ListView1(), Qt::Key_F12);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto,
              QStringLiteral("Desea informar el articulo  Arandela\r\ncomo un faltante de stock?"));
    const std::vector<Faltante> f = faltantes();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].id, QString());
    EXPECT_EQ(f[0].descripcion, QStringLiteral("Arandela"));
}

// Nothing is asked or stored for F12 on a table other than the articles, or on an empty list.
TEST_F(ArticulosEnConsulta, F12DoesNothingElsewhere) {
    cargarCuentas();
    auto cuentas = lista(QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS"));
    cuentas->seleccionarFila(0);
    QTest::keyClick(cuentas->ListView1(), Qt::Key_F12);
    auto vacia = lista(QStringLiteral("SELECT IDARTICULO, Descripcion FROM VT_MA_ARTICULOS WHERE 1 = 0"));
    QTest::keyClick(vacia->ListView1(), Qt::Key_F12);
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_TRUE(faltantes().empty());
}

}  // namespace
