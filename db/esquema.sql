-- Company database: every table and view the module reads or writes.
--
-- Column types follow SQL Server's names so the data layer can report the
-- matching ADO types; every text column compares without regard to letter
-- case (COLLATE NOCASE). Identity columns are INTEGER PRIMARY KEY
-- AUTOINCREMENT. Dates are ISO text 'YYYY-MM-DD HH:MM:SS'; bit holds 0/1.

------------------------------------------------------------------------------
-- Configuration, users, menu rights and logs
------------------------------------------------------------------------------

CREATE TABLE TA_CONFIGURACION (
    CLAVE        varchar(50)   COLLATE NOCASE NOT NULL PRIMARY KEY,
    VALOR        varchar(255)  COLLATE NOCASE,
    ValorAux     varchar(4000) COLLATE NOCASE,
    Descripcion  varchar(255)  COLLATE NOCASE
);

CREATE TABLE TA_USUARIOS (
    nombre          varchar(30) COLLATE NOCASE NOT NULL,
    GRUPO           varchar(30) COLLATE NOCASE NOT NULL DEFAULT '',
    NombreCompleto  varchar(60) COLLATE NOCASE,
    Administrador   smallint NOT NULL DEFAULT 0,  -- a number: the start-up reads 1 as administrator
    UNegocio        varchar(4)  COLLATE NOCASE,
    Activo          bit NOT NULL DEFAULT 1,
    PRIMARY KEY (nombre, GRUPO)
);

-- Menu entries of the suite; Proceso names the program(s) an entry runs.
CREATE TABLE TA_MENU (
    Menu     varchar(30)  COLLATE NOCASE NOT NULL,
    Clave    varchar(20)  COLLATE NOCASE NOT NULL,
    Nombre   varchar(60)  COLLATE NOCASE NOT NULL,
    Proceso  varchar(255) COLLATE NOCASE,
    Orden    smallint,
    PRIMARY KEY (Menu, Clave)
);

-- Menu entries granted to each user.
CREATE TABLE TA_TAREAS (
    USUARIO  varchar(30) COLLATE NOCASE NOT NULL,
    SISTEMA  varchar(30) COLLATE NOCASE NOT NULL DEFAULT '',
    TAREA    varchar(20) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (USUARIO, SISTEMA, TAREA)
);

-- One row per program start; Ingreso is the text 'dd/mm/yy hh:mm'.
CREATE TABLE Control_Acceso (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina        varchar(50)  COLLATE NOCASE,
    Usuario        varchar(50)  COLLATE NOCASE,
    Formulario     varchar(50)  COLLATE NOCASE,
    Tarea          varchar(100) COLLATE NOCASE,
    Ingreso        varchar(20)  COLLATE NOCASE,
    NombreUsuario  varchar(50)  COLLATE NOCASE
);

-- Statements that failed on a replication target.
CREATE TABLE AUX_ERR (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Proceso      varchar(150) COLLATE NOCASE,
    Fecha        varchar(20)  COLLATE NOCASE,
    Error        int,
    Descripcion  varchar(250) COLLATE NOCASE,
    SQL          text         COLLATE NOCASE,
    PC           varchar(50)  COLLATE NOCASE,
    Usuario      varchar(50)  COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Points of sale
------------------------------------------------------------------------------

-- CODIGO is stored right-aligned to 20 characters, as the suite aligns codes.
-- Server is 'prefix/server' or just the server; Usuario and Password are the
-- point of sale's own login.
CREATE TABLE V_TA_TPV (
    CODIGO               varchar(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion          varchar(60)  COLLATE NOCASE,
    Server               varchar(100) COLLATE NOCASE,
    DBName               varchar(100) COLLATE NOCASE,
    Usuario              varchar(50)  COLLATE NOCASE,
    Password             varchar(50)  COLLATE NOCASE,
    UNegocio             varchar(4)   COLLATE NOCASE,
    CONECTADO            bit NOT NULL DEFAULT 0,
    ULTIMA_DETECCION     varchar(30)  COLLATE NOCASE,
    PEND_CLIENTES        bit NOT NULL DEFAULT 0,
    PEND_PROVEEDORES     bit NOT NULL DEFAULT 0,
    PEND_TABLAS          bit NOT NULL DEFAULT 0,
    PEND_ARTICULOS       bit NOT NULL DEFAULT 0,
    PEND_PRECIOS         bit NOT NULL DEFAULT 0,
    OL_ExceptoArticulos  bit NOT NULL DEFAULT 0,
    OL_ExceptoPrecios    bit NOT NULL DEFAULT 0,
    OL_ExceptoCuentas    bit NOT NULL DEFAULT 0
);

------------------------------------------------------------------------------
-- Chart of accounts and the VAT account parameters
------------------------------------------------------------------------------

-- Codigo is the code as typed ('1.1.04.01'); CodigoOpcional the short
-- alternative code of postable accounts ('110401'). TITULO marks headings,
-- which take no postings. Confidencial rows are hidden from non-administrators.
CREATE TABLE MA_CUENTAS (
    Codigo          varchar(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion     varchar(60) COLLATE NOCASE NOT NULL,
    CodigoOpcional  varchar(20) COLLATE NOCASE,
    TITULO          bit NOT NULL DEFAULT 0,
    DADA_DE_BAJA    bit NOT NULL DEFAULT 0,
    BIENES          bit NOT NULL DEFAULT 0,
    Ajuste          bit NOT NULL DEFAULT 0,
    Nivel           tinyint,
    Confidencial    bit NOT NULL DEFAULT 0
);
CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (CodigoOpcional);
-- The searches by trimmed code (LTRIM(RTRIM(Codigo)) = '...') use these.
CREATE INDEX IX_MA_CUENTAS_CodigoRecortado ON MA_CUENTAS (LTRIM(RTRIM(Codigo)) COLLATE NOCASE);
CREATE INDEX IX_MA_CUENTAS_OpcionalRecortado ON MA_CUENTAS (LTRIM(RTRIM(CodigoOpcional)) COLLATE NOCASE);

-- Additional data of some accounts (bank details).
CREATE TABLE MA_CUENTASADIC (
    Codigo         varchar(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Banco          varchar(60) COLLATE NOCASE,
    Sucursal       varchar(60) COLLATE NOCASE,
    NroCuenta      varchar(30) COLLATE NOCASE,
    CBU            varchar(22) COLLATE NOCASE,
    Observaciones  varchar(255) COLLATE NOCASE
);

-- The single record of ledger accounts used to generate purchase, payment,
-- sales and collection entries. Every column holds a MA_CUENTAS code.
CREATE TABLE Ta_Parfisca (
    CFI_IVARI        varchar(20) COLLATE NOCASE DEFAULT '',
    C_CFI_PERCIVA    varchar(20) COLLATE NOCASE DEFAULT '',
    C_CFI_PERCGAN    varchar(20) COLLATE NOCASE DEFAULT '',
    C_CFI_PERCIB     varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_IVARI        varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_IVARNI       varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_IVAREC       varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_RETPERC      varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_RETIBTOS     varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_IVARM        varchar(20) COLLATE NOCASE DEFAULT '',
    DFI_IVACF        varchar(20) COLLATE NOCASE DEFAULT '',
    C_CFI_CTACPRA    varchar(20) COLLATE NOCASE DEFAULT '',
    C_CFI_IMPINT     varchar(20) COLLATE NOCASE DEFAULT '',
    C_CFI_DESCUENTO  varchar(20) COLLATE NOCASE DEFAULT '',
    PG_RETGAN        varchar(20) COLLATE NOCASE DEFAULT '',
    PG_RETIB         varchar(20) COLLATE NOCASE DEFAULT '',
    PG_RETIVA        varchar(20) COLLATE NOCASE DEFAULT '',
    V_DFI_PERCGAN    varchar(20) COLLATE NOCASE DEFAULT '',
    V_DFI_PERCIB     varchar(20) COLLATE NOCASE DEFAULT '',
    PG_DESCUENTO     varchar(20) COLLATE NOCASE DEFAULT '',
    V_DFI_PERCIVA    varchar(20) COLLATE NOCASE DEFAULT '',
    V_DFI_IMPINT     varchar(20) COLLATE NOCASE DEFAULT '',
    V_DFI_DESCUENTO  varchar(20) COLLATE NOCASE DEFAULT '',
    V_DFI_CTAVTA     varchar(20) COLLATE NOCASE DEFAULT '',
    CB_DESCUENTO     varchar(20) COLLATE NOCASE DEFAULT '',
    CB_RETIVA        varchar(20) COLLATE NOCASE DEFAULT '',
    CB_RETIB         varchar(20) COLLATE NOCASE DEFAULT '',
    CB_RETGAN        varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_IVARI5       varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_IVARI4       varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_IVARI3       varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_IVARI2       varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_IVARI1       varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_RETPERC      varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_RETIBTOS     varchar(20) COLLATE NOCASE DEFAULT '',
    CFI_RETIGAN      varchar(20) COLLATE NOCASE DEFAULT ''
);

-- Cost centres (a tree of codes by prefix).
CREATE TABLE TA_CCOSTO (
    CODIGO       varchar(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion  varchar(60) COLLATE NOCASE NOT NULL
);

------------------------------------------------------------------------------
-- Journal, fiscal years and vouchers
------------------------------------------------------------------------------

CREATE TABLE MV_EJERCICIOS (
    PERIODO        smallint NOT NULL PRIMARY KEY,
    Descripcion    varchar(60) COLLATE NOCASE,
    [Fecha Desde]  datetime NOT NULL,
    [fecha hasta]  datetime NOT NULL,
    Cerrado        bit NOT NULL DEFAULT 0,
    Cancelacion    bit NOT NULL DEFAULT 0,
    Cierre         bit NOT NULL DEFAULT 0
);

-- One row per entry line. An entry is (PERIODO, MES_OPERATIVO, TIPO_REG,
-- NUMERO ASIENTO); TIPO_REG is the subsidiary journal, '' for the general one.
-- TC is right-aligned to 4 characters, SUCURSAL has 4 digits, NUMERO 8.
CREATE TABLE MV_ASIENTOS (
    ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
    PERIODO              smallint NOT NULL,
    MES_OPERATIVO        smallint NOT NULL,
    [NUMERO ASIENTO]     int NOT NULL,
    TIPO_REG             varchar(5)   COLLATE NOCASE NOT NULL DEFAULT '',
    SECUENCIA            smallint NOT NULL,
    FECHA                datetime NOT NULL,
    CUENTA               varchar(20)  COLLATE NOCASE NOT NULL,
    [DEBE-HABER]         char(1)      COLLATE NOCASE NOT NULL,
    Importe              money NOT NULL,
    Detalle              varchar(100) COLLATE NOCASE,
    TC                   varchar(4)   COLLATE NOCASE NOT NULL DEFAULT '',
    SUCURSAL             varchar(4)   COLLATE NOCASE NOT NULL DEFAULT '',
    NUMERO               varchar(8)   COLLATE NOCASE NOT NULL DEFAULT '',
    LETRA                char(1)      COLLATE NOCASE NOT NULL DEFAULT '',
    CABCUENTA            varchar(20)  COLLATE NOCASE,
    Cabimporte           money,
    CCOSTO               varchar(10)  COLLATE NOCASE,
    UNEGOCIO             varchar(4)   COLLATE NOCASE,
    ESRESUMEN            bit NOT NULL DEFAULT 0,
    EsAjuste             bit NOT NULL DEFAULT 0,
    Ajuste_Hasta         datetime,
    Usuario              varchar(30)  COLLATE NOCASE,
    FECHAHORA_GRABACION  datetime
);
CREATE INDEX IX_MV_ASIENTOS_Asiento
    ON MV_ASIENTOS (PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO]);
CREATE INDEX IX_MV_ASIENTOS_Comprobante
    ON MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA);

-- Summary entries generated for a subsidiary journal.
CREATE TABLE MV_CONTROL_AS_RES (
    ID           int NOT NULL,
    SUBDIARIO    varchar(5) COLLATE NOCASE NOT NULL,
    PERIODO      smallint NOT NULL,
    FECHA_DESDE  datetime,
    Fecha_Hasta  datetime,
    Anulado      bit DEFAULT 0,
    PRIMARY KEY (SUBDIARIO, PERIODO, ID)
);

-- Voucher types each subsidiary journal takes (TC trimmed).
CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
    SUBDIARIO  varchar(5) COLLATE NOCASE NOT NULL,
    TC         varchar(4) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (SUBDIARIO, TC)
);

-- Voucher types (CODIGO right-aligned to 4); per letter the last number
-- issued and the range of numbers.
CREATE TABLE TA_COMPROBANTES (
    CODIGO              varchar(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION         varchar(60) COLLATE NOCASE NOT NULL,
    ModificaNumeracion  bit NOT NULL DEFAULT 0,
    Letras              varchar(7)  COLLATE NOCASE,
    A_ULTIMO_NRO int DEFAULT 0, A_NRO_DESDE int DEFAULT 0, A_NRO_HASTA int DEFAULT 0,
    B_ULTIMO_NRO int DEFAULT 0, B_NRO_DESDE int DEFAULT 0, B_NRO_HASTA int DEFAULT 0,
    C_ULTIMO_NRO int DEFAULT 0, C_NRO_DESDE int DEFAULT 0, C_NRO_HASTA int DEFAULT 0,
    E_ULTIMO_NRO int DEFAULT 0, E_NRO_DESDE int DEFAULT 0, E_NRO_HASTA int DEFAULT 0,
    M_ULTIMO_NRO int DEFAULT 0, M_NRO_DESDE int DEFAULT 0, M_NRO_HASTA int DEFAULT 0,
    R_ULTIMO_NRO int DEFAULT 0, R_NRO_DESDE int DEFAULT 0, R_NRO_HASTA int DEFAULT 0,
    X_ULTIMO_NRO int DEFAULT 0, X_NRO_DESDE int DEFAULT 0, X_NRO_HASTA int DEFAULT 0
);

-- Voucher books per voucher type and business unit (both right-aligned to 4).
CREATE TABLE V_TA_CPTE (
    CODIGO       varchar(4)  COLLATE NOCASE NOT NULL,
    TALONARIO    smallint NOT NULL,
    UNEGOCIO     varchar(4)  COLLATE NOCASE NOT NULL,
    Descripcion  varchar(60) COLLATE NOCASE,
    A_SUC_DEFAULT smallint DEFAULT 0, A_ULTIMO_NRO int DEFAULT 0,
    B_SUC_DEFAULT smallint DEFAULT 0, B_ULTIMO_NRO int DEFAULT 0,
    C_SUC_DEFAULT smallint DEFAULT 0, C_ULTIMO_NRO int DEFAULT 0,
    X_SUC_DEFAULT smallint DEFAULT 0, X_ULTIMO_NRO int DEFAULT 0,
    E_SUC_DEFAULT smallint DEFAULT 0, E_ULTIMO_NRO int DEFAULT 0,
    M_SUC_DEFAULT smallint DEFAULT 0, M_ULTIMO_NRO int DEFAULT 0,
    R_SUC_DEFAULT smallint DEFAULT 0, R_ULTIMO_NRO int DEFAULT 0,
    PRIMARY KEY (CODIGO, TALONARIO)
);

-- Daily totals per account, and per account and cost centre.
CREATE TABLE AC_CUENTASDIARIO (
    CUENTA    varchar(20) COLLATE NOCASE NOT NULL,
    FECHA     datetime NOT NULL,
    UNEGOCIO  varchar(4)  COLLATE NOCASE NOT NULL DEFAULT '',
    DEBE      money NOT NULL DEFAULT 0,
    HABER     money NOT NULL DEFAULT 0,
    PRIMARY KEY (CUENTA, FECHA, UNEGOCIO)
);

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CUENTA    varchar(20) COLLATE NOCASE NOT NULL,
    CCOSTO    varchar(10) COLLATE NOCASE NOT NULL,
    FECHA     datetime NOT NULL,
    UNEGOCIO  varchar(4)  COLLATE NOCASE NOT NULL DEFAULT '',
    DEBE      money NOT NULL DEFAULT 0,
    HABER     money NOT NULL DEFAULT 0,
    PRIMARY KEY (CUENTA, CCOSTO, FECHA, UNEGOCIO)
);

-- Report work table: one debit line beside one credit line, per user.
CREATE TABLE AUX_SUBDIARIOS (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Usuario           varchar(30)  COLLATE NOCASE,
    Periodo           smallint,
    Mes_Operativo     smallint,
    [numero asiento]  int,
    Fecha             datetime,
    TC                varchar(4)   COLLATE NOCASE,
    Sucursal          varchar(4)   COLLATE NOCASE,
    Numero            varchar(8)   COLLATE NOCASE,
    Letra             char(1)      COLLATE NOCASE,
    Cabimporte        money,
    cuenta_D          varchar(20)  COLLATE NOCASE,
    descripcion_D     varchar(60)  COLLATE NOCASE,
    importe_D         money,
    Concepto          varchar(100) COLLATE NOCASE,
    cuenta_H          varchar(20)  COLLATE NOCASE,
    descripcion_H     varchar(60)  COLLATE NOCASE,
    importe_H         money
);
CREATE INDEX IX_AUX_SUBDIARIOS_Usuario ON AUX_SUBDIARIOS (Usuario);

-- Fixed assets and their changes.
CREATE TABLE MA_BIENES (
    CODIGO       int NOT NULL PRIMARY KEY,
    Descripcion  varchar(60) COLLATE NOCASE NOT NULL,
    Cuenta       varchar(20) COLLATE NOCASE,
    FechaAlta    datetime,
    ValorOrigen  money,
    VidaUtil     smallint
);

CREATE TABLE MA_BIENES_novedades (
    CODIGO       int NOT NULL,
    ID           int NOT NULL,
    Fecha        datetime,
    Descripcion  varchar(100) COLLATE NOCASE,
    Importe      money,
    PRIMARY KEY (CODIGO, ID)
);

------------------------------------------------------------------------------
-- Customers, suppliers, articles and their auxiliary tables
------------------------------------------------------------------------------

CREATE TABLE VT_CLIENTES (
    Codigo        varchar(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Razon_Social  varchar(60) COLLATE NOCASE NOT NULL,
    CUIT          varchar(13) COLLATE NOCASE,
    CondIva       smallint,
    Direccion     varchar(60) COLLATE NOCASE,
    Localidad     varchar(40) COLLATE NOCASE,
    Provincia     varchar(30) COLLATE NOCASE,
    Cuenta        varchar(20) COLLATE NOCASE,
    Dada_De_Baja  bit NOT NULL DEFAULT 0
);

CREATE TABLE VT_PROVEEDORES (
    Codigo        varchar(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Razon_Social  varchar(60) COLLATE NOCASE NOT NULL,
    CUIT          varchar(13) COLLATE NOCASE,
    CondIva       smallint,
    Direccion     varchar(60) COLLATE NOCASE,
    Localidad     varchar(40) COLLATE NOCASE,
    Provincia     varchar(30) COLLATE NOCASE,
    Cuenta        varchar(20) COLLATE NOCASE,
    Dada_De_Baja  bit NOT NULL DEFAULT 0
);

-- Article families: a code's parent is a shorter code ('01' over '0101').
CREATE TABLE V_TA_FAMILIAS (
    IdFamilia     varchar(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion   varchar(60) COLLATE NOCASE NOT NULL,
    Confidencial  bit NOT NULL DEFAULT 0
);

CREATE TABLE V_TA_DEPOSITO (
    IdDeposito     varchar(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion    varchar(60) COLLATE NOCASE NOT NULL,
    UnidadNegocio  varchar(4)  COLLATE NOCASE,
    Confidencial   bit NOT NULL DEFAULT 0
);

CREATE TABLE V_TA_CAJAS (
    IDCajas       varchar(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion   varchar(60) COLLATE NOCASE NOT NULL,
    Cuenta        varchar(20) COLLATE NOCASE,
    UNegocio      varchar(4)  COLLATE NOCASE,
    Confidencial  bit NOT NULL DEFAULT 0
);

CREATE TABLE MA_POSICIONES (
    IDPOSICION   varchar(15) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion  varchar(60) COLLATE NOCASE NOT NULL
);

-- IDARTICULO is right-aligned to 25 characters.
CREATE TABLE V_MA_ARTICULOS (
    IDARTICULO   varchar(25) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion  varchar(60) COLLATE NOCASE NOT NULL,
    IdFamilia    varchar(10) COLLATE NOCASE,
    IdUnidad     varchar(5)  COLLATE NOCASE,
    PUNTOPEDIDO  decimal(18,4) NOT NULL DEFAULT 0,
    SUSPENDIDO   bit NOT NULL DEFAULT 0,
    TasaIva      decimal(5,2),
    PRECIO1      money, PRECIO2 money, PRECIO3 money, PRECIO4 money,
    PRECIO5      money, PRECIO6 money, PRECIO7 money, PRECIO8 money
);

-- Stock on hand per article and warehouse.
CREATE TABLE S_MA_STOCK (
    IDARTICULO  varchar(25) COLLATE NOCASE NOT NULL,
    IdDeposito  varchar(4)  COLLATE NOCASE NOT NULL,
    Stock       decimal(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IdDeposito)
);

CREATE TABLE V_MA_PRECIOSCAB (
    IDLISTA      varchar(4)  COLLATE NOCASE NOT NULL,
    TIPOLISTA    varchar(1)  COLLATE NOCASE NOT NULL,
    Descripcion  varchar(60) COLLATE NOCASE,
    PRIMARY KEY (IDLISTA, TIPOLISTA)
);

CREATE TABLE V_MA_PRECIOS (
    IDLISTA     varchar(4)  COLLATE NOCASE NOT NULL,
    TipoLista   varchar(1)  COLLATE NOCASE NOT NULL,
    IDARTICULO  varchar(25) COLLATE NOCASE NOT NULL,
    Precio      money NOT NULL DEFAULT 0,
    PRIMARY KEY (IDLISTA, TipoLista, IDARTICULO)
);

-- Shortage notices typed in the article lookup.
CREATE TABLE V_MV_FALTANTES (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora    datetime,
    IdArticulo   varchar(25) COLLATE NOCASE,
    Descripcion  varchar(60) COLLATE NOCASE,
    Usuario      varchar(30) COLLATE NOCASE
);

-- Articles as the lookups show them: active or not, with total stock.
CREATE VIEW VT_MA_ARTICULOS AS
SELECT a.IDARTICULO, a.Descripcion, a.IdFamilia, a.IdUnidad, a.PUNTOPEDIDO,
       a.SUSPENDIDO, a.PRECIO1, a.PRECIO2, a.PRECIO3, a.PRECIO4,
       (SELECT COALESCE(SUM(s.Stock), 0) FROM S_MA_STOCK s
         WHERE s.IDARTICULO = a.IDARTICULO) AS Stock
  FROM V_MA_ARTICULOS a;

------------------------------------------------------------------------------
-- Restricted views read in place of the tables by non-administrators.
-- They hide what is flagged confidential: accounts, and with them whole
-- journal entries and daily totals that touch one; warehouses, families and
-- cash registers with their own flag.
------------------------------------------------------------------------------

CREATE VIEW SS_MA_CUENTAS AS
SELECT * FROM MA_CUENTAS WHERE Confidencial = 0;

CREATE VIEW SS_MV_ASIENTOS AS
SELECT * FROM MV_ASIENTOS a
 WHERE NOT EXISTS (
       SELECT 1 FROM MV_ASIENTOS l
         JOIN MA_CUENTAS c ON c.Codigo = l.CUENTA AND c.Confidencial = 1
        WHERE l.PERIODO = a.PERIODO AND l.MES_OPERATIVO = a.MES_OPERATIVO
          AND l.TIPO_REG = a.TIPO_REG
          AND l.[NUMERO ASIENTO] = a.[NUMERO ASIENTO]);

CREATE VIEW SS_V_TA_DEPOSITO AS
SELECT * FROM V_TA_DEPOSITO WHERE Confidencial = 0;

CREATE VIEW SS_V_TA_FAMILIAS AS
SELECT * FROM V_TA_FAMILIAS WHERE Confidencial = 0;

CREATE VIEW SS_V_TA_CAJAS AS
SELECT * FROM V_TA_CAJAS WHERE Confidencial = 0;

CREATE VIEW SS_AC_CUENTASDIARIO AS
SELECT * FROM AC_CUENTASDIARIO
 WHERE CUENTA NOT IN (SELECT Codigo FROM MA_CUENTAS WHERE Confidencial = 1);

CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS
SELECT * FROM AC_CUENTASDIARIO_CCOSTO
 WHERE CUENTA NOT IN (SELECT Codigo FROM MA_CUENTAS WHERE Confidencial = 1);

------------------------------------------------------------------------------
-- Subsidiary-journal report
------------------------------------------------------------------------------

-- The report finds the entries of a journal, and the lines of each entry, by the
-- register type compared trimmed (RTRIM(LTRIM(TIPO_REG)) = '...'). This index
-- matches that expression with the comparison's collation, so each entry is a
-- search, not a scan of the journal.
CREATE INDEX IX_MV_ASIENTOS_Subdiario
    ON MV_ASIENTOS (RTRIM(LTRIM(TIPO_REG)) COLLATE NOCASE, MES_OPERATIVO, [NUMERO ASIENTO]);

------------------------------------------------------------------------------
-- Change history of the VAT account parameters (schema version 2)
------------------------------------------------------------------------------
-- One row per column a save or a delete of Ta_Parfisca changed, written in the
-- same transaction. ID is given by the program (the next after the highest),
-- so the same statement creates the table on every engine; the program
-- creates it when a database made before version 2 lacks it.
CREATE TABLE TA_PARFISCA_HIST (
    ID                    int          NOT NULL PRIMARY KEY,
    FECHA_HORA            datetime     NOT NULL,
    USUARIO               varchar(50)  COLLATE NOCASE,
    PUESTO                varchar(50)  COLLATE NOCASE,
    OPERACION             varchar(10)  COLLATE NOCASE,
    COLUMNA               varchar(30)  COLLATE NOCASE,
    CAMPO                 varchar(100) COLLATE NOCASE,
    CODIGO_ANTERIOR       varchar(40)  COLLATE NOCASE,
    CODIGO_NUEVO          varchar(40)  COLLATE NOCASE,
    DESCRIPCION_ANTERIOR  varchar(100) COLLATE NOCASE,
    DESCRIPCION_NUEVA     varchar(100) COLLATE NOCASE
);
CREATE INDEX IX_TA_PARFISCA_HIST_Fecha ON TA_PARFISCA_HIST (FECHA_HORA);
