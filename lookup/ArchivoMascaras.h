// The query-mask file "consultas.orx": fixed 1,202-byte Windows-1252 records.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace lookup {

// One stored query definition, its texts already cleaned as the lookup reads them.
struct MascaraConsulta {
    QString TituloMascara;
    QString TablaMascara;
    QString CamposMascara;  // columns separated by "|" (or ",")
    QString WhereMascara;   // row condition without the word WHERE
    QString ReservadoMascara;
};

class ArchivoMascaras {
public:
    // Field offsets and lengths of a record, in bytes.
    static constexpr int LargoRegistro = 1202;
    static constexpr int LargoTitulo = 100;
    static constexpr int LargoTabla = 100;
    static constexpr int LargoCampos = 500;
    static constexpr int LargoWhere = 500;
    static constexpr int LargoReservado = 2;

    // The first record whose table equals `tabla` (trimmed, letter case ignored).
    // Nothing when there is none or the file cannot be read.
    static std::optional<MascaraConsulta> buscar(const QString& ruta, const QString& tabla);

    // Every record in file order. A short last record is read as if padded with zeros.
    static QList<MascaraConsulta> leer(const QString& ruta);

    // One record as stored: each field in Windows-1252, padded with blanks to its
    // length. A text longer than its field is refused (false, with the reason).
    static bool codificar(const MascaraConsulta& mascara, QByteArray& registro, QString* error = nullptr);

    // Writes the records (appending to the file, or replacing it). All or nothing: on a
    // failed write the file keeps exactly what it had.
    static bool escribir(const QString& ruta, const QList<MascaraConsulta>& mascaras, bool agregar,
                         QString* error = nullptr);

    // One record decoded: Windows-1252, characters 0 and 255 removed, trimmed.
    static MascaraConsulta decodificar(const QByteArray& registro);
};

}  // namespace lookup
