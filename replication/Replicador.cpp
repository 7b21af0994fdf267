// One replication: reads the source rows on the company connection and sends
// inserts, updates and deletes to each point of sale and to the group database, all
// of one call inside one transaction per target.
#include "replication/Replicador.h"

#include "data/ConexionesGuardadas.h"
#include "data/DB_Dll.h"
#include "data/OcultarClaves.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaccion.h"
#include "platform/base/Comillas.h"
#include "platform/base/Pasos.h"
#include "platform/ui/Interaccion.h"
#include "replication/MemoriaReplicacion.h"
#include "session/AccesoSistema.h"
#include "session/Configuracion.h"
#include "session/FuncionesComunes.h"
#include "session/ProgramasSuite.h"
#include "session/PuntosVenta.h"
#include "suitelib/ClsProgreso.h"
#include "suitelib/ClsUtil.h"

#include <QScopeGuard>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace ModGruposEmp {

namespace {

struct Abandono {};

// The line that names a target that could not be updated.
QString avisoDestino(const data::DB_Dll& destino) {
    return QStringLiteral("No se pudo actualizar la base de datos ") + destino.gDBName + QStringLiteral(" Server: ") +
           destino.gServidor;
}

constexpr int kInsertar = 1;
constexpr int kActualizar = 2;
constexpr int kBorrar = 3;

bool unaDe(const QString& nombre, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres)
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Columns never copied: identities, images and the transfer marks of each database.
bool columnaNoCopiada(const QString& nombre) {
    return unaDe(nombre, {"ID", "IMAGEN", "IMAGE", "TRANSMISION", "RECEPCION"});
}

bool columnaNoActualizada(const QString& nombre) { return unaDe(nombre, {"ID", "IMAGE", "IMAGEN"}); }

// Tables read on the target through "@admin_", past the target's table synonyms.
bool leidaSinSinonimos(const QString& nombre) {
    return unaDe(nombre, {"MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS"});
}

// Names with a blank or a sign ("NUMERO ASIENTO", "DEBE-HABER") go in brackets; a bare
// one would break the statement on every target.
QString nombreEnSql(const QString& nombre) {
    for (QChar c : nombre) {
        if (!c.isLetterOrNumber() && c != u'_') return u'[' + nombre + u']';
    }
    return nombre;
}

QString sinColumnasImagen(const QString& columnas) {
    QStringList lista = columnas.split(u',', Qt::SkipEmptyParts);
    lista.removeIf([](const QString& c) { return columnaNoCopiada(c); });
    for (QString& c : lista) c = nombreEnSql(c);
    return lista.join(u',');
}

QString texto(const base::Variante& v) { return suitelib::ClsUtil::compartido().ValorSinNulo(v).aTexto(); }

// Apostrophes doubled, so the text arrives whole.
QString entreApostrofes(const QString& t) { return u'\'' + base::duplicarComillas(t) + u'\''; }

QString comoNumero(const QString& t) {
    return data::DB_Dll::compartido().SQLValue(base::Variante(t), QStringLiteral("@")).aTexto();
}

QString comoBit(const QString& t) {
    return !t.isEmpty() && sesion::ValorLogico(t) ? QStringLiteral("1") : QStringLiteral("0");
}

// One value of an INSERT, by the column's ADO type.
QString valorInsertar(const ado::Field& campo) {
    const base::Variante v = campo.Value();
    if (v.esNulo()) return QStringLiteral("Null");
    const QString t = texto(v);
    if (t.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) return QStringLiteral("Null");
    switch (campo.Type()) {
    case ado::adInteger:
    case ado::adDouble:
    case ado::adCurrency: return comoNumero(t);
    case ado::adBoolean: return comoBit(t);
    default: return entreApostrofes(t);
    }
}

QString listaValores(const ado::Recordset& origen) {
    QStringList valores;
    const ado::Fields campos = origen.Fields();
    for (int i = 0; i < campos.Count(); ++i) {
        const ado::Field campo = campos[i];
        if (!columnaNoCopiada(campo.Name())) valores << valorInsertar(campo);
    }
    return valores.join(u',');
}

// One "column=value  , " of an UPDATE, or "" when the target already holds the value.
QString asignacion(const ado::Field& enDestino, const ado::Fields& origen) {
    const QString nombre = enDestino.Name();
    if (columnaNoActualizada(nombre)) return {};
    // By name: the target's columns may stand in another order than the source's.
    const ado::Field fuente = origen[nombre];
    const base::Variante valor = fuente.Value();
    const QString nuevo = texto(valor);
    if (texto(enDestino.Value()).compare(nuevo, Qt::CaseInsensitive) == 0) return {};
    // A null goes as null, as the insert sends it; read as text it would become 0 or ''.
    if (valor.esNulo()) return nombreEnSql(nombre) + QStringLiteral("=Null  , ");
    QString escrito;
    switch (fuente.Type()) {
    case ado::adInteger:
    case ado::adDouble:
    case ado::adCurrency: escrito = comoNumero(nuevo); break;
    case ado::adBoolean: escrito = comoNumero(comoBit(nuevo)); break;
    default: escrito = entreApostrofes(nuevo);
    }
    return nombreEnSql(nombre) + u'=' + escrito + QStringLiteral("  , ");
}

bool abierto(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed; }

}  // namespace

Replicador::Replicador(const QString& tabla, const std::vector<int>& operaciones, const std::array<QString, 6>& valores,
                       const QString& condicion, const SeleccionDestinos& destinos)
    : tabla_(tabla),
      nombre_(QString(tabla).remove(QLatin1String("@admin_"), Qt::CaseInsensitive)),
      valores_(valores),
      condicion_(condicion),
      destinos_(destinos) {
    for (int operacion : operaciones) {
        if (operacion == kInsertar || operacion == kActualizar || operacion == kBorrar) operaciones_.push_back(operacion);
    }
}

void Replicador::ejecutar() {
    if (operaciones_.empty()) return;
    // What MemoriaReplicacion keeps of the company: the group settings and the points of sale.
    marcaEmpresa_ = data::DB_Dll::compartido().gCnn.marcaCambios(
        ado::LoGuardado{{QStringLiteral("TA_CONFIGURACION"), QStringLiteral("V_TA_TPV")}, {}});
    try {
        pasarPuntosVenta();
        pasarGrupo();
    } catch (const Abandono&) {
    }
    for (auto& [sql, rs] : lecturas_) data::DB_Dll::compartido().CierraRecordset(rs);
    lecturas_.clear();
}

ado::Recordset Replicador::leerOrigen(const QString& sql) {
    if (const auto it = lecturas_.find(sql); it != lecturas_.end()) {
        ado::Recordset rs = it->second;
        if (rs.RecordCount() > 0) paso([&] { rs.MoveFirst(); });
        return rs;
    }
    ado::Recordset rs;
    const bool antes = fallo_;
    fallo_ = false;
    paso([&] {
        data::DB_Dll::compartido().AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    // Only a read that went through is kept: a failed one is tried again for the next target.
    if (!fallo_ && abierto(rs)) lecturas_.emplace(sql, rs);
    fallo_ = fallo_ || antes;
    return rs;
}

void Replicador::paso(const std::function<void()>& sentencia) {
    const auto decidir = [this, mostrar = suitelib::decisorManejarError()](const base::ErrorEjecucion& e) {
        const base::Decision decision = mostrar(e);
        // A step run again until it goes through is no failure.
        if (decision != base::Decision::Reintentar) fallo_ = true;
        return decision;
    };
    if (base::ejecutarPasos({sentencia}, decidir) == base::FinPasos::Abandonado) throw Abandono{};
}

void Replicador::pasarPuntosVenta() {
    if (ColumnaExcepcion(nombre_).isEmpty()) return;
    data::DB_Dll& db = data::DB_Dll::compartido();
    MemoriaReplicacion& memoria = MemoriaReplicacion::compartida();
    const std::optional<ado::Recordset> guardados = memoria.puntosVenta(marcaEmpresa_);
    ado::Recordset tpv;
    bool guardado = guardados.has_value();
    if (guardados) {
        tpv = *guardados;
    } else {
        fallo_ = false;
        paso([&] {
            db.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE CONECTADO = 1 ORDER BY CODIGO "),
                              tpv, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        });
        if (!abierto(tpv)) return;
        guardado = !fallo_ && marcaEmpresa_;
        if (guardado) memoria.guardarPuntosVenta(marcaEmpresa_, tpv);
    }
    while (!tpv.adoEOF()) {
        puntoVenta(tpv);
        paso([&] { tpv.MoveNext(); });
    }
    // A kept result stays open for the next call.
    if (!guardado) db.CierraRecordset(tpv);
}

void Replicador::puntoVenta(ado::Recordset& tpv) {
    bool exceptuado = false;
    QString servidor, base, codigo, descripcion;
    Login login;
    paso([&] {
        const ado::Fields f = tpv.Fields();
        // A null flag reads "not excepted".
        exceptuado = f[ColumnaExcepcion(nombre_)].Value().aLogico();
        servidor = texto(f["Server"].Value());
        base = texto(f["DBName"].Value());
        codigo = texto(f["Codigo"].Value());
        descripcion = texto(f["Descripcion"].Value());
        login = {texto(f["Usuario"].Value()).trimmed(), texto(f["Password"].Value())};
    });
    if (exceptuado || !destinos_.incluyePuntoVenta(codigo)) return;
    // A point of sale without a login of its own keeps the database name as login.
    if (login.usuario.isEmpty()) login = {base, base};

    bool conectado = false;
    // The row was read with CONECTADO = 1 at the company's current mark.
    paso([&] { conectado = sesion::ConectarBaseRemota(servidor, base, login.usuario, login.clave, codigo, true); });
    if (!conectado) {
        ui::mensaje(QStringLiteral("No se pudo conectar al Punto de ventas ") + descripcion, ui::estilo::Informacion,
                    QStringLiteral("Aviso al operador"));
        return;
    }
    paso([&] {
        // Let go, not closed: the same connection serves this point of sale as a target,
        // and the mark just read on it spares ConectarDestino reading it again.
        data::DB_Dll& remota = sesion::baseRemota();
        data::ConexionesGuardadas& guardadas = data::ConexionesGuardadas::compartidas();
        marcaRemota_ = guardadas.tomarMarcaDeApertura(remota);
        marcaRemotaDe_ = remota.gCnn;
        data::ConexionesGuardadas::soltar(remota);
        remota.gOpenFlag = false;
    });
    mascara_ = QStringLiteral("111");
    replicarADestino(sesion::QuitarPrefijo(servidor.trimmed()), base, login);
    marcaRemota_.reset();
    marcaRemotaDe_ = ado::Connection();
}

void Replicador::pasarGrupo() {
    if (!destinos_.incluyeGrupo()) return;
    MemoriaReplicacion& memoria = MemoriaReplicacion::compartida();
    std::optional<AjustesGrupo> ajustes = memoria.ajustes(marcaEmpresa_);
    if (!ajustes) {
        AjustesGrupo leidos;
        bool completos = true;
        auto cfg = [&](const char* clave, QString* aux = nullptr) {
            bool leido = true;
            const QString valor = sesion::Cfg(QLatin1String(clave), aux, &leido);
            completos = completos && leido;
            return valor;
        };
        paso([&] {
            leidos.deshabilitado = cfg("GRP_Deshabilitado");
            cfg("GRP_Tablas", &leidos.tablas);
            leidos.tipos = cfg("GRP_Tipos");
            leidos.servidor = cfg("GRP_Server");
            leidos.base = cfg("GRP_Base");
            leidos.usuario = cfg("GRP_User");
            leidos.clave = cfg("GRP_Password");
        });
        // A setting that could not be read is read again next time.
        if (completos) memoria.guardarAjustes(marcaEmpresa_, leidos);
        ajustes = leidos;
    }
    if (!tablaEnGrupo(ajustes->deshabilitado, ajustes->tablas, tabla_)) return;
    mascara_ = ajustes->tipos;
    Login login{ajustes->usuario.trimmed(), ajustes->clave.trimmed()};
    // No login of the group's own: the database name, as ConectarDestino would conclude.
    if (login.usuario.isEmpty()) login = {ajustes->base, ajustes->base};
    replicarADestino(ajustes->servidor, ajustes->base, login);
}

void Replicador::replicarADestino(const QString& servidor, const QString& base, const Login& login) {
    fallo_ = false;
    columnas_.clear();
    Claves claves;
    paso([&] { claves = ClavesTabla(tabla_); });
    where_ = clausulaWhere(claves);

    data::DB_Dll& destino = DBDestino();
    paso([&] {
        data::ConexionesGuardadas& guardadas = data::ConexionesGuardadas::compartidas();
        guardadas.ofrecerMarca(marcaRemotaDe_, marcaRemota_);
        const auto retirar = qScopeGuard([&] { guardadas.retirarMarca(); });
        ConectarDestino(servidor, base, login.usuario, login.clave);
    });
    // Shown already, and DBDestino may still hold the previous target: leave this one.
    if (fallo_) return;
    if (!destino.gOpenFlag || destino.gCnn.State() == ado::adStateClosed) {
        // Nothing can be read or sent there: the target is reported once and left.
        const ado::Errors& errores = destino.gCnn.Errors();
        const bool conError = errores.Count() > 0;
        informarFalla(nombre_ + where_, conError ? data::ocultarClaves(errores.Item(0).Description()) : QString(),
                      conError ? errores.Item(0).NativeError() : 0);
        return;
    }
    MemoriaReplicacion& memoria = MemoriaReplicacion::compartida();
    // ConectarDestino has just read it when it reused a kept connection.
    const ado::LoGuardado columnas{{}, {nombre_}};
    std::optional<ado::MarcaCambios> marcaDestino = data::ConexionesGuardadas::compartidas().tomarMarcaDeApertura(destino);
    if (!marcaDestino || !marcaDestino->cubre(columnas)) marcaDestino = destino.gCnn.marcaCambios(columnas);
    if (const std::optional<QString> guardadas = memoria.columnas(destino.gConnString, nombre_, marcaDestino)) {
        columnas_ = *guardadas;
    } else {
        paso([&] {
            QString tipos;
            const QString columnas = CamposTabla(nombre_, destino, QStringLiteral("ID"), QStringLiteral("IMAGEN"),
                                                 QStringLiteral("TRANSMISION"), QStringLiteral("RECEPCION"), false, tipos);
            // The value list leaves out the same columns, so both lists stay the same length.
            columnas_ = sinColumnasImagen(columnas);
        });
        if (!fallo_) memoria.guardarColumnas(destino.gConnString, nombre_, marcaDestino, columnas_);
    }
    if (!fallo_) enviarOperaciones();
    if (fallo_) {
        // A target that failed is opened anew on the next call.
        data::ConexionesGuardadas::compartidas().descartar(destino);
        destino.gOpenFlag = false;
    } else if (nombre_.compare(QLatin1String("TA_USUARIOS"), Qt::CaseInsensitive) == 0) {
        // The target's users changed under our own hand: its administrator flag is read again.
        data::ConexionesGuardadas::compartidas().olvidarUsuarios(destino);
    }
}

void Replicador::enviarOperaciones() {
    // Rolled back when it goes out of scope unconfirmed: a failure or the operator's abort.
    std::optional<ado::Transaccion> transaccion;
    try {
        transaccion.emplace(DBDestino().gCnn);
    } catch (const base::ErrorEjecucion& e) {
        // A target that cannot even begin (its server is gone) is reported and recorded
        // as one whose statement failed.
        const ado::Errors& errores = DBDestino().gCnn.Errors();
        informarFalla(nombre_ + where_, data::ocultarClaves(e.descripcion()),
                      errores.Count() > 0 ? errores.Item(0).NativeError() : 0);
        return;
    }
    for (int operacion : operaciones_) {
        if (operacion == kBorrar) {
            borrar();
        } else {
            insertarOActualizar();
        }
        if (fallo_) return;
    }
    paso([&] { transaccion->confirmar(); });
}

QString Replicador::clausulaWhere(const Claves& claves) const {
    QString where;
    if (!condicion_.isEmpty()) {
        where = condicion_.contains(QLatin1String("WHERE "), Qt::CaseInsensitive) ? condicion_
                                                                                   : QStringLiteral(" WHERE ") + condicion_;
    }
    for (std::size_t k = 0; k < valores_.size(); ++k) {
        if (valores_[k].isEmpty()) continue;
        const QString conector = !where.isEmpty() ? QStringLiteral(" AND ")
                                 : k == 1         ? QStringLiteral(" Where ")
                                                  : QStringLiteral(" WHERE ");
        where += conector + claves[k] + QStringLiteral(" = ") + valores_[k];
    }
    return where;
}

bool Replicador::permite(int operacion) const {
    return mascara_.mid(operacion - 1, 1) == QLatin1String("1");
}

void Replicador::insertarOActualizar() {
    if (!permite(kInsertar) && !permite(kActualizar)) return;
    if (columnas_.isEmpty()) {
        // A statement built from no columns could only fail.
        informarFalla(nombre_ + where_, QStringLiteral("No existe la tabla ") + nombre_, 0);
        return;
    }
    data::DB_Dll& destino = DBDestino();
    const QString tabla = leidaSinSinonimos(nombre_) ? QStringLiteral("@admin_") + tabla_ : tabla_;
    ado::Recordset fila;
    paso([&] {
        destino.AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla + where_, fila, nullptr, ado::adOpenForwardOnly,
                               ado::adLockReadOnly, -1, true);
    });
    bool existe = false;
    paso([&] { existe = abierto(fila) && !fila.adoEOF(); });
    if (fallo_) {
        // A target that could not be read is left as it was.
        destino.CierraRecordset(fila);
        return;
    }
    if (existe) {
        actualizar(fila);
    } else {
        insertar();
    }
    destino.CierraRecordset(fila);
}

void Replicador::insertar() {
    if (!permite(kInsertar)) return;
    data::DB_Dll& db = data::DB_Dll::compartido();
    ado::Recordset origen = leerOrigen(QStringLiteral("SELECT ") + columnas_ + QStringLiteral(" FROM [") + db.gDBName +
                                       QStringLiteral("].DBO.") + tabla_ + where_);
    QString valores;
    bool conFila = false;
    if (abierto(origen) && !origen.adoEOF()) {
        conFila = true;
        // The key values normally select one row; with several, the last one read is sent.
        while (!origen.adoEOF()) {
            ui::interaccion().procesarEventos();
            paso([&] { valores = listaValores(origen); });
            paso([&] { origen.MoveNext(); });
        }
    }
    // No source row, or a source that could not be read: nothing to send.
    if (!conFila || fallo_) return;

    data::DB_Dll& destino = DBDestino();
    paso([&] {
        destino.EjecutaConsultaSQL(QStringLiteral("INSERT INTO ") + tabla_ + u'(' + columnas_ + QStringLiteral(") ") +
                                   QStringLiteral(" VALUES (") + valores + u')');
    });
    if (destino.gCnn.Errors().Count() > 0) {
        fallo_ = true;
        suitelib::ClsProgreso::compartido().CerrarProgreso();
        const QString texto = QStringLiteral("Error en base de datos ") + destino.gCnn.Errors().Item(0).Description();
        if (ReunirFallasDestinos* reunir = ReunirFallasDestinos::activo()) {
            reunir->agregar(texto + QStringLiteral("\r\n") + avisoDestino(destino));
        } else {
            ui::mensaje(texto, ui::estilo::Informacion, QStringLiteral("Atencion"));
        }
    }
}

void Replicador::actualizar(ado::Recordset& destinoFila) {
    if (!permite(kActualizar)) return;
    ado::Recordset origen = leerOrigen(QStringLiteral("SELECT * FROM  ") + tabla_ + where_);
    QString lista;
    if (abierto(origen) && !origen.adoEOF()) {
        const ado::Fields enDestino = destinoFila.Fields();
        const ado::Fields fuente = origen.Fields();
        for (int i = 0; i < enDestino.Count(); ++i) paso([&] { lista += asignacion(enDestino[i], fuente); });
    }
    if (lista.isEmpty()) return;
    lista = lista.trimmed();
    lista.chop(1);

    const QString sentencia = QStringLiteral("UPDATE ") + tabla_ + QStringLiteral(" SET ") + lista + where_;
    paso([&] { DBDestino().EjecutaConsultaSQL(sentencia); });
    if (DBDestino().gCnn.Errors().Count() > 0) informarFalla(sentencia);
}

void Replicador::borrar() {
    if (!permite(kBorrar)) return;
    const QString sentencia = QStringLiteral("DELETE ") + tabla_ + where_;
    paso([&] { DBDestino().EjecutaConsultaSQL(sentencia); });
    if (DBDestino().gCnn.Errors().Count() > 0) informarFalla(sentencia);
}

void Replicador::informarFalla(const QString& sentencia) {
    const ado::Error error = DBDestino().gCnn.Errors().Item(0);
    informarFalla(sentencia, error.Description(), error.NativeError());
}

void Replicador::informarFalla(const QString& sentencia, const QString& descripcion, std::int32_t numero) {
    fallo_ = true;
    data::DB_Dll& destino = DBDestino();
    const QString aviso = avisoDestino(destino);
    paso([&] {
        sesion::GrabaErrorAux(sentencia, numero, descripcion.isEmpty() ? aviso : descripcion,
                              sesion::nombreEjecutable() + u'/' + destino.gServidor);
    });
    suitelib::ClsProgreso::compartido().CerrarProgreso();
    const QString texto = descripcion.isEmpty() ? aviso : descripcion + QStringLiteral("\r\n") + aviso;
    if (ReunirFallasDestinos* reunir = ReunirFallasDestinos::activo()) {
        reunir->agregar(texto);
        return;
    }
    ui::mensaje(texto, ui::estilo::Critico, QStringLiteral("Atención"));
}

namespace {
ReunirFallasDestinos* reunirActivo = nullptr;
}

ReunirFallasDestinos::ReunirFallasDestinos() : anterior_(reunirActivo) {
    if (!reunirActivo) reunirActivo = this;
}

ReunirFallasDestinos::~ReunirFallasDestinos() {
    if (reunirActivo == this) reunirActivo = anterior_;
}

ReunirFallasDestinos* ReunirFallasDestinos::activo() { return reunirActivo; }

}  // namespace ModGruposEmp
