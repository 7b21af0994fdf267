// Values written into a statement's text, taken out as bound parameters.
#include "platform/ado/dialecto/ValoresSentencia.h"

#include "platform/ado/dialecto/FechasSql.h"

namespace ado {

namespace {

// In the skeleton a text value becomes a quote, kMarca, its index in valores, kMarca and a quote.
// kSinBlancos, placed just before the closing kMarca, asks for the value's trailing blanks to be
// removed.
constexpr char16_t kMarca = 0x01;
constexpr char16_t kSinBlancos = u'-';  // after the number: the value loses its trailing blanks

// Any character that can continue a name: digits, $ and # count as well.
bool esLetra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$' || c == u'#'; }

// The state of one parenthesis level. Literals are taken out only while it is Valores.
enum class Clausula { Otra, Valores };

// What a word does to the clause being read. Words are compared by their ASCII
// letters; no keyword has another kind of letter.
enum class Palabra { Otra, Inicio, Prohibida, Valores, Fin };

Palabra clasificar(QStringView p) {
    // Every keyword in the table has 2 to 9 letters (GO to INTERSECT), so other lengths are never
    // keywords. The 10-byte buffer fits the longest keyword.
    if (p.size() < 2 || p.size() > 9) return Palabra::Otra;
    char mayus[10] = {};
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (c >= 0x80) return Palabra::Otra;
        mayus[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    const QLatin1String w(mayus, p.size());
    static const struct {
        const char* texto;
        Palabra tipo;
    } kPalabras[] = {
        {"SELECT", Palabra::Inicio}, {"INSERT", Palabra::Inicio}, {"UPDATE", Palabra::Inicio},
        {"DELETE", Palabra::Inicio}, {"GO", Palabra::Prohibida}, {"CREATE", Palabra::Prohibida},
        {"ALTER", Palabra::Prohibida}, {"DROP", Palabra::Prohibida}, {"WHERE", Palabra::Valores},
        {"ON", Palabra::Valores}, {"HAVING", Palabra::Valores}, {"SET", Palabra::Valores},
        {"VALUES", Palabra::Valores}, {"FROM", Palabra::Fin}, {"ORDER", Palabra::Fin},
        {"GROUP", Palabra::Fin}, {"INTO", Palabra::Fin}, {"JOIN", Palabra::Fin},
        {"UNION", Palabra::Fin}, {"EXCEPT", Palabra::Fin}, {"INTERSECT", Palabra::Fin},
        {"TOP", Palabra::Fin}, {"LIMIT", Palabra::Fin}, {"OFFSET", Palabra::Fin},
        {"WITH", Palabra::Fin},
    };
    for (const auto& k : kPalabras)
        if (w == QLatin1String(k.texto)) return k.tipo;
    return Palabra::Otra;
}

bool esComparacion(QStringView op) {
    return op == u"=" || op == u"<>" || op == u"!=" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
}

// The comparison operator that ends just before `desde` (blanks skipped), or an empty view.
QStringView operadorAntes(const QString& sql, qsizetype desde) {
    // Skips blanks backwards, then takes at most two of = < > !. In "a >= 5", starting at the 5,
    // it returns ">=".
    qsizetype fin = desde;
    while (fin > 0 && sql[fin - 1].isSpace()) --fin;
    qsizetype inicio = fin;
    while (inicio > 0 && inicio > fin - 2 && QStringView(u"=<>!").contains(sql[inicio - 1])) --inicio;
    return QStringView(sql).mid(inicio, fin - inicio);
}

QStringView operadorDespues(const QString& sql, qsizetype desde) {
    qsizetype inicio = desde;
    while (inicio < sql.size() && sql[inicio].isSpace()) ++inicio;
    qsizetype fin = inicio;
    while (fin < sql.size() && fin < inicio + 2 && QStringView(u"=<>!").contains(sql[fin])) ++fin;
    return QStringView(sql).mid(inicio, fin - inicio);
}

// A whole number at sql[i] that a bound integer can stand for: digits alone, not part of
// a name or of a longer number, beside a comparison on one side and nothing that would
// take it into arithmetic on the other. Gives its end, or -1.
qsizetype numeroSuelto(const QString& sql, qsizetype i) {
    // A digit run right after a name character or a dot is not loose: the 1 of "t1" or the 5 of
    // "1.5".
    if (i > 0 && (esLetra(sql[i - 1]) || sql[i - 1] == u'.')) return -1;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isDigit() && sql[j].unicode() < 0x80) ++j;
    if (j < sql.size() && (esLetra(sql[j]) || sql[j] == u'.')) return -1;
    bool cabe = false;
    (void)QStringView(sql).mid(i, j - i).toLongLong(&cabe);
    if (!cabe) return -1;
    // What stands on the other side of the number: the end of the condition.
    auto terminaCondicion = [&](qsizetype k, bool haciaAtras) {
        if (haciaAtras) {
            while (k > 0 && sql[k - 1].isSpace()) --k;
            // Going back, the condition ends at the start of the text, at "(" or at a word such as
            // WHERE or AND.
            return k == 0 || sql[k - 1] == u'(' || esLetra(sql[k - 1]);
        }
        while (k < sql.size() && sql[k].isSpace()) ++k;
        return k == sql.size() || sql[k] == u')' || esLetra(sql[k]);
    };
    // In "x = 5 AND y" the number follows "=" and a word follows it, so it is taken out. In "x = 5
    // + 1" the "+" would pull it into arithmetic, so it stays.
    const bool antes = esComparacion(operadorAntes(sql, i)) && terminaCondicion(j, false);
    const bool despues = esComparacion(operadorDespues(sql, j)) && terminaCondicion(i, true);
    return antes || despues ? j : -1;
}

}  // namespace

std::optional<SentenciaSinValores> separarValores(const QString& sql, bool conNumeros) {
    // Returns nothing in these cases: the text already holds a marker character, a comment or
    // quote is left open, a ? or ; appears, the first word is not SELECT, INSERT, UPDATE or
    // DELETE, a GO, CREATE, ALTER or DROP appears, or no value was taken out.
    if (sql.contains(QChar(kMarca)) || sql.contains(QChar(kMarcaNumero))) return std::nullopt;
    SentenciaSinValores r;
    r.esqueleto.reserve(sql.size());
    // One entry per open parenthesis. A ")" with no level open is ignored, so the bottom level is
    // never popped.
    std::vector<Clausula> niveles{Clausula::Otra};
    bool primera = true;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Text is copied into the skeleton only when a value is replaced, and the rest is copied at
    // the end.
    qsizetype copiado = 0;  // sql[copiado, i) is still to be copied
    while (i < n) {
        const QChar c = sql[i];
        const QChar sig = i + 1 < n ? sql[i + 1] : QChar();
        if (c == u'-' && sig == u'-') {
            const qsizetype fin = sql.indexOf(u'\n', i);
            i = fin < 0 ? n : fin;
        } else if (c == u'/' && sig == u'*') {
            const qsizetype fin = sql.indexOf(QLatin1String("*/"), i + 2);
            if (fin < 0) return std::nullopt;
            i = fin + 2;
        } else if (c == u'[' || c == u'"') {
            const qsizetype fin = sql.indexOf(c == u'[' ? u']' : u'"', i + 1);
            if (fin < 0) return std::nullopt;
            i = fin + 1;
        } else if (c == u'\'') {
            // The literal's end: a quote not doubled.
            qsizetype j = i + 1;
            bool doblada = false;
            // Each time a quote is doubled, j jumps past the pair and the search goes on. For
            // 'it''s' it stops at the final quote, and valor becomes it's.
            for (;; j += 2) {
                j = sql.indexOf(u'\'', j);
                if (j < 0) return std::nullopt;
                if (j + 1 >= n || sql[j + 1] != u'\'') break;
                doblada = true;
            }
            QString valor = sql.mid(i + 1, j - i - 1);
            if (doblada) valor.replace(QLatin1String("''"), QLatin1String("'"));
            // N'...' is a plain text; X'...' is binary and stays.
            const bool conPrefijo = i > 0 && esLetra(sql[i - 1]);
            // Only a single N before the quote makes a national literal. In "ON'x'" the N is
            // preceded by O, so the literal has a prefix that is not N and stays in the text.
            const bool nacional = conPrefijo && (sql[i - 1] == u'N' || sql[i - 1] == u'n') &&
                                  (i < 2 || !esLetra(sql[i - 2]));
            // An empty text stays too: against a date column it is the zero date; and so does
            // a text with "[": as a LIKE pattern, the dialect may rewrite its bracket classes.
            if (niveles.back() == Clausula::Valores && (!conPrefijo || nacional) && !valor.isEmpty() &&
                !valor.contains(u'[') && !leerFechaLiteral(valor)) {
                // For N'...' the replacement starts at the N, so the marker takes its place.
                const qsizetype desde = nacional ? i - 1 : i;
                r.esqueleto += QStringView(sql).mid(copiado, desde - copiado);
                r.esqueleto += u'\'';
                r.esqueleto += QChar(kMarca);
                r.esqueleto += QString::number(r.valores.size());
                r.esqueleto += QChar(kMarca);
                r.esqueleto += u'\'';
                r.valores.push_back(std::move(valor));
                // numeros runs parallel to valores and tells which entries were numbers.
                r.numeros.push_back(false);
                copiado = j + 1;
            }
            i = j + 1;
        } else if (conNumeros && c.isDigit() && c.unicode() < 0x80) {
            const qsizetype fin = niveles.back() == Clausula::Valores ? numeroSuelto(sql, i) : -1;
            if (fin < 0) {
                while (i < n && (sql[i].isDigit() || sql[i] == u'.')) ++i;
                continue;
            }
            r.esqueleto += QStringView(sql).mid(copiado, i - copiado);
            // A number's marker has no quotes, so leer reads it as one Numero token.
            r.esqueleto += QChar(kMarcaNumero);
            r.esqueleto += QString::number(r.valores.size());
            r.esqueleto += QChar(kMarcaNumero);
            r.valores.push_back(sql.mid(i, fin - i));
            r.numeros.push_back(true);
            copiado = fin;
            i = fin;
        } else if (c == u'?' || c == u';') {
            return std::nullopt;
        } else if (c == u'(') {
            // An opened level starts in the clause of the level around it, so "(a = 1 OR b = 2)"
            // inside a WHERE still gives up its values.
            niveles.push_back(niveles.back());
            ++i;
        } else if (c == u')') {
            if (niveles.size() > 1) niveles.pop_back();
            ++i;
        } else if (c.isLetter() || c == u'_' || c == u'@') {
            qsizetype j = i;
            while (j < n && esLetra(sql[j])) ++j;
            const Palabra tipo = clasificar(QStringView(sql).mid(i, j - i));
            if (primera && tipo != Palabra::Inicio) return std::nullopt;
            primera = false;
            if (tipo == Palabra::Prohibida) return std::nullopt;
            if (tipo == Palabra::Valores) niveles.back() = Clausula::Valores;
            // SELECT starts a select list, as in a sub-query; INSERT, UPDATE and DELETE lead to a clause.
            if (tipo == Palabra::Fin || (tipo == Palabra::Inicio && j - i == 6 && (sql[i] == u'S' || sql[i] == u's')))
                niveles.back() = Clausula::Otra;
            i = j;
        } else {
            ++i;
        }
    }
    // Nothing was taken out, so the caller keeps the statement as it was.
    if (r.valores.empty()) return std::nullopt;
    r.esqueleto += QStringView(sql).mid(copiado);
    return r;
}

namespace {

// The next marker of either kind from `desde`.
qsizetype siguienteMarca(const QString& t, qsizetype desde) {
    for (qsizetype i = desde; i < t.size(); ++i) {
        if (t[i] == QChar(kMarca) || t[i] == QChar(kMarcaNumero)) return i;
    }
    return -1;
}

}  // namespace

// Walks the markers left to right and writes the UTF-8 text with a "?" for each one. posiciones
// holds the byte offset of each "?", orden the value index and sinBlancosFinales whether that
// value is trimmed.
SentenciaConParametros marcasAParametros(const QString& traducido) {
    SentenciaConParametros r;
    const qsizetype n = traducido.size();
    qsizetype copiado = 0;
    for (qsizetype i = siguienteMarca(traducido, 0); i >= 0; i = siguienteMarca(traducido, i)) {
        if (traducido[i] == QChar(kMarcaNumero)) {
            const qsizetype cierre = traducido.indexOf(QChar(kMarcaNumero), i + 1);
            bool ok = false;
            const int k = cierre < 0 ? -1 : QStringView(traducido).mid(i + 1, cierre - i - 1).toInt(&ok);
            // A number marker without a readable index is skipped by one character and is later
            // copied as it stands.
            if (!ok) {
                ++i;
                continue;
            }
            r.texto += QStringView(traducido).mid(copiado, i - copiado).toUtf8();
            r.posiciones.push_back(r.texto.size());
            r.texto += '?';
            r.orden.push_back(k);
            r.sinBlancosFinales.push_back(false);
            copiado = cierre + 1;
            i = copiado;
            continue;
        }
        const qsizetype cierre = traducido.indexOf(QChar(kMarca), i + 1);
        // A text marker counts only with a quote right before its opening kMarca and right after
        // its closing one. Otherwise it is passed over.
        if (i == 0 || cierre < 0 || cierre + 1 >= n || traducido[i - 1] != u'\'' || traducido[cierre + 1] != u'\'') {
            ++i;
            continue;
        }
        // Copying stops at i - 1 so the opening quote is left out. The closing kMarca and quote
        // are skipped by cierre + 2.
        r.texto += QStringView(traducido).mid(copiado, i - 1 - copiado).toUtf8();
        r.posiciones.push_back(r.texto.size());
        r.texto += '?';
        QStringView numero = QStringView(traducido).mid(i + 1, cierre - i - 1);
        // The index of a quote, kMarca, 3, kSinBlancos, kMarca and a quote is 3, with trimming
        // asked.
        const bool recortar = numero.endsWith(QChar(kSinBlancos));
        if (recortar) numero.chop(1);
        r.orden.push_back(numero.toInt());
        r.sinBlancosFinales.push_back(recortar);
        copiado = cierre + 2;
        i = copiado;
    }
    r.texto += QStringView(traducido).mid(copiado).toUtf8();
    return r;
}

bool esMarcaDeNumero(QStringView token) {
    return token.size() >= 3 && token.front() == QChar(kMarcaNumero) && token.back() == QChar(kMarcaNumero);
}

bool esMarcaDeValor(QStringView literal) {
    // The shortest text marker is a quote, kMarca, one digit, kMarca and a quote, hence size 5.
    return literal.size() >= 5 && literal.front() == u'\'' && literal.back() == u'\'' && literal[1] == QChar(kMarca) &&
           literal[literal.size() - 2] == QChar(kMarca);
}

QString marcaSinBlancosFinales(QStringView marca) {
    // Anything that is not a text marker, or a marker already trimmed, is returned unchanged.
    // Otherwise kSinBlancos goes just before the closing kMarca.
    if (!esMarcaDeValor(marca) || marca[marca.size() - 3] == QChar(kSinBlancos)) return marca.toString();
    return marca.first(marca.size() - 2).toString() + QChar(kSinBlancos) + marca.last(2).toString();
}

std::vector<QString> valoresEnOrden(const SentenciaConParametros& t, const std::vector<QString>& valores) {
    std::vector<QString> r;
    r.reserve(t.orden.size());
    for (std::size_t k = 0; k < t.orden.size(); ++k) {
        const int i = t.orden[k];
        // An index outside valores gives an empty value. Trimming removes only trailing spaces.
        QString v = i >= 0 && i < static_cast<int>(valores.size()) ? valores[static_cast<std::size_t>(i)] : QString();
        if (t.sinBlancosFinales[k]) {
            while (v.endsWith(u' ')) v.chop(1);
        }
        r.push_back(std::move(v));
    }
    return r;
}

// Writes each value back at its "?" as a quoted literal with its quotes doubled, numbers included.
// Offsets are in bytes, so the UTF-8 text is sliced before it is decoded.
QString conValoresEscritos(const SentenciaConParametros& t, const std::vector<QString>& valores) {
    const std::vector<QString> enOrden = valoresEnOrden(t, valores);
    QByteArray texto;
    texto.reserve(t.texto.size() + 16 * static_cast<qsizetype>(enOrden.size()));
    qsizetype copiado = 0;
    for (std::size_t k = 0; k < enOrden.size(); ++k) {
        texto += QByteArrayView(t.texto).sliced(copiado, t.posiciones[k] - copiado);
        QString v = enOrden[k];
        texto += '\'' + v.replace(u'\'', QLatin1String("''")).toUtf8() + '\'';
        copiado = t.posiciones[k] + 1;
    }
    texto += QByteArrayView(t.texto).sliced(copiado);
    return QString::fromUtf8(texto);
}

}  // namespace ado
