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
#include <cmath>

namespace lookup {

namespace {

constexpr int TeclaInsertar = 45;
constexpr int TeclaSuprimir = 46;
constexpr int ConShift = 1;
constexpr int AnchoIdArticulo = 25;       // article codes are stored right-aligned to 25

suitelib::ClsUtil& util() {
    return suitelib::ClsUtil::compartido();
}

// The cell of the selected row under a heading, as the notice reads it: the row text
// for the first column, its cell for the others, nothing when the heading is missing.
QString valorBajo(const Lib_FrmCons3& d, int fila, const QString& encabezado) {
    const int c = d.IndiceColumna(encabezado);
    if (c < 1) return {};
    return d.modelo().texto(fila, c - 1);
}

}  // namespace

const QString& ExtrasArticulos::EncabezadoCantidad() {
    static const QString encabezado = QStringLiteral("**") + QStringLiteral("Cantidad") + QStringLiteral("**");
    return encabezado;
}

base::Variante ExtrasArticulos::ElegirColor(base::Moneda P, base::Moneda S, const base::Variante& nivel1,
                                            const base::Variante& nivel2, const base::Variante& nivel3,
                                            const base::Variante& nivel4) {
    const base::Moneda cero;
    if (P == cero && S > cero) return nivel1;
    if (P > cero && S > P) return nivel2;
    if (P > cero && S < P) return nivel3;
    return nivel4;
}

std::optional<QColor> ExtrasArticulos::ColorDeValor(const base::Variante& valor) {
    qint64 n = 0;
    if (const QString* texto = valor.texto()) {
        const QString t = texto->trimmed();
        bool ok = false;
        if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            n = t.mid(2).toLongLong(&ok, 16);
        } else {
            const double d = t.toDouble(&ok);
            if (ok && std::isfinite(d) && std::fabs(d) < 9e18) n = static_cast<qint64>(std::nearbyint(d));
            else ok = false;
        }
        if (!ok) return std::nullopt;
    } else if (valor.esEmpty() || valor.esNulo()) {
        return std::nullopt;
    } else {
        try {
            n = valor.aEntero();
        } catch (const base::ErrorEjecucion&) {
            return std::nullopt;
        }
    }
    if (n < 0 || n > 0xFFFFFF) return std::nullopt;
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

QString ExtrasArticulos::FormatoCantidad(double valor, int decimales) {
    const double escala = std::pow(10.0, decimales);
    double redondeado = std::round(valor * escala) / escala;  // half away from zero
    if (redondeado == 0) redondeado = 0;                      // no "-0.0"
    return QString::number(redondeado, 'f', decimales);
}

base::Variante ExtrasArticulos::ColorStock(Lib_FrmCons3& dialogo, const ado::Recordset& resultado) {
    const ado::Fields campos = resultado.Fields();
    // A missing column raises "item not found"; the list then leaves the row plain.
    const base::Moneda P = util().ValorSinNulo(campos["PUNTOPEDIDO"].Value()).aMoneda();
    const base::Moneda S = util().ValorSinNulo(campos["Stock"].Value()).aMoneda();
    return ElegirColor(P, S, dialogo.StkNivel1, dialogo.StkNivel2, dialogo.StkNivel3, dialogo.StkNivel4);
}

void ExtrasArticulos::PintarFila(Lib_FrmCons3& dialogo, ModeloFilas::Fila& fila, const base::Variante& color) {
    if (dialogo.MuestraStock.compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0) return;
    if (!dialogo.SQL.contains(QLatin1String("articulos"), Qt::CaseInsensitive)) return;
    if (color.aTexto().trimmed().isEmpty()) return;
    const std::optional<QColor> c = ColorDeValor(color);
    if (!c) return;
    fila.negrita = true;
    fila.color = *c;
}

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
    if (q < 2)
        throw base::ErrorEjecucion(base::errores::ValorPropiedadNoValido, QStringLiteral("Valor de propiedad no válido"));
    ModeloFilas& modelo = dialogo.modelo();
    const int columna = q - 1;
    const QString celda = modelo.texto(fila, columna);

    if (codigoTecla == TeclaInsertar && shift == ConShift) {
        const std::optional<QString> respuesta = ui::interaccion().entrada(
            QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"), celda.trimmed());
        // Cancelled, zero or not a number: the cell shows zero; the row is checked all the same.
        const double cantidad = respuesta ? base::valorNumerico(*respuesta) : 0.0;
        modelo.establecerTexto(fila, columna, FormatoCantidad(cantidad, 2));
        modelo.marcar(fila, true);
    } else if (codigoTecla == TeclaInsertar) {
        modelo.establecerTexto(fila, columna, FormatoCantidad(base::valorNumerico(celda) + 1, 1));
        modelo.marcar(fila, true);
    } else if (codigoTecla == TeclaSuprimir) {
        modelo.establecerTexto(fila, columna, FormatoCantidad(base::valorNumerico(celda) - 1, 1));
        if (base::valorNumerico(modelo.texto(fila, columna)) <= 0) {
            modelo.marcar(fila, false);
            modelo.establecerTexto(fila, columna, QStringLiteral("0.00"));
        }
    }
}

bool ExtrasArticulos::InformarFaltante(Lib_FrmCons3& dialogo) {
    const int fila = dialogo.filaSeleccionada();
    if (fila < 0) return true;  // no article to report; the key is used up all the same
    const QString id = valorBajo(dialogo, fila, QStringLiteral("idarticulo"));
    const QString descripcion = valorBajo(dialogo, fila, QStringLiteral("Descripcion"));
    const QString pregunta = QStringLiteral("Desea informar el articulo ") + id.trimmed() + QLatin1Char(' ') +
                             descripcion.trimmed() + QStringLiteral("\r\n") +
                             QStringLiteral("como un faltante de stock?");
    if (ui::mensaje(pregunta, ui::estilo::SiNo + ui::estilo::Pregunta, QStringLiteral("Atención!")) !=
        ui::respuesta::Si)
        return true;

    data::DB_Dll& db = data::DB_Dll::compartido();
    const QString fecha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString sql =
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('") + fecha +
        QStringLiteral("','") + base::duplicarComillas(util().AlinearDerecha(id, AnchoIdArticulo)) +
        QStringLiteral("','") + base::duplicarComillas(descripcion.trimmed()) + QStringLiteral("','") +
        base::duplicarComillas(db.gUsuario) + QStringLiteral("')");
    db.EjecutaConsultaSQL(sql);
    return true;
}

}  // namespace lookup
