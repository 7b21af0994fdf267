// Reading and writing the query-mask file "consultas.orx".
#include "lookup/ArchivoMascaras.h"

#include "suitelib/ArchivoSeguro.h"
#include "suitelib/ClsUtil.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace lookup {

namespace {

// Records are fixed byte fields. A single-byte codec keeps the bytes a text takes equal to its
// number of characters, which is what campoCodificado measures against.
constexpr const char* CodigoAnsi = "Windows-1252";

// This takes largo bytes from desde and decodes them. It removes U+0000 and U+00FF (the characters
// of bytes 0 and 0xFF) and trims, so the zero padding from decodificar and the blank padding from
// codificar both drop out.
QString campoLimpio(const QByteArray& registro, int desde, int largo) {
    QStringDecoder decodificador(CodigoAnsi);
    const QString texto = decodificador(registro.mid(desde, largo));
    return suitelib::ClsUtil::compartido()
        .QuitarCaracteres(texto, QString(QChar(0)), QString(QChar(0xFF)))
        .trimmed();
}

// This appends texto encoded and padded with blanks to exactly largo bytes. For example, "ART" in
// the 100-byte table field becomes 3 bytes and 97 spaces. It fails with a message naming the
// field.
bool campoCodificado(const QString& texto, int largo, const char* nombre, QByteArray& destino,
                     QString* error) {
    QStringEncoder codificador(CodigoAnsi);
    QByteArray bytes = codificador(texto);
    // The codec is checked before the length, so a text with an unencodable character is reported
    // as such even when it is also too long.
    if (codificador.hasError()) {
        if (error) *error = QStringLiteral("%1: texto con caracteres fuera de Windows-1252").arg(nombre);
        return false;
    }
    if (bytes.size() > largo) {
        if (error) *error = QStringLiteral("%1: más de %2 caracteres").arg(nombre).arg(largo);
        return false;
    }
    // The field is appended to destino only after both checks pass, so a refused field adds no
    // bytes.
    bytes.append(QByteArray(largo - bytes.size(), ' '));
    destino.append(bytes);
    return true;
}

}  // namespace

// Longer input is cut to one record and shorter input is padded with zeros. The fields then lie at
// bytes 0–99 (title), 100–199 (table), 200–699 (columns), 700–1199 (condition) and 1200–1201
// (reserved).
MascaraConsulta ArchivoMascaras::decodificar(const QByteArray& registro) {
    QByteArray completo = registro.left(LargoRegistro);
    if (completo.size() < LargoRegistro) completo.append(QByteArray(LargoRegistro - completo.size(), '\0'));
    MascaraConsulta m;
    int desde = 0;
    m.TituloMascara = campoLimpio(completo, desde, LargoTitulo);
    desde += LargoTitulo;
    m.TablaMascara = campoLimpio(completo, desde, LargoTabla);
    desde += LargoTabla;
    m.CamposMascara = campoLimpio(completo, desde, LargoCampos);
    desde += LargoCampos;
    m.WhereMascara = campoLimpio(completo, desde, LargoWhere);
    desde += LargoWhere;
    m.ReservadoMascara = campoLimpio(completo, desde, LargoReservado);
    return m;
}

// A file that cannot be opened and a file with no matching record both give nullopt, so the caller
// cannot tell them apart.
std::optional<MascaraConsulta> ArchivoMascaras::buscar(const QString& ruta, const QString& tabla) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString buscada = tabla.trimmed();
    while (!archivo.atEnd()) {
        // The last read may return fewer than 1,202 bytes, and decodificar pads it with zeros.
        const QByteArray registro = archivo.read(LargoRegistro);
        // An empty read ends the loop even if atEnd still reports more data, so a failing device
        // cannot loop forever.
        if (registro.isEmpty()) break;
        MascaraConsulta m = decodificar(registro);
        if (m.TablaMascara.compare(buscada, Qt::CaseInsensitive) == 0) return m;
    }
    return std::nullopt;
}

// Each record is decoded with the same rules as buscar, without filtering. A file that cannot be
// opened gives an empty list.
QList<MascaraConsulta> ArchivoMascaras::leer(const QString& ruta) {
    QList<MascaraConsulta> todas;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return todas;
    while (!archivo.atEnd()) {
        const QByteArray registro = archivo.read(LargoRegistro);
        if (registro.isEmpty()) break;
        todas.append(decodificar(registro));
    }
    return todas;
}

// The record is built in a local buffer and assigned only after all five fields encode. A refused
// mascara leaves the caller's registro as it was.
bool ArchivoMascaras::codificar(const MascaraConsulta& m, QByteArray& registro, QString* error) {
    QByteArray r;
    r.reserve(LargoRegistro);
    if (!campoCodificado(m.TituloMascara, LargoTitulo, "TituloMascara", r, error)) return false;
    if (!campoCodificado(m.TablaMascara, LargoTabla, "TablaMascara", r, error)) return false;
    if (!campoCodificado(m.CamposMascara, LargoCampos, "CamposMascara", r, error)) return false;
    if (!campoCodificado(m.WhereMascara, LargoWhere, "WhereMascara", r, error)) return false;
    if (!campoCodificado(m.ReservadoMascara, LargoReservado, "ReservadoMascara", r, error)) return false;
    registro = r;
    return true;
}

// All records are encoded before the file is touched. One bad record returns false with the error
// from codificar, and nothing is written.
bool ArchivoMascaras::escribir(const QString& ruta, const QList<MascaraConsulta>& mascaras, bool agregar,
                               QString* error) {
    QByteArray contenido;
    for (const MascaraConsulta& m : mascaras) {
        QByteArray registro;
        if (!codificar(m, registro, error)) return false;
        contenido.append(registro);
    }
    // The whole batch goes in a single call, either appending or replacing.
    return agregar ? suitelib::anexarArchivo(ruta, contenido, error)
                   : suitelib::reemplazarArchivo(ruta, contenido, error);
}

}  // namespace lookup
