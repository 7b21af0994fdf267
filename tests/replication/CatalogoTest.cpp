// The table catalogue and the group settings: keys of every rule and explicit table,
// which tables go to the group, a table's columns, and how the target is opened.
#include "NombreCaso.h"
#include "EntornoReplicacion.h"

#include "data/DB_Dll.h"
#include "replication/ModGruposEmp.h"

using ModGruposEmp::Claves;
using ModGruposEmp::ClavesTabla;

namespace {

// One expectation: a table name and its key columns, in the order ClavesTabla must return them.
struct CasoClaves {
    const char* tabla;
    QStringList claves;
};

// Fills the leading slots of a Claves with the names in order and leaves the remaining slots at
// their default, so an empty list is compared against a Claves with nothing set.
Claves completas(const QStringList& nombres) {
    Claves k;
    for (int i = 0; i < nombres.size(); ++i) k[static_cast<std::size_t>(i)] = nombres[i];
    return k;
}

// Cases are grouped as the section comments describe, and each expects exactly its listed names.
// Names are written in mixed case on purpose: e.g. "v_ta_bancos" must give "IDbanco", and
// "@admin_V_TA_Tecnicos" must give the same key as "V_TA_Tecnicos".
const CasoClaves kCasos[] = {
    // Explicit tables tested first.
    {"V_TA_CategoriaArticulo", {"IdCategoria"}},
    {"s_ta_equiv", {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
    {"AC_VENTASDIARIA", {"UNEGOCIO", "FECHA", "IDARTICULO"}},
    {"AC_VENTASMES", {"UNEGOCIO", "FECHA", "IDARTICULO"}},
    {"ta_cai", {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}},
    {"V_TA_Cpte", {"CODIGO", "TALONARIO"}},
    {"V_TA_PERCEPCION", {"IDPERCEPCION"}},
    {"V_TA_RETENCIONES", {"IDRETENCION"}},
    {"V_ta_PoliticaPrecios", {"codigo"}},
    {"V_TA_TarifaFlete", {"IdTarifaFlete"}},
    {"V_TA_UnidadNegocio", {"Codigo"}},
    {"V_TA_FAMILIAS", {"IdFamilia"}},
    {"V_TA_FAMILIAS_USUARIOS", {"GrupoUser", "IdFamilia"}},
    // "ID" + the name after V_TA_, one final S dropped, three exceptions.
    {"V_TA_Cajas", {"IDCajas"}},
    {"V_TA_Bancos", {"IDBanco"}},
    {"V_TA_MotivoVta", {"IDMotivoVta"}},
    {"V_TA_MotivoCpra", {"IDMotivoCpra"}},
    {"V_TA_Deposito", {"IDDeposito"}},
    {"V_TA_Tecnicos", {"IDTecnico"}},
    {"V_TA_Tareas", {"IDTarea"}},
    {"V_TA_Unidad", {"IDUnidad"}},
    {"V_TA_TipoArticulo", {"IDTIPO"}},
    {"V_TA_Rubros", {"IDRubro"}},
    {"V_TA_MotivoStock", {"IDMotivoStock"}},
    {"V_TA_CPRA_VTA", {"IDCOND_CPRA_VTA"}},
    {"V_TA_CATEGORIA", {"IDCATEGORIA"}},
    {"V_TA_DESTINO", {"IDDESTINO"}},
    {"V_TA_ORIGEN", {"IDORIGEN"}},
    // "ID" + the name from its sixth character.
    {"P_TA_NIVELESTUDIO", {"IDNIVELESTUDIO"}},
    {"P_TA_CONOCIMIENTOS", {"IDCONOCIMIENTO"}},
    {"P_TA_Categorizacion", {"IDCategorizacion"}},
    {"P_TA_CentroMedico", {"IDCentroMedico"}},
    {"P_TA_FormasDePago", {"IDFormasDePago"}},
    {"P_MA_Empresas", {"IDEmpresa"}},
    {"P_TA_ZONARESIDENCIA", {"IDZONARESIDENCIA"}},
    {"P_TA_ObraSocial", {"IDObraSocial"}},
    {"P_TA_MotivoEgreso", {"IDMotivoEgreso"}},
    {"P_TA_Grupos", {"IDGrupo"}},
    {"P_TA_EstadoBusqueda", {"IDEstadoBusqueda"}},
    {"P_TA_Areas", {"IDAreas"}},
    {"P_TA_IDIOMAS", {"IDIDIOMA"}},
    {"P_TA_TITULOs", {"IDTITULO"}},
    {"P_TA_ESTADOPOSTULANTE", {"IDESTADOPOSTULANTE"}},
    {"P_TA_Parentesco", {"IDParentesco"}},
    {"P_TA_EstadoCivil", {"IDEstadoCivil"}},
    {"P_SINDICATOS", {"IdSindicato"}},
    {"P_TA_Funciones", {"IDFunciones"}},
    {"TA_Categoria", {"IDCategoria"}},
    {"TA_Deposito", {"IDDeposito"}},
    {"TA_MotivoStock", {"IDMotivoStock"}},
    {"TA_TipoArticulo", {"IDTIPO"}},
    {"TA_Rubros", {"IDRubro"}},
    {"P_MA_Clientes", {"IDCLIENTE"}},
    {"TA_Cpte", {"CODIGO", "DESCRIPCION"}},
    {"V_MA_ARTICULOS", {"IDARTICULO"}},
    {"MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION"}},
    // Explicit masters and movements, before the prefix rules.
    {"MA_MODELOS", {"TIPO_REG", "NOMBRE", "SECUENCIA"}},
    {"MA_CHOFERES", {"CODIGO", "NOMBRES"}},
    {"MA_DESTINATARIOS", {"CODIGO", "NOMBRE"}},
    {"MA_VEHICULOS", {"PATENTE", "MODELO"}},
    {"MA_CONTACTOS", {"NOMBRE_Y_APELLIDO"}},
    {"MV_EJERCICIOS", {"PERIODO"}},
    {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
    {"MV_APLICACION", {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN"}},
    {"MV_ASIENTOS", {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
    {"TA_REPORTES", {"NOMBRE"}},
    // TA_: CODIGO unless listed.
    {"TA_MONEDAS", {"CODIGO"}},
    {"ta_estados", {"CODIGO"}},
    {"ta_configuracion", {"Clave"}},
    {"ta_cotizacion", {"FECHA_HORA"}},
    {"ta_config_form", {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
    {"TA_CONFIG_IMP_CPTE", {"tc", "letra", "usuario"}},
    {"TA_LOGOS", {"IDLOGO"}},
    {"Ta_Parfisca", {"CFI_IVARI"}},
    {"ta_menu", {"Menu", "Clave"}},
    {"TA_RANGOS_DATOS_ADIC", {"DESCRIPCION"}},
    {"TA_TAREAS", {"USUARIO", "SISTEMA", "TAREA"}},
    {"TA_VISTAS", {"Nombre", "Campo", "TipoVista"}},
    // MA_ by the first six characters.
    {"MA_PROVEEDORES", {"Codigo", "Razon_Social"}},
    {"MA_VENDEDORES", {"Codigo", "Razon_Social"}},
    {"MA_TRANSPORTES", {"Codigo", "Razon_Social"}},
    {"MA_AGENTES", {"Codigo", "Razon_Social"}},
    {"MA_CLIENTES", {"Codigo", "Codigo_sucursal"}},
    {"MA_CONCEPTOS", {"id"}},
    {"MA_CUENTAS_USUARIOS", {"GrupoUser", "Cuenta"}},
    {"MA_CUENTAS", {"codigo"}},
    {"MA_CUENTASCCOSTO_UNEG", {"codigo", "UNEGOCIO"}},
    {"MA_CUENTASCCOSTO", {"CODIGO", "CCOSTO"}},
    {"MA_CUENTASSUC", {"CODIGO", "SUCURSAL"}},
    {"MA_CUENTASADIC", {"CODIGO"}},
    {"MA_ESTADOS", {"ID"}},
    {"MA_SUBDIARIOSCOMPROBANTES", {"SUBDIARIO", "TC"}},
    {"MA_CALENDARIO", {"FECHA"}},
    {"MA_CASH_CONTROL", {"ID"}},
    {"MA_CASH-DETALLE", {"ID"}},
    {"MA_CASH_PROYECTADO", {"ID"}},
    {"MA_CASH_CTAS_PRINCIPALES", {"ID"}},
    {"MA_CASH-GRUPO", {"CODIGO_CASH"}},
    {"MA_BIENES", {"Codigo"}},
    // Bracketed masters and movements.
    {"[MA_CAJEROS]", {"Codigo", "nombre"}},
    {"[MA_OTROS]", {}},
    {"MV_PROYECTOS", {"ID", "ASUNTO"}},
    {"MV_AGENDA", {"ID"}},
    {"MV_CONTROL_AS_RES", {}},
    // Explicit tables of any other name.
    {"v_ta_input_compras", {"IdMotivoCpra", "CondIva"}},
    {"v_ta_input_ventas", {"IdMotivoVta", "CondIva"}},
    {"v_ta_colores", {"Color"}},
    {"v_ta_ctrl_chequeras", {"idbanco", "Serie", "Talonario"}},
    {"v_ta_cuentascomision", {"id"}},
    {"v_ta_interfaces", {"nombre"}},
    {"V_TA_Interfaces_Detalle", {"INTERFACE", "NOMBRE_CAMPO"}},
    {"V_TA_Interfaces_asignacionCampos", {"INTERFACE", "CAMPO_ORIGEN", "CAMPO_TABLA", "TABLA_ORIGEN", "CAMPO"}},
    {"V_TA_Interfaces_EquiSueldo", {"TIPO", "SECUENCIA"}},
    {"V_TA_Interfaces_Equivalencia", {"INTERFACE", "CAMPO_ORIGEN", "CAMPO"}},
    {"V_TA_INTERFACES_FILTROS", {"NOMBRE_INTERFACE", "CAMPO"}},
    {"v_ta_vendedores", {"idvendedor"}},
    {"v_ta_vendedorescm", {"idvendedor"}},
    {"P_MA_FAMILIAR", {"IDEMPRESA", "LEGAJO", "APELLIDO", "NOMBRE"}},
    {"P_MA_LEGAJOS", {"IDEMPRESA", "LEGAJO"}},
    {"V_MA_INSUMOS", {"IDARTICULO", "IDARTICULOINSUMO"}},
    {"V_MA_PRECIOS", {"IDLISTA", "TipoLista", "IDARTICULO"}},
    {"V_MA_PRECIOSCAB", {"IDLISTA", "TIPOLISTA"}},
    {"V_MV_CPTE", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"}},
    {"V_MV_CPTE_OBSERV", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA"}},
    {"V_MV_CPTEACCIONES", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA"}},
    {"V_MV_CPTEDOC", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "DOCUMENTO"}},
    {"V_MV_CPTEENCOMISION", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "IMPORTE"}},
    {"V_MV_CPTEINSUMOS", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDARTICULO", "SECUENCIA"}},
    {"V_MV_CPTETAREAS", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDTAREA", "SECUENCIA"}},
    {"V_MV_CPTETERCEROS", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DETALLE"}},
    {"C_MV_CPTE", {"TC", "IDCOMPROBANTE", "CUENTA"}},
    {"C_MV_CPTE_OBSERV", {"TC", "IDCOMPROBANTE", "CUENTA", "TIPO_OBS"}},
    {"C_MV_CPTEINSUMOS", {"TC", "IDCOMPROBANTE", "CUENTA", "IDARTICULO", "CANTIDAD"}},
    {"C_MV_CPTETAREAS", {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"}},
    {"P_MV_CTROLHORARIOS", {"IDEMPRESA", "LEGAJO", "FECHAOPERATIVA"}},
    {"V_MV_COMANDA", {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"}},
    {"V_MV_PRECIOSHIS", {"FECHAHORA", "IDARTICULO", "USUARIO"}},
    {"V_MV_STOCK", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO"}},
    // Unknown names, letter case and the admin marker.
    {"XYZ", {}},
    {"VT_CLIENTES", {}},
    {"v_ta_bancos", {"IDbanco"}},
    {"@ADMIN_MA_CUENTAS", {"codigo"}},
    {"@admin_V_TA_Tecnicos", {"IDTecnico"}},
};

}  // namespace

// EXPECT rather than ASSERT, so every case is checked in one run; the streamed table name
// identifies which case failed.
TEST(ClavesTabla, EveryRuleAndExplicitTable) {
    for (const CasoClaves& c : kCasos) {
        EXPECT_EQ(ClavesTabla(QLatin1String(c.tabla)), completas(c.claves)) << c.tabla;
    }
}

// deshabilitado is written to GRP_Deshabilitado, and tablas to the ValorAux of GRP_Tablas; enGrupo
// is what TablaEnGrupo must answer for tabla.
struct CasoGrupo {
    const char* deshabilitado;  // nullptr: key missing
    const char* tablas;
    const char* tabla;
    bool enGrupo;
};

class TablaEnGrupo : public EntornoReplicacion, public ::testing::WithParamInterface<CasoGrupo> {};

TEST_P(TablaEnGrupo, FollowsTheGroupSettings) {
    const CasoGrupo& c = GetParam();
    // SetUp already wrote GRP_Deshabilitado as "0", so the missing-key case needs that row
    // deleted, not just left unwritten.
    if (c.deshabilitado) {
        configurar(QStringLiteral("GRP_Deshabilitado"), QLatin1String(c.deshabilitado));
    } else {
        empresa().ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Deshabilitado'"));
    }
    // VALOR is set to "|NADA|" while the list goes in ValorAux, so the true cases prove the group
    // list is read from ValorAux.
    configurar(QStringLiteral("GRP_Tablas"), QStringLiteral("|NADA|"), QLatin1String(c.tablas));
    EXPECT_EQ(ModGruposEmp::TablaEnGrupo(QLatin1String(c.tabla)), c.enGrupo);
}

// These cases pin the matching rules. The admin marker is stripped, and "CUENTAS" does not match
// by substring. Case is ignored, and a name without its closing "|" ("|MA_CUENTAS") does not
// match. Only the exact value "0" enables the group: "", "1", "00" and a missing key all disable
// it.
INSTANTIATE_TEST_SUITE_P(
    Casos, TablaEnGrupo,
    ::testing::Values(CasoGrupo{"0", "MA_CUENTAS|VT_CLIENTES|", "@ADMIN_MA_CUENTAS", true},
                      CasoGrupo{"0", "MA_CUENTAS|VT_CLIENTES|", "VT_CLIENTES", true},
                      CasoGrupo{"0", "MA_CUENTAS|VT_CLIENTES|", "CUENTAS", false},
                      CasoGrupo{"0", "|MA_CUENTAS|", "ma_cuentas", true},
                      CasoGrupo{"0", "|MA_CUENTAS", "MA_CUENTAS", false},
                      CasoGrupo{"0", "", "MA_CUENTAS", false},
                      CasoGrupo{"", "|MA_CUENTAS|", "MA_CUENTAS", false},
                      CasoGrupo{"1", "|MA_CUENTAS|", "MA_CUENTAS", false},
                      CasoGrupo{"00", "|MA_CUENTAS|", "MA_CUENTAS", false},
                      CasoGrupo{nullptr, "|MA_CUENTAS|", "MA_CUENTAS", false}),
    [](const auto& i) { return pruebas::nombreCaso(i.param.tabla, i.index); });

// Wraps CamposTabla on the shared connection opened in SetUp; excluir.value(i) yields an empty
// QString past the list's end, so fewer than four names leave the other exclusions empty.
class CamposTabla : public EntornoReplicacion {
protected:
    // tipos is an output parameter that receives the comma-joined column types alongside the
    // returned names.
    QString campos(const QString& tabla, const QStringList& excluir, bool corchetes, QString& tipos) {
        return ModGruposEmp::CamposTabla(tabla, data::DB_Dll::compartido(), excluir.value(0), excluir.value(1),
                                         excluir.value(2), excluir.value(3), corchetes, tipos);
    }
};

TEST_F(CamposTabla, ListsColumnsInSchemaOrderWithTheirTypes) {
    empresa().ejecutar(QStringLiteral(
        "CREATE TABLE TA_PRUEBA (ID integer PRIMARY KEY, CODIGO varchar(10), IMPORTE money, ACTIVO bit, ALTA datetime)"));
    // tipos starts non-empty to show the call overwrites it instead of appending.
    QString tipos = QStringLiteral("viejo");

    // Names come in declaration order, comma-joined without spaces, and tipos gets one entry per
    // column; the money and bit columns are expected to give "6" and "11".
    EXPECT_EQ(campos(QStringLiteral("TA_PRUEBA"), {}, false, tipos), "ID,CODIGO,IMPORTE,ACTIVO,ALTA");
    EXPECT_EQ(tipos.split(u',').size(), 5);
    EXPECT_EQ(tipos.split(u',').mid(2, 2), (QStringList{"6", "11"}));

    // Exclusions match column names regardless of case, names matching no column ("X", "Y") are
    // ignored, and corchetes wraps each remaining name in brackets; tipos shrinks to the three
    // columns left.
    EXPECT_EQ(campos(QStringLiteral("ta_prueba"), {"id", "Importe", "X", "Y"}, true, tipos), "[CODIGO],[ACTIVO],[ALTA]");
    EXPECT_EQ(tipos.split(u',').size(), 3);
}

// A table that does not exist gives an empty list, clears tipos and shows no message.
TEST_F(CamposTabla, UnknownTableGivesNothing) {
    QString tipos = QStringLiteral("viejo");
    EXPECT_EQ(campos(QStringLiteral("NO_EXISTE"), {}, true, tipos), "");
    EXPECT_EQ(tipos, "");
    EXPECT_TRUE(ui_.mensajes().empty());
}

// nombre only names the generated test; the other fields are inputs to ConectarDestino and the
// configuration, plus the login the target must end up with.
struct CasoLogin {
    const char* nombre;
    const char* usuario;       // given to ConectarDestino
    const char* clave;
    const char* grpUser;       // configuration
    const char* grpPassword;   // nullptr: key missing
    const char* usuarioEsperado;
    const char* claveEsperada;
};

class ConectarDestino : public EntornoReplicacion, public ::testing::WithParamInterface<CasoLogin> {};

// The server and database are left empty, so they come from GRP_Server and GRP_Base as written in
// SetUp.
TEST_P(ConectarDestino, OpensTheTargetWithTheConfiguredLogin) {
    const CasoLogin& c = GetParam();
    configurar(QStringLiteral("GRP_User"), QLatin1String(c.grpUser));
    if (c.grpPassword) configurar(QStringLiteral("GRP_Password"), QLatin1String(c.grpPassword));

    // Empty server and database take the group's.
    ModGruposEmp::ConectarDestino({}, {}, QLatin1String(c.usuario), QLatin1String(c.clave));

    // DBDestino returns the target connection by reference, so its fields show what
    // ConectarDestino set.
    data::DB_Dll& d = ModGruposEmp::DBDestino();
    EXPECT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.gServidor, servidor());
    EXPECT_EQ(d.gDBName, "EMPRESA_GRUPO");
    EXPECT_EQ(d.gUsuario, QLatin1String(c.usuarioEsperado));
    EXPECT_EQ(d.gUserPassWord, QLatin1String(c.claveEsperada));
}

// A given user and password win over the configured ones; an empty user takes GRP_User and
// GRP_Password, and a missing password key gives an empty password. With GRP_User empty, both user
// and password fall back to the database name, even when GRP_Password is set.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConectarDestino,
    ::testing::Values(CasoLogin{"UsuarioDado", "pv01", "clave-pv", "grp", "clave-grp", "pv01", "clave-pv"},
                      CasoLogin{"UsuarioDelGrupo", "", "", "grp", "clave-grp", "grp", "clave-grp"},
                      CasoLogin{"GrupoSinClave", "", "", "grp", nullptr, "grp", ""},
                      CasoLogin{"NadaConfigurado", "", "", "", "clave-grp", "EMPRESA_GRUPO", "EMPRESA_GRUPO"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConectarDestino, ServerPortIsDroppedAndAFailedOpenLeavesTheFlagDown) {
    const QString clave = QStringLiteral("Pw-Secreta-9");
    ui_.responder(7);  // the connection error asks whether to try again: no

    // The ":1433" suffix must be cut from the server name, and no such server exists, so the open
    // fails after the question is declined.
    ModGruposEmp::ConectarDestino(QStringLiteral("srvgrupo:1433"), QStringLiteral("EMPRESA_GRUPO"), QStringLiteral("grp"),
                                  clave);

    data::DB_Dll& d = ModGruposEmp::DBDestino();
    EXPECT_EQ(d.gServidor, "srvgrupo");
    EXPECT_FALSE(d.gOpenFlag);
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    // Exactly one message is shown, and the password passed in must not appear in its text.
    EXPECT_FALSE(ui_.mensajes()[0].texto.contains(clave));
}
