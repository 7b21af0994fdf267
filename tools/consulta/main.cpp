// consulta: abre una consulta (lista o árbol, elección simple o múltiple) sobre la
// base de la empresa, como la abre una pantalla del sistema con Lib_ClsCons3, e
// imprime lo elegido. Sirve para probar cada consulta con pantalla.
//   consulta [opciones] <tabla | sentencia | familias | posiciones | centros | plan | cuentas | articulos | pedido>
#include "ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/base/CarpetasPrograma.h"
#include "platform/base/Version.h"
#include "platform/ui/InteraccionQt.h"
#include "platform/ui/TraduccionesQt.h"
#include "session/AjustesConsultas.h"
#include "session/InicioSistema.h"
#include "session/LineaComandos.h"
#include "session/Sesion.h"
#include "suitelib/ClsEntorno.h"
#include "suitelib/ClsUtil.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace {

// Exit 1 covers both a missing display and a failed connection; a finished query always returns 0.
constexpr int SalidaError = 1;
constexpr int SalidaUso = 2;

// The session used when --sesion is not given; uso() shows this same constant.
const QString kSesionDemo = QStringLiteral("@Server=sqlite;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;");

// Una consulta como la pide un llamador del sistema.
struct Pedido {
    // A table name, a view name or a full SELECT sentence, passed to ConsultaSearch as it stands.
    QString sql;
    // The column whose value of the chosen row ends up in ValorDevuelto.
    QString campoDevuelto;
    QString where;
    QString clave;
    // Values that start out marked when the choice is multiple.
    QString valoresDefault;
    // Left unset unless a named query or --devolver fills it, so the lookup receives no column
    // list at all rather than an empty one.
    std::optional<QStringList> cmpsDevueltos;
    bool arbol = false;
    bool multiple = false;
    bool cantidades = false;
};

// Las consultas con nombre, tal como las abren las pantallas del sistema.
std::optional<Pedido> pedidoConNombre(const QString& nombre) {
    Pedido p;
    const QString n = nombre.toLower();
    // Only rows with TITULO=0 are listed, which the usage text describes as the accounts that take
    // entries.
    if (n == QLatin1String("cuentas")) {  // la consulta de cuentas de la pantalla de parámetros
        p.sql = QStringLiteral("MA_CUENTAS");
        p.campoDevuelto = QStringLiteral("Codigo");
        p.where = QStringLiteral("TITULO=0");
    } else if (n == QLatin1String("familias")) {
        p.sql = QStringLiteral("V_TA_FAMILIAS");
        p.campoDevuelto = QStringLiteral("IDFAMILIA");
        p.arbol = true;
    } else if (n == QLatin1String("posiciones")) {
        p.sql = QStringLiteral("SELECT IDPOSICION, Descripcion FROM MA_POSICIONES ORDER BY IDPOSICION");
        p.campoDevuelto = QStringLiteral("IDPOSICION");
        p.arbol = true;
    } else if (n == QLatin1String("centros")) {
        p.sql = QStringLiteral("SELECT CODIGO, Descripcion FROM TA_CCOSTO ORDER BY CODIGO");
        p.campoDevuelto = QStringLiteral("CODIGO");
        p.arbol = true;
    } else if (n == QLatin1String("plan")) {  // el plan de cuentas como árbol
        p.sql = QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS ORDER BY Codigo");
        p.campoDevuelto = QStringLiteral("CODIGO");
        p.arbol = true;
    } else if (n == QLatin1String("articulos")) {
        p.sql = QStringLiteral("SELECT IDARTICULO, Descripcion, PRECIO1, PRECIO2, Stock, PUNTOPEDIDO "
                               "FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY Descripcion");
        p.campoDevuelto = QStringLiteral("IDARTICULO");
    } else if (n == QLatin1String("pedido")) {  // toma de pedidos: cantidades con Insert, Supr y Mayús+Insert
        // Adds a blank text column for the quantities typed in the list, and turns on both
        // multiple choice and the quantity keys.
        p.sql = QStringLiteral("SELECT IDARTICULO, Descripcion, PRECIO2, Stock, PUNTOPEDIDO, "
                               "'          ' AS [**Cantidad**] FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 "
                               "ORDER BY Descripcion");
        p.campoDevuelto = QStringLiteral("IDARTICULO");
        p.multiple = true;
        p.cantidades = true;
    } else {
        return std::nullopt;
    }
    return p;
}

QString uso() {
    return QStringLiteral(
        "uso: consulta [opciones] <tabla | sentencia SELECT | consulta con nombre>\n"
        "consultas con nombre:\n"
        "  cuentas     lista de cuentas imputables (la de la pantalla de parámetros)\n"
        "  familias    árbol de familias de artículos\n"
        "  posiciones  árbol de posiciones arancelarias\n"
        "  centros     árbol de centros de costo\n"
        "  plan        árbol del plan de cuentas\n"
        "  articulos   lista de artículos con colores de stock (F12: faltante)\n"
        "  pedido      artículos con cantidades (Insert, Supr, Mayús+Insert) y marcas\n"
        "opciones (cambian o completan la consulta):\n"
        "  --campo COLUMNA    columna devuelta (CampoDevuelto)\n"
        "  --where CONDICION  condición de filas, sin WHERE\n"
        "  --devolver A,B     columnas de la fila elegida que van a Valores\n"
        "  --clave TEXTO      texto inicial de búsqueda (lista)\n"
        "  --defecto TEXTO    valores que empiezan marcados (elección múltiple)\n"
        "  --arbol | --lista  árbol o lista\n"
        "  --multiple         elección múltiple con marcas\n"
        "  --cantidades       teclas de cantidad en la lista\n"
        "  --sesion TEXTO     sesión como en la línea de comandos del programa\n"
        "                     (por omisión: ") +
           kSesionDemo + QStringLiteral(")\n");
}

// Quotes make empty values and leading or trailing spaces visible in the printed output.
QString entreComillas(const QString& t) {
    return u'"' + t + u'"';
}

// Se conecta como el inicio del programa: la misma línea de comandos, las máscaras de
// consulta de la carpeta del programa y los valores por usuario. El control de acceso
// del programa no corre: esta herramienta no es una tarea del menú.
bool conectar(const QString& sesion, QString* error) {
    sesion::ValoresSesion& v = sesion::valores();
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    // The folder gets a trailing separator, so the masks path below only has the file name
    // appended to it.
    v.gRutaPrograma = util.RutaConBarra(base::carpetaDatos());
    suitelib::ClsEntorno::compartido().RutaAplicacion(v.gRutaPrograma);
    // The lambda reads the session value each time it is called, not once at install.
    data::DB_Dll::establecerConfidencialidad([] { return sesion::valores().gConfidencialidad; });
    data::DB_Dll& db = data::DB_Dll::compartido();
    // A malformed session line throws from valorDeClave and is turned into the "sesión mal
    // escrita" message with the whole line.
    try {
        db.gServidor = sesion::valorDeClave(sesion, QStringLiteral("@Server"));
        db.gDBName = sesion::valorDeClave(sesion, QStringLiteral("@DbName"));
        db.gUsuario = sesion::valorDeClave(sesion, QStringLiteral("@Usuario"));
        db.gUserPassWord = sesion::valorDeClave(sesion, QStringLiteral("@Password"));
        v.gUsuarioLogeado = sesion::valorDeClave(sesion, QStringLiteral("@UsuarioLogeado"));
    } catch (const base::ErrorEjecucion& e) {
        *error = QStringLiteral("sesión mal escrita (%1): %2").arg(sesion, e.descripcion());
        return false;
    }
    // The outcome is read from gOpenFlag, not from a return value.
    db.OpenServerADODB(false, 3, QString(), true, true);
    if (!db.gOpenFlag) {
        *error = QStringLiteral("no se pudo abrir la base %1 en %2").arg(db.gDBName, db.gServidor);
        return false;
    }
    // @UsuarioLogeado is optional; when it is empty, the database user stands in.
    if (v.gUsuarioLogeado.isEmpty()) v.gUsuarioLogeado = db.gUsuario;
    sesion::establecerAjustesConsultas(
        {db.gConnString, true, v.gRutaPrograma + QStringLiteral("consultas.orx")});
    sesion::IniContable();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fin = base::versionOAyuda(argc, argv, "consulta")) return *fin;
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    // Options are kept optional so that only the given ones override a named query: "--lista
    // familias" turns the family tree into a list.
    QString sesionTexto = kSesionDemo;
    std::optional<bool> arbol;
    bool multiple = false;
    bool cantidades = false;
    std::optional<QString> campo, where, clave, defecto;
    std::optional<QStringList> devolver;
    QString objetivo;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // Takes the next argument whatever it looks like, so "--where --lista" uses "--lista" as
        // the condition; with nothing left, the option's branch fails and falls through to the
        // error below, because the option starts with "--".
        auto valor = [&]() -> std::optional<QString> {
            if (args.isEmpty()) return std::nullopt;
            return args.takeFirst();
        };
        std::optional<QString> v;
        if (a == QLatin1String("-h") || a == QLatin1String("--ayuda") || a == QLatin1String("--help")) {
            salida << uso();
            return 0;
        } else if (a == QLatin1String("--arbol")) {
            arbol = true;
        } else if (a == QLatin1String("--lista")) {
            arbol = false;
        } else if (a == QLatin1String("--multiple")) {
            multiple = true;
        } else if (a == QLatin1String("--cantidades")) {
            cantidades = true;
        } else if (a == QLatin1String("--campo") && (v = valor())) {
            campo = *v;
        } else if (a == QLatin1String("--where") && (v = valor())) {
            where = *v;
        } else if (a == QLatin1String("--clave") && (v = valor())) {
            clave = *v;
        } else if (a == QLatin1String("--defecto") && (v = valor())) {
            defecto = *v;
        } else if (a == QLatin1String("--devolver") && (v = valor())) {
            // Empty parts are skipped: "A,,B" gives [A, B], and "," gives an empty list that still
            // overrides the named query's columns.
            devolver = v->split(u',', Qt::SkipEmptyParts);
        } else if (a == QLatin1String("--sesion") && (v = valor())) {
            sesionTexto = *v;
        } else if (!a.startsWith(QLatin1String("--")) && objetivo.isEmpty()) {
            objetivo = a;
        } else {
            errores << "consulta: argumento no válido: " << a << "\n" << uso();
            return SalidaUso;
        }
    }
    // Options alone, or a target of only spaces, give the usage text and exit 2.
    if (objetivo.trimmed().isEmpty()) {
        errores << uso();
        return SalidaUso;
    }

    Pedido p;
    // A named query wins, so a table literally called "plan" can only be reached through a SELECT.
    if (const std::optional<Pedido> conNombre = pedidoConNombre(objetivo)) {
        p = *conNombre;
    } else {
        p.sql = objetivo;
    }
    if (arbol) p.arbol = *arbol;
    // --multiple and --cantidades can only switch these on; nothing on the command line turns off
    // what a named query set.
    if (multiple) p.multiple = true;
    if (cantidades) p.cantidades = true;
    if (campo) p.campoDevuelto = *campo;
    if (where) p.where = *where;
    if (clave) p.clave = *clave;
    if (defecto) p.valoresDefault = *defecto;
    if (devolver) p.cmpsDevueltos = *devolver;

    // Checked before QApplication is created; the offscreen platform is accepted as a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) {
        errores << "consulta: no hay pantalla (DISPLAY y WAYLAND_DISPLAY vacías); pruebe con xvfb-run -a\n";
        return SalidaError;
    }
    QApplication app(argc, argv);
    ui::instalarTraduccionesQt(app);
    ui::InteraccionQt interaccion;
    programa::ContextoPrograma contexto(&interaccion);
    // The interaction and the login dialog are installed before conectar, so the connection runs
    // with them in place.
    contexto.instalarDialogoAcceso();
    QString error;
    if (!conectar(sesionTexto, &error)) {
        errores << "consulta: " << error << '\n';
        return SalidaError;
    }

    lookup::Lib_ClsCons3& consultas = lookup::Lib_ClsCons3::compartido();
    consultas.CampoDevuelto = p.campoDevuelto;
    consultas.Checks = p.multiple;
    consultas.UsaCantidades = p.cantidades;
    // Cleared so the printed value comes only from this search.
    consultas.ValorDevuelto = QString();
    lookup::Coleccion cmps = p.cmpsDevueltos;
    // Both are passed empty; they are not printed afterwards.
    QString campoBusqueda, opcional;
    consultas.ConsultaSearch(p.sql, cmps, p.clave, campoBusqueda, p.where, opcional, p.arbol, p.valoresDefault);

    // Printed even when nothing was chosen, as an empty quoted value.
    salida << "ValorDevuelto = " << entreComillas(consultas.ValorDevuelto.aTexto()) << '\n';
    if (!consultas.Valores) {
        salida << "Valores = (ninguno)\n";
    } else {
        QStringList citados;
        for (const QString& t : *consultas.Valores) citados << entreComillas(t);
        salida << "Valores = [" << citados.join(QStringLiteral(", ")) << "]\n";
        // Each chosen code with its quantity, when the list took quantities.
        if (consultas.Cantidades && consultas.Cantidades->size() == consultas.Valores->size()) {
            QStringList pares;
            for (qsizetype i = 0; i < consultas.Valores->size(); ++i) {
                pares << entreComillas(consultas.Valores->at(i)) + QStringLiteral(": ") + consultas.Cantidades->at(i);
            }
            salida << "Cantidades = [" << pares.join(QStringLiteral(", ")) << "]\n";
        }
    }
    // A cancelled or empty choice still exits 0; only the printed values tell it apart.
    return 0;
}
