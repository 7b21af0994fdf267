// Cancels a statement that runs past its time-out.
#include "platform/ado/odbc/Vigilante.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ado::odbc {

// The watcher thread and the statements it watches, earliest deadline first.
class Reloj {
public:
    using time_point = std::chrono::steady_clock::time_point;

    static Reloj& compartido() {
        // Never destroyed: a statement may still run while static objects go away.
        static Reloj* reloj = new Reloj;
        return *reloj;
    }

    void armar(Vigilante& v, std::chrono::steady_clock::time_point vence) {
        std::lock_guard<std::mutex> l(m_);
        v.turno_ = turnos_.emplace(vence, &v);
        v.armado_ = true;
        // The thread wakes by itself at despertar_ and looks again; only a deadline
        // before that needs it awake sooner. Statements run one after another then cost
        // no wake-up each (a switch to the thread and back is dearer than a round trip).
        if (vence < despertar_) cv_.notify_one();
    }

    void desarmar(Vigilante& v) {
        std::unique_lock<std::mutex> l(m_);
        if (v.armado_) turnos_.erase(v.turno_);
        v.armado_ = false;
        // The handle must outlive a cancel in progress.
        fin_.wait(l, [&] { return !v.cancelando_; });
    }

private:
    Reloj() { std::thread([this] { vigilar(); }).detach(); }

    void vigilar() {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            if (turnos_.empty()) {
                despertar_ = time_point::max();
                cv_.wait(l);
                continue;
            }
            const auto primero = turnos_.begin();
            if (std::chrono::steady_clock::now() < primero->first) {
                // A statement done before then is not waited for: its turn is gone.
                despertar_ = primero->first;
                cv_.wait_until(l, despertar_);
                continue;
            }
            Vigilante* v = primero->second;
            turnos_.erase(primero);
            v->armado_ = false;
            v->cancelando_ = true;
            // Set before the cancel: the failing statement reads it as soon as it returns.
            v->vencido_ = true;
            l.unlock();
            SQLCancel(v->st_);  // ODBC lets another thread cancel a statement that is running
            l.lock();
            v->cancelando_ = false;
            fin_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable fin_;
    Vigilante::Turnos turnos_;
    time_point despertar_ = time_point::max();  // when the thread looks next, unless woken
};

Vigilante::Vigilante(SQLHSTMT st, int segundos) {
    if (segundos <= 0) return;
    st_ = st;
    Reloj::compartido().armar(*this, std::chrono::steady_clock::now() + std::chrono::seconds(segundos));
}

Vigilante::~Vigilante() {
    if (st_ != SQL_NULL_HANDLE) Reloj::compartido().desarmar(*this);
}

}  // namespace ado::odbc
