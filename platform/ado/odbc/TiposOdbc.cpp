// ODBC SQL types and the ADO types they stand for; values read from and bound to statements.
#include "platform/ado/odbc/TiposOdbc.h"

#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"

#include <QDateTime>
#include <cstring>
#include <limits>

namespace ado::odbc {

namespace {

// Stands for an unbounded length: long types get it, and so do sizes the driver reports as 0 or
// beyond int.
constexpr int kLargo = std::numeric_limits<int>::max();

// For example, 50 stays 50, while 0 or a size above INT_MAX becomes kLargo.
int tamanoTexto(SQLULEN tamano) {
    return tamano == 0 || tamano > static_cast<SQLULEN>(kLargo) ? kLargo : static_cast<int>(tamano);
}

bool esNombre(const QString& nombre, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Texts and binaries in pieces: the driver says how much is left, or that it cannot tell.
template <class Pieza>
std::vector<Pieza> leerPorPartes(SQLHSTMT st, SQLUSMALLINT c, SQLSMALLINT tipoC, bool& nulo, const AlFallar& alFallar) {
    std::vector<Pieza> todo;
    // Counted in elements: 4096 UTF-16 units for text or 4096 bytes for binary data.
    std::vector<Pieza> pieza(4096);
    // Character data leaves room for the driver's null terminator, one element; binary data has
    // none.
    const SQLLEN terminador = tipoC == SQL_C_BINARY ? 0 : 1;
    nulo = false;
    for (;;) {
        SQLLEN indicador = 0;
        const SQLLEN bytes = static_cast<SQLLEN>(pieza.size() * sizeof(Pieza));
        const SQLRETURN rc = SQLGetData(st, c, tipoC, pieza.data(), bytes, &indicador);
        // SQL_NO_DATA ends the loop with whatever has been gathered, which is nothing if it comes
        // on the first call.
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) alFallar(SQL_HANDLE_STMT, st, "SQLGetData");
        if (indicador == SQL_NULL_DATA) {
            nulo = true;
            return {};
        }
        const SQLLEN cabe = static_cast<SQLLEN>(pieza.size()) - terminador;
        // The indicator counts the bytes still to come, so it is divided into elements. For
        // example, 10000 characters of text give 20000, so 4095 characters are kept; the next call
        // reports 5905 remaining, and the loop keeps going until the remainder fits.
        const SQLLEN llegados = indicador == SQL_NO_TOTAL ? cabe : std::min<SQLLEN>(indicador / static_cast<SQLLEN>(sizeof(Pieza)), cabe);
        todo.insert(todo.end(), pieza.begin(), pieza.begin() + llegados);
        // SQL_SUCCESS means the remainder fitted in this piece.
        if (rc == SQL_SUCCESS) break;
        // A known remainder that fits in one piece is the last one, even when the driver still
        // returns with info.
        if (indicador != SQL_NO_TOTAL && indicador / static_cast<SQLLEN>(sizeof(Pieza)) <= cabe) break;
    }
    return todo;
}

// The UTF-16 pieces are joined into one QString; a null value gives an empty string with nulo set.
QString leerTexto(SQLHSTMT st, SQLUSMALLINT c, bool& nulo, const AlFallar& alFallar) {
    const std::vector<char16_t> t = leerPorPartes<char16_t>(st, c, SQL_C_WCHAR, nulo, alFallar);
    return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
}

template <class T>
bool leerFijo(SQLHSTMT st, SQLUSMALLINT c, SQLSMALLINT tipoC, T& valor, const AlFallar& alFallar) {
    SQLLEN indicador = 0;
    // Fixed-size values come in one call into valor itself; a failing call is handed to alFallar.
    const SQLRETURN rc = SQLGetData(st, c, tipoC, &valor, sizeof(T), &indicador);
    if (!SQL_SUCCEEDED(rc)) alFallar(SQL_HANDLE_STMT, st, "SQLGetData");
    // Returns false only for SQL NULL, leaving valor as the caller set it.
    return indicador != SQL_NULL_DATA;
}

QTime horaDe(int h, int m, int s, SQLUINTEGER fraccion) {
    // The ODBC fraction is in nanoseconds: 123456789 becomes 123 ms, and the rest is dropped.
    return QTime(h, m, s, static_cast<int>(fraccion / 1000000u));
}

}  // namespace

TipoAdo tipoAdo(SQLSMALLINT tipoSql, const QString& nombreTipo, SQLULEN tamano, SQLSMALLINT decimales) {
    // Type names are checked before the SQL code, so money and bit columns win whatever code the
    // driver gives them.
    if (esNombre(nombreTipo, {"money", "smallmoney"})) return {adCurrency, 8};
    // SQL Server's money is numeric(19,4) (smallmoney numeric(10,4)) on servers without
    // a fixed-point money type: the dialect creates it so on PostgreSQL.
    if ((tipoSql == SQL_NUMERIC || tipoSql == SQL_DECIMAL) && decimales == 4 && (tamano == 19 || tamano == 10)) {
        return {adCurrency, 8};
    }
    if (esNombre(nombreTipo, {"bit", "bool", "boolean"})) return {adBoolean, 2};
    switch (tipoSql) {
    case SQL_CHAR: return {adChar, tamanoTexto(tamano)};
    case SQL_VARCHAR: return {adVarChar, tamanoTexto(tamano)};
    case SQL_LONGVARCHAR: return {adLongVarChar, kLargo};
    case SQL_WCHAR: return {adWChar, tamanoTexto(tamano)};
    case SQL_WVARCHAR: return {adVarWChar, tamanoTexto(tamano)};
    case SQL_WLONGVARCHAR: return {adLongVarWChar, kLargo};
    case SQL_BIT: return {adBoolean, 2};
    case SQL_TINYINT: return {adUnsignedTinyInt, 1};
    case SQL_SMALLINT: return {adSmallInt, 2};
    case SQL_INTEGER: return {adInteger, 4};
    case SQL_BIGINT: return {adBigInt, 8};
    case SQL_REAL: return {adSingle, 4};
    case SQL_FLOAT: case SQL_DOUBLE: return {adDouble, 8};
    case SQL_DECIMAL: case SQL_NUMERIC: return {adNumeric, 19};
    case SQL_TYPE_DATE: case SQL_DATE: return {adDBDate, 16};
    case SQL_TYPE_TIME: case SQL_TIME: return {adDBTime, 16};
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP: return {adDBTimeStamp, 16};
    case SQL_BINARY: return {adBinary, tamanoTexto(tamano)};
    case SQL_VARBINARY: return {adVarBinary, tamanoTexto(tamano)};
    case SQL_LONGVARBINARY: return {adLongVarBinary, kLargo};
    case SQL_GUID: return {adGUID, 16};
    // Types not listed above come back as variable wide text of the reported size.
    default: return {adVarWChar, tamanoTexto(tamano)};
    }
}

// Turns a currency text into ten-thousandths. Returns false when there are no digits, on a
// disallowed character, or on overflow; desborda is set only on overflow.
bool leerMoneda(const QString& texto, std::int64_t& diezmilesimos, bool& desborda) {
    desborda = false;
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2);
    }
    // The last separator is the decimal point, unless it is a comma before exactly three
    // digits with no point elsewhere ("1,234"); other separators group thousands.
    qsizetype punto = -1;
    // Only the rightmost separator decides. "1,234" counts as grouping and gives 1234, "1,5" gives
    // 1.5, and "1.234,56" gives 1234.56. In "1.234.567" the last point is not the only one, so
    // there is no decimal point and everything is grouping.
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t[i] != u'.' && t[i] != u',') continue;
        qsizetype digitos = 0;
        for (qsizetype j = i + 1; j < t.size() && t[j].isDigit(); ++j) ++digitos;
        const bool soloUnPunto = t[i] == u'.' && t.indexOf(u'.') == i;
        const bool comaDecimal = t[i] == u',' && (digitos != 3 || t.left(i).contains(u'.'));
        if (soloUnPunto || comaDecimal) punto = i;
        break;
    }
    std::int64_t entero = 0;
    std::int64_t fraccion = 0;
    int decimales = 0;
    bool redondeaArriba = false;  // the fifth decimal, half away from zero
    bool hayDigitos = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == u'-') {
            // Each "-" flips the sign, so "(-5)" comes out positive.
            negativo = !negativo;
        } else if (ch.isDigit()) {
            hayDigitos = true;
            const int d = ch.digitValue();
            if (punto >= 0 && i > punto) {
                // Only four decimals are kept; the fifth rounds half away from zero, and later
                // ones are ignored. "1.23456" keeps 2345, sees 6 and ends as 12346.
                if (decimales < 4) fraccion = fraccion * 10 + d;
                if (decimales == 4) redondeaArriba = d >= 5;
                ++decimales;
            } else {
                // Keeps entero*10+d at or below max/10000 (922337203685477), so entero*10000
                // cannot overflow later.
                if (entero > (std::numeric_limits<std::int64_t>::max() / 10000 - d) / 10) {
                    desborda = true;
                    return false;
                }
                entero = entero * 10 + d;
            }
        } else if (ch == u'.' || ch == u',' || ch.isSpace() || ch.isLetter() || ch.category() == QChar::Symbol_Currency ||
                   ch == u'+') {
            continue;
        } else {
            // Any other character, such as "/", makes the text unreadable without counting as
            // overflow.
            return false;
        }
    }
    if (!hayDigitos) return false;
    // Pads the kept decimals to four digits: "1.5" has fraccion 5 after one decimal, which becomes
    // 5000.
    for (int i = std::min(decimales, 4); i < 4; ++i) fraccion *= 10;
    // Checks that entero*10000 + fraccion still fits in 64 bits.
    if (entero > (std::numeric_limits<std::int64_t>::max() - fraccion) / 10000) {
        desborda = true;
        return false;
    }
    diezmilesimos = entero * 10000 + fraccion;
    if (redondeaArriba) {
        // Rounding up from the largest value would overflow.
        if (diezmilesimos == std::numeric_limits<std::int64_t>::max()) {
            desborda = true;
            return false;
        }
        ++diezmilesimos;
    }
    // Negating afterwards is always in range, since the magnitude is at most INT64_MAX.
    if (negativo) diezmilesimos = -diezmilesimos;
    return true;
}

base::Variante leerValor(SQLHSTMT st, SQLUSMALLINT c, int tipo, const AlFallar& alFallar) {
    switch (tipo) {
    case adBoolean: {
        unsigned char b = 0;
        return leerFijo(st, c, SQL_C_BIT, b, alFallar) ? base::Variante(b != 0) : base::Variante::nulo();
    }
    // All integer widths are read as 64-bit.
    case adTinyInt: case adUnsignedTinyInt: case adSmallInt: case adInteger: case adBigInt: {
        SQLBIGINT i = 0;
        return leerFijo(st, c, SQL_C_SBIGINT, i, alFallar) ? base::Variante(static_cast<std::int64_t>(i))
                                                           : base::Variante::nulo();
    }
    // Numeric and decimal values come back as double, just like floating types.
    case adSingle: case adDouble: case adNumeric: case adDecimal: {
        double d = 0;
        return leerFijo(st, c, SQL_C_DOUBLE, d, alFallar) ? base::Variante(d) : base::Variante::nulo();
    }
    case adCurrency: {
        bool nulo = false;
        const QString t = leerTexto(st, c, nulo, alFallar);
        if (nulo) return base::Variante::nulo();
        std::int64_t d = 0;
        bool desborda = false;
        // Currency arrives as text and is parsed. Text that cannot be read but does not overflow
        // is returned as it is, while overflow throws Desbordamiento.
        if (leerMoneda(t, d, desborda)) return base::Variante(base::Moneda::desdeDiezmilesimos(d));
        if (desborda) throw base::ErrorEjecucion(base::errores::Desbordamiento, QStringLiteral("Desbordamiento"));
        return base::Variante(t);
    }
    // Dates and timestamps are both read as a timestamp, keeping milliseconds.
    case adDBDate: case adDBTimeStamp: case adDate: {
        SQL_TIMESTAMP_STRUCT f{};
        if (!leerFijo(st, c, SQL_C_TYPE_TIMESTAMP, f, alFallar)) return base::Variante::nulo();
        return base::Variante(QDateTime(QDate(f.year, f.month, f.day), horaDe(f.hour, f.minute, f.second, f.fraction)));
    }
    case adDBTime: {
        SQL_TIME_STRUCT h{};
        if (!leerFijo(st, c, SQL_C_TYPE_TIME, h, alFallar)) return base::Variante::nulo();
        // A time of day is placed on 1899-12-30, and fractions of a second are not read.
        return base::Variante(QDateTime(QDate(1899, 12, 30), QTime(h.hour, h.minute, h.second)));
    }
    case adBinary: case adVarBinary: case adLongVarBinary: {
        bool nulo = false;
        const std::vector<char> b = leerPorPartes<char>(st, c, SQL_C_BINARY, nulo, alFallar);
        // Each byte becomes one Latin-1 character, so bytes round-trip through the QString.
        return nulo ? base::Variante::nulo() : base::Variante(QString::fromLatin1(b.data(), static_cast<qsizetype>(b.size())));
    }
    default: {
        bool nulo = false;
        const QString t = leerTexto(st, c, nulo, alFallar);
        return nulo ? base::Variante::nulo() : base::Variante(t);
    }
    }
}

// Binds each value in order as input parameter 1, 2 and so on. Each value gets its own Buffer, and
// the bind points at that buffer's data and indicator.
ParametrosOdbc::ParametrosOdbc(SQLHSTMT st, const std::vector<base::Variante>& valores, bool preguntarTipos,
                               const AlFallar& alFallar) {
    using T = base::Variante::Tipo;
    SQLUSMALLINT n = 0;
    for (const base::Variante& v : valores) {
        ++n;
        Buffer& b = buffers_.emplace_back();
        SQLSMALLINT tipoC = SQL_C_WCHAR;
        SQLSMALLINT tipoSql = SQL_WVARCHAR;
        SQLULEN tamano = 1;
        SQLSMALLINT decimales = 0;
        auto guardar = [&b](const void* p, std::size_t bytes) {
            // At least one byte, so data() is never null even for an empty text; the indicator
            // gets the true byte count.
            b.datos.resize(std::max<std::size_t>(bytes, 1));
            std::memcpy(b.datos.data(), p, bytes);
            b.indicador = static_cast<SQLLEN>(bytes);
        };
        switch (v.tipo()) {
        // Empty and Null are both bound as a null varchar.
        case T::Empty: case T::Null:
            tipoC = SQL_C_CHAR;
            tipoSql = SQL_VARCHAR;
            b.datos.resize(1);
            b.indicador = SQL_NULL_DATA;
            break;
        case T::Entero: {
            const SQLBIGINT i = v.aEntero();
            tipoC = SQL_C_SBIGINT;
            tipoSql = SQL_BIGINT;
            tamano = 19;
            guardar(&i, sizeof i);
            break;
        }
        case T::Doble: {
            const double d = v.aDoble();
            tipoC = SQL_C_DOUBLE;
            tipoSql = SQL_DOUBLE;
            tamano = 15;
            guardar(&d, sizeof d);
            break;
        }
        case T::Moneda: {
            const std::int64_t d = v.aMoneda().diezmilesimos();
            // Negating through unsigned also handles INT64_MIN. For example, -12345
            // ten-thousandths is written as "-1.2345", with the decimals zero-padded to four
            // digits.
            const std::uint64_t a = d < 0 ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
            const QByteArray texto = (d < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(a / 10000) + '.' +
                                     QByteArray::number(a % 10000).rightJustified(4, '0');
            tipoC = SQL_C_CHAR;
            tipoSql = SQL_DECIMAL;
            tamano = 19;
            decimales = 4;
            guardar(texto.constData(), static_cast<std::size_t>(texto.size()));
            break;
        }
        case T::Logico: {
            const unsigned char bit = v.aLogico() ? 1 : 0;
            tipoC = SQL_C_BIT;
            tipoSql = SQL_BIT;
            guardar(&bit, sizeof bit);
            break;
        }
        case T::FechaHora: {
            const QDateTime f = v.aFechaHora();
            SQL_TIMESTAMP_STRUCT ts{};
            ts.year = static_cast<SQLSMALLINT>(f.date().year());
            ts.month = static_cast<SQLUSMALLINT>(f.date().month());
            ts.day = static_cast<SQLUSMALLINT>(f.date().day());
            ts.hour = static_cast<SQLUSMALLINT>(f.time().hour());
            ts.minute = static_cast<SQLUSMALLINT>(f.time().minute());
            ts.second = static_cast<SQLUSMALLINT>(f.time().second());
            // Milliseconds become the nanoseconds ODBC expects.
            ts.fraction = static_cast<SQLUINTEGER>(f.time().msec()) * 1000000u;
            tipoC = SQL_C_TYPE_TIMESTAMP;
            tipoSql = SQL_TYPE_TIMESTAMP;
            tamano = 23;
            decimales = 3;
            guardar(&ts, sizeof ts);
            break;
        }
        case T::Texto: {
            const QString& t = *v.texto();
            // The size is counted in UTF-16 units, at least 1. Above 4000 the value is bound as
            // long wide text; the byte count is the size times two.
            tamano = std::max<SQLULEN>(1, static_cast<SQLULEN>(t.size()));
            if (tamano > 4000) tipoSql = SQL_WLONGVARCHAR;
            guardar(t.utf16(), static_cast<std::size_t>(t.size()) * sizeof(char16_t));
            break;
        }
        }
        SQLSMALLINT tipoDicho = SQL_UNKNOWN_TYPE, decimalesDichos = 0, nulos = 0;
        SQLULEN tamanoDicho = 0;
        // When asked, the driver's own description of the parameter replaces the guessed SQL type.
        // If the call fails or the type is unknown, the guess from the value stays.
        if (preguntarTipos &&
            SQL_SUCCEEDED(SQLDescribeParam(st, n, &tipoDicho, &tamanoDicho, &decimalesDichos, &nulos)) &&
            tipoDicho != SQL_UNKNOWN_TYPE) {
            const bool texto = tipoDicho == SQL_CHAR || tipoDicho == SQL_VARCHAR || tipoDicho == SQL_LONGVARCHAR ||
                               tipoDicho == SQL_WCHAR || tipoDicho == SQL_WVARCHAR || tipoDicho == SQL_WLONGVARCHAR;
            if (texto) {
                // For text types the size never drops below the value's length. Other types take
                // the driver's size (when it gives one) and its decimals.
                tamano = std::max(tamano, tamanoDicho);
            } else {
                if (tamanoDicho > 0) tamano = tamanoDicho;
                decimales = decimalesDichos;
            }
            tipoSql = tipoDicho;
        }
        const SQLRETURN rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, tipoC, tipoSql, tamano, decimales, b.datos.data(),
                                              static_cast<SQLLEN>(b.datos.size()), &b.indicador);
        if (!SQL_SUCCEEDED(rc)) alFallar(SQL_HANDLE_STMT, st, "SQLBindParameter");
    }
}

}  // namespace ado::odbc
