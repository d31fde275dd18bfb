// One board in a window, for the screen-reader test: a short game against the built-in engine that
// ends in a few moves. The test presses real keys on it while Orca listens.
//
// White: king f6, rooks a1 and b2; Black: king h8. White (the player) checks with Ta8+, Black's only
// answer is Kh7, and Th2 mates.
#include "board/ChessBrd.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The 64 letters, a8 first: rank 8 down to rank 1.
const char* const ShortMate = "       k"
                              "        "
                              "     K  "
                              "        "
                              "        "
                              "        "
                              " R      "
                              "R       ";

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Schachbrett"));
    auto* layout = new QVBoxLayout(&window);
    auto* board = new TChessBrd(&window);
    layout->addWidget(board);
    board->SetKeyboardPlay(true);
    board->SetPosition(QString::fromLatin1(ShortMate));
    board->SetCastlingAllowed({});
    board->SetWhiteToMove(true);
    board->SetAnimateMoves(false);
    board->SetComputerPlaysBlack(true);
    window.show();
    window.activateWindow();
    board->setFocus(Qt::TabFocusReason);
    // The test ends the program once Orca has spoken; this is only the last resort.
    QTimer::singleShot(120000, &app, &QApplication::quit);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
