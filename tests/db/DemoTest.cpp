// The demo company's data: a coherent chart of accounts, a parameter record
// the screen accepts, balanced journal entries, users with rights to this
// program, points of sale and the configuration keys the module reads.
#include "BaseDemo.h"

#include <QRegularExpression>

namespace {

using DatosDemo = BaseDemo;

// Level-1 codes are compared as text, so '5' is included and '6' is left out. The five roots must
// be headings with these names, in code order.
TEST_F(DatosDemo, PlanDeCuentasConTitulosImputablesYBajas) {
    const auto raices = db().filas(QStringLiteral(
        "SELECT Codigo, Descripcion, TITULO FROM MA_CUENTAS WHERE Nivel = 1 AND Codigo <= '5' ORDER BY Codigo"));
    const QList<QStringList> esperadas = {{"1", "ACTIVO", "1"}, {"2", "PASIVO", "1"}, {"3", "PATRIMONIO NETO", "1"},
                                          {"4", "INGRESOS", "1"}, {"5", "EGRESOS", "1"}};
    EXPECT_EQ(raices, esperadas);

    // The chart needs at least 200 active postable accounts and at least 3 retired ones.
    EXPECT_GE(db().entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE TITULO = 0 AND DADA_DE_BAJA = 0")), 200);
    EXPECT_GE(db().entero(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE DADA_DE_BAJA = 1")), 3);

    // Every account hangs from an existing heading.
    const auto huerfanas = db().filas(QStringLiteral(
        "SELECT c.Codigo FROM MA_CUENTAS c WHERE c.Nivel > 1 AND NOT EXISTS ("
        " SELECT 1 FROM MA_CUENTAS p WHERE p.TITULO = 1"
        " AND c.Codigo = p.Codigo || '.' || SUBSTR(c.Codigo, LENGTH(p.Codigo) + 2)"
        " AND INSTR(SUBSTR(c.Codigo, LENGTH(p.Codigo) + 2), '.') = 0)"));
    EXPECT_TRUE(huerfanas.isEmpty()) << huerfanas.first().first().toStdString();

    // Headings take no postings, so they carry no alternative code.
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM MA_CUENTAS WHERE TITULO = 1 AND CodigoOpcional IS NOT NULL")), 0);
}

// An alternative code must lead to one account only and never be read as
// another account's main code, which the search tries first.
TEST_F(DatosDemo, CodigosAlternativosUnicosYSinChocarConCodigos) {
    // Every postable account needs a non-blank alternative code. No alternative code may be
    // shared. No alternative code may equal another account's main code, though it may equal its
    // own because of a.Codigo <> b.Codigo. For example, 110401 resolves to 1.1.04.01.
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM MA_CUENTAS WHERE TITULO = 0 AND IFNULL(CodigoOpcional, '') = ''")), 0);
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT CodigoOpcional FROM MA_CUENTAS WHERE CodigoOpcional IS NOT NULL"
                  " GROUP BY CodigoOpcional HAVING COUNT(*) > 1)")), 0);
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM MA_CUENTAS a JOIN MA_CUENTAS b"
                  " ON a.CodigoOpcional = b.Codigo AND a.Codigo <> b.Codigo")), 0);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE CodigoOpcional = '110401'")),
              QStringLiteral("1.1.04.01"));
}

// The screen validates every stored code, also for a non-administrator who
// reads the restricted view: each must be postable there.
TEST_F(DatosDemo, ParametrosUsanCuentasImputablesVisiblesParaTodos) {
    // There must be exactly one parameter row. Each of its columns holds an account code that must
    // be non-blank and appear once in SS_MA_CUENTAS, the view without confidential accounts, as
    // postable and active.
    ASSERT_EQ(db().entero(QStringLiteral("SELECT COUNT(*) FROM Ta_Parfisca")), 1);
    for (const QString& columna : db().columnas(QStringLiteral("Ta_Parfisca"))) {
        // Each column name is put into the SQL text, and the single row gives that column's code.
        const QString codigo = db().valor(QStringLiteral("SELECT %1 FROM Ta_Parfisca").arg(columna));
        EXPECT_FALSE(codigo.trimmed().isEmpty()) << columna.toStdString();
        EXPECT_EQ(db().entero(QStringLiteral("SELECT COUNT(*) FROM SS_MA_CUENTAS WHERE Codigo = '%1'"
                                             " AND TITULO = 0 AND DADA_DE_BAJA = 0").arg(codigo)), 1)
            << columna.toStdString() << " = " << codigo.toStdString();
    }
}

// Each parameter column's account description must start with its concept, since every pattern is
// anchored with ^. Different columns may share a concept, as the two discount pairs do. The match
// is case-sensitive.
TEST_F(DatosDemo, ParametrosApuntanACuentasDelConceptoCorrecto) {
    const QList<QPair<QString, QString>> casos = {
        {"CFI_IVARI", "^IVA Crédito Fiscal 21%"},  {"CFI_IVARI1", "^IVA Crédito Fiscal 10,5%"},
        {"CFI_IVARI2", "^IVA Crédito Fiscal 27%"}, {"DFI_IVARI", "^IVA Débito Fiscal"},
        {"C_CFI_PERCIVA", "^Percepciones de IVA"},  {"C_CFI_PERCIB", "^Percepciones de Ingresos Brutos"},
        {"C_CFI_PERCGAN", "^Percepciones de Impuesto a las Ganancias"},
        {"PG_RETIVA", "^Retenciones de IVA a depositar"}, {"PG_RETIB", "^Retenciones de Ingresos Brutos a depositar"},
        {"PG_RETGAN", "^Retenciones de Impuesto a las Ganancias a depositar"},
        {"CB_RETIVA", "^Retenciones de IVA sufridas"}, {"CB_RETIB", "^Retenciones de Ingresos Brutos sufridas"},
        {"CB_RETGAN", "^Retenciones de Impuesto a las Ganancias sufridas"},
        {"V_DFI_PERCIVA", "^Percepciones de IVA a depositar"},
        {"C_CFI_CTACPRA", "^Compras"}, {"V_DFI_CTAVTA", "^Ventas"},
        {"C_CFI_DESCUENTO", "^Descuentos obtenidos"}, {"PG_DESCUENTO", "^Descuentos obtenidos"},
        {"V_DFI_DESCUENTO", "^Descuentos otorgados"}, {"CB_DESCUENTO", "^Descuentos otorgados"},
        {"C_CFI_IMPINT", "^Impuestos internos"}, {"V_DFI_IMPINT", "^Impuestos internos"},
    };
    for (const auto& [columna, patron] : casos) {
        const QString descripcion = db().valor(QStringLiteral(
            "SELECT c.Descripcion FROM Ta_Parfisca p JOIN MA_CUENTAS c ON c.Codigo = p.%1").arg(columna));
        EXPECT_TRUE(QRegularExpression(patron).match(descripcion).hasMatch())
            << columna.toStdString() << ": " << descripcion.toStdString();
    }
}

// Entries are keyed by period, month, register and number, and balanced in whole cents after
// ROUND(Importe * 100). That way 0.10 plus 0.20 debit against 0.30 credit gives 10 + 20 - 30 = 0,
// even with floating-point residue. The second HAVING term counts lines whose side is neither D
// nor H, since summing a comparison counts the rows where it is true.
TEST_F(DatosDemo, AsientosBalanceanYUsanCuentasImputables) {
    const auto desbalanceados = db().filas(QStringLiteral(
        "SELECT PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO] FROM MV_ASIENTOS"
        " GROUP BY PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO]"
        " HAVING SUM(CASE [DEBE-HABER] WHEN 'D' THEN ROUND(Importe * 100) ELSE -ROUND(Importe * 100) END) <> 0"
        "     OR SUM([DEBE-HABER] NOT IN ('D', 'H')) > 0"));
    // The message, and so first(), is evaluated only when the check fails and the list has rows.
    EXPECT_TRUE(desbalanceados.isEmpty()) << desbalanceados.first().join('/').toStdString();
    // There must be at least 24 journal lines in all.
    EXPECT_GE(db().entero(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), 24);

    // The LEFT JOIN turns a line whose account does not exist into a NULL code, so missing,
    // heading and retired accounts are all counted.
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM MV_ASIENTOS a LEFT JOIN MA_CUENTAS c ON c.Codigo = a.CUENTA"
                  " WHERE c.Codigo IS NULL OR c.TITULO = 1 OR c.DADA_DE_BAJA = 1")), 0);

    // Each line dated inside its fiscal year and operating month.
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM MV_ASIENTOS a LEFT JOIN MV_EJERCICIOS e ON e.PERIODO = a.PERIODO"
                  " WHERE e.PERIODO IS NULL OR a.FECHA < e.[Fecha Desde] OR a.FECHA > e.[fecha hasta]"
                  " OR CAST(strftime('%m', a.FECHA) AS INTEGER) <> a.MES_OPERATIVO")), 0);

    // Voucher lines name a known voucher type, right-aligned as the suite looks it up.
    EXPECT_EQ(db().entero(QStringLiteral(
                  "SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC <> ''"
                  " AND TC NOT IN (SELECT CODIGO FROM TA_COMPROBANTES)")), 0);
    // The empty register sorts first, followed by the four named registers in text order.
    EXPECT_EQ(db().filas(QStringLiteral("SELECT DISTINCT TIPO_REG FROM MV_ASIENTOS ORDER BY 1")),
              (QList<QStringList>{{""}, {"CB"}, {"CO"}, {"PG"}, {"VE"}}));
}

// The configured period must be 2026. Only two fiscal years may exist: 2025 closed and 2026 open,
// with Cerrado read back as the text "1" or "0".
TEST_F(DatosDemo, EjercicioActualAbiertoYElAnteriorCerrado) {
    const QString periodo = db().valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"));
    EXPECT_EQ(periodo, QStringLiteral("2026"));
    EXPECT_EQ(db().filas(QStringLiteral("SELECT PERIODO, Cerrado FROM MV_EJERCICIOS ORDER BY PERIODO")),
              (QList<QStringList>{{"2025", "1"}, {"2026", "0"}}));
}

// The rights query of the access check, for each demo user.
TEST_F(DatosDemo, UsuariosYPermisosSobreEstePrograma) {
    // administrador is kept as text because valor returns the column as a string.
    struct Caso {
        QString usuario;
        QString administrador;
        bool tieneTarea;
    };
    // The three users cover an administrator with the task, a non-administrator with the task and
    // a user without it.
    const QList<Caso> casos = {{"ADMIN", "1", true}, {"OPERADOR", "0", true}, {"INVITADO", "0", false}};
    for (const auto& c : casos) {
        EXPECT_EQ(db().valor(QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE nombre = '%1'")
                                 .arg(c.usuario)), c.administrador) << c.usuario.toStdString();
        // Tasks join menu entries through TAREA = Clave, and LIKE matches any process whose text
        // contains ParametrosIVA.
        const auto tareas = db().filas(QStringLiteral(
            "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre "
            " FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
            " WHERE (TA_TAREAS.USUARIO = '%1') AND (TA_MENU.Proceso LIKE '%ParametrosIVA%')").arg(c.usuario));
        EXPECT_EQ(!tareas.isEmpty(), c.tieneTarea) << c.usuario.toStdString();
    }
}

// There must be at least two points of sale, with at least one connected and one not.
TEST_F(DatosDemo, PuntosDeVentaConCodigoAlineadoYSinClaves) {
    const auto puntos = db().filas(QStringLiteral("SELECT CODIGO, Server, Password, CONECTADO FROM V_TA_TPV"));
    ASSERT_GE(puntos.size(), 2);
    bool conectado = false, desconectado = false;
    for (const auto& p : puntos) {
        // Codes are padded to 20 characters on the left only: the trimmed code must equal the tail
        // of the field. For "PV01", mid(20 - 4) gives "PV01" back after 16 leading spaces. Each
        // server must contain a slash.
        EXPECT_EQ(p[0].size(), 20) << p[0].toStdString();
        EXPECT_EQ(p[0].trimmed(), p[0].mid(p[0].size() - p[0].trimmed().size()));
        EXPECT_FALSE(p[0].trimmed().isEmpty());
        EXPECT_TRUE(p[1].contains('/')) << p[1].toStdString();
        EXPECT_TRUE(p[2].isEmpty()) << "no password shipped in the demo";
        (p[3] == "1" ? conectado : desconectado) = true;
    }
    EXPECT_TRUE(conectado && desconectado);
}

// Each of the 20 keys must appear exactly once. "nombre" in lower case still finds the key,
// because text columns compare without regard to case.
TEST_F(DatosDemo, ConfiguracionConLasClavesQueSeLeen) {
    for (const QString clave :
         {"nombre", "ESCRIBE_SOLO_MAYUSCULAS", "SS_BloqueoActivo", "PERIODO", "SS_CONFIDENCIALIDAD", "FECHAOPERDESDE",
          "FECHAOPERHASTA", "CONDIVA", "NOM_PCLASE1", "TopConsArt", "MostrarStockenConsultas", "Stk_Nivel1",
          "Stk_Nivel4", "UsaConsultaLike", "GRP_Tipos", "GRP_Server", "GRP_Base", "GRP_User", "GRP_Deshabilitado",
          "GRP_Tablas"})
        EXPECT_EQ(db().entero(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave)), 1)
            << clave.toStdString();

    // Group replication ships switched off; its table list is ready for it.
    EXPECT_NE(db().valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Deshabilitado'")),
              QStringLiteral("0"));
    // The table list sits in ValorAux between vertical bars. Checking for both bars around the
    // name avoids matching only part of another table's name.
    EXPECT_TRUE(db().valor(QStringLiteral("SELECT ValorAux FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_Tablas'"))
                    .contains(QStringLiteral("|Ta_Parfisca|")));
}

}  // namespace
