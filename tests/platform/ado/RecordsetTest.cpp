// Client-side recordsets: navigation, fields, and writing rows back through them.
#include "BaseDePrueba.h"

#include <gtest/gtest.h>

using prueba::BaseDePrueba;
using prueba::numeroDeError;
namespace errores = base::errores;

namespace {

// Every test gets its own BaseDePrueba and a connection to it. base is declared before cn, so it
// is constructed first, which cn's initializer needs.
class RecordsetAbierto : public ::testing::Test {
protected:
    BaseDePrueba base;
    ado::Connection cn = base.abrir();

    // Opens with a dynamic cursor and, by default, an optimistic lock so the recordset can be
    // written. Tests that only read pass adLockReadOnly.
    ado::Recordset abrir(const char* sql, int bloqueo = ado::adLockOptimistic) {
        ado::Recordset rs;
        rs.Open(QString::fromUtf8(sql), cn, ado::adOpenDynamic, bloqueo, ado::adCmdUnspecified);
        return rs;
    }
};

// Field names match without regard to case. Past the last row, adoEOF is true, and both MoveNext
// and reading a field raise SinRegistroActual. MovePrevious from there returns to the last row.
// MovePrevious from the first row gives BOF without EOF.
TEST_F(RecordsetAbierto, RecorreLasFilasEnAmbosSentidos) {
    ado::Recordset rs = abrir("SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE '1.1.%' ORDER BY Codigo", ado::adLockReadOnly);
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.Fields()["codigo"].Value().aTexto(), QStringLiteral("1.1.01"));
    rs.MoveLast();
    EXPECT_EQ(rs.Fields()[0].Value().aTexto(), QStringLiteral("1.1.04"));
    rs.MoveNext();
    EXPECT_TRUE(rs.adoEOF());
    EXPECT_EQ(numeroDeError([&] { rs.MoveNext(); }), errores::SinRegistroActual);
    EXPECT_EQ(numeroDeError([&] { (void)rs.Fields()[0].Value(); }), errores::SinRegistroActual);
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields()[0].Value().aTexto(), QStringLiteral("1.1.04"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_FALSE(rs.adoEOF());
}

// With no rows, BOF and EOF hold at once and RecordCount is 0. MoveFirst raises nothing and leaves
// EOF set.
TEST_F(RecordsetAbierto, SinFilasBofYEofALaVez) {
    ado::Recordset rs = abrir("SELECT * FROM MA_CUENTAS WHERE Codigo = 'no hay'", ado::adLockReadOnly);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.adoEOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.MoveFirst();  // no error on an empty recordset
    EXPECT_TRUE(rs.adoEOF());
}

// A field keeps its alias as written (Nombre) and is still found by NOMBRE. An unknown name and
// index 2 of two fields both raise ElementoNoEncontrado.
TEST_F(RecordsetAbierto, CamposPorNombreSinMayusculasOIndiceYDesconocido3265) {
    ado::Recordset rs = abrir("SELECT Codigo, Descripcion AS Nombre FROM MA_CUENTAS WHERE Codigo = '1.1.01'", ado::adLockReadOnly);
    EXPECT_EQ(rs.Fields().Count(), 2);
    EXPECT_EQ(rs.Fields()["NOMBRE"].Name(), QStringLiteral("Nombre"));
    EXPECT_EQ(rs.Fields()[1].Value().aTexto(), QStringLiteral("Caja"));
    EXPECT_EQ(numeroDeError([&] { (void)rs.Fields()["Inexistente"]; }), errores::ElementoNoEncontrado);
    EXPECT_EQ(numeroDeError([&] { (void)rs.Fields()[2]; }), errores::ElementoNoEncontrado);
}

// GetRows indexes by field first, then by row. With rows for codes 3 and 12 in code order,
// datos[0][1] is the second row's CODIGO, 12, and datos[1][0] is the first row's description. It
// reads to the end and leaves EOF set.
TEST_F(RecordsetAbierto, GetRowsDevuelveCampoPorFilaYLlegaAlFinal) {
    ado::Recordset rs = abrir("SELECT CODIGO, Descripcion FROM MA_BIENES ORDER BY CODIGO", ado::adLockReadOnly);
    const auto datos = rs.GetRows();
    ASSERT_EQ(datos.size(), 2u);
    ASSERT_EQ(datos[0].size(), 2u);
    EXPECT_EQ(datos[0][1].aEntero(), 12);
    EXPECT_EQ(datos[1][0].aTexto(), QStringLiteral("Rodado"));
    EXPECT_TRUE(rs.adoEOF());
}

// AddNew works on an empty recordset, and the dd/mm/yy text is stored as 5 December 2024. After
// Update, the recordset shows the ID the table gave the row and the column default of Tarea. A
// second AddNew gets the next ID, and RecordCount counts both new rows.
TEST_F(RecordsetAbierto, AltaConIdentidadLeidaDespuesYValoresPorDefecto) {
    ado::Recordset rs = abrir("Select top 1 * from Control_Acceso");
    EXPECT_TRUE(rs.adoEOF());
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
    rs.Fields()["Maquina"] = QStringLiteral("PC-01");
    rs.Fields()["Usuario"] = QStringLiteral("juan");
    rs.Fields()["Ingreso"] = QStringLiteral("05/12/24 09:30");  // a log date text goes into a date column
    rs.Update();
    const std::int64_t id = rs.Fields()["ID"].Value().aEntero();
    EXPECT_GT(id, 0);
    EXPECT_EQ(rs.Fields()["Tarea"].Value().aTexto(), QStringLiteral("sin tarea"));
    EXPECT_EQ(base.filasCrudas("SELECT ID, Maquina, Ingreso FROM Control_Acceso"),
              QStringList{QStringLiteral("%1|PC-01|2024-12-05 09:30:00").arg(id)});
    rs.AddNew();
    rs.Fields()["Maquina"] = QStringLiteral("PC-02");
    rs.Update();
    EXPECT_EQ(rs.Fields()["ID"].Value().aEntero(), id + 1);
    EXPECT_EQ(rs.RecordCount(), 2);
}

// Delete removes the current row from the table but leaves the recordset on it. A second Delete
// therefore raises SinRegistroActual, while RecordCount already counts one row and MoveNext
// reaches the row left, 12.
TEST_F(RecordsetAbierto, BorraLaFilaActualYSigueEnElla) {
    ado::Recordset rs = abrir("SELECT * FROM MA_BIENES ORDER BY CODIGO");
    rs.MoveFirst();
    rs.Delete(ado::adAffectCurrent);
    EXPECT_EQ(base.filasCrudas("SELECT CODIGO FROM MA_BIENES"), QStringList{QStringLiteral("12")});
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(numeroDeError([&] { rs.Delete(); }), errores::SinRegistroActual);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields()["CODIGO"].Value().aEntero(), 12);
}

// Ta_Parfisca is emptied first so that the added row is its only row. The row can then be deleted
// through the same recordset.
TEST_F(RecordsetAbierto, TablaSinClaveSeBorraYReinsertaComoAlGrabarParametros) {
    cn.Execute(QStringLiteral("DELETE Ta_Parfisca"));
    ado::Recordset rs = abrir("SELECT * FROM Ta_Parfisca");
    rs.AddNew();
    rs.Fields()["CFI_IVARI"] = QStringLiteral("1.1.03");
    rs.Update();
    rs.MoveFirst();
    rs.Delete();
    EXPECT_TRUE(base.filasCrudas("SELECT * FROM Ta_Parfisca").isEmpty());
}

// Assigning a field starts the edit, and the new value can be read before Update. If another
// writer changes the row meanwhile, Update raises NoEspecificado, leaves one entry in Errors and
// keeps the other value. CancelUpdate must come before Close, since Close refuses a pending edit.
TEST_F(RecordsetAbierto, ModificacionOptimista) {
    ado::Recordset rs = abrir("SELECT * FROM MA_CUENTAS WHERE Codigo = '4.1.01'");
    rs.Fields()["Descripcion"] = QStringLiteral("Ventas de mercaderías");
    EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);
    EXPECT_EQ(rs.Fields()["Descripcion"].Value().aTexto(), QStringLiteral("Ventas de mercaderías"));
    rs.Update();
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '4.1.01'"),
              QStringList{QStringLiteral("Ventas de mercaderías")});

    // Someone else changes the row: the second write must not overwrite it.
    base.sqlCrudo("UPDATE MA_CUENTAS SET Descripcion = 'Otro usuario' WHERE Codigo = '4.1.01'");
    rs.Fields()["Descripcion"] = QStringLiteral("Pisada");
    EXPECT_EQ(numeroDeError([&] { rs.Update(); }), errores::NoEspecificado);
    EXPECT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '4.1.01'"),
              QStringList{QStringLiteral("Otro usuario")});
    rs.CancelUpdate();
    rs.Close();
}

// Close with an edit pending raises NoPermitido. CancelUpdate brings back the value read, after
// which Close succeeds and nothing is written.
TEST_F(RecordsetAbierto, CancelUpdateDescartaYCerrarConEdicionPendienteEs3219) {
    ado::Recordset rs = abrir("SELECT * FROM MA_CUENTAS WHERE Codigo = '1.1.01'");
    rs.Fields()["Descripcion"] = QStringLiteral("cambiada");
    EXPECT_EQ(numeroDeError([&] { rs.Close(); }), errores::NoPermitido);
    rs.CancelUpdate();
    EXPECT_EQ(rs.Fields()["Descripcion"].Value().aTexto(), QStringLiteral("Caja"));
    rs.Close();
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.01'"), QStringList{"Caja"});
}

// Moving off a row with a pending edit writes it. The first row in code order is CODIGO 3.
TEST_F(RecordsetAbierto, MoverseGrabaLaEdicionPendiente) {
    ado::Recordset rs = abrir("SELECT * FROM MA_BIENES ORDER BY CODIGO");
    rs.Fields()["Descripcion"] = QStringLiteral("Camioneta");
    rs.MoveNext();
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_BIENES WHERE CODIGO = 3"), QStringList{"Camioneta"});
}

// A read-only lock and a join refuse every write with NoAdmiteActualizar, whether by field
// assignment, AddNew or Delete.
TEST_F(RecordsetAbierto, SoloLecturaOVariasTablasNoSeEscriben) {
    ado::Recordset lectura = abrir("SELECT * FROM MA_BIENES", ado::adLockReadOnly);
    EXPECT_EQ(numeroDeError([&] { lectura.Fields()["Descripcion"] = QStringLiteral("x"); }), ado::errores::NoAdmiteActualizar);
    EXPECT_EQ(numeroDeError([&] { lectura.AddNew(); }), ado::errores::NoAdmiteActualizar);
    ado::Recordset junta = abrir("SELECT n.ID, b.Descripcion FROM MA_BIENES_novedades n INNER JOIN MA_BIENES b ON b.CODIGO = n.CODIGO");
    EXPECT_EQ(numeroDeError([&] { junta.Delete(); }), ado::errores::NoAdmiteActualizar);
}

// Open on an open recordset raises ObjetoYaAbierto, and once it is closed even adoEOF raises
// ObjetoCerrado. A statement that returns no rows still runs but leaves the recordset closed.
TEST_F(RecordsetAbierto, AbrirDosVecesEs3705YUnaSentenciaSinFilasLoDejaCerrado) {
    ado::Recordset rs = abrir("SELECT * FROM MA_BIENES");
    EXPECT_EQ(numeroDeError([&] { rs.Open(QStringLiteral("SELECT 1"), cn); }), errores::ObjetoYaAbierto);
    rs.Close();
    EXPECT_EQ(numeroDeError([&] { (void)rs.adoEOF(); }), errores::ObjetoCerrado);
    rs.Open(QStringLiteral("UPDATE MA_BIENES SET Descripcion = 'x' WHERE CODIGO = 3"), cn);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_BIENES WHERE CODIGO = 3"), QStringList{"x"});
}

// The Connection object is destroyed right after Open. The recordset can still Update, and its
// ActiveConnection reports open.
TEST_F(RecordsetAbierto, ElRecordsetMantieneVivaSuConexion) {
    ado::Recordset rs;
    {
        ado::Connection propia = base.abrir();
        rs.Open(QStringLiteral("SELECT * FROM MA_BIENES ORDER BY CODIGO"), propia, ado::adOpenDynamic, ado::adLockOptimistic);
    }
    rs.Fields()["Descripcion"] = QStringLiteral("Auto");
    rs.Update();
    EXPECT_EQ(rs.ActiveConnection().State(), ado::adStateOpen);
    EXPECT_EQ(base.filasCrudas("SELECT Descripcion FROM MA_BIENES WHERE CODIGO = 3"), QStringList{"Auto"});
}

}  // namespace
