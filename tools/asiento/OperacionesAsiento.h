// asiento: runs one operation of the accounting-entry services (Lbc_Asiento) by name on
// a company database and prints its result and out-parameters.
#pragma once

#include "platform/ui/InteraccionSinUsuario.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <deque>

namespace asiento {

// Exit codes.
constexpr int SalidaBien = 0;
constexpr int SalidaFalla = 1;        // the operation failed (a run-time error reached the caller)
constexpr int SalidaUso = 2;          // wrong arguments or unknown operation
constexpr int SalidaSinConexion = 3;  // the company database could not be opened
constexpr int SalidaSinPantalla = 4;  // dialogs asked for but no display

struct OpcionesAsiento {
    bool sinPantalla = false;         // --sin-pantalla: messages printed and answered from --respuestas
    std::deque<int> respuestas;       // --respuestas=6,7,...: answers to the message boxes, in order
    bool lista = false;               // --lista: the operations and their parameters
    QString pdf;                      // --pdf=FILE: GeneraAuxiliarSubdiarios also prints the journal there
    bool ayuda = false;
    QString lineaSesion;              // "@Server=...;@DbName=...;@Usuario=...;@Password=...;"
    QString operacion;
    QStringList argumentos;           // positional, or Nombre=valor
    QString error;                    // not empty when the arguments cannot be understood

    static OpcionesAsiento leer(const QStringList& args);
    static QString uso();
};

// The seam without a display: every message goes to the error output with the answer
// it got, taken from the queued answers or, when they run out, the cautious one.
class InteraccionRespuestas : public ui::InteraccionSinUsuario {
public:
    explicit InteraccionRespuestas(std::deque<int> respuestas) : respuestas_(std::move(respuestas)) {}
    int mensaje(const QString& texto, int estilo, const QString& titulo) override;

private:
    std::deque<int> respuestas_;
};

// The operations in slot order with their parameters.
QString listaOperaciones();

// Opens the session's database and runs the operation; the interaction seam must be
// installed. Returns the exit code.
int ejecutar(const OpcionesAsiento& opciones, QTextStream& salida, QTextStream& errores);

}  // namespace asiento
