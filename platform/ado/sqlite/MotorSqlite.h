// The embedded engine: one SQLite file, statements in SQL Server's dialect.
#pragma once

#include "platform/ado/EsperaBloqueo.h"
#include "platform/ado/Motor.h"
#include "platform/ado/sqlite/BaseSqlite.h"
#include "platform/ado/sqlite/CacheSentencias.h"
#include "platform/ado/sqlite/EsquemaFechas.h"
#include "platform/ado/sqlite/OrdenDeIndices.h"

#include <QElapsedTimer>
#include <optional>

namespace ado {

// Opening never creates a file. A missing or unusable file gives SQL states the
// data layer can act on: on the local-file (Jet) road "3044" for a folder that does
// not exist, "3024" for a missing file, "3051" for a file that is not an SQLite
// database (an Access file included); on the server road "08004" (native 4060).
// A file another process holds locked is waited for (see abrir) and then reported as
// in use: "3045" on the local-file road, "HYT00" on the server road.
class MotorSqlite : public Motor {
public:
    ~MotorSqlite() override;
    void abrir(const DestinoConexion& destino, int segundosEspera) override;
    void cerrar() override;
    Resultado ejecutar(const QString& sql, const std::vector<base::Variante>& parametros) override;
    void recorrer(const QString& sql, std::size_t lote, const PorLote& porLote) override;
    void iniciarTransaccion() override;
    void confirmarTransaccion() override;
    void deshacerTransaccion() override;
    void bloquearTabla(const QString& tabla) override;
    Resultado esquema(int tipo, const std::vector<base::Variante>& restricciones) override;
    bool admite(Capacidad capacidad) const override;
    Gestor gestor() const override { return {SistemaGestor::Sqlite, QStringLiteral("SQLite"), QString::fromUtf8(sqlite3_libversion()), {}}; }
    std::int64_t ultimaIdentidad() override;
    QString citarIdentificador(const QString& nombre) const override;
    QString baseActual() const override { return baseElegida_.isEmpty() ? nombreBase_ : baseElegida_; }
    void usarBase(const QString& nombre) override;
    void fijarEspera(int segundos) override { espera_ = segundos; }
    QString propiedad(const QString& nombre) const override;
    std::optional<MarcaCambios> marcaCambios(const LoGuardado& guardado) override;
    bool sigueDisponible() override;

private:
    void ejecutarSimple(SentenciaSqlite& st, const char* sql);
    bool vencido() const;
    static int alProgresar(void* motor);
    // Another client's lock: waited for in steps, the hook asked at each one.
    static int alEsperarBloqueo(void* motor, int veces);
    // Runs one call of the engine; a wait for a lock it met ends with it, and one the
    // user gave up is error 3712.
    template <class F>
    auto conEspera(F&& f) -> decltype(f());
    Resultado ejecutarUna(const QString& sql, const std::vector<base::Variante>& parametros);
    static void alDeshacer(void* motor);
    // The date columns, read again when the schema version moves (our DDL or another
    // client's) and after a rollback, which may take back DDL the cache has seen.
    const EsquemaFechas* esquemaFechas();
    std::optional<int> versionEsquema();
    // A statement of the engine's own, prepared once per opening.
    sqlite3_stmt* propia(SentenciaSqlite& st, const char* sql);

    // While recorrer runs: the size of a batch and who receives it.
    std::size_t lote_ = 0;
    const PorLote* porLote_ = nullptr;
    BaseSqlite db_;
    QString nombreBase_;
    QString baseElegida_;
    int espera_ = 30;
    QElapsedTimer reloj_;
    std::optional<EsquemaFechas> fechas_;
    int versionEsquema_ = 0;
    OrdenDeIndices indices_;
    CacheSentencias cache_;
    SentenciaSqlite consultaVersion_;
    SentenciaSqlite consultaMarca_;
    SentenciaSqlite iniciar_, confirmar_, deshacer_;
    std::uint64_t apertura_ = 0;
    TramoEspera esperaBloqueo_;
    // The file as it was opened (device and inode), to notice it was replaced.
    QString archivo_;
    std::uint64_t dispositivo_ = 0;
    std::uint64_t nodo_ = 0;
};

}  // namespace ado
