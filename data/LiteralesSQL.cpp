// The text that stands for one value inside an SQL statement.
#include "data/LiteralesSQL.h"

#include "platform/base/Comillas.h"
#include "suitelib/ClsUtil.h"

namespace data::sql {

namespace {

const QString marcaNumero = QStringLiteral("@");
const QString marcaComilla = QStringLiteral("'");

QString textoNumerico(const base::Variante& valor) {
    const auto& util = suitelib::ClsUtil::compartido();
    using T = base::Variante::Tipo;
    // Numbers go straight to fixed point: a round trip through text would depend
    // on the regional decimal separator.
    const T t = valor.tipo();
    const base::Moneda numero = (t == T::Entero || t == T::Doble || t == T::Moneda)
                                    ? valor.aMoneda()
                                    : util.TextoAMoneda(valor.aTexto());
    return util.Reemplazar(numero.aTexto(), QStringLiteral(","), QStringLiteral("."));
}

}  // namespace

base::Variante SQLValue(const base::Variante& Valor, const QString& Tipo) {
    if (Valor.esNulo()) return Tipo == marcaNumero ? QStringLiteral("0") : QStringLiteral("NULL");
    if (Tipo == marcaNumero) return textoNumerico(Valor);
    if (Tipo == marcaComilla) {
        // Doubling keeps a value such as O'Brien from ending the literal early.
        return marcaComilla + base::duplicarComillas(Valor.aTexto()) + marcaComilla;
    }
    return Valor.aTexto();
}

}  // namespace data::sql
