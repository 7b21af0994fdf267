// Frm_HistorialParametros: the modal list of the parameters' change history, newest first,
// filtered by field and by user, exported to CSV. Looks like the lookup list.
#pragma once

#include "vatparams/ArchivoCsv.h"
#include "vatparams/ModeloHistorial.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QTreeView;

namespace vatparams {

class Frm_HistorialParametros : public QDialog {
    Q_OBJECT
public:
    // Where and how an export goes.
    struct DestinoCsv {
        QString ruta;
        CodificacionCsv codificacion = CodificacionCsv::Windows1252;
    };

    explicit Frm_HistorialParametros(QWidget* padre = nullptr);

    // What Restaurar does with the history row chosen (the first row of a delete): puts
    // the record as it stood before it back on the screen; true when it did.
    using Restaurar = std::function<bool(qint64 id)>;

    // Reads the history and shows it modally; a history that cannot be read is reported.
    // Without `restaurar` there is no Restaurar command.
    static void mostrar(QWidget* padre, Restaurar restaurar = {});

    void cargar(std::vector<CambioParametro> filas);

    // Asks where to export; nothing when the user cancels. A file dialog unless replaced.
    std::function<std::optional<DestinoCsv>()> pedirArchivo;
    // Writes the rows shown, as shown, to the file asked for; tells the user how it went.
    // False when nothing was written.
    bool exportar();

    void establecerRestaurar(Restaurar restaurar);
    // The history row the selection stands for: the change chosen, or the first row of
    // the delete chosen; nothing without a selection.
    std::optional<qint64> filaElegida() const;
    // Restaurar: the record before the chosen change goes to the screen and the list closes.
    bool restaurar();

    QComboBox* cmbCampo() const { return cmbCampo_; }
    QComboBox* cmbUsuario() const { return cmbUsuario_; }
    QTreeView* ListView1() const { return lista_; }
    QPushButton* CmdExportar() const { return cmdExportar_; }
    QPushButton* CmdRestaurar() const { return cmdRestaurar_; }
    QPushButton* CmdCerrar() const { return cmdCerrar_; }
    const FiltroHistorial& filtro() const { return filtro_; }

private:
    std::optional<DestinoCsv> pedirArchivoConDialogo();
    void llenarFiltros();
    void ajustarAnchos();

    ModeloHistorial modelo_;
    FiltroHistorial filtro_;
    QComboBox* cmbCampo_ = nullptr;
    QComboBox* cmbUsuario_ = nullptr;
    QTreeView* lista_ = nullptr;
    QPushButton* cmdExportar_ = nullptr;
    QPushButton* cmdRestaurar_ = nullptr;
    Restaurar restaurar_;
    QPushButton* cmdCerrar_ = nullptr;
};

}  // namespace vatparams
