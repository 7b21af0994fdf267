// Declared column types of the embedded database and the ADO types they stand for.
#include "platform/ado/sqlite/TiposSqlite.h"

#include "platform/ado/Constantes.h"
#include "platform/ado/dialecto/FechasSql.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/ValorNumerico.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ado {

namespace {

// The size reported for text, ntext, image and blob, and for any length declared as "max".
constexpr int kLargo = std::numeric_limits<int>::max();

struct Tipo {
    const char* nombre;
    int ado;
    int tamano;  // -1: the declared length
};

// Names are compared after lowercasing and dropping " unsigned", so "INT UNSIGNED" matches "int".
// Fixed sizes here override any declared precision: "decimal(18,2)" gives adNumeric, 19.
const Tipo kTipos[] = {
    {"int", adInteger, 4},         {"integer", adInteger, 4},    {"smallint", adSmallInt, 2},
    {"tinyint", adUnsignedTinyInt, 1}, {"bigint", adBigInt, 8}, {"bit", adBoolean, 2},
    {"boolean", adBoolean, 2},     {"float", adDouble, 8},       {"double", adDouble, 8},
    {"double precision", adDouble, 8}, {"real", adSingle, 4},   {"money", adCurrency, 8},
    {"smallmoney", adCurrency, 8}, {"decimal", adNumeric, 19},   {"numeric", adNumeric, 19},
    {"datetime", adDBTimeStamp, 16}, {"smalldatetime", adDBTimeStamp, 16}, {"datetime2", adDBTimeStamp, 16},
    {"date", adDBDate, 16},        {"time", adDBTime, 16},       {"char", adChar, -1},
    {"varchar", adVarChar, -1},    {"nchar", adWChar, -1},       {"nvarchar", adVarWChar, -1},
    {"text", adLongVarChar, kLargo}, {"ntext", adLongVarWChar, kLargo}, {"image", adLongVarBinary, kLargo},
    {"blob", adLongVarBinary, kLargo}, {"binary", adBinary, -1}, {"varbinary", adVarBinary, -1},
    {"uniqueidentifier", adGUID, 16},
};

// The integer ADO types, for which leerValor turns a whole-valued float into an int64.
bool esEntero(int ado) {
    return ado == adSmallInt || ado == adInteger || ado == adTinyInt || ado == adUnsignedTinyInt || ado == adBigInt;
}

bool esFecha(int ado) { return ado == adDBTimeStamp || ado == adDBDate || ado == adDBTime || ado == adDate; }

// Reads the text before asking its byte length, so the length describes the UTF-8 just produced;
// embedded NULs are kept.
QString texto(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, c));
}

// The value by the column's storage class. Blob bytes map one to one onto Latin-1 characters, so
// each byte 0–255 becomes one character.
base::Variante natural(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return base::Variante::nulo();
    case SQLITE_INTEGER: return base::Variante(static_cast<std::int64_t>(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return base::Variante(sqlite3_column_double(st, c));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        return base::Variante(QString::fromLatin1(p, sqlite3_column_bytes(st, c)));
    }
    default: return base::Variante(texto(st, c));
    }
}

}  // namespace

namespace {

TipoColumna leerTipoDeclarado(const QString& declarado) {
    // Captures the type name, with inner spaces, and an optional length (digits or "max"). An
    // optional scale after a comma is accepted and ignored. Text such as "varchar2" or "int[]"
    // does not match, so its type is unknown.
    static const QRegularExpression re(QStringLiteral("^\\s*([a-z ]+?)\\s*(?:\\(\\s*(\\d+|max)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(declarado);
    if (!m.hasMatch()) return {};
    const QString nombre = m.captured(1).toLower().remove(QStringLiteral(" unsigned"));
    for (const Tipo& t : kTipos) {
        if (nombre != QLatin1String(t.nombre)) continue;
        if (t.tamano >= 0) return {t.ado, t.tamano};
        const QString largo = m.captured(2);
        if (largo.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0) return {t.ado, kLargo};
        // A missing length counts as 1, so "char" gives adChar, 1. A length too large for int
        // makes toInt return 0.
        return {t.ado, largo.isEmpty() ? 1 : largo.toInt()};
    }
    return {};
}

}  // namespace

// A schema names few distinct types, and every description of a result asks again.
TipoColumna tipoDeclarado(const QString& declarado) {
    // One cache per thread, so no lock is needed. Unknown declarations are cached too. Past 4096
    // entries, new ones are parsed every time and not stored.
    thread_local QHash<QString, TipoColumna> vistos;
    if (const auto it = vistos.constFind(declarado); it != vistos.constEnd()) return *it;
    const TipoColumna t = leerTipoDeclarado(declarado);
    if (vistos.size() < 4096) vistos.insert(declarado, t);
    return t;
}

bool esTipoFecha(const QString& declarado) { return esFecha(tipoDeclarado(declarado).ado); }

bool esTipoDeTexto(const QString& declarado) {
    switch (tipoDeclarado(declarado).ado) {
    case adChar: case adVarChar: case adWChar: case adVarWChar: case adLongVarChar: case adLongVarWChar:
        return true;
    default:
        return false;
    }
}

base::Variante leerValor(sqlite3_stmt* st, int c, int tipoAdo) {
    const int clase = sqlite3_column_type(st, c);
    // NULL stays null whatever the declared type.
    if (clase == SQLITE_NULL) return base::Variante::nulo();
    const base::Variante v = natural(st, c);
    if (tipoAdo == adBoolean) {
        // Text that aLogico cannot read is returned unchanged instead of failing the read. A
        // number is true when nonzero.
        if (clase == SQLITE_TEXT) {
            try { return base::Variante(v.aLogico()); } catch (...) { return v; }
        }
        return base::Variante(v.aDoble() != 0.0);
    }
    if (tipoAdo == adCurrency) {
        // Text is parsed as a number first, an integer converts exactly, and a float goes through
        // double.
        if (clase == SQLITE_TEXT) return base::Variante(base::Moneda::desdeDoble(base::valorNumerico(*v.texto())));
        if (clase == SQLITE_INTEGER) return base::Variante(base::Moneda::desdeEntero(sqlite3_column_int64(st, c)));
        return base::Variante(base::Moneda::desdeDoble(sqlite3_column_double(st, c)));
    }
    if (esEntero(tipoAdo)) {
        if (clase == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(st, c);
            // A float with no fraction becomes an int64. Infinity passes this test and then fails
            // the range check, so it throws. NaN fails the test and stays a double, as does 2.5.
            if (d == std::floor(d)) {
                // -2^63 is the first double inside the 64-bit range, 2^63 the first one past it.
                if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
                    throw base::ErrorEjecucion(base::errores::Desbordamiento, QStringLiteral("Desbordamiento"));
                }
                return base::Variante(static_cast<std::int64_t>(d));
            }
        }
        return v;
    }
    if (tipoAdo == adDouble || tipoAdo == adSingle || tipoAdo == adNumeric || tipoAdo == adDecimal) {
        // An integer stored in a floating or numeric column is read as a double, so 3 becomes 3.0.
        if (clase == SQLITE_INTEGER) return base::Variante(sqlite3_column_double(st, c));
        return v;
    }
    if (esFecha(tipoAdo)) {
        if (clase == SQLITE_TEXT) {
            // Text leerFecha cannot parse stays as text.
            if (auto f = leerFecha(*v.texto())) return base::Variante(*f);
        }
        return v;
    }
    if (tipoAdo == adChar || tipoAdo == adWChar || tipoAdo == adVarChar || tipoAdo == adVarWChar ||
        tipoAdo == adLongVarChar || tipoAdo == adLongVarWChar) {
        // Text types are read as text whatever the storage class, so an integer 42 comes back as
        // "42".
        return base::Variante(texto(st, c));
    }
    return v;
}

TipoColumna tipoInferido(const base::Variante& v) {
    switch (v.tipo()) {
    case base::Variante::Tipo::Entero: {
        const std::int64_t i = v.aEntero();
        // 3000000000 is beyond the int32 range, so it gives adBigInt, 8. 42 gives adInteger, 4.
        return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()
                   ? TipoColumna{adInteger, 4}
                   : TipoColumna{adBigInt, 8};
    }
    case base::Variante::Tipo::Doble: return {adDouble, 8};
    case base::Variante::Tipo::Texto:
        if (leerFechaIso(*v.texto())) return {adDBTimeStamp, 16};
        // An empty text still gets size 1.
        return {adVarWChar, std::max<int>(1, static_cast<int>(v.texto()->size()))};
    // Any other kind, such as a boolean or currency, is reported as adVarWChar, 255.
    default: return {adVarWChar, 255};
    }
}

void enlazar(sqlite3_stmt* st, int i, const base::Variante& v) {
    using T = base::Variante::Tipo;
    switch (v.tipo()) {
    case T::Empty: case T::Null: sqlite3_bind_null(st, i); break;
    case T::Entero: sqlite3_bind_int64(st, i, v.aEntero()); break;
    case T::Doble: sqlite3_bind_double(st, i, v.aDoble()); break;
    case T::Moneda: {
        const base::Moneda m = v.aMoneda();
        // Whole amounts bind as integers: 50000 becomes 5. A fractional amount such as 1.5 binds
        // as a double.
        if (m.diezmilesimos() % 10000 == 0) sqlite3_bind_int64(st, i, m.diezmilesimos() / 10000);
        else sqlite3_bind_double(st, i, m.aDoble());
        break;
    }
    case T::Logico: sqlite3_bind_int(st, i, v.aLogico() ? 1 : 0); break;
    case T::FechaHora: {
        const QByteArray b = textoIso(v.aFechaHora()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the buffer is destroyed when this
        // case ends.
        sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case T::Texto: {
        const QByteArray b = v.texto()->toUtf8();
        sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

}  // namespace ado
