#include "app/dialogs/ApplicationSetup.h"

#include "app/widgets/GermanTranslations.h"

#include <QApplication>
#include <QStyleFactory>

void PrepareApplication(QApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("Konfigurationsassistent"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    InstallGermanTranslations(app);
}
