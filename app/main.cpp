// The program: starts the Qt application with the interaction seam on real dialogs.
#include "platform/ui/InteraccionQt.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parámetros de I.V.A."));
    ui::InteraccionQt interaccion;
    ui::establecerInteraccion(&interaccion);
    QLabel ventana(QStringLiteral("Parámetros de I.V.A.: la pantalla aún no está disponible."));
    ventana.setWindowTitle(QApplication::applicationName());
    ventana.setMargin(24);
    ventana.show();
    return app.exec();
}
