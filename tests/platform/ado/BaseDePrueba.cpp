// A small company database in a temporary folder.
#include "BaseDePrueba.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace prueba {

namespace {

// Tests count on these rows: seven accounts (one with DADA_DE_BAJA = 1, which the view
// SS_MA_CUENTAS hides), two MA_BIENES rows, two novedades for CODIGO 12, and AUX_SUBDIARIOS users
// that differ only in case and blanks. NOCASE columns make comparisons on them ignore ASCII letter
// case.
const char* const kEsquema = R"sql(
CREATE TABLE MA_CUENTAS (ID integer PRIMARY KEY AUTOINCREMENT, Codigo varchar(20) COLLATE NOCASE NOT NULL UNIQUE,
  CodigoOpcional varchar(20) COLLATE NOCASE, Descripcion varchar(60) COLLATE NOCASE, TITULO bit NOT NULL DEFAULT 0,
  DADA_DE_BAJA bit NOT NULL DEFAULT 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, DADA_DE_BAJA) VALUES
  ('1', NULL, 'ACTIVO', 1, 0), ('1.1.01', 'ALT01', 'Caja', 0, 0), ('1.1.02', NULL, 'Ñandú Banco', 0, 0),
  ('1.1.03', NULL, 'Álamo Inversiones', 0, 0), ('1.1.04', NULL, 'banco nación', 0, 1),
  ('2.1.01', NULL, 'IVA Débito Fiscal', 0, 0), ('4.1.01', NULL, 'Ventas', 0, 0);
CREATE TABLE TA_CONFIGURACION (CLAVE varchar(50) COLLATE NOCASE PRIMARY KEY, VALOR varchar(255) COLLATE NOCASE,
  ValorAux varchar(255) COLLATE NOCASE);
INSERT INTO TA_CONFIGURACION VALUES ('TopConsArt', '250', NULL), ('PERIODO', '2024', 'x');
CREATE TABLE TA_TAREAS (USUARIO varchar(20) COLLATE NOCASE, TAREA varchar(10) COLLATE NOCASE);
CREATE TABLE TA_MENU (Clave varchar(10) COLLATE NOCASE, Proceso varchar(100) COLLATE NOCASE, Nombre varchar(50) COLLATE NOCASE);
INSERT INTO TA_TAREAS VALUES ('JUAN', 'M10'), ('ANA', 'M20');
INSERT INTO TA_MENU VALUES ('M10', 'CNVENTAS;CNPARIVA;CNCOMPRAS', 'Parámetros de IVA'), ('M20', 'CNSTOCK', 'Stock');
CREATE TABLE V_TA_TPV (CODIGO varchar(4) COLLATE NOCASE PRIMARY KEY, Descripcion varchar(40) COLLATE NOCASE,
  CONECTADO bit DEFAULT 0, ULTIMA_DETECCION varchar(30) COLLATE NOCASE, PEND_CLIENTES bit DEFAULT 0, PEND_PROVEEDORES bit DEFAULT 0);
INSERT INTO V_TA_TPV (CODIGO, Descripcion, CONECTADO) VALUES ('0001', 'Local Centro', 1), ('0002', 'Local Norte', 0);
CREATE TABLE V_TA_FAMILIAS (IdFamilia varchar(10) COLLATE NOCASE PRIMARY KEY, Descripcion varchar(50) COLLATE NOCASE);
INSERT INTO V_TA_FAMILIAS VALUES ('2', 'Bebidas'), ('1', 'Almacén'), ('111', 'Fideos secos'), ('11', 'Pastas'),
  ('21', 'Gaseosas'), ('12', 'Harinas');
CREATE TABLE MV_EJERCICIOS (PERIODO int PRIMARY KEY, [Fecha Desde] datetime, [fecha hasta] datetime);
INSERT INTO MV_EJERCICIOS VALUES (2024, '2024-01-01 00:00:00', '2024-12-31 00:00:00'),
  (2023, '2023-01-01 00:00:00', '2023-12-31 00:00:00');
CREATE TABLE MV_ASIENTOS (ID integer PRIMARY KEY AUTOINCREMENT, PERIODO varchar(4) COLLATE NOCASE, FECHA datetime,
  [NUMERO ASIENTO] int, MES_OPERATIVO int, TIPO_REG varchar(5) COLLATE NOCASE, TC varchar(3) COLLATE NOCASE,
  SUCURSAL varchar(4) COLLATE NOCASE, NUMERO varchar(8) COLLATE NOCASE, LETRA char(1) COLLATE NOCASE,
  CUENTA varchar(20) COLLATE NOCASE, [DEBE-HABER] char(1) COLLATE NOCASE, IMPORTE money, EsAjuste bit DEFAULT 0,
  ESRESUMEN bit DEFAULT 0);
INSERT INTO MV_ASIENTOS (PERIODO, FECHA, [NUMERO ASIENTO], MES_OPERATIVO, TIPO_REG, TC, SUCURSAL, NUMERO, LETRA, CUENTA,
  [DEBE-HABER], IMPORTE, EsAjuste) VALUES
  ('2024', '2024-01-10 00:00:00', 1, 1, 'C', 'FC', '0001', '00000001', 'A', '1.1.01', 'D', 121, 0),
  ('2024', '2024-01-10 00:00:00', 1, 1, 'C', 'FC', '0001', '00000001', 'A', '2.1.01', 'H', 121, 0),
  ('2024', '2024-03-15 00:00:00', 2, 3, 'C', 'FC', '0001', '00001234', 'A', '4.1.01', 'H', 500.25, 0),
  ('2024', '2024-03-15 00:00:00', 2, 3, 'C', 'FC', '0001', '00001234', 'A', '1.1.01', 'D', 500.25, 0),
  ('2024', '2024-06-20 00:00:00', 3, 6, 'V', 'FB', '0002', '00000077', 'B', '1.1.01', 'D', 80, 0),
  ('2024', '2024-12-31 00:00:00', 9, 12, '', 'AJ', '0000', '00000000', 'X', '1.1.01', 'D', 1, 1);
CREATE TABLE MV_CONTROL_AS_RES (ID int, SUBDIARIO varchar(5) COLLATE NOCASE, FECHA_DESDE datetime, PERIODO int);
INSERT INTO MV_CONTROL_AS_RES VALUES (1, 'C', '2024-03-01 00:00:00', 2024), (2, 'C', '2024-04-01 00:00:00', 2024);
CREATE TABLE MA_BIENES (CODIGO int PRIMARY KEY, Descripcion varchar(40) COLLATE NOCASE);
INSERT INTO MA_BIENES VALUES (3, 'Rodado'), (12, 'Inmueble');
CREATE TABLE MA_BIENES_novedades (ID integer PRIMARY KEY AUTOINCREMENT, CODIGO int, Detalle varchar(40) COLLATE NOCASE);
INSERT INTO MA_BIENES_novedades (CODIGO, Detalle) VALUES (12, 'Alta'), (12, 'Mejora'), (3, 'Alta');
CREATE TABLE AUX_SUBDIARIOS (ID integer PRIMARY KEY AUTOINCREMENT, USUARIO varchar(20) COLLATE NOCASE, Linea varchar(40) COLLATE NOCASE);
INSERT INTO AUX_SUBDIARIOS (USUARIO, Linea) VALUES (' juan ', 'a'), ('JUAN', 'b'), ('ana', 'c');
CREATE TABLE V_MV_FALTANTES (ID integer PRIMARY KEY AUTOINCREMENT, FechaHora datetime, IdArticulo varchar(25) COLLATE NOCASE,
  Descripcion varchar(60) COLLATE NOCASE, Usuario varchar(20) COLLATE NOCASE);
CREATE TABLE Ta_Parfisca (CFI_IVARI varchar(20) COLLATE NOCASE, DFI_IVARI varchar(20) COLLATE NOCASE);
INSERT INTO Ta_Parfisca VALUES ('1.1.01', '2.1.01');
CREATE TABLE Control_Acceso (ID integer PRIMARY KEY AUTOINCREMENT, Maquina varchar(50) COLLATE NOCASE,
  Usuario varchar(50) COLLATE NOCASE, Formulario varchar(50) COLLATE NOCASE, Ingreso datetime,
  Egreso datetime, Tarea varchar(50) COLLATE NOCASE DEFAULT 'sin tarea');
CREATE TABLE AUX_ERR (ID integer PRIMARY KEY AUTOINCREMENT, Sentencia text COLLATE NOCASE, Numero int);
CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE DADA_DE_BAJA = 0;
)sql";

// Opens the file through a fresh sqlite3 handle, creating it if absent, and runs the whole text
// with sqlite3_exec, which executes every statement in turn. Each result row is appended to salida
// as its columns joined with '|', with NULL written for null values.
void ejecutarCrudo(const QString& archivo, const char* sql, QStringList* salida) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    // Returning 0 keeps sqlite3_exec going; a non-zero return would abort the run.
    auto alFila = [](void* s, int n, char** v, char**) {
        QStringList campos;
        for (int i = 0; i < n; ++i) campos << (v[i] ? QString::fromUtf8(v[i]) : QStringLiteral("NULL"));
        static_cast<QStringList*>(s)->append(campos.join(u'|'));
        return 0;
    };
    // The callback always writes to a list, so calls that want no rows pass this throwaway one
    // instead of nullptr.
    QStringList ignoradas;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, alFila, salida ? salida : &ignoradas, &error);
    // The message is copied before sqlite3_free releases it; an empty text is used when
    // sqlite3_exec set no error.
    const QString mensaje = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    // The result is checked only after the handle is closed, so a failing statement still releases
    // the database file. The gtest assertion then returns from this helper, not from the calling
    // test.
    ASSERT_EQ(rc, SQLITE_OK) << mensaje.toStdString();
}

// Renders nulls as "NULL", the same text ejecutarCrudo writes, so rows read through ADO and
// through the raw API compare directly.
QString texto(const base::Variante& v) { return v.esNulo() ? QStringLiteral("NULL") : v.aTexto(); }

}  // namespace

BaseDePrueba::BaseDePrueba() {
    EXPECT_TRUE(dir_.isValid());
    sqlCrudo(kEsquema);
}

// Database =empresa selects the empresa.db file that archivo() names inside the folder given after
// sqlite:. The Pwd value is what the connection tests look for in texts that must not contain it.
QString BaseDePrueba::cadena() const {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =empresa;UId=sa;Pwd=Secreto99;").arg(carpeta());
}

void BaseDePrueba::sqlCrudo(const char* sql) const { ejecutarCrudo(archivo(), sql, nullptr); }

QStringList BaseDePrueba::filasCrudas(const char* sql) const {
    QStringList r;
    ejecutarCrudo(archivo(), sql, &r);
    return r;
}

// The client cursor location is set before Open so the opened connection already uses it.
ado::Connection BaseDePrueba::abrir() const {
    ado::Connection cn;
    cn.setCursorLocation(ado::adUseClient);
    cn.Open(cadena());
    return cn;
}

// With no column names every field is read in its own order; otherwise only the named ones are
// read, in the order given. The recordset is left at EOF, so a second call on it returns nothing.
QStringList filas(ado::Recordset& rs, const QStringList& columnas) {
    QStringList r;
    const ado::Fields campos = rs.Fields();
    while (!rs.adoEOF()) {
        QStringList valores;
        if (columnas.isEmpty()) {
            for (int i = 0; i < campos.Count(); ++i) valores << texto(campos[i].Value());
        } else {
            for (const QString& c : columnas) valores << texto(campos[c].Value());
        }
        r << valores.join(u'|');
        rs.MoveNext();
    }
    return r;
}

QStringList consultar(ado::Connection& cn, const QString& sql, const QStringList& columnas) {
    ado::Recordset rs;
    // A forward-only, read-only cursor is enough because filas only moves forward once.
    rs.Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified);
    return filas(rs, columnas);
}

// Only base::ErrorEjecucion is caught; any other exception leaves this function, and a call that
// throws nothing yields 0.
int numeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::ErrorEjecucion& e) {
        return e.numero();
    }
    return 0;
}

}  // namespace prueba
