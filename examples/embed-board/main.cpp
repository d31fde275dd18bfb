// A board whose built-in engine plays Black, and an arrow button that turns the board round. Moves are
// printed as square numbers; with --once the program ends after the engine's first reply.
#include <zugwerk/board/ChessBrd.h>
#include <zugwerk/controls/arrowbtn.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* board = new TChessBrd(&window);
    auto* turn = new TArrowButton(&window);
    turn->move(board->width() + 8, 8);
    QObject::connect(turn, &TArrowButton::clicked, board, &TChessBrd::TurnBoard);
    board->SetComputerPlaysBlack(true);
    int moves = 0;
    board->OnLegalMove = [&](TChessBrd*, Zugwerk::Square from, Zugwerk::Square to) {
        std::printf("%d %d\n", Zugwerk::ToInt(from), Zugwerk::ToInt(to));
        if (++moves == 2 && argc > 1 && QString(argv[1]) == "--once")
            app.quit();
    };
    window.show();
    board->MovePiece(Zugwerk::Square::E2, Zugwerk::Square::E4);
    return app.exec();
}
