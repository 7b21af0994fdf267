// The start-up command line.
#include "session/LineaComandos.h"

#include "data/DB_Dll.h"
#include "platform/base/ErrorEjecucion.h"

#include "suitelib/ClsUtil.h"

#include <QRegularExpression>

namespace sesion {

QString valorDeClave(const QString& lineaComandos, const QString& clave) {
    const QRegularExpression patron(QRegularExpression::escape(clave) + QStringLiteral("\\s*="),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = patron.match(lineaComandos);
    if (!m.hasMatch()) return {};
    const qsizetype inicio = m.capturedStart();
    const qsizetype fin = lineaComandos.indexOf(u';', inicio);
    if (fin < 0) {
        throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                                   QStringLiteral("Llamada a procedimiento o argumento no válido"));
    }
    const qsizetype desde = inicio + clave.size();
    const QString bruto = lineaComandos.mid(desde, fin - desde);
    return suitelib::ClsUtil::compartido().QuitarCaracteres(bruto, QStringLiteral("=")).trimmed();
}

bool servidorDeLinea(const QString& lineaComandos, data::DB_Dll& db, QString* motivo) {
    try {
        db.gServidor = valorDeClave(lineaComandos, QStringLiteral("@Server"));
        db.gDBName = valorDeClave(lineaComandos, QStringLiteral("@DbName"));
        db.gUsuario = valorDeClave(lineaComandos, QStringLiteral("@Usuario"));
        db.gUserPassWord = valorDeClave(lineaComandos, QStringLiteral("@Password"));
    } catch (const base::ErrorEjecucion&) {
        *motivo = QStringLiteral("cada elemento de la línea de sesión termina en \";\"");
        return false;
    }
    if (db.gServidor.isEmpty() || db.gDBName.isEmpty()) {
        *motivo = QStringLiteral("la línea de sesión no dice @Server y @DbName");
        return false;
    }
    return true;
}

}  // namespace sesion
