// Lib_FrmCons3Tree: the modal tree lookup. Shows the rows of a statement as a
// hierarchy of codes under one root, searches by code or description, and returns
// the chosen code (or the codes of every checked node) after checking it against its
// master table.
#pragma once

#include "lookup/Coleccion.h"
#include "lookup/ConfiguracionConsulta.h"
#include "lookup/ModeloArbol.h"
#include "platform/base/Variante.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class QTreeView;
class QWidget;

namespace lookup {

class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* padre = nullptr);
    ~Lib_FrmCons3Tree() override;

    // The builder's side: of the configuration the tree reads the statement, the
    // returned column and the check boxes; of the result, the value and the checked ones.
    void configurar(const ConfiguracionConsulta& c);
    ResultadoConsulta tomarResultado();

    // Public members. configurar sets SQL, CampoDevuelto and CheckBoxes, tomarResultado
    // reads ValorDevuelto and Valores; the others are kept for callers and not read here.
    QString SQL;               // the families builder replaces it with its own statement
    QString CampoDevuelto;     // also chooses the check made on accepting
    Coleccion CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    base::Variante ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    Coleccion Valores;
    Coleccion Cantidades;
    bool UsaCantidades = false;

    // The load: runs before the first show, and again after F5.
    void Form_Load();
    // Removes every node.
    void Form_Unload();

    // The two builders. Families: the hierarchy comes from the database (each family
    // under the largest shorter code below it). General: each code under the longest
    // code that starts it.
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();

    // Controls.
    QTreeView* TreeV() const { return treeV_; }
    QComboBox* CmbSearch() const { return cmbSearch_; }
    QWidget* Frame1() const { return frame1_; }
    QPushButton* CmdAceptar() const { return cmdAceptar_; }
    QPushButton* CmdCancelar() const { return cmdCancelar_; }
    QPushButton* CmdNueva() const { return cmdNueva_; }
    ModeloArbol& modelo() { return modelo_; }
    const ModeloArbol& modelo() const { return modelo_; }
    int BusquedaActiva() const { return busquedaActiva_; }

    // The selected node (its number in node order), -1 when none.
    int nodoSeleccionado() const;
    void seleccionarNodo(int numero);
    // The code of a node: its key without the leading letter.
    QString codigo(int numero) const;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void crearControles();
    void inicioDeArmado();
    // The statement's rows, all at once: first column as text and second column.
    void leerFilas(const QString& sentencia, std::vector<std::pair<QString, QString>>* filas,
                   std::vector<base::Variante>* relativos);

    void CmbSearch_Change();
    bool CmbSearch_KeyDown(int codigo);
    void nuevaBusqueda();
    void CmdAceptar_Click();
    void aceptar();
    void CmdCancelar_Click();
    void CmdNueva_Click();

    ModeloArbol modelo_;
    QWidget* picFields_ = nullptr;
    QTreeView* treeV_ = nullptr;
    QComboBox* cmbSearch_ = nullptr;
    QWidget* frame1_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QPushButton* cmdNueva_ = nullptr;

    bool cargado_ = false;
    int busquedaActiva_ = 0;
    QString SQLOriginal;
    QString SQLBase;
    QString ColaOrden;
};

}  // namespace lookup
