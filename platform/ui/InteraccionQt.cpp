// The interaction seam on real Qt dialogs.
#include "platform/ui/InteraccionQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ui {

namespace {

struct Boton {
    QMessageBox::StandardButton qt;
    int codigo;
};

std::vector<Boton> botonesDe(int estiloCompleto) {
    using QB = QMessageBox;
    switch (estiloCompleto & estilo::MascaraBotones) {
    case estilo::AceptarCancelar:
        return {{QB::Ok, respuesta::Aceptar}, {QB::Cancel, respuesta::Cancelar}};
    case estilo::AbortarReintentarIgnorar:
        return {{QB::Abort, respuesta::Abortar}, {QB::Retry, respuesta::Reintentar}, {QB::Ignore, respuesta::Ignorar}};
    case estilo::SiNoCancelar:
        return {{QB::Yes, respuesta::Si}, {QB::No, respuesta::No}, {QB::Cancel, respuesta::Cancelar}};
    case estilo::SiNo:
        return {{QB::Yes, respuesta::Si}, {QB::No, respuesta::No}};
    case estilo::ReintentarCancelar:
        return {{QB::Retry, respuesta::Reintentar}, {QB::Cancel, respuesta::Cancelar}};
    default:
        return {{QB::Ok, respuesta::Aceptar}};
    }
}

QMessageBox::Icon iconoDe(int estiloCompleto) {
    switch (estiloCompleto & estilo::MascaraIcono) {
    case estilo::Critico: return QMessageBox::Critical;
    case estilo::Pregunta: return QMessageBox::Question;
    case estilo::Exclamacion: return QMessageBox::Warning;
    case estilo::Informacion: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString textoBoton(int codigo) {
    switch (codigo) {
    case respuesta::Aceptar: return QStringLiteral("Aceptar");
    case respuesta::Cancelar: return QStringLiteral("Cancelar");
    case respuesta::Abortar: return QStringLiteral("Anular");
    case respuesta::Reintentar: return QStringLiteral("Reintentar");
    case respuesta::Ignorar: return QStringLiteral("Omitir");
    case respuesta::Si: return QStringLiteral("Sí");
    case respuesta::No: return QStringLiteral("No");
    default: return {};
    }
}

// The window a dialog belongs to: the active one, else (a dialog just closed, another
// program's window in front) the program's own main window, so it is centred over it.
QWidget* ventanaActiva() {
    if (QWidget* activa = QApplication::activeWindow()) return activa;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->isModal() && w->windowType() == Qt::Window) return w;
    }
    return nullptr;
}

// A message box wraps its text at a narrow width, cutting a long line (a path in an error
// description) at any slash. Its text gets room for its longest line, up to most of the screen.
void anchoParaLineas(QMessageBox& caja) {
    auto* etiqueta = caja.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!etiqueta) return;
    const QFontMetrics medida(etiqueta->font());
    int ancho = 0;
    for (const QString& linea : caja.text().split(u'\n')) ancho = std::max(ancho, medida.horizontalAdvance(linea));
    const QScreen* pantalla = caja.screen();
    const int maximo = pantalla ? InteraccionQt::anchoMaximoDeTexto(pantalla->availableGeometry().width()) : 500;
    etiqueta->setMinimumWidth(std::min(ancho + 4, maximo));
}

}  // namespace

// QMessageBox fixes its own width at most at the screen's width up to 1024 pixels, and at
// the width less 480 (never past 1000) on larger screens. The text asks for no more than
// fits beside the icon within that, so a longer line wraps instead of being cut.
int InteraccionQt::anchoMaximoDeTexto(int anchoPantalla) {
    const int caja = anchoPantalla <= 1024 ? anchoPantalla : std::min(anchoPantalla - 480, 1000);
    constexpr int iconoYMargenes = 120;
    return std::max(200, std::min(anchoPantalla * 3 / 4, caja - iconoYMargenes));
}

InteraccionQt::InteraccionQt() = default;
InteraccionQt::~InteraccionQt() = default;

int InteraccionQt::mensaje(const QString& texto, int estiloCompleto, const QString& titulo) {
    QMessageBox caja(ventanaActiva());
    caja.setWindowTitle(titulo.isEmpty() ? QApplication::applicationName() : titulo);
    caja.setText(lineasDeMensaje(texto));
    anchoParaLineas(caja);
    caja.setIcon(iconoDe(estiloCompleto));
    const auto botones = botonesDe(estiloCompleto);
    for (const Boton& b : botones) caja.addButton(b.qt)->setText(textoBoton(b.codigo));
    std::size_t porDefecto = 0;
    if (estiloCompleto & estilo::BotonPorDefecto2) porDefecto = 1;
    if (estiloCompleto & estilo::BotonPorDefecto3) porDefecto = 2;
    if (porDefecto < botones.size()) caja.setDefaultButton(botones[porDefecto].qt);
    // Escape answers Cancel where there is one, as in the suite; otherwise the box stays.
    for (const Boton& b : botones) {
        if (b.codigo == respuesta::Cancelar || botones.size() == 1) caja.setEscapeButton(b.qt);
    }
    caja.exec();
    const auto pulsado = caja.standardButton(caja.clickedButton());
    for (const Boton& b : botones) {
        if (b.qt == pulsado) return b.codigo;
    }
    return botones.size() == 1 ? respuesta::Aceptar : respuesta::Cancelar;
}

std::optional<QString> InteraccionQt::entrada(const QString& texto, const QString& titulo,
                                              const QString& porDefecto) {
    QInputDialog dialogo(ventanaActiva());
    dialogo.setWindowTitle(titulo);
    dialogo.setLabelText(texto);
    dialogo.setTextValue(porDefecto);
    // The suite's captions, whether or not Qt's own translations are installed.
    dialogo.setOkButtonText(textoBoton(respuesta::Aceptar));
    dialogo.setCancelButtonText(textoBoton(respuesta::Cancelar));
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.textValue();
}

QString InteraccionQt::filtroQt(const QString& filtroSuite) {
    const QStringList partes = filtroSuite.split(u'|');
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString patrones = partes[i + 1].trimmed();
        patrones.replace(u';', u' ');
        filtros << QStringLiteral("%1 (%2)").arg(partes[i].trimmed(), patrones);
    }
    return filtros.join(QStringLiteral(";;"));
}

std::optional<QString> InteraccionQt::abrirArchivo(const QString& titulo, const QString& filtro,
                                                   const QString& carpeta) {
    const QString r = QFileDialog::getOpenFileName(ventanaActiva(), titulo, carpeta, filtroQt(filtro));
    if (r.isEmpty()) return std::nullopt;
    return r;
}

void InteraccionQt::mostrarProgreso(const QString& titulo, bool permiteCancelar) {
    progreso_ = std::make_unique<QProgressDialog>(ventanaActiva());
    progreso_->setWindowTitle(titulo);
    progreso_->setWindowModality(Qt::ApplicationModal);
    progreso_->setRange(0, 0);
    progreso_->setMinimumDuration(0);
    if (permiteCancelar) {
        progreso_->setCancelButtonText(QStringLiteral("Cancelar"));
    } else {
        progreso_->setCancelButton(nullptr);
    }
    progreso_->show();
    QCoreApplication::processEvents();
    ultimoRepintado_.invalidate();
}

bool InteraccionQt::actualizarProgreso(const QString& leyenda, const QString& mensaje) {
    if (!progreso_) return false;
    // A long task calls this once per small step; laying out the label and letting events
    // through each time would cost more than the step. Both happen at most every 40 ms,
    // quick enough for the eye and for the cancel button.
    constexpr qint64 kIntervaloMs = 40;
    if (ultimoRepintado_.isValid() && ultimoRepintado_.elapsed() < kIntervaloMs) return progreso_->wasCanceled();
    ultimoRepintado_.start();
    progreso_->setLabelText(leyenda.isEmpty() ? mensaje : leyenda + u'\n' + mensaje);
    QCoreApplication::processEvents();
    return progreso_->wasCanceled();
}

void InteraccionQt::progresoVisible(bool visible) {
    if (progreso_) progreso_->setVisible(visible);
}

void InteraccionQt::cerrarProgreso() { progreso_.reset(); }

bool InteraccionQt::esperaOcupada(const QString& texto) {
    if (!espera_) {
        espera_ = std::make_unique<QProgressDialog>(ventanaActiva());
        espera_->setObjectName(QStringLiteral("EsperaOcupada"));
        espera_->setWindowTitle(QStringLiteral("Aviso al operador"));
        espera_->setWindowModality(Qt::ApplicationModal);
        espera_->setRange(0, 0);
        espera_->setMinimumDuration(0);
        espera_->setCancelButtonText(QStringLiteral("Cancelar"));
        espera_->setLabelText(texto);
        espera_->setMinimumWidth(espera_->fontMetrics().horizontalAdvance(texto) + 80);
        espera_->show();
        espera_->raise();
        espera_->activateWindow();
    }
    QCoreApplication::processEvents();
    return espera_->wasCanceled();
}

void InteraccionQt::cerrarEsperaOcupada() { espera_.reset(); }

void InteraccionQt::indicarOcupado(bool ocupado) {
    if (ocupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++ocupado_;
    } else {
        while (ocupado_ > 0) {
            QApplication::restoreOverrideCursor();
            --ocupado_;
        }
    }
}

void InteraccionQt::procesarEventos() { QCoreApplication::processEvents(); }

void InteraccionQt::terminarPrograma(int codigo) { std::exit(codigo); }

}  // namespace ui
