// Test entry for programs that need widgets: one QApplication for all tests, headless by default.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The C locale wherever the tests run, as on the build machines: the controls' texts come out in
    // German, as written, and numbers are formatted the same for everyone. A test that needs another
    // language sets it itself.
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
