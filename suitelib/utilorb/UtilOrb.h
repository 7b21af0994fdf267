// UtilOrb: the suite's command toolbar: buttons, keys forwarded by its screen, command switches.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

class QToolButton;

namespace suitelib {

class UtilOrb : public QWidget {
    Q_OBJECT
    // Flat (true) or raised (false) buttons; set by name from the screen set-up.
    Q_PROPERTY(bool StyleBar READ StyleBar WRITE setStyleBar)

public:
    // Names of the commands the toolbar raises.
    static inline const QString Consultar = QStringLiteral("CONSULTAR");
    static inline const QString Grabar = QStringLiteral("GRABAR");
    static inline const QString Borrar = QStringLiteral("BORRAR");
    static inline const QString Cerrar = QStringLiteral("CERRAR");

    explicit UtilOrb(QWidget* parent = nullptr);

    bool StyleBar() const { return plano_; }
    void setStyleBar(bool plano);

    // A switch per command name (letter case ignored), on until turned off. A switch
    // can be kept for a command this toolbar does not present; it then gates nothing.
    void setHabilitado(const QString& comando, bool habilitado);
    bool habilitado(const QString& comando) const;

    // Key-down forwarded by the screen (key code and modifiers, unchanged). Raises the
    // command the key stands for when its switch is on; true when a command was raised.
    bool TeclaAbajo(int tecla, Qt::KeyboardModifiers shift);

    // A further command of the screen, after the others: its button (the caption, and the
    // description and keys as tool tip) and its keys. The keys must be free.
    void agregarComando(const QString& nombre, const QString& leyenda, QStyle::StandardPixmap icono,
                        QList<QKeyCombination> teclas, const QString& descripcion = {});

    // The presented commands, in button order; the button and the keys of each.
    QStringList comandos() const;
    QToolButton* boton(const QString& comando) const;
    QList<QKeyCombination> teclas(const QString& comando) const;

signals:
    // A command chosen with a button or a key.
    void Comando(const QString& nombre);

private:
    struct Accion {
        QString nombre;
        QToolButton* boton = nullptr;
        QList<QKeyCombination> teclas;
    };

    void agregar(const QString& nombre, const QString& leyenda, QStyle::StandardPixmap icono, QList<QKeyCombination> teclas,
                 const QString& descripcion = {});
    const Accion* buscar(const QString& comando) const;
    void disparar(const QString& nombre);

    QList<Accion> acciones_;
    QMap<QString, bool> switches_;  // by upper-case name
    bool plano_ = true;
};

}  // namespace suitelib
