// Masking of connection-string passwords.
#include "data/OcultarClaves.h"

#include <QRegularExpression>

namespace data {

QString ocultarClaves(const QString& texto) {
    static const QRegularExpression clausula(
        QStringLiteral(R"((pwd|password)(\s*=\s*)(\{[^}]*\}?|"[^"]*"?|[^;\r\n]*))"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(texto).replace(clausula, QStringLiteral("\\1\\2****"));
}

}  // namespace data
