// Start-up of the program and the per-user settings.
#include "session/InicioSistema.h"

#include "data/DB_Dll.h"
#include "platform/base/CarpetasPrograma.h"
#include "platform/base/Pasos.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "session/AccesoSistema.h"
#include "session/AjustesConsultas.h"
#include "session/Configuracion.h"
#include "session/LineaComandos.h"
#include "session/RevisionBase.h"
#include "session/Sesion.h"
#include "suitelib/ClsEntorno.h"
#include "suitelib/ClsEquipo.h"
#include "suitelib/ClsIni.h"
#include "suitelib/ClsUtil.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

namespace sesion {

namespace {

// Program end code when no connection could be opened.
constexpr int CodigoSinConexion = 1;

const QString ArchivoIni = QStringLiteral("CN000p.INI");

// The whole text is compared ignoring case, so "si" and "Si" count, but " SI" does not.
bool esSi(const QString& valor) { return valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }

// One handler for every step: a key without ";" and a missing item are skipped; with
// provider errors, or any other error, the start-up stops where it is, in silence.
base::Decisor decisorInicio(data::DB_Dll& db) {
    // The handler keeps a reference to db, and the order of the tests matters: an invalid argument
    // always continues, but a missing item continues only while the connection holds no provider
    // errors.
    return [&db](const base::ErrorEjecucion& e) {
        if (e.numero() == base::errores::ArgumentoInvalido) return base::Decision::Continuar;
        if (db.gCnn.Errors().Count() > 0) return base::Decision::Salir;
        if (e.numero() == base::errores::ElementoNoEncontrado) return base::Decision::Continuar;
        return base::Decision::Salir;
    };
}

// Values of the command-line keys, in the order they are read.
struct ValoresLinea {
    QString parametroAdicional, menu, servidor, baseDatos, usuario, password, usuarioLogeado, caja;
};

}  // namespace

// The arguments after the program name are joined with blanks and read as one line of keys.
void InicioSistema() { InicioSistema(QCoreApplication::arguments().mid(1).join(u' ')); }

void InicioSistema(const QString& lineaComandos) {
    // The data layer's table synonyms follow the session's confidentiality flag.
    data::DB_Dll::establecerConfidencialidad([] { return valores().gConfidencialidad; });
    data::DB_Dll& db = data::DB_Dll::compartido();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    const suitelib::ClsEquipo& equipo = suitelib::ClsEquipo::compartido();
    ValoresSesion& v = valores();
    QString linea;
    bool yaConectada = false;
    ValoresLinea l;

    // extraer returns a step instead of reading at once, so each key is read only when its step
    // runs, after an earlier step has set linea.
    auto extraer = [&](QString& destino, int indice) {
        return [&destino, &linea, indice] { destino = valorDeClave(linea, QLatin1String(ClavesLineaComandos[indice])); };
    };
    // A wrapped step does nothing when a connection was already open as start-up began, so a
    // repeated call keeps the session's values and connection.
    auto siNoConectada = [&](std::function<void()> paso) {
        return [&yaConectada, paso = std::move(paso)] {
            if (!yaConectada) paso();
        };
    };

    std::vector<base::Paso> pasos = {
        [&] {
            if (v.gRutaPrograma.isEmpty()) v.gRutaPrograma = util.RutaConBarra(base::carpetaDatos());
        },
        [&] { linea = lineaComandos; },
        [&] { v.gSeccionIni = equipo.NombreEquipo().toUpper() + u'|' + equipo.NombreUsuarioRed().toUpper(); },
        [&] {
            // The INI section is per machine and network user ("EQUIPO|USUARIO"); FlatToolbars
            // defaults to "1", so flat toolbars stay on unless the section sets 0.
            const QString plano = suitelib::ClsIni::compartido().LeerIni(ArchivoIni, v.gSeccionIni,
                                                                         QStringLiteral("FlatToolbars"), QStringLiteral("1"));
            v.gFlatToolbars = base::valorNumerico(plano) != 0;
        },
        [&] { yaConectada = db.gOpenFlag; },
    };
    // These pointers must follow the order of ClavesLineaComandos: index i of this array receives
    // key i, and the loop below reads all eight.
    QString* destinos[] = {&l.parametroAdicional, &l.menu,     &l.servidor,       &l.baseDatos,
                           &l.usuario,            &l.password, &l.usuarioLogeado, &l.caja};
    for (int i = 0; i < 8; ++i) pasos.push_back(siNoConectada(extraer(*destinos[i], i)));
    pasos.insert(pasos.end(), {
        siNoConectada([&] {
            v.gParametroAdicional = l.parametroAdicional;
            v.gMenu = l.menu;
            v.gUsuarioLogeado = l.usuarioLogeado;
            v.gCaja = l.caja;
        }),
        siNoConectada([&] {
            db.gUsuario = l.usuario;
            db.gDBName = l.baseDatos;
            db.gUserPassWord = l.password;
            db.gServidor = l.servidor;
        }),
        siNoConectada([&] { db.OpenServerADODB(false, 3, QString(), true, true); }),
        siNoConectada([&] {
            // Without an open connection the program ends with CodigoSinConexion before the
            // database check runs.
            if (!db.gOpenFlag) ui::interaccion().terminarPrograma(CodigoSinConexion);
        }),
        siNoConectada([&] { RevisarBaseEmpresa(db, CodigoSinConexion); }),
        siNoConectada([&] { db.gCnn.setCommandTimeout(360); }),
        siNoConectada([&] { db.gCnn.setDefaultDatabase(db.gDBName); }),
        [&] {
            // The DSN text is built even when the connection already existed, from the data
            // layer's current values.
            v.gCadenaDSN = QStringLiteral("DSN=") + db.gDBName + QStringLiteral("; UID=") + db.gUsuario +
                           QStringLiteral("; PWD=") + db.gUserPassWord;
        },
        [&] { suitelib::ClsEntorno::compartido().RutaAplicacion(v.gRutaPrograma); },
        [&] {
            AjustesConsultas a;
            a.gConnString = db.gConnString;
            // The lookup settings are replaced on every start-up, which also notifies a builder
            // that already exists.
            a.gUsarMascarasConsultas = true;
            a.gRutaMascaraConsultas = v.gRutaPrograma + QStringLiteral("consultas.orx");
            establecerAjustesConsultas(a);
        },
        [&] { v.gUsuarioLogeado = db.gUsuario; },
        [&] { IniContable(); },
        // A user without a menu task for this program may not go on.
        [&] { ControlAcceso(true, QString()); },
    });
    // All steps share decisorInicio: only the argument and missing-item cases are skipped, and any
    // other error stops the rest, ControlAcceso included.
    base::ejecutarPasos(pasos, decisorInicio(db));
}

void IniContable() {
    data::DB_Dll& db = data::DB_Dll::compartido();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    ValoresSesion& v = valores();
    // Failures here go to the suite's ManejarError under "IniContable", whose answer decides
    // whether the next setting is read.
    base::ejecutarPasos(
        {
            [&] { v.gSoloMayusculas = esSi(Cfg(QStringLiteral("ESCRIBE_SOLO_MAYUSCULAS"))); },
            [&] { v.gBloqueoActivo = esSi(Cfg(QStringLiteral("SS_BloqueoActivo"))); },
            [&] { v.gPeriodo = Cfg(QStringLiteral("PERIODO")); },
            [&] {
                // The unit is looked up in ta_usuarios by the user's name; a null becomes ""
                // before AlinearDerecha sets it to width 4.
                const base::Variante unidad =
                    db.DatosTabla(QStringLiteral("ta_usuarios"), v.gUsuarioLogeado,
                                  QStringLiteral("UNegocio"), QStringLiteral("nombre"), 8, QString(), true, false);
                v.gUNegocio = util.AlinearDerecha(util.ValorSinNulo(unidad).aTexto(), 4);
            },
            [&] { v.gConfidencialidad = esSi(Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"))); },
            [&] {
                // This step runs last, so only an empty unit, for example after a failed lookup
                // the operator continued past, gets the default "   1".
                if (v.gUNegocio.isEmpty()) v.gUNegocio = QStringLiteral("   1");
            },
        },
        suitelib::decisorManejarError(QStringLiteral("IniContable")));
}

}  // namespace sesion
