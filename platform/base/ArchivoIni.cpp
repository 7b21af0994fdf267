// ArchivoIni: the text of a profile file, edited line by line.
#include "platform/base/ArchivoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <array>

namespace base {

namespace {

const QByteArray bomUtf8("\xEF\xBB\xBF");
const QByteArray bomUtf16LE("\xFF\xFE");
const QByteArray bomUtf16BE("\xFE\xFF");

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes stand for the control
// characters of the same number, as Windows reads them.
constexpr std::array<char16_t, 32> tabla1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString desde1252(QByteArrayView bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* p = texto.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *p++ = QChar(b >= 0x80 && b < 0xA0 ? tabla1252[b - 0x80] : char16_t(b));
    }
    return texto;
}

char a1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < tabla1252.size(); ++i) {
        if (tabla1252[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// One "?" for every character the code page cannot hold, a surrogate pair included.
QByteArray en1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(a1252(c.unicode()));
    }
    return bytes;
}

QString desdeUtf16(const QByteArray& bytes, bool bigEndian) {
    QString texto(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char* p = bytes.data() + 2 * i;
        texto[i] = QChar(bigEndian ? qFromBigEndian<char16_t>(p) : qFromLittleEndian<char16_t>(p));
    }
    return texto;
}

QByteArray enUtf16(const QString& texto, bool bigEndian) {
    QByteArray bytes(texto.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char* p = bytes.data() + 2 * i;
        if (bigEndian) qToBigEndian<char16_t>(texto[i].unicode(), p);
        else qToLittleEndian<char16_t>(texto[i].unicode(), p);
    }
    return bytes;
}

bool esAscii(QByteArrayView bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Valid UTF-8 that writes back to the same bytes.
std::optional<QString> comoUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8(bytes);
    if (utf8.hasError() || texto.toUtf8() != bytes) return std::nullopt;
    return texto;
}

QString decodificar(const QByteArray& bytes, ArchivoIni::Codificacion& codificacion, QByteArray& suelto) {
    using C = ArchivoIni::Codificacion;
    const bool le = bytes.startsWith(bomUtf16LE);
    if (le || bytes.startsWith(bomUtf16BE)) {
        codificacion = le ? C::Utf16LE : C::Utf16BE;
        const QByteArray resto = bytes.mid(2);
        if (resto.size() % 2 != 0) suelto = resto.right(1);
        return desdeUtf16(resto, !le);
    }
    if (bytes.startsWith(bomUtf8)) {
        if (auto texto = comoUtf8(bytes.mid(bomUtf8.size()))) {
            codificacion = C::Utf8ConBom;
            return *texto;
        }
    } else if (!esAscii(bytes)) {
        if (auto texto = comoUtf8(bytes)) {
            codificacion = C::Utf8;
            return *texto;
        }
    }
    codificacion = C::Windows1252;
    return desde1252(bytes);
}

// The blanks the profile syntax trims around names and values: the C locale's white space
// and the end-of-file mark (Ctrl-Z) of old editors. A no-break space or another Unicode
// blank is text, as it is to the Windows programs.
bool esBlanco(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0x1A;
}

QString recortar(const QString& texto) {
    qsizetype desde = 0, hasta = texto.size();
    while (desde < hasta && esBlanco(texto[desde])) ++desde;
    while (hasta > desde && esBlanco(texto[hasta - 1])) --hasta;
    return texto.mid(desde, hasta - desde);
}

QString sinBlancosAlPrincipio(const QString& texto) {
    qsizetype desde = 0;
    while (desde < texto.size() && esBlanco(texto[desde])) ++desde;
    return texto.mid(desde);
}

// The name of a "[name]" line: up to the first "]", or to the end of the line when there
// is none, trimmed.
std::optional<QString> nombreDeSeccion(const QString& linea) {
    const QString t = recortar(linea);
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype cierre = t.indexOf(u']', 1);
    return recortar(cierre < 0 ? t.mid(1) : t.mid(1, cierre - 1));
}

bool esComentario(const QString& linea) { return recortar(linea).startsWith(u';'); }

std::optional<QString> nombreDeClave(const QString& linea) {
    if (esComentario(linea)) return std::nullopt;
    const qsizetype igual = linea.indexOf(u'=');
    if (igual < 0) return std::nullopt;
    return recortar(linea.left(igual));
}

QString valorDeLinea(const QString& linea) {
    QString v = recortar(linea.mid(linea.indexOf(u'=') + 1));
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}

bool mismoNombre(const QString& a, const QString& b) {
    return recortar(a).compare(recortar(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

ArchivoIni ArchivoIni::desdeBytes(const QByteArray& bytes) {
    ArchivoIni ini;
    const QString texto = decodificar(bytes, ini.codificacion_, ini.byteSuelto_);
    // A line ends at CR LF, at LF or at a CR standing alone.
    qsizetype desde = 0;
    while (desde < texto.size()) {
        qsizetype salto = desde;
        while (salto < texto.size() && texto[salto] != u'\n' && texto[salto] != u'\r') ++salto;
        if (salto == texto.size()) {
            ini.lineas_.push_back({texto.mid(desde), {}});
            break;
        }
        const bool crlf = texto[salto] == u'\r' && salto + 1 < texto.size() && texto[salto + 1] == u'\n';
        const qsizetype largoFin = crlf ? 2 : 1;
        ini.lineas_.push_back({texto.mid(desde, salto - desde), texto.mid(salto, largoFin)});
        desde = salto + largoFin;
    }
    return ini;
}

bool ArchivoIni::leer(const QString& ruta, ArchivoIni& ini, QString* error) {
    QFile archivo(ruta);
    if (!archivo.exists()) {
        ini = ArchivoIni();
        return true;
    }
    QByteArray bytes;
    if (archivo.open(QIODevice::ReadOnly)) bytes = archivo.readAll();
    if (!archivo.isOpen() || archivo.error() != QFileDevice::NoError) {
        if (error) *error = archivo.errorString();
        return false;
    }
    ini = desdeBytes(bytes);
    return true;
}

QString ArchivoIni::rutaSinMayusculas(const QString& ruta) {
    if (QFileInfo::exists(ruta)) return ruta;
    const QFileInfo info(ruta);
    const QDir carpeta = info.dir();
    for (const QString& nombre : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0) return carpeta.filePath(nombre);
    }
    return ruta;
}

QByteArray ArchivoIni::aBytes() const {
    QString texto;
    for (const Linea& l : lineas_) texto += l.texto + l.fin;
    switch (codificacion_) {
    case Codificacion::Windows1252: return en1252(texto);
    case Codificacion::Utf8: return texto.toUtf8();
    case Codificacion::Utf8ConBom: return bomUtf8 + texto.toUtf8();
    case Codificacion::Utf16LE: return bomUtf16LE + enUtf16(texto, false) + byteSuelto_;
    case Codificacion::Utf16BE: return bomUtf16BE + enUtf16(texto, true) + byteSuelto_;
    }
    return {};
}

std::optional<QString> ArchivoIni::valor(const QString& seccion, const QString& clave) const {
    const auto rango = buscarSeccion(seccion);
    if (!rango) return std::nullopt;
    const auto linea = buscarClave(*rango, clave);
    if (!linea) return std::nullopt;
    return valorDeLinea(lineas_[*linea].texto);
}

void ArchivoIni::asignar(const QString& seccion, const QString& clave, const QString& valor) {
    // The value loses its leading blanks, as the Windows programs write it; trailing ones
    // stay in the file, though reading trims them.
    const QString escrito = sinBlancosAlPrincipio(valor);
    const QString nueva = recortar(clave) + u'=' + escrito;
    const auto rango = buscarSeccion(seccion);
    if (!rango) {
        agregarSeccion(seccion, nueva);
        return;
    }
    if (const auto linea = buscarClave(*rango, clave)) {
        // The key keeps the spelling it had in the file.
        lineas_[*linea].texto = *nombreDeClave(lineas_[*linea].texto) + u'=' + escrito;
        terminarLinea(*linea);
        return;
    }
    std::size_t despues = rango->fin;
    while (despues > rango->cabecera + 1 && recortar(lineas_[despues - 1].texto).isEmpty()) --despues;
    terminarLinea(despues - 1);
    lineas_.insert(lineas_.begin() + static_cast<std::ptrdiff_t>(despues), Linea{nueva, finDeLinea()});
}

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
    for (std::size_t i = rango.cabecera + 1; i < rango.fin; ++i) {
        const auto nombre = nombreDeClave(lineas_[i].texto);
        if (nombre && mismoNombre(*nombre, clave)) return i;
    }
    return std::nullopt;
}

// Appended straight after the last line, with no blank line before it.
void ArchivoIni::agregarSeccion(const QString& seccion, const QString& linea) {
    if (!lineas_.empty()) terminarLinea(lineas_.size() - 1);
    lineas_.push_back({u'[' + recortar(seccion) + u']', finDeLinea()});
    lineas_.push_back({linea, finDeLinea()});
}

// A line that was the last of a file without a final line break gets one.
void ArchivoIni::terminarLinea(std::size_t indice) {
    if (lineas_[indice].fin.isEmpty()) lineas_[indice].fin = finDeLinea();
}

// The file's own line ending; CR LF for a new file, as the suite's INI files have.
QString ArchivoIni::finDeLinea() const {
    for (const Linea& l : lineas_) {
        if (!l.fin.isEmpty()) return l.fin;
    }
    return QStringLiteral("\r\n");
}

}  // namespace base
