// Statements of the system, in SQL Server's dialect, run on a real SQLite file.
#include "NombreCaso.h"
#include "BaseDePrueba.h"

#include "platform/ado/dialecto/DialectoSqlServer.h"

#include <gtest/gtest.h>

using prueba::BaseDePrueba;
using prueba::consultar;

namespace {

// One case of the suite: a statement in the system's dialect, an optional control query, the
// columns to compare, and the expected rows. Each expected row holds its column values joined with
// "|", as in "250|NULL" for VALOR and valoraux.
struct Caso {
    const char* sentencia;
    const char* control;      // query that shows the effect; empty: the statement itself
    QStringList columnas;     // columns to show; empty: all
    // Expected rows, in order. An empty list means the query must return no rows, as for the
    // lookup of account '9.9.99', which the starting data lacks.
    QStringList esperado;
};

// gtest finds this PrintTo by argument-dependent lookup, since it sits in the same namespace as
// Caso. It prints only the statement, so a failing case is identified by its SQL rather than by a
// byte dump of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.sentencia; }

// The fixture has no state of its own. Each run builds its database inside the test body, so every
// case starts from the same seeded rows.
class SentenciasDelSistema : public ::testing::TestWithParam<Caso> {};

// A case with a control query executes the statement and then reads the control query; a case
// without one reads the statement's own rows. Because the database is fresh per case, the UPDATE
// that sets CONECTADO = 1 on '0002' does not reach the later SELECT of connected points of sale,
// which expects only "0001".
TEST_P(SentenciasDelSistema, DanLasFilasEsperadas) {
    BaseDePrueba base;
    // Every case opens a new connection on its own BaseDePrueba. Writes made by INSERT, UPDATE,
    // DELETE or ALTER cases therefore never leak into the cases after them.
    ado::Connection cn = base.abrir();
    const Caso& c = GetParam();
    QStringList obtenido;
    // The control string is tested by its first character. Every entry in kCasos gives "" rather
    // than a null pointer, so this dereference always has a character to read.
    if (*c.control) {
        long afectados = 0;
        // The statements are UTF-8 literals carrying accents (for example 'ÑANDÚ' and 'Álamo'), so
        // fromUtf8 is needed to keep them intact in the QString.
        cn.Execute(QString::fromUtf8(c.sentencia), &afectados);
        // The control query runs on the same connection after the statement, so it reads the
        // statement's effect, such as the 'Nuevo' column added by ALTER TABLE with its default.
        obtenido = consultar(cn, QString::fromUtf8(c.control), c.columnas);
    } else {
        obtenido = consultar(cn, QString::fromUtf8(c.sentencia), c.columnas);
    }
    // The whole lists are compared, so row order and row count both matter. For this reason most
    // multi-row cases carry an ORDER BY.
    EXPECT_EQ(obtenido, c.esperado);
}

// Each expectation follows from the rows the test database starts with, so changing that seed data
// means revising these lists. As a worked example, the families tree has six rows (1, 11, 111, 12,
// 2, 21), so TOP 50 PERCENT keeps three of them: 1, 11 and 111.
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
    // ULTIMA_DETECCION is text: a date-looking value is stored and compared as written.
    {"UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '05/12/2024 10:30:00' WHERE CODIGO = '0001'",
     "SELECT CONECTADO, ULTIMA_DETECCION FROM V_TA_TPV WHERE CODIGO = '0001'", {}, {"False|05/12/2024 10:30:00"}},
    {"INSERT INTO V_TA_TPV (CODIGO, ULTIMA_DETECCION) VALUES ('0003', '05/03/2026')",
     "SELECT CODIGO, ULTIMA_DETECCION FROM V_TA_TPV WHERE ULTIMA_DETECCION = '05/03/2026'", {}, {"0003|05/03/2026"}},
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
    // A character column compared with a number is read as a number, as SQL Server
    // reads it; the column an UPDATE assigns is left alone.
    {"SELECT Descripcion FROM V_TA_FAMILIAS WHERE IdFamilia = 11.0", "", {}, {"Pastas"}},
    {"SELECT f.IdFamilia FROM V_TA_FAMILIAS f WHERE 2.0 = f.IdFamilia", "", {}, {"2"}},
    {"UPDATE V_TA_FAMILIAS SET Descripcion = 5 WHERE IdFamilia = 02",
     "SELECT Descripcion FROM V_TA_FAMILIAS WHERE IdFamilia = '2'", {}, {"5"}},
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
    // Date literals beside date columns named every way a statement names them.
    {"SELECT ID FROM MV_ASIENTOS a WHERE a.FECHA = '15/03/2024' ORDER BY ID", "", {}, {"3", "4"}},
    {"SELECT a.ID FROM MV_ASIENTOS AS a INNER JOIN MA_CUENTAS c ON c.Codigo = a.CUENTA WHERE '20/06/2024' = a.[FECHA] "
     "AND c.Descripcion = 'caja'", "", {}, {"5"}},
    {"SELECT ID FROM MV_ASIENTOS WHERE MV_ASIENTOS.FECHA BETWEEN '01/03/2024' AND '30/06/2024' ORDER BY ID", "", {},
     {"3", "4", "5"}},
    {"SELECT ID FROM MV_ASIENTOS WHERE FECHA NOT IN ('10/01/2024', '15/03/2024') ORDER BY ID", "", {}, {"5", "6"}},
    {"SELECT Codigo FROM MA_CUENTAS WHERE Codigo IN (SELECT CUENTA FROM MV_ASIENTOS WHERE FECHA >= '15/03/2024' AND "
     "FECHA < '20/06/2024') ORDER BY Codigo", "", {}, {"1.1.01", "4.1.01"}},
    {"SELECT PERIODO FROM MV_EJERCICIOS WHERE CONVERT(DATETIME, '30/06/2023', 103) BETWEEN [Fecha Desde] AND [fecha hasta]",
     "", {}, {"2023"}},
    // A date turned into text compares as text.
    {"SELECT ID FROM MV_ASIENTOS WHERE CONVERT(NVARCHAR, FECHA, 103) = '15/03/2024' ORDER BY ID", "", {}, {"3", "4"}},
    {"SELECT CONVERT(NVARCHAR, FECHA, 103) AS F, CHARINDEX('fc', TC) AS P, ISNULL(NULL, LETRA) AS L, YEAR(FECHA) AS A, "
     "DAY(FECHA) AS D, SUBSTRING(NUMERO, 5, 4) AS N FROM MV_ASIENTOS WHERE ID = 3", "", {}, {"15/03/2024|1|A|2024|15|1234"}},
    {"DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'juan'", "SELECT USUARIO FROM AUX_SUBDIARIOS", {}, {"ana"}},
    // REPLACE finds the text without regard to letter case, accents kept, as SQL Server's collation does.
    {"SELECT REPLACE('ABCabc', 'b', 'x') AS R, REPLACE('árbol Arbol', 'a', 'o') AS S, REPLACE('abc', '', 'x') AS T",
     "", {}, {"AxCaxc|árbol orbol|abc"}},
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

// Each instance is named by nombreCaso from its statement and its position in kCasos. gtest
// rejects duplicate or non-identifier parameter names, so the name cannot rest on the statement
// alone.
INSTANTIATE_TEST_SUITE_P(Empresa, SentenciasDelSistema, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return pruebas::nombreCaso(i.param.sentencia, i.index); });

// getDate() must come back as a timestamp field rather than text, and within five seconds of the
// local clock. llabs makes a gap in either direction count.
TEST(Dialecto, GetDateDevuelveLaFechaDelServidor) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    ado::Recordset rs;
    rs.Open(QStringLiteral("select getDate() as fecha"), cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // Stops the test before reading fields of an empty recordset.
    ASSERT_FALSE(rs.adoEOF());
    // The field is looked up as "Fecha" while the alias is "fecha", so this also requires field
    // lookup to ignore letter case.
    EXPECT_EQ(rs.Fields()["Fecha"].Type(), ado::adDBTimeStamp);
    const QDateTime fecha = rs.Fields()["Fecha"].Value().aFechaHora();
    EXPECT_LE(std::llabs(fecha.secsTo(QDateTime::currentDateTime())), 5);
}

// Text the translator cannot parse (an unclosed quote) or does not handle (TOP ... WITH TIES) must
// come back from traducirTsql character for character. SQLite then reports the fault in its own
// words.
TEST(Dialecto, LoQueNoEntiendeLlegaIntactoYFallaConElMensajeDeSqlite) {
    const QString roto = QStringLiteral("SELECT 'abc FROM MA_CUENTAS WHERE Codigo = '1'");
    EXPECT_EQ(ado::traducirTsql(roto), roto);
    const QString empates = QStringLiteral("SELECT TOP 5 WITH TIES Codigo FROM MA_CUENTAS ORDER BY Codigo");
    EXPECT_EQ(ado::traducirTsql(empates), empates);

    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    // Running the untranslated WITH TIES text must fail with ErroresEnComando and exactly one
    // error. That error's description must carry SQLite's "syntax error" text.
    EXPECT_EQ(prueba::numeroDeError([&] { cn.Execute(empates); }), base::errores::ErroresEnComando);
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_TRUE(cn.Errors().Item(0).Description().contains(QLatin1String("syntax error")));
}

// What reaches the file, read with the plain client: ISO text in date columns only.
TEST(LiteralesDeFecha, SeGuardanComoFechaSoloEnColumnasDeFecha) {
    // Each case pairs a statement sent through the connection with a raw query read back by
    // filasCrudas. Text columns keep "dd/mm/yyyy" as written, while date columns receive
    // "yyyy-mm-dd hh:mm:ss". The day comes first: '6/3/2026' in Egreso is stored as 2026-03-06
    // 00:00:00.
    const struct {
        const char* sentencia;
        const char* crudo;
        QStringList esperado;
    } casos[] = {
        {"UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '05/03/2026 23:51:45' WHERE CODIGO = '0001'",
         "SELECT ULTIMA_DETECCION FROM V_TA_TPV WHERE CODIGO = '0001'", {"05/03/2026 23:51:45"}},
        {"INSERT INTO V_TA_TPV (CODIGO, Descripcion, ULTIMA_DETECCION) VALUES ('0003', '05/03/2026', '5/3/2026 08:00')",
         "SELECT Descripcion, ULTIMA_DETECCION FROM V_TA_TPV WHERE CODIGO = '0003'", {"05/03/2026|5/3/2026 08:00"}},
        {"INSERT INTO MA_BIENES VALUES (7, '05/03/2026')", "SELECT Descripcion FROM MA_BIENES WHERE CODIGO = 7",
         {"05/03/2026"}},
        {"INSERT INTO Control_Acceso (Maquina, Ingreso, Egreso) VALUES ('05/03/2026', '05/03/2026 08:00', '6/3/2026')",
         "SELECT Maquina, Ingreso, Egreso FROM Control_Acceso", {"05/03/2026|2026-03-05 08:00:00|2026-03-06 00:00:00"}},
        // No column list: the table's own order.
        {"INSERT INTO MV_CONTROL_AS_RES VALUES (3, '05/03/2026', '05/03/2026', 2026), (4, 'C', '1/4/2026', 2026)",
         "SELECT ID, SUBDIARIO, FECHA_DESDE FROM MV_CONTROL_AS_RES WHERE ID > 2 ORDER BY ID",
         {"3|05/03/2026|2026-03-05 00:00:00", "4|C|2026-04-01 00:00:00"}},
        {"UPDATE MV_EJERCICIOS SET [fecha hasta] = '31/12/2026' WHERE PERIODO = 2024",
         "SELECT \"fecha hasta\" FROM MV_EJERCICIOS WHERE PERIODO = 2024", {"2026-12-31 00:00:00"}},
        {"UPDATE MV_ASIENTOS SET CUENTA = '05/03/2026' WHERE FECHA = '15/03/2024'",
         "SELECT ID FROM MV_ASIENTOS WHERE CUENTA = '05/03/2026' ORDER BY ID", {"3", "4"}},
        // The date column stands in a sub-query over another table.
        {"UPDATE V_TA_TPV SET ULTIMA_DETECCION = '05/03/2026' WHERE CODIGO IN (SELECT SUCURSAL FROM MV_ASIENTOS "
         "WHERE FECHA = '20/06/2024')", "SELECT CODIGO, ULTIMA_DETECCION FROM V_TA_TPV WHERE ULTIMA_DETECCION IS NOT NULL",
         {"0002|05/03/2026"}},
        // #...# is the Access form of a date wherever it stands.
        {"INSERT INTO AUX_SUBDIARIOS (USUARIO, Linea) VALUES ('x', #05/03/2026#)",
         "SELECT Linea FROM AUX_SUBDIARIOS WHERE USUARIO = 'x'", {"2026-03-05 00:00:00"}},
    };
    // A fresh database per case keeps earlier writes out of later raw reads. For example, the IS
    // NOT NULL query on V_TA_TPV expects only "0002", which would fail if the first case's value
    // on '0001' remained.
    for (const auto& c : casos) {
        BaseDePrueba base;
        ado::Connection cn = base.abrir();
        cn.Execute(QString::fromUtf8(c.sentencia));
        // There is no SCOPED_TRACE in this loop, so the statement is streamed into the failure
        // message to identify the case.
        EXPECT_EQ(base.filasCrudas(c.crudo), c.esperado) << c.sentencia;
    }
}

// The date columns are known again after DDL, ours or another client's, and after a
// rollback that takes back DDL already seen.
TEST(LiteralesDeFecha, ElEsquemaSeReleeCuandoCambia) {
    BaseDePrueba base;
    ado::Connection cn = base.abrir();
    // A first statement on V_TA_TPV lets the column types be read before any DDL, so the steps
    // below check a re-read rather than a first read.
    cn.Execute(QStringLiteral("UPDATE V_TA_TPV SET ULTIMA_DETECCION = '05/03/2026' WHERE CODIGO = '0001'"));

    // After this connection's own ALTER, the new datetime column Alta must be recognised:
    // '05/03/2026' is stored as ISO text.
    cn.Execute(QStringLiteral("ALTER TABLE V_TA_TPV ADD Alta datetime"));
    cn.Execute(QStringLiteral("UPDATE V_TA_TPV SET Alta = '05/03/2026' WHERE CODIGO = '0001'"));
    EXPECT_EQ(base.filasCrudas("SELECT Alta FROM V_TA_TPV WHERE CODIGO = '0001'"), QStringList{"2026-03-05 00:00:00"});

    // sqlCrudo creates the table outside the connection, as another client would. The next INSERT
    // must still store F as a date and leave the varchar column T as written.
    base.sqlCrudo("CREATE TABLE Externa (F datetime, T varchar(10))");
    cn.Execute(QStringLiteral("INSERT INTO Externa VALUES ('05/03/2026', '05/03/2026')"));
    EXPECT_EQ(base.filasCrudas("SELECT F, T FROM Externa"), QStringList{"2026-03-05 00:00:00|05/03/2026"});

    // Inside the transaction, G is added as datetime and then used, so its date type is seen
    // before the rollback takes it back.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("ALTER TABLE Externa ADD G datetime"));
    cn.Execute(QStringLiteral("UPDATE Externa SET G = '01/01/2026'"));
    cn.RollbackTrans();
    // The raw client re-adds G as varchar. The expected "01/01/2026" shows that the rolled-back
    // datetime view of G is not reused, even though the schema version matches.
    base.sqlCrudo("ALTER TABLE Externa ADD G varchar(10)");  // same schema version as the rolled-back one
    cn.Execute(QStringLiteral("UPDATE Externa SET G = '01/01/2026'"));
    EXPECT_EQ(base.filasCrudas("SELECT G FROM Externa"), QStringList{"01/01/2026"});
}

// Literals that are not valid dates are left unchanged: '31/02/2024' names a day February lacks,
// and '1/2' has no year. traducirTsql is called here with no connection at all.
TEST(Dialecto, LosLiteralesQueNoSonFechasNoCambian) {
    EXPECT_EQ(ado::traducirTsql(QStringLiteral("INSERT INTO T VALUES ('31/02/2024', '1/2', 'abc')")),
              QStringLiteral("INSERT INTO T VALUES ('31/02/2024', '1/2', 'abc')"));
}

}  // namespace
