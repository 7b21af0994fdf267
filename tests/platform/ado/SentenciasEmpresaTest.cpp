// Every statement the system sends, built as its routines build them with the
// values of the demo company, run on a fresh demo database as the data layer
// runs it: Recordset::Open with the routine's cursor and lock, or Execute.
#include "NombreCaso.h"
#include "BaseDePrueba.h"
#include "BasePostgres.h"

#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"
#include "db/GuionesSql.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using base::Variante;

// How a case sends its statement. The three recordset ways differ only in cursor and lock.
// Ejecucion checks its effect through a control query instead of reading rows.
enum class Via {
    Lectura,       // forward-only, read-only
    Dinamica,      // dynamic cursor, read-only
    Actualizable,  // dynamic cursor, optimistic lock
    Ejecucion,     // Connection::Execute
};

// One statement the system sends, with what the fresh demo company must give back. Each entry runs
// once per engine.
struct Sentencia {
    const char* rutina;  // the routine that builds it
    const char* sql;     // as built; "@Admin_" markers are dropped by the data layer
    Via via;
    // For reads it is compared with RecordCount, and for Execute with the count Execute reports.
    long cantidad;       // rows read, or rows affected (-1: a DDL statement, not counted)
    // Several names differ in case from the query (ValorAux against valoraux), and the lookup
    // accepts that.
    QStringList columnas;  // shown from the result, or from `control`
    // Each row is its fields joined by '|', with a null shown as NULL. For reads, only the first
    // esperado.size() rows are compared, so a case may list fewer rows than cantidad, or none.
    QStringList esperado;  // the first rows read, or every row of `control`
    const char* control = "";  // after an Execute, the query that shows its effect
    // Run by Execute before the statement whenever it is not empty.
    const char* antes = "";    // rows the demo lacks for this statement, added first
};

// GoogleTest prints a failing parameter through this, so the log shows the routine and its SQL.
void PrintTo(const Sentencia& s, std::ostream* os) { *os << s.rutina << ": " << s.sql; }

// The data layer removes the marker that names the unrestricted table.
QString comoLaEnviaLaCapaDeDatos(const char* sql) {
    // Built once and matched case-insensitively, so @ADMIN_ goes as well as @admin_. Every
    // occurrence is removed: [EMPRESA_DEMO].DBO.@admin_MA_CUENTAS becomes
    // [EMPRESA_DEMO].DBO.MA_CUENTAS.
    static const QRegularExpression marca(QStringLiteral("@admin_"), QRegularExpression::CaseInsensitiveOption);
    return QString::fromUtf8(sql).remove(marca);
}

// One demo database for the whole run; every case works on its own copy.
class BaseEmpresaDemo {
public:
    // The function-local static is built on the first call and kept to the end of the run. The
    // demo database is therefore created once, and every case copies the file named here.
    static const QString& original() {
        static BaseEmpresaDemo unica;
        return unica.archivo_;
    }

private:
    // archivo_ is built from dir_. This works only because dir_ is declared first and so is
    // constructed first. A failed creation is recorded against whichever test first asks for the
    // file.
    BaseEmpresaDemo() : archivo_(dir_.filePath(QStringLiteral("EMPRESA_DEMO.db"))) {
        QString error;
        if (!empresa::crearBaseDemo(archivo_, &error)) {
            ADD_FAILURE() << error.toStdString();
        }
    }
    QTemporaryDir dir_;
    QString archivo_;
};

class CopiaDemo {
public:
    // Each case copies the demo into its own temporary folder, keeping the file name. Folder and
    // copy are removed when the object is destroyed.
    CopiaDemo() {
        EXPECT_TRUE(QFile::copy(BaseEmpresaDemo::original(), dir_.filePath(QStringLiteral("EMPRESA_DEMO.db"))));
    }
    ado::Connection abrir() const {
        ado::Connection cn;
        // Set before Open, so every recordset of this connection uses client-side cursors.
        cn.setCursorLocation(ado::adUseClient);
        // The server part names the copy's folder, and the database name matches the copied file's
        // base name.
        cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =EMPRESA_DEMO;UId=ADMIN;Pwd=;")
                    .arg(dir_.path()));
        return cn;
    }

private:
    QTemporaryDir dir_;
};

// The same demo company on the loopback PostgreSQL server, made once from the same
// scripts; every case works on its own copy.
class CopiaDemoPostgres {
public:
    // Every instance is made from the single template name that plantilla returns.
    CopiaDemoPostgres() : base_(plantilla()) {}
    const QString& motivoOmision() const { return base_.motivoOmision(); }
    ado::Connection abrir() const {
        ado::Connection cn;
        cn.setCursorLocation(ado::adUseClient);
        cn.Open(base_.cadena());
        return cn;
    }

private:
    static QString plantilla() {
        // Initialized once per run, on first use. The schema script's statements come before the
        // demo script's, so the tables exist before their rows are inserted. Only an empty name
        // together with an error text adds a failure. Whether a case skips is left to
        // motivoOmision.
        static const QString nombre = [] {
            const QStringList sentencias =
                empresa::sentenciasDelGuion(empresa::guionEsquema()) + empresa::sentenciasDelGuion(empresa::guionDemo());
            QString error;
            const QString n = prueba::crearPlantilla(QStringLiteral("demo"), sentencias, &error);
            if (n.isEmpty() && !error.isEmpty()) ADD_FAILURE() << error.toStdString();
            return n;
        }();
        return nombre;
    }
    prueba::BasePostgres base_;
};

enum class Motor { Embebido, PostgreSql };

std::string nombreMotor(Motor m) { return m == Motor::Embebido ? "Embebido" : "PostgreSql"; }

// A fresh copy of the demo on the engine; skips the test when the server is missing.
class Demo {
public:
    // Both copies are members, so the embedded copy is made for PostgreSQL cases too. The
    // PostgreSQL connection opens only when its copy gives no reason to skip; otherwise cn_ stays
    // unopened.
    explicit Demo(Motor m) {
        if (m == Motor::Embebido) {
            cn_ = embebida_.abrir();
        } else {
            postgres_ = std::make_unique<CopiaDemoPostgres>();
            if (postgres_->motivoOmision().isEmpty()) cn_ = postgres_->abrir();
        }
    }
    // Empty on the embedded engine, which never skips.
    QString motivoOmision() const { return postgres_ ? postgres_->motivoOmision() : QString(); }
    ado::Connection& cn() { return cn_; }

private:
    CopiaDemo embebida_;
    std::unique_ptr<CopiaDemoPostgres> postgres_;
    // Declared last, so it is destroyed first, before the copies it is connected to.
    ado::Connection cn_;
};

// Ta_Parfisca's columns in the order the replication writes them. The schema test expects exactly
// this list, so the two change together.
#define COLUMNAS_TA_PARFISCA                                                                                     \
    "CFI_IVARI,C_CFI_PERCIVA,C_CFI_PERCGAN,C_CFI_PERCIB,DFI_IVARI,DFI_IVARNI,DFI_IVAREC,DFI_RETPERC,DFI_RETIBTOS," \
    "DFI_IVARM,DFI_IVACF,C_CFI_CTACPRA,C_CFI_IMPINT,C_CFI_DESCUENTO,PG_RETGAN,PG_RETIB,PG_RETIVA,V_DFI_PERCGAN,"   \
    "V_DFI_PERCIB,PG_DESCUENTO,V_DFI_PERCIVA,V_DFI_IMPINT,V_DFI_DESCUENTO,V_DFI_CTAVTA,CB_DESCUENTO,CB_RETIVA,"    \
    "CB_RETIB,CB_RETGAN,CFI_IVARI5,CFI_IVARI4,CFI_IVARI3,CFI_IVARI2,CFI_IVARI1,CFI_RETPERC,CFI_RETIBTOS,CFI_RETIGAN"

// MA_CUENTAS's columns in the order the schema test expects and the replication statements use.
// LISTA_MA_CUENTAS is the same nine names in reverse, as the list lookups send them.
#define COLUMNAS_MA_CUENTAS "Codigo,Descripcion,CodigoOpcional,TITULO,DADA_DE_BAJA,BIENES,Ajuste,Nivel,Confidencial"
#define LISTA_MA_CUENTAS "Confidencial,Nivel,Ajuste,BIENES,DADA_DE_BAJA,TITULO,CodigoOpcional,Descripcion,Codigo"

// Codes of points of sale and articles, right-aligned as the suite stores them.
#define PV(n) "                   " n
// Expands by literal concatenation, so ART("1010") can sit inside a longer SQL string literal as
// one literal of blanks followed by 1010.
#define ART(n) "                     " n

// Every count and row expected is that of an untouched demo copy, so no case relies on another
// having run first.
const Sentencia kSentencias[] = {
    // ---- configuration and start-up ----
    {"Cfg", "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'ESCRIBE_SOLO_MAYUSCULAS'", Via::Lectura, 1,
     {"VALOR", "valoraux"}, {"SI|NULL"}},
    {"Cfg", "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'topconsart'", Via::Lectura, 1, {"VALOR"},
     {"500"}},
    {"Cfg", "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Tablas'", Via::Lectura, 1, {"ValorAux"},
     {"|Ta_Parfisca|MA_CUENTAS|VT_CLIENTES|VT_PROVEEDORES|"}},
    {"Cfg", "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '[FECHA HASTA]'", Via::Lectura, 0, {}, {}},
    {"IniContable / OpenServerADODB: DatosTabla",
     "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='OPERADOR' ", Via::Lectura, 1,
     {"UNegocio", "Administrador"}, {"2|0"}},
    {"IniContable / OpenServerADODB: DatosTabla",
     "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ADMIN' ", Via::Lectura, 1,
     {"UNegocio", "Administrador"}, {"1|1"}},

    // ---- access log ----
    {"ControlAcceso",
     "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS INNER JOIN TA_MENU ON "
     "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'OPERADOR ') AND (TA_MENU.Proceso LIKE "
     "'%ParametrosIVA%')",
     Via::Lectura, 1, {"USUARIO", "Clave", "Nombre"}, {"OPERADOR|CON040|Libros de I.V.A."}},
    {"ControlAcceso",
     "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS INNER JOIN TA_MENU ON "
     "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'admin ') AND (TA_MENU.Proceso LIKE "
     "'%parametrosiva%')",
     Via::Lectura, 2, {}, {}},
    {"ControlAcceso",
     "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS INNER JOIN TA_MENU ON "
     "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'INVITADO ') AND (TA_MENU.Proceso LIKE "
     "'%ParametrosIVA%')",
     Via::Lectura, 0, {}, {}},

    // ---- points of sale ----
    {"FechaServidor", "select getDate() as fecha", Via::Lectura, 1, {}, {}},
    {"ConectarBaseRemota", "UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '" PV("3") "'", Via::Ejecucion, 1,
     {}, {"1", "2", "3"}, "SELECT LTRIM(CODIGO) FROM V_TA_TPV WHERE CONECTADO = 1 ORDER BY CODIGO"},
    {"ConectarBaseRemota",
     "UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '05/03/2026 23:51:45' WHERE CODIGO = '" PV("1") "'",
     Via::Ejecucion, 1, {}, {"1|False|05/03/2026 23:51:45", "3|False|05/12/2026 18:42:10"},
     "SELECT LTRIM(CODIGO), CONECTADO, ULTIMA_DETECCION FROM V_TA_TPV WHERE CONECTADO = 0 ORDER BY CODIGO"},
    {"ConectarBaseRemota", "UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '" PV("2") "'",
     Via::Ejecucion, 1, {}, {"2|True|True"},
     "SELECT LTRIM(CODIGO), PEND_CLIENTES, PEND_PROVEEDORES FROM V_TA_TPV WHERE PEND_CLIENTES = 1"},
    {"ConectarBaseRemota", "UPDATE V_TA_TPV SET PEND_TABLAS = 1 WHERE CODIGO = '" PV("2") "'", Via::Ejecucion, 1, {},
     {"2", "3"}, "SELECT LTRIM(CODIGO) FROM V_TA_TPV WHERE PEND_TABLAS = 1 ORDER BY CODIGO"},
    {"ConectarBaseRemota", "UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '" PV("2") "'",
     Via::Ejecucion, 1, {}, {"2|True|True"},
     "SELECT LTRIM(CODIGO), PEND_ARTICULOS, PEND_PRECIOS FROM V_TA_TPV WHERE PEND_PRECIOS = 1"},

    // ---- the parameter record ----
    {"AbrirParametros", "SELECT top 1 * FROM Ta_Parfisca", Via::Actualizable, 1, {"CFI_IVARI", "DFI_IVARI"},
     {"1.1.04.01|2.1.04.01"}},
    {"GrabarParametros", "DELETE Ta_Parfisca", Via::Ejecucion, 1, {}, {"0"}, "SELECT COUNT(*) FROM Ta_Parfisca"},
    {"GrabarParametros", "SELECT * FROM Ta_Parfisca", Via::Actualizable, 1, {"CFI_IVARI1"}, {"1.1.04.02"}},

    // ---- field validation and descriptions ----
    {"BuscaCuenta", "SELECT * FROM MA_CUENTAS WHERE Codigo =  '1.1.04.01'", Via::Lectura, 1, {"Descripcion"},
     {"IVA Crédito Fiscal 21%"}},
    {"BuscaCuenta", "SELECT * FROM MA_CUENTAS WHERE Codigo =  '1.1.04.01'", Via::Actualizable, 1, {"Codigo"},
     {"1.1.04.01"}},
    {"BuscaCuenta", "SELECT * FROM MA_CUENTAS WHERE CodigoOpcional =  '110401'", Via::Lectura, 1, {"Codigo"},
     {"1.1.04.01"}},
    {"BuscaCuenta", "SELECT * FROM MA_CUENTAS WHERE Codigo =  '5.3.01.07'", Via::Lectura, 1, {"Descripcion"},
     {"Sueldos de gerencia"}},
    {"BuscaCuenta (no administrador)", "SELECT * FROM SS_MA_CUENTAS WHERE Codigo =  '5.3.01.07'", Via::Lectura, 0,
     {}, {}},
    {"BuscaCuenta (no administrador)", "SELECT * FROM SS_MA_CUENTAS WHERE CodigoOpcional =  '110401'",
     Via::Actualizable, 1, {"Codigo"}, {"1.1.04.01"}},
    {"VerRelacion: DatosTabla", "SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='2.1.04.01' ",
     Via::Lectura, 1, {"Descripcion"}, {"IVA Débito Fiscal"}},
    {"VerRelacion: DatosTabla (no administrador)",
     "SELECT TOP 1 * FROM SS_MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='2.1.04.01' ", Via::Lectura, 1,
     {"Descripcion"}, {"IVA Débito Fiscal"}},
    {"CorrigeCadena: DatosTabla", "SELECT TOP 1 * FROM ma_cuentas with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1.1.04.07' ",
     Via::Lectura, 1, {"Descripcion"}, {"Percepciones de IVA sufridas"}},
    {"CorrigeCadena: DatosTabla (no administrador)",
     "SELECT TOP 1 * FROM SS_MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='2.1.03.10' ", Via::Lectura, 0, {},
     {}},

    // ---- one-call lookups and schema helpers ----
    {"DatosTabla (fecha)", "SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE [Fecha Desde] = #01/01/2026# ",
     Via::Lectura, 1, {"PERIODO"}, {"2026"}},
    {"DatosTabla (número)", "SELECT TOP 1 * FROM MA_BIENES with(nolock)  WHERE CODIGO = 3  AND VidaUtil = 3",
     Via::Lectura, 1, {"Descripcion"}, {"Servidor de base de datos"}},
    {"DatosTabla (texto)", "SELECT TOP 1 * FROM TA_COMPROBANTES with(nolock)  WHERE CODIGO ='  RC' ", Via::Lectura, 1,
     {"DESCRIPCION"}, {"Recibo"}},
    {"ExisteEnTabla", "SELECT TOP 1  * FROM VT_CLIENTES with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='C0002'",
     Via::Lectura, 1, {"Razon_Social"}, {"Almacén Don Pedro"}},
    {"ExisteEnTabla", "SELECT TOP 1 * FROM VT_PROVEEDORES with(nolock)  WHERE Dada_De_Baja = 0 AND CondIva = 1",
     Via::Lectura, 1, {}, {}},
    {"ExisteEnTabla", "SELECT TOP 1 * FROM VT_CLIENTES with(nolock)   WHERE CondIva = 5", Via::Lectura, 1, {"Codigo"},
     {"C0004"}},
    {"ExisteEnTablaST", "SELECT * FROM VT_PROVEEDORES with(nolock)   WHERE Codigo ='P0003'", Via::Lectura, 1,
     {"Razon_Social"}, {"Transportes Rápido Sur S.A."}},
    {"ExisteEnTablaST", "SELECT * FROM VT_CLIENTES with(nolock)   WHERE Cuenta = '1.1.03.01'", Via::Lectura, 9, {}, {}},
    {"BuscaMaximo", "SELECT MAX(CODIGO) AS MAYOR FROM MA_BIENES WHERE Cuenta = '1.2.02.12'", Via::Lectura, 1, {},
     {"5"}},
    {"BuscaMinimo", "SELECT MIN(PERIODO) AS MENOR FROM MV_EJERCICIOS  with(nolock)  WHERE Cerrado = 0", Via::Lectura,
     1, {}, {"2026"}},
    {"BuscaUltimoCodigo",
     "SELECT MAX([NUMERO ASIENTO]) AS MAYOR FROM MV_ASIENTOS WHERE PERIODO = 2026 AND MES_OPERATIVO = 6",
     Via::Lectura, 1, {}, {"2"}},
    {"AddField",
     "ALTER TABLE dbo.MA_CUENTAS ADD CentroCosto VARCHAR(10) Null  CONSTRAINT DF_MA_CUENTAS_CentroCosto DEFAULT ('')",
     Via::Ejecucion, -1, {}, {"338"}, "SELECT COUNT(*) FROM MA_CUENTAS WHERE CentroCosto = ''"},
    {"AddField", "ALTER TABLE dbo.VT_CLIENTES ADD Exento bit Not Null  CONSTRAINT DF_VT_CLIENTES_Exento DEFAULT (0)",
     Via::Ejecucion, -1, {}, {"9"}, "SELECT COUNT(*) FROM VT_CLIENTES WHERE Exento = 0"},
    {"AddField", "ALTER TABLE dbo.V_TA_TPV ADD ULTIMA_SINCRONIZACION datetime Null ", Via::Ejecucion, -1, {}, {"3"},
     "SELECT COUNT(*) FROM V_TA_TPV WHERE ULTIMA_SINCRONIZACION IS NULL"},

    // ---- list lookups ----
    {"ConsultaSearch: prueba de columnas", "select top 1 * from MA_CUENTAS", Via::Lectura, 1, {}, {}},
    {"ConsultaSearch", "SELECT TOP 500 " LISTA_MA_CUENTAS " FROM MA_CUENTAS WHERE  (TITULO=0)  ORDER BY Descripcion",
     Via::Lectura, 278, {"Codigo", "Descripcion"}, {"2.1.01.06|Acreedores por fletes", "2.1.05.02|Acreedores varios"}},
    {"ConsultaSearch (no administrador)",
     "SELECT TOP 500 " LISTA_MA_CUENTAS " FROM SS_MA_CUENTAS WHERE  (TITULO=0)  ORDER BY Descripcion", Via::Lectura,
     272, {"Codigo"}, {"2.1.01.06"}},
    {"ConsultaSearch: máscara",
     "SELECT TOP 500 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  WHERE  (TITULO=0)  ORDER BY Codigo",
     Via::Lectura, 278, {"Codigo", "Descripcion"}, {"1.1.01.01|Caja en pesos"}},
    {"ConsultaSearch: máscara (no administrador)",
     "SELECT TOP 500 Codigo,Descripcion FROM SS_MA_CUENTAS  with(nolock)  WHERE  (TITULO=0)  ORDER BY Codigo",
     Via::Lectura, 272, {"Codigo"}, {"1.1.01.01"}},
    {"ConsultaSearch: máscara",
     "SELECT TOP 500 Codigo,Razon_Social,CUIT FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY Codigo",
     Via::Lectura, 9, {"Codigo"}, {"C0001", "C0002"}},
    {"ConsultaSearch: máscara",
     "SELECT TOP 500 IDARTICULO,Descripcion,Stock,PUNTOPEDIDO,PRECIO1,PRECIO2 FROM VT_MA_ARTICULOS  with(nolock)  "
     "WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
     Via::Lectura, 13, {"IDARTICULO", "Stock", "PUNTOPEDIDO", "PRECIO1"}, {ART("1001") "|365|120|2450"}},
    {"ConsultaSearch", "SELECT TOP 500 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO ORDER BY IDDEPOSITO",
     Via::Lectura, 4, {"IdDeposito"}, {"1", "2", "3", "9"}},
    {"ConsultaSearch (no administrador)",
     "SELECT TOP 500 Descripcion,IdDeposito,UnidadNegocio FROM SS_V_TA_DEPOSITO ORDER BY IDDEPOSITO", Via::Lectura, 3,
     {"IdDeposito"}, {"1", "2", "3"}},
    {"ConsultaSearch",
     "SELECT TOP 500 Confidencial,UNegocio,Cuenta,Descripcion,IDCajas FROM V_TA_CAJAS ORDER BY Descripcion",
     Via::Lectura, 4, {"IDCajas"}, {"9", "2", "1", "3"}},
    {"ConsultaSearch (no administrador)",
     "SELECT TOP 500 Confidencial,UNegocio,Cuenta,Descripcion,IDCajas FROM SS_V_TA_CAJAS ORDER BY Descripcion",
     Via::Lectura, 3, {"IDCajas"}, {"2", "1", "3"}},
    {"Lib_FrmCons3: F5",
     "SELECT TOP 500 " LISTA_MA_CUENTAS " FROM MA_CUENTAS WHERE  (TITULO=0)   and Descripcion like 'iva d%' "
     "ORDER BY Descripcion ",
     Via::Lectura, 6, {"Codigo"}, {"2.1.04.01"}},
    {"Lib_FrmCons3: F5 (no administrador)",
     "SELECT TOP 500 " LISTA_MA_CUENTAS " FROM SS_MA_CUENTAS WHERE  (TITULO=0)   and Descripcion like 'iva%fiscal%' "
     " and Codigo like '1.1%' ORDER BY Descripcion ",
     Via::Lectura, 7, {"Codigo"}, {"1.1.04.02"}},
    {"Lib_FrmCons3: F5 en cualquier parte",
     "SELECT TOP 500 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  WHERE  (TITULO=0)   and Descripcion like "
     "'%crédito%' ORDER BY Codigo ",
     Via::Lectura, 11, {"Codigo"}, {"1.1.03.05", "1.1.04.01"}},
    {"Lib_FrmCons3: F5",
     "SELECT TOP 500 IDARTICULO,Descripcion,Stock,PUNTOPEDIDO,PRECIO1,PRECIO2 FROM VT_MA_ARTICULOS  with(nolock)  "
     "WHERE SUSPENDIDO = 0  and Descripcion like 'aceite%' ORDER BY IDARTICULO ",
     Via::Lectura, 2, {"IDARTICULO"}, {ART("1001"), ART("1002")}},
    {"faltante de stock",
     "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('05/03/2026 14:30:12','" ART("1010")
     "','Tomate perita en lata 400 g','OPERADOR')",
     Via::Ejecucion, 1, {}, {"05/03/2026 14:30:12|1010|OPERADOR"},
     "SELECT FechaHora, LTRIM(IdArticulo), Usuario FROM V_MV_FALTANTES WHERE FechaHora = '05/03/2026 14:30:12'"},

    // ---- tree lookups ----
    {"ArmarTreeVFamilias",
     "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where "
     "a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
     "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
     Via::Lectura, 13, {"IdFamilia", "relative"},
     {"01|NULL", "0101|01", "010101|0101", "010102|0101", "0102|01", "0103|01", "02|NULL", "0201|02", "0202|02",
      "03|NULL", "0301|03", "0401|03", "99|NULL"}},
    // Only the inner reference stands between blanks: the outer one keeps the table.
    {"ArmarTreeVFamilias (no administrador)",
     "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM SS_V_TA_FAMILIAS a   Where "
     "a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
     "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
     Via::Lectura, 13, {"IdFamilia", "relative"}, {"01|NULL", "0101|01"}},
    {"ArmarTreeVAutomatico", "SELECT TOP 500 CODIGO,Descripcion FROM TA_CCOSTO  with(nolock)  ORDER BY CODIGO",
     Via::Lectura, 10, {"CODIGO"}, {"1", "11", "12", "121"}},
    {"ArmarTreeVAutomatico",
     "SELECT TOP 500 CODIGO,Descripcion FROM TA_CCOSTO  with(nolock)   where Descripcion like '%venta%' ORDER BY CODIGO",
     Via::Lectura, 3, {"CODIGO"}, {"21", "211", "22"}},
    {"ArmarTreeVAutomatico", "SELECT TOP 500 IDPOSICION,Descripcion FROM MA_POSICIONES  with(nolock)  ORDER BY IDPOSICION",
     Via::Lectura, 10, {"IDPOSICION"}, {"0901", "0901.21", "0901.21.00", "1509"}},
    {"ArmarTreeVAutomatico", "SELECT TOP 500 Codigo,Descripcion FROM MA_CUENTAS  with(nolock)  ORDER BY Codigo",
     Via::Lectura, 338, {"Codigo"}, {"1", "1.1", "1.1.01", "1.1.01.01"}},
    {"ArmarTreeVAutomatico (no administrador)",
     "SELECT TOP 500 Codigo,Descripcion FROM SS_MA_CUENTAS  with(nolock)  ORDER BY Codigo", Via::Lectura, 332, {}, {}},
    // The code goes in unquoted: SQL Server compares the text column as a number.
    {"Lib_FrmCons3Tree: Aceptar", "SELECT TOP 1 * FROM @admin_V_TA_FAMILIAS with(nolock)  WHERE IDFAMILIA = 0101",
     Via::Lectura, 1, {"IdFamilia", "Descripcion"}, {"0101|Aceites y aderezos"}},
    {"Lib_FrmCons3Tree: Aceptar", "SELECT TOP 1 * FROM TA_CCOSTO with(nolock)  WHERE CODIGO = 21", Via::Lectura, 1,
     {"Descripcion"}, {"Ventas mayoristas"}},

    // ---- replication ----
    {"ReplicarTabla", "SELECT * FROM V_TA_TPV  with(nolock)  WHERE CONECTADO = 1 ORDER BY CODIGO ", Via::Lectura, 2,
     {"Descripcion", "DBName"}, {"Sucursal Centro|EMPRESA_PV01", "Sucursal Belgrano|EMPRESA_PV02"}},
    {"ReplicarTabla: fila destino", "SELECT * FROM Ta_Parfisca", Via::Lectura, 1, {"CFI_IVARI"}, {"1.1.04.01"}},
    {"ReplicarTabla: fila destino", "SELECT * FROM @admin_MA_CUENTAS WHERE codigo = '1.1.04.01'", Via::Lectura, 1,
     {"Descripcion"}, {"IVA Crédito Fiscal 21%"}},
    {"ReplicarTabla: fila destino",
     "SELECT * FROM V_MA_PRECIOS WHERE IDLISTA = '1' AND TipoLista = 'V' AND IDARTICULO = '" ART("1010") "'",
     Via::Lectura, 1, {"Precio"}, {"980"}},
    {"ReplicarTabla: alta, origen", "SELECT " COLUMNAS_TA_PARFISCA " FROM [EMPRESA_DEMO].DBO.Ta_Parfisca", Via::Lectura, 1,
     {"CFI_IVARI", "CFI_RETIGAN"}, {"1.1.04.01|2.1.04.13"}},
    {"ReplicarTabla: alta, origen",
     "SELECT " COLUMNAS_MA_CUENTAS " FROM [EMPRESA_DEMO].DBO.@admin_MA_CUENTAS WHERE codigo = '1.2.02.08'",
     Via::Lectura, 1, {"Codigo", "BIENES", "Nivel"}, {"1.2.02.08|True|4"}},
    {"ReplicarTabla: alta, origen",
     "SELECT CODIGO,Descripcion,Cuenta,FechaAlta,ValorOrigen,VidaUtil FROM [EMPRESA_DEMO].DBO.MA_BIENES Where "
     "Codigo = 5",
     Via::Lectura, 1, {"FechaAlta", "ValorOrigen"}, {"22/01/2026|7800000"}},
    {"ReplicarTabla: alta",
     "INSERT INTO @admin_MA_CUENTAS(" COLUMNAS_MA_CUENTAS ")  VALUES ('1.1.04.24','IVA Crédito Fiscal "
     "régimen de facturación','110424',0,0,0,0,'4',0)",
     Via::Ejecucion, 1, {}, {"IVA Crédito Fiscal régimen de facturación|110424|False|4"},
     "SELECT Descripcion, CodigoOpcional, TITULO, Nivel FROM MA_CUENTAS WHERE Codigo = '1.1.04.24'"},
    {"ReplicarTabla: alta",
     "INSERT INTO MA_BIENES(CODIGO,Descripcion,Cuenta,FechaAlta,ValorOrigen,VidaUtil)  VALUES (6,'Camioneta Toyota "
     "Hilux AF456GH','1.2.02.08','15/04/2026',42500000,'5')",
     Via::Ejecucion, 1, {}, {"15/04/2026|42500000|5"},
     "SELECT FechaAlta, ValorOrigen, VidaUtil FROM MA_BIENES WHERE FechaAlta = '15/04/2026'"},
    {"ReplicarTabla: alta",
     "INSERT INTO Ta_Parfisca(" COLUMNAS_TA_PARFISCA ")  VALUES ('1.1.04.01','1.1.04.07','1.1.04.16','1.1.04.12',"
     "'2.1.04.01','2.1.04.02','2.1.04.03','2.1.04.07','2.1.04.09','2.1.04.04','2.1.04.05','5.1.01.01','5.1.01.05',"
     "'4.2.01.02','2.1.04.13','2.1.04.10','2.1.04.08','2.1.04.12','2.1.04.09','4.2.01.03','2.1.04.07','2.1.04.16',"
     "'5.2.01.07','4.1.01.01','5.2.01.08','1.1.04.09','1.1.04.13','1.1.04.17','1.1.04.06','1.1.04.05','1.1.04.04',"
     "'1.1.04.03','1.1.04.02','1.1.04.07','1.1.04.12',Null)",
     Via::Ejecucion, 1, {}, {"2|1"}, "SELECT COUNT(*), COUNT(CFI_RETIGAN) FROM Ta_Parfisca"},
    {"ReplicarTabla: modificación, origen", "SELECT * FROM  @admin_MA_CUENTAS WHERE codigo = '1.1.04.01'", Via::Lectura,
     1, {"Descripcion"}, {"IVA Crédito Fiscal 21%"}},
    {"ReplicarTabla: modificación, origen (no administrador)",
     "SELECT * FROM  SS_MA_CUENTAS WHERE codigo = '1.1.01.15'", Via::Lectura, 0, {}, {}},
    {"ReplicarTabla: modificación",
     "UPDATE @admin_MA_CUENTAS SET Descripcion='IVA Crédito Fiscal alícuota general'  , Nivel='4'   WHERE codigo = "
     "'1.1.04.01'",
     Via::Ejecucion, 1, {}, {"IVA Crédito Fiscal alícuota general|4"},
     "SELECT Descripcion, Nivel FROM MA_CUENTAS WHERE Codigo = '1.1.04.01'"},
    {"ReplicarTabla: modificación",
     "UPDATE VT_CLIENTES SET Dada_De_Baja=1  , CondIva='4'   WHERE Codigo = 'C0005'", Via::Ejecucion, 1, {},
     {"True|4"}, "SELECT Dada_De_Baja, CondIva FROM VT_CLIENTES WHERE Codigo = 'C0005'"},
    {"ReplicarTabla: modificación",
     "UPDATE V_MA_PRECIOS SET Precio=1029.5   WHERE IDLISTA = '1' AND TipoLista = 'V' AND IDARTICULO = '" ART("1010") "'",
     Via::Ejecucion, 1, {}, {"1029.5"}, "SELECT Precio FROM V_MA_PRECIOS WHERE IDLISTA = '1' AND IDARTICULO LIKE '%1010'"},
    {"ReplicarTabla: modificación",
     "UPDATE @admin_MV_ASIENTOS SET FECHA='10/03/2026'  , Importe=320000   WHERE CUENTA = '1.1.04.01' AND SECUENCIA = 2 "
     "AND TC = ' FCC' AND SUCURSAL = '0004' AND NUMERO = '00025102' AND LETRA = 'A'",
     Via::Ejecucion, 1, {}, {"10/03/2026|320000"},
     "SELECT FECHA, Importe FROM MV_ASIENTOS WHERE NUMERO = '00025102' AND FECHA = '10/03/2026'"},
    {"ReplicarTabla: baja", "DELETE @admin_MA_CUENTAS WHERE codigo = '1.1.04.20'", Via::Ejecucion, 1, {}, {"337"},
     "SELECT COUNT(*) FROM MA_CUENTAS"},
    {"ReplicarTabla: baja", "DELETE TA_USUARIOS Where GRUPO = 'CONSULTAS'", Via::Ejecucion, 1, {}, {"ADMIN", "OPERADOR"},
     "SELECT nombre FROM TA_USUARIOS ORDER BY nombre"},
    {"ReplicarTabla: baja", "DELETE V_MA_PRECIOS WHERE IDLISTA = '2' AND TipoLista = 'V'", Via::Ejecucion, 14, {},
     {"14"}, "SELECT COUNT(*) FROM V_MA_PRECIOS"},
    {"ReplicarTabla: baja",
     "DELETE @admin_MV_ASIENTOS WHERE CUENTA = '1.1.04.02' AND SECUENCIA = 3 AND TC = ' FCC' AND SUCURSAL = '0004' AND "
     "NUMERO = '00025102' AND LETRA = 'A'",
     Via::Ejecucion, 1, {}, {"5"}, "SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO = '00025102'"},

    // ---- fiscal years ----
    {"UltimoAjuste", "SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 2025 AND EsAjuste = 1", Via::Actualizable, 1,
     {"Fecha", "Ajuste_Hasta", "numero asiento"}, {"31/12/2025|31/12/2025|2"}},
    {"UltimoAjuste (confidencialidad)", "SELECT top 1  * FROM SS_MV_ASIENTOS WHERE PERIODO = 2025 AND EsAjuste = 1",
     Via::Actualizable, 1, {"numero asiento"}, {"2"}},
    {"EjercicioRango", "SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2026", Via::Actualizable, 1,
     {"Fecha Desde", "fecha hasta"}, {"01/01/2026|31/12/2026"}},
    {"ValidaEstadoPeriodoActual", "SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO", Via::Actualizable, 2,
     {"Periodo", "Cerrado", "Cancelacion"}, {"2025|True|True", "2026|False|False"}},
    {"EjercicioAnteriorCerrado", "SELECT * FROM MV_EJERCICIOS WHERE PERIODO < 2026 ORDER BY PERIODO", Via::Actualizable,
     1, {"PERIODO", "Cerrado", "Cierre"}, {"2025|True|True"}},
    {"ExistenMovFueraPeriodo",
     "SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = 2026 AND (FECHA <= '01/02/2026' OR FECHA >= '30/06/2026' )",
     Via::Actualizable, 59, {}, {}},
    {"ExistenMovFueraPeriodo (confidencialidad)",
     "SELECT * FROM SS_MV_ASIENTOS WHERE VAL(PERIODO) = 2026 AND (FECHA <= '01/02/2026' OR FECHA >= '30/06/2026' )",
     Via::Actualizable, 55, {}, {}},

    // ---- vouchers ----
    {"DatosComprobante",
     "SELECT * FROM V_TA_CPTE WHERE CODIGO = '  FC' AND UNEGOCIO = '   2' ORDER BY TALONARIO ASC", Via::Actualizable, 1,
     {"talonario", "A_SUC_DEFAULT", "A_ULTIMO_NRO"}, {"2|2|388"}},
    {"DatosComprobante",
     "SELECT * FROM V_TA_CPTE WHERE CODIGO = '  FC' AND UNEGOCIO = '   3' ORDER BY TALONARIO ASC", Via::Actualizable, 0,
     {}, {}},
    {"DatosComprobante", "SELECT * FROM V_TA_CPTE WHERE CODIGO = '  fc' ORDER BY TALONARIO ASC", Via::Actualizable, 2,
     {"TALONARIO", "B_ULTIMO_NRO"}, {"1|8744", "2|5120"}},
    {"ComprobanteEntrada", "SELECT * FROM TA_COMPROBANTES WHERE CODIGO = ' LIQ'", Via::Lectura, 1,
     {"Letras", "A_ULTIMO_NRO", "A_NRO_DESDE", "A_NRO_HASTA"}, {"A|0|0|0"}},
    {"ComprobanteEntrada", "SELECT * FROM TA_COMPROBANTES WHERE CODIGO = '  RC'", Via::Lectura, 1,
     {"Letras", "X_ULTIMO_NRO"}, {"X|3318"}},
    {"ValidaComprobante: DatosTabla",
     "SELECT TOP 1 * FROM MA_SUBDIARIOSCOMPROBANTES with(nolock)  WHERE LTRIM(RTRIM(TC)) ='FC' ", Via::Lectura, 1,
     {"SUBDIARIO"}, {"VE"}},
    {"ValidaComprobante: búsqueda 1",
     "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND  TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = "
     "'00001527' AND LETRA = 'A' and Fecha = '17/03/2026' AND CUENTA = '1.1.03.01'",
     Via::Lectura, 1, {"Mes_Operativo", "NUMERO ASIENTO", "Tipo_Reg"}, {"3|1|VE"}},
    {"ValidaComprobante: búsqueda 1 (confidencialidad)",
     "SELECT TOP 1 *  FROM SS_MV_ASIENTOS WHERE TIPO_REG = 'VE' AND  TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = "
     "'00001527' AND LETRA = 'A' and Fecha = '17/03/2026'",
     Via::Lectura, 1, {"Mes_Operativo", "NUMERO ASIENTO"}, {"3|1"}},
    {"ValidaComprobante: búsqueda 2",
     "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = "
     "'00001490' AND LETRA = 'A'",
     Via::Lectura, 1, {"Periodo", "Mes_Operativo", "NUMERO ASIENTO"}, {"2025|11|1"}},
    {"ValidaComprobante: búsqueda 3",
     "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TC = ' FCC' AND SUCURSAL = '0004' AND NUMERO = '00025102' AND LETRA = 'A'",
     Via::Lectura, 1, {"Mes_Operativo", "NUMERO ASIENTO", "Tipo_Reg"}, {"3|1|CO"}},
    {"ValidaComprobante: DatosTabla",
     "SELECT TOP 1 * FROM TA_COMPROBANTES with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='FCC' ", Via::Lectura, 1,
     {"ModificaNumeracion"}, {"True"}},

    // ---- entry numbering ----
    {"UltimoNumeroAsiento",
     "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = 3 AND PERIODO = "
     "'2026' AND TIPO_REG = 'CO' ",
     Via::Lectura, 1, {}, {"1"}},
    {"UltimoNumeroAsiento",
     "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = 6 AND PERIODO = "
     "'2026' AND (TIPO_REG = '\u00FFRS' OR TIPO_REG = '') ",
     Via::Lectura, 1, {}, {"2"}},
    {"UltimoNumeroAsiento",
     "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = 2 AND PERIODO = "
     "'2026' AND (TIPO_REG = '\u00FFRS' OR TIPO_REG = '') ",
     Via::Lectura, 1, {}, {"NULL"}},

    // ---- subsidiary-journal report ----
    {"GeneraAuxiliarSubdiarios", "DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'OPERADOR'", Via::Ejecucion, 2,
     {}, {"ADMIN"}, "SELECT Usuario FROM AUX_SUBDIARIOS",
     "INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, cuenta_D) VALUES (' operador', 2026, '1.1.03.01'), "
     "('OPERADOR ', 2026, '4.1.01.01'), ('ADMIN', 2026, '1.1.03.01')"},
    {"GeneraAuxiliarSubdiarios",
     "SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'VE' AND "
     "FECHA >= '01/01/1990' AND FECHA <= '31/12/2026' ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
     Via::Dinamica, 2, {}, {"2026|3|1", "2025|11|1"}},
    {"GeneraAuxiliarSubdiarios",
     "SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = '' AND "
     "FECHA >= '01/01/2026' AND FECHA <= '30/06/2026' ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
     Via::Dinamica, 4, {}, {"2026|1|1", "2026|4|1", "2026|6|1", "2026|6|2"}},
    {"GeneraAuxiliarSubdiarios (confidencialidad)",
     "SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM SS_MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = '' "
     "AND FECHA >= '01/01/2026' AND FECHA <= '30/06/2026' ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
     Via::Dinamica, 3, {}, {"2026|1|1", "2026|4|1", "2026|6|2"}},
    {"GeneraAuxiliarSubdiarios", "SELECT * FROM AUX_SUBDIARIOS", Via::Actualizable, 0, {}, {}},
    {"GeneraAuxiliarSubdiarios",
     "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'VE' AND [NUMERO ASIENTO] = 1 AND MES_OPERATIVO = 3 AND "
     "RTRIM(LTRIM(PERIODO)) = 2026 AND [DEBE-HABER] = 'D' ORDER BY CUENTA",
     Via::Dinamica, 2, {"CUENTA", "Importe"}, {"1.1.03.01|1285400", "5.2.01.07|50000"}},
    {"GeneraAuxiliarSubdiarios",
     "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = 'VE' AND [NUMERO ASIENTO] = 1 AND MES_OPERATIVO = 3 AND "
     "RTRIM(LTRIM(PERIODO)) = 2026 AND [DEBE-HABER] = 'H' ORDER BY CUENTA",
     Via::Dinamica, 4, {"CUENTA", "Importe"}, {"2.1.04.01|199500", "2.1.04.09|55900"}},
    {"GeneraAuxiliarSubdiarios (confidencialidad)",
     "SELECT * FROM SS_MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = '' AND [NUMERO ASIENTO] = 1 AND MES_OPERATIVO = 6 AND "
     "RTRIM(LTRIM(PERIODO)) = 2026 AND [DEBE-HABER] = 'D' ORDER BY CUENTA",
     Via::Dinamica, 0, {}, {}},
    {"GeneraAuxiliarSubdiarios: DatosTabla",
     "SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='5.2.01.07' ", Via::Lectura, 1,
     {"DESCRIPCION"}, {"Descuentos otorgados"}},

    // ---- accounts and fixed assets ----
    {"CuentaImputable", "SELECT * FROM MA_CUENTAS WHERE CODIGO ='1.1.04.01' AND DADA_DE_BAJA=0", Via::Lectura, 1,
     {"Titulo"}, {"False"}},
    {"CuentaImputable", "SELECT * FROM MA_CUENTAS WHERE CODIGO ='1.1.04' AND DADA_DE_BAJA=0", Via::Lectura, 1,
     {"Titulo"}, {"True"}},
    {"CuentaImputable", "SELECT * FROM MA_CUENTAS WHERE CODIGO ='1.1.04.23' AND DADA_DE_BAJA=0", Via::Lectura, 0, {},
     {}},
    {"CuentaImputable (no administrador)", "SELECT * FROM SS_MA_CUENTAS WHERE CODIGO ='1.1.05.09' AND DADA_DE_BAJA=0",
     Via::Lectura, 0, {}, {}},
    {"ExisteCuentas", "SELECT * FROM MA_CUENTAS WHERE Codigo = '1.2.02.08'", Via::Lectura, 1,
     {"Titulo", "Descripcion", "BIENES", "Ajuste", "DADA_DE_BAJA"}, {"False|Rodados|True|True|False"}},
    {"ExisteCuentas (no administrador)", "SELECT * FROM SS_MA_CUENTAS WHERE Codigo = '1.2.02.08'", Via::Lectura, 1,
     {"Descripcion"}, {"Rodados"}},
    {"ExisteDatosAdicionales", "SELECT * FROM MA_CUENTASADIC WHERE Codigo = '1.1.01.08'", Via::Lectura, 1, {"Banco"},
     {"Banco de Galicia"}},
    {"UltimoIDBienDeUso", "SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES", Via::Lectura, 1, {}, {"5"}},
    {"UltimoIDNovedadBienDeUso", "SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 1", Via::Lectura, 1,
     {}, {"2"}},
    {"UltimoIDNovedadBienDeUso", "SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 4", Via::Lectura, 1,
     {}, {"NULL"}},

    // ---- journal registration checks ----
    {"ValidaSubdiarioTC", "SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE RTRIM(LTRIM(SUBDIARIO)) = 'VE'",
     Via::Actualizable, 5, {}, {}},
    {"ValidaTCRegistraciones", "SELECT TC FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC='fc'", Via::Lectura, 1, {}, {"FC"}},
    {"ValidaFechaSubdiario", "SELECT * FROM MV_CONTROL_AS_RES WHERE RTRIM(LTRIM(SUBDIARIO)) = 'VE' AND PERIODO = 2026",
     Via::Actualizable, 2, {"ID", "Fecha_Desde", "Fecha_Hasta", "Anulado"},
     {"1|01/01/2026|31/01/2026|False", "2|01/02/2026|28/02/2026|True"}},
    {"AsientoResumenAnulado",
     "SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO='VE' AND ID=0000002 AND MONTH(FECHA_DESDE) = 02 AND PERIODO = 2026",
     Via::Actualizable, 1, {"Anulado"}, {"True"}},
    // The journal holds the voucher type right-aligned, as the voucher checks look
    // it up; these two send it trimmed and so match no line, as on SQL Server.
    {"ExisteEnMVAsientos",
     "SELECT * FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00001527' AND LETRA = 'A' AND "
     "CABCUENTA = 'C0003'",
     Via::Actualizable, 0, {}, {}},
    {"ExisteEnMVAsientos2",
     "SELECT * FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00001527' AND LETRA = 'A' AND "
     "[NUMERO ASIENTO] = 1 AND Periodo = 2026 AND MES_OPERATIVO = 3 AND Tipo_Reg = 'VE' AND (ESRESUMEN = 0)",
     Via::Actualizable, 0, {}, {}},
    // With no entry date the duplicate check compares the date with '': SQL Server's zero
    // date (1900-01-01), which no entry has; never an error.
    {"ValidaComprobante",
     "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = 'VE' AND  TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = "
     "'00001527' AND LETRA = 'A' and Fecha = ''",
     Via::Lectura, 0, {}, {}},
    {"FechaVacia: stored as the zero date",
     "INSERT INTO MV_CONTROL_AS_RES (ID, SUBDIARIO, PERIODO, FECHA_DESDE, Fecha_Hasta) VALUES (99, 'VE', 2026, '', "
     "'31/01/2026')",
     Via::Ejecucion, 1, {"FECHA_DESDE", "Fecha_Hasta"}, {"01/01/1900|31/01/2026"},
     "SELECT FECHA_DESDE, Fecha_Hasta FROM MV_CONTROL_AS_RES WHERE ID = 99 AND FECHA_DESDE = ''"},
};

// The parameter pairs one statement with one engine; Combine produces every pair.
class SentenciasDeLaEmpresa : public ::testing::TestWithParam<std::tuple<Sentencia, Motor>> {};

TEST_P(SentenciasDeLaEmpresa, CorrenSobreLaBaseDemo) {
    const Sentencia& s = std::get<0>(GetParam());
    // A new Demo per case gives a fresh copy, so statements that change data cannot disturb other
    // cases.
    Demo base(std::get<1>(GetParam()));
    if (!base.motivoOmision().isEmpty()) GTEST_SKIP() << base.motivoOmision().toStdString();
    ado::Connection& cn = base.cn();
    // Setup rows go in first. For AUX_SUBDIARIOS the rows ' operador', 'OPERADOR ' and 'ADMIN' let
    // the DELETE's trimmed comparison remove two rows and keep ADMIN, so that comparison ignores
    // case.
    if (*s.antes) cn.Execute(QString::fromUtf8(s.antes));
    const QString sql = comoLaEnviaLaCapaDeDatos(s.sql);

    QStringList obtenido;
    if (s.via == Via::Ejecucion) {
        long afectados = -1;
        cn.Execute(sql, &afectados, ado::adCmdUnspecified);
        // DDL cases carry -1 and skip the count, and are checked only through the control query.
        // For example, after adding CentroCosto, all 338 MA_CUENTAS rows show its '' default.
        if (s.cantidad >= 0) {
            EXPECT_EQ(afectados, s.cantidad);
        }
        // The control query runs on the same connection, after the statement, so it sees its
        // effect.
        obtenido = prueba::consultar(cn, QString::fromUtf8(s.control), s.columnas);
    } else {
        // Only Lectura gets a forward-only cursor. Dinamica and Actualizable share the dynamic
        // cursor and differ only in lock.
        const int cursor = s.via == Via::Lectura ? ado::adOpenForwardOnly : ado::adOpenDynamic;
        const int bloqueo = s.via == Via::Actualizable ? ado::adLockOptimistic : ado::adLockReadOnly;
        ado::Recordset rs;
        rs.Open(sql, cn, cursor, bloqueo, ado::adCmdUnspecified);
        // The full row count is required for every way, including forward-only reads.
        EXPECT_EQ(rs.RecordCount(), s.cantidad);
        // With an empty esperado no rows are kept, so only the count is checked.
        obtenido = prueba::filas(rs, s.columnas).mid(0, s.esperado.size());
    }
    // Rows are joined by newlines and compared as std::string, so a failure prints both lists
    // whole.
    EXPECT_EQ(obtenido.join(u'\n').toStdString(), s.esperado.join(u'\n').toStdString());
}

// Combine varies the engine fastest. Index 2k is statement k on the embedded engine and 2k+1 the
// same statement on PostgreSQL; for example, index 7 is statement 3 on PostgreSQL. i.index / 2
// recovers k, and the engine name tells the two apart.
INSTANTIATE_TEST_SUITE_P(Empresa, SentenciasDeLaEmpresa,
                         ::testing::Combine(::testing::ValuesIn(kSentencias),
                                            ::testing::Values(Motor::Embebido, Motor::PostgreSql)),
                         [](const auto& i) {
                             return pruebas::nombreCaso(std::get<0>(i.param).rutina, i.index / 2) +
                                    nombreMotor(std::get<1>(i.param));
                         });

// Rows the system writes through an updatable recordset: AddNew, the fields, Update.
struct Alta {
    const char* rutina;
    const char* sql;
    // Names and values set in this order between AddNew and Update. Variante takes the texts,
    // integers and doubles used here.
    std::vector<std::pair<const char*, Variante>> campos;
    // The query whose rows, each joined by '|', must equal esperado exactly after the write.
    const char* control;
    QStringList esperado;
    // Run first when not empty. GrabarParametros empties Ta_Parfisca so the new row is the only
    // one the control query sees.
    const char* antes = "";
};

void PrintTo(const Alta& a, std::ostream* os) { *os << a.rutina << ": " << a.sql; }

// The expected ID of 1 shows that Control_Acceso and AUX_ERR start empty in the demo. Their
// dd/mm/yy texts read back unchanged. AUX_SUBDIARIOS's 17/03/26 reads back as 17/03/2026, and
// cuenta_D, which is never set, reads NULL.
const Alta kAltas[] = {
    {"ControlAcceso", "Select top 1 * from Control_Acceso",
     {{"Maquina", "PC-CONTABLE"}, {"Usuario", "MFERNANDEZ"}, {"Formulario", ""}, {"Tarea", "LIBROS DE I.V.A."},
      {"Ingreso", "05/03/26 14:30"}, {"NombreUsuario", "OPERADOR"}},
     "SELECT ID, Maquina, Formulario, Tarea, Ingreso, NombreUsuario FROM Control_Acceso",
     {"1|PC-CONTABLE||LIBROS DE I.V.A.|05/03/26 14:30|OPERADOR"}},
    {"GrabaErrorAux", "select  top 1 * from AUX_ERR",
     {{"Proceso", "ParametrosIVA/EMPRESA_PV01"}, {"Fecha", "05/03/26 14:31"}, {"Error", 1},
      {"Descripcion", "no such table: Ta_Parfisca"}, {"SQL", "DELETE Ta_Parfisca"}, {"PC", "PC-CONTABLE"},
      {"Usuario", "ADMIN"}},
     "SELECT ID, Proceso, Fecha, Error, SQL FROM AUX_ERR",
     {"1|ParametrosIVA/EMPRESA_PV01|05/03/26 14:31|1|DELETE Ta_Parfisca"}},
    {"GrabarParametros", "SELECT * FROM Ta_Parfisca",
     {{"C_CFI_CTACPRA", "5.1.01.01"}, {"CFI_IVARI", "1.1.04.02"}, {"DFI_IVARI", "2.1.04.01"}, {"CFI_IVARI5", ""}},
     "SELECT C_CFI_CTACPRA, CFI_IVARI, DFI_IVARI, CFI_IVARI5 FROM Ta_Parfisca", {"5.1.01.01|1.1.04.02|2.1.04.01|"},
     "DELETE Ta_Parfisca"},
    // A credit-led row carries its date as the text dd/mm/yy.
    {"GeneraAuxiliarSubdiarios", "SELECT * FROM AUX_SUBDIARIOS",
     {{"Usuario", "OPERADOR"}, {"Periodo", 2026}, {"Mes_Operativo", 3}, {"numero asiento", 1}, {"Fecha", "17/03/26"},
      {"TC", "  FC"}, {"Sucursal", "0001"}, {"Numero", "00001527"}, {"Letra", "A"}, {"Cabimporte", 1285400.0},
      {"cuenta_H", "2.1.04.01"}, {"descripcion_H", "IVA Débito Fiscal"}, {"importe_H", 199500.0},
      {"Concepto", "Ferretería El Tornillo S.A."}},
     "SELECT Usuario, [numero asiento], Fecha, cuenta_D, cuenta_H, importe_H FROM AUX_SUBDIARIOS "
     "WHERE Fecha = '17/03/2026'",
     {"OPERADOR|1|17/03/2026|NULL|2.1.04.01|199500"}},
};

class AltasDeLaEmpresa : public ::testing::TestWithParam<std::tuple<Alta, Motor>> {};

// Opens the statement updatable, adds one row, sets its fields and writes it. The result is then
// checked with a separate query on the same connection.
TEST_P(AltasDeLaEmpresa, GuardanLaFila) {
    const Alta& a = std::get<0>(GetParam());
    Demo base(std::get<1>(GetParam()));
    if (!base.motivoOmision().isEmpty()) GTEST_SKIP() << base.motivoOmision().toStdString();
    ado::Connection& cn = base.cn();
    if (*a.antes) cn.Execute(QString::fromUtf8(a.antes));
    ado::Recordset rs;
    rs.Open(QString::fromUtf8(a.sql), cn, ado::adOpenDynamic, ado::adLockOptimistic, ado::adCmdUnspecified);
    rs.AddNew();
    // Each pair's name is looked up like any field name, and its value is assigned before the
    // single Update.
    for (const auto& [campo, valor] : a.campos) rs.Fields()[QString::fromUtf8(campo)].setValue(valor);
    rs.Update();
    EXPECT_EQ(prueba::consultar(cn, QString::fromUtf8(a.control)).join(u'\n').toStdString(),
              a.esperado.join(u'\n').toStdString());
}

// Same pairing and naming as for the statements: i.index / 2 is the row's position in kAltas.
INSTANTIATE_TEST_SUITE_P(Empresa, AltasDeLaEmpresa,
                         ::testing::Combine(::testing::ValuesIn(kAltas),
                                            ::testing::Values(Motor::Embebido, Motor::PostgreSql)),
                         [](const auto& i) {
                             return pruebas::nombreCaso(std::get<0>(i.param).rutina, i.index / 2) +
                                    nombreMotor(std::get<1>(i.param));
                         });

// Runs each test once per engine on a fresh demo copy. The Demo is built in SetUp so that its
// reason to skip can stop the test there.
class DemoEnCadaMotor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override {
        base_ = std::make_unique<Demo>(GetParam());
        // GTEST_SKIP in SetUp keeps the test body from running.
        if (!base_->motivoOmision().isEmpty()) GTEST_SKIP() << base_->motivoOmision().toStdString();
    }
    ado::Connection& cn() { return base_->cn(); }
    std::unique_ptr<Demo> base_;
};

// The replication copies the columns the target's schema lists, in its order,
// leaving out the identity and the transfer columns.
TEST_P(DemoEnCadaMotor, ListaLasColumnasQueCopiaLaReplicacion) {
    // Each table with the columns the replication lists. The @admin_MA_CUENTAS entry checks that
    // the marker is removed before the name is looked up.
    const std::pair<const char*, const char*> tablas[] = {
        {"Ta_Parfisca", COLUMNAS_TA_PARFISCA},
        {"@admin_MA_CUENTAS", COLUMNAS_MA_CUENTAS},
        {"MA_BIENES", "CODIGO,Descripcion,Cuenta,FechaAlta,ValorOrigen,VidaUtil"},
        {"AUX_ERR", "Proceso,Fecha,Error,Descripcion,SQL,PC,Usuario"},
    };
    ado::Connection& cn = this->cn();
    for (const auto& [tabla, esperadas] : tablas) {
        // adSchemaColumns takes catalog, schema, table and column name as restrictions, and only
        // catalog and table are given. The catalog is EMPRESA_DEMO on the embedded engine and the
        // connection's default database on PostgreSQL.
        ado::Recordset rs = cn.OpenSchema(ado::adSchemaColumns, {Variante(GetParam() == Motor::Embebido ? QStringLiteral("EMPRESA_DEMO") : cn.DefaultDatabase()), Variante(),
                                                                 Variante(comoLaEnviaLaCapaDeDatos(tabla)), Variante()});
        QStringList columnas;
        for (const QString& c : prueba::filas(rs, {"COLUMN_NAME"})) {
            // Compared without regard to case, so Id or id is left out as well.
            if (!QStringList{"ID", "IMAGEN", "TRANSMISION", "RECEPCION"}.contains(c, Qt::CaseInsensitive)) columnas << c;
        }
        // PostgreSQL folds the names it was given unquoted to lower case.
        const QString leidas = columnas.join(u',');
        // Only for PostgreSQL are both sides lower-cased. The embedded engine must report the
        // names in the case they were created with.
        EXPECT_EQ((GetParam() == Motor::Embebido ? leidas : leidas.toLower()).toStdString(),
                  GetParam() == Motor::Embebido ? std::string(esperadas) : QString::fromLatin1(esperadas).toLower().toStdString())
            << tabla;
    }
    // With no restrictions, the table list must include TA_USUARIOS in whatever case the engine
    // reports it.
    ado::Recordset tablasDeLaBase = cn.OpenSchema(ado::adSchemaTables);
    EXPECT_TRUE(prueba::filas(tablasDeLaBase, {"TABLE_NAME"}).contains(QStringLiteral("TA_USUARIOS"), Qt::CaseInsensitive));
}

// The access log keeps the identity of the row it wrote.
TEST_P(DemoEnCadaMotor, ElRegistroDeAccesoLeeSuIdentidad) {
    ado::Connection& cn = this->cn();
    // A row is added by statement first, so the recordset's new row must get ID 2. Reading 2 shows
    // the recordset took the identity of the row it wrote, not of the earlier one.
    cn.Execute(QStringLiteral("INSERT INTO Control_Acceso (Maquina) VALUES ('PC-VENTAS')"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("Select top 1 * from Control_Acceso"), cn, ado::adOpenDynamic, ado::adLockOptimistic,
            ado::adCmdUnspecified);
    rs.AddNew();
    rs.Fields()["Maquina"].setValue(Variante("PC-CONTABLE"));
    rs.Update();
    EXPECT_EQ(rs.Fields()["ID"].Value().aTexto(), QStringLiteral("2"));
}

// BORRAR: the screen recordset deletes its first row, no statement is sent.
TEST_P(DemoEnCadaMotor, ElRegistroDeParametrosSeBorraDesdeSuRecordset) {
    ado::Connection& cn = this->cn();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT top 1 * FROM Ta_Parfisca"), cn, ado::adOpenDynamic, ado::adLockOptimistic,
            ado::adCmdUnspecified);
    // Stops the case if the demo has no parameter row, since Delete needs a current row.
    ASSERT_FALSE(rs.BOF());
    rs.MoveFirst();
    rs.Delete(ado::adAffectCurrent);
    // No DELETE statement is sent, so the count of 0 can only come from Delete on the recordset.
    EXPECT_EQ(prueba::consultar(cn, QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), QStringList{"0"});
}

// Named by engine alone, since each engine runs each test once.
INSTANTIATE_TEST_SUITE_P(Empresa, DemoEnCadaMotor, ::testing::Values(Motor::Embebido, Motor::PostgreSql),
                         [](const auto& i) { return nombreMotor(i.param); });

}  // namespace
