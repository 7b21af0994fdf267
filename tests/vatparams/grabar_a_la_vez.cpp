// Rounds of two processes saving the parameter record at the same moment, on the
// embedded file and (when the test run has one) on the PostgreSQL server. In each round
// both processes load the record, wait until both have, and save a different field: the
// table must end with exactly one row holding both changes.
//
//   grabar_a_la_vez [RONDAS]              every round on each engine; exit 0 all held,
//                                         1 a round failed, 2 wrong arguments
//   grabar_a_la_vez --grabar LINEA COLUMNA VALOR
//                                         one of the two: loads, prints "listo", waits for
//                                         a line on its input, saves; exit 0 saved
#include "BasePostgres.h"
#include "ContextoPrograma.h"

#include "db/BaseEmpresa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/InteraccionSinUsuario.h"
#include "session/InicioSistema.h"
#include "session/Sesion.h"
#include "suitelib/ClsIni.h"
#include "vatparams/HistorialParametros.h"
#include "vatparams/RegistroParametrosIVA.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using vatparams::RegistroParametrosIVA;

const QString kTabla = QStringLiteral("Ta_Parfisca");

int grabar(const QString& linea, const QString& columna, const QString& valor) {
    ui::InteraccionSinUsuario sinUsuario;
    programa::ContextoPrograma contexto(&sinUsuario);
    sesion::valores().gNombreEjecutable = QStringLiteral("ParametrosIVA");
    sesion::InicioSistema(linea);
    RegistroParametrosIVA registro;
    registro.abrir(kTabla);
    RegistroParametrosIVA::Valores valores;
    for (const QString& c : vatparams::HistorialParametros::columnasEnOrden()) {
        valores.emplace_back(c, c.compare(columna, Qt::CaseInsensitive) == 0 ? valor
                                                                            : registro.cargado().value(c.toUpper()));
    }
    std::printf("listo\n");
    std::fflush(stdout);
    std::string ya;
    std::getline(std::cin, ya);
    // A conflict cannot happen here (each process changes its own field): cancelling it fails the round.
    const auto resultado = registro.grabar(valores, [](const auto&) { return std::nullopt; });
    return resultado == RegistroParametrosIVA::Resultado::Hecho ? 0 : 1;
}

QStringList filas(const QString& cadena, const QString& sql) {
    ado::Connection cn;
    cn.Open(cadena);
    ado::Recordset rs = cn.Execute(sql);
    QStringList r;
    for (; !rs.adoEOF(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.Fields().Count(); ++i) f << rs.Fields().Item(i).Value().aTexto().trimmed();
        r << f.join(u'|');
    }
    return r;
}

bool esperarLinea(QProcess& p) {
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(30000)) return false;
    }
    return p.readLine().trimmed() == "listo";
}

// One engine: the company given by its session line and connection text.
bool rondas(const char* motor, int cantidad, const QString& linea, const QString& cadena) {
    const QString x = QStringLiteral("C_CFI_PERCIVA");
    const QString y = QStringLiteral("PG_RETIVA");
    int fallidas = 0;
    for (int ronda = 1; ronda <= cantidad; ++ronda) {
        ado::Connection cn;
        cn.Open(cadena);
        cn.Execute(QStringLiteral("UPDATE Ta_Parfisca SET %1 = '1.1.04.07', %2 = '2.1.04.08'").arg(x, y));
        cn.Close();
        const QString vx = ronda % 2 ? QStringLiteral("1.1.04.09") : QStringLiteral("1.1.04.13");
        const QString vy = ronda % 2 ? QStringLiteral("2.1.04.09") : QStringLiteral("2.1.04.10");
        QProcess a, b;
        for (auto [p, columna, valor] : {std::tuple{&a, x, vx}, std::tuple{&b, y, vy}}) {
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--grabar"), linea, columna, valor});
        }
        bool bien = esperarLinea(a) && esperarLinea(b);
        // Both loaded: both save now.
        a.write("ya\n");
        b.write("ya\n");
        for (QProcess* p : {&a, &b}) {
            p->closeWriteChannel();
            bien = p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && bien;
        }
        const QStringList quedan = filas(cadena, QStringLiteral("SELECT %1, %2 FROM Ta_Parfisca").arg(x, y));
        const QStringList esperado{vx + u'|' + vy};
        if (!bien || quedan != esperado) {
            ++fallidas;
            std::fprintf(stderr, "%s ronda %d: %s (se esperaba %s)%s\n", motor, ronda, qUtf8Printable(quedan.join(u',')),
                         qUtf8Printable(esperado.front()), bien ? "" : "; un proceso no grabó");
        }
    }
    std::printf("%s: %d rondas, %d con una sola fila y los dos cambios\n", motor, cantidad, cantidad - fallidas);
    return fallidas == 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--grabar")) {
        if (args.size() != 4) return 2;
        return grabar(args[1], args[2], args[3]);
    }
    bool ok = false;
    const int cantidad = args.isEmpty() ? 20 : args[0].toInt(&ok);
    if (!args.isEmpty() && (!ok || cantidad < 1)) {
        std::fprintf(stderr, "uso: grabar_a_la_vez [RONDAS]\n");
        return 2;
    }

    QTemporaryDir dir;
    qputenv(suitelib::ClsIni::VariableCarpeta, QFile::encodeName(dir.path()));
    QString error;
    if (!empresa::crearBaseDemo(dir.filePath(QStringLiteral("EMPRESA_DEMO.db")), &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    bool todas = rondas("sqlite", cantidad,
                        QStringLiteral("@Server=sqlite:%1;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;").arg(dir.path()),
                        QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite:%1;Database =EMPRESA_DEMO;").arg(dir.path()));

    if (prueba::BasePostgres::textoServidor().isEmpty()) {
        std::printf("postgresql: sin servidor (PRUEBA_ODBC_POSTGRES vacía)\n");
        return todas ? 0 : 1;
    }
    const std::unique_ptr<prueba::BasePostgres> base = prueba::empresaDemo(error);
    if (!base) {
        std::fprintf(stderr, "postgresql: %s\n", qUtf8Printable(error));
        return 1;
    }
    const QString login = prueba::BasePostgres::valorServidor("UID");
    qputenv("SUITE_ODBC_SQLSERVER", "PostgreSQL Unicode");
    todas = rondas("postgresql", cantidad,
                   QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=%4;")
                       .arg(prueba::BasePostgres::servidorYPuerto(), base->nombre(), login,
                            prueba::BasePostgres::valorServidor("PWD")),
                   base->cadena()) && todas;
    return todas ? 0 : 1;
}
