// Program entry: the main dialog as the one window, the message loop, then the end.
#include "app/dialogs/KAMain.h"
#include "app/widgets/QtPrompter.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The classic style draws group captions on the frame line, where the dialog's layout expects them.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QtPrompter prompter;
    TForm1 form(prompter, SettingsFile(SettingsFile::DefaultPath(), QString()),
                QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
