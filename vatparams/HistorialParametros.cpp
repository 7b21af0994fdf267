// HistorialParametros: the history table, the rows of a save or a delete, reading them back.
#include "vatparams/HistorialParametros.h"

#include "data/DB_Dll.h"
#include "data/OcultarClaves.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Comillas.h"
#include "platform/ui/Interaccion.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"
#include "suitelib/ClsEquipo.h"
#include "vatparams/DisenoParametros.h"

#include <algorithm>
#include <cstdint>

namespace vatparams {

namespace {

using D = DisenoParametros;

// Every query here goes through this shared data-layer object and its company connection gCnn.
data::DB_Dll& db() { return data::DB_Dll::compartido(); }

// Null and empty variants both read as an empty string, the rule RegistroParametros keeps for
// stored codes.
QString texto(const base::Variante& v) { return v.esNulo() || v.esEmpty() ? QString() : v.aTexto(); }

// The prefix leyendaColumna puts before a caption; a Marco value not listed gives an empty prefix.
QStringView prefijoMarco(Marco m) {
    switch (m) {
    case Marco::P: return u"Compras";
    case Marco::O: return u"Pagos";
    case Marco::S: return u"Ventas";
    case Marco::C: return u"Cobranzas";
    case Marco::LC: return u"Version Anterior Compras";
    case Marco::LV: return u"Version Anterior Ventas";
    }
    return {};
}

// The earlier-version purchase VAT accounts have their description in place of a caption;
// they continue the numbering of the two additional VAT accounts of the purchase frame.
QString leyendaSinTexto(const QString& columna) {
    // Compared without regard to case: "CFI_IVARI" itself gives the main caption, a longer column
    // starting with it gives the additional caption numbered by whatever follows the base, and any
    // other column comes back unchanged.
    static const QString base = QStringLiteral("CFI_IVARI");
    if (columna.compare(base, Qt::CaseInsensitive) == 0) return QStringLiteral("Cuenta de IVA");
    if (columna.startsWith(base, Qt::CaseInsensitive))
        return QStringLiteral("Cuenta de IVA (Adicional %1)").arg(columna.mid(base.size()));
    return columna;
}

}  // namespace

QString HistorialParametros::descripcionCuenta(const QString& codigo) {
    // An empty code gives an empty description without a query.
    if (codigo.isEmpty()) return {};
    ado::Recordset rs;
    // The code is embedded in the SQL text with its quotes doubled by duplicarComillas.
    db().AbrirRecordset(QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '") +
                            base::duplicarComillas(codigo) + u'\'',
                        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // A recordset left closed by a failed open, or one with no row, gives an empty description;
    // nothing is thrown here.
    const QString d = rs.State() != ado::adStateClosed && !rs.adoEOF() ? texto(rs.Fields()[0].Value()).trimmed()
                                                                      : QString();
    db().CierraRecordset(rs);
    return d;
}

namespace {

bool existeTabla(const QString& tabla) {
    // The table name goes in the third restriction of the tables schema; any row returned means
    // the table exists.
    ado::Recordset lista = db().gCnn.OpenSchema(ado::adSchemaTables, {{}, {}, base::Variante(tabla), {}});
    return lista.State() != ado::adStateClosed && !lista.adoEOF();
}

qint64 ultimoId() {
    // MAX(ID) is null on an empty table, which reads as 0, so numbering then starts at 1.
    ado::Recordset rs = db().gCnn.Execute(QStringLiteral("SELECT MAX(ID) FROM ") + HistorialParametros::Tabla);
    const base::Variante v = rs.adoEOF() ? base::Variante::nulo() : rs.Fields()[0].Value();
    return v.esNulo() || v.esEmpty() ? 0 : v.aEntero();
}

// The record's columns in the screen's order, then any other column.
QStringList columnasDe(const RegistroParametros& a, const RegistroParametros& b) {
    // The screen's columns are upper-cased to match the keys registroDe writes; columns found only
    // in the records follow, sorted and each once, so extra keys "ZZ" in a and "AA" in b end the
    // list as AA, ZZ.
    QStringList columnas = HistorialParametros::columnasEnOrden();
    for (QString& c : columnas) c = c.toUpper();
    QStringList otras;
    for (const RegistroParametros* r : {&a, &b}) {
        for (auto it = r->cbegin(); it != r->cend(); ++it) {
            if (!columnas.contains(it.key()) && !otras.contains(it.key())) otras << it.key();
        }
    }
    otras.sort();
    return columnas + otras;
}

}  // namespace

QString HistorialParametros::sentenciaCrear() {
    return QStringLiteral("CREATE TABLE ") + Tabla +
           QStringLiteral(" (ID int NOT NULL PRIMARY KEY, FECHA_HORA datetime NOT NULL, USUARIO varchar(50), "
                          "PUESTO varchar(50), OPERACION varchar(10), COLUMNA varchar(30), CAMPO varchar(100), "
                          "CODIGO_ANTERIOR varchar(40), CODIGO_NUEVO varchar(40), DESCRIPCION_ANTERIOR varchar(100), "
                          "DESCRIPCION_NUEVA varchar(100))");
}

bool HistorialParametros::prepararTabla() {
    try {
        // The table is created only when missing; an existing table also makes the history
        // available.
        if (!existeTabla(Tabla)) db().gCnn.Execute(sentenciaCrear());
        disponible_ = true;
    } catch (const base::ErrorEjecucion& e) {
        // With the history unavailable, registrar writes nothing and returns 0; the error text
        // passes through ocultarClaves before it is shown.
        disponible_ = false;
        ui::mensaje(QStringLiteral("No se pudo crear la tabla del historial de cambios ") + Tabla +
                        QStringLiteral(": ") + data::ocultarClaves(e.descripcion()) +
                        QStringLiteral("\r\nLos parámetros se graban sin registrar el cambio."),
                    ui::estilo::Exclamacion, QStringLiteral("Aviso al operador!"));
    }
    return disponible_;
}

RegistroParametros HistorialParametros::registroDe(const ado::Recordset& rs) {
    RegistroParametros r;
    // A closed recordset or one outside its rows gives the empty map, which stands for no row.
    if (rs.State() == ado::adStateClosed || rs.BOF() || rs.adoEOF()) return r;
    const ado::Fields campos = rs.Fields();
    // Names are upper-cased and values trimmed, so records read here compare column by column with
    // codes as stored.
    for (int i = 0; i < campos.Count(); ++i) r.insert(campos[i].Name().toUpper(), texto(campos[i].Value()).trimmed());
    return r;
}

RegistroParametros HistorialParametros::leerRegistro(const QString& tablaParametros) {
    ado::Recordset rs;
    // Only the first row of the parameter table is read.
    db().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + tablaParametros, rs, nullptr, ado::adOpenForwardOnly,
                        ado::adLockReadOnly, -1, true);
    // A closed recordset is raised as an error, with the connection's first error when it has one,
    // else ObjetoCerrado and a message naming the table.
    if (rs.State() == ado::adStateClosed) {
        const ado::Errors& errores = db().gCnn.Errors();
        throw base::ErrorEjecucion(errores.Count() > 0 ? errores.Item(0).Number() : base::errores::ObjetoCerrado,
                                   errores.Count() > 0 ? errores.Item(0).Description()
                                                       : QStringLiteral("No se pudo leer ") + tablaParametros);
    }
    const RegistroParametros r = registroDe(rs);
    db().CierraRecordset(rs);
    return r;
}

int HistorialParametros::registrar(const RegistroParametros& anterior, const RegistroParametros& nuevo,
                                   const QString& operacion) {
    // Returns before any query when prepararTabla failed or was never called.
    if (!disponible_) return 0;
    std::vector<QString> cambiadas;
    // Columns come from both records; a column missing on one side reads as empty, so missing
    // against empty is not a change.
    for (const QString& c : columnasDe(anterior, nuevo)) {
        if (anterior.value(c) != nuevo.value(c)) cambiadas.push_back(c);
    }
    if (cambiadas.empty()) return 0;

    // Time, user and workstation are taken once, so every row of this call shares them with the
    // operation; registroAntesDe groups the rows of one save or delete by exactly these four
    // values.
    const QDateTime ahora = sesion::FechaServidor();
    // Falls back to the data layer's user when the session has no logged user.
    const QString usuario = sesion::valores().gUsuarioLogeado.isEmpty() ? db().gUsuario : sesion::valores().gUsuarioLogeado;
    const QString puesto = suitelib::ClsEquipo::compartido().NombreEquipo().trimmed().toUpper();
    // Numbers continue from the highest ID present, one more per row written.
    qint64 id = ultimoId();

    ado::Recordset rs;
    // Opened on ID = 0 to get an updatable recordset with no rows to load; IDs written here start
    // at 1, so none of them is ever 0.
    db().AbrirRecordset(QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" WHERE ID = 0"), rs, nullptr,
                        ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    if (rs.State() == ado::adStateClosed) {
        const ado::Errors& errores = db().gCnn.Errors();
        throw base::ErrorEjecucion(errores.Count() > 0 ? errores.Item(0).Number() : base::errores::ObjetoCerrado,
                                   errores.Count() > 0 ? errores.Item(0).Description()
                                                       : QStringLiteral("No se pudo abrir la tabla ") + Tabla);
    }
    for (const QString& columna : cambiadas) {
        const QString antes = anterior.value(columna);
        const QString despues = nuevo.value(columna);
        // One AddNew and Update per changed column.
        rs.AddNew();
        ado::Fields f = rs.Fields();
        f["ID"] = base::Variante(static_cast<std::int64_t>(++id));
        f["FECHA_HORA"] = base::Variante(ahora);
        f["USUARIO"] = usuario;
        f["PUESTO"] = puesto;
        f["OPERACION"] = operacion;
        f["COLUMNA"] = columna;
        f["CAMPO"] = leyendaColumna(columna);
        f["CODIGO_ANTERIOR"] = antes;
        f["CODIGO_NUEVO"] = despues;
        // Descriptions are looked up now, per row; an empty code gives an empty description.
        f["DESCRIPCION_ANTERIOR"] = descripcionCuenta(antes);
        f["DESCRIPCION_NUEVA"] = descripcionCuenta(despues);
        rs.Update();
    }
    db().CierraRecordset(rs);
    return static_cast<int>(cambiadas.size());
}

// A negative number means no WHERE filter, hence every row.
std::vector<CambioParametro> HistorialParametros::leer() { return posterioresA(-1); }

// The table is checked first, since ultimoId queries it directly.
qint64 HistorialParametros::ultimoNumero() { return existeTabla(Tabla) ? ultimoId() : 0; }

std::optional<RegistroParametros> HistorialParametros::registroAntesDe(RegistroParametros actual,
                                                                       std::vector<CambioParametro> filas, qint64 id) {
    // The chosen row is copied because the sort below reorders filas.
    const auto elegida = std::find_if(filas.begin(), filas.end(), [&](const CambioParametro& c) { return c.id == id; });
    if (elegida == filas.end()) return std::nullopt;
    const CambioParametro marca = *elegida;
    const auto mismaOperacion = [&](const CambioParametro& c) {
        return c.operacion == marca.operacion && c.fechaHora == marca.fechaHora && c.usuario == marca.usuario &&
               c.puesto == marca.puesto;
    };
    // The first row the chosen save or delete wrote.
    std::sort(filas.begin(), filas.end(), [](const CambioParametro& a, const CambioParametro& b) { return a.id > b.id; });
    // Starts at the chosen row itself, in case it is the only row of its save or delete.
    qint64 desde = id;
    for (auto it = std::find_if(filas.begin(), filas.end(), [&](const CambioParametro& c) { return c.id == id; });
         it != filas.end() && mismaOperacion(*it); ++it) {
        desde = it->id;
    }
    // Filas is now in descending ID order, so the loop undoes newer rows first and stops at the
    // first row older than desde; with desde 10, rows 12, 11 and 10 are undone together with any
    // newer ones.
    for (const CambioParametro& c : filas) {
        if (c.id < desde) break;
        // An empty previous code means the column had no value, so the key is removed, not set to
        // empty.
        if (c.codigoAnterior.isEmpty()) {
            actual.remove(c.columna.toUpper());
        } else {
            actual.insert(c.columna.toUpper(), c.codigoAnterior);
        }
    }
    return actual;
}

std::vector<CambioParametro> HistorialParametros::posterioresA(qint64 id) {
    std::vector<CambioParametro> filas;
    if (!existeTabla(Tabla)) return filas;
    ado::Recordset rs;
    // A negative id reads the whole table.
    const QString desde = id >= 0 ? QStringLiteral(" WHERE ID > ") + QString::number(id) : QString();
    // Newest first by time, ID breaking ties between rows of one save.
    db().AbrirRecordset(QStringLiteral("SELECT * FROM ") + Tabla + desde +
                            QStringLiteral(" ORDER BY FECHA_HORA DESC, ID DESC"),
                        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) {
        const ado::Errors& errores = db().gCnn.Errors();
        throw base::ErrorEjecucion(errores.Count() > 0 ? errores.Item(0).Number() : base::errores::ObjetoCerrado,
                                   errores.Count() > 0 ? errores.Item(0).Description()
                                                       : QStringLiteral("No se pudo leer ") + Tabla);
    }
    for (; !rs.adoEOF(); rs.MoveNext()) {
        const ado::Fields f = rs.Fields();
        CambioParametro c;
        c.id = f["ID"].Value().aEntero();
        const base::Variante fecha = f["FECHA_HORA"].Value();
        // A null or empty time leaves fechaHora as a default, invalid QDateTime.
        if (!fecha.esNulo() && !fecha.esEmpty()) c.fechaHora = fecha.aFechaHora();
        c.usuario = texto(f["USUARIO"].Value()).trimmed();
        c.puesto = texto(f["PUESTO"].Value()).trimmed();
        c.operacion = texto(f["OPERACION"].Value()).trimmed();
        c.columna = texto(f["COLUMNA"].Value()).trimmed();
        c.campo = texto(f["CAMPO"].Value()).trimmed();
        c.codigoAnterior = texto(f["CODIGO_ANTERIOR"].Value()).trimmed();
        c.codigoNuevo = texto(f["CODIGO_NUEVO"].Value()).trimmed();
        c.descripcionAnterior = texto(f["DESCRIPCION_ANTERIOR"].Value()).trimmed();
        c.descripcionNueva = texto(f["DESCRIPCION_NUEVA"].Value()).trimmed();
        filas.push_back(std::move(c));
    }
    db().CierraRecordset(rs);
    return filas;
}

QStringList HistorialParametros::columnasEnOrden() {
    QStringList columnas;
    for (const DefinicionCampo& c : D::campos()) {
        const QString columna = c.columna.toString();
        // Duplicates are dropped without regard to case, keeping the first spelling and the
        // keyboard order.
        if (!columnas.contains(columna, Qt::CaseInsensitive)) columnas << columna;
    }
    return columnas;
}

namespace {

// The field that names a column: its first in keyboard order with a caption, else its first.
const DefinicionCampo* campoQueNombra(const QString& columna) {
    const DefinicionCampo* elegido = nullptr;
    for (const DefinicionCampo& c : D::campos()) {
        if (c.columna.compare(columna, Qt::CaseInsensitive) != 0) continue;
        // The first matching field is kept unless it has no caption and a later one has, so fields
        // with no caption, caption, caption pick the second.
        if (!elegido || (elegido->leyenda.isEmpty() && !c.leyenda.isEmpty())) elegido = &c;
    }
    return elegido;
}

}  // namespace

QString HistorialParametros::leyendaColumna(const QString& columna) {
    const DefinicionCampo* elegido = campoQueNombra(columna);
    // A column no field shows comes back as is, with no frame prefix.
    if (!elegido) return columna;
    // A field with no caption falls back to leyendaSinTexto on its own column.
    const QString leyenda = elegido->leyenda.isEmpty() ? leyendaSinTexto(elegido->columna.toString())
                                                       : elegido->leyenda.toString().trimmed();
    return prefijoMarco(elegido->marco).toString() + QStringLiteral(" - ") + leyenda;
}

QString HistorialParametros::solapaColumna(const QString& columna) {
    const DefinicionCampo* elegido = campoQueNombra(columna);
    // The tab comes from the same field campoQueNombra picks for the caption.
    return elegido ? D::tituloSolapa(elegido->solapa).toString() : QString();
}

}  // namespace vatparams
