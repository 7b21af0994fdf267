// The lookup query builder: statement composition, the dialog hand-over and option lists.
#include "lookup/Lib_ClsCons3.h"

#include "data/DB_Dll.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/MascaraValida.h"
#include "platform/base/Pasos.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "session/AjustesConsultas.h"
#include "session/Configuracion.h"
#include "suitelib/ClsUtil.h"

#include <QFile>
#include <memory>
#include <utility>

namespace lookup {

namespace {

suitelib::ClsUtil& util() {
    return suitelib::ClsUtil::compartido();
}

// Case-insensitive equality against a Latin-1 literal. It is used for table, column and setting
// names.
bool igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool contiene(const QString& texto, const char* buscado) {
    return texto.contains(QLatin1String(buscado), Qt::CaseInsensitive);
}

// An empty setting becomes the number 0. Any other value is kept as its text, so a StkNivel member
// may hold either a number or a text.
base::Variante nivelDeStock(const char* clave) {
    const QString valor = sesion::Cfg(QString::fromLatin1(clave));
    return valor.isEmpty() ? base::Variante(0) : base::Variante(valor);
}

// "TopConsArt": 0, missing or not a number gives 1000; otherwise rounded half to even.
// A number past the 64-bit range is an overflow (the step fails and 1000 stays).
long long limiteDeFilas() {
    const double v = base::valorNumerico(sesion::Cfg(QStringLiteral("TopConsArt")));
    if (v == 0) return 1000;
    return base::Variante(v).aEntero();
}

// Shows the notice and raises the flag. ArmarSentencia turns the flag into an empty result, so
// ConsultaSearch opens no dialog.
void avisarSinConfigurar(bool* sinConfigurar) {
    ui::mensaje(QStringLiteral("Debe configurar la consulta para esta tabla"), ui::estilo::Informacion,
                QStringLiteral("Aviso al operador"));
    *sinConfigurar = true;
}

// Builds the statement from a query mask. It may fill the caller's CampoBusqueda, and it raises
// sinConfigurar when the mask cannot yield a statement.
QString composicionMascara(const MascaraConsulta& m, QString& CampoBusqueda, const QString& Where,
                           long long limite, bool* sinConfigurar) {
    // Mask texts go into the statement as they are: only names and one condition may.
    if (!mascaraValida(m)) {
        avisarSinConfigurar(sinConfigurar);
        return {};
    }
    // Mask columns are separated by "|". After the replacement, one leading and one trailing comma
    // are dropped. Example: "|Codigo|Nombre|" becomes ",Codigo,Nombre," and then "Codigo,Nombre".
    QString c = util().Reemplazar(m.CamposMascara, QStringLiteral("|"), QStringLiteral(",")).trimmed();
    if (c.startsWith(QLatin1Char(','))) c.remove(0, 1);
    if (c.endsWith(QLatin1Char(','))) c.chop(1);
    if (c.isEmpty()) c = QStringLiteral("*");

    // Without a search column from the caller, the first listed column becomes it. A list with a
    // single column, or "*", has no comma, so the mask counts as not configured.
    if (CampoBusqueda.isEmpty()) {
        const qsizetype coma = c.indexOf(QLatin1Char(','));
        if (coma < 0) {
            avisarSinConfigurar(sinConfigurar);
            return {};
        }
        CampoBusqueda = c.left(coma);
    }

    QString w = m.WhereMascara;
    // The mask's own condition wins. The caller's Where is used only when the mask has none.
    if (w.trimmed().isEmpty() && !Where.trimmed().isEmpty()) w = Where;
    QString tabla = m.TablaMascara;
    QString porDefecto;
    // Clients and suppliers default to active rows, and the article view defaults to rows not
    // suspended. That default applies only when neither the mask nor the caller gave a condition.
    // The article view is read through VT_MA_ARTICULOS.
    if (igual(tabla, "VT_PROVEEDORES") || igual(tabla, "VT_CLIENTES")) {
        porDefecto = QStringLiteral("Dada_De_Baja = 0");
    } else if (igual(tabla, "V_MA_ARTICULOS")) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        porDefecto = QStringLiteral("SUSPENDIDO = 0");
    }
    if (w.trimmed().isEmpty()) w = porDefecto;

    const bool conBusqueda = !CampoBusqueda.isEmpty();
    // Example with limite 1000, c "Codigo,Nombre", tabla T and w "X=1": "SELECT TOP 1000
    // Codigo,Nombre FROM T  with(nolock)  WHERE X=1 ORDER BY Codigo".
    QString sentencia = QStringLiteral("SELECT TOP ") + QString::number(limite) + QLatin1Char(' ') + c +
                        QStringLiteral(" FROM ") + tabla +
                        (conBusqueda ? QStringLiteral("  with(nolock) ") : QStringLiteral(" with(nolock) "));
    // The keyword is added only for a non-blank condition. w itself is appended either way.
    if (!w.trimmed().isEmpty()) sentencia += QStringLiteral(" WHERE ");
    sentencia += w;
    if (conBusqueda) sentencia += QStringLiteral(" ORDER BY ") + CampoBusqueda;
    return sentencia;
}

}  // namespace

Lib_ClsCons3::Lib_ClsCons3() {
    // Each setting is read in its own step. A failing read leaves only that member at its default,
    // and the remaining settings still load.
    base::ejecutarOmitiendoFallas({
        [this] { StkNivel1 = nivelDeStock("Stk_Nivel1"); },
        [this] { StkNivel2 = nivelDeStock("Stk_Nivel2"); },
        [this] { StkNivel3 = nivelDeStock("Stk_Nivel3"); },
        [this] { StkNivel4 = nivelDeStock("Stk_Nivel4"); },
        [this] { MuestraStock = sesion::Cfg(QStringLiteral("MostrarStockenConsultas")); },
        [this] { usaConsultaLike_ = igual(sesion::Cfg(QStringLiteral("UsaConsultaLike")), "SI"); },
    });
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

Lib_ClsCons3& Lib_ClsCons3::compartido() {
    // The instance is built once, on the first call; C++ makes the initialisation of a
    // function-local static run once even across threads. It is never deleted.
    static Lib_ClsCons3* const instancia = [] {
        auto* b = new Lib_ClsCons3();  // lives until the end of the process
        auto copiar = [b](const sesion::AjustesConsultas& a) {
            b->gConnString = a.gConnString;
            b->gUsarMascarasConsultas = a.gUsarMascarasConsultas;
            b->gRutaMascaraConsultas = a.gRutaMascaraConsultas;
        };
        // Takes the query settings current at creation. It then registers the same copy, so later
        // changes to those settings reach the instance.
        copiar(sesion::ajustesConsultas());
        sesion::alCambiarAjustesConsultas(copiar);
        return b;
    }();
    return *instancia;
}

std::optional<QString> Lib_ClsCons3::ArmarSentencia(const QString& SQL, QString& CampoBusqueda, QString& Where,
                                                    const QString& SentenciaOpcional) {
    // Stays 1000 when reading "TopConsArt" fails.
    long long limite = 1000;
    QString sentencia;
    bool sinConfigurar = false;
    base::ejecutarOmitiendoFallas({
        [&] {
            // Wraps a caller's condition so that conditions added later with " and " (as F5 in the
            // dialog does) keep it grouped. Example: "A=1 OR B=2" becomes " (A=1 OR B=2) ".
            // Conditions of one character, or ones already starting with "(", are left as they
            // are.
            const QString w = Where.trimmed();
            if (w.size() > 1 && !w.startsWith(QLatin1Char('(')))
                Where = QStringLiteral(" (") + Where + QStringLiteral(") ");
        },
        [&] { limite = limiteDeFilas(); },
        [&] {
            sentencia = SQL;
            // A full SELECT passes through with only the article view renamed to its table. Masks,
            // the row limit and column probing do not apply to it.
            if (contiene(SQL, "SELECT")) {
                if (contiene(SQL, "V_MA_ARTICULOS"))
                    sentencia = util().ReemplazarNombre(SQL, QStringLiteral("V_MA_ARTICULOS"),
                                                        QStringLiteral("VT_MA_ARTICULOS"));
                return;
            }
            std::optional<MascaraConsulta> mascara;
            // The mask file is consulted only when masks are on and the file exists. Otherwise, or
            // without a mask entry, the statement comes from the table's columns.
            if (gUsarMascarasConsultas && QFile::exists(gRutaMascaraConsultas))
                mascara = ArchivoMascaras::buscar(gRutaMascaraConsultas, SQL.trimmed());
            sentencia = mascara ? composicionMascara(*mascara, CampoBusqueda, Where, limite, &sinConfigurar)
                                : ComposicionComun(SQL, CampoBusqueda, Where, SentenciaOpcional, limite);
        },
    });
    if (sinConfigurar) return std::nullopt;
    return sentencia;
}

QString Lib_ClsCons3::ComposicionComun(const QString& SQL, QString& CampoBusqueda, const QString& Where,
                                       const QString& SentenciaOpcional, long long limite) {
    // A caller-supplied statement replaces everything: no row limit is applied and CampoBusqueda
    // is left untouched.
    if (!SentenciaOpcional.isEmpty()) return SentenciaOpcional;
    QString lista;
    ado::Recordset sonda;
    data::DB_Dll& db = data::DB_Dll::compartido();
    base::ejecutarOmitiendoFallas({
        [&] {
            // Deposits use a fixed column list and search column without opening the table. The
            // trailing comma is removed below, as for a probed list.
            if (igual(SQL, "V_TA_DEPOSITO")) {
                lista = QStringLiteral("Descripcion,IdDeposito,UnidadNegocio,");
                CampoBusqueda = QStringLiteral("IDDEPOSITO");
                return;
            }
            // Reads at most one row, only to learn the column names.
            db.AbrirRecordset(QStringLiteral("select top 1 * from ") + SQL, sonda, nullptr, ado::adOpenForwardOnly,
                              ado::adLockReadOnly, ado::adCmdUnspecified, true);
            const ado::Fields campos = sonda.Fields();
            for (int i = 0; i < campos.Count(); ++i) {
                const QString nombre = campos.Item(i).Name();
                if (igual(nombre, "ID") || igual(nombre, "FECHAHORA_MODIFICACION") ||
                    igual(nombre, "FECHAHORA_GRABACION"))
                    continue;
                // Each column goes in front, so the list ends up in reverse table order.
                if (igual(nombre, "DESCRIPCION") || igual(nombre, "NOMBRE") || igual(nombre, "DETALLE") ||
                    lista.isEmpty())
                    CampoBusqueda = nombre;
                lista = nombre + QLatin1Char(',') + lista;
            }
        },
        [&] {
            // Closing is its own step, so the probe is closed even when reading its fields failed.
            if (sonda.State() != ado::adStateClosed) db.CierraRecordset(sonda);
        },
    });
    // An empty list selects all columns. Otherwise chop removes the trailing comma.
    if (lista.trimmed().isEmpty())
        lista = QStringLiteral(" * ");
    else
        lista.chop(1);
    QString sentencia = QStringLiteral("SELECT TOP ") + QString::number(limite) + QLatin1Char(' ') + lista +
                        QStringLiteral(" FROM ") + SQL;
    if (!Where.trimmed().isEmpty()) sentencia += QStringLiteral(" WHERE ");
    return sentencia + Where + QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

void Lib_ClsCons3::ConsultaSearch(const QString& SQL, Coleccion& CmpsDevueltos, QString& Clave,
                                  QString& CampoBusqueda, QString& Where, QString& SentenciaOpcional,
                                  bool& TreeView, QString& ValoresDefault) {
    // A lookup that stops before its dialog must not hand back the previous one's choice.
    ValorDevuelto = base::Variante();
    // No statement means the "not configured" notice was shown. The lookup ends without a dialog
    // and ValorDevuelto stays empty.
    const std::optional<QString> sentencia = ArmarSentencia(SQL, CampoBusqueda, Where, SentenciaOpcional);
    if (!sentencia) return;

    std::unique_ptr<Lib_FrmCons3> dialogo;
    std::unique_ptr<Lib_FrmCons3Tree> arbol;
    base::ejecutarOmitiendoFallas({
        [&] {
            // The tree receives only the statement, the returned field and the check mode. Stock
            // colours, filters, quantities and returned columns are not passed, and Cantidades is
            // left as it was.
            if (!TreeView) return;
            arbol = std::make_unique<Lib_FrmCons3Tree>();
            ConfiguracionConsulta c;
            c.sql = *sentencia;
            c.campoDevuelto = CampoDevuelto;
            c.checkBoxes = Checks;
            arbol->configurar(c);
            Valores.reset();
            arbol->exec();
            ResultadoConsulta r = arbol->tomarResultado();
            ValorDevuelto = r.valorDevuelto;
            Valores = std::move(r.valores);
            // Checks is reset after each lookup, so the next one is single choice unless the
            // caller sets it again.
            Checks = false;
        },
        [&] {
            if (TreeView) return;
            dialogo = std::make_unique<Lib_FrmCons3>();
            ConfiguracionConsulta c;
            c.stkNivel1 = StkNivel1;
            c.stkNivel2 = StkNivel2;
            c.stkNivel3 = StkNivel3;
            c.stkNivel4 = StkNivel4;
            c.muestraStock = MuestraStock;
            c.usaConsultaLike = usaConsultaLike_;
            // When the statement has no ORDER BY, the dialog sorts the rows itself in ascending
            // order.
            c.ordenarPorLwv = !contiene(*sentencia, "ORDER BY");
            c.filtroInicial = Clave;
            c.valorInicial = ValorInicial;
            c.campoBusqueda = CampoBusqueda;
            c.sql = *sentencia;
            c.gConnString = gConnString;
            c.campoDevuelto = CampoDevuelto;
            c.checkBoxes = Checks;
            c.usaCantidades = UsaCantidades;
            c.valoresDefault = ValoresDefault;
            c.cmpsDevueltos = CmpsDevueltos;
            dialogo->configurar(c);
            // The builder holds no values while the dialog is open. They are filled afterwards
            // from tomarResultado.
            Valores.reset();
            Cantidades.reset();
            dialogo->exec();
            Checks = false;
            ResultadoConsulta r = dialogo->tomarResultado();
            Valores = std::move(r.valores);
            Cantidades = std::move(r.cantidades);
            ValorDevuelto = r.valorDevuelto;
        },
        [&] {
            // Cleared in a step of its own, so a lookup whose dialog failed still starts the next
            // one with no returned field and no initial row.
            CampoDevuelto.clear();
            ValorInicial.clear();
        },
        [&] {
            // This is the caller's collection, passed as the parameter of the same name. It is
            // emptied and then set to none, as the header states.
            if (CmpsDevueltos) CmpsDevueltos->clear();
            CmpsDevueltos.reset();
        },
        [&] {
            // Unloading saves column widths when GrabarCfg is set and clears the rows.
            if (dialogo) dialogo->Form_Unload();
        },
    });
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    QString elegido;
    // elegido starts empty and is set only from the dialog's result, so Cancelar or a failure
    // returns "".
    mostrarOpciones(Titulo, Opc, false, &elegido);
    return elegido;
}

int Lib_ClsCons3::CheckOpciones(const QString& Titulo, const Coleccion&, const QStringList& Opc) {
    // The checked texts reach Valores through mostrarOpciones. The return value is a constant.
    mostrarOpciones(Titulo, Opc, true, nullptr);
    return 0;
}

void Lib_ClsCons3::mostrarOpciones(const QString& Titulo, const QStringList& Opc, bool marcas, QString* elegido) {
    std::unique_ptr<Lib_FrmCons3> dialogo;
    base::ejecutarOmitiendoFallas({
        [&] {
            dialogo = std::make_unique<Lib_FrmCons3>();
            dialogo->prepararOpciones(Titulo, Opc, marcas);
            dialogo->exec();
        },
        [&] {
            // Showing, reading the result and unloading are separate steps. A failure in one does
            // not skip the following steps.
            ResultadoConsulta r = dialogo->tomarResultado();
            if (marcas)
                Valores = std::move(r.valores);
            else if (elegido)
                *elegido = r.valorDevuelto.aTexto();
        },
        [&] { dialogo->Form_Unload(); },
    });
}

}  // namespace lookup
