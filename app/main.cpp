// Program entry: the main dialog as the one window, the message loop, then the end. The only option
// is the installation check; Qt's own options (-platform, …) work as in every Qt program.
#include "app/SelfTest.h"
#include "app/dialogs/ApplicationSetup.h"
#include "app/dialogs/KAMain.h"
#include "app/widgets/MetafileWaitDialog.h"
#include "app/widgets/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepareApplication(app);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Zugwerk Konfigurationsassistent"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption selfTest(
        QStringLiteral("selbsttest"),
        QStringLiteral("Prüft die Installation: Hauptdialog und Hilfsprogramm für Metadateien."));
    options.addOption(selfTest);
    options.process(app);
    if (options.isSet(selfTest))
        return RunSelfTest();

    QtPrompter prompter;
    // A slow metafile shows that the program waits, and can be cancelled.
    MetafileWaitDialog metafileWait;
    // The first page is on screen before the others are built: the program starts sooner.
    TForm1 form(prompter, SettingsFile(SettingsFile::DefaultPath(), QString()),
                QCoreApplication::applicationDirPath(), nullptr,
                TForm1::Creation::HiddenPagesAfterFirstPaint);
    form.show();
    return app.exec();
}
