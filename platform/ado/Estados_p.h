// Shared state behind the Connection and Recordset handles (private to platform/ado).
#pragma once

#include "platform/ado/Constantes.h"
#include "platform/ado/Errors.h"
#include "platform/ado/FallaMotor.h"
#include "platform/ado/Motor.h"
#include "platform/base/ErrorEjecucion.h"

#include <memory>

namespace ado {

struct EstadoConexion {
    QString cadena;                 // as given by the caller
    QString cadenaSinClave;         // the same without passwords, set when it opens
    std::unique_ptr<Motor> motor;   // set while open
    ado::Errors errores;
    QString baseDefecto;
    int ubicacion = adUseServer;
    int espera = 30;
    long nivelTransaccion = 0;

    Motor& motorAbierto(const char* origen);

    // Runs one engine call: clears Errors first; a FallaMotor fills Errors and is
    // raised as the run-time error of its first error.
    template <class F>
    auto llamar(F&& f) -> decltype(f()) {
        errores.Clear();
        try {
            return f();
        } catch (const FallaMotor& falla) {
            for (const Error& e : falla.errores()) errores.agregar(e);
            const Error& p = falla.principal();
            throw base::ErrorEjecucion(p.Number(), p.Description(), p.Source());
        }
    }
};

struct FilaRecordset {
    Fila valores;
    bool borrada = false;
};

struct EstadoRecordset {
    std::shared_ptr<EstadoConexion> cn;
    bool abierto = false;
    int tipoCursor = adOpenForwardOnly;
    int tipoBloqueo = adLockReadOnly;
    QString origen;

    std::vector<ColumnaResultado> columnas;
    std::vector<FilaRecordset> filas;
    long pos = 0;
    bool bof = true;
    bool eof = true;

    QString tabla;                 // base table of an updatable recordset
    bool actualizable = false;
    int modoEdicion = adEditNone;
    Fila edicion;
    std::vector<bool> cambiados;

    // Takes the rows of a result and stands on the first one.
    void cargar(std::shared_ptr<EstadoConexion> conexion, const QString& fuente, Resultado&& r, int cursor,
                int bloqueo);
    void exigirAbierto() const;
    int indiceDe(const QString& nombre) const;  // -1 when absent
    bool filaActualValida() const;
    const Fila& filaActual() const;             // raises 3021 without a current row
    void asignar(int indice, const base::Variante& valor);
};

}  // namespace ado
