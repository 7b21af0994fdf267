// The query-mask file: exact record layout, Windows-1252 text, cleaning and lookup by table.
#include "lookup/ArchivoMascaras.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lookup::ArchivoMascaras;
using lookup::MascaraConsulta;

namespace {

// One raw record: each field placed at its offset, the rest of the field as given.
QByteArray registro(const QByteArray& titulo, const QByteArray& tabla, const QByteArray& campos,
                    const QByteArray& where, char relleno) {
    // The record is filled with the filler byte, then each text overwrites the start of its field
    // at offsets 0, 100, 200 and 700. The bytes from 1200 onward keep the filler, and a text
    // longer than its field would spill into the next one.
    QByteArray r(ArchivoMascaras::LargoRegistro, relleno);
    r.replace(0, titulo.size(), titulo);
    r.replace(100, tabla.size(), tabla);
    r.replace(200, campos.size(), campos);
    r.replace(700, where.size(), where);
    return r;
}

// Each test gets a fresh temporary directory, which is removed with the fixture.
class ArchivoDeMascaras : public ::testing::Test {
protected:
    QString ruta() const { return dir_.filePath(QStringLiteral("consultas.orx")); }
    void escribirCrudo(const QByteArray& contenido) const {
        QFile f(ruta());
        // ASSERT in a void helper returns only from the helper; the test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QByteArray leerCrudo() const {
        QFile f(ruta());
        // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir_;
};

TEST_F(ArchivoDeMascaras, WritesFixedRecordsInWindows1252PaddedWithBlanks) {
    MascaraConsulta m;
    m.TituloMascara = QStringLiteral("Cuentas contables");
    m.TablaMascara = QStringLiteral("MA_CUENTAS");
    m.CamposMascara = QStringLiteral("Codigo|Descripción");
    m.WhereMascara = QStringLiteral("Nivel = 2");
    QString error;
    // With false as the third argument, the file is created or overwritten rather than appended
    // to.
    ASSERT_TRUE(ArchivoMascaras::escribir(ruta(), {m, m}, false, &error)) << error.toStdString();

    const QByteArray bytes = leerCrudo();
    // Each record is 100 + 100 + 500 + 500 = 1200 bytes of fields plus two trailing blanks, 1202
    // in all.
    ASSERT_EQ(bytes.size(), 2 * 1202);
    EXPECT_EQ(bytes.mid(0, 100), QByteArray("Cuentas contables").leftJustified(100, ' '));
    EXPECT_EQ(bytes.mid(100, 100), QByteArray("MA_CUENTAS").leftJustified(100, ' '));
    // The accented letter must be written as the single Windows-1252 byte, not as UTF-8.
    EXPECT_EQ(bytes.mid(200, 500), QByteArray("Codigo|Descripci\xf3n").leftJustified(500, ' '));
    EXPECT_EQ(bytes.mid(700, 500), QByteArray("Nivel = 2").leftJustified(500, ' '));
    EXPECT_EQ(bytes.mid(1200, 2), QByteArray("  "));
    // The second record is byte for byte the same as the first.
    EXPECT_EQ(bytes.mid(1202, 1202), bytes.left(1202));

    // Appending keeps what is there.
    ASSERT_TRUE(ArchivoMascaras::escribir(ruta(), {m}, true, &error));
    // The appended record follows the two already in the file.
    EXPECT_EQ(leerCrudo().size(), 3 * 1202);
}

TEST_F(ArchivoDeMascaras, RefusesTextsThatDoNotFitTheRecordAndWritesNothing) {
    MascaraConsulta largo;
    // 101 characters is one more than the 100-byte table field holds.
    largo.TablaMascara = QString(101, QLatin1Char('T'));
    MascaraConsulta fueraDeCodigo;
    // This character has no Windows-1252 byte.
    fueraDeCodigo.TablaMascara = QStringLiteral("TABLA_\u4e2d");
    MascaraConsulta bueno;
    bueno.TablaMascara = QStringLiteral("MA_CUENTAS");
    for (const MascaraConsulta& malo : {largo, fueraDeCodigo}) {
        QString error;
        // The good mask comes first, so a file that is still missing afterwards shows the whole
        // list is checked before anything is written.
        EXPECT_FALSE(ArchivoMascaras::escribir(ruta(), {bueno, malo}, false, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(ruta()));
    }
}

TEST_F(ArchivoDeMascaras, ReadsWindows1252TextWithoutCharacters0And255AndTrimmed) {
    // The first record is padded with NUL bytes and carries Windows-1252 accented bytes.
    QByteArray contenido = registro("T\xedtulo", "VT_CLIENTES", "Codigo|Raz\xf3nSocial", "", '\0');
    // The second record is padded with blanks and holds 0xFF bytes inside and around its texts;
    // reading must remove them and trim.
    contenido += registro("  Cuentas\xff ", "  ma_cuentas\xff\xff  ", "  C\xf3" "digo|Descripci\xf3n  ",
                          "Nivel\xff = 2  ", ' ');
    escribirCrudo(contenido);

    // The lookup key is trimmed and compared without case, so it matches the stored lower-case
    // name, which comes back as stored.
    const auto m = ArchivoMascaras::buscar(ruta(), QStringLiteral("  MA_CUENTAS "));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->TituloMascara, QStringLiteral("Cuentas"));
    // A 0xFF byte inside the text is removed: "Nivel\xff = 2" reads as "Nivel = 2".
    EXPECT_EQ(m->TablaMascara, QStringLiteral("ma_cuentas"));
    EXPECT_EQ(m->CamposMascara, QStringLiteral("Código|Descripción"));
    EXPECT_EQ(m->WhereMascara, QStringLiteral("Nivel = 2"));

    const auto primero = ArchivoMascaras::buscar(ruta(), QStringLiteral("VT_CLIENTES"));
    ASSERT_TRUE(primero.has_value());
    EXPECT_EQ(primero->TituloMascara, QStringLiteral("Título"));
    EXPECT_EQ(primero->CamposMascara, QStringLiteral("Codigo|RazónSocial"));
    // A where field of NUL bytes only reads as an empty string.
    EXPECT_EQ(primero->WhereMascara, QString());

    EXPECT_FALSE(ArchivoMascaras::buscar(ruta(), QStringLiteral("MA_BIENES")).has_value());
    // A missing file gives no value rather than an error.
    EXPECT_FALSE(ArchivoMascaras::buscar(dir_.filePath(QStringLiteral("no.orx")), QStringLiteral("MA_CUENTAS")));
}

TEST_F(ArchivoDeMascaras, TheFirstMatchingRecordCountsAndAShortLastRecordIsStillRead) {
    // Two records name the same table; only the first must be used.
    QByteArray contenido = registro("", "MA_CUENTAS", "Codigo|Descripcion", "", ' ');
    contenido += registro("", "MA_CUENTAS", "Otra|Lista", "", ' ');
    // The last record is cut to 300 bytes, which keeps the title, the table and the first 100
    // bytes of the fields field.
    contenido += registro("", "V_TA_CAJAS", "IdCaja|Descripcion", "", ' ').left(300);
    escribirCrudo(contenido);

    EXPECT_EQ(ArchivoMascaras::buscar(ruta(), QStringLiteral("MA_CUENTAS"))->CamposMascara,
              QStringLiteral("Codigo|Descripcion"));
    const auto corto = ArchivoMascaras::buscar(ruta(), QStringLiteral("V_TA_CAJAS"));
    ASSERT_TRUE(corto.has_value());
    EXPECT_EQ(corto->CamposMascara, QStringLiteral("IdCaja|Descripcion"));
    // leer counts the short record as well.
    EXPECT_EQ(ArchivoMascaras::leer(ruta()).size(), 3);
}

}  // namespace
