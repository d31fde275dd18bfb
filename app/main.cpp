// Program entry: one main window, the message loop, then the end.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Konfigurationsassistent V1.0"));
    window.resize(401, 369);
    window.show();
    return app.exec();
}
