// Text that goes inside a quoted SQL literal.
#include "platform/base/Comillas.h"

namespace base {

QString duplicarComillas(const QString& texto) {
    QString t = texto;
    return t.replace(u'\'', QStringLiteral("''"));
}

}  // namespace base
