// Program entry: the main dialog as the one window, the message loop, then the end.
#include "app/KAMain.h"
#include "app/QtPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPrompter prompter;
    TForm1 form(prompter, SettingsFile(SettingsFile::DefaultPath(), QString()),
                QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
