// Frm_AsientosModelo: the model entries view: for one sample voucher of each circuit, the
// entry the suite's generation would post with the accounts on the screen (saved or not),
// the sample amounts and rates editable, the earlier version's accounts apart, and the same
// to PDF. It writes nothing to the company database.
#pragma once

#include "vatparams/AsientosModelo.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vatparams {

class Frm_AsientosModelo : public QDialog {
    Q_OBJECT
public:
    static inline const QString Aviso = QStringLiteral(
        "Asientos que el sistema generaría para un comprobante de ejemplo de cada circuito con las cuentas "
        "que están en la pantalla, grabadas o no. Es una vista de consulta: no graba nada en la base de la empresa.");

    explicit Frm_AsientosModelo(const RegistroParametros& registro, QWidget* padre = nullptr);

    static void mostrar(const RegistroParametros& registro, QWidget* padre);

    // Recomputes the entries from the sample and the switch; false when the chart could not
    // be read (the list says so).
    bool calcular();
    // Writes the PDF of what is shown; false, with the user told why, when it could not.
    bool imprimir(const QString& archivo);

    // The editable sample: amounts, then rates, in the order of DatosModelo.
    const std::vector<QLineEdit*>& entradas() const { return entradas_; }
    QCheckBox* ChkNotasCredito() const { return chkNotas_; }
    QTreeWidget* lista() const { return lista_; }
    QLabel* nota() const { return nota_; }
    QPushButton* CmdImprimir() const { return cmdImprimir_; }
    const std::vector<AsientoModelo>& asientos() const { return asientos_; }
    const std::vector<LineaModelo>& anteriores() const { return anteriores_; }
    const DatosModelo& datos() const { return datos_; }

private:
    struct Entrada {
        QString leyenda;
        qint64 DatosModelo::*valor;
        int decimales;  // 2 for an amount, 4 for a rate
    };
    static const std::vector<Entrada>& definicionEntradas();
    void leerEntrada(std::size_t i);
    void mostrarAsientos();
    void elegirArchivoEImprimir();

    RegistroParametros registro_;
    DatosModelo datos_;
    std::vector<AsientoModelo> asientos_;
    std::vector<LineaModelo> anteriores_;
    std::vector<QLineEdit*> entradas_;
    QCheckBox* chkNotas_ = nullptr;
    QTreeWidget* lista_ = nullptr;
    QLabel* nota_ = nullptr;
    QPushButton* cmdImprimir_ = nullptr;
    QString ultimaCarpeta_;
};

}  // namespace vatparams
