/*
 * Builds the fixed column layout of the rowsets OpenSchema returns and tests single values against
 * its restriction list. rowsetDeEsquema returns a Resultado with columns but no rows, each column
 * made by columnaEsquema; rows are added to it elsewhere. cumpleRestriccion compares one value
 * with the restriction at one position, where a missing, null, empty or blank restriction lets
 * every value through.
 */
#include "platform/ado/FormaEsquema.h"

#include "platform/ado/Constantes.h"
#include "platform/ado/FallaMotor.h"

namespace ado {

ColumnaResultado columnaEsquema(const char* nombre, int tipo, int tamano) {
    ColumnaResultado c;
    c.nombre = QString::fromLatin1(nombre);
    c.tipo = tipo;
    c.tamanoDefinido = tamano;
    return c;
}

bool cumpleRestriccion(const std::vector<base::Variante>& restricciones, std::size_t i, const base::Variante& valor) {
    if (i >= restricciones.size()) return true;
    // Example: restrictions {Empty, " Clientes "} with i = 1 and a value "clientes": the trimmed
    // texts match ignoring case, so it passes; a null value fails there, and any value passes at i
    // = 0 or at i = 5.
    const base::Variante& r = restricciones[i];
    if (r.esNulo() || r.esEmpty()) return true;
    const QString t = r.aTexto().trimmed();
    return t.isEmpty() || (!valor.esNulo() && t.compare(valor.aTexto().trimmed(), Qt::CaseInsensitive) == 0);
}

Resultado rowsetDeEsquema(int tipo, const QString& origen) {
    // Only the two lists below have a shape; any other code raises before a Resultado is built.
    if (tipo != adSchemaTables && tipo != adSchemaColumns) {
        throw FallaMotor(Error(errores::NoAdmiteActualizar,
                               QStringLiteral("El proveedor no admite la lista de esquema %1").arg(tipo),
                               QStringLiteral("HYC00"), 0, origen));
    }
    Resultado r;
    r.devuelveFilas = true;
    r.columnas = {columnaEsquema("TABLE_CATALOG", adVarWChar, 128), columnaEsquema("TABLE_SCHEMA", adVarWChar, 128),
                  columnaEsquema("TABLE_NAME", adVarWChar, 128)};
    if (tipo == adSchemaTables) {
        r.columnas.push_back(columnaEsquema("TABLE_TYPE", adVarWChar, 32));
        return r;
    }
    for (const char* c : {"COLUMN_NAME", "ORDINAL_POSITION", "COLUMN_HASDEFAULT", "COLUMN_DEFAULT", "IS_NULLABLE",
                          "DATA_TYPE", "CHARACTER_MAXIMUM_LENGTH"}) {
        r.columnas.push_back(columnaEsquema(c, adVarWChar, 128));
    }
    // Indexes count the three leading columns: 4 is ORDINAL_POSITION, 5 COLUMN_HASDEFAULT, 7
    // IS_NULLABLE, 8 DATA_TYPE, 9 CHARACTER_MAXIMUM_LENGTH; the rest stay adVarWChar.
    r.columnas[4].tipo = adInteger;
    r.columnas[5].tipo = adBoolean;
    r.columnas[7].tipo = adBoolean;
    r.columnas[8].tipo = adSmallInt;
    r.columnas[9].tipo = adInteger;
    return r;
}

}  // namespace ado
