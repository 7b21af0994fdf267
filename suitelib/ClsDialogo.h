// ClsDialogo: the file-open dialog, with the suite's filter form "Description |*.EXT".
#pragma once

#include <QString>

namespace suitelib {

class ClsDialogo {
public:
    void Titulo(const QString& titulo) { titulo_ = titulo; }
    const QString& Titulo() const { return titulo_; }
    void Filtro(const QString& filtro) { filtro_ = filtro; }
    const QString& Filtro() const { return filtro_; }
    // Folder the dialog opens in; empty for the current one.
    void Carpeta(const QString& carpeta) { carpeta_ = carpeta; }
    const QString& Carpeta() const { return carpeta_; }

    // Shows the dialog; returns Aceptado().
    bool MostrarAbrir();
    // The chosen file, empty when cancelled.
    const QString& NombreArchivo() const { return nombreArchivo_; }
    // False when the user cancelled (or chose nothing); callers then give up.
    bool Aceptado() const { return aceptado_; }

private:
    QString titulo_;
    QString filtro_;
    QString carpeta_;
    QString nombreArchivo_;
    bool aceptado_ = false;
};

}  // namespace suitelib
