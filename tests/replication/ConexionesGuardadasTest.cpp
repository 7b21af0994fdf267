// Replication keeps its target connections, the group settings, the points of sale and
// the target columns from one call to the next; whatever another program changes in
// between shows on the next save, and a target that failed is opened anew.
#include "EntornoReplicacion.h"

#include "db/BaseEmpresa.h"
#include "replication/ModGruposEmp.h"

#include <QFile>

using ModGruposEmp::ReplicarTabla;

namespace {

// Ordered by TC so that whole row lists can be compared.
const QString kSubdiarios = QStringLiteral("SELECT SUBDIARIO, TC FROM MA_SUBDIARIOSCOMPROBANTES ORDER BY TC");

}  // namespace

class EntreDosGrabaciones : public EntornoReplicacion {
protected:
    // Inserts a row into the company database and replicates it with operation 1; the key values
    // are passed as quoted SQL literals.
    void subdiario(const char* tc) {
        empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES VALUES ('V', '%1')").arg(QLatin1String(tc)));
        ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 1, QStringLiteral("'V'"),
                      QStringLiteral("'%1'").arg(QLatin1String(tc)));
    }
};

// Each setting is changed in the company database between two saves, and the next save must follow
// the new value.
TEST_F(EntreDosGrabaciones, UnAjusteDelGrupoCambiadoPorOtroProgramaSeRespeta) {
    subdiario("FA");
    ASSERT_EQ(grupo().filas(kSubdiarios).size(), 1);

    configurar(QStringLiteral("GRP_Tipos"), QStringLiteral("110"));  // no deletes to the group
    empresa().ejecutar(QStringLiteral("DELETE FROM MA_SUBDIARIOSCOMPROBANTES"));
    // Operation 3 replicates the delete of FA; with GRP_Tipos "110" the group keeps its row.
    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 3, QStringLiteral("'V'"), QStringLiteral("'FA'"));
    EXPECT_EQ(grupo().filas(kSubdiarios).size(), 1);

    configurar(QStringLiteral("GRP_Base"), QStringLiteral("EMPRESA_PV02"));  // another group database
    subdiario("FB");
    EXPECT_EQ(pv02().filas(kSubdiarios), (QList<QStringList>{{"V", "FB"}}));
    // FB went to EMPRESA_PV02, the newly configured group base, and the old group file still holds
    // only FA.
    EXPECT_EQ(grupo().filas(kSubdiarios).size(), 1);

    configurar(QStringLiteral("GRP_Deshabilitado"), QStringLiteral("1"));
    subdiario("FC");
    // With the group disabled FC goes nowhere, and nothing is shown either.
    EXPECT_EQ(pv02().filas(kSubdiarios).size(), 1);
    EXPECT_TRUE(ui_.mensajes().empty());
}

// The three points of sale are read from V_TA_TPV; the UPDATE flips every OL_ExceptoCuentas, so
// PV01 becomes excepted and PV02 stops being excepted.
TEST_F(EntreDosGrabaciones, UnPuntoDeVentaCambiadoPorOtroProgramaSeRespeta) {
    const QString cuentas = QStringLiteral("SELECT Codigo FROM MA_CUENTAS ORDER BY Codigo");
    esperarAvisoDeposito();
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.1', 'Caja')"));
    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'1.1'"));
    ASSERT_EQ(pv01().filas(cuentas), (QList<QStringList>{{"1.1"}}));

    // PV01 excepted from accounts, PV02 no longer excepted.
    empresa().ejecutar(QStringLiteral("UPDATE V_TA_TPV SET OL_ExceptoCuentas = 1 - OL_ExceptoCuentas"));
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.2', 'Bancos')"));
    ReplicarTabla(QStringLiteral("MA_CUENTAS"), 1, QStringLiteral("'1.2'"));
    // PV01 keeps only the account saved before it was excepted; PV02 was excepted for 1.1 and gets
    // only 1.2; the group gets both.
    EXPECT_EQ(pv01().filas(cuentas), (QList<QStringList>{{"1.1"}}));
    EXPECT_EQ(pv02().filas(cuentas), (QList<QStringList>{{"1.2"}}));
    EXPECT_EQ(grupo().filas(cuentas), (QList<QStringList>{{"1.1"}, {"1.2"}}));
    verificarAvisoDeposito();  // the unreachable one left the pass after its first visit
}

// Nota is added to the source and group after the first save, so a column list kept from that save
// would not include it.
TEST_F(EntreDosGrabaciones, UnaColumnaNuevaDelDestinoRecibeSuValor) {
    subdiario("FA");
    for (BaseSqlite* b : {new BaseSqlite(archivo(QStringLiteral("EMPRESA")), BaseSqlite::Escritura),
                          new BaseSqlite(archivo(QStringLiteral("EMPRESA_GRUPO")), BaseSqlite::Escritura)}) {
        b->ejecutar(QStringLiteral("ALTER TABLE MA_SUBDIARIOSCOMPROBANTES ADD COLUMN Nota varchar(20) COLLATE NOCASE"));
        delete b;
    }
    empresa().ejecutar(QStringLiteral("UPDATE MA_SUBDIARIOSCOMPROBANTES SET Nota = 'revisada'"));
    empresa().ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (SUBDIARIO, TC, Nota) VALUES ('V', 'FB', 'nueva')"));
    // Operation 2 sends the update of FA and operation 1 the new FB; the group must receive Nota
    // in both cases.
    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 2, QStringLiteral("'V'"), QStringLiteral("'FA'"));
    ReplicarTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), 1, QStringLiteral("'V'"), QStringLiteral("'FB'"));
    EXPECT_EQ(grupo().filas(QStringLiteral("SELECT TC, Nota FROM MA_SUBDIARIOSCOMPROBANTES ORDER BY TC")),
              (QList<QStringList>{{"FA", "revisada"}, {"FB", "nueva"}}));
}

// Only FB appears because the replacement group file starts with an empty table.
TEST_F(EntreDosGrabaciones, UnDestinoReemplazadoSeAbreDeNuevo) {
    subdiario("FA");
    // The group's file is replaced by a new one: the kept connection would write into the old.
    ASSERT_TRUE(QFile::remove(archivo(QStringLiteral("EMPRESA_GRUPO"))));
    ASSERT_TRUE(empresa::crearBaseDestino(archivo(QStringLiteral("EMPRESA_GRUPO"))));
    subdiario("FB");
    EXPECT_EQ(grupo().filas(kSubdiarios), (QList<QStringList>{{"V", "FB"}}));
}

// Dropping the group's table makes the FB save fail; the queued answer 1 acknowledges the single
// critical report (style 16).
TEST_F(EntreDosGrabaciones, UnDestinoQueFallaSeReabreEnLaLlamadaSiguiente) {
    subdiario("FA");
    grupo().ejecutar(QStringLiteral("DROP TABLE MA_SUBDIARIOSCOMPROBANTES"));
    ui_.responder(1);
    subdiario("FB");
    ASSERT_EQ(ui_.mensajes().size(), 1u);
    EXPECT_EQ(ui_.mensajes()[0].estilo, 16);

    // With the table back, FC must land with no further message, so the target that failed was
    // opened again on this call; FA was lost with the dropped table.
    grupo().ejecutar(QStringLiteral("CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (SUBDIARIO varchar(10), TC varchar(4))"));
    subdiario("FC");
    EXPECT_EQ(grupo().filas(kSubdiarios), (QList<QStringList>{{"V", "FC"}}));
    EXPECT_EQ(ui_.mensajes().size(), 1u);
}
