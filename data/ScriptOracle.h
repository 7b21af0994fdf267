// Cutting a SQL Server batch into the single statements an Oracle connection accepts.
#pragma once

#include <QString>
#include <vector>

namespace data::sql {

struct AccionScript {
    enum class Tipo { Iniciar, Confirmar, Deshacer, Ejecutar };
    Tipo tipo = Tipo::Ejecutar;
    QString texto;  // the statement as cut from the script (Ejecutar only), untranslated
    // Where the text the runner still holds while this action runs starts in the
    // normalised script; a failing action leaves the caller's script at that text.
    qsizetype desde = 0;

    friend bool operator==(const AccionScript&, const AccionScript&) = default;
};

// Statements an Oracle connection cannot take (SET NOCOUNT, IF NOT EXISTS blocks) become
// empty, in the caller's variable too.
QString FiltraSentencia(QString& texto);

// Batch syntax removed or renamed: SET NOCOUNT, GO lines, carriage returns, transaction words.
QString normalizarScript(const QString& script);

// Cuts a normalised script at every statement keyword. Text before the first keyword is
// never run; a SELECT or EXEC rides along with the statement before it; a keyword inside a
// statement (LAST_UPDATE followed by a blank, ON DELETE) cuts it there. A script that runs
// to its end leaves nothing of itself when it held an action, and stays whole otherwise.
std::vector<AccionScript> cortarScript(const QString& normalizado);

// What runs for an Ejecutar action: the statement translated for Oracle and filtered.
// Blank means nothing runs. Raises what ORACLE_Dicc raises.
QString sentenciaParaEjecutar(const QString& sentencia, const QString& cadenaConexion);

}  // namespace data::sql
