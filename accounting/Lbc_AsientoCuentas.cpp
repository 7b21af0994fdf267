// Lbc_Asiento: accounts of the chart and fixed-asset numbering.
#include "accounting/Lbc_Asiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "accounting/SentenciasAsiento.h"
#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/base/ValorNumerico.h"
#include "suitelib/ClsUtil.h"

namespace accounting {

using namespace detalle;

namespace {

// A bit column read as the flag it is: Null is not set; true, 1 or any other number but 0 is.
bool marcado(const base::Variante& bandera) { return !bandera.esNulo() && bandera.aDoble() != 0; }

// MAX(...) + 1 of the first column, written as a number; "1" when there is none.
QString siguienteDe(const ado::Recordset& rs, const char* columna) {
    if (rs.adoEOF()) return QStringLiteral("1");
    const base::Variante maximo = rs.Fields()[columna].Value();
    if (maximo.esNulo()) return QStringLiteral("1");
    return base::textoDeNumero(aNumero(maximo) + 1);
}

// The row of sentencias::cuentaActiva takes postings unless it is a heading; a flag that
// is not set (or null) lets the account take them.
bool imputable(const ado::Recordset& rs) { return !rs.adoEOF() && !marcado(rs.Fields()["Titulo"].Value()); }

QString codigoLimpio(const QString& cuenta) {
    return suitelib::ClsUtil::compartido().QuitarCaracteres(cuenta.trimmed(), QString(QChar(0)));
}

}  // namespace

bool esCuentaImputable(const QString& Cuenta) {
    ado::Recordset rs;
    try {
        // The rewrites of abrir(), without its error dialog.
        data::DB_Dll& db = data::DB_Dll::compartido();
        QString sentencia = db.SS_TSinonimos(sentencias::cuentaActiva(codigoLimpio(Cuenta)));
        if (db.esOracle()) sentencia = db.ORACLE_Dicc(sentencia);
        rs.Open(sentencia, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        const bool resultado = imputable(rs);
        cerrar(rs);
        return resultado;
    } catch (...) {
        cerrar(rs);
        throw;
    }
}

bool Lbc_Asiento::CuentaImputable(const QString& Cuenta) {
    bool resultado = false;
    QString codigo;
    ado::Recordset rs;
    const bool falla = conManejadorEstandar(
        QStringLiteral("CuentaImputable"),
        {
            [&] { codigo = codigoLimpio(Cuenta); },
            [&] { abrir(sentencias::cuentaActiva(codigo), rs, Cursor::SoloLectura); },
            [&] { resultado = imputable(rs); },
        });
    cerrar(rs);
    return falla ? false : resultado;
}

bool Lbc_Asiento::ExisteCuentas(const QString& Valor_Buscado, base::Variante* Tipo, base::Variante* NombreLeido,
                                base::Variante* BiendeUso, base::Variante* Ajustable) {
    bool resultado = false;
    ado::Recordset rs;
    auto copiar = [&](base::Variante* destino, const char* columna) {
        return [&rs, destino, columna] {
            if (destino) *destino = rs.Fields()[columna].Value();
        };
    };
    const bool falla = conManejadorEstandar(
        QStringLiteral("ExisteCuentas"),
        {
            [&] { abrir(sentencias::cuenta(Valor_Buscado), rs, Cursor::SoloLectura); },
            [&] {
                if (rs.adoEOF()) base::salirDePasos();
            },
            // A retired account is not there for the caller: nothing is written back.
            [&] {
                if (marcado(rs.Fields()["DADA_DE_BAJA"].Value())) base::salirDePasos();
            },
            [&] { resultado = true; },
            copiar(Tipo, "Titulo"),
            copiar(NombreLeido, "Descripcion"),
            copiar(BiendeUso, "BIENES"),
            copiar(Ajustable, "Ajuste"),
        });
    cerrar(rs);
    return falla ? false : resultado;
}

bool Lbc_Asiento::ExisteDatosAdicionales(const QString& Valor_Buscado, ado::Recordset& LRsTmp) {
    bool resultado = false;
    const bool falla = conManejadorEstandar(
        QStringLiteral("ExisteDatosAdicionales"),
        {
            [&] { cerrar(LRsTmp); },
            [&] { abrir(sentencias::datosAdicionales(Valor_Buscado), LRsTmp, Cursor::SoloLectura); },
            [&] { resultado = !LRsTmp.adoEOF(); },
        });
    // The caller's recordset is only a work area.
    cerrar(LRsTmp);
    return falla ? false : resultado;
}

QString Lbc_Asiento::UltimoIDBienDeUso() {
    QString resultado;
    ado::Recordset rs;
    conManejadorEstandar(QStringLiteral("UltimoIdBienDeUso"),
                         {
                             [&] { abrir(sentencias::ultimoBien(), rs, Cursor::SoloLectura); },
                             [&] { resultado = siguienteDe(rs, "ELCODIGO"); },
                         });
    cerrar(rs);
    return resultado;
}

QString Lbc_Asiento::UltimoIDNovedadBienDeUso(const QString& CodigoBien) {
    QString resultado;
    QString sentencia;
    ado::Recordset rs;
    conManejadorEstandar(QStringLiteral("UltimoIdNovedadBienDeUso"),
                         {
                             [&] { sentencia = sentencias::ultimaNovedadBien(CodigoBien); },
                             [&] { abrir(sentencia, rs, Cursor::SoloLectura); },
                             [&] { resultado = siguienteDe(rs, "ELID"); },
                         });
    cerrar(rs);
    return resultado;
}

}  // namespace accounting
