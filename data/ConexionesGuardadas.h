// Connections to other databases (the points of sale, the group's) kept open for the
// life of the program and reused by connection text, so that a replication does not
// open and close every target on every call.
#pragma once

#include "platform/ado/Connection.h"

#include <QHash>
#include <QString>
#include <optional>

namespace data {

class DB_Dll;

class ConexionesGuardadas {
public:
    static ConexionesGuardadas& compartidas();
    // The program's end closes them.
    ~ConexionesGuardadas();

    // Leaves `db` open on its server parameters (gServidor, gDBName, gUsuario,
    // gUserPassWord) as OpenServerADODB(false, cursor, "", validaAdmin, muestraError)
    // would, on the connection kept for the same connection text when it still
    // reaches its database. gEsAdmin is read again from TA_USUARIOS whenever the
    // target's data or schema moved since it was last read. A connection that
    // opens is kept; a failed open keeps nothing and reports as OpenServerADODB does.
    void abrirServidor(DB_Dll& db, long cursor, bool validaAdmin, bool muestraError);

    // `db` lets go of its connection without closing it, so the next target can be
    // opened on it; a kept connection stays open for its next use.
    static void soltar(DB_Dll& db);

    // Closes and forgets the connection kept for db's connection text: after a
    // failure, the next use opens it anew.
    void descartar(const DB_Dll& db);

    // Our own writes to the target's users (a replication of TA_USUARIOS): its
    // administrator flag is read again on the next use.
    void olvidarUsuarios(const DB_Dll& db);
    // The mark of db's database read by the abrirServidor that just reused its
    // connection, handed over once so the caller need not read it again; none when
    // that call read none or db has moved to another connection since.
    std::optional<ado::MarcaCambios> tomarMarcaDeApertura(const DB_Dll& db);
    // Passes such a mark, taken from connection `cn` just now, to the very next
    // abrirServidor: when that call reuses the same connection it takes the mark instead
    // of reading it again. Any abrirServidor uses it up; retirarMarca drops it unused.
    void ofrecerMarca(const ado::Connection& cn, std::optional<ado::MarcaCambios> marca);
    void retirarMarca();

    void cerrarTodas();

private:
    struct Guardada {
        ado::Connection cn;
        std::optional<ado::MarcaCambios> marcaUsuarios;  // where TA_USUARIOS was read
        bool hayUsuarios = false;
        std::optional<bool> administrador;
    };
    struct MarcaDeApertura;
    bool reutilizar(DB_Dll& db, Guardada& g, long cursor, bool validaAdmin, bool muestraError,
                    const std::optional<MarcaDeApertura>& ofrecida);

    QHash<QString, Guardada> guardadas_;
    struct MarcaDeApertura {
        ado::Connection cn;
        ado::MarcaCambios marca;
    };
    std::optional<MarcaDeApertura> marcaDeApertura_;
    std::optional<MarcaDeApertura> ofrecida_;
};

}  // namespace data
