// ControlDestinos: the parameter record against each replication target.
#include "vatparams/ControlDestinos.h"

#include "data/DB_Dll.h"
#include "data/OcultarClaves.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "session/FuncionesComunes.h"
#include "suitelib/ClsUtil.h"
#include "vatparams/HistorialParametros.h"

#include <QStringList>
#include <optional>

namespace vatparams {

namespace {

// replicar passes these as {OperacionBorrar, OperacionInsertar}: the target's rows are deleted
// before the company's row is inserted, so a differing target ends up with the company's row and
// not with both.
constexpr int OperacionInsertar = 1;
constexpr int OperacionBorrar = 3;

// Shown as the target's value when its table lacks the column or has no row at all. compararFilas
// also checks the row pointer and the column index, so a company value that happens to read the
// same is still reported.
const QString kSinColumna = QStringLiteral("(sin la columna)");
const QString kSinFila = QStringLiteral("(sin fila)");

// Trailing blanks are the padding of fixed-width text columns, and a null reads as empty.
QString valor(const base::Variante& v) {
    // Only trailing whitespace is removed, so leading blanks still count: "  1  " becomes "  1",
    // and a null becomes "".
    QString t = suitelib::ClsUtil::compartido().ValorSinNulo(v).aTexto();
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

// Columns the replication never copies.
bool noCopiada(const QString& nombre) {
    // The match ignores case, so "Id" or "imagen" are skipped as well.
    for (const char* n : {"ID", "IMAGEN", "IMAGE", "TRANSMISION", "RECEPCION"})
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The rows of a table, each as its columns in order (name, value).
struct Tabla {
    // Positions are shared: fila[i] holds the value of columnas[i], both in the recordset's field
    // order.
    QStringList columnas;
    std::vector<QStringList> filas;

    // Returns the first case-insensitive match, or -1 when the table has no such column;
    // compararFilas shows kSinColumna on -1.
    int columna(const QString& nombre) const {
        for (int i = 0; i < columnas.size(); ++i)
            if (columnas[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

// Takes every column with SELECT *, so a target's table may list them in another order or count
// than the company's; compararFilas matches them by name. A failing Execute propagates:
// compararCon catches it for targets, and comparar lets it reach the caller for the company.
Tabla leerTabla(ado::Connection& cn, const QString& tabla) {
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM ") + tabla);
    Tabla t;
    const ado::Fields f = rs.Fields();
    for (int i = 0; i < f.Count(); ++i) t.columnas << f[i].Name();
    for (; !rs.adoEOF(); rs.MoveNext()) {
        QStringList fila;
        // Every value goes through valor, so a null and an empty text compare as equal, and so do
        // values that differ only in trailing padding.
        for (int i = 0; i < f.Count(); ++i) fila << valor(f[i].Value());
        t.filas.push_back(std::move(fila));
    }
    return t;
}

QString filas(std::size_t n) {
    // Singular only for exactly one; zero reads "0 filas".
    return n == 1 ? QStringLiteral("1 fila") : QString::number(n) + QStringLiteral(" filas");
}

// The target's rows against the company's: the columns of the first rows, and the row count.
void compararFilas(const Tabla& empresa, const Tabla& destino, EstadoDestino& e) {
    // A count mismatch only sets motivo; the columns are still compared, so both kinds of
    // difference reach the report.
    if (empresa.filas.size() != destino.filas.size()) {
        e.motivo = QStringLiteral("El destino tiene ") + filas(destino.filas.size()) + QStringLiteral(" y la empresa ") +
                   filas(empresa.filas.size());
    }
    // Only the first row of each table is compared, in the company's column order. With no company
    // row nothing beyond the count is checked. If the target has no row and the company has one,
    // motivo reads "El destino tiene 0 filas y la empresa 1 fila", and every copied column is
    // listed with "(sin fila)".
    if (!empresa.filas.empty()) {
        const QStringList& de = empresa.filas.front();
        const QStringList* dd = destino.filas.empty() ? nullptr : &destino.filas.front();
        for (int i = 0; i < empresa.columnas.size(); ++i) {
            const QString& nombre = empresa.columnas[i];
            if (noCopiada(nombre)) continue;
            const int j = destino.columna(nombre);
            // A missing row takes precedence over a missing column.
            const QString enDestino = !dd ? kSinFila : j < 0 ? kSinColumna : dd->at(j);
            if (enDestino == de.at(i) && dd && j >= 0) continue;
            e.diferencias.push_back({nombre, HistorialParametros::leyendaColumna(nombre), de.at(i), enDestino});
        }
    }
    // Igual only when the counts match and no copied column differs; both tables empty also gives
    // Igual.
    e.estado = e.motivo.isEmpty() && e.diferencias.empty() ? EstadoDestino::Estado::Igual
                                                           : EstadoDestino::Estado::Distinto;
}

// Opens the target with no dialog; the reason when it cannot.
std::optional<QString> abrir(data::DB_Dll& destino, const ModGruposEmp::DatosDestino& d) {
    // The login goes into a fresh DB_Dll, so the shared company connection is left as it was.
    destino.gServidor = d.servidor;
    destino.gDBName = d.base;
    destino.gUsuario = d.usuario;
    destino.gUserPassWord = d.clave;
    destino.OpenServerADODB(false, ado::adUseClient, QString(), true, false);
    // The target counts as open only when the flag is set and the connection is not closed.
    if (destino.gOpenFlag && destino.gCnn.State() != ado::adStateClosed) return std::nullopt;
    const ado::Errors& errores = destino.gCnn.Errors();
    // The first ADO error's description is passed through ocultarClaves; without any error, a
    // generic text naming the database.
    return errores.Count() > 0 ? data::ocultarClaves(errores.Item(0).Description())
                               : QStringLiteral("No se pudo conectar a la base ") + d.base;
}

void compararCon(const Tabla& empresa, const QString& tabla, const ModGruposEmp::DatosDestino& d, EstadoDestino& e) {
    // Set before connecting, so an unreachable target still shows where it was sought.
    e.servidor = d.servidor;
    e.base = d.base;
    data::DB_Dll destino;
    if (const auto motivo = abrir(destino, d)) {
        e.estado = EstadoDestino::Estado::Inalcanzable;
        e.motivo = *motivo;
        return;
    }
    try {
        compararFilas(empresa, leerTabla(destino.gCnn, tabla), e);
    } catch (const base::ErrorEjecucion& falla) {
        // Reached, but the table cannot be read there: it does not hold the record.
        e.estado = EstadoDestino::Estado::Distinto;
        e.motivo = QStringLiteral("No se pudo leer ") + tabla + QStringLiteral(": ") +
                   data::ocultarClaves(falla.descripcion());
    }
    // A failure while closing is ignored: the state is already filled in, and one target must not
    // stop the rest.
    try {
        destino.gCnn.Close();
    } catch (const base::ErrorEjecucion&) {
    }
}

}  // namespace

QString EstadoDestino::textoEstado() const {
    switch (estado) {
    case Estado::Igual: return QStringLiteral("Igual");
    case Estado::Distinto: return QStringLiteral("Distinto");
    case Estado::Inalcanzable: return QStringLiteral("Inalcanzable");
    case Estado::NoRecibe: return QStringLiteral("No recibe la tabla");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

ControlDestinos::ControlDestinos(const QString& tabla) : tabla_(tabla) {}

std::vector<EstadoDestino> ControlDestinos::comparar() const {
    data::DB_Dll& db = data::DB_Dll::compartido();
    // Read first through the shared connection; a failure here leaves comparar before any target
    // is visited.
    const Tabla empresa = leerTabla(db.gCnn, tabla_);
    std::vector<EstadoDestino> estados;

    // An empty result means points of sale never receive the table, so each one gets NoRecibe.
    // Otherwise it names a column of V_TA_TPV whose true value exempts that point.
    const QString excepcion = ModGruposEmp::ColumnaExcepcion(tabla_);
    ado::Recordset tpv =
        db.gCnn.Execute(QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE CONECTADO = 1 ORDER BY CODIGO "));
    for (; !tpv.adoEOF(); tpv.MoveNext()) {
        const ado::Fields f = tpv.Fields();
        EstadoDestino e;
        e.tipo = EstadoDestino::Tipo::PuntoVenta;
        e.codigo = valor(f["CODIGO"].Value()).trimmed();
        e.nombre = QStringLiteral("Punto de venta ") + e.codigo + QStringLiteral(" - ") +
                   valor(f["Descripcion"].Value()).trimmed();
        const QString servidor = sesion::QuitarPrefijo(valor(f["Server"].Value()).trimmed());
        const QString base = valor(f["DBName"].Value()).trimmed();
        if (excepcion.isEmpty() || f[excepcion].Value().aLogico()) {
            e.servidor = servidor;
            e.base = base;
            e.estado = EstadoDestino::Estado::NoRecibe;
            e.motivo = excepcion.isEmpty() ? QStringLiteral("Los puntos de venta no reciben ") + tabla_
                                           : QStringLiteral("Exceptuado por ") + excepcion;
            estados.push_back(std::move(e));
            continue;
        }
        // As the replication logs in: its own login, else the database name.
        QString usuario = valor(f["Usuario"].Value()).trimmed();
        QString clave = suitelib::ClsUtil::compartido().ValorSinNulo(f["Password"].Value()).aTexto();
        // With a blank Usuario, both login and password become the database name. The password
        // itself is read untrimmed.
        if (usuario.isEmpty()) usuario = clave = base;
        compararCon(empresa, tabla_, ModGruposEmp::ResolverDestino(servidor, base, usuario, clave), e);
        estados.push_back(std::move(e));
    }

    // The group's state is always appended last, even when it does not receive the table.
    EstadoDestino grupo;
    grupo.tipo = EstadoDestino::Tipo::Grupo;
    grupo.nombre = QStringLiteral("Grupo");
    if (ModGruposEmp::TablaEnGrupo(tabla_)) {
        compararCon(empresa, tabla_, ModGruposEmp::ResolverDestino({}, {}, {}), grupo);
    } else {
        grupo.estado = EstadoDestino::Estado::NoRecibe;
        grupo.motivo = QStringLiteral("La replicación al grupo está deshabilitada o no incluye ") + tabla_;
    }
    estados.push_back(std::move(grupo));
    return estados;
}

ModGruposEmp::SeleccionDestinos ControlDestinos::distintos(const std::vector<EstadoDestino>& estados) {
    ModGruposEmp::SeleccionDestinos s;
    s.todos = false;
    for (const EstadoDestino& e : estados) {
        if (e.estado != EstadoDestino::Estado::Distinto) continue;
        if (e.tipo == EstadoDestino::Tipo::Grupo) {
            s.grupo = true;
        } else {
            s.puntosVenta << e.codigo;
        }
    }
    return s;
}

bool ControlDestinos::hayDistintos(const std::vector<EstadoDestino>& estados) {
    const ModGruposEmp::SeleccionDestinos s = distintos(estados);
    return s.grupo || !s.puntosVenta.isEmpty();
}

void ControlDestinos::replicar(const std::vector<EstadoDestino>& estados) const {
    // Returns early, so ReplicarCambios is never called with an empty selection.
    if (!hayDistintos(estados)) return;
    ModGruposEmp::ReplicarCambios(tabla_, {OperacionBorrar, OperacionInsertar}, {}, {}, distintos(estados));
}

QString ControlDestinos::informe(const std::vector<EstadoDestino>& estados) {
    QString r;
    for (const EstadoDestino& e : estados) {
        r += e.nombre;
        // The server is shown only together with the database, as "Grupo (base en servidor):
        // Distinto. motivo"; each differing column follows on its own indented line.
        if (!e.base.isEmpty()) {
            r += QStringLiteral(" (") + e.base;
            if (!e.servidor.isEmpty()) r += QStringLiteral(" en ") + e.servidor;
            r += u')';
        }
        r += QStringLiteral(": ") + e.textoEstado();
        if (!e.motivo.isEmpty()) r += QStringLiteral(". ") + e.motivo;
        r += u'\n';
        for (const DiferenciaColumna& d : e.diferencias) {
            r += QStringLiteral("  ") + d.columna + QStringLiteral(" (") + d.campo + QStringLiteral("): empresa \"") +
                 d.valorEmpresa + QStringLiteral("\", destino \"") + d.valorDestino + QStringLiteral("\"\n");
        }
    }
    return r;
}

}  // namespace vatparams
