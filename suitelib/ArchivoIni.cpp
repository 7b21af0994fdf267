// ArchivoIni: the text of a profile file, edited line by line.
#include "suitelib/ArchivoIni.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace suitelib {

namespace {

// Removed when decoding, and written back by aBytes in front of a Utf8ConBom file.
const QByteArray bomUtf8("\xEF\xBB\xBF");

// An empty array counts as ASCII.
bool esAscii(const QByteArray& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// "[name]" -> name; the last "]" closes it so a name may itself hold "]".
std::optional<QString> nombreDeSeccion(const QString& linea) {
    const QString t = linea.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype cierre = t.lastIndexOf(u']');
    if (cierre < 0) return std::nullopt;
    // Text after the last "]" is ignored. Example: "[ Red ]x" gives "Red". A line starting "[" but
    // holding no "]" is not a header.
    return t.mid(1, cierre - 1).trimmed();
}

// A line whose first non-blank character is ";" is a comment even when it holds "=".
bool esComentario(const QString& linea) { return linea.trimmed().startsWith(u';'); }

std::optional<QString> nombreDeClave(const QString& linea) {
    if (esComentario(linea)) return std::nullopt;
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c". "=x" gives an empty
    // key name.
    const qsizetype igual = linea.indexOf(u'=');
    if (igual < 0) return std::nullopt;
    return linea.left(igual).trimmed();
}

// Called only on lines nombreDeClave accepted, so an "=" is present. Example: k = "a b" gives a b,
// while a value opening with " and closing with ' keeps both quotes.
QString valorDeLinea(const QString& linea) {
    QString v = linea.mid(linea.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}

bool mismoNombre(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A UTF-8 decode is attempted only for text with non-ASCII bytes. Any invalid sequence sends the
// whole file to Windows-1252.
QString decodificar(const QByteArray& bytes, ArchivoIni::Codificacion& codificacion) {
    if (bytes.startsWith(bomUtf8)) {
        codificacion = ArchivoIni::Codificacion::Utf8ConBom;
        return QString::fromUtf8(bytes.mid(bomUtf8.size()));
    }
    if (!esAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString texto = utf8(bytes);
        if (!utf8.hasError()) {
            codificacion = ArchivoIni::Codificacion::Utf8;
            return texto;
        }
    }
    codificacion = ArchivoIni::Codificacion::Windows1252;
    QStringDecoder ansi("windows-1252");
    return ansi(bytes);
}

}  // namespace

// Each line keeps its own ending. Example: "a\r\nb" gives {"a","\r\n"} and {"b",""}. A text ending
// in "\n" adds no empty last line, and empty input gives no lines at all.
ArchivoIni ArchivoIni::desdeBytes(const QByteArray& bytes) {
    ArchivoIni ini;
    const QString texto = decodificar(bytes, ini.codificacion_);
    qsizetype desde = 0;
    while (desde < texto.size()) {
        const qsizetype salto = texto.indexOf(u'\n', desde);
        if (salto < 0) {
            ini.lineas_.push_back({texto.mid(desde), {}});
            break;
        }
        // The test against desde keeps an empty line's ending from reading the character before
        // the line. A "\r" not directly before "\n" stays in the text.
        const bool cr = salto > desde && texto[salto - 1] == u'\r';
        const qsizetype finTexto = cr ? salto - 1 : salto;
        ini.lineas_.push_back({texto.mid(desde, finTexto - desde), cr ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        desde = salto + 1;
    }
    return ini;
}

// When the Windows-1252 encoder reports an error, the text is written as UTF-8 without a BOM.
QByteArray ArchivoIni::aBytes() const {
    QString texto;
    for (const Linea& l : lineas_) texto += l.texto + l.fin;
    if (codificacion_ == Codificacion::Windows1252) {
        QStringEncoder ansi("windows-1252");
        const QByteArray bytes = ansi(texto);
        if (!ansi.hasError()) return bytes;
    }
    const QByteArray utf8 = texto.toUtf8();
    return codificacion_ == Codificacion::Utf8ConBom ? bomUtf8 + utf8 : utf8;
}

// Only the first matching section is searched, so a key found only in a later section of the same
// name is not seen.
std::optional<QString> ArchivoIni::valor(const QString& seccion, const QString& clave) const {
    const auto rango = buscarSeccion(seccion);
    if (!rango) return std::nullopt;
    const auto linea = buscarClave(*rango, clave);
    if (!linea) return std::nullopt;
    return valorDeLinea(lineas_[*linea].texto);
}

void ArchivoIni::asignar(const QString& seccion, const QString& clave, const QString& valor) {
    // The key is trimmed and the value is written as given, with no quotes added.
    const QString nueva = clave.trimmed() + u'=' + valor;
    const auto rango = buscarSeccion(seccion);
    if (!rango) {
        agregarSeccion(seccion, nueva);
        return;
    }
    if (const auto linea = buscarClave(*rango, clave)) {
        // The key keeps the spelling it had in the file.
        lineas_[*linea].texto = *nombreDeClave(lineas_[*linea].texto) + u'=' + valor;
        return;
    }
    // The new key goes after the section's last non-blank line, so the blank lines before the next
    // section stay below it. despues never drops below the line after the header, so the line
    // before it is at least the header.
    std::size_t despues = rango->fin;
    while (despues > rango->cabecera + 1 && lineas_[despues - 1].texto.trimmed().isEmpty()) --despues;
    // A line that ended the file without an ending gets one, so the new line does not join it.
    if (lineas_[despues - 1].fin.isEmpty()) lineas_[despues - 1].fin = finDeLinea();
    lineas_.insert(lineas_.begin() + static_cast<std::ptrdiff_t>(despues), Linea{nueva, finDeLinea()});
}

// A section runs until the next line nombreDeSeccion accepts, or to the end of the file. Lines
// before the first header belong to no section.
std::optional<ArchivoIni::Rango> ArchivoIni::buscarSeccion(const QString& seccion) const {
    for (std::size_t i = 0; i < lineas_.size(); ++i) {
        const auto nombre = nombreDeSeccion(lineas_[i].texto);
        if (!nombre || !mismoNombre(*nombre, seccion)) continue;
        std::size_t fin = i + 1;
        while (fin < lineas_.size() && !nombreDeSeccion(lineas_[fin].texto)) ++fin;
        return Rango{i, fin};
    }
    return std::nullopt;
}

std::optional<std::size_t> ArchivoIni::buscarClave(const Rango& rango, const QString& clave) const {
    // The header itself is skipped, and comment lines never match because nombreDeClave rejects
    // them.
    for (std::size_t i = rango.cabecera + 1; i < rango.fin; ++i) {
        const auto nombre = nombreDeClave(lineas_[i].texto);
        if (nombre && mismoNombre(*nombre, clave)) return i;
    }
    return std::nullopt;
}

void ArchivoIni::agregarSeccion(const QString& seccion, const QString& linea) {
    if (!lineas_.empty()) {
        if (lineas_.back().fin.isEmpty()) lineas_.back().fin = finDeLinea();
        // One blank line separates the new section from the text above, unless the last line is
        // already blank.
        if (!lineas_.back().texto.trimmed().isEmpty()) lineas_.push_back({{}, finDeLinea()});
    }
    lineas_.push_back({u'[' + seccion + u']', finDeLinea()});
    lineas_.push_back({linea, finDeLinea()});
}

// The file's own line ending; CR LF for a new file, as the suite's INI files have.
QString ArchivoIni::finDeLinea() const {
    // The first non-empty ending in file order counts, so a file with mixed endings follows its
    // earliest line.
    for (const Linea& l : lineas_) {
        if (!l.fin.isEmpty()) return l.fin;
    }
    return QStringLiteral("\r\n");
}

}  // namespace suitelib
