// Fuzz target: the INI reader and writer. Any bytes read and written back unchanged are the
// same bytes; a key written is read back, in the file's own encoding.
//
// Input: three lines (section, key, value; reduced to printable ASCII) and then the file.
#include "platform/base/ArchivoIni.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray linea(QByteArray& resto) {
    const qsizetype salto = resto.indexOf('\n');
    const QByteArray l = salto < 0 ? resto : resto.left(salto);
    resto = salto < 0 ? QByteArray() : resto.mid(salto + 1);
    return l;
}

// A name the profile syntax can hold: no "[" "]" "=" ";" or quotes, no line breaks.
QString nombre(const QByteArray& crudo) {
    QString r;
    for (char c : crudo) {
        if (c >= 0x20 && c < 0x7F && !QByteArray("[]=;\"'").contains(c)) r += QLatin1Char(c);
    }
    return r.trimmed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    QByteArray resto(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const QString seccion = nombre(linea(resto));
    const QString clave = nombre(linea(resto));
    const QString valor = nombre(linea(resto));

    base::ArchivoIni ini = base::ArchivoIni::desdeBytes(resto);
    if (ini.aBytes() != resto) std::abort();  // nothing written: the same bytes
    if (clave.isEmpty()) return 0;
    const auto codificacion = ini.codificacion();
    ini.asignar(seccion, clave, valor);
    const base::ArchivoIni releido = base::ArchivoIni::desdeBytes(ini.aBytes());
    if (releido.valor(seccion, clave) != valor) std::abort();
    // A byte-order mark keeps the encoding; without one, Windows-1252 and UTF-8 are told apart by
    // content, which the written line may change (taking away the only non-ASCII text, or the one
    // byte that was not UTF-8); the other lines are written back byte for byte all the same.
    using C = base::ArchivoIni::Codificacion;
    if ((codificacion == C::Utf16LE || codificacion == C::Utf16BE || codificacion == C::Utf8ConBom) &&
        releido.codificacion() != codificacion)
        std::abort();
    return 0;
}
