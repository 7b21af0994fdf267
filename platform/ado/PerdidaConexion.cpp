// What a lost server connection looks like in the errors drivers give.
#include "platform/ado/PerdidaConexion.h"

namespace ado {

namespace {

bool estadoDePerdida(const QString& estado) {
    // 08S01 communication link failure, 08006 connection failure, 08007 lost during a
    // transaction; 57P01..57P03 the server shutting down or starting (PostgreSQL).
    static const char* const estados[] = {"08S01", "08006", "08007", "57P01", "57P02", "57P03"};
    for (const char* e : estados) {
        if (estado == QLatin1String(e)) return true;
    }
    return false;
}

bool mensajeDePerdida(const QString& m) {
    static const char* const textos[] = {"server closed the connection unexpectedly",
                                         "connection dead",
                                         "no connection to the server",
                                         "terminating connection",
                                         "could not send data to server",
                                         "could not receive data from server",
                                         "connection to server was lost",
                                         "SSL SYSCALL error: EOF detected",
                                         "Communication link failure"};
    for (const char* t : textos) {
        if (m.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace

bool esPerdidaDeConexion(const FallaMotor& falla) {
    for (const Error& e : falla.errores()) {
        if (estadoDePerdida(e.SQLState()) || mensajeDePerdida(e.Description())) return true;
    }
    return false;
}

}  // namespace ado
