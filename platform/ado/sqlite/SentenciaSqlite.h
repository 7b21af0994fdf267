// Owns one prepared sqlite3 statement.
#pragma once

#include <sqlite3.h>
#include <utility>

namespace ado {

// Move-only owner of one prepared statement. Its destructor finalizes it, and an empty owner holds
// null, which sqlite3_finalize accepts as a no-op.
class SentenciaSqlite {
public:
    SentenciaSqlite() = default;
    explicit SentenciaSqlite(sqlite3_stmt* st) : st_(st) {}
    ~SentenciaSqlite() { sqlite3_finalize(st_); }
    SentenciaSqlite(SentenciaSqlite&& o) noexcept : st_(std::exchange(o.st_, nullptr)) {}
    // Finalizes the statement already held before taking the other's. The self-check keeps `x =
    // std::move(x)` from finalizing the statement it keeps.
    SentenciaSqlite& operator=(SentenciaSqlite&& o) noexcept {
        if (this != &o) {
            sqlite3_finalize(st_);
            st_ = std::exchange(o.st_, nullptr);
        }
        return *this;
    }
    SentenciaSqlite(const SentenciaSqlite&) = delete;
    SentenciaSqlite& operator=(const SentenciaSqlite&) = delete;

    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace ado
