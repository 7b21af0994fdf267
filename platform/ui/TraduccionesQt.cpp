// Qt's Spanish translations, looked for where Qt and Debian put them.
#include "platform/ui/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace ui {

// Qt's configured translations folder is tried first, then the Debian Qt 6 folder; the first
// folder where qtbase_es both loads and installs wins.
QTranslator* instalarTraduccionesQt(QCoreApplication& aplicacion) {
    const QStringList carpetas{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& carpeta : carpetas) {
        // Parented to the application so an installed translator lives as long as it; a translator
        // that failed is deleted at once, so a miss leaves nothing behind.
        auto* traductor = new QTranslator(&aplicacion);
        if (traductor->load(QStringLiteral("qtbase_es"), carpeta) && QCoreApplication::installTranslator(traductor)) {
            return traductor;
        }
        delete traductor;
    }
    return nullptr;
}

}  // namespace ui
