// Lbc_Asiento: the subsidiary-journal report. For every entry of a journal in a date
// range it writes rows of AUX_SUBDIARIOS for the logged user, each with one debit line
// beside one credit line, so the journal prints in two columns.
#include "accounting/Lbc_Asiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "accounting/SentenciasAsiento.h"
#include "data/DB_Dll.h"
#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Pasos.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "session/Sesion.h"
#include "suitelib/ClsProgreso.h"
#include "suitelib/ClsUtil.h"

#include <QHash>
#include <functional>

namespace accounting {

using namespace detalle;

namespace {

const QString kOperacion = QStringLiteral("GeneraAuxiliarSubdiarios");
const QString kTitulo = QStringLiteral("Generando Reporte de Subdiarios");
const QString kTituloArchivoLegal = QStringLiteral("Archivo Legal de Información");
const QString kLeyenda = QStringLiteral("Generando el Reporte");
const QString kPreguntaAbortar = QStringLiteral("¿Realmente desea abortar el proceso?");

// The user answered "leave" to a failure: the run ends and its work is undone.
struct Abandono {};

// Each statement of the run under the standard handler of the class: a failure is
// shown with the operation's name; 4 runs the statement again, 5 goes on with the next,
// anything else leaves the run. A failure passed over still marks the run as failed:
// the rows it would leave are not the journal asked for.
class Pasos {
public:
    void operator()(const base::Paso& sentencia) {
        const base::Decisor manejar = suitelib::decisorManejarError(kOperacion);
        const base::FinPasos fin = base::ejecutarPasos({sentencia}, [&](const base::ErrorEjecucion& e) {
            const base::Decision d = manejar(e);
            if (d != base::Decision::Reintentar) fallo_ = true;
            return d;
        });
        if (fin == base::FinPasos::Abandonado) throw Abandono{};
    }

    // The test of a loop or a branch. One that fails and is passed over reads false, so
    // a loop over a recordset that could not be read ends instead of spinning.
    bool condicion(const std::function<bool()>& prueba) {
        bool resultado = false;
        (*this)([&] { resultado = prueba(); });
        return resultado;
    }

    bool fallo() const { return fallo_; }

private:
    bool fallo_ = false;
};

// A range whose end comes before its start lists nothing and would look like an empty
// journal. Dates that cannot be read are left to the query, which reports them.
void comprobarRango(const QString& desde, const QString& hasta) {
    const QDate d = base::Variante(desde).aFechaHora().date();
    const QDate h = base::Variante(hasta).aFechaHora().date();
    if (d.isValid() && h.isValid() && h < d) {
        throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                                   QStringLiteral("El rango de fechas está invertido: desde %1 hasta %2")
                                       .arg(desde.trimmed(), hasta.trimmed()));
    }
}

bool esTipoFecha(int tipoAdo) {
    return tipoAdo == ado::adDate || tipoAdo == ado::adDBDate || tipoAdo == ado::adDBTimeStamp;
}

// The columns of one side of a report row.
struct Lado {
    const char* cuenta;
    const char* descripcion;
    const char* importe;
};
constexpr Lado kDebe{"cuenta_D", "descripcion_D", "importe_D"};
constexpr Lado kHaber{"cuenta_H", "descripcion_H", "importe_H"};

// One entry: its debit and credit lines paired into rows of the work table.
class Emparejamiento {
public:
    Emparejamiento(Pasos& paso, ado::Recordset& auxiliar, const QString& usuario)
        : paso_(paso), auxiliar_(auxiliar), usuario_(usuario) {}

    void escribir(ado::Recordset& debe, ado::Recordset& haber) {
        long lineasDebe = 0;
        long lineasHaber = 0;
        paso_([&] { lineasDebe = contar(debe); });
        paso_([&] { lineasHaber = contar(haber); });
        // Ties go to the debit side.
        const bool debeLidera = lineasDebe >= lineasHaber;
        ado::Recordset& lider = debeLidera ? debe : haber;
        ado::Recordset& otro = debeLidera ? haber : debe;
        const Lado& ladoLider = debeLidera ? kDebe : kHaber;
        const Lado& ladoOtro = debeLidera ? kHaber : kDebe;
        const long lineasOtro = debeLidera ? lineasHaber : lineasDebe;
        // The leading side is always placed: an entry with neither debit nor credit lines fails here.
        paso_([&] { primera(lider); });
        paso_([&] {
            if (lineasOtro > 0) otro.MoveFirst();
        });
        while (paso_.condicion([&] { return !lider.adoEOF(); })) {
            paso_([&] { auxiliar_.AddNew(); });
            paso_([&] { asignar("Usuario", base::Variante(usuario_)); });
            paso_([&] { asignar("Periodo", base::Variante(sinNulo(valor(lider, "Periodo")).aDoble())); });
            paso_([&] { asignar("Mes_Operativo", base::Variante(sinNulo(valor(lider, "Mes_Operativo")).aDoble())); });
            paso_([&] { asignar("numero asiento", valor(lider, "numero asiento")); });
            paso_([&] { asignar("Fecha", fecha(lider, debeLidera)); });
            for (const char* columna : {"TC", "Sucursal", "Numero", "Letra"}) {
                paso_([&] { asignar(columna, sinNulo(valor(lider, columna))); });
            }
            paso_([&] { asignar("Cabimporte", valor(lider, "Cabimporte")); });
            escribirLado(lider, ladoLider);
            paso_([&] { asignar("Concepto", sinNulo(valor(lider, "Detalle"))); });
            if (paso_.condicion([&] { return !otro.adoEOF(); })) {
                escribirLado(otro, ladoOtro);
                paso_([&] { otro.MoveNext(); });
            }
            paso_([&] { auxiliar_.Update(); });
            paso_([&] { lider.MoveNext(); });
        }
    }

private:
    // Lines of a side, moving to its last line when it has any.
    static long contar(ado::Recordset& rs) {
        if (rs.adoEOF()) return 0;
        rs.MoveLast();
        return rs.RecordCount();
    }

    // To the first line; an empty side has none (3021, as ADO raises it).
    static void primera(ado::Recordset& rs) {
        if (rs.BOF() && rs.adoEOF()) {
            throw base::ErrorEjecucion(base::errores::SinRegistroActual,
                                       QStringLiteral("BOF o EOF es True: el asiento no tiene líneas al debe ni al "
                                                      "haber"));
        }
        rs.MoveFirst();
    }

    static base::Variante valor(const ado::Recordset& rs, const char* columna) { return rs.Fields()[columna].Value(); }

    void asignar(const char* columna, const base::Variante& v) { auxiliar_.Fields()[columna] = v; }

    // The date itself when the debit side leads; the text dd/mm/yy when the credit side
    // does. A date column takes the date itself either way: the short text would come
    // back in the wrong century for years outside 1930-2029.
    base::Variante fecha(const ado::Recordset& lider, bool debeLidera) const {
        const base::Variante leida = valor(lider, "Fecha");
        if (debeLidera) return sinNulo(leida);
        if (leida.esNulo() || esTipoFecha(auxiliar_.Fields()["Fecha"].Type())) return leida;
        return base::Variante(aFecha(leida).date().toString(QStringLiteral("dd/MM/yy")));
    }

    void escribirLado(const ado::Recordset& linea, const Lado& lado) {
        paso_([&] { asignar(lado.cuenta, sinNulo(valor(linea, "Cuenta"))); });
        paso_([&] { asignar(lado.descripcion, sinNulo(nombreDeCuenta(valor(linea, "Cuenta")))); });
        paso_([&] { asignar(lado.importe, valor(linea, "Importe")); });
    }

    // A null account fails here, reading its code as text. Each account is looked up once
    // per run: one report shows one name for an account on all its lines.
    base::Variante nombreDeCuenta(const base::Variante& cuenta) {
        const QString codigo = cuenta.aTexto();
        const auto hallado = nombres_.constFind(codigo);
        if (hallado != nombres_.constEnd()) return *hallado;
        const base::Variante nombre = data::DB_Dll::compartido().DatosTabla(
            QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), 8, QString(),
            true, false);
        nombres_.insert(codigo, nombre);
        return nombre;
    }

    Pasos& paso_;
    ado::Recordset& auxiliar_;
    const QString& usuario_;
    QHash<QString, base::Variante> nombres_;
};

}  // namespace

FinSubdiario Lbc_Asiento::GeneraAuxiliarSubdiarios(QString& Fecha_Desde, const QString& Fecha_Hasta,
                                                   const QString& TipoSub, const Opcional& EsArchivoLegal) {
    ado::Connection cn = data::DB_Dll::compartido().gCnn;
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    suitelib::ClsProgreso& progreso = suitelib::ClsProgreso::compartido();
    const QString usuario = sesion::valores().gUsuarioLogeado;
    const QString titulo = EsArchivoLegal && EsArchivoLegal->aLogico() ? kTituloArchivoLegal : kTitulo;
    ado::Recordset asientos;
    ado::Recordset auxiliar;
    ado::Recordset debe;
    ado::Recordset haber;
    Pasos paso;
    bool enTransaccion = false;
    bool conVentana = false;
    auto cerrarTodo = [&] {
        for (ado::Recordset* rs : {&debe, &haber, &asientos, &auxiliar}) cerrar(*rs);
    };
    // Left without a commit: the user's rows as they were, no window, no busy state.
    auto deshacer = [&] {
        cerrarTodo();
        if (enTransaccion) {
            try {
                cn.RollbackTrans();
            } catch (const base::ErrorEjecucion&) {
            }
        }
        if (conVentana) progreso.CerrarProgreso();
        util.IndicarOcupado(false);
    };

    try {
        paso([&] {
            cn.BeginTrans();
            enTransaccion = true;
        });
        paso([&] { cn.Execute(sentencias::borrarAuxiliarSubdiarios(usuario), nullptr, ado::adCmdUnspecified); });
        if (Fecha_Desde.trimmed().isEmpty()) Fecha_Desde = QStringLiteral("01/01/1990");
        paso([&] { comprobarRango(Fecha_Desde, Fecha_Hasta); });
        QString lista;
        if (!paso.fallo()) paso([&] { lista = sentencias::asientosDelSubdiario(TipoSub, Fecha_Desde, Fecha_Hasta); });
        if (!paso.fallo()) paso([&] { abrir(lista, asientos, Cursor::DinamicoSoloLectura); });
        if (!paso.fallo()) paso([&] { abrir(sentencias::auxiliarSubdiarios(), auxiliar, Cursor::Actualizable); });
        // Without the list or the work table every later step would fail in turn.
        if (paso.fallo()) {
            deshacer();
            return FinSubdiario::Fallido;
        }

        if (paso.condicion([&] { return asientos.adoEOF(); })) {
            // Nothing in the range: the user's old rows are gone and none take their place.
            cerrarTodo();
            paso([&] {
                cn.CommitTrans();
                enTransaccion = false;
            });
            if (!paso.fallo()) return FinSubdiario::SinAsientos;
            deshacer();
            return FinSubdiario::Fallido;
        }

        paso([&] {
            progreso.MostrarProgreso(titulo, true);
            conVentana = true;
        });
        paso([&] { util.IndicarOcupado(true); });

        Emparejamiento emparejamiento(paso, auxiliar, usuario);
        bool cancelar = false;
        bool abortado = false;
        while (paso.condicion([&] { return !asientos.adoEOF(); })) {
            QString periodo;
            QString mes;
            QString numero;
            paso([&] { periodo = asientos.Fields()["Periodo"].Value().aTexto(); });
            paso([&] { mes = asientos.Fields()["Mes_Operativo"].Value().aTexto(); });
            paso([&] { numero = asientos.Fields()["numero asiento"].Value().aTexto(); });
            const QString mensaje =
                conCeros(base::valorNumerico(mes), 4) + u'-' + conCeros(base::valorNumerico(numero), 7);
            paso([&] { progreso.ActualizarProgreso(cancelar, kLeyenda, mensaje); });
            if (cancelar) {
                paso([&] { progreso.VisibleProgreso(false); });
                int respuesta = ui::respuesta::No;
                paso([&] { respuesta = ui::mensaje(kPreguntaAbortar, ui::estilo::SiNo | ui::estilo::Pregunta); });
                if (respuesta == ui::respuesta::Si) {
                    abortado = true;
                    break;
                }
                cancelar = true;
                paso([&] {
                    progreso.CerrarProgreso();
                    conVentana = false;
                });
                paso([&] {
                    progreso.MostrarProgreso(titulo, true);
                    conVentana = true;
                });
                paso([&] { progreso.ActualizarProgreso(cancelar, kLeyenda + u' ', mensaje); });
                paso([&] { progreso.VisibleProgreso(true); });
            }
            paso([&] { abrir(sentencias::lineasDelAsiento(TipoSub, numero, mes, periodo, u'D'), debe,
                             Cursor::DinamicoSoloLectura); });
            paso([&] { abrir(sentencias::lineasDelAsiento(TipoSub, numero, mes, periodo, u'H'), haber,
                             Cursor::DinamicoSoloLectura); });
            emparejamiento.escribir(debe, haber);
            paso([&] { asientos.MoveNext(); });
        }

        if (paso.fallo()) {
            deshacer();
            return FinSubdiario::Fallido;
        }
        // The end, and an abort answered Yes: what was written stays.
        paso([&] { util.IndicarOcupado(false); });
        paso([&] {
            progreso.CerrarProgreso();
            conVentana = false;
        });
        cerrarTodo();
        paso([&] {
            cn.CommitTrans();
            enTransaccion = false;
        });
        if (paso.fallo()) {
            deshacer();
            return FinSubdiario::Fallido;
        }
        return abortado ? FinSubdiario::Abortado : FinSubdiario::Generado;
    } catch (const Abandono&) {
        deshacer();
        return FinSubdiario::Fallido;
    } catch (...) {
        deshacer();
        throw;
    }
}

}  // namespace accounting
