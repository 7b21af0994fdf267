// A statement the server keeps prepared for a connection, and the description of its
// columns, read at its first execution.
#pragma once

#include "platform/ado/Motor.h"
#include "platform/ado/odbc/ManejadorOdbc.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado::odbc {

// One PREPAREd by the connection's own statement has a name; when its entry goes, the
// name is queued in porLiberar for a DEALLOCATE.
struct PreparadaOdbc {
    PreparadaOdbc() = default;
    PreparadaOdbc(const PreparadaOdbc&) = delete;
    PreparadaOdbc& operator=(const PreparadaOdbc&) = delete;
    ~PreparadaOdbc() {
        if (const std::shared_ptr<std::vector<QString>> l = porLiberar.lock(); l && !nombre.isEmpty()) l->push_back(nombre);
    }

    SentenciaOdbc st;
    std::vector<ColumnaResultado> columnas;
    bool descrita = false;
    bool enUso = false;
    bool imposible = false;  // the server would not prepare it
    QString nombre;
    std::weak_ptr<std::vector<QString>> porLiberar;
};

}  // namespace ado::odbc
