// The printout of a subsidiary journal: a user's rows of AUX_SUBDIARIOS laid out as a
// two-column journal (debit line beside credit line, under a header per entry), with
// page totals carried forward, written to a PDF. The parameter screen's model entries
// are printed with it too.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace accounting {

// One row of the work table.
struct FilaSubdiario {
    int periodo = 0;
    int mes = 0;
    qint64 numero = 0;
    QDate fecha;
    QString tc, sucursal, comprobante, letra;
    std::optional<double> cabimporte;
    QString concepto;
    QString cuentaD, descripcionD;
    std::optional<double> importeD;
    QString cuentaH, descripcionH;
    std::optional<double> importeH;
    // Printed in red: a side whose account has a problem (the description says which).
    bool destacadoD = false, destacadoH = false;
    // The entry's header in place of its number, date and voucher (a model entry's circuit).
    QString titulo = {};
};

// The user's rows (user compared trimmed), by fiscal year, month and entry number, each
// entry's rows in the order they were written. A failure
// reaches the caller as base::ErrorEjecucion.
std::vector<FilaSubdiario> leerSubdiario(const QString& usuario);

// What a page holds: entry headers and rows, in order, and the running totals.
struct LineaImpresa {
    bool esAsiento = false;  // the entry's header (date, voucher, concept), else a row
    std::size_t fila = 0;    // index of the row (for a header, the entry's first row)
};
struct Pagina {
    std::vector<LineaImpresa> lineas;
    double transporteDebe = 0, transporteHaber = 0;  // carried from the pages before
    double acumuladoDebe = 0, acumuladoHaber = 0;    // carried to the next page (the total on the last)
};

// Splits the rows into pages of at most `lineasPorPagina` lines (at least 2). An entry
// header never ends a page; an entry that does not fit goes on over the page break.
std::vector<Pagina> paginar(const std::vector<FilaSubdiario>& filas, int lineasPorPagina);

struct EncabezadoSubdiario {
    QString empresa;
    QString cuit;
    QString subdiario;
    QString desde;
    QString hasta;
    // In place of "Subdiario X", "Del ... al ..." and "Libro Diario Auxiliar", when given.
    QString titulo = {}, subtitulo = {}, libro = {};
};

// Writes the PDF (A4 landscape). The file is replaced only when the whole document was
// written; otherwise it is left as it was and `error` says why.
bool imprimirSubdiario(const EncabezadoSubdiario& encabezado, const std::vector<FilaSubdiario>& filas,
                       const QString& archivo, QString* error, int* paginas = nullptr);

}  // namespace accounting
