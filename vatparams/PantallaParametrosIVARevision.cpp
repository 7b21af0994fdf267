// PantallaParametrosIVA: the health check of the accounts on the screen: the fields'
// marks, the Revisar list and the question before a save.
#include "vatparams/PantallaParametrosIVA.h"

#include "data/OcultarClaves.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"
#include "vatparams/Frm_RevisionCuentas.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace vatparams {

namespace {

using D = DisenoParametros;

// The column name is read from a Qt property on the line edit; a field without that property
// yields an empty string.
QString columnaDe(const QLineEdit* campo) {
    return campo->property(Frm_LibrosParametros::PropiedadColumna).toString();
}

}  // namespace

// Keys are upper-cased so that lookups which also upper-case the column (mostrarGrabado, the
// restore from history) find them whatever case the property has; texts are trimmed as a save
// would store them.
RegistroParametros PantallaParametrosIVA::registroEnPantalla() const {
    RegistroParametros registro;
    for (const QLineEdit* campo : Text1()) registro.insert(columnaDe(campo).toUpper(), campo->text().trimmed());
    return registro;
}

// Linear, case-insensitive search over the design's field definitions; -1 means no field shows
// that column, and callers check for it before focusing.
int PantallaParametrosIVA::campoDeColumna(const QString& columna) {
    for (const DefinicionCampo& c : D::campos()) {
        if (c.columna.compare(columna, Qt::CaseInsensitive) == 0) return c.indice;
    }
    return -1;
}

// With an empty list the whole screen is checked and problems_ is replaced; otherwise only the
// listed columns are checked and only their problems are replaced. On a database error it returns
// false, fills motivo if given, and leaves problems_ and the marks as they were.
bool PantallaParametrosIVA::revisarCampos(const QStringList& columnas, QString* motivo) {
    std::vector<ProblemaCuenta> hallados;
    try {
        if (columnas.isEmpty()) {
            // A fresh RevisionCuentas replaces the one kept between partial checks, so nothing
            // from earlier checks carries over into a whole check.
            revision_ = RevisionCuentas();
            hallados = revision_.revisar(registroEnPantalla());
        } else {
            hallados = revision_.revisar(registroEnPantalla(), columnas);
        }
    } catch (const base::ErrorEjecucion& e) {
        if (motivo) *motivo = data::ocultarClaves(e.descripcion());
        return false;
    }
    if (columnas.isEmpty()) {
        problemas_ = std::move(hallados);
    } else {
        // Old problems of the checked columns are removed before the new ones are appended, so a
        // column that is fixed loses its marks.
        std::erase_if(problemas_, [&](const ProblemaCuenta& p) { return columnas.contains(p.columna, Qt::CaseInsensitive); });
        problemas_.insert(problemas_.end(), hallados.begin(), hallados.end());
        // Keyboard order, as a whole check lists them.
        const QStringList orden = HistorialParametros::columnasEnOrden();
        // The sort is stable, so problems of one column keep their relative order; a column
        // missing from the order list gets index -1 and sorts first. Example: order [A, B, C] and
        // problems [C1, A1, A2] give [A1, A2, C1].
        std::stable_sort(problemas_.begin(), problemas_.end(), [&](const ProblemaCuenta& a, const ProblemaCuenta& b) {
            return orden.indexOf(a.columna) < orden.indexOf(b.columna);
        });
    }
    marcarCampos();
    return true;
}

// Runs after Enter on field indice: the typed text is handed to olvidar, and then only the columns
// related to that field's column are checked again.
void PantallaParametrosIVA::revisarTrasEnter(int indice) {
    // A search that could not run has told the user already; the chart would fail the same way.
    if (busquedaFallida_) return;
    revision_.olvidar(Text1(indice)->text());
    revisarCampos(RevisionCuentas::relacionadas(columnaDe(Text1(indice))));
}

// Each field's mark is a pair of level (0 none, 1 warning, 2 error; one error outweighs any number
// of warnings) and tool tip. marcados_ keeps the last pair per field so an unchanged field is not
// repainted.
void PantallaParametrosIVA::marcarCampos() {
    for (int i = 0; i < D::CantidadCampos; ++i) {
        QLineEdit* campo = Text1(i);
        const QString columna = columnaDe(campo);
        QStringList textos;
        bool error = false;
        for (const ProblemaCuenta& p : problemas_) {
            if (p.columna.compare(columna, Qt::CaseInsensitive) != 0) continue;
            textos << p.texto;
            error = error || p.esError();
        }
        const QString ayuda = textos.join(u'\n');
        // Example: two warnings and one error on a column give level 2 and a tool tip of three
        // lines.
        const std::pair<int, QString> marca{textos.isEmpty() ? 0 : error ? 2 : 1, ayuda};
        if (marcados_[static_cast<std::size_t>(i)] == marca) continue;
        marcados_[static_cast<std::size_t>(i)] = marca;
        // The background stays the focus colour's business: the mark is the text's colour
        // and an icon inside the field, both with the problem as tool tip.
        QPalette paleta = campo->palette();
        paleta.setColor(QPalette::Text, textos.isEmpty() ? QApplication::palette().color(QPalette::Text)
                                        : error          ? Frm_RevisionCuentas::ColorError
                                                         : Frm_RevisionCuentas::ColorAviso);
        campo->setPalette(paleta);
        campo->setToolTip(ayuda);
        if (textos.isEmpty()) {
            if (marcas_[i]) marcas_[i]->setVisible(false);
            continue;
        }
        if (!marcas_[i]) {
            // The icon action is created once per field and kept in marcas_; later calls only
            // change its icon, tool tip and visibility.
            marcas_[i] = campo->addAction(QIcon(), QLineEdit::TrailingPosition);
            marcas_[i]->setObjectName(QStringLiteral("marca_%1").arg(i));
            // A click on the icon lists every problem.
            connect(marcas_[i], &QAction::triggered, this, [this] { UtilOrb1_Comando(ComandoRevisar); });
        }
        marcas_[i]->setIcon(style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
        marcas_[i]->setToolTip(ayuda);
        marcas_[i]->setVisible(true);
    }
}

// Whole check on demand. A failure reports the reason, an empty list reports success, and
// otherwise the list dialog may return a column whose field then gets the focus.
void PantallaParametrosIVA::Revisar() {
    QString motivo;
    if (!revisarCampos({}, &motivo)) {
        ui::mensaje(QStringLiteral("No se pudieron revisar las cuentas: ") + motivo +
                        QStringLiteral("\r\nRevise la conexión con la base de datos e intente nuevamente."),
                    ui::estilo::Exclamacion,
                    QStringLiteral("Aviso al Operador..."));
        return;
    }
    if (problemas_.empty()) {
        ui::mensaje(QStringLiteral("Las cuentas están en el plan de cuentas, son imputables y no hay avisos."),
                    ui::estilo::Informacion, QStringLiteral("Aviso al Operador..."));
        return;
    }
    const std::optional<QString> columna = Frm_RevisionCuentas::elegir(problemas_, this);
    if (!columna) return;
    if (const int indice = campoDeColumna(*columna); indice >= 0) enfocarCampo(indice);
}

// Only errors stop the save; warnings alone return true without asking. If the check itself fails,
// the user is still asked, with the reason in place of the list. The second button is the default.
bool PantallaParametrosIVA::confirmarGrabarConProblemas() {
    QString motivo;
    QString texto;
    int primero = -1;
    if (!revisarCampos({}, &motivo)) {
        texto = QStringLiteral("No se pudieron revisar las cuentas antes de grabar: ") + motivo;
    } else {
        QStringList lineas;
        for (const ProblemaCuenta& p : problemas_) {
            if (!p.esError()) continue;
            // If the first error's column has no field (-1), the next error's column is tried, so
            // the focus goes to the first error that has a field.
            if (primero < 0) primero = campoDeColumna(p.columna);
            lineas << QStringLiteral("- %1 (%2): %3")
                          .arg(HistorialParametros::leyendaColumna(p.columna),
                               HistorialParametros::solapaColumna(p.columna), p.texto);
        }
        if (lineas.isEmpty()) return true;
        texto = QStringLiteral("Con estas cuentas el sistema no podrá generar los asientos:\r\n\r\n") +
                lineas.join(QStringLiteral("\r\n"));
    }
    texto += QStringLiteral("\r\n\r\n¿Graba de todos modos?");
    if (ui::mensaje(texto, ui::estilo::SiNo | ui::estilo::Exclamacion | ui::estilo::BotonPorDefecto2,
                    QStringLiteral("Aviso al Operador...")) == ui::respuesta::Si) {
        return true;
    }
    // After No, the focus moves to the first field with an error; when the check failed, primero
    // stays -1 and the focus stays where it is.
    if (primero >= 0) enfocarCampo(primero);
    return false;
}

}  // namespace vatparams
