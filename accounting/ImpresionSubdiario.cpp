// The printout of a subsidiary journal with Qt's own PDF writer.
#include "accounting/ImpresionSubdiario.h"

#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Comillas.h"
#include "suitelib/ArchivoSeguro.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace accounting {

namespace {

// Null and Empty both give an empty string, and any other value is converted and trimmed, so a
// blank column prints as nothing and an empty voucher part is left out of the entry header.
QString texto(const base::Variante& v) { return v.esNulo() || v.esEmpty() ? QString() : v.aTexto().trimmed(); }

// nullopt keeps an absent amount apart from a stored zero: the amount column stays blank for
// nullopt but shows 0,00 for zero, while paginar adds either one as 0.
std::optional<double> importe(const base::Variante& v) {
    if (v.esNulo() || v.esEmpty()) return std::nullopt;
    return v.aDoble();
}

// A new entry starts wherever period, month or number differ between consecutive rows, so an
// entry's rows must be adjacent in the vector for it to print under one header.
bool mismoAsiento(const FilaSubdiario& a, const FilaSubdiario& b) {
    return a.periodo == b.periodo && a.mes == b.mes && a.numero == b.numero;
}

}  // namespace

// The trimmed user name has its quotes doubled before it goes into the SQL text. The ORDER BY
// keeps each entry's rows together and in the order they were written, which mismoAsiento and
// paginar rely on.
std::vector<FilaSubdiario> leerSubdiario(const QString& usuario) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM AUX_SUBDIARIOS WHERE RTRIM(LTRIM(Usuario)) = '") +
                base::duplicarComillas(usuario.trimmed()) + QStringLiteral("' ORDER BY Periodo, Mes_Operativo, [numero asiento], ID"),
            data::DB_Dll::compartido().gCnn);
    std::vector<FilaSubdiario> filas;
    for (; !rs.adoEOF(); rs.MoveNext()) {
        const ado::Fields f = rs.Fields();
        FilaSubdiario fila;
        // A null period, month or entry number reads as 0, so rows null in all three are grouped
        // as one entry.
        fila.periodo = static_cast<int>(f["Periodo"].Value().esNulo() ? 0 : f["Periodo"].Value().aEntero());
        fila.mes = static_cast<int>(f["Mes_Operativo"].Value().esNulo() ? 0 : f["Mes_Operativo"].Value().aEntero());
        fila.numero = f["numero asiento"].Value().esNulo() ? 0 : f["numero asiento"].Value().aEntero();
        const base::Variante fecha = f["Fecha"].Value();
        // Only the date part is kept. Null or Empty leaves fecha invalid, and the entry header
        // then shows no date.
        if (!fecha.esNulo() && !fecha.esEmpty()) fila.fecha = fecha.aFechaHora().date();
        fila.tc = texto(f["TC"].Value());
        fila.sucursal = texto(f["Sucursal"].Value());
        fila.comprobante = texto(f["Numero"].Value());
        fila.letra = texto(f["Letra"].Value());
        fila.cabimporte = importe(f["Cabimporte"].Value());
        fila.concepto = texto(f["Concepto"].Value());
        fila.cuentaD = texto(f["cuenta_D"].Value());
        fila.descripcionD = texto(f["descripcion_D"].Value());
        fila.importeD = importe(f["importe_D"].Value());
        fila.cuentaH = texto(f["cuenta_H"].Value());
        fila.descripcionH = texto(f["descripcion_H"].Value());
        fila.importeH = importe(f["importe_H"].Value());
        filas.push_back(std::move(fila));
    }
    rs.Close();
    return filas;
}

std::vector<Pagina> paginar(const std::vector<FilaSubdiario>& filas, int lineasPorPagina) {
    // A limit below 2 is raised to 2 (0 gives a maximum of 2), so a header and its first row
    // always fit on one page.
    const std::size_t maximo = static_cast<std::size_t>(std::max(2, lineasPorPagina));
    // The list starts with one page, so empty input still gives a single page with no lines and
    // zero totals.
    std::vector<Pagina> paginas(1);
    double debe = 0;
    double haber = 0;
    // A new page's carried-in and running totals both start at the sums so far, so each page's
    // transporte equals the previous page's acumulado.
    auto otraPagina = [&] {
        paginas.emplace_back();
        paginas.back().transporteDebe = paginas.back().acumuladoDebe = debe;
        paginas.back().transporteHaber = paginas.back().acumuladoHaber = haber;
    };
    // inicioAsiento holds the current entry's first row, so a header repeated after a break points
    // at that row.
    std::size_t inicioAsiento = 0;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const bool nuevo = i == 0 || !mismoAsiento(filas[i], filas[i - 1]);
        if (nuevo) {
            inicioAsiento = i;
            // A header needs its first row under it on the same page.
            if (paginas.back().lineas.size() + 2 > maximo) otraPagina();
            // Example with a maximum of 4: a page holding 3 lines gets a new entry's header on a
            // fresh page (3 + 2 > 4). A continuing row on a full page (4 + 1 > 4) opens a page
            // that begins with the entry's header again.
            paginas.back().lineas.push_back({true, i});
        } else if (paginas.back().lineas.size() + 1 > maximo) {
            // The entry goes on over the break, under its header again.
            otraPagina();
            paginas.back().lineas.push_back({true, inicioAsiento});
        }
        // Each row takes one line, and its amounts are counted on the page where it is printed.
        paginas.back().lineas.push_back({false, i});
        debe += filas[i].importeD.value_or(0);
        haber += filas[i].importeH.value_or(0);
        // The running totals are updated after every row, so the last page's acumulado holds the
        // grand totals.
        paginas.back().acumuladoDebe = debe;
        paginas.back().acumuladoHaber = haber;
    }
    return paginas;
}

namespace {

// Geometry and painting of one page, in device pixels of the writer.
class Dibujo {
public:
    // pxPorMm converts millimetres to device pixels (300 dpi gives about 11.81). The Argentine
    // Spanish locale writes amounts with a comma as the decimal separator.
    Dibujo(QPainter& p, const EncabezadoSubdiario& enc, const std::vector<FilaSubdiario>& filas, double ancho,
           double alto, double pxPorMm)
        : p_(p), enc_(enc), filas_(filas), ancho_(ancho), alto_(alto), mm_(pxPorMm), locale_(QLocale::Spanish,
                                                                                               QLocale::Argentina) {
        // The families are tried in the order listed.
        normal_.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        normal_.setPointSizeF(8);
        negrita_ = normal_;
        negrita_.setBold(true);
        titulo_ = negrita_;
        titulo_.setPointSizeF(11);
        // The line height is measured on the painter's device, so it is in the same pixels as
        // every coordinate, then given 35% spacing.
        alturaLinea_ = QFontMetricsF(normal_, p_.device()).height() * 1.35;
        const double separacion = 8 * mm_;
        // Each side gets half of the width left after the 8 mm gap. For a width of 3000 px at
        // 11.81 px/mm, the gap is about 94.5, each side about 1452.8, and xHaber_ about 1547.2.
        ancho_lado_ = (ancho_ - separacion) / 2;
        xHaber_ = ancho_lado_ + separacion;
    }

    // One line is held back because pages after the first draw a Transporte line above the body.
    // The result is never below 2, matching paginar's own minimum.
    int lineasPorPagina() const { return std::max(2, static_cast<int>((pieY() - cuerpoY()) / alturaLinea_) - 1); }

    // numero is 1-based. total feeds "Hoja n de m" and makes the last page show Totales instead of
    // A transportar.
    void pagina(const Pagina& pagina, int numero, int total) {
        encabezado(numero, total);
        double y = cuerpoY();
        if (numero > 1) {
            totales(y, QStringLiteral("Transporte"), pagina.transporteDebe, pagina.transporteHaber, false);
            y += alturaLinea_;
        }
        for (std::size_t k = 0; k < pagina.lineas.size(); ++k) {
            const LineaImpresa& l = pagina.lineas[k];
            if (l.esAsiento) {
                // Repeated over a page break: its first row is not the one under it.
                const bool continua = k + 1 < pagina.lineas.size() && pagina.lineas[k + 1].fila != l.fila;
                // A header followed by its own first row is a fresh one. A header followed by a
                // later row was repeated by paginar and is marked as continued.
                asiento(y, filas_[l.fila], continua);
            } else {
                fila(y, filas_[l.fila]);
            }
            y += alturaLinea_;
        }
        // The footer rule sits at pieY, and the bold totals go half a millimetre below it, inside
        // the bottom 8 mm.
        p_.setPen(QPen(Qt::black, 0.25 * mm_));
        p_.drawLine(QPointF(0, pieY()), QPointF(ancho_, pieY()));
        totales(pieY() + 0.5 * mm_, numero == total ? QStringLiteral("Totales") : QStringLiteral("A transportar"),
                pagina.acumuladoDebe, pagina.acumuladoHaber, true);
    }

private:
    // Places the body below the heading rule at 15 mm, the DEBE/HABER labels and the column
    // captions (one line each), plus a millimetre.
    double cuerpoY() const { return 16 * mm_ + 2 * alturaLinea_ + mm_; }
    double pieY() const { return alto_ - 8 * mm_; }

    // Fixed notation with two decimals.
    QString dinero(double v) const { return locale_.toString(v, 'f', 2); }

    void escribir(const QRectF& r, const QString& t, Qt::Alignment a, const QFont& f) {
        p_.setFont(f);
        // Text wider than the rectangle is cut with an ellipsis on the right, so no cell spills
        // into its neighbour.
        const QString recortado = QFontMetricsF(f, p_.device()).elidedText(t, Qt::ElideRight, r.width());
        p_.drawText(r, a | Qt::AlignVCenter | Qt::TextSingleLine, recortado);
    }

    // The columns of one side: account, name, amount.
    struct Columnas {
        QRectF cuenta, descripcion, importe;
    };
    // The account column is 22 mm and the amount column 30 mm at the right edge of the side; the
    // description takes what is left. Each rectangle leaves a 1 mm gap.
    Columnas columnas(double x, double y) const {
        const double cuenta = 22 * mm_;
        const double importe = 30 * mm_;
        const double h = alturaLinea_;
        return {QRectF(x + mm_, y, cuenta - mm_, h), QRectF(x + cuenta, y, ancho_lado_ - cuenta - importe - mm_, h),
                QRectF(x + ancho_lado_ - importe, y, importe - mm_, h)};
    }

    // Each heading row has cells at 0–40%, 30–70% and 70–100% of the width; the centred cell
    // overlaps both of the others.
    void encabezado(int numero, int total) {
        const double h = 6 * mm_;
        escribir(QRectF(0, 0, ancho_ * 0.4, h), enc_.empresa, Qt::AlignLeft, titulo_);
        escribir(QRectF(ancho_ * 0.3, 0, ancho_ * 0.4, h),
                 enc_.titulo.isEmpty() ? QStringLiteral("Subdiario ") + enc_.subdiario : enc_.titulo, Qt::AlignHCenter,
                 titulo_);
        escribir(QRectF(ancho_ * 0.7, 0, ancho_ * 0.3, h), QStringLiteral("Hoja %1 de %2").arg(numero).arg(total),
                 Qt::AlignRight, normal_);
        // Without a CUIT the left cell of the second row stays empty.
        const QString cuit = enc_.cuit.isEmpty() ? QString() : QStringLiteral("CUIT ") + enc_.cuit;
        escribir(QRectF(0, h, ancho_ * 0.4, h), cuit, Qt::AlignLeft, normal_);
        escribir(QRectF(ancho_ * 0.3, h, ancho_ * 0.4, h),
                 enc_.subtitulo.isEmpty() ? QStringLiteral("Del %1 al %2").arg(enc_.desde, enc_.hasta) : enc_.subtitulo,
                 Qt::AlignHCenter, normal_);
        escribir(QRectF(ancho_ * 0.7, h, ancho_ * 0.3, h),
                 enc_.libro.isEmpty() ? QStringLiteral("Libro Diario Auxiliar") : enc_.libro, Qt::AlignRight, normal_);

        const double y = 15 * mm_;
        p_.setPen(QPen(Qt::black, 0.35 * mm_));
        p_.drawLine(QPointF(0, y), QPointF(ancho_, y));
        // The same label and captions are drawn for the debit side at 0 and the credit side at
        // xHaber_.
        for (const auto& [x, lado] : {std::pair{0.0, QStringLiteral("DEBE")}, std::pair{xHaber_, QStringLiteral("HABER")}}) {
            escribir(QRectF(x, y + 0.5 * mm_, ancho_lado_, alturaLinea_), lado, Qt::AlignHCenter, negrita_);
            const Columnas c = columnas(x, y + 0.5 * mm_ + alturaLinea_);
            escribir(c.cuenta, QStringLiteral("Cuenta"), Qt::AlignLeft, negrita_);
            escribir(c.descripcion, QStringLiteral("Descripción"), Qt::AlignLeft, negrita_);
            escribir(c.importe, QStringLiteral("Importe"), Qt::AlignRight, negrita_);
        }
        p_.setPen(QPen(Qt::black, 0.25 * mm_));
        const double bajo = cuerpoY() - 0.5 * mm_;
        p_.drawLine(QPointF(0, bajo), QPointF(ancho_, bajo));
        // The rule between the two sides runs down the whole body.
        const double medio = (ancho_lado_ + xHaber_) / 2;
        // The vertical rule sits midway in the gap between the sides.
        p_.drawLine(QPointF(medio, y), QPointF(medio, pieY()));
    }

    void asiento(double y, const FilaSubdiario& f, bool continua) {
        // A grey band, inset 0.3 mm at the top and bottom, marks the header line.
        p_.fillRect(QRectF(0, y + 0.3 * mm_, ancho_, alturaLinea_ - 0.6 * mm_), QColor(232, 232, 232));
        QStringList partes;
        if (!f.titulo.isEmpty()) {
            partes << f.titulo;
        } else {
            // The same MM-NNNNNNN form as FormatDisplayNroAsiento: month 5, number 123 gives
            // Asiento 05-0000123.
            partes << QStringLiteral("Asiento %1-%2")
                          .arg(f.mes, 2, 10, QLatin1Char('0'))
                          .arg(f.numero, 7, 10, QLatin1Char('0'));
        }
        if (f.fecha.isValid()) partes << f.fecha.toString(QStringLiteral("dd/MM/yyyy"));
        if (!f.tc.isEmpty() || !f.comprobante.isEmpty()) {
            // simplified collapses the gap an empty part leaves: FC with no letter, branch 0001
            // and number 00001234 gives "FC 0001-00001234".
            partes << QStringLiteral("%1 %2 %3-%4").arg(f.tc, f.letra, f.sucursal, f.comprobante).simplified();
        }
        if (!f.concepto.isEmpty()) partes << f.concepto;
        if (continua) partes << QStringLiteral("(continúa)");
        // The joined parts take the left 75%, and the voucher total, when present, is
        // right-aligned in the remaining 25%.
        escribir(QRectF(mm_, y, ancho_ * 0.75, alturaLinea_), partes.join(QStringLiteral("   ")), Qt::AlignLeft,
                 negrita_);
        if (f.cabimporte) {
            escribir(QRectF(ancho_ * 0.75, y, ancho_ * 0.25 - mm_, alturaLinea_),
                     QStringLiteral("Total comprobante ") + dinero(*f.cabimporte), Qt::AlignRight, normal_);
        }
    }

    void lado(double x, double y, const QString& cuenta, const QString& descripcion,
              const std::optional<double>& importe, bool destacado) {
        const Columnas c = columnas(x, y);
        // A flagged side prints in red. The pen goes back to black afterwards, so later lines are
        // not tinted.
        p_.setPen(destacado ? QColor(190, 0, 0) : QColor(Qt::black));
        escribir(c.cuenta, cuenta, Qt::AlignLeft, normal_);
        escribir(c.descripcion, descripcion, Qt::AlignLeft, normal_);
        // An absent amount leaves the column blank.
        if (importe) escribir(c.importe, dinero(*importe), Qt::AlignRight, normal_);
        p_.setPen(Qt::black);
    }

    void fila(double y, const FilaSubdiario& f) {
        lado(0, y, f.cuentaD, f.descripcionD, f.importeD, f.destacadoD);
        lado(xHaber_, y, f.cuentaH, f.descripcionH, f.importeH, f.destacadoH);
    }

    // The label is right-aligned in the description column next to each side's amount; bold is
    // used for the footer, regular for Transporte.
    void totales(double y, const QString& rotulo, double debe, double haber, bool resaltado) {
        const QFont& f = resaltado ? negrita_ : normal_;
        for (const auto& [x, monto] : {std::pair{0.0, debe}, std::pair{xHaber_, haber}}) {
            const Columnas c = columnas(x, y);
            escribir(c.descripcion, rotulo, Qt::AlignRight, f);
            escribir(c.importe, dinero(monto), Qt::AlignRight, f);
        }
    }

    // These are held by reference: the painter, header and rows must outlive the Dibujo object.
    QPainter& p_;
    const EncabezadoSubdiario& enc_;
    const std::vector<FilaSubdiario>& filas_;
    double ancho_, alto_, mm_;
    QLocale locale_;
    QFont normal_, negrita_, titulo_;
    double alturaLinea_ = 0;
    double ancho_lado_ = 0;
    double xHaber_ = 0;
};

}  // namespace

bool imprimirSubdiario(const EncabezadoSubdiario& encabezado, const std::vector<FilaSubdiario>& filas,
                       const QString& archivo, QString* error, int* paginas) {
    // Writes the reason into error only when error is given, naming the file; it always returns
    // false.
    auto fallar = [&](const QString& motivo) {
        if (error) *error = QStringLiteral("No se pudo escribir %1: %2").arg(archivo, motivo);
        return false;
    };
    // Drawn in memory and then put in place whole, by the rule every file of ours follows:
    // a failure leaves the old file, and a file this user may not write is not replaced.
    QBuffer salida;
    salida.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this block, so they are destroyed before the buffer is
        // closed and its bytes are handed on.
        QPdfWriter pdf(&salida);
        // At 300 dpi every coordinate is in device pixels, and the millimetre factor passed to
        // Dibujo is 300 / 25.4.
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Subdiario %1 del %2 al %3").arg(encabezado.subdiario, encabezado.desde,
                                                                      encabezado.hasta));
        pdf.setCreator(QStringLiteral("asiento"));
        // pdf.width() and pdf.height() below are then the A4 landscape area inside the 12 mm
        // margins.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
        QPainter p;
        if (!p.begin(&pdf)) return fallar(QStringLiteral("el escritor de PDF no se pudo iniciar"));
        Dibujo dibujo(p, encabezado, filas, pdf.width(), pdf.height(), pdf.resolution() / 25.4);
        // The line capacity depends on fonts measured on the started device, so paginating has to
        // come after begin and after Dibujo is built.
        const std::vector<Pagina> hojas = paginar(filas, dibujo.lineasPorPagina());
        for (std::size_t i = 0; i < hojas.size(); ++i) {
            // begin already opened the first page, so only the pages after it need newPage.
            if (i > 0 && !pdf.newPage()) return fallar(QStringLiteral("no se pudo agregar una hoja"));
            dibujo.pagina(hojas[i], static_cast<int>(i) + 1, static_cast<int>(hojas.size()));
        }
        if (!p.end()) return fallar(QStringLiteral("el documento no se pudo terminar"));
        if (paginas) *paginas = static_cast<int>(hojas.size());
    }
    salida.close();
    QString motivo;
    // The whole document is handed over at once, and the replacement's own reason is passed
    // through fallar.
    if (!suitelib::reemplazarArchivo(archivo, salida.data(), &motivo)) return fallar(motivo);
    return true;
}

}  // namespace accounting
