// RevisionCuentas: each column's account read from the chart, then the checks of sense.
#include "vatparams/RevisionCuentas.h"

#include "accounting/Lbc_Asiento.h"
#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Comillas.h"
#include "vatparams/DisenoParametros.h"

#include <array>

namespace vatparams {

namespace {

using D = DisenoParametros;
using Tipo = ProblemaCuenta::Tipo;

// Roles whose accounts must differ: a column of one side never shares its account with
// a column of the other.
struct Oposicion {
    QStringList unLado;
    QStringList otroLado;
    QString motivo;
};

// Built once, on the first call, and shared by relacionadas and revisar. It holds three pairs of
// sides: IVA credit against debit, retentions practised against suffered, and perceptions suffered
// against practised.
const std::array<Oposicion, 3>& oposiciones() {
    static const std::array<Oposicion, 3> o{{
        {{QStringLiteral("CFI_IVARI"), QStringLiteral("CFI_IVARI1"), QStringLiteral("CFI_IVARI2"),
          QStringLiteral("CFI_IVARI3"), QStringLiteral("CFI_IVARI4"), QStringLiteral("CFI_IVARI5")},
         {QStringLiteral("DFI_IVARI"), QStringLiteral("DFI_IVARNI"), QStringLiteral("DFI_IVAREC"),
          QStringLiteral("DFI_IVARM"), QStringLiteral("DFI_IVACF")},
         QStringLiteral("el IVA crédito fiscal y el IVA débito fiscal van a cuentas distintas")},
        {{QStringLiteral("PG_RETIVA"), QStringLiteral("PG_RETIB"), QStringLiteral("PG_RETGAN")},
         {QStringLiteral("CB_RETIVA"), QStringLiteral("CB_RETIB"), QStringLiteral("CB_RETGAN")},
         QStringLiteral("una retención practicada (a depositar) y una sufrida (a favor) van a cuentas distintas")},
        {{QStringLiteral("C_CFI_PERCIVA"), QStringLiteral("C_CFI_PERCIB"), QStringLiteral("C_CFI_PERCGAN")},
         {QStringLiteral("V_DFI_PERCIVA"), QStringLiteral("V_DFI_PERCIB"), QStringLiteral("V_DFI_PERCGAN")},
         QStringLiteral("una percepción sufrida (a favor) y una practicada (a depositar) van a cuentas distintas")},
    }};
    return o;
}

// Every column comparison in this file goes through here and ignores case, so "cfi_ivari" matches
// "CFI_IVARI".
bool contiene(const QStringList& l, const QString& columna) { return l.contains(columna, Qt::CaseInsensitive); }

// A chapter's name as the chart writes it, upper case and without accents.
QString sinAcentos(QString t) {
    // The text is trimmed and upper-cased first, so only the upper-case accented vowels need
    // replacing. Each character of con becomes the character at the same index of sin, so " Pasivo
    // " reads "PASIVO".
    t = t.trimmed().toUpper();
    const QString con = QStringLiteral("ÁÉÍÓÚÜ");
    const QString sin = QStringLiteral("AEIOUU");
    for (qsizetype i = 0; i < con.size(); ++i) t.replace(con[i], sin[i]);
    return t;
}

QString nombreCapitulo(RevisionCuentas::Capitulo c) {
    return c == RevisionCuentas::Capitulo::Activo ? QStringLiteral("del Activo") : QStringLiteral("del Pasivo");
}

// A flag counts as set only when the value is not null, not empty, and reads as a nonzero number;
// null, empty and 0 all leave it unset.
bool marcado(const ado::Fields& f, const char* columna) {
    const base::Variante v = f[columna].Value();
    return !v.esNulo() && !v.esEmpty() && v.aDoble() != 0;
}

// Checks whether the chart has a column before it is read, by a case-insensitive scan of the
// recordset's field names.
bool tieneColumna(const ado::Fields& f, const QString& nombre) {
    for (int i = 0; i < f.Count(); ++i) {
        if (f[i].Name().compare(nombre, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Opens a read-only query on the company connection with the data layer's rewrites
// (restricted views, Oracle); a failure raises to the caller, with no error dialog.
void abrir(const QString& sentencia, ado::Recordset& rs) {
    // Synonyms are rewritten first, then the Oracle dictionary rewrite is applied on Oracle only.
    // Forward-only and read-only: each caller reads at most the first row.
    data::DB_Dll& db = data::DB_Dll::compartido();
    QString sql = db.SS_TSinonimos(sentencia);
    if (db.esOracle()) sql = db.ORACLE_Dicc(sql);
    rs.Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
}

// Quotes are doubled so that a code with an apostrophe stays one SQL literal.
QString porCodigo(const QString& codigo) {
    return QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Codigo = '") + base::duplicarComillas(codigo) +
           QStringLiteral("'");
}

}  // namespace

// The result starts with the column itself and adds the whole opposite side of each opposition it
// belongs to; a column in none returns just itself. For example, "PG_RETIB" gives PG_RETIB,
// CB_RETIVA, CB_RETIB and CB_RETGAN.
QStringList RevisionCuentas::relacionadas(const QString& columna) {
    QStringList columnas{columna};
    for (const Oposicion& o : oposiciones()) {
        if (contiene(o.unLado, columna)) columnas += o.otroLado;
        if (contiene(o.otroLado, columna)) columnas += o.unLado;
    }
    return columnas;
}

RevisionCuentas::Capitulo RevisionCuentas::capituloEsperado(const QString& columna) {
    // What the suite owes (IVA débito, what it perceived or retained from others, internal
    // taxes it charged) is a liability; what it is owed by the tax office is an asset.
    static const QStringList activo{
        QStringLiteral("CFI_IVARI"),     QStringLiteral("CFI_IVARI1"),   QStringLiteral("CFI_IVARI2"),
        QStringLiteral("CFI_IVARI3"),    QStringLiteral("CFI_IVARI4"),   QStringLiteral("CFI_IVARI5"),
        QStringLiteral("C_CFI_PERCIVA"), QStringLiteral("C_CFI_PERCIB"), QStringLiteral("C_CFI_PERCGAN"),
        QStringLiteral("CB_RETIVA"),     QStringLiteral("CB_RETIB"),     QStringLiteral("CB_RETGAN"),
        QStringLiteral("CFI_RETPERC"),   QStringLiteral("CFI_RETIBTOS")};
    static const QStringList pasivo{
        QStringLiteral("DFI_IVARI"),     QStringLiteral("DFI_IVARNI"),   QStringLiteral("DFI_IVAREC"),
        QStringLiteral("DFI_IVARM"),     QStringLiteral("DFI_IVACF"),    QStringLiteral("DFI_RETPERC"),
        QStringLiteral("DFI_RETIBTOS"),  QStringLiteral("V_DFI_PERCIVA"), QStringLiteral("V_DFI_PERCIB"),
        QStringLiteral("V_DFI_PERCGAN"), QStringLiteral("PG_RETIVA"),    QStringLiteral("PG_RETIB"),
        QStringLiteral("PG_RETGAN"),     QStringLiteral("V_DFI_IMPINT")};
    // The asset list is checked first. A column in neither list gets Ninguno, and revisar then
    // skips its chapter check.
    if (contiene(activo, columna)) return Capitulo::Activo;
    if (contiene(pasivo, columna)) return Capitulo::Pasivo;
    return Capitulo::Ninguno;
}

// True only if every field bound to the column has solapa 2. The first bound field on another
// solapa returns false at once, and a column no field uses also gives false.
bool RevisionCuentas::esDeVersionAnterior(const QString& columna) {
    bool enVersionAnterior = false;
    for (const DefinicionCampo& c : D::campos()) {
        if (c.columna.compare(columna, Qt::CaseInsensitive) != 0) continue;
        if (c.solapa != 2) return false;
        enVersionAnterior = true;
    }
    return enVersionAnterior;
}

QString RevisionCuentas::nombreTipo(Tipo tipo) {
    switch (tipo) {
    case Tipo::Vacia: return QStringLiteral("Sin cuenta");
    case Tipo::Inexistente: return QStringLiteral("Inexistente");
    case Tipo::Titulo: return QStringLiteral("Título");
    case Tipo::DadaDeBaja: return QStringLiteral("Dada de baja");
    case Tipo::NoImputable: return QStringLiteral("No imputable");
    case Tipo::Repetida: return QStringLiteral("Repetida");
    case Tipo::Capitulo: return QStringLiteral("Capítulo");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// For example, a Repetida on CB_RETIVA gives "Aviso  CB_RETIVA (caption, solapa n): text", with
// two spaces after the severity.
QString RevisionCuentas::linea(const ProblemaCuenta& p) {
    return QStringLiteral("%1  %2 (%3, solapa %4): %5")
        .arg(p.esError() ? QStringLiteral("Error") : QStringLiteral("Aviso"), p.columna,
             HistorialParametros::leyendaColumna(p.columna), HistorialParametros::solapaColumna(p.columna), p.texto);
}

// The cache is keyed by the upper-case code, so "1105a" and "1105A" share one entry, while the
// query uses the code as given. A code with no chart row yields a Cuenta with every flag false.
const RevisionCuentas::Cuenta& RevisionCuentas::cuenta(const QString& codigo) {
    const QString clave = codigo.toUpper();
    if (const auto it = cuentas_.find(clave); it != cuentas_.end()) return it->second;
    Cuenta c;
    bool conBajas = false;
    ado::Recordset rs;
    try {
        abrir(porCodigo(codigo), rs);
        if (!rs.adoEOF()) {
            const ado::Fields f = rs.Fields();
            c.existe = true;
            c.titulo = marcado(f, "Titulo");
            const base::Variante nombre = f["Descripcion"].Value();
            c.descripcion = nombre.esNulo() || nombre.esEmpty() ? QString() : nombre.aTexto().trimmed();
            // A chart without the column retires nothing.
            conBajas = tieneColumna(f, QStringLiteral("DADA_DE_BAJA"));
            c.dadaDeBaja = conBajas && marcado(f, "DADA_DE_BAJA");
        }
        // The recordset is closed on both paths and the error is rethrown. A failed query
        // therefore caches nothing, and the next call queries again.
        data::DB_Dll::compartido().CierraRecordset(rs);
    } catch (...) {
        data::DB_Dll::compartido().CierraRecordset(rs);
        throw;
    }
    // The accounting services' own rule, asked only where the flags above leave it open. A
    // chart without retirements cannot answer its query: a non-heading takes postings there.
    if (c.existe && !c.titulo && !c.dadaDeBaja) c.imputable = !conBajas || accounting::esCuentaImputable(codigo);
    // std::map keeps references valid across later insertions. The returned reference survives
    // further lookups until olvidar or the clear at the start of revisar erases the entry.
    return cuentas_.emplace(clave, c).first->second;
}

QString RevisionCuentas::descripcion(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? QString() : cuenta(codigo.trimmed()).descripcion;
}

// For example, "2101" looks up the chart row with code "2". If its description reads "Pasivo", the
// result is Pasivo. The result is cached by digit, including a Ninguno result.
RevisionCuentas::Capitulo RevisionCuentas::capituloDe(const QString& codigo) {
    // The chapter is the code's first digit; the chart's own account of that digit says
    // what it is. A chart that numbers its chapters otherwise gets no warning.
    if (codigo.isEmpty() || !codigo.front().isDigit()) return Capitulo::Ninguno;
    const QString digito = codigo.left(1);
    if (const auto it = capitulos_.find(digito); it != capitulos_.end()) return it->second;
    Capitulo capitulo = Capitulo::Ninguno;
    ado::Recordset rs;
    try {
        abrir(porCodigo(digito), rs);
        if (!rs.adoEOF()) {
            const base::Variante d = rs.Fields()["Descripcion"].Value();
            const QString nombre = d.esNulo() || d.esEmpty() ? QString() : sinAcentos(d.aTexto());
            // A name cannot start with both words, so the order of these two tests does not
            // matter. A description starting with neither leaves Ninguno.
            if (nombre.startsWith(QLatin1String("ACTIVO"))) capitulo = Capitulo::Activo;
            if (nombre.startsWith(QLatin1String("PASIVO"))) capitulo = Capitulo::Pasivo;
        }
        data::DB_Dll::compartido().CierraRecordset(rs);
    } catch (...) {
        data::DB_Dll::compartido().CierraRecordset(rs);
        throw;
    }
    capitulos_.emplace(digito, capitulo);
    return capitulo;
}

std::vector<ProblemaCuenta> RevisionCuentas::revisar(const RegistroParametros& registro) {
    return revisar(registro, HistorialParametros::columnasEnOrden());
}

// Both caches are emptied, so each check reads the chart afresh. The loop walks columnasEnOrden
// rather than `columnas`, so the output follows the screen's order whatever the caller's order,
// and a name absent from that order is ignored. The record's keys are upper case, hence the
// toUpper.
std::vector<ProblemaCuenta> RevisionCuentas::revisar(const RegistroParametros& registro, const QStringList& columnas) {
    // The chart may have changed since the last check.
    cuentas_.clear();
    capitulos_.clear();
    std::vector<ProblemaCuenta> problemas;
    const auto codigoDe = [&](const QString& columna) { return registro.value(columna.toUpper()).trimmed(); };
    for (const QString& columna : HistorialParametros::columnasEnOrden()) {
        if (!contiene(columnas, columna)) continue;
        const QString codigo = codigoDe(columna);
        const auto agregar = [&](Tipo tipo, const QString& texto) {
            problemas.push_back({columna, codigo, tipo, texto});
        };
        // An empty code gets only the Vacia notice, and none for an earlier-version column; the
        // other checks are not run.
        if (codigo.isEmpty()) {
            if (!esDeVersionAnterior(columna)) agregar(Tipo::Vacia, QStringLiteral("No tiene cuenta"));
            continue;
        }
        const Cuenta& c = cuenta(codigo);
        // A missing account ends the checks for the column, so it gets no Repetida or Capitulo
        // notice.
        if (!c.existe) {
            agregar(Tipo::Inexistente, QStringLiteral("La cuenta %1 no existe en el plan de cuentas").arg(codigo));
            continue;
        }
        if (c.titulo) agregar(Tipo::Titulo, QStringLiteral("La cuenta %1 es un título y no recibe imputaciones").arg(codigo));
        if (c.dadaDeBaja) agregar(Tipo::DadaDeBaja, QStringLiteral("La cuenta %1 está dada de baja").arg(codigo));
        // A heading or a retired account reports only that, never NoImputable as well.
        if (!c.titulo && !c.dadaDeBaja && !c.imputable) {
            agregar(Tipo::NoImputable, QStringLiteral("La cuenta %1 no es imputable").arg(codigo));
        }

        // Each opposing column holding the same code, ignoring case, adds its own Repetida. For
        // example, if CFI_IVARI and DFI_IVARI both hold "2105" and both are checked, each column
        // lists one Repetida naming the other.
        for (const Oposicion& o : oposiciones()) {
            const QStringList* otros = contiene(o.unLado, columna)     ? &o.otroLado
                                       : contiene(o.otroLado, columna) ? &o.unLado
                                                                       : nullptr;
            if (!otros) continue;
            for (const QString& otra : *otros) {
                if (codigoDe(otra).compare(codigo, Qt::CaseInsensitive) != 0) continue;
                agregar(Tipo::Repetida, QStringLiteral("La cuenta %1 también está en «%2»: %3")
                                            .arg(codigo, HistorialParametros::leyendaColumna(otra), o.motivo));
            }
        }
        const Capitulo esperado = capituloEsperado(columna);
        // capituloDe is queried only for columns with an expected chapter. A chapter the chart
        // does not name Activo or Pasivo yields Ninguno and no notice.
        const Capitulo hallado = esperado == Capitulo::Ninguno ? Capitulo::Ninguno : capituloDe(codigo);
        if (hallado != Capitulo::Ninguno && hallado != esperado) {
            agregar(Tipo::Capitulo, QStringLiteral("La cuenta %1 es %2; para este concepto se espera una cuenta %3")
                                        .arg(codigo, nombreCapitulo(hallado), nombreCapitulo(esperado)));
        }
    }
    return problemas;
}

}  // namespace vatparams
