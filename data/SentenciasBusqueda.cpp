// Statement texts of the lookups and schema helpers.
#include "data/SentenciasBusqueda.h"

#include "platform/base/Comillas.h"
#include "platform/base/ValorNumerico.h"

namespace data::busqueda {

namespace {

// The three lookups differ only in how formaValor writes the column and value comparison.
enum class Lookup { DatosTabla, ExisteEnTabla, ExisteEnTablaST };

int codigoTipo(const base::Variante& tipo) {
    // Returning -1 sends the value to formaValor's default branch, where it goes in unchanged.
    if (tipo.esEmpty() || tipo.esNulo()) return -1;
    // The cast truncates, so 8.0 and 8.7 both read as 8.
    return static_cast<int>(tipo.aDoble());
}

QString literal(const QString& valor) { return base::duplicarComillas(valor); }

// The searched column compared with the searched value, as each lookup writes it.
QString formaValor(Lookup lookup, const QString& C, const QString& V, const base::Variante& tipo, bool usaTrim) {
    // Example: Campo "Nombre", V "Ana", type 8, DatosTabla without trim gives "Nombre ='Ana' ".
    switch (codigoTipo(tipo)) {
    case 8:
        // Only DatosTabla with UsaTrim trims both sides. The value is trimmed before its quotes
        // are doubled, and a trailing blank follows the closing quote.
        if (lookup == Lookup::DatosTabla && usaTrim) {
            return QStringLiteral("LTRIM(RTRIM(") + C + QStringLiteral(")) ='") + literal(V.trimmed()) +
                   QStringLiteral("' ");
        }
        if (lookup == Lookup::DatosTabla) return C + QStringLiteral(" ='") + literal(V) + QStringLiteral("' ");
        // ExisteEnTabla always trims both sides, whatever usaTrim says.
        if (lookup == Lookup::ExisteEnTabla) {
            return QStringLiteral("LTRIM(RTRIM(") + C + QStringLiteral(")) ='") + literal(V.trimmed()) +
                   QStringLiteral("'");
        }
        // ExisteEnTablaST compares the untrimmed value and adds no trailing blank.
        return C + QStringLiteral(" ='") + literal(V) + QStringLiteral("'");
    case 7:
        // DatosTabla wraps the trimmed date in "#". The other two lookups put it in bare, followed
        // by a blank.
        if (lookup == Lookup::DatosTabla) return C + QStringLiteral(" = #") + V.trimmed() + QStringLiteral("# ");
        return C + QStringLiteral(" = ") + V.trimmed() + QStringLiteral(" ");
    case 3:
    case 4:
    // The value's leading number is written back as text. For example, "12abc" gives "Campo = 12".
    case 5: return C + QStringLiteral(" = ") + base::textoDeNumero(base::valorNumerico(V)).trimmed();
    // Any other type code pastes V with no quotes and no trimming.
    default: return C + QStringLiteral(" = ") + V;
    }
}

QString condicionTal(const QString& Condicion) {
    // A condition that already holds " WHERE " (any case, with blanks on both sides) is appended
    // after one blank. Otherwise WHERE is added, so "Activo = 1" gives " WHERE Activo = 1".
    const bool tieneWhere = Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive);
    return (tieneWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
}

QString condicionRecortada(const base::Variante& Condicion) {
    // Only an Empty variant omits the clause. Any other value adds " WHERE " before its trimmed
    // text.
    return Condicion.esEmpty() ? QString() : QStringLiteral(" WHERE ") + Condicion.aTexto().trimmed();
}

}  // namespace

QString sentenciaDatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                            const base::Variante& Tipodato, const QString& Condicion, bool UsaTrim) {
    QString s = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") +
                formaValor(Lookup::DatosTabla, Campo, ValorBuscado, Tipodato, UsaTrim);
    // " AND " goes in only when Condicion has non-blank text. Condicion itself is appended either
    // way.
    if (!Condicion.trimmed().isEmpty()) s += QStringLiteral(" AND ");
    return s + Condicion;
}

QString sentenciaExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                               const base::Variante& Tipodato, const QString& Condicion) {
    // When a condition is given, the searched column and value are not used; the condition alone
    // filters.
    if (!Condicion.isEmpty()) return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ") + condicionTal(Condicion);
    // A text lookup gets a second blank after TOP 1. The statement is otherwise the same.
    const QString inicio =
        codigoTipo(Tipodato) == 8 ? QStringLiteral("SELECT TOP 1  * FROM ") : QStringLiteral("SELECT TOP 1 * FROM ");
    return inicio + Tabla + QStringLiteral(" with(nolock)  WHERE ") +
           formaValor(Lookup::ExisteEnTabla, Campo, ValorBuscado, Tipodato, false);
}

QString sentenciaExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                                 const base::Variante& Tipodato, const QString& Condicion) {
    if (!Condicion.isEmpty()) return QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  ") + condicionTal(Condicion);
    return QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)   WHERE ") +
           formaValor(Lookup::ExisteEnTablaST, Campo, ValorBuscado, Tipodato, false);
}

QString sentenciaBuscaMaximo(const QString& QueTabla, const QString& QueCampo, const base::Variante& Condicion) {
    // Example: "Ventas", "Total", Condicion "Anio=1" gives "SELECT MAX(Total) AS MAYOR FROM Ventas
    // WHERE Anio=1".
    return QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla +
           condicionRecortada(Condicion);
}

QString sentenciaBuscaMinimo(const QString& QueTabla, const QString& QueCampo, const base::Variante& Condicion) {
    return QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
           QStringLiteral("  with(nolock) ") + condicionRecortada(Condicion);
}

QString sentenciaBuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion) {
    QString s = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    // Condicion is tested trimmed but appended as given.
    if (!Condicion.trimmed().isEmpty()) s += QStringLiteral(" WHERE ") + Condicion;
    return s;
}

QString sentenciaAddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                          const base::Variante& ValorDefault) {
    const QString nulos = PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
    // The constraint name is built from the trimmed table and field. For example, "Clientes",
    // "Saldo" and default 0 give " CONSTRAINT DF_Clientes_Saldo DEFAULT (0)".
    const QString porDefecto = ValorDefault.esEmpty()
                                   ? QString()
                                   : QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + u'_' + Campo.trimmed() +
                                         QStringLiteral(" DEFAULT (") + ValorDefault.aTexto() + u')';
    // The table is always put under the dbo schema, untrimmed, and the default clause ends the
    // statement.
    return QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + u' ' + Tipo + nulos +
           porDefecto;
}

}  // namespace data::busqueda
