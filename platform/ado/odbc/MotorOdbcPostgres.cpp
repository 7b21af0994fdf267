// The ODBC engine's road to a PostgreSQL server: the SQL Server dialect's rewrite, kept
// by statement skeleton, and plain queries and row changes run as statements the server keeps prepared,
// so a repeated search costs the server no parse and no plan, as a client library's
// prepared statement does.
#include "platform/ado/odbc/MotorOdbc.h"

#include "platform/ado/FallaMotor.h"
#include "platform/ado/dialecto/DialectoSqlServer.h"
#include "platform/ado/odbc/ErroresOdbc.h"
#include "platform/ado/odbc/TiposOdbc.h"
#include "platform/ado/odbc/Vigilante.h"
#include "platform/base/ErrorEjecucion.h"

#include <QRegularExpression>

namespace ado::odbc {

namespace {

// A SELECT that only reads: it can be tried prepared and, if that fails, run again
// written out without anything having changed. SELECT ... INTO creates a table.
bool soloLee(const QByteArray& sql) {
    static const QRegularExpression consulta(QStringLiteral(R"(^\s*select\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otra(QStringLiteral(R"(\b(into|create|alter|drop)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString texto = QString::fromUtf8(sql);
    return consulta.match(texto).hasMatch() && !otra.match(texto).hasMatch();
}

// An INSERT, UPDATE or DELETE that changes no definition: on the kept road too.
bool soloCambiaFilas(const QByteArray& sql) {
    static const QRegularExpression cambio(QStringLiteral(R"(^\s*(insert|update|delete)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otra(QStringLiteral(R"(\b(create|alter|drop|truncate)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString texto = QString::fromUtf8(sql);
    return cambio.match(texto).hasMatch() && !otra.match(texto).hasMatch();
}

// A transaction begun or ended by a statement's own text (a script's BEGIN TRANSACTION).
enum class Bloque { Ninguno, Empieza, Confirma, Deshace };

Bloque bloqueDe(const QByteArray& sql) {
    static const QRegularExpression palabra(QStringLiteral(R"(^\s*(begin|start|commit|end|rollback|abort)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = palabra.match(QString::fromUtf8(sql));
    if (!m.hasMatch()) return Bloque::Ninguno;
    const QString p = m.captured(1).toLower();
    if (p == QLatin1String("begin") || p == QLatin1String("start")) return Bloque::Empieza;
    return p == QLatin1String("commit") || p == QLatin1String("end") ? Bloque::Confirma : Bloque::Deshace;
}

}  // namespace

void MotorOdbc::olvidarEsquema() {
    claves_.clear();
    nombres_.clear();
    columnas_.reset();
    ++versionEsquema_;
    preparadas_.vaciar();
    nombradas_.vaciar();
    vistas_.vaciar();
}

namespace {

// PostgreSQL folds the names of a result to lower case; SQL Server gives them as the
// statement writes them. Only a name that differs in letter case alone is given back.
void nombresEscritos(Resultado& r, const QStringList& nombres) {
    const std::size_t n = std::min(r.columnas.size(), static_cast<std::size_t>(nombres.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const QString& escrito = nombres[static_cast<qsizetype>(i)];
        QString& nombre = r.columnas[i].nombre;
        if (!escrito.isEmpty() && escrito != nombre && escrito.compare(nombre, Qt::CaseInsensitive) == 0) nombre = escrito;
    }
}

}  // namespace

Resultado MotorOdbc::ejecutarPostgres(const QString& texto, const std::vector<base::Variante>& parametros) {
    // Values taken out leave a text without ";": one statement already.
    const std::optional<SentenciaSinValores> sinValores =
        parametros.empty() && !texto.contains(QChar(u'\0')) ? separarValores(texto) : std::nullopt;
    const QString unica = sinValores ? texto : sentenciaSola(texto);
    const QString& aTraducir = sinValores ? sinValores->esqueleto : unica;
    const SentenciaConParametros traducida = traducciones_.traduccion(
        aTraducir,
        [&](CacheTraducciones::Dependencia& dependencia) {
            return traducirTsql(
                aTraducir,
                [&] {
                    const EsquemaFechas* esquema = esquemaPostgres();
                    dependencia = esquema ? CacheTraducciones::Dependencia::Esquema
                                          : CacheTraducciones::Dependencia::SinEsquema;
                    return esquema;
                },
                DestinoSql::PostgreSql);
        },
        [this] { return std::optional<int>(versionEsquema_); });
    // Kept statements: outside a transaction, prepared by the driver. In a transaction of
    // the API the driver rolls a failed statement back alone (statement-level rollback),
    // so a kept one that fails leaves the transaction as it was and the text can follow;
    // but it sends its savepoint, and the BEGIN of a first statement, as round trips of
    // their own before a statement it prepared, while it puts them in front of a text:
    // there the kept statement is one this connection PREPAREd, run by an EXECUTE with
    // its values written out. In a transaction begun by a statement's text nothing is
    // tried. A query outside a transaction is kept at once, as searches repeat; anything
    // else from its second run on: a statement sent once (a number in its text makes it
    // new each time) would only pay for the preparing.
    const bool lee = soloLee(traducida.texto);
    const bool cambia = !lee && soloCambiaFilas(traducida.texto);
    const auto repetida = [&] {
        if ((enTransaccion_ ? nombradas_ : preparadas_).buscar(traducida.texto) || vistas_.buscar(traducida.texto)) {
            return true;
        }
        vistas_.guardar(traducida.texto, true);
        return false;
    };
    if (parametros.empty() && !bloqueEscrito_ && (lee || cambia) && ((lee && !enTransaccion_) || repetida())) {
        const std::vector<QString> valores =
            sinValores ? valoresEnOrden(traducida, sinValores->valores) : std::vector<QString>{};
        // A statement the named road cannot keep (a value of no kind the server can
        // tell) fares no better prepared by the driver: the text follows.
        if (std::optional<Resultado> r = ejecutarPreparada(traducida.texto, valores, unica, cambia,
                                                            enTransaccion_ ? &traducida.posiciones : nullptr)) {
            nombresEscritos(*r, traducida.nombres);
            return std::move(*r);
        }
    }
    const Bloque bloque = lee ? Bloque::Ninguno : bloqueDe(traducida.texto);
    if (bloque == Bloque::Confirma || bloque == Bloque::Deshace) {
        bloqueEscrito_ = false;  // ended, even by a failed COMMIT
        if (bloque == Bloque::Deshace) olvidarEsquema();
    }
    Resultado r = sinValores ? ejecutarTal(conValoresEscritos(traducida, sinValores->valores), {}, unica)
                             : ejecutarTal(QString::fromUtf8(traducida.texto), parametros, unica);
    if (bloque == Bloque::Empieza) bloqueEscrito_ = true;
    nombresEscritos(r, traducida.nombres);
    return r;
}

// PREPAREd statements whose entry went are deallocated before the next is made.
void MotorOdbc::liberarNombradas() {
    if (porLiberar_->empty()) return;
    QString sql;
    for (const QString& nombre : *porLiberar_) sql += QStringLiteral("DEALLOCATE ") + nombre + u';';
    porLiberar_->clear();
    try {
        ejecutarTal(sql, {});
    } catch (const FallaMotor&) {
        // one already gone (a reconnection): the others stay until the session ends
    }
}

std::optional<Resultado> MotorOdbc::ejecutarPreparada(const QByteArray& sql, const std::vector<QString>& valores,
                                                      const QString& escrito, bool cambiaFilas,
                                                      const std::vector<qsizetype>* posiciones) {
    if (!enlace_) return std::nullopt;
    const bool nombrada = posiciones != nullptr;
    CacheLru<QByteArray, std::shared_ptr<PreparadaOdbc>>& cache = nombrada ? nombradas_ : preparadas_;
    std::shared_ptr<PreparadaOdbc> guardada;
    if (std::shared_ptr<PreparadaOdbc>* p = cache.buscar(sql)) guardada = *p;
    if (guardada && (guardada->enUso || guardada->imposible)) return std::nullopt;
    using base::Variante;
    const AlFallar alFallar = [this](SQLSMALLINT t, SQLHANDLE h, const char* op) { fallar(t, h, op); };
    bool vencido = false;
    bool ejecutada = false;  // a change run must not be sent again
    try {
        if (!guardada) {
            auto nueva = std::make_shared<PreparadaOdbc>();
            if (nombrada) {
                liberarNombradas();
                // "?" to "$1", "$2"... in the order of the values.
                QByteArray texto;
                qsizetype copiado = 0;
                for (std::size_t k = 0; k < posiciones->size(); ++k) {
                    texto += QByteArrayView(sql).sliced(copiado, (*posiciones)[k] - copiado);
                    texto += '$' + QByteArray::number(static_cast<qsizetype>(k) + 1);
                    copiado = (*posiciones)[k] + 1;
                }
                texto += QByteArrayView(sql).sliced(copiado);
                const QString nombre = QStringLiteral("suite_guardada_%1").arg(++nombradasCreadas_);
                try {
                    ejecutarTal(QStringLiteral("PREPARE ") + nombre + QStringLiteral(" AS ") + QString::fromUtf8(texto),
                                {});
                } catch (const FallaMotor&) {
                    // Not tried again while the schema stays; the text runs meanwhile.
                    nueva->imposible = true;
                    cache.guardar(sql, std::move(nueva));
                    return std::nullopt;
                }
                nueva->nombre = nombre;
                nueva->porLiberar = porLiberar_;
                nueva->st = nuevaSentencia();
            } else {
                nueva->st = nuevaSentencia();
                revisar(SQLPrepareW(nueva->st.get(), ancho(QString::fromUtf8(sql)), SQL_NTS), SQL_HANDLE_STMT,
                        nueva->st.get(), "SQLPrepare");
            }
            guardada = cache.guardar(sql, std::move(nueva));
        }
        const SQLHSTMT st = guardada->st.get();
        // Handed back closed and unbound however the execution ends.
        struct Uso {
            PreparadaOdbc& p;
            explicit Uso(PreparadaOdbc& g) : p(g) { p.enUso = true; }
            ~Uso() {
                SQLFreeStmt(p.st.get(), SQL_CLOSE);
                SQLFreeStmt(p.st.get(), SQL_RESET_PARAMS);
                p.enUso = false;
            }
        } uso(*guardada);
        std::optional<ParametrosOdbc> parametros;
        QString ejecutar;
        if (nombrada) {
            // Written as the text road writes them, quotes doubled.
            ejecutar = QStringLiteral("EXECUTE ") + guardada->nombre;
            for (std::size_t k = 0; k < valores.size(); ++k) {
                ejecutar += (k == 0 ? QStringLiteral("('") : QStringLiteral(", '")) +
                            QString(valores[k]).replace(u'\'', QLatin1String("''")) + u'\'';
            }
            if (!valores.empty()) ejecutar += u')';
        } else {
            std::vector<Variante> enlazar(valores.begin(), valores.end());
            parametros.emplace(st, enlazar, true, alFallar);
        }
        Resultado r;
        {
            Vigilante vigilante(st, espera_);
            try {
                const SQLRETURN rc = nombrada ? SQLExecDirectW(st, ancho(ejecutar), SQL_NTS) : SQLExecute(st);
                if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) fallar(SQL_HANDLE_STMT, st, "SQLExecute");
                ejecutada = true;
                if (cambiaFilas) {
                    // As on the written road: a searched change that found no row affected 0.
                    SQLLEN filas = -1;
                    if (rc != SQL_NO_DATA) SQLRowCount(st, &filas);
                    r.afectados = filas > 0 ? static_cast<long>(filas) : 0;
                    return r;
                }
                if (guardada->descrita) {
                    r.devuelveFilas = true;
                    r.columnas = guardada->columnas;
                    leerFilas(st, r);
                } else {
                    r = leerResultado(st, true);
                }
            } catch (const FallaMotor&) {
                vencido = vigilante.vencido();
                throw;
            }
        }
        r.afectados = -1;
        if (!guardada->descrita) {
            SQLFreeStmt(st, SQL_CLOSE);
            completarTablaUnica(r, escrito);
            marcarClaves(r);
            guardada->columnas = r.columnas;
            guardada->descrita = true;
        }
        return r;
    } catch (const FallaMotor& falla) {
        // Another session's lock: the statement stays kept and is run again by the caller.
        if (esEsperaDeBloqueo(falla)) throw;
        cache.quitarSi([&](const std::shared_ptr<PreparadaOdbc>& p) { return p == guardada; });
        if (cambiaFilas && ejecutada) throw;
        if (!vencido) return std::nullopt;
        fallarPorVencimiento(falla);
    }
}

}  // namespace ado::odbc
