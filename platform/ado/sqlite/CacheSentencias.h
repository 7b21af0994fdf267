// The statements a connection runs again and again (the same searches, the same
// settings), kept translated and prepared so that a repeat costs only its execution.
#pragma once

#include "platform/ado/Motor.h"
#include "platform/ado/CacheLru.h"
#include "platform/ado/dialecto/CacheTraducciones.h"
#include "platform/ado/sqlite/SentenciaSqlite.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace ado {

// One prepared statement and the description of its columns. SQLite prepares the
// statement again by itself when the schema changes (another connection's ALTER TABLE
// included); the columns are described again when that has happened.
struct SentenciaGuardada {
    SentenciaSqlite st;
    std::vector<ColumnaResultado> columnas;
    int preparaciones = -1;  // SQLite's re-prepare count when the columns were described
    bool enUso = false;
};

class CacheSentencias {
public:
    CacheSentencias(std::size_t traducciones = 256, std::size_t preparadas = 128);

    // The dialect translation of a statement (CacheTraducciones).
    using Dependencia = CacheTraducciones::Dependencia;
    const SentenciaConParametros& traduccion(const QString& sql, const CacheTraducciones::Traductor& traducir,
                                             const CacheTraducciones::Version& versionEsquema) {
        return traducciones_.traduccion(sql, traducir, versionEsquema);
    }

    // A prepared statement for a text that holds exactly one statement, reset and
    // with no bindings, or null when the text is not kept. Held by the caller until it
    // is done; a statement already in use (a nested execution) is never handed out twice.
    std::shared_ptr<SentenciaGuardada> buscar(const QByteArray& sql);
    void guardar(const QByteArray& sql, std::shared_ptr<SentenciaGuardada> sentencia);

    // A rollback may take back schema changes the translations relied on.
    void olvidarTraduccionesConEsquema();
    // Before the connection closes: every statement is finalized.
    void vaciar();

private:
    CacheTraducciones traducciones_;
    CacheLru<QByteArray, std::shared_ptr<SentenciaGuardada>> preparadas_;
};

// Hands a statement back reset (its read lock released) and unbound, however the
// execution ended.
class UsoSentencia {
public:
    explicit UsoSentencia(std::shared_ptr<SentenciaGuardada> s);
    ~UsoSentencia();
    UsoSentencia(const UsoSentencia&) = delete;
    UsoSentencia& operator=(const UsoSentencia&) = delete;
    SentenciaGuardada& operator*() const { return *s_; }
    SentenciaGuardada* operator->() const { return s_.get(); }

private:
    std::shared_ptr<SentenciaGuardada> s_;
};

}  // namespace ado
