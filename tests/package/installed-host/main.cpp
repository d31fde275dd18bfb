// A host program against the installed Zugwerk package (see CMakeLists.txt): a board and an arrow
// button in a QHBoxLayout of a 900 x 600 window, beside a second board from a .ui form that QUiLoader
// builds through the installed Designer plugin. The host has its own resource file board.qrc and its
// own global Square and arwUP, names the library must not take, and its own board/EngineLink.h. Exit
// status 0 when every check holds; each fault is printed.
// Usage: installed-host <folder of the Designer plugin>
#include <zugwerk/board/ChessBrd.h>
#include <zugwerk/controls/arrowbtn.h>

#include "HostChecks.h"
#include "HostOwnHeaders.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QTest>
#include <QUiLoader>

#include <cstdio>

// The host's own names, which a library in the global namespace would clash with.
struct Square {
    int file = 0;
    int rank = 0;
};
enum { arwUP = 7 };

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(board);
    if (argc < 2) {
        std::fprintf(stderr, "usage: installed-host <folder of the Designer plugin>\n");
        return 2;
    }
    HostChecks checks;
    const Square hostSquare{5, 2};
    checks.Expect(hostSquare.file == 5 && arwUP == 7, "the host's own Square or arwUP changed");
    checks.Expect(QFile::exists(":/host/marker.txt"), "the host's own board.qrc is not there");
    const QString ownHeaders = HostOwnHeadersFault();
    checks.Expect(ownHeaders.isEmpty(), ownHeaders);

    QWidget window;
    window.resize(900, 600);
    auto* layout = new QHBoxLayout(&window);
    auto* board = new TChessBrd;
    auto* arrow = new TArrowButton;
    layout->addWidget(board);
    layout->addWidget(arrow);
    board->SetComputerPlaysBlack(true);

    QUiLoader loader;
    loader.addPluginPath(QString::fromLocal8Bit(argv[1]));
    checks.Expect(loader.availableWidgets().contains("TChessBrd"), "QUiLoader does not offer TChessBrd");
    QFile form(":/host/second-board.ui");
    form.open(QIODevice::ReadOnly);
    QWidget* formWidget = loader.load(&form);
    auto* formBoard = formWidget ? formWidget->findChild<TChessBrd*>("formBoard") : nullptr;
    if (!formBoard) {
        std::fprintf(stderr, "FAULT: QUiLoader built no board: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    layout->addWidget(formWidget);
    window.show();
    checks.Expect(QTest::qWaitForWindowExposed(&window), "the window was not shown");
    QApplication::processEvents();

    checks.ExpectInsideCell(board, layout->itemAt(0)->geometry(), "the board");
    checks.ExpectInsideCell(arrow, layout->itemAt(1)->geometry(), "the arrow button");
    checks.ExpectInsideCell(formWidget, layout->itemAt(2)->geometry(), "the form");
    checks.ExpectInsideCell(formBoard, formWidget->layout()->itemAt(0)->geometry(), "the form's board");
    checks.Expect(!board->geometry().intersects(arrow->geometry()), "the board covers the arrow button");
    checks.ExpectPiecesShown(board, "the board");
    checks.ExpectPiecesShown(formBoard, "the form's board");

    // The arrow button as a button: clicked() turns the board round, by mouse and by keyboard.
    QObject::connect(arrow, &TArrowButton::clicked, board, &TChessBrd::TurnBoard);
    const bool whiteOnTop = board->WhiteOnTop();
    QTest::mouseClick(arrow, Qt::LeftButton);
    checks.Expect(board->WhiteOnTop() != whiteOnTop, "a click on the arrow button did not turn the board");
    arrow->setFocus();
    QTest::keyClick(arrow, Qt::Key_Space);
    checks.Expect(board->WhiteOnTop() == whiteOnTop, "Space on the arrow button did not turn the board");

    checks.ExpectEngineAnswers(board, "the board");
    checks.ExpectEngineAnswers(formBoard, "the form's board");

    std::printf("%d faults\n", checks.Faults());
    return checks.Faults() == 0 ? 0 : 1;
}
