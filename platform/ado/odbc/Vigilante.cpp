// Cancels a statement that runs past its time-out.
#include "platform/ado/odbc/Vigilante.h"

#include <chrono>

namespace ado::odbc {

Vigilante::Vigilante(SQLHSTMT st, int segundos) {
    if (segundos <= 0) return;
    hilo_ = std::thread([this, st, segundos] {
        std::unique_lock<std::mutex> l(m_);
        if (cv_.wait_for(l, std::chrono::seconds(segundos), [this] { return terminado_; })) return;
        vencido_ = true;
        SQLCancel(st);  // ODBC lets another thread cancel a statement that is running
    });
}

Vigilante::~Vigilante() {
    if (!hilo_.joinable()) return;
    {
        std::lock_guard<std::mutex> l(m_);
        terminado_ = true;
    }
    cv_.notify_one();
    hilo_.join();
}

}  // namespace ado::odbc
