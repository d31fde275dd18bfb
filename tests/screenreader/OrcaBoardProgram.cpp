// A window with one board for the screen-reader test: the test drives it with real key events while
// Orca listens.
#include "board/BoardAnnouncer.h"
#include "board/ChessBrd.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Schachbrett-Probe"));
    auto* layout = new QVBoxLayout(&window);
    auto* board = new TChessBrd(&window);
    layout->addWidget(board);
    board->SetKeyboardPlay(true);
    auto* announcer = new Zugwerk::BoardAnnouncer(board);
    window.show();
    board->setFocus();
    QTimer::singleShot(3000, [announcer] {
        announcer->Announce(QStringLiteral("Weiß: Bauer e2 nach e4"));
        announcer->Announce(QStringLiteral("Schwarz: Bauer e7 nach e5"));
        announcer->Announce(QStringLiteral("Schach"));
        announcer->Announce(QStringLiteral("Schachmatt, Weiß gewinnt"));
    });
    QTimer::singleShot(8000, &app, &QApplication::quit);
    return app.exec();
}
