// Lib_FrmCons3: the modal list lookup. Shows the rows of a statement with one search
// box per column; the user picks a row (or checks several) and the dialog hides.
#pragma once

#include "lookup/Coleccion.h"
#include "lookup/ConfiguracionConsulta.h"
#include "lookup/ModeloFilas.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Variante.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QScrollBar;
class QTreeView;
class QWidget;

namespace lookup {

class GanchosArticulos;

class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* padre = nullptr);
    ~Lib_FrmCons3() override;

    // The builder's side: the configuration before the dialog is shown, the result
    // after it closed (the dialog then forgets it), and the option menus ready to show.
    void configurar(const ConfiguracionConsulta& c);
    ResultadoConsulta tomarResultado();
    void prepararOpciones(const QString& titulo, const QStringList& opciones, bool marcas);

    // Public members, filled by the lookup builder before the dialog is shown.
    base::Variante StkNivel1;
    base::Variante StkNivel2;
    base::Variante StkNivel3;
    base::Variante StkNivel4;
    QString MuestraStock;
    QString SQL;
    QString CampoDevuelto;
    Coleccion CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;            // kept, not read
    base::Variante ValorDevuelto;
    QString FiltroInicial;
    QString ValorInicial;           // the row of CampoDevuelto selected at load
    QString CampoBusqueda;          // kept, not read
    bool OrdenarPorLwv = false;
    Coleccion Valores;
    Coleccion Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;

    // Columns and search boxes from the open result.
    void Encolumnar();
    // Every row of the open result into the list.
    void Leer();
    // Each column at least as wide as its heading and its widest cell (first FilasMedidas
    // rows), up to ColumnaMasAncha letters; saved widths are applied after this.
    void ajustarAnchosAlContenido();
    static constexpr int FilasMedidas = 500;
    static constexpr int ColumnaMasAncha = 60;
    // Search boxes over their columns; list, container, scroll bar and dialog sized.
    void CalcularAncho();
    // 1-based row (list order) whose cell in column Clave (0-based), trimmed, starts
    // with QueValor trimmed, letter case ignored; 0 when none.
    long Busqueda(int Clave, const QString& QueValor) const;
    // 1-based column whose heading, trimmed, equals Columna trimmed; 0 when none.
    short IndiceColumna(const QString& Columna) const;

    // The load steps: run by themselves before the first show; the option menus of
    // the builder run them first on an empty statement.
    void Form_Load();
    // Saves the widths (when GrabarCfg) and removes every row.
    void Form_Unload();

    // Controls.
    QTreeView* ListView1() const { return listView1_; }
    QComboBox* CmbSearch(int indice) const;
    int cantidadCmbSearch() const { return static_cast<int>(cmbSearch_.size()); }
    QScrollBar* HScroll1() const { return hScroll1_; }
    QWidget* Frame1() const { return frame1_; }
    QPushButton* CmdAceptar() const { return cmdAceptar_; }
    QPushButton* CmdCancelar() const { return cmdCancelar_; }
    QPushButton* CmdNueva() const { return cmdNueva_; }
    ModeloFilas& modelo() { return modelo_; }
    const ModeloFilas& modelo() const { return modelo_; }
    int BusquedaActiva() const { return busquedaActiva_; }
    // The table the width file keys on.
    const QString& TablaConsulta() const { return tablaConsulta_; }
    // The selected row (0-based), -1 when none.
    int filaSeleccionada() const;
    void seleccionarFila(int fila);
    // The row whose CampoDevuelto holds ValorInicial (blanks and letter case aside), if any.
    void seleccionarValorInicial();

    // Twips to pixels at this dialog's resolution, and back.
    int aPixeles(double twips) const;
    double aTwips(int pixeles) const;
    // The dialog's width in twips. Sizes of the dialog are those of its client area: the
    // window frame belongs to the window system and is not known before the first show.
    void fijarAncho(double twips);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void crearControles();
    QComboBox* crearCmbSearch(int indice);
    void pasosDeCarga();
    void abrirResultado();
    void ordenarSiCorresponde();
    void CargarAnchos();
    void GrabarAnchos();
    void alinearBusquedas();
    void Form_Resize();

    void CmdAceptar_Click();
    void aceptar();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void HScroll1_Change(int valor);
    void ListView1_ColumnClick(int columna);
    // True when the key was used up.
    bool ListView1_KeyDown(int codigo, int shift);
    void CmbSearch_Change(int indice);
    void CmbSearch_GotFocus(int indice);
    void CmbSearch_LostFocus(int indice);
    bool CmbSearch_KeyDown(int indice, int codigo, int shift);
    void nuevaBusquedaEnColumna(int indice);
    QString textoDeCelda(int fila, int columna) const;

    ModeloFilas modelo_;
    std::unique_ptr<GanchosArticulos> ganchos_;
    ado::Recordset resultado_;

    QWidget* picFields_ = nullptr;
    QTreeView* listView1_ = nullptr;
    std::vector<QComboBox*> cmbSearch_;
    QScrollBar* hScroll1_ = nullptr;
    QWidget* frame1_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QPushButton* cmdNueva_ = nullptr;

    bool cargado_ = false;
    bool EsArticulos = false;
    QString SQLOriginal;
    QString SQLBase;
    QString ColaOrden;
    QString tablaConsulta_;
    int busquedaActiva_ = 0;
    int columnaOrden_ = 0;
    Qt::SortOrder sentidoOrden_ = Qt::AscendingOrder;
    bool ordenada_ = false;
};

}  // namespace lookup
