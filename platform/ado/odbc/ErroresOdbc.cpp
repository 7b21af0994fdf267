// ODBC diagnostics as the provider errors ADO callers read.
#include "platform/ado/odbc/ErroresOdbc.h"

#include "platform/ado/odbc/TextoConexionOdbc.h"
#include "platform/base/ErrorEjecucion.h"

#include <algorithm>

namespace ado::odbc {

namespace {

// Compares case-insensitively, so "No such table" and "NO SUCH TABLE" both match "no such table".
bool contiene(const QString& m, const char* t) { return m.contains(QLatin1String(t), Qt::CaseInsensitive); }

}  // namespace

// Reads records 1, 2, 3… until SQLGetDiagRecW stops succeeding, which after the last record is
// SQL_NO_DATA. A null handle gives an empty list.
std::vector<Diagnostico> leerDiagnosticos(SQLSMALLINT tipo, SQLHANDLE h) {
    std::vector<Diagnostico> r;
    if (h == SQL_NULL_HANDLE) return r;
    for (SQLSMALLINT i = 1;; ++i) {
        // Five UTF-16 units of SQLSTATE plus the terminator the driver writes.
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLSMALLINT largo = 0;
        std::vector<SQLWCHAR> texto(1024);
        SQLRETURN rc = SQLGetDiagRecW(tipo, h, i, estado, &nativo, texto.data(), static_cast<SQLSMALLINT>(texto.size()), &largo);
        // A message longer than the buffer comes back truncated, with SQL_SUCCESS_WITH_INFO and
        // its full length in characters. For a 1500-character message, largo is 1500 ≥ 1024, so
        // the buffer grows to 1501 (room for the terminator) and the same record is read again.
        if (rc == SQL_SUCCESS_WITH_INFO && largo >= static_cast<SQLSMALLINT>(texto.size())) {
            texto.resize(static_cast<std::size_t>(largo) + 1);
            rc = SQLGetDiagRecW(tipo, h, i, estado, &nativo, texto.data(), static_cast<SQLSMALLINT>(texto.size()), &largo);
        }
        // Stops at the end of the records or on any failure; the records already read are kept.
        if (!SQL_SUCCEEDED(rc)) break;
        // Never reads past the buffer less its terminator, and treats a negative length as 0.
        const qsizetype n = std::min<qsizetype>(largo, static_cast<qsizetype>(texto.size()) - 1);
        r.push_back({deAncho(estado, 5), static_cast<int>(nativo), deAncho(texto.data(), std::max<qsizetype>(n, 0))});
    }
    return r;
}

// The order of the tests matters. 42S02/42P01 come before the general "42" class, otherwise an
// unknown table would read as a command error. Messages are consulted only when the state is
// HY000, S1000 or empty.
int numeroAdo(const QString& estado, const QString& m) {
    using namespace base::errores;
    if (estado == QLatin1String("42S02") || estado == QLatin1String("42P01")) return TablaInexistente;
    if (estado.startsWith(QLatin1String("23"))) return ViolacionIntegridad;
    if (estado.startsWith(QLatin1String("42")) || estado == QLatin1String("37000")) return ErroresEnComando;
    if (estado == QLatin1String("HY000") || estado == QLatin1String("S1000") || estado.isEmpty()) {
        if (contiene(m, "no such table") || contiene(m, "no such view")) return TablaInexistente;
        if (contiene(m, "constraint failed") || contiene(m, "is not unique") || contiene(m, "not unique")) {
            return ViolacionIntegridad;
        }
        if (contiene(m, "syntax error") || contiene(m, "no such column") || contiene(m, "no such function") ||
            contiene(m, "unrecognized token") || contiene(m, "incomplete input") || contiene(m, "has no column named")) {
            return ErroresEnComando;
        }
    }
    return NoEspecificado;
}

// When any record is outside class 01, the class-01 warnings are dropped. When all records are
// warnings, all of them are reported. Each message passes through ocultarClave with the
// connection's password.
FallaMotor fallaOdbc(SQLSMALLINT tipo, SQLHANDLE h, const QString& origen, const QString& clave, const QString& operacion) {
    const std::vector<Diagnostico> registros = leerDiagnosticos(tipo, h);
    const bool hayError = std::any_of(registros.begin(), registros.end(),
                                      [](const Diagnostico& d) { return !d.estado.startsWith(QLatin1String("01")); });
    std::vector<Error> errores;
    for (const Diagnostico& d : registros) {
        // Warnings that came along with an error are not the failure.
        if (hayError && d.estado.startsWith(QLatin1String("01"))) continue;
        errores.emplace_back(numeroAdo(d.estado, d.mensaje), ocultarClave(d.mensaje, clave), d.estado, d.nativo, origen);
    }
    // No records at all, or none left after filtering: one HY000 error that names the operation
    // stands in for them.
    if (errores.empty()) {
        errores.emplace_back(base::errores::NoEspecificado,
                             QStringLiteral("El controlador ODBC informó una falla sin detalle (%1)").arg(operacion),
                             QStringLiteral("HY000"), 0, origen);
    }
    return FallaMotor(std::move(errores));
}

// True when any record of the failure has SQLSTATE 55P03.
bool esEsperaDeBloqueo(const FallaMotor& falla) {
    return std::any_of(falla.errores().begin(), falla.errores().end(),
                       [](const Error& e) { return e.SQLState() == QLatin1String("55P03"); });
}

// Carries native code 0, since no driver record stands behind it.
FallaMotor fallaPropia(int numero, const QString& estado, const QString& texto, const QString& origen) {
    return FallaMotor(Error(numero, texto, estado, 0, origen));
}

}  // namespace ado::odbc
