// The user-interaction seam: every message box, input box, file dialog, progress
// window, "let pending events through" and program end goes through here.
#pragma once

#include <QString>
#include <optional>

namespace ui {

// Message-box styles and answers, the suite's numbers.
namespace estilo {
constexpr int SoloAceptar = 0;
constexpr int AceptarCancelar = 1;
constexpr int AbortarReintentarIgnorar = 2;
constexpr int SiNoCancelar = 3;
constexpr int SiNo = 4;
constexpr int ReintentarCancelar = 5;
constexpr int Critico = 16;
constexpr int Pregunta = 32;
constexpr int Exclamacion = 48;
constexpr int Informacion = 64;
constexpr int BotonPorDefecto2 = 256;
constexpr int BotonPorDefecto3 = 512;
constexpr int MascaraBotones = 0x0F;
constexpr int MascaraIcono = 0x70;
}  // namespace estilo

namespace respuesta {
constexpr int Aceptar = 1;
constexpr int Cancelar = 2;
constexpr int Abortar = 3;
constexpr int Reintentar = 4;
constexpr int Ignorar = 5;
constexpr int Si = 6;
constexpr int No = 7;
}  // namespace respuesta

// Thrown by a seam that does not really end the process (the test double), so
// the caller's code stops where the program would have ended.
struct ProgramaTerminado {
    int codigo = 0;
};

class Interaccion {
public:
    virtual ~Interaccion() = default;

    // Modal message box; returns the answer code.
    virtual int mensaje(const QString& texto, int estilo, const QString& titulo) = 0;
    // Modal input box; nothing when the user cancelled.
    virtual std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                           const QString& porDefecto) = 0;
    // File-open dialog; filter in the suite's form "Description |*.EXT[|...]". Nothing when cancelled.
    virtual std::optional<QString> abrirArchivo(const QString& titulo, const QString& filtro,
                                                const QString& carpeta) = 0;

    // Progress window.
    virtual void mostrarProgreso(const QString& titulo, bool permiteCancelar) = 0;
    // Returns true when the user asked to cancel since the window was shown.
    virtual bool actualizarProgreso(const QString& leyenda, const QString& mensaje) = 0;
    virtual void progresoVisible(bool visible) = 0;
    virtual void cerrarProgreso() = 0;

    // The window of a wait for another user, with a Cancelar button: the first call shows
    // it (modal, over the active window), every call lets pending events through; true
    // once the user pressed Cancelar.
    virtual bool esperaOcupada(const QString& texto) = 0;
    virtual void cerrarEsperaOcupada() = 0;

    // Busy cursor on or off.
    virtual void indicarOcupado(bool ocupado) = 0;
    // Let pending window events through once.
    virtual void procesarEventos() = 0;
    // Ends the program at once.
    [[noreturn]] virtual void terminarPrograma(int codigo) = 0;
};

// The process-wide seam. The program installs the Qt one; tests install the double.
Interaccion& interaccion();
// Installs a seam (not owned) and returns the one it replaces.
Interaccion* establecerInteraccion(Interaccion* nueva);

// A message's lines as a screen or a terminal shows them: the suite ends lines with CR
// (or CR LF); both become one line feed.
QString lineasDeMensaje(const QString& texto);

// Shorthand for the most common call.
inline int mensaje(const QString& texto, int estilo = estilo::SoloAceptar, const QString& titulo = {}) {
    return interaccion().mensaje(texto, estilo, titulo);
}

}  // namespace ui
