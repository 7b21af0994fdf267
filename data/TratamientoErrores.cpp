// The data layer's error dialog and its log line.
#include "data/TratamientoErrores.h"

#include "data/ArchivoErrores.h"
#include "data/OcultarClaves.h"
#include "platform/ui/Interaccion.h"

namespace data::registro {

int TratamientoErrores(const base::ErrorEjecucion& CodErr, const QString& rutaLog, int Botones,
                       const QString& Rutina, const Reloj& reloj) {
    if (CodErr.numero() == 0) return 0;

    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.numero()) +
                            QStringLiteral(") ") + ocultarClaves(CodErr.descripcion().trimmed());
    const QString parteRutina = Rutina.trimmed().isEmpty() ? QString() : QStringLiteral(" - ") + Rutina;
    const QString titulo = ocultarClaves(CodErr.origen()) + parteRutina + QStringLiteral(" Aviso al operador!!! ");

    int respuesta = 0;
    try {
        respuesta = ui::mensaje(mensaje, Botones, titulo);
    } catch (const std::exception&) {
        // The dialog itself failed: log the error with no answer.
    }

    try {
        const QDateTime ahora = reloj ? reloj() : QDateTime::currentDateTime();
        anexarArchivoErrores(rutaLog, lineaArchivoErrores(ahora, Rutina, mensaje, respuesta));
    } catch (...) {
        // A lost log line must not hide the answer from the failing routine.
    }
    return respuesta;
}

}  // namespace data::registro
