// The account search by code and alternative code, and the description with its
// VAT abbreviations restored, on the demo chart of accounts.
#include "EntornoPantalla.h"

#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "vatparams/CNStuffContable.h"

#include <QLabel>

class BusquedaCuentas : public EntornoPantalla {
protected:
    // The rows are inserted before cargar, so the screen loads with them already in the chart.
    void SetUp() override {
        EntornoPantalla::SetUp();
        // An account whose alternative code is another account's main code, and
        // descriptions in mixed letter case.
        empresa().ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, Descripcion, CodigoOpcional) VALUES "
            "('9.9.01', 'Cuenta de prueba', '1.1.04.02'), ('9.9.02', 'IVA CREDITO FISCAL', NULL), "
            "('9.9.03', 'Percepcion i.v.a.', NULL), ('9.9.04', 'iva cf iva', NULL), "
            "('9.9.05', 'C.F. y c-f', NULL), ('9.9.06', 'O''Higgins', 'OH''1')"));
        cargar();
    }
};

TEST_F(BusquedaCuentas, FindsByCodeThenByAlternativeCode) {
    struct Caso {
        QString codigo;
        bool porAlternativo;
        bool encontrada;
        QString codigoFinal;
        bool alternativoFinal;
        QString descripcion;  // of the row the recordset is left on
    };
    // Each case lists the code and flag passed in, whether the account is found, and the code and
    // flag BuscaCuenta leaves behind, since it rewrites both arguments.
    const Caso casos[] = {
        {QStringLiteral("1.1.04.01"), false, true, QStringLiteral("1.1.04.01"), false, QStringLiteral("IVA Crédito Fiscal 21%")},
        {QStringLiteral("110401"), false, true, QStringLiteral("1.1.04.01"), true, QStringLiteral("IVA Crédito Fiscal 21%")},
        // A main code wins over another account's alternative code.
        {QStringLiteral("1.1.04.02"), false, true, QStringLiteral("1.1.04.02"), false, QStringLiteral("IVA Crédito Fiscal 10,5%")},
        {QStringLiteral("1.1.04.02"), true, true, QStringLiteral("9.9.01"), true, QStringLiteral("Cuenta de prueba")},
        {QStringLiteral("1.1.04.01"), true, true, QStringLiteral("1.1.04.01"), true, QStringLiteral("IVA Crédito Fiscal 21%")},
        {QStringLiteral("9.9.99"), false, false, QStringLiteral("9.9.99"), false, QString()},
        {QStringLiteral("9.9.99"), true, false, QStringLiteral("9.9.99"), true, QString()},
        // Quotes are part of the code, not of the statement.
        {QStringLiteral("OH'1"), false, true, QStringLiteral("9.9.06"), true, QStringLiteral("O'Higgins")},
        {QStringLiteral("x' OR '1'='1"), false, false, QStringLiteral("x' OR '1'='1"), false, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString() + (c.porAlternativo ? " by alternative" : ""));
        QString codigo = c.codigo;
        bool alternativo = c.porAlternativo;
        ado::Recordset rs;
        // The third argument is true for a plain lookup; the next test passes false to get a
        // recordset it can update.
        EXPECT_EQ(CNStuffContable::BuscaCuenta(codigo, &rs, true, alternativo), c.encontrada);
        EXPECT_EQ(codigo, c.codigoFinal);
        EXPECT_EQ(alternativo, c.alternativoFinal);
        if (c.encontrada) {
            EXPECT_EQ(rs.Fields()["Descripcion"].Value().aTexto(), c.descripcion);
        }
        // Each case's recordset is closed before the next search.
        data::DB_Dll::compartido().CierraRecordset(rs);
    }
    EXPECT_TRUE(ui_.mensajes().empty());
}

TEST_F(BusquedaCuentas, AnUpdatableSearchLeavesAnEditableRecordset) {
    QString codigo = QStringLiteral("990100");
    bool alternativo = false;
    // 990100 is now 9.9.02's alternative code, and the search below still finds it with the flag
    // false.
    empresa().ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET CodigoOpcional = '990100' WHERE Codigo = '9.9.02'"));
    ado::Recordset rs;
    ASSERT_TRUE(CNStuffContable::BuscaCuenta(codigo, &rs, false, alternativo));
    rs.Fields()["Descripcion"] = base::Variante(QStringLiteral("Cambiada"));
    // Update writes the change to the file, which is checked directly in the database below.
    rs.Update();
    data::DB_Dll::compartido().CierraRecordset(rs);
    EXPECT_EQ(empresa().valor(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '9.9.02'")),
              QStringLiteral("Cambiada"));
}

TEST_F(BusquedaCuentas, CorrigeCadenaLowersTheDescriptionAndRestoresEachTokenOnce) {
    const struct {
        const char* codigo;
        QString esperada;
    } casos[] = {
        {"9.9.02", QStringLiteral("IVA credito fiscal")},
        {"9.9.03", QStringLiteral("percepcion I.V.A.")},
        {"9.9.04", QStringLiteral("IVA CF iva")},
        {"9.9.05", QStringLiteral("C.F. y C-F")},
        {"1.1.04.01", QStringLiteral("IVA crédito fiscal 21%")},
        {"9.9.99", QString()},
    };
    // Descriptions are lowered, and IVA, I.V.A., CF, C.F. and C-F are restored once each: in "iva
    // cf iva" only the first iva returns to upper case. Accented letters are lowered too, and an
    // unknown code gives empty text.
    for (const auto& c : casos) EXPECT_EQ(p().CorrigeCadena(QLatin1String(c.codigo)), c.esperada) << c.codigo;
}

// Descriptions that could not be read are not missing accounts: the labels say they were
// not checked, one error is shown, and the next reading finds them again.
TEST_F(BusquedaCuentas, ALookupThatFailsIsNoMissingAccount) {
    // Label 3's description from a working lookup, compared again at the end.
    const QString antes = p().lblDescripcion(3)->text();
    ASSERT_NE(antes, vatparams::PantallaParametrosIVA::Inexistente);
    // Renaming the table makes every lookup fail while leaving its rows intact.
    empresa().ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_APARTE"));
    // Allows one expected message and answers it with Abortar.
    ui_.permitirMensajes(ui::respuesta::Abortar);
    p().VerRelacion();
    EXPECT_EQ(ui_.mensajes().size(), 1u) << ui_.mensajes().front().texto.toStdString();
    int sinVerificar = 0;
    // No label may claim a missing account, and at least one must say it was not checked.
    for (int j = 0; j < 28; ++j) {
        EXPECT_NE(p().lblDescripcion(j)->text(), vatparams::PantallaParametrosIVA::Inexistente) << j;
        if (p().lblDescripcion(j)->text() == vatparams::PantallaParametrosIVA::SinVerificar) ++sinVerificar;
    }
    EXPECT_GT(sinVerificar, 0);

    // With the table back, a new reading gives no message and label 3 gets its old description
    // again.
    empresa().ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS_APARTE RENAME TO MA_CUENTAS"));
    ui_.olvidarMensajes();
    p().VerRelacion();
    EXPECT_TRUE(ui_.mensajes().empty());
    EXPECT_EQ(p().lblDescripcion(3)->text(), antes);
}
