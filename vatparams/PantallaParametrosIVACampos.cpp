// PantallaParametrosIVA: field editing: key filter, validation against the chart of
// accounts, the account lookup and the description labels.
#include "vatparams/PantallaParametrosIVA.h"

#include "data/DB_Dll.h"
#include "data/OcultarClaves.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Constantes.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "session/FuncionesComunes.h"
#include "suitelib/ClsUtil.h"
#include "vatparams/CNStuffContable.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <optional>

namespace vatparams {

namespace {

using D = DisenoParametros;

const QString TablaCuentas = QStringLiteral("MA_CUENTAS");
constexpr int TipoTexto = ado::adBSTR;

QString propiedad(const QObject* control, const char* nombre) { return control->property(nombre).toString(); }

bool esTablaCuentas(const QLineEdit* campo) {
    return propiedad(campo, Frm_LibrosParametros::PropiedadTabla).trimmed().compare(TablaCuentas, Qt::CaseInsensitive) == 0;
}

bool esEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

QString texto(const base::Variante& v) { return suitelib::ClsUtil::compartido().ValorSinNulo(v).aTexto(); }

}  // namespace

// ---- field events -------------------------------------------------------------------

void PantallaParametrosIVA::Text1_KeyDown(int indice, int tecla, Qt::KeyboardModifiers) {
    if (!esEnter(tecla)) return;
    ValidaCuenta(Text1(indice), indice);
    revisarTrasEnter(indice);
    if (!CuentaInvalida && !busquedaFallida_) moverFoco(true);
}

void PantallaParametrosIVA::Text1_KeyPress(int, QChar& caracter) {
    caracter = QChar(sesion::FiltraTecla(caracter.unicode()));
    // Enter validates (key down); it is not typed.
    if (caracter == u'\r') caracter = QChar();
}

void PantallaParametrosIVA::Text1_Validate(int indice, bool& cancelar) {
    if (cancelar || reenfocando_) return;
    // Just validated (Enter moved the focus on) and unchanged since: the search would
    // find the same account and leave everything as it is.
    if (indice == validado_ && !CuentaInvalida) {
        DatosModificados = true;
        return;
    }
    ValidaCuenta(Text1(indice), indice);
}

void PantallaParametrosIVA::Text1_MouseDown(int indice, Qt::MouseButton boton, Qt::KeyboardModifiers shift,
                                            const QPointF& posicion) {
    Frm_LibrosParametros::Text1_MouseDown(indice, boton, shift, posicion);
    if (boton == Qt::RightButton) ConsultaCuenta();
}

void PantallaParametrosIVA::enfocarCampo(int indice) {
    // The field being left must not validate now: it would clear the pending failure.
    const QScopedValueRollback enReenfoque(reenfocando_, true);
    const int solapa = D::campo(indice).solapa;
    if (SSTab1()->currentIndex() != solapa) SSTab1()->setCurrentIndex(solapa);
    // A message box may have taken the activation; without it the focus does not show.
    if (!isActiveWindow()) activateWindow();
    Text1(indice)->setFocus(Qt::OtherFocusReason);
    Text1(indice)->selectAll();
}

// ---- validation -----------------------------------------------------------------------

void PantallaParametrosIVA::ValidaCuenta(QLineEdit* campo, int indice) {
    validado_ = -1;
    busquedaFallida_ = false;
    QString codigo = campo->text().trimmed();
    QString mensaje;
    if (!codigo.isEmpty()) {
        ado::Recordset cuenta;
        bool encontrada = false;
        try {
            bool porAlternativo = false;
            encontrada = CNStuffContable::BuscaCuenta(codigo, &cuenta, true, porAlternativo);
        } catch (const base::ErrorEjecucion& e) {
            // A search that could not run (a lock, a lost connection) says what failed and
            // leaves the field and the screen's state as they were: the account may well exist.
            data::DB_Dll::compartido().CierraRecordset(cuenta);
            busquedaFallida_ = true;
            ui::mensaje(QStringLiteral("No se pudo verificar la cuenta ") + codigo + QStringLiteral(": ") +
                            data::ocultarClaves(e.descripcion()) +
                            QStringLiteral("\r\nEl campo queda como estaba; intente nuevamente."),
                        ui::estilo::Exclamacion, QStringLiteral("Aviso al Operador..."));
            enfocarCampo(indice);
            return;
        }
        if (!encontrada) {
            CuentaInvalida = true;
            mensaje = QStringLiteral("La cuenta ingresada es inexistente");
            // The name of the account the field held before would make the code look valid.
            for (QLabel* etiqueta : descripcionesDeCampo(indice)) {
                etiqueta->setText(Inexistente);
                etiqueta->setToolTip(QString());
            }
        } else {
            // Each statement on its own: one that fails is skipped.
            QString descripcion;
            base::ejecutarOmitiendoFallas({
                [&] { codigo = texto(cuenta.Fields()["Codigo"].Value()); },
                [&] { descripcion = texto(cuenta.Fields()[D::ColumnaDescripcion.toString()].Value()); },
                [&] { describirColumna(indice, descripcion); },
                [&] { campo->setText(codigo); },
                [&] { CuentaInvalida = false; },
            });
        }
        data::DB_Dll::compartido().CierraRecordset(cuenta);
    } else {
        // No account: no description beside it (or beside its twin) either. An empty field
        // is a valid one: emptying the field of an unknown code ends that failure.
        describirColumna(indice, QString());
        if (indice == campoInvalido_) CuentaInvalida = false;
    }
    if (mensaje.isEmpty()) DatosModificados = true;
    if (!codigo.isEmpty() && !CuentaInvalida && campo->text() == codigo) validado_ = indice;
    if (CuentaInvalida && !mensaje.isEmpty()) {
        campoInvalido_ = indice;
        avisarCuentaInexistente();
    }
}

void PantallaParametrosIVA::avisarCuentaInexistente() {
    ui::mensaje(QStringLiteral("La cuenta ingresada es inexistente"), ui::estilo::Informacion,
                QStringLiteral("Aviso al Operador..."));
    enfocarCampo(campoInvalido_);
}

void PantallaParametrosIVA::describirColumna(int indice, const QString& descripcion) {
    // Every label of the column: fields bound to one column show one text and one description.
    for (QLabel* etiqueta : descripcionesDeCampo(indice)) {
        etiqueta->setText(descripcion.isEmpty() ? SinDescripcion : descripcion);
        etiqueta->setToolTip(descripcion);
    }
}

bool PantallaParametrosIVA::ValidaCampos() {
    CuentaInvalida = false;
    busquedaFallida_ = false;
    for (int i = 0; i < D::CantidadCampos && !CuentaInvalida && !busquedaFallida_; ++i) ValidaCuenta(Text1(i), i);
    return !CuentaInvalida && !busquedaFallida_;
}

// ---- lookup -----------------------------------------------------------------------------

void PantallaParametrosIVA::ConsultaCuenta() {
    const int actual = CampoActual;
    QLineEdit* campo = Text1(actual);
    if (!esTablaCuentas(campo)) return;

    lookup::Lib_ClsCons3& consulta = lookup::Lib_ClsCons3::compartido();
    consulta.CampoDevuelto = QStringLiteral("Codigo");
    lookup::Coleccion devueltos;
    // The list opens at the field's account.
    consulta.ValorInicial = campo->text().trimmed();
    QString clave, campoBusqueda, sentenciaOpcional, valoresDefault;
    QString where = QStringLiteral("TITULO=0");
    bool arbol = false;
    consulta.ConsultaSearch(TablaCuentas, devueltos, clave, campoBusqueda, where, sentenciaOpcional, arbol,
                            valoresDefault);

    const QString elegido = texto(consulta.ValorDevuelto);
    // The dialog took the window's focus.
    activateWindow();
    campo->setFocus(Qt::OtherFocusReason);
    // A cancelled lookup leaves the field, its description and the screen's state alone.
    if (elegido.isEmpty()) return;
    // The chosen code goes into the field the user is on; Enter moves on from it.
    if (esTablaCuentas(campo)) campo->setText(elegido);
    Text1_KeyDown(actual, Qt::Key_Return, Qt::NoModifier);
}

// ---- description labels --------------------------------------------------------------------

void PantallaParametrosIVA::VerRelacion() {
    data::DB_Dll& db = data::DB_Dll::compartido();
    // A lookup that could not run (a lock, a lost connection) says nothing about the
    // account: its label says it was not checked, and the rest are not tried again.
    std::optional<QString> falla;
    for (QLabel* etiqueta : lblDescripcion()) {
        const QString columna = propiedad(etiqueta, PropiedadColumna).trimmed();
        for (QLineEdit* campo : Text1()) {
            const QString columnaCampo = propiedad(campo, PropiedadColumna).trimmed();
            const QString tabla = propiedad(campo, PropiedadTabla).trimmed();
            if (columnaCampo.isEmpty() || tabla.isEmpty() || tabla.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0 ||
                columna.compare(columnaCampo, Qt::CaseInsensitive) != 0) {
                continue;
            }
            const QString codigo = campo->text().trimmed();
            if (codigo.isEmpty()) {
                etiqueta->setText(SinDescripcion);
                continue;
            }
            if (falla) {
                etiqueta->setText(SinVerificar);
                etiqueta->setToolTip(*falla);
                continue;
            }
            const QString columnaDescripcion = propiedad(etiqueta, PropiedadDescripcion);
            std::optional<QString> descripcion;
            if (tabla.compare(TablaCuentas, Qt::CaseInsensitive) == 0) {
                // A lookup that failed raises here instead of reading as a missing account.
                try {
                    descripcion = CNStuffContable::DatoCuenta(codigo, columnaDescripcion);
                } catch (const base::ErrorEjecucion& e) {
                    falla = data::ocultarClaves(e.descripcion());
                    etiqueta->setText(SinVerificar);
                    etiqueta->setToolTip(*falla);
                    continue;
                }
            } else {
                const QString leida = texto(db.DatosTabla(tabla, codigo, columnaDescripcion, QStringLiteral("CODIGO"),
                                                          TipoTexto, QString(), true, false));
                if (!leida.isEmpty()) descripcion = leida;
            }
            etiqueta->setText(descripcion.value_or(QString()));
            etiqueta->setToolTip(descripcion.value_or(QString()));
            if (!descripcion || descripcion->isEmpty()) {
                etiqueta->setText(Inexistente);
                Text1(CampoActual)->setSelection(0, static_cast<int>(codigo.size()));
            }
        }
    }
}

QString PantallaParametrosIVA::CorrigeCadena(const QString& codigo) {
    QString descripcion = texto(data::DB_Dll::compartido().DatosTabla(QStringLiteral("ma_cuentas"), codigo,
                                                                      QStringLiteral("Descripcion"), QStringLiteral("Codigo"),
                                                                      TipoTexto, QString(), true, false))
                              .toLower();
    for (const char* token : {"IVA", "I.V.A.", "I.V.A", "CF", "C-F", "C.F"}) {
        const QString t = QLatin1String(token);
        const qsizetype donde = descripcion.indexOf(t, 0, Qt::CaseInsensitive);
        if (donde >= 0) descripcion.replace(donde, t.size(), t);
    }
    return descripcion;
}

}  // namespace vatparams
