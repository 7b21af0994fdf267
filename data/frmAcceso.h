// frmAcceso: the login dialog that asks for server, database, user, password and platform.
#pragma once

#include "data/PedidoAcceso.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace data {

class frmAcceso : public QDialog {
    Q_OBJECT

public:
    explicit frmAcceso(QWidget* parent = nullptr);

    // True only when the dialog was left with bcAceptar.
    bool Aceptar = false;

    QFrame* framAcceso;
    QLabel* Label2;
    QLineEdit* TxtServidor;
    QLabel* Label1;
    QLineEdit* TxtDbName;
    QLabel* lbUsuario;
    QLineEdit* TxtUserId;
    QLabel* lbcontrasena;
    QLineEdit* TxtUserPassword;
    QComboBox* CboPlataformaDB;
    QPushButton* bcAceptar;
    QPushButton* bcCancelar;

    // Shows the dialog modally, filled with datos, and reads the answer back into it.
    static bool pedir(DatosAcceso& datos);

    // Escape and the window's close button leave Aceptar false.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
};

}  // namespace data
