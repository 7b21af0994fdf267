// A whole company database copied to another place.
#include "Traslado.h"

#include "db/BaseEmpresa.h"
#include "db/BaseServidor.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DestinoConexion.h"
#include "platform/ado/FallaMotor.h"
#include "platform/ado/Recordset.h"
#include "platform/base/ErrorEjecucion.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace traslado {

namespace {

// A column as the catalogue describes it. The type is the DATA_TYPE value, the size is 0 when
// CHARACTER_MAXIMUM_LENGTH is null or empty, and a column counts as nullable unless the catalogue
// says otherwise.
struct Columna {
    QString nombre;
    int tipo = 0;
    int tamano = 0;
    bool nula = true;
};

// A table under the name the source spells it, with its columns in ORDINAL_POSITION order.
struct Tabla {
    QString nombre;
    std::vector<Columna> columnas;
};

// Raised inside a run; caught once, in ejecutar().
struct Falla {
    // Becomes error_ as it stands, without the step prefix that driver errors receive.
    QString texto;
};

// Table and column names are compared without regard to case, so "Ta_Config" and "TA_CONFIG"
// match.
QString clave(const QString& nombre) { return nombre.toLower(); }

// Names come from a catalogue: one that could close the brackets around it is refused.
QString citar(const QString& nombre) { return u'[' + nombre + u']'; }

// A name must have 1 to 128 characters, with no brackets and no control characters. "a]b" is
// refused because citar would turn it into "[a]b]".
bool nombreAdmitido(const QString& nombre) {
    if (nombre.isEmpty() || nombre.size() > 128) return false;
    return std::none_of(nombre.begin(), nombre.end(), [](QChar c) { return c == u']' || c == u'[' || c.unicode() < 32; });
}

// What the connection's driver said, else the run-time error.
QString textoDe(ado::Connection& cn, const base::ErrorEjecucion& e) {
    // With no driver errors on the connection, the exception's own description is used.
    if (cn.Errors().Count() == 0) return e.descripcion();
    // Only the first driver error is reported.
    QString texto = cn.Errors().Item(0).Description();
    // The driver manager's answer to a text that is neither a provider string nor a data
    // source it knows: say what a string looks like.
    if (cn.Errors().Item(0).SQLState() == QLatin1String("IM002")) {
        texto += QStringLiteral(". La cadena no nombra un proveedor ni un origen ODBC de odbc.ini; por ejemplo: "
                                "\"PROVIDER=SQLOLEDB;Server=sqlite:/ruta/carpeta;Database=EMPRESA;\"");
    }
    return texto;
}

// The type of a column created from another engine's catalogue, in SQL Server's words
// (the target's dialect writes its own); empty for values the copy cannot carry.
QString tipoSql(const Columna& c) {
    // Text sizes from 1 to 8000 keep their length, and any other size becomes varchar(max). For
    // example, adChar of 10 gives char(10), while sizes 0 and 9000 both give varchar(max). Binary
    // types give an empty string, which ejecutar refuses before anything is written. Unknown types
    // fall back to varchar(max).
    switch (c.tipo) {
    case ado::adChar:
    case ado::adWChar:
        return c.tamano > 0 && c.tamano <= 8000 ? QStringLiteral("char(%1)").arg(c.tamano) : QStringLiteral("varchar(max)");
    case ado::adVarChar:
    case ado::adVarWChar:
    case ado::adBSTR:
        return c.tamano > 0 && c.tamano <= 8000 ? QStringLiteral("varchar(%1)").arg(c.tamano) : QStringLiteral("varchar(max)");
    case ado::adLongVarChar:
    case ado::adLongVarWChar:
        return QStringLiteral("text");
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
    case ado::adSmallInt:
        return QStringLiteral("smallint");
    case ado::adInteger:
    case ado::adUnsignedSmallInt:
        return QStringLiteral("int");
    case ado::adBigInt:
    case ado::adUnsignedInt:
    case ado::adUnsignedBigInt:
        return QStringLiteral("bigint");
    case ado::adBoolean:
        return QStringLiteral("bit");
    case ado::adCurrency:
        return QStringLiteral("money");
    case ado::adDouble:
        return QStringLiteral("float");
    case ado::adSingle:
        return QStringLiteral("real");
    case ado::adDecimal:
    case ado::adNumeric:
        return QStringLiteral("decimal");
    case ado::adDate:
    case ado::adDBDate:
    case ado::adDBTime:
    case ado::adDBTimeStamp:
        return QStringLiteral("datetime");
    case ado::adGUID:
        return QStringLiteral("varchar(38)");
    case ado::adBinary:
    case ado::adVarBinary:
    case ado::adLongVarBinary:
        return {};
    default:
        return QStringLiteral("varchar(max)");
    }
}

// The database's tables with their columns; the mark of an unfinished copy is not one of
// them, and `conMarca` says whether it is there.
std::vector<Tabla> leerTablas(ado::Connection& cn, bool* conMarca = nullptr) {
    // Two catalogue passes are made. The first collects base tables and indexes them by lowercase
    // name. The second attaches each column through that index and skips columns of tables left
    // out.
    std::vector<Tabla> r;
    std::map<QString, std::size_t> indice;
    // Reset first, so a caller sees false unless the mark turns up.
    if (conMarca) *conMarca = false;
    for (ado::Recordset rs = cn.OpenSchema(ado::adSchemaTables); !rs.adoEOF(); rs.MoveNext()) {
        const QString tipo = rs.Fields()[QStringLiteral("TABLE_TYPE")].Value().aTexto();
        const QString nombre = rs.Fields()[QStringLiteral("TABLE_NAME")].Value().aTexto();
        // Views and system tables are skipped; only type TABLE is kept.
        if (tipo.compare(QLatin1String("TABLE"), Qt::CaseInsensitive) != 0) continue;
        if (clave(nombre) == clave(QLatin1String(kTablaMarca))) {
            if (conMarca) *conMarca = true;
            continue;
        }
        // SQLite's internal tables are never copied.
        if (clave(nombre).startsWith(QLatin1String("sqlite_"))) continue;
        indice.emplace(clave(nombre), r.size());
        r.push_back({nombre, {}});
    }
    struct ConOrden {
        long orden;
        Columna c;
    };
    std::map<std::size_t, std::vector<ConOrden>> columnas;
    for (ado::Recordset rs = cn.OpenSchema(ado::adSchemaColumns); !rs.adoEOF(); rs.MoveNext()) {
        const ado::Fields f = rs.Fields();
        const auto t = indice.find(clave(f[QStringLiteral("TABLE_NAME")].Value().aTexto()));
        if (t == indice.end()) continue;
        // A null or empty length becomes 0, which tipoSql maps to varchar(max).
        const base::Variante tamano = f[QStringLiteral("CHARACTER_MAXIMUM_LENGTH")].Value();
        const base::Variante nula = f[QStringLiteral("IS_NULLABLE")].Value();
        Columna c{f[QStringLiteral("COLUMN_NAME")].Value().aTexto(), static_cast<int>(f[QStringLiteral("DATA_TYPE")].Value().aEntero()),
                  tamano.esNulo() || tamano.esEmpty() ? 0 : static_cast<int>(tamano.aEntero()),
                  nula.esNulo() || nula.esEmpty() || nula.aLogico()};
        columnas[t->second].push_back({static_cast<long>(f[QStringLiteral("ORDINAL_POSITION")].Value().aEntero()), c});
    }
    for (auto& [i, lista] : columnas) {
        // Columns are put in ordinal order, and a stable sort keeps catalogue order when two
        // positions tie.
        std::stable_sort(lista.begin(), lista.end(), [](const ConOrden& a, const ConOrden& b) { return a.orden < b.orden; });
        for (ConOrden& c : lista) r[i].columnas.push_back(std::move(c.c));
    }
    // Tables are sorted last, after `columnas` has used the indices from the first pass; sorting
    // earlier would attach columns to the wrong tables. Copy and check then go alphabetically by
    // lowercase name.
    std::sort(r.begin(), r.end(), [](const Tabla& a, const Tabla& b) { return clave(a.nombre) < clave(b.nombre); });
    return r;
}

// A linear search that ignores case; returns nullptr when no table matches.
const Tabla* buscar(const std::vector<Tabla>& tablas, const QString& nombre) {
    for (const Tabla& t : tablas)
        if (clave(t.nombre) == clave(nombre)) return &t;
    return nullptr;
}

bool tieneColumna(const Tabla& t, const QString& nombre) {
    return std::any_of(t.columnas.begin(), t.columnas.end(), [&](const Columna& c) { return clave(c.nombre) == clave(nombre); });
}

// Fixed-length text is padded with blanks to its length by SQL Server and PostgreSQL,
// and not by the embedded file: the blanks to the right are padding, in the copy and in
// the check.
bool esLongitudFija(const Columna& c) { return c.tipo == ado::adChar || c.tipo == ado::adWChar; }

// Only text ending in a blank changes: "AB  " becomes "AB" and "   " becomes an empty text. Every
// other value stays untouched.
void sinRelleno(base::Variante& v) {
    const QString* t = v.texto();
    if (!t || !t->endsWith(u' ')) return;
    qsizetype n = t->size();
    while (n > 0 && t->at(n - 1) == u' ') --n;
    v = base::Variante(t->left(n));
}

// Quoted names in catalogue order. The SELECT and the INSERT both use this order, so value i of a
// row belongs to t.columnas[i].
QString listaColumnas(const Tabla& t) {
    QStringList r;
    for (const Columna& c : t.columnas) r << citar(c.nombre);
    return r.join(QStringLiteral(", "));
}

// An explicit column list instead of *, so row positions match t.columnas for esLongitudFija and
// insertar.
QString consultaDe(const Tabla& t) { return QStringLiteral("SELECT %1 FROM %2").arg(listaColumnas(t), citar(t.nombre)); }

// The first column of the result, read as an integer.
std::int64_t contar(ado::Connection& cn, const QString& tabla) {
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + citar(tabla));
    return rs.Fields().Item(0).Value().aEntero();
}

// One value as the checksum reads it: a number the same whether the engine reports it
// as integer, currency, decimal or boolean; a date to the millisecond; a text as it is.
void agregarValor(QByteArray& b, const base::Variante& v) {
    using T = base::Variante::Tipo;
    // Each value gets a type letter and ends in ';'. Integer 5 gives "n5;", true gives "n1;" and
    // the double 5.0 also gives "n5;", so one number gives one text on both sides. Null and empty
    // both give "N;".
    switch (v.tipo()) {
    case T::Empty:
    case T::Null:
        b += "N;";
        return;
    case T::Entero:
        b += 'n' + QByteArray::number(static_cast<qlonglong>(v.aEntero())) + ';';
        return;
    case T::Logico:
        b += v.aLogico() ? "n1;" : "n0;";
        return;
    case T::Moneda: {
        // d is in ten-thousandths. Take d = 125000: entero is 12 and resto is 5000, so the
        // fraction goes from "5000" to "5" and the result is "n12.5;". For d = -5000, entero is 0
        // and the lost sign is added back, giving "n-0.5;". For d = 50, the padded "0050" becomes
        // "005", giving "n0.005;".
        const std::int64_t d = v.aMoneda().diezmilesimos();
        const std::int64_t entero = d / 10000;
        std::int64_t resto = d % 10000;
        if (resto == 0) {
            b += 'n' + QByteArray::number(static_cast<qlonglong>(entero)) + ';';
            return;
        }
        QByteArray fraccion = QByteArray::number(static_cast<qlonglong>(resto < 0 ? -resto : resto)).rightJustified(4, '0');
        while (fraccion.endsWith('0')) fraccion.chop(1);
        b += 'n' + QByteArray(d < 0 && entero == 0 ? "-" : "") + QByteArray::number(static_cast<qlonglong>(entero)) + '.' +
             fraccion + ';';
        return;
    }
    case T::Doble: {
        const double x = v.aDoble();
        // A whole double below 9e15 is written as an integer, so 3.0 matches an integer 3.
        // Anything else uses 15 significant digits.
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9e15) {
            b += 'n' + QByteArray::number(static_cast<qlonglong>(x)) + ';';
        } else {
            b += 'n' + QByteArray::number(x, 'g', 15) + ';';
        }
        return;
    }
    case T::FechaHora:
        // A date to the millisecond in a fixed pattern, independent of locale.
        b += 'd' + v.aFechaHora().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1() + ';';
        return;
    case T::Texto: {
        const QByteArray t = v.texto()->toUtf8();
        // The text is prefixed with its UTF-8 byte count rather than ended with ';', so a ';'
        // inside it cannot shift the next value. For example, "ab" gives "t2:ab".
        b += 't' + QByteArray::number(t.size()) + ':' + t;
        return;
    }
    }
}

// For each row, fixed-length text is trimmed and the values are encoded. The SHA-1 of that
// encoding is taken, and its first 8 bytes, as a host-order integer, are added to total. Unsigned
// addition wraps on overflow. Both sides are summed in the same process, so they read those bytes
// the same way.
void sumarFilas(const Tabla& t, std::vector<ado::Fila>& filas, Suma& s, std::uint64_t& total) {
    QByteArray b;
    for (ado::Fila& f : filas) {
        b.clear();
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (i < t.columnas.size() && esLongitudFija(t.columnas[i])) sinRelleno(f[i]);
            agregarValor(b, f[i]);
        }
        const QByteArray h = QCryptographicHash::hash(b, QCryptographicHash::Sha1);
        std::uint64_t x = 0;
        std::memcpy(&x, h.constData(), sizeof x);
        total += x;  // a sum: the order the rows come in does not matter
        ++s.filas;
    }
}

// The query is read in batches of lote rows. The total is written as 16 zero-padded hex digits; a
// total of 255 gives "00000000000000ff".
Suma sumaDe(ado::Connection& cn, const Tabla& t, std::size_t lote) {
    Suma s;
    std::uint64_t total = 0;
    cn.recorrer(consultaDe(t), lote, [&](const std::vector<ado::ColumnaResultado>&, std::vector<ado::Fila>& filas) {
        sumarFilas(t, filas, s, total);
    });
    s.suma = QStringLiteral("%1").arg(total, 16, 16, QLatin1Char('0'));
    return s;
}

// Ends a transaction that was not committed, whatever failed inside it.
class EnTransaccion {
public:
    // The transaction begins in the constructor. The destructor rolls back unless confirmar ran,
    // and it swallows rollback errors so it never throws while the original error unwinds.
    explicit EnTransaccion(ado::Connection& cn) : cn_(cn) { cn_.BeginTrans(); }
    ~EnTransaccion() {
        if (abierta_) {
            try {
                cn_.RollbackTrans();
            } catch (const base::ErrorEjecucion&) {
            }
        }
    }
    // abierta_ is cleared only after CommitTrans returns, so a failed commit is still rolled back.
    void confirmar() {
        cn_.CommitTrans();
        abierta_ = false;
    }

private:
    ado::Connection& cn_;
    bool abierta_ = true;
};

// Rows per INSERT: a few statements per batch, far below every engine's limit of marks.
constexpr std::size_t kFilasPorSentencia = 100;

// Rows are sent in groups of kFilasPorSentencia as one multi-row INSERT with ? marks; 250 rows
// give statements of 100, 100 and 50. Each row must have one value per column for marks and values
// to agree. The values are moved out, so the batch is spent afterwards.
void insertar(ado::Connection& cn, const Tabla& t, std::vector<ado::Fila>& filas) {
    const QString cabecera = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(citar(t.nombre), listaColumnas(t));
    QStringList marcas;
    for (std::size_t i = 0; i < t.columnas.size(); ++i) marcas << QStringLiteral("?");
    const QString fila = u'(' + marcas.join(QStringLiteral(", ")) + u')';
    std::vector<base::Variante> valores;
    for (std::size_t i = 0; i < filas.size(); i += kFilasPorSentencia) {
        const std::size_t fin = std::min(filas.size(), i + kFilasPorSentencia);
        QStringList grupo;
        valores.clear();
        for (std::size_t k = i; k < fin; ++k) {
            grupo << fila;
            for (std::size_t c = 0; c < filas[k].size(); ++c) {
                // This is the same trimming the checksum applies, so the copied text and the check
                // agree.
                if (c < t.columnas.size() && esLongitudFija(t.columnas[c])) sinRelleno(filas[k][c]);
                valores.push_back(std::move(filas[k][c]));
            }
        }
        cn.ejecutar(cabecera + grupo.join(QStringLiteral(", ")), valores);
    }
}

// On PostgreSQL an identity column does not move its sequence on an insert that gives
// the value: it is set past the rows copied, so the next insert of the program gets a new one.
void ajustarIdentidades(ado::Connection& cn, const Tabla& t) {
    // Other engines are left as they are.
    if (cn.gestor().sistema != ado::SistemaGestor::PostgreSql) return;
    // The name is lowercased to match how PostgreSQL stores unquoted names. Both identity columns
    // and columns defaulting to nextval are found.
    ado::Recordset rs = cn.ejecutar(
        QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                       "AND table_name = ? AND (is_identity = 'YES' OR column_default LIKE 'nextval%')"),
        {base::Variante(t.nombre.toLower())});
    QStringList columnas;
    for (; !rs.adoEOF(); rs.MoveNext()) columnas << rs.Fields().Item(0).Value().aTexto();
    for (const QString& c : columnas) {
        // A column whose name could not be quoted is skipped, never put in the text.
        if (!nombreAdmitido(c)) continue;
        // With HAVING COUNT(*) > 0 an empty table yields no row, so setval is never given a null
        // MAX. Otherwise the sequence is set to the largest value copied.
        cn.ejecutar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), MAX(%1)) FROM %2 HAVING COUNT(*) > 0")
                        .arg(citar(c), citar(t.nombre)),
                    {base::Variante(t.nombre.toLower()), base::Variante(c)});
    }
}

}  // namespace

Traslado::Traslado(QString origen, QString destino, Opciones opciones)
    : origen_(std::move(origen)), destino_(std::move(destino)), opciones_(opciones) {
    // A batch size of 0 is raised to 1.
    if (opciones_.filasPorLote == 0) opciones_.filasPorLote = 1;
}

// The run goes in order. It opens and checks the source, prepares and opens the target, accepts it
// only if empty or carrying an unfinished copy from this source, and renews the mark. It then
// detects the same database, completes the schema, copies each unfinished table and compares
// checksums. It returns true only when all tables match and the mark is gone; otherwise error()
// holds why.
bool Traslado::ejecutar() {
    error_.clear();
    controles_.clear();
    const auto informar = [this](const QString& s) {
        if (alInformar) alInformar(s);
    };
    ado::Connection origen;
    ado::Connection destino;
    // Which side an error came from, for its text.
    ado::Connection* actual = &origen;
    QString donde;
    try {
        // The source.
        donde = QStringLiteral("No se pudo abrir el origen");
        origen.Open(origen_);
        // A source outside the dialect is refused before anything is read.
        if (!origen.hablaDialectoSuite()) throw Falla{ado::Connection::avisoSinDialecto(origen.gestor())};
        donde = QStringLiteral("No se pudo leer el catálogo del origen");
        const std::vector<Tabla> tablas = leerTablas(origen);
        // A database without TA_CONFIGURACION is not taken as a company.
        if (!buscar(tablas, QStringLiteral("TA_CONFIGURACION"))) {
            throw Falla{QStringLiteral("El origen no tiene las tablas de una empresa (falta TA_CONFIGURACION); no se copió nada.")};
        }
        // Every check on names, columns and types happens before the target is touched, so a
        // refusal here leaves the target unchanged.
        for (const Tabla& t : tablas) {
            if (!nombreAdmitido(t.nombre)) throw Falla{QStringLiteral("El origen tiene una tabla de nombre no admitido: %1").arg(t.nombre)};
            if (t.columnas.empty()) throw Falla{QStringLiteral("No se pudieron leer las columnas de la tabla %1 del origen.").arg(t.nombre)};
            for (const Columna& c : t.columnas) {
                if (!nombreAdmitido(c.nombre)) {
                    throw Falla{QStringLiteral("La tabla %1 del origen tiene una columna de nombre no admitido: %2").arg(t.nombre, c.nombre)};
                }
                if (tipoSql(c).isEmpty()) {
                    throw Falla{QStringLiteral("La columna %1.%2 del origen guarda datos binarios, que esta herramienta no copia; "
                                               "no se copió nada.").arg(t.nombre, c.nombre)};
                }
            }
        }

        // The target: a company schema, made when the place is empty.
        donde = QStringLiteral("No se pudo preparar el destino");
        QString error;
        bool creada = false;
        ado::DestinoConexion d;
        try {
            // Only a FallaMotor from parsing the string becomes a Falla here; run-time errors go
            // to the outer catch with the current donde.
            d = ado::resolverProveedor(destino_);
        } catch (const ado::FallaMotor& f) {
            throw Falla{QStringLiteral("La cadena del destino no es válida: ") + f.principal().Description()};
        }
        // A SQLite target receives the schema through its file path, a server through the whole
        // string; creada reports whether the schema was new.
        const bool hecho = d.motor == ado::TipoMotor::Sqlite ? empresa::crearEsquema(d.archivo, &error, &creada)
                                                            : empresa::crearEsquemaEnServidor(destino_, &error, &creada);
        if (!hecho) throw Falla{QStringLiteral("No se pudo preparar el destino: ") + error};
        if (creada) informar(QStringLiteral("Destino creado con el esquema de la empresa."));
        // Switched before Open, so a failure to open is read from the target.
        actual = &destino;
        donde = QStringLiteral("No se pudo abrir el destino");
        destino.Open(destino_);

        // The target holds nothing of value, or a copy of ours left unfinished.
        donde = QStringLiteral("No se pudo leer el destino");
        const QString marca = QLatin1String(kTablaMarca);
        bool marcada = false;
        // The mark is reported apart and is not in enDestino, so it is neither counted nor
        // compared with the source.
        const std::vector<Tabla> enDestino = leerTablas(destino, &marcada);
        // The source as the connection spells it is stored in the mark and compared on a resumed
        // run.
        const QString origenVisible = origen.ConnectionString();
        if (marcada) {
            // The "*" row of the mark holds the source and this run's ficha; every other row
            // records a finished table and its row count.
            ado::Recordset rs = destino.ejecutar(QStringLiteral("SELECT Origen FROM %1 WHERE Tabla = ?").arg(citar(marca)),
                                                 {base::Variante(QStringLiteral("*"))});
            const QString anterior = rs.adoEOF() ? QString() : rs.Fields().Item(0).Value().aTexto();
            // A resumed run must come from the same source unless reemplazar is set. A mark
            // without its "*" row counts as another source.
            if (anterior != origenVisible && !opciones_.reemplazar) {
                throw Falla{QStringLiteral("El destino tiene un traslado sin terminar desde otro origen (%1); no se tocó. "
                                           "Para empezarlo de nuevo desde este origen, use --reemplazar.").arg(anterior)};
            }
            informar(QStringLiteral("El destino tiene un traslado sin terminar: sigue desde donde quedó."));
        } else {
            // With no mark, any table holding rows stops the run unless reemplazar is set.
            for (const Tabla& t : enDestino) {
                const std::int64_t n = contar(destino, t.nombre);
                if (n > 0 && !opciones_.reemplazar) {
                    throw Falla{QStringLiteral("El destino ya tiene datos (%1 filas en %2); no se tocó. Para reemplazarlos por "
                                               "los del origen, use --reemplazar.").arg(n).arg(t.nombre)};
                }
            }
        }
        // A fresh mark for a new run, or after --reemplazar: the tables done before count no more.
        const QString ficha = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // With reemplazar, dropping the mark removes every finished-table row, so each table is
        // copied anew.
        if (marcada && opciones_.reemplazar) {
            destino.Execute(QStringLiteral("DROP TABLE ") + citar(marca));
            marcada = false;
        }
        if (!marcada) {
            // The mark table and its "*" row are committed together.
            EnTransaccion tx(destino);
            destino.Execute(QStringLiteral("CREATE TABLE %1 (Tabla varchar(128) NOT NULL PRIMARY KEY, Filas bigint NOT NULL, "
                                           "Origen varchar(1000) NULL, Ficha varchar(40) NULL)").arg(citar(marca)));
            destino.ejecutar(QStringLiteral("INSERT INTO %1 (Tabla, Filas, Origen, Ficha) VALUES (?, ?, ?, ?)").arg(citar(marca)),
                             {base::Variante(QStringLiteral("*")), base::Variante(std::int64_t{0}), base::Variante(origenVisible),
                              base::Variante(ficha)});
            tx.confirmar();
        } else {
            // On a resumed run only the ficha is renewed; the rows of finished tables stay.
            destino.ejecutar(QStringLiteral("UPDATE %1 SET Ficha = ? WHERE Tabla = ?").arg(citar(marca)),
                             {base::Variante(ficha), base::Variante(QStringLiteral("*"))});
        }
        // Two texts may name one database: it would be emptied before it was read.
        bool misma = false;
        try {
            // If the source carries a mark whose "*" row holds the ficha just written, both
            // strings reach one database. A query error means the source has no mark, which means
            // another database.
            ado::Recordset rs = origen.ejecutar(QStringLiteral("SELECT Ficha FROM %1 WHERE Tabla = ?").arg(citar(marca)),
                                                {base::Variante(QStringLiteral("*"))});
            misma = !rs.adoEOF() && rs.Fields().Item(0).Value().aTexto() == ficha;
        } catch (const base::ErrorEjecucion&) {
            // no mark there: another database
        }
        if (misma) {
            // The mark is dropped before failing, so the shared database is not left marked.
            destino.Execute(QStringLiteral("DROP TABLE ") + citar(marca));
            throw Falla{QStringLiteral("El origen y el destino son la misma base de datos; no se copió nada.")};
        }

        // Tables and columns the target's schema lacks, from the source's catalogue.
        actual = &destino;
        donde = QStringLiteral("No se pudo completar el esquema del destino");
        // Missing tables are created from the source catalogue. Missing columns are added as NULL
        // whatever the source says, so rows already there need no value.
        for (const Tabla& t : tablas) {
            const Tabla* en = buscar(enDestino, t.nombre);
            if (!en) {
                QStringList definicion;
                for (const Columna& c : t.columnas) {
                    definicion << QStringLiteral("%1 %2 %3").arg(citar(c.nombre), tipoSql(c),
                                                                 c.nula ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
                }
                destino.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(citar(t.nombre), definicion.join(QStringLiteral(", "))));
                informar(QStringLiteral("Tabla creada en el destino desde el catálogo del origen: %1").arg(t.nombre));
                continue;
            }
            for (const Columna& c : t.columnas) {
                if (tieneColumna(*en, c.nombre)) continue;
                destino.Execute(QStringLiteral("ALTER TABLE %1 ADD %2 %3 NULL").arg(citar(en->nombre), citar(c.nombre), tipoSql(c)));
                informar(QStringLiteral("Columna agregada en el destino: %1.%2").arg(t.nombre, c.nombre));
            }
        }

        // How much there is to copy, and what an earlier run left complete.
        actual = &origen;
        donde = QStringLiteral("No se pudieron contar las filas del origen");
        std::map<QString, std::int64_t> filas;
        Avance avance;
        // Counts are taken before copying; they set the progress total and decide which tables may
        // be skipped.
        for (const Tabla& t : tablas) {
            filas[clave(t.nombre)] = contar(origen, t.nombre);
            avance.total += filas[clave(t.nombre)];
        }
        actual = &destino;
        std::map<QString, std::int64_t> completas;
        {
            // Row counts that earlier runs recorded for the tables they finished.
            ado::Recordset rs = destino.ejecutar(QStringLiteral("SELECT Tabla, Filas FROM %1 WHERE Tabla <> ?").arg(citar(marca)),
                                                 {base::Variante(QStringLiteral("*"))});
            for (; !rs.adoEOF(); rs.MoveNext()) {
                completas[clave(rs.Fields().Item(0).Value().aTexto())] = rs.Fields().Item(1).Value().aEntero();
            }
        }

        for (const Tabla& t : tablas) {
            avance.tabla = t.nombre;
            const std::int64_t esperadas = filas[clave(t.nombre)];
            actual = &destino;
            donde = QStringLiteral("No se pudo copiar la tabla %1").arg(t.nombre);
            const auto hecha = completas.find(clave(t.nombre));
            // A table is skipped only when it is marked finished with the source's current count
            // and the target really holds that many rows. Marked 500, source 500 and target 500
            // means skipped; if the source now has 510, the table is copied again.
            if (hecha != completas.end() && hecha->second == esperadas && contar(destino, t.nombre) == esperadas) {
                avance.hechas += esperadas;
                if (alAvanzar) alAvanzar(avance);
                continue;
            }
            {
                // Emptying the table and removing its finished row commit together, so a later
                // failure cannot leave old rows marked complete.
                EnTransaccion tx(destino);
                destino.Execute(QStringLiteral("DELETE FROM ") + citar(t.nombre));
                destino.ejecutar(QStringLiteral("DELETE FROM %1 WHERE Tabla = ?").arg(citar(marca)), {base::Variante(t.nombre)});
                tx.confirmar();
            }
            std::int64_t copiadas = 0;
            actual = &origen;
            // Each batch commits in its own transaction. actual moves to the target while
            // inserting and back to the source for the next read, so an error names the side where
            // it happened.
            origen.recorrer(consultaDe(t), opciones_.filasPorLote,
                            [&](const std::vector<ado::ColumnaResultado>&, std::vector<ado::Fila>& lote) {
                                actual = &destino;
                                EnTransaccion tx(destino);
                                insertar(destino, t, lote);
                                tx.confirmar();
                                copiadas += static_cast<std::int64_t>(lote.size());
                                avance.hechas += static_cast<std::int64_t>(lote.size());
                                if (alAvanzar) alAvanzar(avance);
                                actual = &origen;
                            });
            actual = &destino;
            // The sequences and the finished row commit together after the last batch, so a table
            // is recorded only once all its rows are in.
            EnTransaccion tx(destino);
            ajustarIdentidades(destino, t);
            destino.ejecutar(QStringLiteral("INSERT INTO %1 (Tabla, Filas) VALUES (?, ?)").arg(citar(marca)),
                             {base::Variante(t.nombre), base::Variante(copiadas)});
            tx.confirmar();
            // Rows written to the source meanwhile change the total.
            avance.total += copiadas - esperadas;
        }

        // Every table read back from both sides, through the same road.
        donde = QStringLiteral("No se pudo comprobar el destino");
        bool todasIguales = true;
        // Both sides are read through sumaDe with the same batch size and encoding, so a
        // difference comes from the data.
        for (const Tabla& t : tablas) {
            ControlTabla control;
            control.tabla = t.nombre;
            actual = &origen;
            const Suma a = sumaDe(origen, t, opciones_.filasPorLote);
            actual = &destino;
            const Suma b = sumaDe(destino, t, opciones_.filasPorLote);
            control.filasOrigen = a.filas;
            control.sumaOrigen = a.suma;
            control.filasDestino = b.filas;
            control.sumaDestino = b.suma;
            todasIguales = todasIguales && control.igual();
            controles_.push_back(control);
        }
        // Each table that differs loses its finished row, so the next run copies it again; the
        // mark stays in place.
        if (!todasIguales) {
            // A run again copies those tables anew, whatever their row count says.
            donde = QStringLiteral("No se pudo anotar en el destino qué tablas quedaron distintas");
            for (const ControlTabla& c : controles_) {
                if (c.igual()) continue;
                destino.ejecutar(QStringLiteral("DELETE FROM %1 WHERE Tabla = ?").arg(citar(marca)), {base::Variante(c.tabla)});
            }
            error_ = QStringLiteral("Hay tablas que no quedaron iguales en el destino; el destino conserva la marca de traslado "
                                    "sin terminar y otra corrida las copia de nuevo.");
            return false;
        }
        donde = QStringLiteral("No se pudo quitar la marca de traslado del destino");
        // The mark is dropped only when every table matches; its absence tells a later run that
        // the copy finished.
        destino.Execute(QStringLiteral("DROP TABLE ") + citar(marca));
        return true;
    } catch (const Falla& f) {
        // A Falla's text is used as it stands, while a driver error gets the step it happened in.
        error_ = f.texto;
    } catch (const base::ErrorEjecucion& e) {
        error_ = donde + QStringLiteral(": ") + textoDe(*actual, e);
    }
    return false;
}

namespace {

// The pairs of a connection string, as written.
struct Par {
    QString clave;
    QString valor;
};

// The string is split on ';' with empty pieces dropped, and each piece is cut at its first '='.
// For example, "A=1;;B=x=y;C" gives (A, 1), (B, x=y) and (C, null value); a piece without '=' is
// kept only when not blank.
std::vector<Par> pares(const QString& cadena) {
    std::vector<Par> r;
    for (const QString& p : cadena.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype igual = p.indexOf(u'=');
        if (igual < 0) {
            if (!p.trimmed().isEmpty()) r.push_back({p, QString()});
            continue;
        }
        r.push_back({p.left(igual), p.mid(igual + 1)});
    }
    return r;
}

// The key is trimmed and compared without regard to case.
bool esClave(const Par& p, std::initializer_list<const char*> nombres) {
    const QString k = p.clave.trimmed();
    return std::any_of(nombres.begin(), nombres.end(),
                       [&](const char* n) { return k.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; });
}

// The trimmed value of the first matching key, or empty when none matches.
QString valorDe(const QString& cadena, std::initializer_list<const char*> nombres) {
    for (const Par& p : pares(cadena))
        if (esClave(p, nombres)) return p.valor.trimmed();
    return {};
}

// Every pair is followed by ';', and a pair with a null value is written as its key alone.
QString unir(const std::vector<Par>& ps) {
    QString r;
    for (const Par& p : ps) r += p.valor.isNull() ? p.clave + u';' : p.clave + u'=' + p.valor + u';';
    return r;
}

const std::initializer_list<const char*> kClavesBase = {"Database", "Initial Catalog"};
const std::initializer_list<const char*> kClavesClave = {"PWD", "Password"};

// Every Database or Initial Catalog value is replaced. With neither present, "Database=" is
// appended; "Server=s;" with base x gives "Server=s;Database=x;".
QString conBase(const QString& cadena, const QString& base) {
    std::vector<Par> ps = pares(cadena);
    bool puesta = false;
    for (Par& p : ps) {
        if (!esClave(p, kClavesBase)) continue;
        p.valor = base;
        puesta = true;
    }
    if (!puesta) ps.push_back({QStringLiteral("Database"), base});
    return unir(ps);
}

// Password values are replaced with ***, so the strings reported and returned carry none.
QString sinClave(const QString& cadena) {
    std::vector<Par> ps = pares(cadena);
    for (Par& p : ps)
        if (esClave(p, kClavesClave)) p.valor = QStringLiteral("***");
    return unir(ps);
}

// Where a database the company names lives: what V_TA_TPV or GRP_* say.
struct Lugar {
    // The label shown for the place in messages and results.
    QString que;
    QString codigo;     // the point of sale's CODIGO; empty for the group
    QString prefijo;    // "PV01/" of V_TA_TPV.Server
    QString servidor;
    QString base;
    QString usuario;
    QString clave;
};

// The source string for a place, built from its stored server, database and login.
QString cadenaSuite(const QString& servidor, const QString& base, const QString& usuario, const QString& clave) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%4;").arg(servidor, base, usuario, clave);
}

// The trimmed VALOR for the key; empty when no row exists or the value is null.
QString configuracion(ado::Connection& cn, const char* clave) {
    ado::Recordset rs = cn.ejecutar(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ?"),
                                    {base::Variante(QString::fromLatin1(clave))});
    if (rs.adoEOF()) return {};
    const base::Variante v = rs.Fields().Item(0).Value();
    return v.esNulo() ? QString() : v.aTexto().trimmed();
}

// The group comes first when GRP_Base is set, then every point of sale that has a DBName, ordered
// by CODIGO. Server is cut at the first '/': "PV01/host" gives prefix "PV01/" and server "host",
// and with no '/' the prefix is empty.
std::vector<Lugar> lugaresDe(ado::Connection& cn) {
    std::vector<Lugar> r;
    Lugar grupo{QStringLiteral("Grupo"), {}, {}, configuracion(cn, "GRP_Server"), configuracion(cn, "GRP_Base"),
                configuracion(cn, "GRP_User"), configuracion(cn, "GRP_Password")};
    // No login of the group's own: the database name is user and password, as replication does.
    if (grupo.usuario.isEmpty()) grupo.usuario = grupo.clave = grupo.base;
    if (!grupo.base.isEmpty()) r.push_back(grupo);
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT CODIGO, Server, DBName, Usuario, Password FROM V_TA_TPV ORDER BY CODIGO"));
    for (; !rs.adoEOF(); rs.MoveNext()) {
        const auto texto = [&](int i) {
            const base::Variante v = rs.Fields().Item(i).Value();
            return v.esNulo() ? QString() : v.aTexto();
        };
        const QString servidor = texto(1).trimmed();
        const qsizetype barra = servidor.indexOf(u'/');
        Lugar l{QStringLiteral("Punto de venta %1").arg(texto(0).trimmed()), texto(0), barra < 0 ? QString() : servidor.left(barra + 1),
                barra < 0 ? servidor : servidor.mid(barra + 1), texto(2).trimmed(), texto(3).trimmed(), texto(4).trimmed()};
        // A point of sale without its own user takes the group's login, even when the group itself
        // is not listed.
        if (l.usuario.isEmpty()) {
            l.usuario = grupo.usuario;
            l.clave = grupo.clave;
        }
        if (!l.base.isEmpty()) r.push_back(l);
    }
    return r;
}

// The new place as the suite writes a server: "sqlite:FOLDER" for a file, "host,port" or
// the server as given; with the login the connection string carries.
struct NuevoLugar {
    QString servidor;
    bool enServidor = false;
    QString usuario;
    QString clave;
};

// The login comes from the destination string. For SQLite the server is "sqlite:" plus the
// absolute folder of the file. Otherwise it is Server or Data Source, with ",port" added when Port
// is given; "db" with Port 5432 gives "db,5432". resolverProveedor may throw FallaMotor, which the
// caller catches.
NuevoLugar nuevoLugar(const QString& destino) {
    NuevoLugar n;
    const ado::DestinoConexion d = ado::resolverProveedor(destino);
    n.usuario = valorDe(destino, {"UID", "UId", "User ID", "User"});
    n.clave = valorDe(destino, kClavesClave);
    if (d.motor == ado::TipoMotor::Sqlite) {
        n.servidor = QStringLiteral("sqlite:") + QFileInfo(d.archivo).absolutePath();
        return n;
    }
    n.enServidor = true;
    const QString servidor = valorDe(destino, {"Server", "Data Source"});
    const QString puerto = valorDe(destino, {"Port"});
    n.servidor = puerto.isEmpty() ? servidor : servidor + u',' + puerto;
    return n;
}

}  // namespace

// Reads the group and the points of sale from the source company, then opens the destination
// company. Each place is copied with its own Traslado to the destination's server under the
// place's database name. A place that copies well is rewritten in the destination company. A
// failed place does not stop the rest; a read failure returns an empty list and sets *error.
std::vector<Vinculada> trasladarVinculadas(const QString& origenEmpresa, const QString& destinoEmpresa, Opciones opciones,
                                           const std::function<void(const Avance&)>& alAvanzar,
                                           const std::function<void(const QString&)>& alInformar, QString* error) {
    std::vector<Vinculada> r;
    std::vector<Lugar> lugares;
    NuevoLugar nuevo;
    ado::Connection empresa;
    try {
        ado::Connection origen;
        origen.Open(origenEmpresa);
        lugares = lugaresDe(origen);
        nuevo = nuevoLugar(destinoEmpresa);
        empresa.Open(destinoEmpresa);
    } catch (const base::ErrorEjecucion& e) {
        if (error) *error = QStringLiteral("No se pudieron leer el grupo y los puntos de venta de la empresa: ") + e.descripcion();
        return r;
    } catch (const ado::FallaMotor& f) {
        if (error) *error = QStringLiteral("La cadena del destino no es válida: ") + f.principal().Description();
        return r;
    }
    for (const Lugar& l : lugares) {
        Vinculada v;
        v.que = l.que;
        // On a server target the database name is lowercased; a SQLite target keeps it as stored.
        const QString nombre = nuevo.enServidor ? l.base.toLower() : l.base;
        const QString desde = cadenaSuite(l.servidor, l.base, l.usuario, l.clave);
        const QString hacia = conBase(destinoEmpresa, nombre);
        v.origen = sinClave(desde);
        v.destino = sinClave(hacia);
        if (alInformar) alInformar(QStringLiteral("%1: %2 -> %3").arg(v.que, v.origen, v.destino));
        Traslado t(desde, hacia, opciones);
        t.alAvanzar = alAvanzar;
        t.alInformar = alInformar;
        v.hecha = t.ejecutar();
        v.error = t.error();
        v.controles = t.controles();
        if (v.hecha) {
            // The company's copy now names the new place.
            const QString usuario = nuevo.usuario.isEmpty() ? l.usuario : nuevo.usuario;
            const QString contrasena = nuevo.usuario.isEmpty() ? l.clave : nuevo.clave;
            try {
                EnTransaccion tx(empresa);
                // An empty codigo means the group. Each GRP_ key is updated, and inserted when the
                // UPDATE changes no row.
                if (l.codigo.isEmpty()) {
                    const std::pair<const char*, QString> valores[] = {{"GRP_Server", nuevo.servidor},
                                                                       {"GRP_Base", nombre},
                                                                       {"GRP_User", usuario},
                                                                       {"GRP_Password", contrasena}};
                    for (const auto& [ajuste, valor] : valores) {
                        const std::vector<base::Variante> par{base::Variante(valor), base::Variante(QString::fromLatin1(ajuste))};
                        long cambiadas = 0;
                        empresa.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = ? WHERE CLAVE = ?"), par, &cambiadas);
                        if (cambiadas == 0) {
                            empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (VALOR, CLAVE) VALUES (?, ?)"), par);
                        }
                    }
                } else {
                    // The point of sale keeps its prefix in front of the new server.
                    empresa.ejecutar(
                        QStringLiteral("UPDATE V_TA_TPV SET Server = ?, DBName = ?, Usuario = ?, Password = ? WHERE CODIGO = ?"),
                        {base::Variante(l.prefijo + nuevo.servidor), base::Variante(nombre), base::Variante(usuario),
                         base::Variante(contrasena), base::Variante(l.codigo)});
                }
                // All changes for one place commit together. If they fail, the place is reported
                // as not done even though its data was copied.
                tx.confirmar();
            } catch (const base::ErrorEjecucion& e) {
                v.hecha = false;
                v.error = QStringLiteral("Se copió, pero no se pudo apuntar la empresa a su nuevo lugar: ") +
                          textoDe(empresa, e);
            }
        }
        r.push_back(std::move(v));
    }
    return r;
}

}  // namespace traslado
