#include "app/dialogs/ApplicationSetup.h"

#include "app/widgets/GermanTranslations.h"
#include "app/widgets/WindowFrame.h"

#include <QApplication>
#include <QStyleFactory>

void PrepareApplication(QApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("Konfigurationsassistent"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    // The dialogs' font for every window, message boxes and file dialogs too. Qt also lays out each new
    // edit field once in the application's font, which would otherwise load a second font at start-up.
    QApplication::setFont(DialogFont());
    InstallGermanTranslations(app);
}
