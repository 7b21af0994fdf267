// Cancels a statement that runs past its time-out, whatever the driver does with time-outs.
#pragma once

#include "platform/ado/odbc/ManejadorOdbc.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ado::odbc {

// Watches one statement from construction to destruction; must go before the handle does.
class Vigilante {
public:
    Vigilante(SQLHSTMT st, int segundos);
    ~Vigilante();
    Vigilante(const Vigilante&) = delete;
    Vigilante& operator=(const Vigilante&) = delete;

    // The time ran out and the statement was cancelled.
    bool vencido() const { return vencido_; }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool terminado_ = false;
    std::atomic<bool> vencido_{false};
    std::thread hilo_;
};

}  // namespace ado::odbc
