// ClsEquipo: workstation and user names.
#include "suitelib/ClsEquipo.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace suitelib {

namespace {

QString usuarioDelSistema() {
    long tam = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(tam > 0 ? tam : 16384));
    passwd pw{};
    passwd* resultado = nullptr;
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &resultado) == 0 && resultado) {
        return QString::fromLocal8Bit(resultado->pw_name);
    }
    return {};
}

}  // namespace

ClsEquipo& ClsEquipo::compartido() {
    static ClsEquipo equipo;
    return equipo;
}

QString ClsEquipo::NombreEquipo() const { return QSysInfo::machineHostName(); }

// The account database first; the login variables only when the account has no entry.
QString ClsEquipo::NombreUsuarioRed() const {
    const QString usuario = usuarioDelSistema();
    if (!usuario.isEmpty()) return usuario;
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString valor = qEnvironmentVariable(variable);
        if (!valor.isEmpty()) return valor;
    }
    return {};
}

}  // namespace suitelib
