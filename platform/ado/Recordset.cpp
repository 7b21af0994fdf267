// ADO Recordset, client-side.
#include "platform/ado/Recordset.h"

#include "platform/ado/Estados_p.h"
#include "platform/ado/TiposAdo.h"

namespace ado {

namespace {
// Source named in every run-time error this file raises, and in the error filaNoEncontrada adds to
// the connection.
const QString kOrigen = QStringLiteral("ADODB.Recordset");

// Every recordset failure goes out as base::ErrorEjecucion carrying this number, text and kOrigen;
// it never returns.
[[noreturn]] void fallar(int numero, const QString& texto) {
    throw base::ErrorEjecucion(numero, texto, kOrigen);
}

// Raised by each operation that needs a current row: at BOF, at EOF, or on a row marked deleted.
[[noreturn]] void sinRegistroActual() {
    fallar(base::errores::SinRegistroActual,
           QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación solicitada "
                          "requiere un registro actual."));
}

// Rows of one table can be written back when every column comes from that table.
QString tablaUnica(const std::vector<ColumnaResultado>& columnas) {
    // No columns means no table, so the recordset stays read-only.
    if (columnas.empty()) return {};
    // The first column's table is the reference; names compare ignoring case, so "Clientes" and
    // "CLIENTES" count as one table.
    const QString tabla = columnas.front().tablaOrigen;
    for (const ColumnaResultado& c : columnas) {
        // A column without an origin table or origin column, such as a computed expression, makes
        // the whole result unwritable.
        if (c.tablaOrigen.isEmpty() || c.columnaOrigen.isEmpty() ||
            c.tablaOrigen.compare(tabla, Qt::CaseInsensitive) != 0) {
            return {};
        }
    }
    return tabla;
}

// Only these three lock types allow writing; adLockReadOnly or any other value leaves the
// recordset read-only.
bool esBloqueoEscritura(int bloqueo) {
    return bloqueo == adLockPessimistic || bloqueo == adLockOptimistic || bloqueo == adLockBatchOptimistic;
}

// Condition that finds a row again: its key, or every comparable column when the
// key is not among the columns; plus, for an update, the original values of the
// changed columns, so a row changed meanwhile is not overwritten.
QString condicionDeFila(const EstadoRecordset& s, const Motor& motor, const Fila& original,
                        const std::vector<bool>* cambiados, std::vector<base::Variante>& parametros) {
    // Indexes of the columns that go into the WHERE condition, in column order.
    std::vector<int> usadas;
    for (int i = 0; i < static_cast<int>(s.columnas.size()); ++i) {
        if (s.columnas[static_cast<std::size_t>(i)].esClave) usadas.push_back(i);
    }
    // Without a key the row is found by every column except those esTipoLargo marks as long or
    // binary.
    if (usadas.empty()) {
        for (int i = 0; i < static_cast<int>(s.columnas.size()); ++i) {
            if (!esTipoLargo(s.columnas[static_cast<std::size_t>(i)].tipo)) usadas.push_back(i);
        }
    } else if (cambiados) {
        for (int i = 0; i < static_cast<int>(s.columnas.size()); ++i) {
            const auto u = static_cast<std::size_t>(i);
            if ((*cambiados)[u] && !s.columnas[u].esClave && !esTipoLargo(s.columnas[u].tipo)) usadas.push_back(i);
        }
    }
    // Each column adds either IS NULL (an equality with NULL never matches in SQL) or a
    // placeholder whose value is appended to parametros in the same order.
    QStringList partes;
    for (int i : usadas) {
        const auto u = static_cast<std::size_t>(i);
        const QString col = motor.citarIdentificador(s.columnas[u].columnaOrigen);
        if (original[u].esNulo() || original[u].esEmpty()) {
            partes << col + QStringLiteral(" IS NULL");
        } else {
            partes << col + QStringLiteral(" = ?");
            parametros.push_back(original[u]);
        }
    }
    // Example: key id = 7 and a changed nombre that was null gives "id = ? AND nombre IS NULL"
    // with 7 appended; no usable column gives an empty string.
    return partes.join(QStringLiteral(" AND "));
}

}  // namespace

// ---- shared state ----

void EstadoRecordset::cargar(std::shared_ptr<EstadoConexion> conexion, const QString& fuente, Resultado&& r,
                             int cursor, int bloqueo) {
    // Columns and rows are moved out of r; the caller's Resultado is left without them.
    cn = std::move(conexion);
    origen = fuente;
    tipoCursor = cursor;
    tipoBloqueo = bloqueo;
    columnas = std::move(r.columnas);
    filas.clear();
    // Cached insert texts depend on the columns, so a new open starts with an empty cache.
    inserciones.clear();
    filas.reserve(r.filas.size());
    for (Fila& f : r.filas) filas.push_back({std::move(f), false});
    tabla = tablaUnica(columnas);
    // Writing needs both a writing lock and a single origin table; either one alone leaves it
    // read-only.
    actualizable = esBloqueoEscritura(bloqueo) && !tabla.isEmpty();
    modoEdicion = adEditNone;
    abierto = true;
    pos = 0;
    // An empty result puts the recordset at BOF and EOF at once; otherwise row 0 is current.
    bof = eof = filas.empty();
}

void EstadoRecordset::exigirAbierto() const {
    if (!abierto) fallar(base::errores::ObjetoCerrado, QStringLiteral("La operación no se permite si el objeto está cerrado"));
}

// Linear search ignoring case; -1 when absent, which Fields turns into the not-found error.
int EstadoRecordset::indiceDe(const QString& nombre) const {
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

// A row removed by Delete keeps pos pointing at it, but it no longer counts as current.
bool EstadoRecordset::filaActualValida() const {
    return !bof && !eof && pos >= 0 && pos < static_cast<long>(filas.size()) &&
           !filas[static_cast<std::size_t>(pos)].borrada;
}

const Fila& EstadoRecordset::filaActual() const {
    // During AddNew or an edit the buffer is returned even when there is no current row.
    if (modoEdicion != adEditNone) return edicion;
    if (!filaActualValida()) sinRegistroActual();
    return filas[static_cast<std::size_t>(pos)].valores;
}

void EstadoRecordset::asignar(int indice, const base::Variante& valor) {
    exigirAbierto();
    if (!actualizable) {
        fallar(errores::NoAdmiteActualizar,
               QStringLiteral("El conjunto de registros no admite actualización: ábralo con bloqueo optimista "
                              "sobre una consulta de una sola tabla"));
    }
    // The first assignment copies the current row into the buffer and clears the change marks;
    // later ones in the same edit, or after AddNew, only add to it.
    if (modoEdicion == adEditNone) {
        if (!filaActualValida()) sinRegistroActual();
        edicion = filas[static_cast<std::size_t>(pos)].valores;
        cambiados.assign(columnas.size(), false);
        modoEdicion = adEditInProgress;
    }
    // indice must be a valid column; Fields::Item has already checked it.
    const auto u = static_cast<std::size_t>(indice);
    // Stored converted, so the buffer holds the column's type and Update sends that.
    edicion[u] = convertirParaCampo(columnas[u].tipo, valor);
    cambiados[u] = true;
}

// ---- Recordset ----

Recordset::Recordset() : e_(std::make_shared<EstadoRecordset>()) {}

void Recordset::Open(const QString& source, const Connection& activeConnection, int cursorType, int lockType,
                     int options) {
    // Opening is refused before any statement runs, so an open recordset keeps its rows.
    if (e_->abierto) fallar(base::errores::ObjetoYaAbierto, QStringLiteral("La operación no se permite si el objeto está abierto"));
    std::shared_ptr<EstadoConexion> cn = activeConnection.e_;
    // The engine is needed before the statement is built, since it quotes the table name.
    Motor& motor = cn->motorAbierto("Open");
    // Unspecified values fall back to those set with setCursorType and setLockType before Open.
    const int cursor = cursorType == adOpenUnspecified ? e_->tipoCursor : cursorType;
    const int bloqueo = lockType == adLockUnspecified ? e_->tipoBloqueo : lockType;
    // With adCmdTable or adCmdTableDirect the source is a table name, quoted by the engine; any
    // other option runs the source as given.
    const QString sql = (options == adCmdTable || options == adCmdTableDirect)
                            ? QStringLiteral("SELECT * FROM ") + motor.citarIdentificador(source)
                            : source;
    Resultado r = cn->llamarMotor([&](Motor& m) { return m.ejecutar(sql); });
    // Kept even when the statement returns no rows and the recordset stays closed.
    e_->tipoCursor = cursor;
    e_->tipoBloqueo = bloqueo;
    // A statement that returns no rows ran, and leaves the recordset closed, as in ADO.
    if (r.devuelveFilas) e_->cargar(std::move(cn), source, std::move(r), cursor, bloqueo);
}

void Recordset::Close() {
    e_->exigirAbierto();
    // A pending edit is neither written nor dropped here; the caller must Update or CancelUpdate
    // first.
    if (e_->modoEdicion != adEditNone) {
        fallar(base::errores::NoPermitido, QStringLiteral("La operación no está permitida en este contexto"));
    }
    e_->abierto = false;
    e_->filas.clear();
    e_->columnas.clear();
    // Dropping the connection reference lets the connection go once nothing else holds it; the
    // insert cache stays until the next cargar clears it.
    e_->cn.reset();
    e_->bof = e_->eof = true;
}

int Recordset::State() const { return e_->abierto ? adStateOpen : adStateClosed; }
int Recordset::CursorType() const { return e_->tipoCursor; }
void Recordset::setCursorType(int tipo) { e_->tipoCursor = tipo; }
int Recordset::LockType() const { return e_->tipoBloqueo; }
void Recordset::setLockType(int tipo) { e_->tipoBloqueo = tipo; }
QString Recordset::Source() const { return e_->origen; }

// A closed recordset gives an empty Connection; an open one shares state with the connection it
// was opened on.
Connection Recordset::ActiveConnection() const {
    Connection c;
    if (e_->cn) c.e_ = e_->cn;
    return c;
}

bool Recordset::BOF() const { e_->exigirAbierto(); return e_->bof; }
bool Recordset::adoEOF() const { e_->exigirAbierto(); return e_->eof; }

// Rows marked deleted are left out; rows added with AddNew are in, since insertar appends them.
long Recordset::RecordCount() const {
    e_->exigirAbierto();
    long n = 0;
    for (const FilaRecordset& f : e_->filas) n += f.borrada ? 0 : 1;
    return n;
}

long Recordset::AbsolutePosition() const {
    e_->exigirAbierto();
    // Counts live rows up to and including pos. Example: rows 0..2 with row 1 deleted and pos 2
    // gives 2; with pos on the deleted row 1 it gives 1.
    if (e_->bof || e_->eof) return -1;
    long n = 0;
    for (long i = 0; i <= e_->pos; ++i) n += e_->filas[static_cast<std::size_t>(i)].borrada ? 0 : 1;
    return n;
}

ado::Fields Recordset::Fields() const {
    e_->exigirAbierto();
    // The collection shares the recordset state, so its fields follow the recordset as it moves.
    return ado::Fields(e_);
}

std::vector<std::vector<base::Variante>> Recordset::GetRows(long filas) {
    e_->exigirAbierto();
    // Starting at EOF raises; starting at BOF reads from the first live row.
    if (e_->eof) sinRegistroActual();
    // One vector per column, filled row by row. Example: three rows at row 0, GetRows(2) gives two
    // values per column and leaves row 2 current.
    std::vector<std::vector<base::Variante>> r(e_->columnas.size());
    long leidas = 0;
    // A negative count reads to EOF; each MoveNext also writes a pending edit first.
    while (!e_->eof && (filas < 0 || leidas < filas)) {
        const Fila& f = e_->filaActual();
        for (std::size_t c = 0; c < f.size(); ++c) r[c].push_back(f[c]);
        ++leidas;
        MoveNext();
    }
    return r;
}

namespace {
// Walks from desde by paso (+1 or -1), skipping deleted rows; -2 when no live row lies in range,
// including when desde is -1 or past the end.
long siguienteViva(const EstadoRecordset& s, long desde, int paso) {
    const long n = static_cast<long>(s.filas.size());
    for (long i = desde; i >= 0 && i < n; i += paso) {
        if (!s.filas[static_cast<std::size_t>(i)].borrada) return i;
    }
    return -2;
}

// A found index becomes the current row; otherwise the cursor goes past the end it was moving
// towards.
void colocar(EstadoRecordset& s, long indice, bool haciaAdelante) {
    const long n = static_cast<long>(s.filas.size());
    if (indice >= 0) {
        s.pos = indice;
        s.bof = s.eof = false;
        return;
    }
    // With no live rows at all both BOF and EOF are set. Example: two rows, both deleted,
    // MoveFirst gives pos 2 with BOF and EOF true.
    const bool vacio = siguienteViva(s, 0, 1) < 0;
    s.pos = haciaAdelante ? n : -1;
    s.eof = haciaAdelante || vacio;
    s.bof = !haciaAdelante || vacio;
}

// ADO writes a pending edit before moving away from the row.
void terminarEdicion(Recordset& rs, const EstadoRecordset& s) {
    // Update raises if the write fails, so the move that called this does not happen and the edit
    // stays pending.
    if (s.modoEdicion != adEditNone) rs.Update();
}
}  // namespace

void Recordset::MoveFirst() {
    e_->exigirAbierto();
    terminarEdicion(*this, *e_);
    // Searches forward from row 0; no live row leaves BOF and EOF both true.
    colocar(*e_, siguienteViva(*e_, 0, 1), true);
}

void Recordset::MoveLast() {
    e_->exigirAbierto();
    terminarEdicion(*this, *e_);
    // Searches backward from the last row; an empty recordset gives pos -1.
    colocar(*e_, siguienteViva(*e_, static_cast<long>(e_->filas.size()) - 1, -1), false);
}

void Recordset::MoveNext() {
    e_->exigirAbierto();
    // The EOF check comes before any pending edit is written.
    if (e_->eof) sinRegistroActual();
    terminarEdicion(*this, *e_);
    // From BOF the search starts at row 0, else after the current row.
    colocar(*e_, siguienteViva(*e_, e_->bof ? 0 : e_->pos + 1, 1), true);
}

void Recordset::MovePrevious() {
    e_->exigirAbierto();
    if (e_->bof) sinRegistroActual();
    terminarEdicion(*this, *e_);
    // From EOF the search starts at the last row, else before the current one.
    const long desde = e_->eof ? static_cast<long>(e_->filas.size()) - 1 : e_->pos - 1;
    colocar(*e_, siguienteViva(*e_, desde, -1), false);
}

void Recordset::AddNew() {
    e_->exigirAbierto();
    if (!e_->actualizable) {
        fallar(errores::NoAdmiteActualizar,
               QStringLiteral("El conjunto de registros no admite agregar filas: ábralo con bloqueo optimista "
                              "sobre una consulta de una sola tabla"));
    }
    // A pending edit or addition is written before the buffer is replaced.
    terminarEdicion(*this, *e_);
    // The new row starts all Null with nothing marked assigned; it needs no current row.
    e_->edicion.assign(e_->columnas.size(), base::Variante::nulo());
    e_->cambiados.assign(e_->columnas.size(), false);
    e_->modoEdicion = adEditAdd;
}

namespace {

bool tieneClave(const EstadoRecordset& s) {
    for (const ColumnaResultado& c : s.columnas) {
        if (c.esClave) return true;
    }
    return false;
}

QString columnasCitadas(const EstadoRecordset& s, const Motor& motor) {
    QStringList cols;
    // In recordset column order, so a returned row lines up by index with columnas.
    for (const ColumnaResultado& c : s.columnas) cols << motor.citarIdentificador(c.columnaOrigen);
    return cols.join(u',');
}

// Reads the inserted row back, so identity and default values show.
Fila releerInsertada(EstadoRecordset& s, Motor& motor, const Fila& enviada) {
    Fila fila = enviada;
    // When several columns are marked identity, the last one is filled.
    int identidad = -1;
    for (std::size_t i = 0; i < s.columnas.size(); ++i) {
        if (s.columnas[i].esIdentidad) identidad = static_cast<int>(i);
    }
    // Without the capability the identity column keeps the value sent, usually Null.
    if (identidad >= 0 && motor.admite(Capacidad::IdentidadGenerada)) {
        fila[static_cast<std::size_t>(identidad)] = base::Variante(motor.ultimaIdentidad());
    }
    std::vector<base::Variante> parametros;
    const QString donde = condicionDeFila(s, motor, fila, nullptr, parametros);
    // Without a key the row cannot be singled out, so the values sent are kept and table defaults
    // do not show.
    if (!tieneClave(s) || donde.isEmpty()) return fila;
    Resultado r = s.cn->llamarMotor([&](Motor& m) {
        return m.ejecutar(QStringLiteral("SELECT ") + columnasCitadas(s, motor) + QStringLiteral(" FROM ") +
                                  motor.citarIdentificador(s.tabla) + QStringLiteral(" WHERE ") + donde,
                              parametros);
    });
    // Only a single full-width row replaces the sent values; none, several, or a different width
    // keep them.
    if (r.filas.size() == 1 && r.filas.front().size() == fila.size()) return r.filas.front();
    return fila;
}

// The text of the insert of the columns assigned; `devuelta` when it gives the row back.
QString textoInsercion(const EstadoRecordset& s, const Motor& motor, bool& devuelta) {
    QStringList cols;
    QStringList marcas;
    for (std::size_t i = 0; i < s.columnas.size(); ++i) {
        // Assigned columns only; none assigned gives DEFAULT VALUES.
        if (!s.cambiados[i]) continue;  // unassigned columns take the table's defaults
        cols << motor.citarIdentificador(s.columnas[i].columnaOrigen);
        marcas << QStringLiteral("?");
    }
    const QString tabla = motor.citarIdentificador(s.tabla);
    QString sql = cols.isEmpty()
                      ? QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" DEFAULT VALUES")
                      : QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + cols.join(u',') +
                            QStringLiteral(") VALUES (") + marcas.join(u',') + u')';
    // Where the engine can, the insert itself gives the row back as stored: one statement
    // in place of the insert and the read of the row by its key.
    devuelta = !cols.isEmpty() && tieneClave(s) && motor.admite(Capacidad::InsercionDevuelveFila);
    // RETURNING lists every column in recordset order, so the row returned lines up with columnas.
    if (devuelta) sql += QStringLiteral(" RETURNING ") + columnasCitadas(s, motor);
    return sql;
}

void insertar(EstadoRecordset& s, Motor& motor) {
    std::vector<base::Variante> valores;
    // One '0' or '1' per column: three columns with the first and third assigned give "101", the
    // key of the insert cache.
    QByteArray asignadas(static_cast<qsizetype>(s.columnas.size()), '0');
    for (std::size_t i = 0; i < s.columnas.size(); ++i) {
        if (!s.cambiados[i]) continue;
        asignadas[static_cast<qsizetype>(i)] = '1';
        // Values follow column order, the order of the placeholders textoInsercion writes.
        valores.push_back(s.edicion[i]);
    }
    // Each assignment pattern builds its text once per open; later rows with the same pattern
    // reuse it.
    auto guardada = s.inserciones.constFind(asignadas);
    if (guardada == s.inserciones.constEnd()) {
        EstadoRecordset::Insercion nueva;
        nueva.texto = textoInsercion(s, motor, nueva.devuelveFila);
        guardada = s.inserciones.insert(asignadas, nueva);
    }
    const bool devuelta = guardada->devuelveFila;
    const QString sql = guardada->texto;
    Resultado r = s.cn->llamarMotor([&](Motor& m) { return m.ejecutar(sql, valores); });
    // The returned row is used only when RETURNING was asked for and one row of full width came
    // back; otherwise the row is read again.
    if (devuelta && r.filas.size() == 1 && r.filas.front().size() == s.columnas.size()) {
        s.filas.push_back({std::move(r.filas.front()), false});
    } else {
        s.filas.push_back({releerInsertada(s, motor, s.edicion), false});
    }
    // The new row goes at the end and becomes current, even if the cursor was at BOF or EOF.
    s.pos = static_cast<long>(s.filas.size()) - 1;
    s.bof = s.eof = false;
}

[[noreturn]] void filaNoEncontrada(EstadoConexion& cn, const QString& texto) {
    // Replaces the connection's Errors with this one HY000 error before raising the same text.
    cn.errores.Clear();
    cn.errores.agregar(Error(base::errores::NoEspecificado, texto, QStringLiteral("HY000"), 0, kOrigen));
    fallar(base::errores::NoEspecificado, texto);
}

void actualizar(EstadoRecordset& s, Motor& motor) {
    FilaRecordset& actual = s.filas[static_cast<std::size_t>(s.pos)];
    QStringList asignaciones;
    std::vector<base::Variante> parametros;
    // SET parameters come first; condicionDeFila appends the WHERE ones after them, matching the
    // placeholder order.
    for (std::size_t i = 0; i < s.columnas.size(); ++i) {
        if (!s.cambiados[i]) continue;
        asignaciones << motor.citarIdentificador(s.columnas[i].columnaOrigen) + QStringLiteral(" = ?");
        parametros.push_back(s.edicion[i]);
    }
    // Nothing assigned sends no statement and leaves the row as it was.
    if (asignaciones.isEmpty()) return;
    const QString donde = condicionDeFila(s, motor, actual.valores, &s.cambiados, parametros);
    const QString sql = QStringLiteral("UPDATE ") + motor.citarIdentificador(s.tabla) + QStringLiteral(" SET ") +
                        asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + donde;
    const Resultado r = s.cn->llamarMotor([&](Motor& m) { return m.ejecutar(sql, parametros); });
    // No row matched: the row changed or vanished since it was read. Raising here skips the copy
    // below, and Update leaves the edit pending.
    if (r.afectados == 0) {
        filaNoEncontrada(*s.cn, QStringLiteral("No se encuentra la fila para actualizar. Algunos valores pueden "
                                               "haber cambiado desde la última lectura."));
    }
    // The local row takes the values sent; it is not read back, so server-side changes do not
    // show.
    actual.valores = s.edicion;
}

}  // namespace

void Recordset::Update() {
    e_->exigirAbierto();
    // Without an edit there is nothing to write, and no engine is needed.
    if (e_->modoEdicion == adEditNone) return;
    Motor& motor = e_->cn->motorAbierto("Update");
    if (e_->modoEdicion == adEditAdd) {
        insertar(*e_, motor);
    } else {
        actualizar(*e_, motor);
    }
    // Reset only after a write succeeds; a failed one leaves the edit pending for another Update
    // or CancelUpdate.
    e_->modoEdicion = adEditNone;
}

// The argument is ignored: only the current row is deleted.
void Recordset::Delete(int /*afecta*/) {
    e_->exigirAbierto();
    if (!e_->actualizable) {
        fallar(errores::NoAdmiteActualizar,
               QStringLiteral("El conjunto de registros no admite eliminar filas: ábralo con bloqueo optimista "
                              "sobre una consulta de una sola tabla"));
    }
    // A pending edit or addition is discarded, not written, before deleting.
    if (e_->modoEdicion != adEditNone) CancelUpdate();
    if (!e_->filaActualValida()) sinRegistroActual();
    Motor& motor = e_->cn->motorAbierto("Delete");
    FilaRecordset& actual = e_->filas[static_cast<std::size_t>(e_->pos)];
    std::vector<base::Variante> parametros;
    // Same condition as an update without a change set: the key, or every comparable column.
    const QString donde = condicionDeFila(*e_, motor, actual.valores, nullptr, parametros);
    const QString sql = QStringLiteral("DELETE FROM ") + motor.citarIdentificador(e_->tabla) +
                        QStringLiteral(" WHERE ") + donde;
    const Resultado r = e_->cn->llamarMotor([&](Motor& m) { return m.ejecutar(sql, parametros); });
    if (r.afectados == 0) {
        filaNoEncontrada(*e_->cn, QStringLiteral("No se encuentra la fila para eliminar. Algunos valores pueden "
                                                 "haber cambiado desde la última lectura."));
    }
    actual.borrada = true;  // stays current until the next move, as in ADO
}

void Recordset::CancelUpdate() {
    e_->exigirAbierto();
    // Works with or without an edit; a row being added is never sent.
    e_->modoEdicion = adEditNone;
    e_->edicion.clear();
    e_->cambiados.clear();
}

int Recordset::EditMode() const {
    e_->exigirAbierto();
    return e_->modoEdicion;
}

}  // namespace ado
