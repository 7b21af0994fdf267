// Texts compare as SQL Server's Spanish case-insensitive collations do; the file stays
// readable by a plain SQLite client.
#include "BaseDePrueba.h"

#include "platform/ado/sqlite/FuncionesSqlite.h"

#include <gtest/gtest.h>

using prueba::BaseDePrueba;
using prueba::consultar;

namespace {

// Built by the plain client, so the index is in the built-in collation's order.
const char* const kNombres =
    "CREATE TABLE Nombres (ID integer PRIMARY KEY AUTOINCREMENT, Nombre varchar(30) COLLATE NOCASE);"
    "CREATE INDEX IX_Nombres ON Nombres (Nombre);"
    "INSERT INTO Nombres (Nombre) VALUES ('ÑANDÚ'), ('ñandú'), ('Nube'), ('oso'), ('Ávila'), ('avila'),"
    " ('Árbol'), ('zorro'), ('ÉXITO  ');";

// INDEXED BY makes SQLite refuse the statement rather than scan the table, so the count is what
// IX_Nombres itself finds; with the seed rows it is "2" (ÑANDÚ and ñandú).
QStringList nandusPorElIndice(ado::Connection& cn) {
    return consultar(cn, QStringLiteral("SELECT COUNT(*) FROM Nombres INDEXED BY IX_Nombres WHERE Nombre = 'ÑANDÚ'"));
}

// Each test starts from a fresh database seeded by the plain client and only then opened by us, so
// the index always begins in the plain client's order.
class TextoSinMayusculas : public ::testing::Test {
protected:
    BaseDePrueba base;
    ado::Connection cn;

    void SetUp() override {
        base.sqlCrudo(kNombres);
        cn = base.abrir();
    }
};

// Expected IDs traced from the seed: ÑANDÚ and ñandú (1, 2) differ only in case, while Ávila (5)
// and avila (6) differ by an accent, so = and <> keep them apart but LIKE '%vila' takes both; in
// the range case the Ñandú rows fall outside a–n and NOT LIKE drops the Á rows, leaving Nube and
// avila.
TEST_F(TextoSinMayusculas, IgualdadYDistintoConEñesYAcentos) {
    const struct {
        const char* condicion;
        QStringList ids;
    } casos[] = {
        {"Nombre = 'ñandú'", {"1", "2"}},
        {"Nombre = 'Ñandu'", {}},                 // accents still count
        {"Nombre = 'éxito'", {"9"}},              // trailing blanks ignored
        {"LTRIM(RTRIM(Nombre)) = 'ávila'", {"5"}},
        {"Nombre <> 'ÁVILA' AND Nombre LIKE '%vila'", {"6"}},
        {"Nombre LIKE 'ñ%'", {"1", "2"}},
        {"Nombre LIKE '[a-n]%' AND Nombre NOT LIKE 'Á%'", {"3", "6"}},
        {"Nombre LIKE '_so'", {"4"}},
        {"Nombre > 'N' AND Nombre < 'O'", {"1", "2", "3"}},
    };
    for (const auto& c : casos) {
        // Each condition is spliced into the WHERE clause and the rows are ordered by ID, so the
        // lists compare in a fixed order.
        EXPECT_EQ(consultar(cn, QStringLiteral("SELECT ID FROM Nombres WHERE %1 ORDER BY ID").arg(QString::fromUtf8(c.condicion))),
                  c.ids)
            << c.condicion;
    }
}

TEST_F(TextoSinMayusculas, OrdenDistinctMaxYMinComoEnCastellano) {
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT DISTINCT Nombre FROM Nombres ORDER BY Nombre")).size(), 8);  // Ávila and avila differ
    // ñ sorts after every n word and before o, and Árbol precedes avila because r precedes v.
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT Nombre FROM Nombres WHERE ID IN (3, 1, 4, 7, 6) ORDER BY Nombre, ID")),
              (QStringList{"Árbol", "avila", "Nube", "ÑANDÚ", "oso"}));
    // Leaving out zorro (8) makes oso the maximum; the two values come back as one row joined by
    // '|'.
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT MAX(Nombre), MIN(Nombre) FROM Nombres WHERE ID <> 8")),
              QStringList{"oso|Árbol"});
    // Only the Ñandú pair forms a group of more than one row.
    EXPECT_EQ(consultar(cn, QStringLiteral("SELECT COUNT(*) FROM Nombres GROUP BY Nombre HAVING COUNT(*) > 1 ORDER BY 1")),
              QStringList{"2"});
}

// Under SQLite's built-in NOCASE, which folds only ASCII letters, ÑANDÚ and ñandú are different
// keys, so finding both through the index shows the index agrees with our comparison.
TEST_F(TextoSinMayusculas, ElIndiceEncuentraLoQueLaColacionDice) {
    // The index was built by the plain client; lookups through it must agree with ours.
    EXPECT_EQ(nandusPorElIndice(cn), QStringList{"2"});
}

// The rebuild on open may be skipped only while nobody but us wrote to the file:
// every write of the plain client, before, during or after our session, is seen.
TEST(OrdenDeIndices, ElIndiceSigueDeAcuerdoTrasEscribirOtroCliente) {
    // One more ñandú: a correct index finds three rows when the plain client wrote it, and two
    // otherwise.
    const char* const nandu = "INSERT INTO Nombres (Nombre) VALUES ('ñandú')";
    // antes runs through the plain client before our first open, durante while our connection is
    // open, despues after it is closed; nandus is the expected count.
    const struct {
        const char* antes;
        const char* durante;
        const char* despues;
        const char* nandus;
    } casos[] = {
        {"", "", nandu, "3"},
        {"", nandu, "", "3"},
        {"", "", "VACUUM", "2"},
        {"", "", "REINDEX NOCASE", "2"},
        {"PRAGMA journal_mode = WAL", "", nandu, "3"},  // WAL does not keep the change counter
    };
    for (const auto& c : casos) {
        BaseDePrueba base;
        base.sqlCrudo(kNombres);
        base.sqlCrudo(c.antes);
        {
            ado::Connection cn = base.abrir();
            // Every case holds a write of our own (Yacaré, which never matches), so our writes
            // have to be told apart from the plain client's.
            cn.Execute(QStringLiteral("INSERT INTO Nombres (Nombre) VALUES ('Yacaré')"));
            base.sqlCrudo(c.durante);
            cn.Close();
        }
        base.sqlCrudo(c.despues);
        // VACUUM and REINDEX NOCASE rebuild the index in the built-in order, yet after this reopen
        // the count must still be 2.
        ado::Connection cn = base.abrir();
        EXPECT_EQ(nandusPorElIndice(cn), QStringList{c.nandus}) << c.antes << " / " << c.durante << " / " << c.despues;
    }
}

TEST_F(TextoSinMayusculas, ElClienteComunSigueLeyendoElArchivo) {
    cn.Execute(QStringLiteral("INSERT INTO Nombres (Nombre) VALUES ('Ñoño')"));
    // Closed first, so the plain client reads a file that holds our write and has no session of
    // ours open.
    cn.Close();
    EXPECT_EQ(base.filasCrudas("SELECT Nombre FROM Nombres WHERE ID = 10"), QStringList{"Ñoño"});
    // The plain client's own NOCASE folds ASCII, so NUBE finds Nube without any of our functions.
    EXPECT_EQ(base.filasCrudas("SELECT COUNT(*) FROM Nombres WHERE Nombre = 'NUBE'"), QStringList{"1"});
}

// Over 15 texts, checks antisymmetry for every ordered pair and transitivity of less-or-equal for
// all 3,375 triples, which sorting and indexing rely on.
TEST(Colacion, EsUnOrdenTotalCoherente) {
    const QStringList textos{"a", "A", "á", "Á", "b", "n", "ñ", "Ñ", "o", "ab", "a ", "", "z", "ü", "u"};
    for (const QString& x : textos) {
        for (const QString& y : textos) {
            const int xy = ado::compararSinMayusculas(x, y);
            EXPECT_EQ(xy < 0, ado::compararSinMayusculas(y, x) > 0) << x.toStdString() << " " << y.toStdString();
            for (const QString& z : textos) {
                if (xy <= 0 && ado::compararSinMayusculas(y, z) <= 0) {
                    EXPECT_LE(ado::compararSinMayusculas(x, z), 0);
                }
            }
        }
    }
}

// '!' escapes: a!%c matches the literal a%c but not abc, _ stands for exactly one character (abc
// fails a_), and bracket ranges ignore case (B is in [a-c]).
TEST(Like, PatronesDeSqlServer) {
    const struct {
        const char* texto;
        const char* patron;
        bool coincide;
    } casos[] = {
        {"Ñandú", "ñAN%", true},   {"abc", "a_c", true},    {"abc", "a_", false},   {"a%c", "a!%c", true},
        {"abc", "a!%c", false},    {"b", "[a-c]", true},    {"d", "[^a-c]", true},  {"B", "[a-c]", true},
        {"", "%", true},           {"abc", "%b%", true},    {"abc", "%d%", false},  {"aXbXc", "a%b%c", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ado::coincideLike(QString::fromUtf8(c.texto), QString::fromUtf8(c.patron), QChar(u'!')), c.coincide)
            << c.texto << " LIKE " << c.patron;
    }
}

}  // namespace

// The collation's table of Latin letters must give what the general comparison gives.
TEST(Colacion, LaTablaLatinaDiceLoMismoQueLaComparacionGeneral) {
    QStringList textos{"", "a", "A", "a ", "ab", "Ab", "á", "Á", "ä", "b", "n", "ñ", "Ñ", "o", "ü", "U", "ß", "ss",
                       "ÿ", "Ÿ", "ı", "İ", "ſ", "ő", "Ő", "œ", "Œ", "ł", "Ł", "µ", "Ω", "é€", "e€", "ç", "Ç", "đ"};
    // Every seventh code point from U+00C0 below U+0180, 28 in all, each followed by x.
    for (int c = 0xC0; c < 0x180; c += 7) textos << QString(QChar(c)) + u'x';
    const QStringList copia = textos;
    for (const QString& a : copia)
        for (const QString& b : copia) textos << a + b;
    auto signo = [](int v) { return (v > 0) - (v < 0); };
    for (const QString& x : textos) {
        const QByteArray ux = x.toUtf8();
        for (const QString& y : copia) {
            const QByteArray uy = y.toUtf8();
            ASSERT_EQ(signo(ado::compararUtf8SinMayusculas(ux.constData(), static_cast<int>(ux.size()), uy.constData(),
                                                           static_cast<int>(uy.size()))),
                      signo(ado::compararSinMayusculas(x, y)))
                << x.toStdString() << " / " << y.toStdString();
        }
    }
}

// LIKE run by the engine, where the pattern is cut once per statement and the text folded
// without building a string, answers as the general comparison: constant patterns over
// many rows, a different pattern on every row, accents, letters past Latin, bad bytes.
TEST(Colacion, ElLikeDelMotorDiceLoMismoQueElGeneral) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(ado::registrarFunciones(db), SQLITE_OK);
    const QStringList textos{"", "Crédito Fiscal", "CRÉDITO FISCAL", "Percepción IVA", "Retención 5%", "Ñandú",
                             "año", "ANO", "Straße", "STRASSE", "İstanbul", "Ωmega", "a_b", "x\xF0\x9F\x98\x80y",
                             "débito ", "Débitos"};
    const QStringList patrones{"%", "cr%", "CRÉ%", "%fiscal", "%ión%", "ñ%", "a_o", "%5!%", "[a-d]%", "[^c]%",
                               "str%e", "ωmega", "a!_b", "x_y", "x__y", "débito", "%Ó%"};
    sqlite3_exec(db, "CREATE TABLE t (texto TEXT, patron TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* alta = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &alta, nullptr);
    for (const QString& x : textos)
        for (const QString& p : patrones) {
            const QByteArray ux = x.toUtf8(), up = p.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since ux and up are gone at the end of
            // each iteration.
            sqlite3_bind_text(alta, 1, ux.constData(), static_cast<int>(ux.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(alta, 2, up.constData(), static_cast<int>(up.size()), SQLITE_TRANSIENT);
            sqlite3_step(alta);
            sqlite3_reset(alta);
        }
    sqlite3_finalize(alta);
    // A malformed byte in a stored text takes the general road.
    sqlite3_exec(db, "INSERT INTO t VALUES (CAST(X'41C3' AS TEXT), 'a%')", nullptr, nullptr, nullptr);

    // Checks the engine's LIKE result in column 2 against coincideLike row by row; with patronFijo
    // the pattern is bound once as ?1 and stays the same for the whole statement, otherwise each
    // row brings its own.
    auto revisar = [&](const char* sql, const QString* patronFijo) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        if (patronFijo) {
            const QByteArray up = patronFijo->toUtf8();
            sqlite3_bind_text(st, 1, up.constData(), static_cast<int>(up.size()), SQLITE_TRANSIENT);
        }
        int filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++filas;
            const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                    sqlite3_column_bytes(st, 0));
            const QString patron = patronFijo ? *patronFijo
                                              : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                                  sqlite3_column_bytes(st, 1));
            EXPECT_EQ(sqlite3_column_int(st, 2) == 1, ado::coincideLike(texto, patron, QChar(u'!')))
                << texto.toStdString() << " LIKE " << patron.toStdString();
        }
        sqlite3_finalize(st);
        // A query that returned no rows would pass every check vacuously.
        EXPECT_GT(filas, 0);
    };
    revisar("SELECT texto, patron, texto LIKE patron ESCAPE '!' FROM t", nullptr);
    for (const QString& p : patrones) {
        SCOPED_TRACE(p.toStdString());
        revisar("SELECT texto, ?1, texto LIKE ?1 ESCAPE '!' FROM t", &p);
    }
    sqlite3_close(db);
}
