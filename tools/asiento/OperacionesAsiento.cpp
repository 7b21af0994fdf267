// asiento: options, the operation table and the run on the session's database.
#include "OperacionesAsiento.h"

#include "accounting/ImpresionSubdiario.h"
#include "accounting/Lbc_Asiento.h"
#include "data/DB_Dll.h"
#include "platform/base/ErrorEjecucion.h"
#include "session/Configuracion.h"
#include "session/InicioSistema.h"
#include "session/LineaComandos.h"
#include "session/Sesion.h"

#include <QDate>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace asiento {

namespace {

using accounting::Lbc_Asiento;
using accounting::Opcional;
using base::Variante;
using accounting::EncabezadoSubdiario;
using accounting::FilaSubdiario;
using accounting::imprimirSubdiario;
using accounting::leerSubdiario;

enum class Modo { Entrada, Salida, EntradaSalida };

struct Parametro {
    const char* nombre;
    Modo modo = Modo::Entrada;
    bool opcional = false;
};

// The values of one call: what the user gave, and what the operation wrote back.
class Llamada {
public:
    // Given or not (an optional parameter left out is told apart from an empty one).
    Opcional dado(const char* nombre) const {
        // The key is lowercased, so the lookup ignores case. A parameter that was never given
        // yields an empty Opcional, which lets an operation tell "left out" apart from "given as
        // empty text".
        const auto it = dados_.find(clave(nombre));
        return it == dados_.end() ? Opcional() : Opcional(Variante(it->second));
    }
    // Unlike dado, this cannot tell an absent parameter from an empty one: both give an empty
    // QString.
    QString texto(const char* nombre) const {
        const auto it = dados_.find(clave(nombre));
        return it == dados_.end() ? QString() : it->second;
    }
    // Overwrites any earlier value. repartir already rejects a parameter given twice before this
    // is reached.
    void dar(const QString& nombre, const QString& valor) { dados_[clave(nombre)] = valor; }
    // Appends in call order, and repeats are kept. ejecutar prints these in this same order, but
    // only after the body has returned, so nothing collected here is shown when the body throws.
    void devolver(const char* nombre, const Variante& valor) { salidas_.emplace_back(QString::fromUtf8(nombre), valor); }
    const QString& pdf() const { return pdf_; }
    void setPdf(const QString& archivo) { pdf_ = archivo; }
    const std::vector<std::pair<QString, Variante>>& salidas() const { return salidas_; }

private:
    // Every key goes through here, so the table's spelling and the caller's spelling of a name
    // reach the same entry.
    static QString clave(const QString& nombre) { return nombre.toLower(); }
    std::map<QString, QString> dados_;
    std::vector<std::pair<QString, Variante>> salidas_;
    QString pdf_;
};

// The call; its result (Empty for an operation without one).
using Cuerpo = std::function<Variante(Lbc_Asiento&, Llamada&)>;

// Bodies of entries with conResultado false return an empty Variante and report only through
// devolver, so ejecutar prints no "Resultado:" line for them.
struct Operacion {
    const char* nombre;
    std::vector<Parametro> parametros;
    Cuerpo cuerpo;
    bool conResultado = true;
};

// Short names so the operation table stays readable.
constexpr Modo S = Modo::Salida;
constexpr Modo ES = Modo::EntradaSalida;

// "True"/"False" and the numbers 1/0 and -1, as a flag typed on a command line.
bool logico(const QString& texto) {
    // Anything not in this list counts as false, including empty text, "no" and "2". For example,
    // "  Sí " is trimmed and lowercased to "sí", which is true.
    const QString t = texto.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("verdadero") || t == QLatin1String("si") ||
           t == QStringLiteral("sí") || t == QLatin1String("1") || t == QLatin1String("-1");
}

QDate fecha(const QString& texto) { return Variante(texto).aFechaHora().date(); }

// A recordset left open for the caller: how many lines, and the current one.
Variante lineasDe(const ado::Recordset& rs) {
    // A closed recordset and an open one with no rows are reported differently, so the caller can
    // tell "nothing was opened" from "nothing was found".
    if (rs.State() == ado::adStateClosed) return Variante(QStringLiteral("cerrado"));
    if (rs.adoEOF()) return Variante(QStringLiteral("abierto, sin líneas"));
    QStringList columnas;
    // Only these columns of the current row are shown; a Null value is written as "Null".
    for (const char* c : {"PERIODO", "MES_OPERATIVO", "NUMERO ASIENTO", "TIPO_REG", "FECHA", "CUENTA", "DEBE-HABER",
                          "Importe", "CABCUENTA"}) {
        const Variante v = rs.Fields()[c].Value();
        columnas << QStringLiteral("%1=%2").arg(QLatin1String(c), v.esNulo() ? QStringLiteral("Null") : v.aTexto());
    }
    return Variante(QStringLiteral("%1 líneas; la actual: %2").arg(rs.RecordCount()).arg(columnas.join(u' ')));
}

// An operation that ended without doing its work, though it raised nothing: nothing of
// it is printed as a result.
struct SinTerminar {
    // Thrown by despuesDelReporte and by ejecutar itself. ejecutar catches it, prints motivo to
    // the error stream and returns SalidaFalla.
    QString motivo;
};

// The rows the report left for the logged user, and the PDF when asked for. Only a run
// that completed left rows that are the journal asked for.
void despuesDelReporte(Llamada& l, const QString& desde, accounting::FinSubdiario fin) {
    using accounting::FinSubdiario;
    // Both failure kinds throw before any row is read. The Fecha_Desde output the caller already
    // recorded is therefore never printed.
    if (fin == FinSubdiario::Fallido) {
        throw SinTerminar{QStringLiteral("el subdiario no se generó (el error está arriba); las filas anteriores "
                                         "del usuario en AUX_SUBDIARIOS quedan como estaban")};
    }
    if (fin == FinSubdiario::Abortado) {
        throw SinTerminar{QStringLiteral("el proceso se abortó; el subdiario quedó incompleto y no se imprime")};
    }
    // The rows are keyed by the logged user, which conectar sets from the database user.
    const std::vector<FilaSubdiario> filas = leerSubdiario(sesion::valores().gUsuarioLogeado);
    l.devolver("Filas", Variante(static_cast<std::int64_t>(filas.size())));
    // An empty result still reports Filas (0 here) and adds a warning. It does not stop a PDF from
    // being printed.
    if (fin == FinSubdiario::SinAsientos) {
        l.devolver("Aviso", Variante(QStringLiteral("no hay asientos del subdiario %1 del %2 al %3")
                                         .arg(l.texto("TipoSub").trimmed(), desde.trimmed(),
                                              l.texto("Fecha_Hasta").trimmed())));
    }
    // No --pdf: only the counts and warning are returned.
    if (l.pdf().isEmpty()) return;
    EncabezadoSubdiario encabezado;
    encabezado.empresa = sesion::Cfg(QStringLiteral("nombre")).trimmed();
    encabezado.cuit = sesion::Cfg(QStringLiteral("CUIT")).trimmed();
    encabezado.subdiario = l.texto("TipoSub").trimmed();
    encabezado.desde = desde;
    encabezado.hasta = l.texto("Fecha_Hasta").trimmed();
    QString error;
    int paginas = 0;
    // A print failure is turned into an ErrorEjecucion carrying the printer's text, which ejecutar
    // reports as an error.
    if (!imprimirSubdiario(encabezado, filas, l.pdf(), &error, &paginas)) {
        throw base::ErrorEjecucion(base::errores::NoEspecificado, error);
    }
    l.devolver("PDF", Variante(QStringLiteral("%1 (%2 hojas)").arg(l.pdf()).arg(paginas)));
}

// Every operation in slot order.
const std::vector<Operacion>& operaciones() {
    // Built once on first use. listaOperaciones numbers the operations from 1 in this order, and
    // buscar takes the first name match.
    static const std::vector<Operacion> lista = {
        {"UltimoAjuste", {{"Fecha", S}, {"Periodo", S}, {"NroAsiento", S}},
         [](Lbc_Asiento& a, Llamada& l) {
             QString f, p;
             Variante n;
             a.UltimoAjuste(f, p, n);
             l.devolver("Fecha", f);
             l.devolver("Periodo", p);
             l.devolver("NroAsiento", n);
             return Variante();
         },
         false},
        {"EjercicioRango", {{"FhDesde", S}, {"FhHasta", S}, {"Periodo", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             QString d, h;
             // Periodo goes through as an Opcional, so leaving it out is not the same as giving an
             // empty period.
             a.EjercicioRango(d, h, l.dado("Periodo"));
             l.devolver("FhDesde", d);
             l.devolver("FhHasta", h);
             return Variante();
         },
         false},
        {"EliminaCarNroAsiento", {{"QueAsiento"}, {"Tipo", Modo::Entrada, true}, {"CHar", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             return a.EliminaCarNroAsiento(l.texto("QueAsiento"), l.dado("Tipo"), l.dado("CHar"));
         }},
        {"ValidaFechaSubdiario", {{"Fecha"}, {"Subdiario"}},
         [](Lbc_Asiento& a, Llamada& l) {
             return Variante(a.ValidaFechaSubdiario(l.texto("Fecha"), l.texto("Subdiario")));
         }},
        {"ValidaSubdiarioTC", {{"Subdiario"}, {"TC"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.ValidaSubdiarioTC(l.texto("Subdiario"), l.texto("TC"))); }},
        {"DatosComprobante", {{"TC"}, {"suc", S}, {"Nro", S}, {"L", ES}, {"Uneg"}},
         [](Lbc_Asiento& a, Llamada& l) {
             // letra starts from the caller's L because that parameter is both input and output;
             // suc and nro start empty.
             QString suc, nro, letra = l.texto("L");
             a.DatosComprobante(l.texto("TC"), suc, nro, letra, l.texto("Uneg"));
             l.devolver("suc", suc);
             l.devolver("Nro", nro);
             l.devolver("L", letra);
             // The global talonario value read after the call is added as an extra output. It is
             // not a declared parameter.
             l.devolver("gTalonario", Variante(int{accounting::gTalonario()}));
             return Variante();
         },
         false},
        {"DeterminaLetra", {{"COND_IVA_CLIEN"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.DeterminaLetra(l.texto("COND_IVA_CLIEN"))); }},
        {"ValidaComprobante",
         {{"TC"}, {"Sucursal"}, {"Numero", ES}, {"Letra"}, {"Mensaje", S}, {"MesOP", S}, {"NroAsiento", S},
          {"FechaAsto", Modo::Entrada, true}, {"Cuenta", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             // Only numero carries the caller's input (it is input and output); the other three
             // are pure outputs.
             QString numero = l.texto("Numero"), mensaje, mes, nro;
             const bool r = a.ValidaComprobante(l.texto("TC"), l.texto("Sucursal"), numero, l.texto("Letra"), mensaje,
                                                mes, nro, l.texto("FechaAsto"), l.texto("Cuenta"));
             l.devolver("Numero", numero);
             l.devolver("Mensaje", mensaje);
             l.devolver("MesOP", mes);
             l.devolver("NroAsiento", nro);
             return Variante(r);
         }},
        {"ComprobanteEntrada", {{"TC"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.ComprobanteEntrada(l.texto("TC"))); }},
        {"AsientoResumenAnulado", {{"Subdiario"}, {"NroAsiento_ConFomato"}},
         [](Lbc_Asiento& a, Llamada& l) {
             return Variante(a.AsientoResumenAnulado(l.texto("Subdiario"), l.texto("NroAsiento_ConFomato")));
         }},
        {"ValidaTCRegistraciones", {{"Tipo"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.ValidaTCRegistraciones(l.texto("Tipo"))); }},
        {"ExisteEnMVAsientos2",
         {{"TC"}, {"suc"}, {"Nro"}, {"L"}, {"TipoReg"}, {"NroAsiento"}, {"MesOP"}, {"Periodo"},
          {"Proveedor", Modo::Entrada, true}, {"lrcsaux", S}},
         [](Lbc_Asiento& a, Llamada& l) {
             ado::Recordset rs;
             // TipoReg is required, and repartir refuses the call when a required parameter is
             // missing. The dereference therefore always finds a value, and the same holds for
             // Mes, NroAsiento and Cuenta below.
             const bool r = a.ExisteEnMVAsientos2(l.texto("TC"), l.texto("suc"), l.texto("Nro"), l.texto("L"),
                                                  *l.dado("TipoReg"), l.texto("NroAsiento"), l.texto("MesOP"),
                                                  l.texto("Periodo"), l.dado("Proveedor"), &rs);
             // The recordset the call left open is described rather than printed row by row.
             l.devolver("lrcsaux", lineasDe(rs));
             return Variante(r);
         }},
        {"ExisteEnMVAsientos",
         {{"TC"}, {"suc"}, {"Nro"}, {"L"}, {"Proveedor", Modo::Entrada, true}, {"lrcsaux", S}},
         [](Lbc_Asiento& a, Llamada& l) {
             ado::Recordset rs;
             const bool r = a.ExisteEnMVAsientos(l.texto("TC"), l.texto("suc"), l.texto("Nro"), l.texto("L"),
                                                 l.dado("Proveedor"), &rs);
             l.devolver("lrcsaux", lineasDe(rs));
             return Variante(r);
         }},
        {"FechaValidada", {{"Campo"}, {"Mensaje", S}, {"lhayError", ES, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             QString mensaje;
             // lhayError is optional input; when it is left out, texto is empty and the flag
             // starts false.
             bool error = logico(l.texto("lhayError"));
             const Variante r = a.FechaValidada(l.texto("Campo"), mensaje, error);
             l.devolver("Mensaje", mensaje);
             l.devolver("lhayError", Variante(error));
             return r;
         }},
        {"UltimoNumeroAsiento", {{"Mes"}, {"Tipo_Reg", Modo::Entrada, true}, {"Periodo", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             // Widened to 64 bits so Variante holds the number as an integer.
             return Variante(
                 static_cast<std::int64_t>(a.UltimoNumeroAsiento(*l.dado("Mes"), l.dado("Tipo_Reg"), l.dado("Periodo"))));
         }},
        {"FormatDisplayNroAsiento", {{"NroAsiento"}, {"Fecha"}},
         [](Lbc_Asiento& a, Llamada& l) {
             // The date text is converted through Variante before the call.
             return Variante(a.FormatDisplayNroAsiento(*l.dado("NroAsiento"), fecha(l.texto("Fecha"))));
         }},
        {"FormatNroAsiento", {{"Nro_Con_Formato"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.FormatNroAsiento(l.texto("Nro_Con_Formato"))); }},
        {"FMTNroAsiento", {{"NroAsiento"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.FMTNroAsiento(l.texto("NroAsiento"))); }},
        {"ValidaEstadoPeriodoActual",
         {{"Mensaje", S}, {"lCierre", S, true}, {"lCancelacion", S, true}, {"lNoCreado", S, true},
          {"Periodo", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             QString mensaje;
             Variante cierre, cancelacion, noCreado;
             // Each flag the operation does not set stays Empty and is shown as "(sin valor)".
             const bool r = a.ValidaEstadoPeriodoActual(mensaje, &cierre, &cancelacion, &noCreado, l.texto("Periodo"));
             l.devolver("Mensaje", mensaje);
             l.devolver("lCierre", cierre);
             l.devolver("lCancelacion", cancelacion);
             l.devolver("lNoCreado", noCreado);
             return Variante(r);
         }},
        {"FechaHastaUltimoPeriodo", {},
         [](Lbc_Asiento& a, Llamada&) { return Variante(a.FechaHastaUltimoPeriodo()); }},
        {"ValidaRangoFechaEjercicio", {{"Fecha_Desde"}, {"Fecha_Hasta"}, {"lPeriodo", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             return Variante(
                 a.ValidaRangoFechaEjercicio(l.texto("Fecha_Desde"), l.texto("Fecha_Hasta"), l.dado("lPeriodo")));
         }},
        {"EjercicioAnteriorCerrado", {{"QueEjercicio", ES}},
         [](Lbc_Asiento& a, Llamada& l) {
             QString que = l.texto("QueEjercicio");
             const bool r = a.EjercicioAnteriorCerrado(que);
             l.devolver("QueEjercicio", que);
             return Variante(r);
         }},
        {"ExistenMovFueraPeriodo", {{"Periodo"}, {"NFecha_Desde"}, {"NFecha_Hasta"}},
         [](Lbc_Asiento& a, Llamada& l) {
             return Variante(
                 a.ExistenMovFueraPeriodo(l.texto("Periodo"), l.texto("NFecha_Desde"), l.texto("NFecha_Hasta")));
         }},
        {"CuentaImputable", {{"Cuenta"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.CuentaImputable(l.texto("Cuenta"))); }},
        {"GeneraAuxiliarSubdiarios",
         {{"Fecha_Desde", ES}, {"Fecha_Hasta"}, {"TipoSub"}, {"EsArchivoLegal", Modo::Entrada, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             // The call may change Fecha_Desde; the changed value is what is returned, passed to
             // despuesDelReporte and printed in the PDF heading.
             QString desde = l.texto("Fecha_Desde");
             const Opcional legal = l.dado("EsArchivoLegal");
             // A given EsArchivoLegal is turned into a boolean by logico; a missing one stays an
             // empty Opcional.
             const accounting::FinSubdiario fin =
                 a.GeneraAuxiliarSubdiarios(desde, l.texto("Fecha_Hasta"), l.texto("TipoSub"),
                                            legal ? Opcional(Variante(logico(legal->aTexto()))) : Opcional());
             // Recorded before despuesDelReporte, but it is lost if that function throws.
             l.devolver("Fecha_Desde", desde);
             despuesDelReporte(l, desde, fin);
             return Variante();
         },
         false},
        {"UltimoDiaMes", {{"Mes"}, {"Anio"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(int{a.UltimoDiaMes(l.texto("Mes"), l.texto("Anio"))}); }},
        {"CalculoDV", {{"Cuenta"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(int{a.CalculoDV(*l.dado("Cuenta"))}); }},
        {"UltimoIDBienDeUso", {}, [](Lbc_Asiento& a, Llamada&) { return Variante(a.UltimoIDBienDeUso()); }},
        {"ExisteDatosAdicionales", {{"Valor_Buscado"}, {"LRsTmp", S}},
         [](Lbc_Asiento& a, Llamada& l) {
             ado::Recordset rs;
             // This operation fills a recordset passed by reference; the neighbouring existence
             // checks take a pointer instead.
             const bool r = a.ExisteDatosAdicionales(l.texto("Valor_Buscado"), rs);
             l.devolver("LRsTmp", lineasDe(rs));
             return Variante(r);
         }},
        {"UltimoIDNovedadBienDeUso", {{"CodigoBien"}},
         [](Lbc_Asiento& a, Llamada& l) { return Variante(a.UltimoIDNovedadBienDeUso(l.texto("CodigoBien"))); }},
        {"ExisteCuentas",
         {{"Valor_Buscado"}, {"Tipo", S, true}, {"NombreLeido", S, true}, {"BiendeUso", S, true},
          {"Ajustable", S, true}},
         [](Lbc_Asiento& a, Llamada& l) {
             Variante tipo, nombre, bienes, ajuste;
             const bool r = a.ExisteCuentas(l.texto("Valor_Buscado"), &tipo, &nombre, &bienes, &ajuste);
             l.devolver("Tipo", tipo);
             l.devolver("NombreLeido", nombre);
             l.devolver("BiendeUso", bienes);
             l.devolver("Ajustable", ajuste);
             return Variante(r);
         }},
    };
    return lista;
}

// Linear, case-insensitive search. It returns null for an unknown name, which ejecutar reports as
// a usage error.
const Operacion* buscar(const QString& nombre) {
    for (const Operacion& o : operaciones()) {
        if (nombre.compare(QLatin1String(o.nombre), Qt::CaseInsensitive) == 0) return &o;
    }
    return nullptr;
}

// Same matching as buscar, within one operation's parameters.
const Parametro* parametro(const Operacion& o, const QString& nombre) {
    for (const Parametro& p : o.parametros) {
        if (nombre.compare(QLatin1String(p.nombre), Qt::CaseInsensitive) == 0) return &p;
    }
    return nullptr;
}

// Positional arguments fill the parameters the caller gives (not the pure outputs) in
// order; "Nombre=valor" names one. Returns an error text, empty when all is well.
QString repartir(const Operacion& o, const QStringList& argumentos, Llamada& llamada) {
    // The positional slots are the Entrada and EntradaSalida parameters, in table order.
    std::vector<const Parametro*> posicionales;
    for (const Parametro& p : o.parametros) {
        if (p.modo != Modo::Salida) posicionales.push_back(&p);
    }
    std::size_t siguiente = 0;
    std::map<QString, bool> dados;
    for (const QString& a : argumentos) {
        // igual must be above 0, so "=x" is positional. Text before "=" that names no parameter of
        // this operation also falls back to positional: with ValidaFechaSubdiario, "x=1" fills
        // Fecha with the whole text "x=1".
        const qsizetype igual = a.indexOf(u'=');
        const Parametro* p = igual > 0 ? parametro(o, a.left(igual)) : nullptr;
        QString valor = a;
        if (p) {
            // Naming a pure output is an error rather than being ignored.
            if (p->modo == Modo::Salida) return QStringLiteral("%1 es un parámetro de salida").arg(QLatin1String(p->nombre));
            valor = a.mid(igual + 1);
        } else {
            if (siguiente >= posicionales.size()) return QStringLiteral("sobra el argumento \"%1\"").arg(a);
            // The positional counter does not skip slots already given by name. For
            // ValidaFechaSubdiario, the arguments "Fecha=01/01/2020" then "VENTAS" put "VENTAS" on
            // Fecha again, which fails just below as given twice.
            p = posicionales[siguiente++];
        }
        const QString nombre = QLatin1String(p->nombre);
        // operator[] inserts false for a name not yet seen, so the first use passes.
        if (dados[nombre]) return QStringLiteral("%1 se dio dos veces").arg(nombre);
        dados[nombre] = true;
        llamada.dar(nombre, valor);
    }
    for (const Parametro* p : posicionales) {
        // Optional parameters may stay absent; they never reach dados_, so dado reports them as
        // not given.
        if (!p->opcional && !dados[QLatin1String(p->nombre)]) {
            return QStringLiteral("falta el argumento %1").arg(QLatin1String(p->nombre));
        }
    }
    return {};
}

// A message box's text with its line breaks as the terminal shows them.
QString conSaltosDeLinea(const QString& texto) {
    QString t = texto;
    // "\r\n" is replaced first so that it becomes one line break, not two; a lone "\r" is replaced
    // after.
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// One value per line: carriage returns and line feeds inside a text are written \r and \n.
QString mostrar(const Variante& v) {
    // Null is checked before Empty, and both get their own words. An output never set (Empty) is
    // thus distinguishable from a database Null.
    if (v.esNulo()) return QStringLiteral("Null");
    if (v.esEmpty()) return QStringLiteral("(sin valor)");
    // Escaping keeps each value on one output line: "a\r\nb" is written as a\r\nb with literal
    // backslashes.
    return v.aTexto().replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
}

// Opens the company database from the session line, as the program takes it, and
// loads the per-user settings (fiscal year, confidentiality of the SS_ views).
bool conectar(const QString& lineaSesion, QTextStream& errores) {
    // The process-wide connection object: the operations and leerSubdiario work on whatever is
    // opened here.
    data::DB_Dll& db = data::DB_Dll::compartido();
    sesion::ValoresSesion& v = sesion::valores();
    // servidorDeLinea fills the connection settings from the session line; its reason is printed
    // when the line is rejected.
    if (QString motivo; !sesion::servidorDeLinea(lineaSesion, db, &motivo)) {
        errores << "asiento: " << motivo << "\n";
        return false;
    }
    // The callback reads the session value each time it is called rather than capturing it now, so
    // a value loaded later still applies.
    data::DB_Dll::establecerConfidencialidad([] { return sesion::valores().gConfidencialidad; });
    db.OpenServerADODB(false, 3, QString(), true, true);
    // The open is judged by gOpenFlag, not by a return value.
    if (!db.gOpenFlag) {
        errores << "asiento: no se pudo abrir la base " << db.gDBName << " en " << db.gServidor << '\n';
        return false;
    }
    // The user must be set before the accounting settings are loaded and before the journal rows
    // are read by this user.
    v.gUsuarioLogeado = db.gUsuario;
    sesion::IniContable();
    return true;
}

}  // namespace

// Options are read only until the first argument that is not one. From there on every argument is
// kept as is, even one starting with "--", so operation arguments can begin with dashes.
OpcionesAsiento OpcionesAsiento::leer(const QStringList& args) {
    OpcionesAsiento o;
    QStringList resto;
    for (const QString& a : args) {
        if (!resto.isEmpty() || !a.startsWith(QLatin1String("--"))) {
            resto << a;
        } else if (a == QLatin1String("--sin-pantalla")) {
            o.sinPantalla = true;
        } else if (a.startsWith(QLatin1String("--respuestas="))) {
            // 13 is the length of "--respuestas=". Empty items are skipped, so "6,,7" gives 6 then
            // 7, and any item outside 1..7 or not a number stops parsing.
            for (const QString& r : a.mid(13).split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int codigo = r.trimmed().toInt(&ok);
                if (!ok || codigo < 1 || codigo > 7) {
                    o.error = QStringLiteral("respuesta no válida: %1 (1 Aceptar, 2 Cancelar, 3 Anular, 4 Reintentar, "
                                             "5 Omitir, 6 Sí, 7 No)").arg(r);
                    return o;
                }
                o.respuestas.push_back(codigo);
            }
        } else if (a.startsWith(QLatin1String("--pdf="))) {
            // 6 is the length of "--pdf=".
            o.pdf = a.mid(6);
            if (o.pdf.isEmpty()) {
                o.error = QStringLiteral("--pdf= necesita el nombre del archivo");
                return o;
            }
        } else if (a == QLatin1String("--lista")) {
            o.lista = true;
        } else if (a == QLatin1String("--ayuda") || a == QLatin1String("--help")) {
            o.ayuda = true;
        } else {
            o.error = QStringLiteral("opción desconocida: ") + a;
            return o;
        }
    }
    // Checked after every option is read, so the order of --respuestas and --sin-pantalla does not
    // matter.
    if (!o.respuestas.empty() && !o.sinPantalla) {
        o.error = QStringLiteral("--respuestas va con --sin-pantalla: con pantalla responde el usuario");
        return o;
    }
    // --lista and --ayuda need neither a session line nor an operation.
    if (o.lista || o.ayuda) return o;
    if (resto.size() < 2) {
        o.error = QStringLiteral("faltan la línea de sesión y la operación");
        return o;
    }
    // The session line comes first, then the operation name; whatever remains becomes the
    // operation's arguments.
    o.lineaSesion = resto.takeFirst();
    o.operacion = resto.takeFirst();
    o.argumentos = resto;
    return o;
}

QString OpcionesAsiento::uso() {
    return QStringLiteral(
        "Uso: asiento [--sin-pantalla [--respuestas=6,7,...]] \"@Server=...;@DbName=...;@Usuario=...;@Password=...;\" "
        "OPERACION [ARGUMENTO | Nombre=valor]...\n"
        "     asiento [--sin-pantalla] --pdf=ARCHIVO.pdf \"@Server=...;\" GeneraAuxiliarSubdiarios DESDE HASTA SUBDIARIO\n"
        "     asiento --lista\n"
        "  Los argumentos van en el orden de los parámetros de entrada, o con su nombre.\n"
        "  --sin-pantalla  sin ventanas: los mensajes se escriben en la salida de errores y se responden\n"
        "                  con --respuestas, en orden (1 Aceptar, 2 Cancelar, 3 Anular, 4 Reintentar,\n"
        "                  5 Omitir, 6 Sí, 7 No); agotadas, con la respuesta que no cambia nada.\n"
        "  --pdf=ARCHIVO   con GeneraAuxiliarSubdiarios: imprime el subdiario generado en ese PDF.\n"
        "  --lista         las operaciones y sus parámetros.\n");
}

// Answers are used in the order given, one per message. Once the queue is empty, each message gets
// respuestaPrudente for its style. Every message and its answer are echoed to stderr.
int InteraccionRespuestas::mensaje(const QString& texto, int estilo, const QString& titulo) {
    int respuesta = respuestaPrudente(estilo);
    if (!respuestas_.empty()) {
        respuesta = respuestas_.front();
        respuestas_.pop_front();
    }
    std::fprintf(stderr, "[%s] %s\n  -> %d\n", qUtf8Printable(titulo), qUtf8Printable(conSaltosDeLinea(texto)), respuesta);
    return respuesta;
}

QString listaOperaciones() {
    QString texto;
    int numero = 0;
    for (const Operacion& o : operaciones()) {
        QStringList partes;
        for (const Parametro& p : o.parametros) {
            QString nombre = QLatin1String(p.nombre);
            if (p.modo == Modo::Salida) nombre += QStringLiteral(" (salida)");
            if (p.modo == Modo::EntradaSalida) nombre += QStringLiteral(" (entrada y salida)");
            if (p.opcional) nombre = u'[' + nombre + u']';
            partes << nombre;
        }
        // Numbers are right-aligned in two characters; optional parameters are bracketed and
        // outputs marked.
        texto += QStringLiteral("%1. %2(%3)\n").arg(++numero, 2).arg(QLatin1String(o.nombre), partes.join(QStringLiteral(", ")));
    }
    return texto;
}

int ejecutar(const OpcionesAsiento& opciones, QTextStream& salida, QTextStream& errores) {
    // Every usage check (operation name, --pdf, arguments) runs before connecting, so a wrong
    // command line fails with SalidaUso without touching the database.
    const Operacion* o = buscar(opciones.operacion);
    if (!o) {
        errores << "asiento: operación desconocida: " << opciones.operacion << " (asiento --lista las muestra)\n";
        return SalidaUso;
    }
    // --pdf is accepted only for the one operation that can print.
    if (!opciones.pdf.isEmpty() && QLatin1String(o->nombre) != QLatin1String("GeneraAuxiliarSubdiarios")) {
        errores << "asiento: --pdf va con GeneraAuxiliarSubdiarios\n";
        return SalidaUso;
    }
    Llamada llamada;
    llamada.setPdf(opciones.pdf);
    if (const QString error = repartir(*o, opciones.argumentos, llamada); !error.isEmpty()) {
        errores << "asiento: " << o->nombre << ": " << error << '\n';
        return SalidaUso;
    }
    if (!conectar(opciones.lineaSesion, errores)) return SalidaSinConexion;
    try {
        Lbc_Asiento a;
        // The count is taken after construction and before the call. If it grows, the operation
        // handled an error itself, and whatever it returned is discarded as unfinished.
        const int fallasAntes = Lbc_Asiento::fallasManejadas();
        const Variante resultado = o->cuerpo(a, llamada);
        // The value an operation answers after its own error dialog is no result.
        if (Lbc_Asiento::fallasManejadas() != fallasAntes)
            throw SinTerminar{QStringLiteral("la operación no se completó (el error está arriba)")};
        // On success the output order is the result, then the outputs in the order recorded, then
        // the current period, which is always printed.
        if (o->conResultado) salida << "Resultado: " << mostrar(resultado) << '\n';
        for (const auto& [nombre, valor] : llamada.salidas()) salida << nombre << ": " << mostrar(valor) << '\n';
        salida << "PeriodoActual: " << a.periodoActual() << '\n';
    } catch (const base::ErrorEjecucion& e) {
        // Flushing first keeps normal output ahead of the error text when both streams go to the
        // same place.
        salida.flush();
        errores << "asiento: " << o->nombre << ": error " << e.numero() << ": " << e.descripcion() << '\n';
        return SalidaFalla;
    } catch (const SinTerminar& e) {
        salida.flush();
        errores << "asiento: " << o->nombre << ": " << e.motivo << '\n';
        return SalidaFalla;
    }
    return SalidaBien;
}

}  // namespace asiento
