// zw-settings-save-probe <path>: loads the settings file at path, changes one value and saves it, as OK
// does. Prints "saved" or the write error and exits 0 or 1. The save-failure tests run it in a child
// process under a file-size limit or as another user.
#include "app/settings/SettingsFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const SettingsFile file(QString::fromLocal8Bit(argv[1]), QStringLiteral("/p/"));
    Settings settings = file.Load();
    settings.Power = 2;
    try {
        file.Save(settings);
    } catch (const IniWriteError& e) {
        std::fputs(e.Message().toUtf8().constData(), stdout);
        return 1;
    }
    std::fputs("saved", stdout);
    return 0;
}
