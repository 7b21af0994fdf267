// The article behaviour of the list lookup.
#include "lookup/ExtrasArticulos.h"

#include "data/DB_Dll.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/base/Comillas.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "session/Configuracion.h"
#include "suitelib/ClsUtil.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace lookup {

namespace {

// These are the key codes compared in TeclaCantidad. With shift equal to ConShift, Insert asks for
// a quantity instead of adding one.
constexpr int TeclaInsertar = 45;
constexpr int TeclaSuprimir = 46;
constexpr int ConShift = 1;
// This is the width that AlinearDerecha pads the article code to before InformarFaltante inserts
// it.
constexpr int AnchoIdArticulo = 25;       // article codes are stored right-aligned to 25

suitelib::ClsUtil& util() {
    return suitelib::ClsUtil::compartido();
}

// The cell of the selected row under a heading, as the notice reads it: the row text
// for the first column, its cell for the others, nothing when the heading is missing.
QString valorBajo(const Lib_FrmCons3& d, int fila, const QString& encabezado) {
    // IndiceColumna is treated as one-based. A result below 1 means no such heading, and otherwise
    // the model column is one less.
    const int c = d.IndiceColumna(encabezado);
    if (c < 1) return {};
    return d.modelo().texto(fila, c - 1);
}

}  // namespace

// This is built once as "**Cantidad**". TeclaCantidad looks for this exact heading to find the
// quantity column.
const QString& ExtrasArticulos::EncabezadoCantidad() {
    static const QString encabezado = QStringLiteral("**") + QStringLiteral("Cantidad") + QStringLiteral("**");
    return encabezado;
}

// With P as the reorder point and S as stock: P=0, S=5 gives nivel1; P=10, S=15 gives nivel2;
// P=10, S=5 gives nivel3. P=10, S=10, or P=0, S=0, or any negative P falls through to nivel4.
base::Variante ExtrasArticulos::ElegirColor(base::Moneda P, base::Moneda S, const base::Variante& nivel1,
                                            const base::Variante& nivel2, const base::Variante& nivel3,
                                            const base::Variante& nivel4) {
    const base::Moneda cero;
    if (P == cero && S > cero) return nivel1;
    if (P > cero && S > P) return nivel2;
    if (P > cero && S < P) return nivel3;
    return nivel4;
}

// The number is read as blue, green and red bytes from high to low. So "&HFF" is pure red and
// 16711680 (0xFF0000) is pure blue.
std::optional<QColor> ExtrasArticulos::ColorDeValor(const base::Variante& valor) {
    qint64 n = 0;
    if (const QString* texto = valor.texto()) {
        const QString t = texto->trimmed();
        bool ok = false;
        if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            // A text starting with "&H" is read as hexadecimal after those two characters. Any
            // other text is read as a decimal number.
            n = t.mid(2).toLongLong(&ok, 16);
        } else {
            const double d = t.toDouble(&ok);
            // The 9e18 bound keeps the rounded double inside qint64 before the cast. NaN, infinite
            // or larger values count as unreadable.
            if (ok && std::isfinite(d) && std::fabs(d) < 9e18) n = static_cast<qint64>(std::nearbyint(d));
            else ok = false;
        }
        if (!ok) return std::nullopt;
    } else if (valor.esEmpty() || valor.esNulo()) {
        return std::nullopt;
    } else {
        // Other kinds of variant go through aEntero. A conversion error means no colour, not an
        // exception for the caller.
        try {
            n = valor.aEntero();
        } catch (const base::ErrorEjecucion&) {
            return std::nullopt;
        }
    }
    // Only 0 through 0xFFFFFF fit three colour bytes. Anything outside that range gives nullopt,
    // and PintarFila then leaves the row plain.
    if (n < 0 || n > 0xFFFFFF) return std::nullopt;
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

QString ExtrasArticulos::FormatoCantidad(base::Moneda valor, int decimales) {
    decimales = std::clamp(decimales, 0, 4);
    std::int64_t unidad = 1;
    for (int i = decimales; i < 4; ++i) unidad *= 10;
    const std::int64_t d = valor.diezmilesimos();
    // Negating through unsigned arithmetic stays defined even for the smallest int64.
    const std::uint64_t absoluto = d < 0 ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
    const std::uint64_t redondeado = (absoluto + static_cast<std::uint64_t>(unidad) / 2) / static_cast<std::uint64_t>(unidad);
    std::uint64_t escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    QString texto = QString::number(redondeado / escala);
    if (decimales > 0) texto += u'.' + QStringLiteral("%1").arg(redondeado % escala, decimales, 10, QLatin1Char('0'));
    // No "-0.0".
    return d < 0 && redondeado != 0 ? u'-' + texto : texto;
}

// Only unsigned digits are read, with "." or "," as the decimal mark and blanks at either end. For
// example, "2,5" gives 20000+5000=25000 and "5." gives 50000. A lone "," or "-1" is refused.
std::optional<base::Moneda> ExtrasArticulos::LeerCantidad(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d*)(?:[.,](\\d*))?\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    const QString enteros = m.captured(1);
    QString decimales = m.captured(2);
    if (enteros.isEmpty() && decimales.isEmpty()) return std::nullopt;
    // Within the currency's range, with room for the rounding below.
    if (enteros.size() > 14) return std::nullopt;
    std::int64_t d = enteros.isEmpty() ? 0 : enteros.toLongLong() * 10000;
    // Only the fifth decimal decides the rounding. For example, "0.12345" becomes 1234+1=1235
    // ten-thousandths, and the digits after the fifth are ignored.
    const bool subir = decimales.size() > 4 && decimales[4] >= u'5';
    decimales = decimales.left(4).leftJustified(4, u'0');
    d += decimales.toLongLong() + (subir ? 1 : 0);
    return base::Moneda::desdeDiezmilesimos(d);
}

// PUNTOPEDIDO and Stock are passed through ValorSinNulo before they become currency. They then
// choose among the dialog's four stock levels.
base::Variante ExtrasArticulos::ColorStock(Lib_FrmCons3& dialogo, const ado::Recordset& resultado) {
    const ado::Fields campos = resultado.Fields();
    // A missing column raises "item not found"; the list then leaves the row plain.
    const base::Moneda P = util().ValorSinNulo(campos["PUNTOPEDIDO"].Value()).aMoneda();
    const base::Moneda S = util().ValorSinNulo(campos["Stock"].Value()).aMoneda();
    return ElegirColor(P, S, dialogo.StkNivel1, dialogo.StkNivel2, dialogo.StkNivel3, dialogo.StkNivel4);
}

// The row is only painted when MuestraStock is "SI" in any letter case, the statement mentions
// articulos, and the colour is non-blank and readable. Painting sets bold text and the colour.
void ExtrasArticulos::PintarFila(Lib_FrmCons3& dialogo, ModeloFilas::Fila& fila, const base::Variante& color) {
    if (dialogo.MuestraStock.compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0) return;
    if (!dialogo.SQL.contains(QLatin1String("articulos"), Qt::CaseInsensitive)) return;
    if (color.aTexto().trimmed().isEmpty()) return;
    const std::optional<QColor> c = ColorDeValor(color);
    if (!c) return;
    fila.negrita = true;
    fila.color = *c;
}

// "PRECIO1" to "PRECIO8", in any letter case, take their heading from the setting NOM_PCLASE
// followed by the digit. "PRECIO9", "PRECIO10" and every other name are kept as they are.
QString ExtrasArticulos::Encabezado(Lib_FrmCons3&, const QString& nombreColumna) {
    static const QRegularExpression precio(QStringLiteral("^PRECIO([1-8])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = precio.match(nombreColumna);
    if (!m.hasMatch()) return nombreColumna;
    return sesion::Cfg(QStringLiteral("NOM_PCLASE") + m.captured(1));
}

void ExtrasArticulos::TeclaCantidad(Lib_FrmCons3& dialogo, int codigoTecla, int shift) {
    const int fila = dialogo.filaSeleccionada();
    if (fila < 0) return;  // an empty list: no row to put a quantity in
    const int q = dialogo.IndiceColumna(EncabezadoCantidad());
    // The quantity column must exist and must not be the first one. Otherwise the key raises
    // ValorPropiedadNoValido.
    if (q < 2)
        throw base::ErrorEjecucion(base::errores::ValorPropiedadNoValido, QStringLiteral("Valor de propiedad no válido"));
    ModeloFilas& modelo = dialogo.modelo();
    const int columna = q - 1;
    const QString celda = modelo.texto(fila, columna);

    // The cells this code writes read back exactly; anything else by its leading number.
    const base::Moneda enCelda = LeerCantidad(celda).value_or(base::Moneda::desdeDoble(base::valorNumerico(celda)));
    // This adds whole units in ten-thousandths. For example, a cell "2.50" plus one gives 35000,
    // which FormatoCantidad shows with one decimal as "3.5".
    const auto sumar = [&](int unidades) {
        return base::Moneda::desdeDiezmilesimos(enCelda.diezmilesimos() + unidades * std::int64_t{10000});
    };

    if (codigoTecla == TeclaInsertar && shift == ConShift) {
        const std::optional<QString> respuesta = ui::interaccion().entrada(
            QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"), celda.trimmed());
        // Cancelled: the row stays as it was.
        if (!respuesta) return;
        const std::optional<base::Moneda> cantidad = LeerCantidad(*respuesta);
        if (!cantidad) {
            ui::mensaje(QStringLiteral("La cantidad ingresada no es válida: ") + respuesta->trimmed() +
                            QStringLiteral("\r\nEscriba un número, con punto o coma decimal (por ejemplo 2,5)."),
                        ui::estilo::Exclamacion, QStringLiteral("Carga de Datos"));
            return;
        }
        // The answer is rounded to two decimals before being stored. For example, "2,555" gives
        // 25550, shown as "2.56". "0,004" shows as "0.00" and so leaves the row unmarked.
        const QString texto = FormatoCantidad(*cantidad, 2);
        modelo.establecerTexto(fila, columna, texto);
        // A quantity that shows as zero orders nothing, as the Delete key leaves it.
        modelo.marcar(fila, LeerCantidad(texto)->diezmilesimos() > 0);
    } else if (codigoTecla == TeclaInsertar) {
        modelo.establecerTexto(fila, columna, FormatoCantidad(sumar(1), 1));
        modelo.marcar(fila, true);
    } else if (codigoTecla == TeclaSuprimir) {
        // A cell of "0.5" gives -5000. It is first written as "-0.5" and then replaced with
        // "0.00", and the row is unmarked.
        const base::Moneda menos = sumar(-1);
        modelo.establecerTexto(fila, columna, FormatoCantidad(menos, 1));
        if (menos.diezmilesimos() <= 0) {
            modelo.marcar(fila, false);
            modelo.establecerTexto(fila, columna, QStringLiteral("0.00"));
        }
    }
}

// Every path returns true, whether or not the user agreed or a row was selected.
bool ExtrasArticulos::InformarFaltante(Lib_FrmCons3& dialogo) {
    const int fila = dialogo.filaSeleccionada();
    if (fila < 0) return true;  // no article to report; the key is used up all the same
    // The cells are found by heading, so a list without these columns reports empty texts.
    const QString id = valorBajo(dialogo, fila, QStringLiteral("idarticulo"));
    const QString descripcion = valorBajo(dialogo, fila, QStringLiteral("Descripcion"));
    const QString pregunta = QStringLiteral("Desea informar el articulo ") + id.trimmed() + QLatin1Char(' ') +
                             descripcion.trimmed() + QStringLiteral("\r\n") +
                             QStringLiteral("como un faltante de stock?");
    if (ui::mensaje(pregunta, ui::estilo::SiNo + ui::estilo::Pregunta, QStringLiteral("Atención!")) !=
        ui::respuesta::Si)
        return true;

    data::DB_Dll& db = data::DB_Dll::compartido();
    // The timestamp is stored as dd/MM/yyyy HH:mm:ss text from the local clock.
    const QString fecha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Every value has its quotes doubled, and the id is right-aligned to AnchoIdArticulo first.
    // The user comes from the shared DB_Dll instance that also runs the statement.
    const QString sql =
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('") + fecha +
        QStringLiteral("','") + base::duplicarComillas(util().AlinearDerecha(id, AnchoIdArticulo)) +
        QStringLiteral("','") + base::duplicarComillas(descripcion.trimmed()) + QStringLiteral("','") +
        base::duplicarComillas(db.gUsuario) + QStringLiteral("')");
    db.EjecutaConsultaSQL(sql);
    return true;
}

}  // namespace lookup
