// Connection texts read and written by the ODBC quoting rules, and the text each
// road of the data layer gives the driver manager.
#pragma once

#include "platform/ado/DestinoConexion.h"

#include <QString>
#include <vector>

namespace ado::odbc {

// One keyword=value pair and where it sits in the text.
struct ParTexto {
    QString clave;
    QString valor;
    qsizetype inicio = 0;  // first character of the pair
    qsizetype fin = 0;     // one past its ";" (or the end of the text)
};

// Pairs separated by ";". A value in braces may hold ";" and "=" ("}}" stands for
// "}"); a value in double or single quotes may too (the quote doubled stands for
// itself), as OLE DB texts write them. Keywords are trimmed; plain values too.
std::vector<ParTexto> leerPares(const QString& texto);

// The value of the first pair with one of the keywords (letter case ignored).
QString valorDe(const std::vector<ParTexto>& pares, std::initializer_list<const char*> claves);

// A value as ODBC wants it: in braces when it holds a sign that would break the pair.
QString valorOdbc(const QString& valor);

// Every password value replaced by "****" (PWD, Password and the like), and the
// password itself wherever it shows, when it is long enough not to hit by chance.
QString ocultarClave(const QString& texto, const QString& clave);

// Where the engine connects: the text for SQLDriverConnect and the login time-out.
struct ConexionOdbc {
    QString texto;
    int segundosConexion = 15;
};

// Driver names of the two roads that name no driver themselves.
struct AjustesOdbc {
    QString controladorSqlServer;
    QString controladorOracle;
    int segundosConexion = 15;
    // Find the table of a plain SELECT from its text even when the driver names one, as
    // with drivers that name none (FreeTDS): how tests reach that road on other drivers.
    bool tablaPorLaSentencia = false;

    // SUITE_ODBC_SQLSERVER (default FreeTDS), SUITE_ODBC_ORACLE (default Oracle),
    // SUITE_ODBC_ESPERA_CONEXION (seconds, default 15); where the environment does not
    // set one, the keys SQLServer, Oracle and EsperaConexion of the [ODBC] section of the
    // suite's INI file, so the program and its tools agree without exports.
    static AjustesOdbc delEntorno();
};

// SQLOLEDB strings go to the SQL Server driver, OraOLEDB strings to the Oracle one,
// anything else to the driver manager as given, without its Provider pair. OLE DB
// keywords with an ODBC meaning are renamed; "Connect Timeout" becomes the login
// time-out; other pairs (driver options such as TDS_Version) pass on unchanged.
ConexionOdbc textoParaOdbc(const DestinoConexion& destino, const QString& textoOriginal, const AjustesOdbc& ajustes);

}  // namespace ado::odbc
