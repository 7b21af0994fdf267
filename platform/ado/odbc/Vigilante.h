// Cancels a statement that runs past its time-out, whatever the driver does with time-outs.
#pragma once

#include "platform/ado/odbc/ManejadorOdbc.h"

#include <atomic>
#include <chrono>
#include <map>

namespace ado::odbc {

// Watches one statement from construction to destruction; must go before the handle does.
// One watcher thread serves every statement of the process: arming costs a lock, not a
// thread.
class Vigilante {
public:
    Vigilante(SQLHSTMT st, int segundos);
    ~Vigilante();
    Vigilante(const Vigilante&) = delete;
    Vigilante& operator=(const Vigilante&) = delete;

    // The time ran out and the statement was cancelled.
    bool vencido() const { return vencido_; }

private:
    friend class Reloj;
    using Turnos = std::multimap<std::chrono::steady_clock::time_point, Vigilante*>;

    SQLHSTMT st_ = SQL_NULL_HANDLE;
    bool armado_ = false;      // in the watcher's list (under its lock)
    bool cancelando_ = false;  // the watcher is inside SQLCancel (under its lock)
    Turnos::iterator turno_;
    std::atomic<bool> vencido_{false};
};

}  // namespace ado::odbc
