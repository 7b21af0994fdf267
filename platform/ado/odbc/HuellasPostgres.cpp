// Marks of a PostgreSQL database by table.
#include "platform/ado/odbc/HuellasPostgres.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace ado::odbc {

namespace {

QString literal(const QString& t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; }
QString identificador(const QString& t) { return u'"' + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A missing value reads as empty.
QString texto(const base::Variante& v) { return v.esNulo() ? QString() : v.aTexto(); }

}  // namespace

void TablasVigiladas::agregar(const LoGuardado& g) {
    for (const QString& t : g.filas) {
        filas.insert(t.toLower());
        columnas.insert(t.toLower());
    }
    for (const QString& t : g.columnas) columnas.insert(t.toLower());
}

QString sentenciaHuellas(const TablasVigiladas& t) {
    QStringList nombres, contenidos;
    for (const QString& n : t.columnas) nombres << literal(n);
    for (const QString& n : t.filas) {
        if (!t.existentes.count(n)) continue;
        // The rows' own text: a view is read as well as a table.
        contenidos << QStringLiteral("WHEN %1 THEN (SELECT count(*)::text || ':' || coalesce(md5(string_agg(x::text, "
                                     "chr(10) ORDER BY x::text)), '') FROM %2 x)")
                          .arg(literal(n), identificador(n));
    }
    const QString contenido =
        contenidos.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("CASE k.relname ") + contenidos.join(u' ') + QStringLiteral(" END");
    // Every change of a table or of its columns writes a new version of their catalogue
    // rows (a new place, ctid, and writer, xmin); statistics and VACUUM update in place.
    return QStringLiteral("SELECT k.relname, k.ctid::text || ':' || k.xmin::text, "
                          "(SELECT count(*)::text || ':' || sum(hashtext(a.ctid::text || ':' || a.xmin::text))::text "
                          "FROM pg_catalog.pg_attribute a WHERE a.attrelid = k.oid), %1 "
                          "FROM pg_catalog.pg_class k WHERE k.relname = ANY (ARRAY[%2]::name[]) AND k.relnamespace = "
                          "(SELECT n.oid FROM pg_catalog.pg_namespace n WHERE n.nspname = current_schema()) "
                          "ORDER BY k.relname")
        .arg(contenido, nombres.join(u','));
}

std::optional<MarcaCambios> marcaDeHuellas(const std::vector<Fila>& filas, TablasVigiladas& t, std::uint64_t apertura) {
    QString esquema, datos;
    std::set<QString> halladas;
    for (const Fila& f : filas) {
        if (f.size() < 4) continue;
        const QString nombre = texto(f[0]);
        esquema += nombre + u'|' + texto(f[1]) + u'|' + texto(f[2]) + u'\n';
        if (!t.filas.count(nombre)) continue;
        halladas.insert(nombre);
        datos += nombre + u'|' + texto(f[3]) + u'\n';
    }
    const bool completa = std::includes(t.existentes.begin(), t.existentes.end(), halladas.begin(), halladas.end());
    t.existentes = std::move(halladas);
    if (!completa) return std::nullopt;
    MarcaCambios m;
    m.conexion = apertura;
    m.filasVigiladas = QStringList(t.filas.begin(), t.filas.end());
    m.columnasVigiladas = QStringList(t.columnas.begin(), t.columnas.end());
    // The names are part of it: a table not found is a state too.
    m.esquema = static_cast<std::int64_t>(qHash(m.columnasVigiladas.join(u',') + u'\n' + esquema, 0x5eed));
    m.ajenos = static_cast<std::int64_t>(qHash(datos, 0x5eed));
    return m;
}

}  // namespace ado::odbc
