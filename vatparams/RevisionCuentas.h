// RevisionCuentas: the health check of the parameter record against the chart of
// accounts. No widget: the screen marks its fields with it, the nightly tool prints it.
//
// Two kinds of problem. Those that break the entries the suite generates (a code the
// chart does not have, a heading, a retired account, one the accounting services would
// not post to) are errors: a save asks first. The rest are notices that never stop a
// save: a column left empty, one account in two roles that must differ, and an account
// outside the chapter (asset or liability) its role belongs to.
#pragma once

#include "vatparams/HistorialParametros.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vatparams {

struct ProblemaCuenta {
    enum class Tipo { Vacia, Inexistente, Titulo, DadaDeBaja, NoImputable, Repetida, Capitulo };

    QString columna;  // as the screen's layout writes it
    QString codigo;   // the code checked, trimmed
    Tipo tipo = Tipo::Vacia;
    QString texto;    // what is wrong, for the user

    // Missing, heading, retired or not postable: a save asks before it goes on.
    bool esError() const { return tipo != Tipo::Vacia && tipo != Tipo::Repetida && tipo != Tipo::Capitulo; }
    bool operator==(const ProblemaCuenta&) const = default;
};

class RevisionCuentas {
public:
    // A chapter of the chart the sense check knows about.
    enum class Capitulo { Ninguno, Activo, Pasivo };

    // The problems of every column of the record (column name in upper case -> code), in
    // the screen's keyboard order; a column with several problems lists each. Reads the
    // chart on the company connection; a query that cannot run raises base::ErrorEjecucion
    // (it is never reported as a missing account).
    std::vector<ProblemaCuenta> revisar(const RegistroParametros& registro);
    // Only these columns (the checks of two columns still read both codes from `registro`).
    std::vector<ProblemaCuenta> revisar(const RegistroParametros& registro, const QStringList& columnas);

    // The column itself and the columns it must differ from: what to check again when it changes.
    static QStringList relacionadas(const QString& columna);
    // The chapter a column's account is expected in (Ninguno: any).
    static Capitulo capituloEsperado(const QString& columna);
    // The columns every save of the suite's generation needs: those on the first two tabs.
    // The earlier version's columns may stay empty.
    static bool esDeVersionAnterior(const QString& columna);

    // The account is read from the chart again at its next check (it was just typed; the
    // accounts of the other columns keep what this check read of them).
    void olvidar(const QString& codigo) { cuentas_.erase(codigo.trimmed().toUpper()); }

    // The account's name in the chart (empty when it has none), read with the check's own
    // read of the chart: after revisar() it costs no query. Failures raise.
    QString descripcion(const QString& codigo);

    static QString nombreTipo(ProblemaCuenta::Tipo tipo);
    // One line for a report: "COLUMNA (Frame - Caption, tab): problem".
    static QString linea(const ProblemaCuenta& p);

private:
    struct Cuenta {
        bool existe = false;
        bool titulo = false;
        bool dadaDeBaja = false;
        bool imputable = false;
        QString descripcion;
    };
    const Cuenta& cuenta(const QString& codigo);
    Capitulo capituloDe(const QString& codigo);

    // Read once per check: several columns share accounts and chapters.
    std::map<QString, Cuenta> cuentas_;
    std::map<QString, Capitulo> capitulos_;
};

}  // namespace vatparams
