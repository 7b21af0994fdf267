// Dialect translations a connection keeps: statements that differ only in their values
// (see separarValores) share one, so a repeat is not tokenized and rewritten again.
#pragma once

#include "platform/ado/CacheLru.h"
#include "platform/ado/dialecto/ValoresSentencia.h"

#include <QHash>  // std::hash of QString
#include <QString>
#include <functional>
#include <optional>

namespace ado {

class CacheTraducciones {
public:
    explicit CacheTraducciones(std::size_t capacidad = 256);

    // The translation of a statement, its value markers turned into "?"
    // (marcasAParametros). `traducir` says whether it read the schema; such a
    // translation is kept only while `versionEsquema` gives the number it had. One made
    // without the schema it asked for (busy, unreadable) is not kept.
    enum class Dependencia { Ninguna, Esquema, SinEsquema };
    using Traductor = std::function<QString(Dependencia& dependencia)>;
    using Version = std::function<std::optional<int>()>;
    const SentenciaConParametros& traduccion(const QString& sql, const Traductor& traducir,
                                             const Version& versionEsquema);

    // A rollback may take back schema changes the translations relied on.
    void olvidarConEsquema();
    void vaciar();

private:
    struct Traduccion {
        SentenciaConParametros texto;
        std::optional<int> version;  // the schema version it depends on, if any
    };
    CacheLru<QString, Traduccion> traducciones_;
    SentenciaConParametros ultima_;  // a translation not kept
};

}  // namespace ado
