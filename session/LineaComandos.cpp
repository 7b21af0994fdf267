// The start-up command line.
#include "session/LineaComandos.h"

#include "data/DB_Dll.h"
#include "data/OcultarClaves.h"
#include "session/Sesion.h"
#include "platform/base/ErrorEjecucion.h"

#include "suitelib/ClsUtil.h"

#include <QRegularExpression>

namespace sesion {

// The key is found with a case-insensitive pattern built from the escaped key plus optional blanks
// and "=", so "@dbname =" matches "@DbName". Example: in "@Server = SRV1;@DbName=X;", "@Server"
// matches at 0, the next ";" is at 13, and the slice after the key, " = SRV1", loses its "=" and
// blanks to give "SRV1".
QString valorDeClave(const QString& lineaComandos, const QString& clave) {
    const QRegularExpression patron(QRegularExpression::escape(clave) + QStringLiteral("\\s*="),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = patron.match(lineaComandos);
    if (!m.hasMatch()) return {};
    const qsizetype inicio = m.capturedStart();
    // The ";" is searched from the key's own start, so a value ends at the first ";" after its
    // key, wherever the key sits in the line.
    const qsizetype fin = lineaComandos.indexOf(u';', inicio);
    if (fin < 0) {
        throw base::ErrorEjecucion(base::errores::ArgumentoInvalido,
                                   QStringLiteral("Llamada a procedimiento o argumento no válido"));
    }
    // The slice starts right after the key's own length, so the blanks and "=" are still in it;
    // removing every "=" also drops any "=" inside the value.
    const qsizetype desde = inicio + clave.size();
    const QString bruto = lineaComandos.mid(desde, fin - desde);
    return suitelib::ClsUtil::compartido().QuitarCaracteres(bruto, QStringLiteral("=")).trimmed();
}

// The keys are read in order, so when a later item lacks its ";" the earlier fields of db are
// already overwritten. Only @Server and @DbName are required; an empty @Usuario or @Password
// passes. motivo must point to a string: it is written without a check.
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

bool abrirEmpresaDeLinea(const QString& lineaComandos, QString* motivo) {
    data::DB_Dll& db = data::DB_Dll::compartido();
    if (!servidorDeLinea(lineaComandos, db, motivo)) return false;
    db.OpenServerADODB(false, 3, QString(), true, false);
    // Success is judged only by gOpenFlag after the open call. When the engine reports errors,
    // only the first one's description is added to the reason, after ocultarClaves has passed over
    // it.
    if (!db.gOpenFlag) {
        *motivo = QStringLiteral("no se pudo abrir la base %1 en %2").arg(db.gDBName, db.gServidor);
        const ado::Errors& e = db.gCnn.Errors();
        if (e.Count() > 0) *motivo += QStringLiteral(": ") + data::ocultarClaves(e.Item(0).Description());
        return false;
    }
    // The session's logged user is set only when the connection opened.
    valores().gUsuarioLogeado = db.gUsuario;
    return true;
}

}  // namespace sesion
