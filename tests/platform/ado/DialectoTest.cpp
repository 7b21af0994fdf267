// Statements of the system, in SQL Server's dialect, run on a real SQLite file.
#include "BaseDePrueba.h"

#include "platform/ado/sqlite/DialectoSqlServer.h"

#include <gtest/gtest.h>

using prueba::BaseDePrueba;
using prueba::consultar;

namespace {

struct Caso {
    const char* sentencia;
    const char* control;      // query that shows the effect; empty: the statement itself
    QStringList columnas;     // columns to show; empty: all
    QStringList esperado;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.sentencia; }

class SentenciasDelSistema : public ::testing::TestWithParam<Caso> {};

TEST_P(SentenciasDelSistema, DanLasFilasEsperadas) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    const Caso& c = GetParam();
    QStringList obtenido;
    if (*c.control) {
        long afectados = 0;
        cn.Execute(QString::fromUtf8(c.sentencia), &afectados);
        obtenido = consultar(cn, QString::fromUtf8(c.control), c.columnas);
    } else {
        obtenido = consultar(cn, QString::fromUtf8(c.sentencia), c.columnas);
    }
    EXPECT_EQ(obtenido, c.esperado);
}

const Caso kCasos[] = {
    // Configuration lookup: key in another letter case.
    {"SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'topconsart'", "", {}, {"250|NULL"}},
    // One-call lookup with trimming and two blanks before WHERE.
    {"SELECT TOP 1 * FROM ma_cuentas with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='4.1.01' ", "", {"Descripcion"}, {"Ventas"}},
    {"SELECT TOP 1 * FROM ma_cuentas with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='9.9.99' ", "", {}, {}},
    // Rights query: the user name carries a trailing blank inside its quotes.
    {"SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS INNER JOIN TA_MENU ON "
     "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'juan ') AND (TA_MENU.Proceso LIKE '%cnpariva%')",
     "", {"USUARIO", "Nombre"}, {"JUAN|Parámetros de IVA"}},
    // Points of sale.
    {"UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '0002'", "SELECT CODIGO FROM V_TA_TPV WHERE CONECTADO = 1 ORDER BY CODIGO",
     {}, {"0001", "0002"}},
    {"UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '05/12/2024 10:30:00' WHERE CODIGO = '0001'",
     "SELECT CONECTADO, ULTIMA_DETECCION FROM V_TA_TPV WHERE CODIGO = '0001'", {}, {"False|05/12/2024 10:30:00"}},
    {"UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '0001'",
     "SELECT PEND_CLIENTES, PEND_PROVEEDORES FROM V_TA_TPV WHERE CODIGO = '0001'", {}, {"True|True"}},
    {"SELECT * FROM V_TA_TPV  with(nolock)  WHERE CONECTADO = 1 ORDER BY CODIGO ", "", {"CODIGO"}, {"0001"}},
    // Account validation, by code and by alternative code (two blanks after "=").
    {"SELECT * FROM MA_CUENTAS WHERE Codigo =  '1.1.01'", "", {"Descripcion"}, {"Caja"}},
    {"SELECT * FROM MA_CUENTAS WHERE CodigoOpcional =  'alt01'", "", {"Codigo"}, {"1.1.01"}},
    {"SELECT * FROM MA_CUENTAS WHERE CODIGO ='1.1.04' AND DADA_DE_BAJA=0", "", {}, {}},
    // Lookup builder: reversed column list, condition in brackets, ordered by description.
    {"SELECT TOP 1000 TITULO,Descripcion,Codigo FROM MA_CUENTAS WHERE  (TITULO=0)  ORDER BY Descripcion", "",
     {"Codigo"}, {"1.1.03", "1.1.04", "1.1.01", "2.1.01", "1.1.02", "4.1.01"}},
    {"SELECT TOP 3 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  WHERE  (TITULO=0)  ORDER BY Codigo", "",
     {"Codigo"}, {"1.1.01", "1.1.02", "1.1.03"}},
    {"select top 1 * from MA_CUENTAS", "", {"Codigo"}, {"1"}},
    {"SELECT TOP 1000 Codigo,Descripcion FROM MA_CUENTAS where Descripcion like 'BANCO%' ORDER BY Codigo", "",
     {"Codigo"}, {"1.1.04"}},
    {"SELECT TOP 1000 Codigo,Descripcion FROM MA_CUENTAS where Descripcion like '%ÑANDÚ%' ORDER BY Codigo", "",
     {"Codigo"}, {"1.1.02"}},
    // Families tree: TOP 100 PERCENT and an inner TOP 1 give each family its parent.
    {"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where "
     "a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
     "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
     "", {"IdFamilia", "relative"}, {"1|NULL", "11|1", "111|11", "12|1", "2|NULL", "21|2"}},
    {"SELECT TOP 50 PERCENT IdFamilia FROM V_TA_FAMILIAS ORDER BY IdFamilia", "", {}, {"1", "11", "111"}},
    // Min and max helpers.
    {"SELECT MAX(Codigo) AS MAYOR FROM MA_CUENTAS WHERE TITULO = 0", "", {}, {"4.1.01"}},
    {"SELECT MIN(Descripcion) AS MENOR FROM MA_CUENTAS  with(nolock)  WHERE TITULO = 0", "", {}, {"Álamo Inversiones"}},
    {"SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES", "", {}, {"12"}},
    {"SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 12", "", {}, {"2"}},
    // Fiscal years and journal entries.
    {"SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO", "", {"PERIODO", "fecha hasta"},
     {"2023|31/12/2023", "2024|31/12/2024"}},
    {"SELECT * FROM MV_EJERCICIOS WHERE PERIODO < 2024 ORDER BY PERIODO", "", {"PERIODO"}, {"2023"}},
    {"SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE [Fecha Desde] = #01/01/2024# ", "", {"PERIODO"}, {"2024"}},
    {"SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 2024 AND EsAjuste = 1", "", {"NUMERO ASIENTO"}, {"9"}},
    {"SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = 2024 AND (FECHA <= '10/01/2024' OR FECHA >= '31/12/2024' )", "",
     {"ID"}, {"1", "2", "6"}},
    {"SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'c' AND  TC = 'fc' AND SUCURSAL = '0001' AND NUMERO = '00001234' "
     "AND LETRA = 'A' and Fecha = '15/03/2024'", "", {"NUMERO ASIENTO", "IMPORTE"}, {"2|500.25"}},
    {"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND PERIODO = '2024' AND "
     "TIPO_REG = 'C' ", "", {}, {"2"}},
    {"SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'C' AND "
     "FECHA >= '01/01/2024' AND FECHA <= '31/03/2024' ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]", "", {},
     {"2024|1|1", "2024|3|2"}},
    {"SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'C' AND [NUMERO ASIENTO] = 2 AND MES_OPERATIVO = 3 AND "
     "RTRIM(LTRIM(PERIODO)) = 2024 AND [DEBE-HABER] = 'D' ORDER BY CUENTA", "", {"CUENTA"}, {"1.1.01"}},
    {"SELECT * FROM MV_ASIENTOS WHERE TC = 'FB' AND SUCURSAL = '0002' AND NUMERO = '00000077' AND LETRA = 'B' AND "
     "[NUMERO ASIENTO] = 3 AND Periodo = 2024 AND MES_OPERATIVO = 6 AND Tipo_Reg = 'V' AND (ESRESUMEN = 0)", "",
     {"ID"}, {"5"}},
    {"SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO='C' AND ID=01 AND MONTH(FECHA_DESDE) = 03 AND PERIODO = 2024", "",
     {"ID"}, {"1"}},
    {"SELECT CONVERT(NVARCHAR, FECHA, 103) AS F, CHARINDEX('fc', TC) AS P, ISNULL(NULL, LETRA) AS L, YEAR(FECHA) AS A, "
     "DAY(FECHA) AS D, SUBSTRING(NUMERO, 5, 4) AS N FROM MV_ASIENTOS WHERE ID = 3", "", {}, {"15/03/2024|1|A|2024|15|1234"}},
    {"DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'juan'", "SELECT USUARIO FROM AUX_SUBDIARIOS", {}, {"ana"}},
    {"INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('05/12/2024 09:05:00','"
     "                    ART1','Tornillo','sa')", "SELECT FechaHora, LTRIM(IdArticulo) AS Id FROM V_MV_FALTANTES", {},
     {"05/12/2024 09:05:00|ART1"}},
    // Replication: three-part names, DELETE without FROM, update by key.
    {"SELECT Codigo,Descripcion FROM [empresa].DBO.MA_CUENTAS WHERE Codigo = '1.1.01'", "", {}, {"1.1.01|Caja"}},
    {"INSERT INTO MA_CUENTAS(Codigo,Descripcion,TITULO)  VALUES ('9.9.99','Nueva',0)",
     "SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '9.9.99'", {}, {"Nueva"}},
    {"UPDATE MA_CUENTAS SET Descripcion='Caja y Bancos'  , TITULO=0  WHERE Codigo = '1.1.01'",
     "SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.01'", {}, {"Caja y Bancos"}},
    {"DELETE MA_CUENTAS WHERE Codigo = '1.1.02'", "SELECT COUNT(*) FROM MA_CUENTAS WHERE Codigo LIKE '1.1.%'", {}, {"3"}},
    {"DELETE Ta_Parfisca", "SELECT top 1 * FROM Ta_Parfisca", {}, {}},
    // Schema helper: a column added with a default, then compared without regard to case.
    {"ALTER TABLE dbo.MA_CUENTAS ADD Nuevo VARCHAR(10) Not Null  CONSTRAINT DF_MA_CUENTAS_Nuevo DEFAULT ('abc')",
     "SELECT COUNT(*) FROM MA_CUENTAS WHERE Nuevo = 'ABC'", {}, {"7"}},
    {"select  top 1 * from AUX_ERR", "", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Empresa, SentenciasDelSistema, ::testing::ValuesIn(kCasos));

TEST(Dialecto, GetDateDevuelveLaFechaDelServidor) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    ado::Recordset rs;
    rs.Open(QStringLiteral("select getDate() as fecha"), cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    ASSERT_FALSE(rs.adoEOF());
    EXPECT_EQ(rs.Fields()["Fecha"].Type(), ado::adDBTimeStamp);
    const QDateTime fecha = rs.Fields()["Fecha"].Value().aFechaHora();
    EXPECT_LE(std::llabs(fecha.secsTo(QDateTime::currentDateTime())), 5);
}

TEST(Dialecto, LoQueNoEntiendeLlegaIntactoYFallaConElMensajeDeSqlite) {
    const QString roto = QStringLiteral("SELECT 'abc FROM MA_CUENTAS WHERE Codigo = '1'");
    EXPECT_EQ(ado::traducirTsql(roto), roto);
    const QString empates = QStringLiteral("SELECT TOP 5 WITH TIES Codigo FROM MA_CUENTAS ORDER BY Codigo");
    EXPECT_EQ(ado::traducirTsql(empates), empates);

    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    EXPECT_EQ(prueba::numeroDeError([&] { cn.Execute(empates); }), base::errores::ErroresEnComando);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_TRUE(cn.Errors().Item(0).Description().contains(QLatin1String("syntax error")));
}

TEST(Dialecto, LosLiteralesQueNoSonFechasNoCambian) {
    EXPECT_EQ(ado::traducirTsql(QStringLiteral("INSERT INTO T VALUES ('31/02/2024', '1/2', 'abc')")),
              QStringLiteral("INSERT INTO T VALUES ('31/02/2024', '1/2', 'abc')"));
}

}  // namespace
