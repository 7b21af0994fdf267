// The schema: the tables and columns the module reads and writes, their
// declared types, the case-insensitive text columns and the restricted views.
#include "BaseDemo.h"

#include <QRegularExpression>
#include <QSet>

namespace {

using EsquemaBase = BaseDemo;

// Names are upper-cased into a set, so comparisons ignore letter case and order, and names that
// differ only in case collapse into one.
QSet<QString> enMayusculas(const QStringList& nombres) {
    QSet<QString> s;
    for (const auto& n : nombres) s.insert(n.toUpper());
    return s;
}

// Letters form the outer loop. For "AB" and suffixes _X and _Y, the result is A_X, A_Y, B_X, B_Y.
// "ABCEMRX" with three suffixes gives 21 names.
QStringList porLetra(const QStringList& sufijos, const QString& letras) {
    QStringList r;
    for (const QChar l : letras)
        for (const auto& s : sufijos) r << QString(l) + s;
    return r;
}

// columnas lists only the columns the module reads, so the table may have more.
struct TablaEsperada {
    QString tabla;
    QStringList columnas;
};

QList<TablaEsperada> tablasEsperadas() {
    return {
        {"TA_CONFIGURACION", {"CLAVE", "VALOR", "ValorAux"}},
        {"ta_usuarios", {"nombre", "GRUPO", "Administrador", "UNegocio"}},
        {"TA_TAREAS", {"USUARIO", "SISTEMA", "TAREA"}},
        {"TA_MENU", {"Menu", "Clave", "Proceso", "Nombre"}},
        {"Control_Acceso", {"ID", "Maquina", "Usuario", "Formulario", "Tarea", "Ingreso", "NombreUsuario"}},
        {"AUX_ERR", {"Proceso", "Fecha", "Error", "Descripcion", "SQL", "PC", "Usuario"}},
        {"V_TA_TPV", {"CODIGO", "Descripcion", "Server", "DBName", "Usuario", "Password", "CONECTADO",
                      "ULTIMA_DETECCION", "PEND_CLIENTES", "PEND_PROVEEDORES", "PEND_TABLAS",
                      "PEND_ARTICULOS", "PEND_PRECIOS", "OL_ExceptoArticulos", "OL_ExceptoPrecios",
                      "OL_ExceptoCuentas"}},
        {"MA_CUENTAS", {"Codigo", "CodigoOpcional", "Descripcion", "TITULO", "DADA_DE_BAJA", "BIENES", "Ajuste"}},
        {"MA_CUENTASADIC", {"Codigo"}},
        {"MV_EJERCICIOS", {"PERIODO", "Fecha Desde", "fecha hasta", "Cerrado", "Cancelacion", "Cierre"}},
        {"MV_ASIENTOS", {"PERIODO", "MES_OPERATIVO", "NUMERO ASIENTO", "TIPO_REG", "SECUENCIA", "FECHA",
                         "CUENTA", "DEBE-HABER", "Importe", "Detalle", "TC", "SUCURSAL", "NUMERO", "LETRA",
                         "CABCUENTA", "Cabimporte", "ESRESUMEN", "EsAjuste", "Ajuste_Hasta"}},
        {"MV_CONTROL_AS_RES", {"ID", "SUBDIARIO", "PERIODO", "FECHA_DESDE", "Fecha_Hasta", "Anulado"}},
        {"MA_SUBDIARIOSCOMPROBANTES", {"SUBDIARIO", "TC"}},
        {"TA_COMPROBANTES", QStringList{"CODIGO", "ModificaNumeracion", "Letras"}
                                + porLetra({"_ULTIMO_NRO", "_NRO_DESDE", "_NRO_HASTA"}, "ABCEMRX")},
        {"V_TA_CPTE", QStringList{"CODIGO", "UNEGOCIO", "TALONARIO"}
                          + porLetra({"_SUC_DEFAULT", "_ULTIMO_NRO"}, "ABCEMRX")},
        {"MA_BIENES", {"CODIGO"}},
        {"MA_BIENES_novedades", {"CODIGO", "ID"}},
        {"AUX_SUBDIARIOS", {"Usuario", "Periodo", "Mes_Operativo", "numero asiento", "Fecha", "TC",
                            "Sucursal", "Numero", "Letra", "Cabimporte", "cuenta_D", "descripcion_D",
                            "importe_D", "Concepto", "cuenta_H", "descripcion_H", "importe_H"}},
        {"V_MV_FALTANTES", {"FechaHora", "IdArticulo", "Descripcion", "Usuario"}},
        {"V_MA_ARTICULOS", {"IDARTICULO", "Descripcion", "PUNTOPEDIDO", "SUSPENDIDO", "PRECIO1", "PRECIO8"}},
        {"VT_MA_ARTICULOS", {"IDARTICULO", "Descripcion", "PUNTOPEDIDO", "SUSPENDIDO", "Stock", "PRECIO1"}},
        {"V_MA_PRECIOS", {"IDLISTA", "TipoLista", "IDARTICULO"}},
        {"V_TA_DEPOSITO", {"IdDeposito", "Descripcion", "UnidadNegocio"}},
        {"V_TA_FAMILIAS", {"IdFamilia", "Descripcion"}},
        {"V_TA_CAJAS", {"IDCajas", "Descripcion"}},
        {"VT_CLIENTES", {"Codigo", "Dada_De_Baja"}},
        {"VT_PROVEEDORES", {"Codigo", "Dada_De_Baja"}},
        {"TA_CCOSTO", {"CODIGO"}},
        {"MA_POSICIONES", {"IDPOSICION"}},
        {"AC_CUENTASDIARIO", {"CUENTA", "FECHA"}},
        {"AC_CUENTASDIARIO_CCOSTO", {"CUENTA", "CCOSTO", "FECHA"}},
    };
}

// The check is a subset test that ignores case: every listed column must exist, and extra columns
// are allowed.
TEST_F(EsquemaBase, CadaTablaTieneLasColumnasQueSeLeen) {
    for (const auto& t : tablasEsperadas()) {
        const QSet<QString> reales = enMayusculas(db().columnas(t.tabla));
        for (const auto& c : t.columnas)
            EXPECT_TRUE(reales.contains(c.toUpper())) << t.tabla.toStdString() << " lacks " << c.toStdString();
    }
}

TEST_F(EsquemaBase, TaParfiscaTieneExactamenteLas36Columnas) {
    const QStringList esperadas = {
        "C_CFI_CTACPRA", "C_CFI_DESCUENTO", "C_CFI_IMPINT", "CFI_IVARI", "C_CFI_PERCIVA", "C_CFI_PERCIB",
        "C_CFI_PERCGAN", "CFI_IVARI1", "CFI_IVARI2", "PG_DESCUENTO", "PG_RETIVA", "PG_RETIB", "PG_RETGAN",
        "V_DFI_CTAVTA", "V_DFI_DESCUENTO", "V_DFI_IMPINT", "DFI_IVARI", "V_DFI_PERCIVA", "V_DFI_PERCIB",
        "V_DFI_PERCGAN", "CB_DESCUENTO", "CB_RETIVA", "CB_RETIB", "CB_RETGAN", "CFI_IVARI3", "CFI_IVARI4",
        "CFI_IVARI5", "CFI_RETPERC", "CFI_RETIBTOS", "CFI_RETIGAN", "DFI_IVARNI", "DFI_IVAREC",
        "DFI_RETPERC", "DFI_RETIBTOS", "DFI_IVARM", "DFI_IVACF"};
    // The first ASSERT checks the expected list itself. After it, both the count and the names
    // must match exactly, ignoring case, so neither a missing column nor an extra one passes.
    ASSERT_EQ(esperadas.size(), 36);
    const QStringList reales = db().columnas(QStringLiteral("Ta_Parfisca"));
    EXPECT_EQ(reales.size(), 36);
    EXPECT_EQ(enMayusculas(reales), enMayusculas(esperadas));
}

// The data layer reports ADO types from the declared SQL Server types, and
// text compares without regard to letter case as on SQL Server.
TEST_F(EsquemaBase, TiposDeclaradosYTextoSinDistinguirMayusculas) {
    // tipos matches the whole declared type. decimal and numeric need both precision and scale,
    // and the char family needs a length. "nvarchar(50)" and "decimal(18,2)" match, while a bare
    // "varchar" does not. Any type containing char or text must declare the NOCASE collation.
    static const QRegularExpression tipos(
        QStringLiteral("^(integer|int|smallint|tinyint|bigint|bit|float|real|money|datetime|smalldatetime|"
                       "text|image|(decimal|numeric)\\(\\d+,\\d+\\)|n?(var)?char\\(\\d+\\))$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression texto(QStringLiteral("char|text"), QRegularExpression::CaseInsensitiveOption);
    const auto tablas = db().filas(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    // Requiring more than 30 tables makes an empty or wrong file fail, so the loop cannot pass
    // without checking anything.
    ASSERT_GT(tablas.size(), 30);
    for (const auto& t : tablas) {
        for (const auto& nombre : db().columnas(t.first())) {
            const auto c = db().columna(t.first(), nombre);
            const std::string donde = (t.first() + QLatin1Char('.') + nombre).toStdString();
            EXPECT_TRUE(tipos.match(c.tipo).hasMatch()) << donde << " " << c.tipo.toStdString();
            if (texto.match(c.tipo).hasMatch()) {
                EXPECT_EQ(c.intercalacion.toUpper(), "NOCASE") << donde;
            }
        }
    }
    // The key 'NOMBRE' finds the row stored as 'nombre', and a lower-case description finds its
    // account. Both show that NOCASE applies inside WHERE.
    EXPECT_EQ(db().valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'")),
              QStringLiteral("EMPRESA DEMO S.A."));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE Descripcion = 'iva débito fiscal'")),
              QStringLiteral("2.1.04.01"));
}

// The ID column of each of these four tables must be AUTOINCREMENT, so the database numbers new
// rows.
TEST_F(EsquemaBase, LogsNumeranSusFilasSolos) {
    for (const QString t : {"Control_Acceso", "AUX_ERR", "MV_ASIENTOS", "V_MV_FALTANTES"})
        EXPECT_TRUE(db().columna(t, QStringLiteral("ID")).autoincremento) << t.toStdString();
}

// Pairs each restricted view with its table and the condition that picks out the rows the view
// hides.
struct VistaRestringida {
    QString vista;
    QString tabla;
    QString ocultas;  // condition on the table of the rows the view hides
};

QList<VistaRestringida> vistasRestringidas() {
    const QString cuentaReservada =
        QStringLiteral("CUENTA IN (SELECT Codigo FROM MA_CUENTAS WHERE Confidencial = 1)");
    return {
        {"SS_MA_CUENTAS", "MA_CUENTAS", "Confidencial = 1"},
        {"SS_V_TA_DEPOSITO", "V_TA_DEPOSITO", "Confidencial = 1"},
        {"SS_V_TA_FAMILIAS", "V_TA_FAMILIAS", "Confidencial = 1"},
        {"SS_V_TA_CAJAS", "V_TA_CAJAS", "Confidencial = 1"},
        {"SS_AC_CUENTASDIARIO", "AC_CUENTASDIARIO", cuentaReservada},
        {"SS_AC_CUENTAS_DIARIO_CCOSTO", "AC_CUENTASDIARIO_CCOSTO", cuentaReservada},
        // A whole entry goes when any of its lines touches a reserved account.
        {"SS_MV_ASIENTOS", "MV_ASIENTOS",
         "EXISTS (SELECT 1 FROM MV_ASIENTOS l JOIN MA_CUENTAS c ON c.Codigo = l.CUENTA AND c.Confidencial = 1"
         " WHERE l.PERIODO = MV_ASIENTOS.PERIODO AND l.MES_OPERATIVO = MV_ASIENTOS.MES_OPERATIVO"
         " AND l.TIPO_REG = MV_ASIENTOS.TIPO_REG AND l.[NUMERO ASIENTO] = MV_ASIENTOS.[NUMERO ASIENTO])"},
    };
}

// Non-administrators read these views in place of the tables, so a view must
// look exactly like its table and hide only the reserved rows.
TEST_F(EsquemaBase, VistasRestringidasOcultanSoloLoReservado) {
    // Each view must list the same columns in the same order as its table. The demo must hide at
    // least one row, and the view must return the table count minus the hidden rows. For example,
    // a table of 250 rows with 4 hidden gives 246.
    for (const auto& v : vistasRestringidas()) {
        const std::string nombre = v.vista.toStdString();
        EXPECT_EQ(db().columnas(v.vista), db().columnas(v.tabla)) << nombre;
        const qint64 total = db().entero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(v.tabla));
        const qint64 ocultas =
            db().entero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(v.tabla, v.ocultas));
        EXPECT_GT(ocultas, 0) << nombre << ": the demo data should show the restriction";
        EXPECT_EQ(db().entero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(v.vista)), total - ocultas) << nombre;
    }
}

// The file is a plain SQLite database: the standard library reads every
// table and view, sorted on text, with no collation of ours registered.
TEST_F(EsquemaBase, SeLeeConSqlitePlano) {
    // The integrity check must report ok before every table and view is read.
    EXPECT_EQ(db().valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    const auto objetos = db().filas(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%'"));
    for (const auto& o : objetos) {
        const QStringList cols = db().columnas(o.first());
        ASSERT_FALSE(cols.isEmpty()) << o.first().toStdString();
        // Ordering on the last column makes SQLite apply that column's collation, which works only
        // for collations SQLite has built in. The rows themselves are discarded.
        db().filas(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"%2\" DESC").arg(o.first(), cols.last()));
    }
}

}  // namespace
