// CNStuffContable: the account search by code and by alternative code.
#include "vatparams/CNStuffContable.h"

#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Comillas.h"
#include "suitelib/ClsUtil.h"

namespace CNStuffContable {

namespace {

QString consulta(const QString& codigo, bool porAlternativo) {
    const QString columna = porAlternativo ? QStringLiteral("CodigoOpcional") : QStringLiteral("Codigo");
    // The code is typed by the user: doubled quotes keep it a plain value.
    return QStringLiteral("SELECT * FROM MA_CUENTAS WHERE ") + columna + QStringLiteral(" =  '") +
           base::duplicarComillas(codigo) + u'\'';
}

// Opens the search; true when it found a row. A search that could not run (a lock, a
// lost connection) is a failure, never an account that does not exist.
bool abrir(ado::Recordset& rs, const QString& codigo, bool porAlternativo, bool soloLectura) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    db.AbrirRecordset(consulta(codigo, porAlternativo), rs, nullptr,
                      soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                      soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic, -1, true);
    // The data layer reports its own failures and leaves the recordset closed.
    if (rs.State() == ado::adStateClosed) {
        const ado::Errors& errores = db.gCnn.Errors();
        if (errores.Count() > 0) {
            const ado::Error& e = errores.Item(0);
            throw base::ErrorEjecucion(e.Number(), e.Description(), e.Source());
        }
        throw base::ErrorEjecucion(base::errores::ObjetoCerrado, QStringLiteral("No se pudo buscar la cuenta"));
    }
    return !rs.adoEOF();
}

QString codigoDe(const ado::Recordset& rs) {
    return suitelib::ClsUtil::compartido().ValorSinNulo(rs.Fields()["Codigo"].Value()).aTexto();
}

}  // namespace

bool BuscaCuenta(QString& Codigo, ado::Recordset* Lrcs, bool SoloLectura, bool& PorAlternativo) {
    ado::Recordset rs;
    bool encontrado = abrir(rs, Codigo, PorAlternativo, SoloLectura);
    if (encontrado) {
        if (PorAlternativo) Codigo = codigoDe(rs);
    } else if (PorAlternativo) {
        encontrado = abrir(rs, Codigo, false, SoloLectura);
    } else if (abrir(rs, Codigo, true, SoloLectura)) {
        encontrado = true;
        PorAlternativo = true;
        Codigo = codigoDe(rs);
    }
    if (Lrcs) {
        *Lrcs = rs;
    } else {
        data::DB_Dll::compartido().CierraRecordset(rs);
    }
    return encontrado;
}

std::optional<QString> DatoCuenta(const QString& Codigo, const QString& Columna) {
    ado::Recordset rs;
    const bool hallada = abrir(rs, Codigo.trimmed(), false, true);
    std::optional<QString> dato;
    if (hallada) {
        dato = suitelib::ClsUtil::compartido().ValorSinNulo(rs.Fields()[Columna].Value()).aTexto().trimmed();
    }
    data::DB_Dll::compartido().CierraRecordset(rs);
    return dato;
}

}  // namespace CNStuffContable
