// RAII owners of ODBC handles, and UTF-16 texts as the wide ODBC calls take them.
#pragma once

#include <QString>
#include <sql.h>
#include <sqlext.h>
#include <utility>

namespace ado::odbc {

// ancho and deAncho reinterpret QString's UTF-16 buffer as SQLWCHAR, which holds only when a wide
// ODBC character is 16 bits.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use 16-bit wide characters");

// An environment or statement handle, freed once. Moves, never copies.
template <SQLSMALLINT Tipo>
class ManejadorOdbc {
public:
    ManejadorOdbc() = default;
    explicit ManejadorOdbc(SQLHANDLE h) : h_(h) {}
    ~ManejadorOdbc() { liberar(); }
    // The source is left null, so its destructor frees nothing and each handle is freed exactly
    // once.
    ManejadorOdbc(ManejadorOdbc&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    ManejadorOdbc& operator=(ManejadorOdbc&& o) noexcept {
        if (this != &o) {
            // The handle already held is freed before the other one is taken over.
            liberar();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ManejadorOdbc(const ManejadorOdbc&) = delete;
    ManejadorOdbc& operator=(const ManejadorOdbc&) = delete;

    SQLHANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != SQL_NULL_HANDLE; }
    void liberar() {
        // The member is nulled before SQLFreeHandle, so a second call or the destructor does
        // nothing.
        if (h_ != SQL_NULL_HANDLE) SQLFreeHandle(Tipo, std::exchange(h_, nullptr));
    }

private:
    SQLHANDLE h_ = nullptr;
};

using EntornoOdbc = ManejadorOdbc<SQL_HANDLE_ENV>;
using SentenciaOdbc = ManejadorOdbc<SQL_HANDLE_STMT>;

// A connection handle: disconnected (rolling back what is pending) before it is freed.
class EnlaceOdbc {
public:
    EnlaceOdbc() = default;
    explicit EnlaceOdbc(SQLHDBC h) : h_(h) {}
    ~EnlaceOdbc() { liberar(); }
    EnlaceOdbc(EnlaceOdbc&& o) noexcept
        : h_(std::exchange(o.h_, nullptr)), conectado_(std::exchange(o.conectado_, false)) {}
    EnlaceOdbc& operator=(EnlaceOdbc&& o) noexcept {
        if (this != &o) {
            liberar();
            h_ = std::exchange(o.h_, nullptr);
            conectado_ = std::exchange(o.conectado_, false);
        }
        return *this;
    }
    EnlaceOdbc(const EnlaceOdbc&) = delete;
    EnlaceOdbc& operator=(const EnlaceOdbc&) = delete;

    SQLHDBC get() const { return h_; }
    explicit operator bool() const { return h_ != SQL_NULL_HANDLE; }
    // Call only after a successful connect: liberar disconnects only when this flag is set.
    void marcarConectado() { conectado_ = true; }
    void liberar() {
        if (h_ == SQL_NULL_HANDLE) return;
        // If the first disconnect fails, the pending work is rolled back and the disconnect is
        // tried once more. The handle is freed whatever that second attempt returns.
        if (conectado_ && !SQL_SUCCEEDED(SQLDisconnect(h_))) {
            // A transaction still open keeps the driver from disconnecting.
            SQLEndTran(SQL_HANDLE_DBC, h_, SQL_ROLLBACK);
            SQLDisconnect(h_);
        }
        conectado_ = false;
        SQLFreeHandle(SQL_HANDLE_DBC, std::exchange(h_, nullptr));
    }

private:
    SQLHDBC h_ = nullptr;
    bool conectado_ = false;
};

// Points into s's own null-terminated buffer, so it suits SQL_NTS. It is valid only while s lives
// unchanged. The const is cast away because the ODBC signatures take non-const pointers.
inline SQLWCHAR* ancho(const QString& s) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(reinterpret_cast<const char16_t*>(s.utf16())));
}

// The count is in UTF-16 units, not bytes; callers that get byte lengths from ODBC divide by
// sizeof(SQLWCHAR) first.
inline QString deAncho(const SQLWCHAR* p, qsizetype caracteres) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), caracteres);
}

}  // namespace ado::odbc
