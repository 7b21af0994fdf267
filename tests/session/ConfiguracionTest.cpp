// Cfg against the demo company's configuration table.
#include "EntornoSesion.h"

#include "session/Configuracion.h"
#include "session/Sesion.h"

using sesion::valores;

// Before connecting as ADMIN, the fixture adds keys for four cases: an auxiliary value, all-null
// values, a quote in the key, and a bracketed key.
class LecturaConfiguracion : public EntornoSesion {
protected:
    void SetUp() override {
        EntornoSesion::SetUp();
        // 'O''BRIEN' is SQL quoting, so the stored key holds a single apostrophe.
        empresa().ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES "
            "('CONAUX', 'valor', 'auxiliar'), ('NULA', NULL, NULL), ('O''BRIEN', 'comilla', NULL),"
            "('[FECHA HASTA]', '31/12/2026', NULL)"));
        conectar(QStringLiteral("ADMIN"));
    }
};

// Test: Cfg trims the key and ignores its letter case. A null value reads as "" and a missing key
// reads as " ". The auxiliary value goes to aux on every call that reaches the table.
TEST_F(LecturaConfiguracion, ValueAndAuxiliaryValueOfEachKey) {
    struct Caso { const char* clave; const char16_t* valor; const char16_t* aux; };
    const Caso casos[] = {
        {"PERIODO", u"2026", u""},
        {"  PERIODO  ", u"2026", u""},          // blanks around the key
        {"periodo", u"2026", u""},
        {"CONAUX", u"valor", u"auxiliar"},
        {"NULA", u"", u""},                     // a null reads as empty, not as a blank
        {"NO_EXISTE", u" ", u""},               // a missing key reads as one blank
        {"O'BRIEN", u"comilla", u""},           // a quote in the key stays in the key
        {"x' OR '1'='1", u" ", u""},
        {"[fecha hasta]", u"31/12/2026", u""},
    };
    // aux starts as "antes", so an expected "" proves that Cfg cleared it, even for a missing key.
    for (const Caso& c : casos) {
        QString aux = QStringLiteral("antes");
        EXPECT_EQ(sesion::Cfg(QLatin1String(c.clave), &aux), QString::fromUtf16(c.valor)) << c.clave;
        EXPECT_EQ(aux, QString::fromUtf16(c.aux)) << c.clave;
    }
    // After the reads, gTablaConfiguracion names TA_CONFIGURACION, the table that was read.
    EXPECT_EQ(valores().gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
    EXPECT_TRUE(ui_.mensajes().empty());
}

// Test: Cfg reads whichever table gTablaConfiguracion names, so PERIODO here comes from
// OTRA_CONFIG ("1999"), not from the demo table ("2026").
TEST_F(LecturaConfiguracion, ReadsTheTableNamedByTheSession) {
    empresa().ejecutar(QStringLiteral(
        "CREATE TABLE OTRA_CONFIG (CLAVE varchar(50), VALOR varchar(255), ValorAux varchar(255));"
        "INSERT INTO OTRA_CONFIG VALUES ('PERIODO', '1999', 'x')"));
    valores().gTablaConfiguracion = QStringLiteral("OTRA_CONFIG");

    EXPECT_EQ(sesion::Cfg(QStringLiteral("PERIODO")), QStringLiteral("1999"));
}

// Test: with a missing table, Cfg returns an empty text and leaves aux untouched. This holds
// whether its own dialog is answered Ignorar or Abortar.
TEST_F(LecturaConfiguracion, FailureGoesToTheErrorDialogAndReadsEmpty) {
    valores().gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    for (int decision : {ui::respuesta::Ignorar, ui::respuesta::Abortar}) {
        // Clearing the recorded messages makes the size check count only this pass's two dialogs.
        ui_.olvidarMensajes();
        ui_.responder(ui::respuesta::Abortar);  // the recordset's own dialog
        ui_.responder(decision);                // Cfg's
        QString aux = QStringLiteral("antes");
        EXPECT_EQ(sesion::Cfg(QStringLiteral("PERIODO"), &aux), QString()) << decision;
        EXPECT_EQ(aux, QStringLiteral("antes"));
        ASSERT_EQ(ui_.mensajes().size(), 2u);
        // The second dialog is Cfg's own, and its text names Cfg.
        EXPECT_TRUE(ui_.mensajes()[1].texto.contains(QStringLiteral("Cfg"))) << ui_.mensajes()[1].texto.toStdString();
    }
}
