// The tree lookup offscreen: both builders, the search box, F5, check marks, the
// results of Aceptar and Cancelar, failures, and the builder's TreeView road.
#include "EntornoConsultas.h"

#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using lookup::Lib_ClsCons3;
using lookup::Lib_FrmCons3Tree;
using lookup::ModeloArbol;

namespace {

// Selecting from V_TA_FAMILIAS makes the dialog swap in kSentenciaFamilias and hang each family
// under the largest shorter code.
const QString kFamilias = QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia");
// Any other table builds the tree by longest prefix and keeps this statement unchanged.
const QString kCentros = QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO ORDER BY CODIGO");

// The relative column holds the largest code below each family that is also shorter than it; it is
// the parent in the families tree.
const QString kSentenciaFamilias = QStringLiteral(
    "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where "
    "a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
    "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia");

// The tree as text: each node's code, its children in brackets; the root is "*".
std::string forma(const ModeloArbol& m, int n = 0) {
    // Node keys are the code prefixed with "A"; the root's key is "A" alone and is printed as "*",
    // and an index past the end gives "(empty)".
    if (n >= m.cantidad()) return "(empty)";
    std::string t = n == 0 ? std::string("*") : m.nodo(n).clave.mid(1).toStdString();
    if (m.nodo(n).hijos.empty()) return t;
    t += '[';
    // Children are printed in their stored order, separated by a blank.
    for (std::size_t i = 0; i < m.nodo(n).hijos.size(); ++i) t += (i ? " " : "") + forma(m, m.nodo(n).hijos[i]);
    return t + ']';
}

// Lists the codes of checked nodes in node order, without the "A" prefix.
QStringList marcados(const ModeloArbol& m) {
    QStringList r;
    for (int n = 0; n < m.cantidad(); ++n)
        if (m.nodo(n).marcado) r << m.nodo(n).clave.mid(1);
    return r;
}

class Arbol : public EntornoConsultas {
protected:
    // Each code gets the description "Desc <code>"; quotes in the code are doubled so it stays one
    // literal.
    void filas(const char* tabla, const char* columna, const QStringList& codigos) {
        for (const QString& c : codigos)
            ejecutar({QStringLiteral("INSERT INTO %1 (%2, Descripcion) VALUES ('%3', 'Desc %3')")
                          .arg(QLatin1String(tabla), QLatin1String(columna), QString(c).replace(u'\'', QLatin1String("''")))});
    }
    void familias(const QStringList& codigos) { filas("V_TA_FAMILIAS", "IdFamilia", codigos); }
    void centros(const QStringList& codigos) { filas("TA_CCOSTO", "CODIGO", codigos); }

    // SQL, CheckBoxes and CampoDevuelto are set before show(), which builds the tree.
    std::unique_ptr<Lib_FrmCons3Tree> arbolSobre(const QString& sql, bool marcas = false,
                                                 const QString& campo = QString()) {
        auto d = std::make_unique<Lib_FrmCons3Tree>();
        d->SQL = sql;
        d->CheckBoxes = marcas;
        d->CampoDevuelto = campo;
        d->show();
        return d;
    }
    static void elegir(Lib_FrmCons3Tree& d, const QString& codigo) {
        // An empty code looks up the key "A" and so selects the root.
        const int n = d.modelo().buscarClave(QStringLiteral("A") + codigo);
        ASSERT_GE(n, 0) << codigo.toStdString();
        d.seleccionarNodo(n);
    }
    static void teclear(Lib_FrmCons3Tree& d, const QString& texto) {
        d.CmbSearch()->setEditText(QString());
        QTest::keyClicks(d.CmbSearch(), texto);
    }
};

// ---- Builders ------------------------------------------------------------------------

TEST_F(Arbol, FamiliesHangUnderTheLargestShorterCode) {
    struct Caso {
        QStringList codigos;
        std::string arbol;
    };
    // The parent is the largest shorter code, not a prefix: with 02 absent, 0201 hangs under 01.
    const std::vector<Caso> casos = {
        {{"01", "0101", "0102", "02"}, "*[01[0101 0102] 02]"},
        {{"01", "0101", "0201"}, "*[01[0101 0201]]"},  // 01 is not a prefix of 0201
        {{"01", "0101", "010101", "02"}, "*[01[0101[010101]] 02]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arbol);
        ejecutar({QStringLiteral("DELETE FROM V_TA_FAMILIAS")});
        familias(c.codigos);
        auto d = arbolSobre(kFamilias);
        EXPECT_EQ(forma(d->modelo()), c.arbol);
        EXPECT_EQ(d->SQL, kSentenciaFamilias);
    }
    auto d = arbolSobre(kFamilias);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Consulta..."));
    // The root's text is the window title; the root starts expanded and selected, and its children
    // start collapsed.
    EXPECT_EQ(d->modelo().nodo(0).clave, QStringLiteral("A"));
    EXPECT_EQ(d->modelo().nodo(0).texto, QStringLiteral("Consulta..."));
    EXPECT_EQ(d->modelo().nodo(1).texto, QStringLiteral("01 - Desc 01"));
    EXPECT_TRUE(d->TreeV()->isExpanded(d->modelo().indiceDe(0)));
    EXPECT_FALSE(d->TreeV()->isExpanded(d->modelo().indiceDe(1)));
    EXPECT_EQ(d->nodoSeleccionado(), 0);
    EXPECT_FALSE(d->modelo().marcable());
    EXPECT_EQ(ui_.mensajes().size(), 0u);
}

TEST_F(Arbol, OtherCodesHangUnderTheirLongestPrefix) {
    struct Caso {
        QStringList codigos;
        std::string arbol;
    };
    const std::vector<Caso> casos = {
        {{"1", "10", "2"}, "*[1[10] 2]"},
        {{"1", "11", "111", "12"}, "*[1[11[111] 12]]"},
        {{"A", "b", "a1", "B22"}, "*[A[a1] b[B22]]"},  // letter case ignored
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arbol);
        ejecutar({QStringLiteral("DELETE FROM TA_CCOSTO")});
        centros(c.codigos);
        auto d = arbolSobre(kCentros);
        EXPECT_EQ(forma(d->modelo()), c.arbol);
        EXPECT_EQ(d->SQL, kCentros);
    }
}

TEST_F(Arbol, TrailingBlanksArePartOfTheKey) {
    centros({"1  ", "11 ", "2"});
    auto d = arbolSobre(kCentros, false, QStringLiteral("CODIGO"));
    // "1  " is no prefix of "11 ": both hang from the root.
    EXPECT_EQ(forma(d->modelo()), std::string("*[1   11  2]"));
    elegir(*d, QStringLiteral("11 "));
    QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(d->ValorDevuelto, base::Variante(QStringLiteral("11 ")));
}

TEST_F(Arbol, AnEmptyResultShowsOnlyTheRoot) {
    auto d = arbolSobre(kCentros);
    // No rows give a tree with the root alone for both builders.
    EXPECT_EQ(forma(d->modelo()), std::string("*"));
    auto f = arbolSobre(kFamilias);
    EXPECT_EQ(forma(f->modelo()), std::string("*"));
}

TEST_F(Arbol, CheckBoxesOnlyInMultipleChoice) {
    centros({"1", "11"});
    for (bool marcas : {false, true}) {
        auto d = arbolSobre(kCentros, marcas);
        EXPECT_EQ(d->modelo().marcable(), marcas);
        // Only with CheckBoxes do nodes carry the checkable flag and a check-state value.
        EXPECT_EQ(d->modelo().flags(d->modelo().indiceDe(1)).testFlag(Qt::ItemIsUserCheckable), marcas);
        EXPECT_EQ(d->modelo().data(d->modelo().indiceDe(1), Qt::CheckStateRole).isValid(), marcas);
    }
}

// ---- Search box ----------------------------------------------------------------------

TEST_F(Arbol, TheSearchBoxSelectsTheFirstNodeByCodeOrDescription) {
    ejecutar({QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('1', 'Administración')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('11', 'Contaduría')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('12', 'Sistemas')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('2', 'Comercial')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('21', 'Ventas')")});
    auto d = arbolSobre(kCentros);
    EXPECT_EQ(d->CmbSearch()->toolTip(), QStringLiteral("F5 realiza nueva busqueda"));
    struct Caso {
        QString texto;
        QString codigo;
    };
    // Case-insensitive text matches a code or a description, including one under a collapsed node,
    // which is then expanded; the root's "Consulta..." is never a match, and empty text selects
    // the root.
    const std::vector<Caso> casos = {
        {"SIS", "12"},        // description, any letter case, under a collapsed node
        {"com", "2"},
        {"CoN", "11"},        // the first in node order; the root's own text is no match
        {"21", "21"},         // code
        {"", ""},             // the root
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        teclear(*d, c.texto);
        ASSERT_GE(d->nodoSeleccionado(), 0);
        EXPECT_EQ(d->codigo(d->nodoSeleccionado()), c.codigo);
        EXPECT_TRUE(d->TreeV()->isExpanded(d->modelo().indiceDe(d->modelo().nodo(d->nodoSeleccionado()).padre)) ||
                    d->nodoSeleccionado() == 0);
    }
    teclear(*d, QStringLiteral("21"));
    // "21zz" matches nothing, so the selection stays on 21.
    QTest::keyClicks(d->CmbSearch(), QStringLiteral("zz"));  // no match: the selection stays
    EXPECT_EQ(d->codigo(d->nodoSeleccionado()), QStringLiteral("21"));
}

TEST_F(Arbol, EnterInTheSearchBoxAcceptsTheNodeFound) {
    centros({"1"});
    auto d = arbolSobre(kCentros);
    teclear(*d, QStringLiteral("1"));
    const int elegido = d->nodoSeleccionado();
    ASSERT_GE(elegido, 0);
    // Return in the box accepts the node found, the same way Enter in the tree does.
    QTest::keyClick(d->CmbSearch()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Arbol, ArrowKeysInTheSearchBoxMoveToTheTree) {
    centros({"1"});
    auto d = arbolSobre(kCentros);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // Each arrow and page key moves focus from the box to the tree.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        d->CmbSearch()->setFocus();
        ASSERT_TRUE(d->CmbSearch()->hasFocus());
        QTest::keyClick(d->CmbSearch()->lineEdit(), k);
        EXPECT_TRUE(d->TreeV()->hasFocus()) << k;
    }
}

TEST_F(Arbol, F5AddsDescriptionConditionsThatSurviveNuevaBusqueda) {
    ejecutar({QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('2', 'Comercial')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('21', 'Ventas mayoristas')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('22', 'Ventas minoristas')"),
              QStringLiteral("INSERT INTO TA_CCOSTO VALUES ('3', 'O''Higgins')")});
    auto d = arbolSobre(kCentros);
    teclear(*d, QStringLiteral("ventas"));
    QTest::keyClick(d->CmbSearch()->lineEdit(), Qt::Key_F5);
    // In the tree, F5 always filters Descripcion with "%" on both sides and keeps the typed case;
    // unlike the list, no trailing blanks are added.
    EXPECT_EQ(d->SQL, QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO  where Descripcion like '%ventas%' "
                                     "ORDER BY CODIGO"));
    EXPECT_EQ(forma(d->modelo()), std::string("*[21 22]"));
    EXPECT_TRUE(d->CmbSearch()->currentText().isEmpty());

    // Nueva Busqueda here does not undo the F5 filters: the tree is still limited to 21 and 22.
    QTest::mouseClick(d->CmdNueva(), Qt::LeftButton);
    EXPECT_EQ(forma(d->modelo()), std::string("*[21 22]"));

    teclear(*d, QStringLiteral("MAY"));
    QTest::keyClick(d->CmbSearch()->lineEdit(), Qt::Key_F5);
    // A second F5 joins its condition with " and ", leaving only 21.
    EXPECT_EQ(d->SQL, QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO  where Descripcion like '%ventas%'  "
                                     "and Descripcion like '%MAY%' ORDER BY CODIGO"));
    EXPECT_EQ(forma(d->modelo()), std::string("*[21]"));

    // A quote typed in the box stays inside the text.
    auto q = arbolSobre(kCentros);
    teclear(*q, QStringLiteral("o'h"));
    QTest::keyClick(q->CmbSearch()->lineEdit(), Qt::Key_F5);
    // A typed quote is doubled inside the literal.
    EXPECT_EQ(q->SQL, QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO  where Descripcion like '%o''h%' "
                                     "ORDER BY CODIGO"));
    EXPECT_EQ(forma(q->modelo()), std::string("*[3]"));
    EXPECT_EQ(ui_.mensajes().size(), 0u);
}

TEST_F(Arbol, F5OnTheFamiliesTreeKeepsEveryFamily) {
    familias({"01", "0101", "02"});
    auto d = arbolSobre(kFamilias);
    teclear(*d, QStringLiteral("zz"));
    // F5 on the families tree leaves its statement and all families unchanged, and so does Nueva
    // Busqueda.
    QTest::keyClick(d->CmbSearch()->lineEdit(), Qt::Key_F5);
    EXPECT_EQ(forma(d->modelo()), std::string("*[01[0101] 02]"));
    EXPECT_EQ(d->SQL, kSentenciaFamilias);
    QTest::mouseClick(d->CmdNueva(), Qt::LeftButton);
    EXPECT_EQ(forma(d->modelo()), std::string("*[01[0101] 02]"));
}

// ---- Check marks ---------------------------------------------------------------------

TEST_F(Arbol, ACheckReachesSixLevelsDownAndNoFurther) {
    // 1 > 12 > 123 > ... > 12345678: seven levels under "1", and a sibling branch.
    centros({"1", "12", "123", "1234", "12345", "123456", "1234567", "12345678", "2", "21"});
    auto d = arbolSobre(kCentros, true);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    elegir(*d, QStringLiteral("1"));
    d->TreeV()->setFocus();
    // Space on node 1 checks it and its descendants down six levels, to 1234567; 12345678, the
    // seventh level, stays unchecked.
    QTest::keyClick(d->TreeV(), Qt::Key_Space);  // the view's own check toggle
    EXPECT_EQ(marcados(d->modelo()),
              (QStringList{"1", "12", "123", "1234", "12345", "123456", "1234567"}));

    // Unchecking follows the same levels; the deepest keeps its own mark.
    d->modelo().marcar(d->modelo().buscarClave(QStringLiteral("A12345678")), true, false);
    d->modelo().setData(d->modelo().indiceDe(d->modelo().buscarClave(QStringLiteral("A1"))), Qt::Unchecked,
                        Qt::CheckStateRole);
    EXPECT_EQ(marcados(d->modelo()), QStringList{QStringLiteral("12345678")});
}

// ---- Aceptar and Cancelar ------------------------------------------------------------

class AceptarArbol : public Arbol {
protected:
    void SetUp() override {
        Arbol::SetUp();
        cargarCuentas();  // 1.1, 1.2, 2.1, 4.1, 5.1
        familias({"01", "0101"});
        // The positions include 2202.1 beside 2202.10, and a code with a quote.
        filas("MA_POSICIONES", "IDPOSICION", {"2202", "2202.10", "2202.1", "22'02"});
        centros({"1", "11"});
    }
};

TEST_F(AceptarArbol, SingleChoiceReturnsTheCodeFoundInItsTable) {
    const QString posiciones =
        QStringLiteral("SELECT IDPOSICION, Descripcion FROM MA_POSICIONES ORDER BY IDPOSICION");
    // Codes from several tables in one tree, for the CODIGO column.
    const QString codigos = QStringLiteral(
        "SELECT Codigo, Descripcion FROM (SELECT CODIGO AS Codigo, Descripcion FROM TA_CCOSTO UNION ALL "
        "SELECT Codigo, Descripcion FROM MA_CUENTAS UNION ALL SELECT '9', 'Ninguna') t ORDER BY Codigo");
    struct Caso {
        QString campo;
        QString sql;
        QString codigo;  // "" is the root
        base::Variante esperado;
    };
    // The value is returned only when the chosen code exists in the table the field belongs to: 9
    // is in neither table and the root gives an empty string, while an unknown field leaves
    // ValorDevuelto untouched.
    const std::vector<Caso> casos = {
        {"IDFAMILIA", kFamilias, "0101", QStringLiteral("0101")},
        {"idFamilia", kFamilias, "", QString()},
        {"IDPOSICION", posiciones, "2202.10", QStringLiteral("2202.10")},  // not 2202.1
        {"IDPOSICION", posiciones, "22'02", QStringLiteral("22'02")},
        {"IDPOSICION", posiciones, "", QString()},
        {"CODIGO", codigos, "11", QStringLiteral("11")},    // cost centre
        {"Codigo", codigos, "1.2", QStringLiteral("1.2")},  // account only
        {"CODIGO", codigos, "9", QString()},                // in neither
        {"CODIGO", codigos, "", QString()},
        {"IdArticulo", codigos, "11", base::Variante()},    // no check: left as it was
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.campo + u' ' + c.codigo).toStdString());
        auto d = arbolSobre(c.sql, false, c.campo);
        elegir(*d, c.codigo);
        QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->ValorDevuelto, c.esperado);
        EXPECT_EQ(d->Valores, QStringList());
    }
    EXPECT_EQ(ui_.mensajes().size(), 0u);
}

TEST_F(AceptarArbol, DoubleClickAndEnterAccept) {
    for (bool dobleClic : {false, true}) {
        SCOPED_TRACE(dobleClic ? "double click" : "Enter");
        auto d = arbolSobre(kFamilias, false, QStringLiteral("IDFAMILIA"));
        elegir(*d, QStringLiteral("01"));
        QTreeView* t = d->TreeV();
        const QPoint centro = t->visualRect(d->modelo().indiceDe(d->modelo().buscarClave("A01"))).center();
        if (dobleClic) {
            // The single click selects the node before the double click, which accepts it; the
            // other case accepts with Return.
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centro);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, centro);
        } else {
            QTest::keyClick(t, Qt::Key_Return);
        }
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->ValorDevuelto, base::Variante(QStringLiteral("01")));
    }
}

TEST_F(AceptarArbol, MultipleChoiceReturnsEveryCheckedCodeInNodeOrder) {
    const QString posiciones =
        QStringLiteral("SELECT IDPOSICION, Descripcion FROM MA_POSICIONES UNION ALL SELECT '7', 'Sin tabla' "
                       "ORDER BY IDPOSICION");
    struct Caso {
        QString campo;
        QString sql;
        QStringList marcar;
        QStringList valores;
    };
    // Valores follows node order, not check order, and drops codes found in no table, such as 7;
    // an unknown field gives an empty list.
    const std::vector<Caso> casos = {
        {"IDFAMILIA", kFamilias, {"0101", "01"}, {"01", "0101"}},
        {"codigo", kCentros, {"11"}, {"11"}},
        {"IDPOSICION", posiciones, {"7", "2202.10", "22'02"}, {"22'02", "2202.10"}},  // 7 is in no table
        {"Otro", kCentros, {"1"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        auto d = arbolSobre(c.sql, true, c.campo);
        for (const QString& k : c.marcar)
            d->modelo().marcar(d->modelo().buscarClave(QStringLiteral("A") + k), true, false);
        QTest::mouseClick(d->CmdAceptar(), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->Valores, c.valores);
        EXPECT_TRUE(d->ValorDevuelto.esEmpty());
    }
}

TEST_F(AceptarArbol, CancelarLeavesNoValues) {
    auto d = arbolSobre(kFamilias, true, QStringLiteral("IDFAMILIA"));
    // A value set beforehand shows that Cancelar overwrites it with an empty string.
    d->ValorDevuelto = QStringLiteral("antes");
    d->CmpsDevueltos = QStringList{QStringLiteral("IdFamilia")};
    d->modelo().marcar(1, true, true);
    QTest::mouseClick(d->CmdCancelar(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->ValorDevuelto, base::Variante(QString()));
    EXPECT_FALSE(d->Valores.has_value());
    EXPECT_FALSE(d->CmpsDevueltos.has_value());
}

// ---- Failures ------------------------------------------------------------------------

TEST_F(Arbol, ARepeatedCodeIsReportedByTheBuilder) {
    ejecutar({QStringLiteral("CREATE TABLE CODIGOS (Codigo varchar(5), Descripcion varchar(20))"),
              QStringLiteral("INSERT INTO CODIGOS VALUES ('1', 'uno'), ('1', 'otra vez'), ('2', 'dos')")});
    const QString sql = QStringLiteral("SELECT Codigo, Descripcion FROM CODIGOS ORDER BY Codigo");
    struct Caso {
        int respuesta;
        std::string arbol;
    };
    // The duplicate key is reported once: Ignorar lets the builder go on and add 2, while Abortar
    // stops it after the first 1.
    for (const Caso& c : {Caso{ui::respuesta::Ignorar, "*[1 2]"}, Caso{ui::respuesta::Abortar, "*[1]"}}) {
        SCOPED_TRACE(c.respuesta);
        ui_.olvidarMensajes();
        ui_.responder(c.respuesta);
        auto d = arbolSobre(sql);
        EXPECT_EQ(forma(d->modelo()), c.arbol);
        ASSERT_EQ(ui_.mensajes().size(), 1u);
        EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QStringLiteral("ArmarTreeVAutomatico")))
            << ui_.mensajes()[0].texto.toStdString();
        // The message carries the duplicate-key error number.
        EXPECT_TRUE(ui_.mensajes()[0].texto.contains(QString::number(base::errores::ClaveNoUnica)));
    }
}

TEST_F(Arbol, AFailingStatementLeavesTheRootAndIsReported) {
    ui_.permitirMensajes(ui::respuesta::Ignorar);
    auto d = arbolSobre(QStringLiteral("SELECT Codigo, Descripcion FROM NO_EXISTE"));
    EXPECT_TRUE(d->isVisible());
    // A failing statement still leaves the root, and the last message names ArmarTreeVAutomatico.
    EXPECT_EQ(forma(d->modelo()), std::string("*"));
    ASSERT_FALSE(ui_.mensajes().empty());
    EXPECT_TRUE(ui_.mensajes().back().texto.contains(QStringLiteral("ArmarTreeVAutomatico")));
}

// ---- Through the lookup builder ------------------------------------------------------

class ConsultaArbol : public Arbol {
protected:
    // Calls ConsultaSearch with the tree flag set and empty strings for the other arguments.
    void consultar(Lib_ClsCons3& b, const QString& tabla, lookup::Coleccion devueltos = std::nullopt) {
        QString clave, campo, where, opcional, defecto;
        bool arbol = true;
        b.ConsultaSearch(tabla, devueltos, clave, campo, where, opcional, arbol, defecto);
    }
};

TEST_F(ConsultaArbol, TheDemoFamiliesTreeReturnsTheChosenFamily) {
    abrirDemo();
    Lib_ClsCons3 b;
    b.CampoDevuelto = QStringLiteral("IDFAMILIA");
    std::string arbol;
    // The callback runs while the tree dialog is showing; it records the tree, types a search and
    // accepts.
    alMostrarseArbol([&](Lib_FrmCons3Tree& d) {
        arbol = forma(d.modelo());
        teclear(d, QStringLiteral("perf"));
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    consultar(b, QStringLiteral("V_TA_FAMILIAS"));
    // 0401 hangs from 03, the largest shorter code below it.
    EXPECT_EQ(arbol, std::string("*[01[0101[010101 010102] 0102 0103] 02[0201 0202] 03[0301 0401] 99]"));
    EXPECT_EQ(b.ValorDevuelto, base::Variante(QStringLiteral("0401")));
    // After the lookup, the builder clears CampoDevuelto.
    EXPECT_TRUE(b.CampoDevuelto.isEmpty());
}

TEST_F(ConsultaArbol, MultipleChoiceAndCancelarThroughTheBuilder) {
    familias({"01", "0101", "0102", "02"});
    Lib_ClsCons3 b;
    b.CampoDevuelto = QStringLiteral("IDFAMILIA");
    b.Checks = true;
    alMostrarseArbol([](Lib_FrmCons3Tree& d) {
        EXPECT_TRUE(d.CheckBoxes);
        // Checking 01 through setData also checks its descendants, so all three families are
        // returned.
        d.modelo().setData(d.modelo().indiceDe(d.modelo().buscarClave("A01")), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    consultar(b, QStringLiteral("V_TA_FAMILIAS"));
    EXPECT_EQ(b.Valores, (QStringList{"01", "0101", "0102"}));
    // After the lookup, the builder resets Checks to false.
    EXPECT_FALSE(b.Checks);

    b.CampoDevuelto = QStringLiteral("IDFAMILIA");
    b.Checks = true;
    alMostrarseArbol([](Lib_FrmCons3Tree& d) {
        d.modelo().marcar(1, true, true);
        QTest::mouseClick(d.CmdCancelar(), Qt::LeftButton);
    });
    lookup::Coleccion devueltos = QStringList{QStringLiteral("IdFamilia")};
    // Cancelar through the builder leaves Valores with no value and ValorDevuelto as an empty
    // string.
    consultar(b, QStringLiteral("V_TA_FAMILIAS"), devueltos);
    EXPECT_FALSE(b.Valores.has_value());
    EXPECT_EQ(b.ValorDevuelto, base::Variante(QString()));
    EXPECT_FALSE(b.Checks);
    EXPECT_TRUE(b.CampoDevuelto.isEmpty());
}

}  // namespace
