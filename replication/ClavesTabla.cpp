// The key catalogue of the replicated tables: fixed tables first, then naming rules.
#include "replication/ModGruposEmp.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace ModGruposEmp {

namespace {

using Lista = std::initializer_list<const char*>;
// A table name and its key columns, in the order they are returned.
struct Entrada {
    const char* tabla;
    Lista claves;
};

// Comparisons ignore case, so "ma_cuentas" matches "MA_CUENTAS".
bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool empieza(const QString& a, const char* prefijo) { return a.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive); }

bool unaDe(const QString& nombre, Lista tablas) {
    for (const char* t : tablas)
        if (igual(nombre, t)) return true;
    return false;
}

// The names fill consecutive slots of Claves from index 0; the slots not named keep their default
// value.
Claves desde(Lista nombres) {
    Claves k;
    std::size_t i = 0;
    for (const char* n : nombres) k[i++] = QString::fromLatin1(n);
    return k;
}

Claves unaClave(const QString& nombre) {
    Claves k;
    k[0] = nombre;
    return k;
}

// The first entry whose name matches wins; nullopt tells ClavesTabla to go on to its next rule.
std::optional<Claves> buscar(const QString& nombre, std::initializer_list<Entrada> tabla) {
    for (const Entrada& e : tabla)
        if (igual(nombre, e.tabla)) return desde(e.claves);
    return std::nullopt;
}

// One final "S" or "s" removed.
QString sinS(QString t) {
    // Only one letter is removed: "Rubros" gives "Rubro".
    if (t.endsWith(u'S') || t.endsWith(u's')) t.chop(1);
    return t;
}

// The text after the first occurrence of the prefix.
QString trasPrefijo(const QString& nombre, const char* prefijo) {
    // For "V_TA_Rubros" and "V_TA_" the prefix is found at 0 and mid(5) gives "Rubros".
    const qsizetype p = nombre.indexOf(QLatin1String(prefijo), 0, Qt::CaseInsensitive);
    return nombre.mid(p + static_cast<qsizetype>(qstrlen(prefijo)));
}

// Rule 1.
std::optional<Claves> explicitasIniciales(const QString& n) {
    // Rule 1 runs before any naming rule, so these tables keep their listed keys even where a
    // prefix would have derived others.
    return buscar(n, {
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
    });
}

// Rules 2 to 9: "ID" names derived from the table name.
std::optional<Claves> derivadas(const QString& n) {
    // Three names get their key spelled out. For the rest, "V_TA_Rubros" gives "Rubros", then
    // "Rubro", then "IDRubro", and "V_TA_Unidad", which has no final S, gives "IDUnidad".
    if (unaDe(n, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
                  "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock",
                  "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        if (igual(n, "V_TA_CPRA_VTA")) return unaClave(QStringLiteral("IDCOND_CPRA_VTA"));
        if (igual(n, "V_TA_TipoArticulo")) return unaClave(QStringLiteral("IDTIPO"));
        if (igual(n, "V_TA_Cajas")) return unaClave(QStringLiteral("IDCajas"));
        return unaClave(QStringLiteral("ID") + sinS(trasPrefijo(n, "V_TA_")));
    }
    if (unaDe(n, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                  "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                  "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                  "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // mid(5) drops the five-character "P_TA_" or "P_MA_": "P_TA_Grupos" gives "IDGrupo" and
        // "P_MA_Empresas" gives "IDEmpresa", while "P_TA_Areas" keeps its S as "IDAreas".
        const QString resto = n.mid(5);
        return unaClave(QStringLiteral("ID") + (igual(n, "P_TA_Areas") ? resto : sinS(resto)));
    }
    if (igual(n, "P_SINDICATOS")) return unaClave(QStringLiteral("IdSindicato"));
    // Here the plural is kept: "IDFunciones".
    if (igual(n, "P_TA_Funciones")) return unaClave(QStringLiteral("ID") + n.mid(5));
    if (unaDe(n, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        if (igual(n, "TA_TipoArticulo")) return unaClave(QStringLiteral("IDTIPO"));
        // "TA_Rubros" gives "IDRubro"; these names are caught here, before the TA_ default of rule
        // 11 could give them CODIGO.
        return unaClave(QStringLiteral("ID") + sinS(trasPrefijo(n, "TA_")));
    }
    if (igual(n, "P_MA_Clientes")) return unaClave(QStringLiteral("IDCLIENTE"));
    if (igual(n, "TA_Cpte")) return desde({"CODIGO", "DESCRIPCION"});
    if (igual(n, "V_MA_ARTICULOS")) return unaClave(QStringLiteral("ID") + sinS(trasPrefijo(n, "V_MA_")));
    if (igual(n, "MA_ARTICULOS")) {
        // "MA_ARTICULOS" gives "IDARTICULO" as first key and "DESCRIPCION" as second.
        Claves k = unaClave(QStringLiteral("ID") + sinS(trasPrefijo(n, "MA_")));
        k[1] = QStringLiteral("DESCRIPCION");
        return k;
    }
    return std::nullopt;
}

// Rule 10.
std::optional<Claves> explicitasMaestros(const QString& n) {
    // Rule 10 runs before the prefix rules, so names such as TA_USUARIOS, MA_MODELOS or
    // MV_ASIENTOS get these keys and not the TA_, MA_ or MV_ defaults.
    return buscar(n, {
        {"MA_MODELOS", {"TIPO_REG", "NOMBRE", "SECUENCIA"}},
        {"MA_CHOFERES", {"CODIGO", "NOMBRES"}},
        {"MA_DESTINATARIOS", {"CODIGO", "NOMBRE"}},
        {"MA_VEHICULOS", {"PATENTE", "MODELO"}},
        {"MA_CONTACTOS", {"NOMBRE_Y_APELLIDO"}},
        {"MV_EJERCICIOS", {"PERIODO"}},
        {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
        {"MV_APLICACION", {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN"}},
        {"MV_ASIENTOS", {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]",
                         "MES_OPERATIVO"}},
        {"TA_REPORTES", {"NOMBRE"}},
    });
}

// Rule 11: auxiliary tables.
Claves tablasAuxiliares(const QString& n) {
    // Reached only for names starting with "TA_" in any case that no earlier rule matched; a name
    // not listed here gets CODIGO.
    if (auto k = buscar(n, {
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
        }))
        return *k;
    return desde({"CODIGO"});
}

// Rule 12: masters, by their first six characters.
Claves maestros(const QString& n) {
    // left(6) of a shorter name is the whole name. "MA_PROVEEDORES" gives "MA_PRO", so its keys
    // are Codigo and Razon_Social.
    const QString seis = n.left(6);
    if (unaDe(seis, {"MA_PRO", "MA_VEN", "MA_TRA", "MA_AGE"})) return desde({"Codigo", "Razon_Social"});
    if (igual(seis, "MA_CLI")) return desde({"Codigo", "Codigo_sucursal"});
    // MA_CONTACTOS is matched by rule 10 first, so only other names beginning "MA_CON" in any case
    // get id here.
    if (igual(seis, "Ma_con")) return desde({"id"});
    if (igual(seis, "ma_cue")) {
        // The match is exact, not by prefix, which is why MA_CUENTASCCOSTO_UNEG has its own entry;
        // any other name beginning "MA_CUE" gets CODIGO.
        if (auto k = buscar(n, {
                {"MA_CUENTAS_USUARIOS", {"GrupoUser", "Cuenta"}},
                {"MA_CUENTAS", {"codigo"}},
                {"MA_CUENTASCCOSTO_UNEG", {"codigo", "UNEGOCIO"}},
                {"MA_CUENTASCCOSTO", {"CODIGO", "CCOSTO"}},
                {"MA_CUENTASSUC", {"CODIGO", "SUCURSAL"}},
            }))
            return *k;
        return desde({"CODIGO"});
    }
    if (igual(seis, "ma_est")) return desde({"ID"});
    // The remaining MA_ names: an exact entry here, otherwise Codigo.
    if (auto k = buscar(n, {
            {"MA_SUBDIARIOSCOMPROBANTES", {"SUBDIARIO", "TC"}},
            {"MA_CALENDARIO", {"FECHA"}},
            {"MA_CASH_CONTROL", {"ID"}},
            {"MA_CASH-DETALLE", {"ID"}},
            {"MA_CASH_PROYECTADO", {"ID"}},
            {"MA_CASH_CTAS_PRINCIPALES", {"ID"}},
            {"MA_CASH-GRUPO", {"CODIGO_CASH"}},
        }))
        return *k;
    return desde({"Codigo"});
}

// Rule 15.
Claves explicitasFinales(const QString& n) {
    if (auto k = buscar(n, {
            {"v_ta_input_compras", {"IdMotivoCpra", "CondIva"}},
            {"v_ta_input_ventas", {"IdMotivoVta", "CondIva"}},
            {"ta_estados", {"Codigo"}},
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
        }))
        return *k;
    // A name no rule knows gets an empty Claves.
    return {};
}

}  // namespace

Claves ClavesTabla(const QString& Tabla) {
    // "@ADMIN_" is removed wherever it appears, in any case, so "@ADMIN_MA_CUENTAS" is looked up
    // as "MA_CUENTAS". The rules then run in a fixed order and the first match wins, so moving a
    // rule changes which keys a table gets.
    const QString n = QString(Tabla).remove(QLatin1String("@ADMIN_"), Qt::CaseInsensitive);
    if (auto k = explicitasIniciales(n)) return *k;
    if (auto k = derivadas(n)) return *k;
    if (auto k = explicitasMaestros(n)) return *k;
    if (empieza(n, "TA_")) return tablasAuxiliares(n);
    if (empieza(n, "MA_")) return maestros(n);
    // A bracketed name starting "[MA_CA" gets Codigo and nombre; any other "[MA" name gets no
    // keys.
    if (empieza(n, "[MA")) return empieza(n, "[MA_CA") ? desde({"Codigo", "nombre"}) : Claves{};
    if (empieza(n, "MV_")) {
        // "MV_PRO" names get ID and ASUNTO, "MV_AGE" names ID; every other MV_ name not matched in
        // rule 10 gets no keys.
        if (empieza(n, "MV_PRO")) return desde({"ID", "ASUNTO"});
        if (empieza(n, "MV_AGE")) return desde({"ID"});
        return {};
    }
    // Only names without the TA_, MA_, [MA or MV_ prefixes get this far.
    return explicitasFinales(n);
}

}  // namespace ModGruposEmp
