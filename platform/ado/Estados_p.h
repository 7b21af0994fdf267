// Shared state behind the Connection and Recordset handles (private to platform/ado).
#pragma once

#include "platform/ado/Constantes.h"
#include "platform/ado/Errors.h"
#include "platform/ado/FallaMotor.h"
#include "platform/ado/Motor.h"
#include "platform/ado/PerdidaConexion.h"
#include "platform/base/ErrorEjecucion.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <type_traits>

namespace ado {

struct EstadoConexion {
    QString cadena;                 // as given by the caller
    QString cadenaSinClave;         // the same without passwords, set when it opens
    QString cadenaApertura;         // what was opened, credentials included: to open it again
    std::unique_ptr<Motor> motor;   // set while open
    ado::Errors errores;
    QString baseDefecto;
    int ubicacion = adUseServer;
    int espera = 30;
    long nivelTransaccion = 0;
    long hechasEnTransaccion = 0;   // engine calls done since BeginTrans
    // The server connection was lost: the connection stays open for its callers and the
    // next call opens it again. The lost engine is kept, closed, while a caller of the
    // failed call may still hold it.
    bool perdida = false;
    std::unique_ptr<Motor> motorPerdido;
    Gestor gestorPerdido;
    // Moves when a transaction with work in it was lost with its connection, or the
    // connection was closed: a transaction guard then knows it has nothing to end.
    std::uint64_t generacion = 0;

    // The open engine; a lost connection is opened again first (raises when it cannot).
    Motor& motorAbierto(const char* origen);

    // Runs one engine call: clears Errors first; a FallaMotor fills Errors and is
    // raised as the run-time error of its first error.
    template <class F>
    auto llamar(F&& f) -> decltype(f()) {
        errores.Clear();
        try {
            return f();
        } catch (const FallaMotor& falla) {
            lanzar(falla);
        }
    }

    // The same, for a call on the open engine. A server connection found lost is opened
    // again with the same data and the call runs once more on it, unless a transaction
    // with work in it was open: that work is gone, and the call fails saying so.
    template <class F>
    auto llamarMotor(F&& f) -> decltype(f(std::declval<Motor&>())) {
        Motor& m = motorAbierto(nullptr);
        errores.Clear();
        try {
            return contar(f, m);
        } catch (const FallaMotor& falla) {
            if (!esPerdidaDeConexion(falla)) lanzar(falla);
            Motor& nuevo = recuperar(falla);
            errores.Clear();
            try {
                return contar(f, nuevo);
            } catch (const FallaMotor& otra) {
                if (esPerdidaDeConexion(otra)) perder();
                lanzar(otra);
            }
        }
    }

    [[noreturn]] void lanzar(const FallaMotor& falla);
    // The engine is dropped as lost; the connection stays open for its callers.
    void perder();
    // The open transaction went with the lost connection: nothing is left to end.
    void perderTransaccion();
    // Opens the connection again and, when a transaction was open with nothing done in
    // it, begins it again; raises when the work of a transaction was lost or the
    // server cannot be reached.
    Motor& recuperar(const FallaMotor& falla);
    Motor& reabrir();

private:
    template <class F>
    auto contar(F& f, Motor& m) -> decltype(f(m)) {
        if constexpr (std::is_void_v<decltype(f(m))>) {
            f(m);
            if (nivelTransaccion > 0) ++hechasEnTransaccion;
        } else {
            auto r = f(m);
            if (nivelTransaccion > 0) ++hechasEnTransaccion;
            return r;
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
    // The inserts sent, by the columns they assign ('1' for each assigned one): rows added
    // one after another reuse the statement's text.
    struct Insercion {
        QString texto;
        bool devuelveFila = false;  // INSERT ... RETURNING the row
    };
    QHash<QByteArray, Insercion> inserciones;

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
