// Values and ADO data type codes.
#include "platform/ado/TiposAdo.h"

#include "platform/ado/Constantes.h"

namespace ado {

base::Variante convertirParaCampo(int tipoAdo, const base::Variante& valor) {
    // Null or Empty gives Null whatever the column type.
    if (valor.esNulo() || valor.esEmpty()) return base::Variante::nulo();
    switch (tipoAdo) {
    // Each family converts with its Variante method; types not listed, such as binary, keep the
    // value unchanged.
    case adSmallInt: case adInteger: case adTinyInt: case adUnsignedTinyInt: case adBigInt:
        return base::Variante(valor.aEntero());
    case adSingle: case adDouble: case adDecimal: case adNumeric:
        return base::Variante(valor.aDoble());
    case adCurrency:
        return base::Variante(valor.aMoneda());
    case adBoolean:
        return base::Variante(valor.aLogico());
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp:
        return base::Variante(valor.aFechaHora());
    case adChar: case adWChar: case adVarChar: case adVarWChar: case adLongVarChar: case adLongVarWChar:
    case adBSTR:
        return base::Variante(valor.aTexto());
    default:
        return valor;
    }
}

// Long text and every binary type, including fixed-length adBinary; condicionDeFila leaves these
// columns out of WHERE conditions.
bool esTipoLargo(int tipoAdo) {
    return tipoAdo == adLongVarChar || tipoAdo == adLongVarWChar || tipoAdo == adLongVarBinary ||
           tipoAdo == adVarBinary || tipoAdo == adBinary;
}

}  // namespace ado
