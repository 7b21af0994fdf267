// Start-up check that the database just opened is a company database.
#include "session/RevisionBase.h"

#include "data/DB_Dll.h"
#include "platform/ui/Interaccion.h"

namespace sesion {

const QStringList& TablasDeEmpresa() {
    // Not the parameter table itself: the screen loads without it and says so.
    static const QStringList tablas{QStringLiteral("TA_CONFIGURACION"), QStringLiteral("TA_USUARIOS"),
                                    QStringLiteral("MA_CUENTAS")};
    return tablas;
}

void RevisarBaseEmpresa(data::DB_Dll& db, int codigoDeSalida) {
    QStringList presentes;
    try {
        ado::Recordset lista = db.gCnn.OpenSchema(ado::adSchemaTables);
        for (; !lista.adoEOF(); lista.MoveNext()) presentes << lista.Fields()[QStringLiteral("TABLE_NAME")].Value().aTexto();
    } catch (const base::ErrorEjecucion&) {
        db.gCnn.Errors().Clear();
        return;  // an engine without the table list: the later steps tell
    }
    QStringList faltan;
    for (const QString& tabla : TablasDeEmpresa()) {
        if (!presentes.contains(tabla, Qt::CaseInsensitive)) faltan << tabla;
    }
    if (faltan.isEmpty()) return;

    // A file is named by its path; a database on a server by its name and the server's.
    QString origen = db.gCnn.Properties(QStringLiteral("Data Source Name"));
    const QString base = db.gCnn.DefaultDatabase();
    if (db.gCnn.gestor().sistema != ado::SistemaGestor::Sqlite && !base.isEmpty()) {
        origen = origen.isEmpty() || origen == base ? base : QStringLiteral("%1\" del servidor \"%2").arg(base, origen);
    }
    if (origen.isEmpty()) origen = db.gDBName;
    const QString texto =
        presentes.isEmpty()
            ? QStringLiteral("La base de datos \"%1\" está vacía: no tiene ninguna tabla de la empresa.").arg(origen)
            : QStringLiteral("La base de datos \"%1\" no es la de una empresa: le faltan las tablas %2.")
                  .arg(origen, faltan.join(QStringLiteral(", ")));
    ui::mensaje(texto + QStringLiteral("\rVerifique la base de datos indicada al programa."), ui::estilo::Critico,
                QStringLiteral("Aviso al Operador..."));
    ui::interaccion().terminarPrograma(codigoDeSalida);
}

}  // namespace sesion
