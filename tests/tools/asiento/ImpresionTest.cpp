// The printout of a subsidiary journal: pages with entry headers that never end a
// page, totals carried from page to page, and the PDF file written whole.
#include "accounting/ImpresionSubdiario.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using accounting::FilaSubdiario;

// Rows of entries numbered 1, 2, ...: each entry given as its number of rows; every
// row has 10 on the debit side and 1 on the credit side.
std::vector<FilaSubdiario> filas(std::initializer_list<int> asientos) {
    std::vector<FilaSubdiario> r;
    int numero = 0;
    for (int cantidad : asientos) {
        ++numero;
        for (int i = 0; i < cantidad; ++i) {
            FilaSubdiario f;
            f.periodo = 2026;
            f.mes = 7;
            f.numero = numero;
            f.importeD = 10;
            f.importeH = 1;
            r.push_back(f);
        }
    }
    return r;
}

// A page as text: "A1" an entry header (entry 1), "3" a row (index 3).
QString texto(const accounting::Pagina& p, const std::vector<FilaSubdiario>& f) {
    QStringList partes;
    for (const accounting::LineaImpresa& l : p.lineas) {
        partes << (l.esAsiento ? QStringLiteral("A%1").arg(f[l.fila].numero) : QString::number(l.fila));
    }
    return partes.join(u' ');
}

TEST(ImpresionSubdiario, PaginasYTransporte) {
    const auto f = filas({3, 2, 4});
    const auto paginas = accounting::paginar(f, 5);
    ASSERT_EQ(paginas.size(), 3u);
    // The second entry does not start on the last line of page 1; the third goes on
    // over the break under its header again.
    EXPECT_EQ(texto(paginas[0], f), QStringLiteral("A1 0 1 2"));
    EXPECT_EQ(texto(paginas[1], f), QStringLiteral("A2 3 4 A3 5"));
    EXPECT_EQ(texto(paginas[2], f), QStringLiteral("A3 6 7 8"));
    const double transportes[][4] = {{0, 0, 30, 3}, {30, 3, 60, 6}, {60, 6, 90, 9}};
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        EXPECT_EQ(paginas[i].transporteDebe, transportes[i][0]) << i;
        EXPECT_EQ(paginas[i].transporteHaber, transportes[i][1]) << i;
        EXPECT_EQ(paginas[i].acumuladoDebe, transportes[i][2]) << i;
        EXPECT_EQ(paginas[i].acumuladoHaber, transportes[i][3]) << i;
    }
}

TEST(ImpresionSubdiario, SinFilasUnaHojaVacia) {
    const auto paginas = accounting::paginar({}, 30);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].lineas.empty());
    EXPECT_EQ(paginas[0].acumuladoDebe, 0);
}

TEST(ImpresionSubdiario, EscribeElPdf) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("subdiario.pdf"));
    {
        QFile viejo(archivo);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    accounting::EncabezadoSubdiario enc{QStringLiteral("EMPRESA DEMO S.A."), QStringLiteral("30-71234567-8"),
                                     QStringLiteral("CO"), QStringLiteral("01/07/2026"), QStringLiteral("31/07/2026")};
    QString error;
    int paginas = 0;
    // Long enough for three pages.
    ASSERT_TRUE(accounting::imprimirSubdiario(enc, filas({40, 20, 30}), archivo, &error, &paginas))
        << error.toStdString();
    EXPECT_EQ(paginas, 3);
    QFile pdf(archivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray contenido = pdf.readAll();
    EXPECT_TRUE(contenido.startsWith("%PDF-"));
    EXPECT_EQ(contenido.count("/Type /Page\n") + contenido.count("/Type /Page\r") + contenido.count("/Type /Page "),
              3);

    EXPECT_FALSE(accounting::imprimirSubdiario(enc, filas({1}), dir.path(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo escribir"))) << error.toStdString();
}

}  // namespace
