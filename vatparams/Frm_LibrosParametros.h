// Frm_LibrosParametros: the VAT-account parameter screen: toolbar, three tabs, 38 account fields.
#pragma once

#include "vatparams/DisenoParametros.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <array>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace suitelib {
class UtilOrb;
}

namespace vatparams {

class Frm_LibrosParametros : public QWidget {
    Q_OBJECT

public:
    // Dynamic properties carried by the fields and the description labels.
    static constexpr const char* PropiedadColumna = "NombreCampo";        // bound column
    static constexpr const char* PropiedadTabla = "TablaConsulta";        // lookup table of a field
    static constexpr const char* PropiedadDescripcion = "CampoDescripcion"; // column a label shows

    // Commands of this screen beside the toolbar's own: the change history, the check of
    // the replication targets, the health check of the accounts and the model entries.
    static inline const QString ComandoHistorial = QStringLiteral("HISTORIAL");
    static inline const QString ComandoDestinos = QStringLiteral("DESTINOS");
    static inline const QString ComandoRevisar = QStringLiteral("REVISAR");
    static inline const QString ComandoAsientosModelo = QStringLiteral("ASIENTOSMODELO");

    static inline const QColor ColorConFoco{0, 255, 255};
    static inline const QColor ColorSinFoco{255, 255, 255};

    explicit Frm_LibrosParametros(QWidget* parent = nullptr);
    ~Frm_LibrosParametros() override;

    // The widgets, by the suite's names.
    QLineEdit* Text1(int indice) const;
    const std::array<QLineEdit*, DisenoParametros::CantidadCampos>& Text1() const { return campos_; }
    QLabel* lblDescripcion(int etiqueta) const;
    const std::array<QLabel*, DisenoParametros::CantidadDescripciones>& lblDescripcion() const { return descripciones_; }
    QLabel* leyenda(int indice) const;  // caption of field indice; null where it has none
    QGroupBox* marco(Marco m) const;
    QLabel* nota(int solapa) const;
    QTabWidget* SSTab1() const { return solapas_; }
    suitelib::UtilOrb* UtilOrb1() const { return barra_; }

    // The control at a position of the keyboard order (the tab strip at its own position).
    QWidget* controlEnOrden(int posicion) const;
    // Moves the focus one step along the keyboard order, as Tab (or Shift+Tab) does.
    void moverFoco(bool adelante = true);

    // The description labels that describe a column, or the column a field is bound to
    // (both by a table built at load: the bindings never change).
    QList<QLabel*> descripcionesDeColumna(const QString& columna) const;
    const QList<QLabel*>& descripcionesDeCampo(int indice) const;

    // The notes' colours: softer than the captions, contrast at least 4.5:1.
    static QPalette paletaNota(QPalette paleta);
    static double contraste(const QColor& a, const QColor& b);

    // Field that last got the focus or was clicked.
    int campoActual() const { return CampoActual; }

    // The toolbar switches turned off at load: the lookup (a field's focus turns it
    // back on) and the record commands of the suite's toolbar this screen does not use.
    static const QStringList& comandosHabilitaBotones();
    void HabilitaBotones(bool habilitar);

    // Renders the window as it stands to a PNG file; false when it cannot be written.
    bool capturarPantalla(const QString& archivo);

    // Field events. The defaults highlight the field and keep CampoActual; the layer
    // that binds the data overrides them and calls the base.
    virtual void Text1_GotFocus(int indice);
    virtual void Text1_LostFocus(int indice);
    virtual void Text1_KeyDown(int indice, int tecla, Qt::KeyboardModifiers shift);
    // The character about to be typed; change it to type another, or make it null to drop it.
    virtual void Text1_KeyPress(int indice, QChar& caracter);
    // The focus is about to leave the field; set cancelar to keep it there.
    virtual void Text1_Validate(int indice, bool& cancelar);
    virtual void Text1_MouseDown(int indice, Qt::MouseButton boton, Qt::KeyboardModifiers shift,
                                 const QPointF& posicion);
    // Every key-down on the screen, before the focused control; the default hands it to the toolbar.
    virtual void Form_KeyDown(int tecla, Qt::KeyboardModifiers shift);
    // A toolbar command; nothing by default.
    virtual void UtilOrb1_Comando(const QString& nombre);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool focusNextPrevChild(bool next) override;

    int CampoActual = 0;

private:
    void construir();
    QWidget* construirSolapa(int solapa);
    QGroupBox* construirMarco(const DefinicionMarco& d);
    QLabel* nuevaDescripcion(int etiqueta);
    void vigilar(QWidget* w);
    void enlazarGemelos();
    void indexarDescripciones();
    int indiceDe(const QObject* objeto) const;
    int posicionEnOrden(const QWidget* w) const;
    QWidget* focoDeVentana() const;
    void pintarFondo(int indice, const QColor& color);
    bool teclaEnCampo(int indice, QKeyEvent* e);
    void campoPierdeFoco(int indice);
    void campoRecibeFoco(int indice);

    suitelib::UtilOrb* barra_ = nullptr;
    QTabWidget* solapas_ = nullptr;
    std::array<QLineEdit*, DisenoParametros::CantidadCampos> campos_{};
    std::array<QLabel*, DisenoParametros::CantidadCampos> leyendas_{};
    std::array<QLabel*, DisenoParametros::CantidadDescripciones> descripciones_{};
    QHash<QString, QList<QLabel*>> descripcionesPorColumna_;  // by the column, trimmed and case-folded
    std::array<QList<QLabel*>, DisenoParametros::CantidadCampos> descripcionesPorCampo_{};
    std::array<QGroupBox*, DisenoParametros::CantidadMarcos> marcos_{};
    std::array<QLabel*, DisenoParametros::CantidadSolapas> notas_{};
    std::array<QWidget*, DisenoParametros::PosicionesOrden> orden_{};
    QList<QWidget*> vigilados_;
    QHash<quint64, QPalette> paletasFondo_;  // by the base and text colours of a field
    QLineEdit* conFoco_ = nullptr;  // the field whose got-focus ran last, until it leaves
    bool saliendo_ = false;         // a field is running its leave events
};

}  // namespace vatparams
