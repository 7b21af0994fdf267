// Fuzz target: the query-mask records and the column-width file. A record read from any bytes
// writes back to a record that reads the same; widths written for a key are read back as
// written, whatever else the file held.
//
// Input: the first 1,202 bytes are a mask record; the rest is a width file.
#include "lookup/ArchivoAnchos.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/MascaraValida.h"
#include "platform/base/ErrorEjecucion.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

bool igual(const lookup::MascaraConsulta& a, const lookup::MascaraConsulta& b) {
    return a.TituloMascara == b.TituloMascara && a.TablaMascara == b.TablaMascara &&
           a.CamposMascara == b.CamposMascara && a.WhereMascara == b.WhereMascara &&
           a.ReservadoMascara == b.ReservadoMascara;
}

const QTemporaryDir& carpeta() {
    static QTemporaryDir* d = new QTemporaryDir();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QByteArray todo(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    using lookup::ArchivoMascaras;

    const lookup::MascaraConsulta m = ArchivoMascaras::decodificar(todo.left(ArchivoMascaras::LargoRegistro));
    (void)lookup::mascaraValida(m);
    QByteArray registro;
    if (ArchivoMascaras::codificar(m, registro)) {
        if (registro.size() != ArchivoMascaras::LargoRegistro) std::abort();
        if (!igual(ArchivoMascaras::decodificar(registro), m)) std::abort();
    }

    const QString ruta = carpeta().filePath(QStringLiteral("CONSULTASLEN.ORX"));
    const QString auxiliar = carpeta().filePath(QStringLiteral("CONSULTASLEN.AUX"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(todo.mid(ArchivoMascaras::LargoRegistro));
    }
    // A key from the record's table field, as the dialog takes it from a statement.
    QString clave;
    for (QChar c : m.TablaMascara) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'"') clave += c;
    }
    try {
        (void)lookup::ArchivoAnchos::anchosGuardados(ruta, clave);
        const QList<int> anchos{static_cast<int>(largo), 1200, 0};
        lookup::ArchivoAnchos::grabar(ruta, auxiliar, clave, anchos);
        const QStringList leidos = lookup::ArchivoAnchos::anchosGuardados(ruta, clave);
        if (leidos.isEmpty() || leidos.last() != QStringLiteral("%1|1200|0|").arg(largo)) std::abort();
    } catch (const base::ErrorEjecucion&) {
        std::abort();  // a plain file in a writable folder
    }
    return 0;
}
