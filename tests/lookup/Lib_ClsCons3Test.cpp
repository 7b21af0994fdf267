// The lookup builder: statement composition, the row limit, the mask message, and the
// hand-over to the list dialog and back.
#include "EntornoConsultas.h"

#include "lookup/Lib_ClsCons3.h"
#include "session/AjustesConsultas.h"

#include "suitelib/ClsUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using lookup::Lib_ClsCons3;
using lookup::Lib_FrmCons3;
using lookup::MascaraConsulta;

namespace {

// Builds one mask entry: its table, its column list with pipe or comma separators, and an optional
// condition.
MascaraConsulta mascara(const QString& tabla, const QString& campos, const QString& where = {}) {
    MascaraConsulta m;
    m.TablaMascara = tabla;
    m.CamposMascara = campos;
    m.WhereMascara = where;
    return m;
}

// Codes come back right-aligned, as the list shows every column after the first.
QString derecha(const QString& texto) {
    // Uses the shared utility the list itself uses, so expected codes are padded the same way.
    return suitelib::ClsUtil::compartido().AlinearDerecha(texto);
}

// The columns the probe gives for MA_CUENTAS, in reverse table order.
const QString kColumnasCuentas =
    QStringLiteral("Confidencial,Nivel,Ajuste,BIENES,DADA_DE_BAJA,TITULO,CodigoOpcional,Descripcion,Codigo");

// Holds the inputs and the expected statement. It also holds the search column and condition
// expected afterwards, since ArmarSentencia writes both back through its references.
struct CasoSentencia {
    const char* nombre;
    QList<MascaraConsulta> mascaras;
    bool usarMascaras;
    QString sql;
    QString campoBusqueda;
    QString where;
    QString sentenciaOpcional;
    QString esperada;
    QString campoBusquedaDespues;
    QString whereDespues;
};

// Three tables shape the probe. SOLO_ID has only the columns the probe skips (ID and a FECHAHORA_
// column). NOTAS mixes skipped, description-like and other columns. IMPORTES has no
// description-like column.
class Composicion : public EntornoConsultas {
protected:
    void SetUp() override {
        EntornoConsultas::SetUp();
        ejecutar({QStringLiteral("CREATE TABLE SOLO_ID (ID int, FECHAHORA_GRABACION datetime)"),
                  QStringLiteral("CREATE TABLE NOTAS (ID int, Codigo varchar(5), Nombre varchar(20), Importe money, "
                                 "Detalle varchar(30), FECHAHORA_MODIFICACION datetime)"),
                  QStringLiteral("CREATE TABLE IMPORTES (ID int, Codigo varchar(5), Importe money)")});
    }
};

TEST_F(Composicion, StatementForEachKindOfCall) {
    // The TA_CCOSTO mask starts with two commas, and VT_CLIENTES with a pipe and a trailing pipe.
    const QList<MascaraConsulta> mascaras = {
        mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("Codigo|Descripcion")),
        mascara(QStringLiteral("MA_BIENES"), QStringLiteral("Codigo|Descripcion"), QStringLiteral("Baja = 0")),
        mascara(QStringLiteral("VT_CLIENTES"), QStringLiteral("|Codigo|RazonSocial|")),
        mascara(QStringLiteral("VT_PROVEEDORES"), QStringLiteral("Codigo,RazonSocial")),
        mascara(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IdArticulo|Descripcion")),
        mascara(QStringLiteral("TA_CCOSTO"), QStringLiteral(",,Codigo|Descripcion")),
    };
    const QString opcional = QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE Nivel = 1");
    // The caller's TITULO=0 becomes " (TITULO=0) " in both the statement and the caller's
    // variable. A masked table gains " with(nolock) ". A mask condition replaces the caller's in
    // the statement, yet the caller's variable is still bracketed. Text already starting with
    // select is used as given, except that v_ma_articulos becomes VT_MA_ARTICULOS.
    const std::vector<CasoSentencia> casos = {
        {"probe: reverse table order, search on Descripcion", {}, true, "MA_CUENTAS", "", "TITULO=0", "",
         "SELECT TOP 1000 " + kColumnasCuentas + " FROM MA_CUENTAS WHERE  (TITULO=0)  ORDER BY Descripcion",
         "Descripcion", " (TITULO=0) "},
        {"probe overwrites the caller's search column", {}, true, "MA_CUENTAS", "Codigo", "", "",
         "SELECT TOP 1000 " + kColumnasCuentas + " FROM MA_CUENTAS ORDER BY Descripcion", "Descripcion", ""},
        {"probe: skipped columns, last description-like column", {}, true, "NOTAS", "", "", "",
         "SELECT TOP 1000 Detalle,Importe,Nombre,Codigo FROM NOTAS ORDER BY Detalle", "Detalle", ""},
        {"probe: no description column, the first one taken", {}, true, "IMPORTES", "", "", "",
         "SELECT TOP 1000 Importe,Codigo FROM IMPORTES ORDER BY Codigo", "Codigo", ""},
        {"probe: only skipped columns", {}, true, "SOLO_ID", "", "", "",
         "SELECT TOP 1000  *  FROM SOLO_ID ORDER BY ", "", ""},
        {"mask without condition takes the caller's", mascaras, true, "MA_CUENTAS", "", "TITULO=0", "",
         "SELECT TOP 1000 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  WHERE  (TITULO=0)  ORDER BY Codigo",
         "Codigo", " (TITULO=0) "},
        {"mask table name matched trimmed, any case", mascaras, true, " ma_cuentas ", "Descripcion", "", "",
         "SELECT TOP 1000 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  ORDER BY Descripcion", "Descripcion",
         ""},
        {"mask condition wins over the caller's", mascaras, true, "MA_BIENES", "", "Codigo > '1'", "",
         "SELECT TOP 1000 Codigo,Descripcion FROM MA_BIENES  with(nolock)  WHERE Baja = 0 ORDER BY Codigo",
         "Codigo", " (Codigo > '1') "},
        {"VT_CLIENTES default condition; one leading and trailing comma go", mascaras, true, "VT_CLIENTES", "", "",
         "", "SELECT TOP 1000 Codigo,RazonSocial FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY Codigo",
         "Codigo", ""},
        {"VT_CLIENTES: the caller's condition replaces the default", mascaras, true, "VT_CLIENTES", "", "Zona=3", "",
         "SELECT TOP 1000 Codigo,RazonSocial FROM VT_CLIENTES  with(nolock)  WHERE  (Zona=3)  ORDER BY Codigo",
         "Codigo", " (Zona=3) "},
        {"VT_PROVEEDORES default condition", mascaras, true, "VT_PROVEEDORES", "", "", "",
         "SELECT TOP 1000 Codigo,RazonSocial FROM VT_PROVEEDORES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY Codigo",
         "Codigo", ""},
        {"V_MA_ARTICULOS mask reads VT_MA_ARTICULOS", mascaras, true, "V_MA_ARTICULOS", "", "", "",
         "SELECT TOP 1000 IdArticulo,Descripcion FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY "
         "IdArticulo",
         "IdArticulo", ""},
        {"two leading commas: no search column, one-blank hint, no order", mascaras, true, "TA_CCOSTO", "", "", "",
         "SELECT TOP 1000 ,Codigo,Descripcion FROM TA_CCOSTO with(nolock) ", "", ""},
        {"masks off: the probe", mascaras, false, "MA_CUENTAS", "", "", "",
         "SELECT TOP 1000 " + kColumnasCuentas + " FROM MA_CUENTAS ORDER BY Descripcion", "Descripcion", ""},
        {"no mask for the table: the probe", mascaras, true, "IMPORTES", "", "", "",
         "SELECT TOP 1000 Importe,Codigo FROM IMPORTES ORDER BY Codigo", "Codigo", ""},
        {"V_TA_DEPOSITO without a mask", mascaras, true, "V_TA_DEPOSITO", "", "", "",
         "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO ORDER BY IDDEPOSITO", "IDDEPOSITO",
         ""},
        {"optional statement when no mask applies", mascaras, true, "IMPORTES", "", "", opcional, opcional, "", ""},
        {"optional statement loses to a mask", mascaras, true, "MA_CUENTAS", "", "", opcional,
         "SELECT TOP 1000 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  ORDER BY Codigo", "Codigo", ""},
        {"a statement is used as given", mascaras, true, "select Codigo from MA_CUENTAS", "", "x", "",
         "select Codigo from MA_CUENTAS", "", "x"},
        {"a statement on V_MA_ARTICULOS reads VT_MA_ARTICULOS", mascaras, true,
         "Select a.Codigo From dbo.v_ma_articulos a Where a.Stock > 0", "", "", "",
         "Select a.Codigo From dbo.VT_MA_ARTICULOS a Where a.Stock > 0", "", ""},
        {"a condition already in brackets stays", {}, true, "IMPORTES", "", "(Importe > 0)", "",
         "SELECT TOP 1000 Importe,Codigo FROM IMPORTES WHERE (Importe > 0) ORDER BY Codigo", "Codigo",
         "(Importe > 0)"},
    };
    for (const CasoSentencia& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lib_ClsCons3 b;
        b.gUsarMascarasConsultas = c.usarMascaras;
        // Without masks the builder points at a file that is never written.
        b.gRutaMascaraConsultas = c.mascaras.isEmpty() ? ruta(QStringLiteral("ninguno.orx")) : escribirMascaras(c.mascaras);
        QString campo = c.campoBusqueda;
        QString where = c.where;
        // ArmarSentencia takes the search column and condition by reference.
        const auto s = b.ArmarSentencia(c.sql, campo, where, c.sentenciaOpcional);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, c.esperada);
        EXPECT_EQ(campo, c.campoBusquedaDespues);
        EXPECT_EQ(where, c.whereDespues);
    }
}

TEST_F(Composicion, RowLimitFromTopConsArt) {
    const std::vector<std::pair<std::optional<QString>, QString>> casos = {
        {std::nullopt, "1000"}, {"", "1000"}, {" ", "1000"}, {"0", "1000"}, {"abc", "1000"},
        {"250", "250"}, {" 2 50 filas", "250"}, {"12.5", "12"}, {"13.5", "14"}, {"0.4", "0"},
    };
    for (const auto& [valor, tope] : casos) {
        SCOPED_TRACE(valor.value_or("(missing)").toStdString());
        // Configuration is emptied for each case so an earlier limit cannot remain.
        ejecutar({QStringLiteral("DELETE FROM TA_CONFIGURACION")});
        if (valor) configurar(QStringLiteral("TopConsArt"), *valor);
        Lib_ClsCons3 b;
        QString campo, where;
        // V_TA_DEPOSITO, with no mask, always gives the same columns and order, so only the TOP
        // number varies.
        EXPECT_EQ(b.ArmarSentencia(QStringLiteral("V_TA_DEPOSITO"), campo, where, {}),
                  "SELECT TOP " + tope + " Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO ORDER BY IDDEPOSITO");
    }
}

// A mask of the single column |Codigo| with no search column given makes ArmarSentencia return
// nothing and show an information box.
TEST_F(Composicion, ASingleColumnMaskWithoutSearchColumnAsksForConfiguration) {
    Lib_ClsCons3 b;
    b.gUsarMascarasConsultas = true;
    b.gRutaMascaraConsultas = escribirMascaras({mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("|Codigo|"))});
    // This answer is for the information box.
    ui_.responder(ui::respuesta::Aceptar);
    QString campo, where = QStringLiteral("TITULO=0");
    EXPECT_FALSE(b.ArmarSentencia(QStringLiteral("MA_CUENTAS"), campo, where, {}).has_value());
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].texto, QStringLiteral("Debe configurar la consulta para esta tabla"));
    EXPECT_EQ(ui_.mensajes()[0].estilo, ui::estilo::Informacion);
    EXPECT_EQ(ui_.mensajes()[0].titulo, QStringLiteral("Aviso al operador"));

    // With a search column given there is nothing to configure.
    campo = QStringLiteral("Codigo");
    // The same mask builds a statement once the caller names the search column.
    EXPECT_EQ(b.ArmarSentencia(QStringLiteral("MA_CUENTAS"), campo, where, {}),
              QStringLiteral("SELECT TOP 1000 Codigo FROM MA_CUENTAS  with(nolock)  WHERE  (TITULO=0)  ORDER BY Codigo"));
}

// The unknown table makes the probe's open fail with one message. The statement then falls back to
// " * " with an empty ORDER BY.
TEST_F(Composicion, AFailingProbeGivesAllColumns) {
    Lib_ClsCons3 b;
    ui_.responder(ui::respuesta::Ignorar);  // the data layer reports the failed open
    QString campo, where;
    EXPECT_EQ(b.ArmarSentencia(QStringLiteral("NO_EXISTE"), campo, where, {}),
              QStringLiteral("SELECT TOP 1000  *  FROM NO_EXISTE ORDER BY "));
    EXPECT_EQ(ui_.mensajes().size(), 1u);
}

// ---- The whole lookup ------------------------------------------------------------

class LlamadaConsulta : public EntornoConsultas {
protected:
    // Accounts are loaded for every test of the whole lookup.
    void SetUp() override {
        EntornoConsultas::SetUp();
        cargarCuentas();
    }
    // The account lookup of the parameter screen.
    void consultaCuentas(Lib_ClsCons3& b, lookup::Coleccion& devueltos, bool arbol = false) {
        // Parameters are reset on each call, because ConsultaSearch writes back into them.
        // TITULO=0 keeps heading 2.1 out of the rows.
        clave_.clear();
        campo_.clear();
        where_ = QStringLiteral("TITULO=0");
        opcional_.clear();
        arbol_ = arbol;
        b.ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, clave_, campo_, where_, opcional_, arbol_,
                         valoresDefault_);
    }
    // These are members so that tests can read what the call wrote back.
    QString clave_, campo_, where_, opcional_, valoresDefault_;
    bool arbol_ = false;
};

// Column 7 is Descripcion in kColumnasCuentas. Typing "ca" into its search box picks Caja, whose
// Codigo 1.1 comes back. Valores holds the Descripcion, because devueltos names that column.
TEST_F(LlamadaConsulta, TheAccountLookupShowsTheStatementAndReturnsTheChosenCode) {
    Lib_ClsCons3 b;
    b.CampoDevuelto = QStringLiteral("Codigo");
    QString sqlMostrada;
    QStringList filas;
    alMostrarse([&](Lib_FrmCons3& d) {
        sqlMostrada = d.SQL;
        for (int r = 0; r < d.modelo().cantidadFilas(); ++r) filas << d.modelo().texto(r, 7);
        QTest::keyClicks(d.CmbSearch(7), QStringLiteral("ca"));
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    // devueltos names the column whose values fill Valores.
    lookup::Coleccion devueltos = QStringList{QStringLiteral("Descripcion")};
    consultaCuentas(b, devueltos);

    // The dialog receives the built statement with one more trailing space.
    EXPECT_EQ(sqlMostrada, "SELECT TOP 1000 " + kColumnasCuentas +
                               " FROM MA_CUENTAS WHERE  (TITULO=0)  ORDER BY Descripcion ");
    for (QString& f : filas) f = f.trimmed();
    EXPECT_EQ(filas, (QStringList{"Bancos", "Caja", "Compras", "Ventas"}));
    EXPECT_EQ(b.ValorDevuelto, base::Variante(derecha("1.1")));
    EXPECT_EQ(b.Valores, (QStringList{derecha("Caja")}));
    EXPECT_EQ(b.Cantidades, QStringList());
    EXPECT_EQ(where_, QStringLiteral(" (TITULO=0) "));
    EXPECT_EQ(campo_, QStringLiteral("Descripcion"));
    // After the lookup, devueltos is emptied and CampoDevuelto cleared.
    EXPECT_FALSE(devueltos.has_value());
    EXPECT_TRUE(b.CampoDevuelto.isEmpty());
}

// CampoDevuelto is set on every pass, because each lookup clears it.
TEST_F(LlamadaConsulta, EnterAndDoubleClickInTheListAccept) {
    Lib_ClsCons3 b;
    for (bool dobleClic : {false, true}) {
        SCOPED_TRACE(dobleClic ? "double click" : "Enter");
        b.CampoDevuelto = QStringLiteral("Codigo");
        alMostrarse([dobleClic](Lib_FrmCons3& d) {
            QTreeView* lista = d.ListView1();
            // Rows are ordered by description, so row 3 is Ventas, code 4.1.
            const QRect celda = lista->visualRect(d.modelo().index(3, 0));  // Ventas, last by description
            if (dobleClic) {
                // The single click selects the row before the double click accepts it.
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
                QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
            } else {
                d.seleccionarFila(3);
                QTest::keyClick(lista, Qt::Key_Return);
            }
        });
        lookup::Coleccion ninguno;
        consultaCuentas(b, ninguno);
        EXPECT_EQ(b.ValorDevuelto, base::Variante(derecha("4.1")));
    }
}

// Cancelling returns an empty ValorDevuelto and no Valores, even with a row marked. Checks,
// CampoDevuelto and devueltos are reset as after an accepted lookup.
TEST_F(LlamadaConsulta, CancelarReturnsNoValuesAndResetsTheCallMembers) {
    Lib_ClsCons3 b;
    b.CampoDevuelto = QStringLiteral("Codigo");
    // Checks is what turns on the dialog's check boxes.
    b.Checks = true;
    alMostrarse([](Lib_FrmCons3& d) {
        EXPECT_TRUE(d.CheckBoxes);
        d.modelo().marcar(0, true);
        QTest::mouseClick(d.CmdCancelar(), Qt::LeftButton);
    });
    lookup::Coleccion devueltos = QStringList{QStringLiteral("Codigo")};
    consultaCuentas(b, devueltos);
    EXPECT_EQ(b.ValorDevuelto, base::Variante(QString()));
    EXPECT_FALSE(b.Valores.has_value());
    EXPECT_FALSE(b.Checks);
    EXPECT_TRUE(b.CampoDevuelto.isEmpty());
    EXPECT_FALSE(devueltos.has_value());
}

// The default "5.1;1.2" checks those two codes beforehand, and marking Caja adds 1.1. Valores
// follow list order by description (Bancos 1.2, Caja 1.1, Compras 5.1), and ValorDevuelto stays
// empty.
TEST_F(LlamadaConsulta, MultipleChoiceReturnsTheCheckedCodesInListOrder) {
    Lib_ClsCons3 b;
    b.CampoDevuelto = QStringLiteral("Codigo");
    b.Checks = true;
    valoresDefault_ = QStringLiteral("5.1;1.2");
    alMostrarse([](Lib_FrmCons3& d) {
        d.modelo().marcar(1, true);  // Caja
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    lookup::Coleccion ninguno;
    consultaCuentas(b, ninguno);
    EXPECT_EQ(b.Valores, (QStringList{derecha("1.2"), derecha("1.1"), derecha("5.1")}));
    EXPECT_TRUE(b.ValorDevuelto.esEmpty());
    EXPECT_FALSE(b.Checks);
}

// A one-column mask with no search column ends the lookup at the message. No dialog opens, and
// CampoDevuelto, Checks and devueltos keep their values; only ValorDevuelto is emptied.
TEST_F(LlamadaConsulta, TheMaskMessageEndsTheLookupWithoutADialog) {
    Lib_ClsCons3 b;
    b.gUsarMascarasConsultas = true;
    b.gRutaMascaraConsultas = escribirMascaras({mascara(QStringLiteral("MA_CUENTAS"), QStringLiteral("Codigo"))});
    b.CampoDevuelto = QStringLiteral("Codigo");
    b.Checks = true;
    b.ValorDevuelto = QStringLiteral("anterior");
    ui_.responder(ui::respuesta::Aceptar);
    bool huboDialogo = false;
    // The timer reports any modal dialog that shows up.
    QTimer::singleShot(0, [&] {
        if (auto* d = QApplication::activeModalWidget()) {
            huboDialogo = true;
            d->close();
        }
    });
    lookup::Coleccion devueltos = QStringList{QStringLiteral("Codigo")};
    consultaCuentas(b, devueltos);
    // Runs the timer here in case no modal loop ran it.
    QApplication::processEvents();
    EXPECT_FALSE(huboDialogo);
    EXPECT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(b.CampoDevuelto, QStringLiteral("Codigo"));
    EXPECT_TRUE(b.Checks);
    // The previous lookup's choice is gone: a caller reads "nothing chosen".
    EXPECT_TRUE(b.ValorDevuelto.aTexto().isEmpty());
    EXPECT_EQ(devueltos, QStringList{QStringLiteral("Codigo")});
}

// Each call to establecerAjustesConsultas updates the shared builder at once, including after
// earlier settings.
TEST_F(LlamadaConsulta, TheSharedBuilderFollowsTheStartUpSettings) {
    sesion::establecerAjustesConsultas({QStringLiteral("cadena"), true, ruta(QStringLiteral("consultas.orx"))});
    Lib_ClsCons3& b = Lib_ClsCons3::compartido();
    EXPECT_EQ(b.gConnString, QStringLiteral("cadena"));
    EXPECT_TRUE(b.gUsarMascarasConsultas);
    sesion::establecerAjustesConsultas({QStringLiteral("otra"), false, QString()});
    EXPECT_EQ(b.gConnString, QStringLiteral("otra"));
    EXPECT_FALSE(b.gUsarMascarasConsultas);
    EXPECT_TRUE(b.gRutaMascaraConsultas.isEmpty());
}

// The builder reads configuration when it is constructed, so settings are written before it
// exists. An empty Stk_Nivel1 reads as 0 and a missing key as " ". MuestraStock keeps the letters
// as written.
TEST_F(LlamadaConsulta, ConfigurationIsReadAtCreation) {
    configurar(QStringLiteral("Stk_Nivel1"), QString());
    configurar(QStringLiteral("Stk_Nivel2"), QStringLiteral("255"));
    configurar(QStringLiteral("MostrarStockenConsultas"), QStringLiteral("si"));
    configurar(QStringLiteral("UsaConsultaLike"), QStringLiteral("Si"));
    Lib_ClsCons3 b;
    EXPECT_EQ(b.StkNivel1, base::Variante(0));
    EXPECT_EQ(b.StkNivel2, base::Variante(QStringLiteral("255")));
    EXPECT_EQ(b.StkNivel3, base::Variante(QStringLiteral(" ")));  // missing key
    EXPECT_EQ(b.MuestraStock, QStringLiteral("si"));
    bool like = false;
    alMostrarse([&](Lib_FrmCons3& d) {
        // UsaConsultaLike "Si" reaches the dialog as CfgUsaConsultaLIKE. reject() then closes the
        // dialog.
        like = d.CfgUsaConsultaLIKE;
        d.reject();
    });
    lookup::Coleccion ninguno;
    QString clave, campo, where, opcional, defecto;
    bool arbol = false;
    b.ConsultaSearch(QStringLiteral("V_TA_DEPOSITO"), ninguno, clave, campo, where, opcional, arbol, defecto);
    EXPECT_TRUE(like);
}

}  // namespace
