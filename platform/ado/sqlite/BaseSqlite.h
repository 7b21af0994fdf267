// Owns one sqlite3 connection handle.
#pragma once

#include <sqlite3.h>
#include <utility>

namespace ado {

// Owns one connection handle and can only be moved, never copied. A moved-from object keeps null,
// and sqlite3_close_v2 does nothing on null, so destroying it or assigning to it closes nothing
// twice.
class BaseSqlite {
public:
    BaseSqlite() = default;
    explicit BaseSqlite(sqlite3* db) : db_(db) {}
    ~BaseSqlite() { sqlite3_close_v2(db_); }
    BaseSqlite(BaseSqlite&& o) noexcept : db_(std::exchange(o.db_, nullptr)) {}
    // Without the self check, a self-move would close the handle and then take the closed pointer
    // back from itself.
    BaseSqlite& operator=(BaseSqlite&& o) noexcept {
        if (this != &o) {
            sqlite3_close_v2(db_);
            db_ = std::exchange(o.db_, nullptr);
        }
        return *this;
    }
    BaseSqlite(const BaseSqlite&) = delete;
    BaseSqlite& operator=(const BaseSqlite&) = delete;

    sqlite3* get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace ado
