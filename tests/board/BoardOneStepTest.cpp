// A move is one step for the host: whatever the host or the engine thread schedules while a piece slides
// (timers, queued calls, deletions, the engine's hand-over) runs after the move, never inside it. Run with
// Qt's default event dispatcher (glib on Debian), which ignores the flags that would exclude some of them
// from a nested event loop.
#include "board/ChessBrd_p.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Zugwerk;

namespace {

// A slide of e2-e4 lasts 81 frames of more than 2 ms each: long enough for anything scheduled at its
// start to be due long before its end.
constexpr int SlideDelayMs = 2;

// A window holding one animated board, shown; the board is the window's child, as in a real host.
struct HostWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPointer<TChessBrd> board = new TChessBrd(window.get());
    int moveDepth = 0; // PerformMove calls of the host under way
    std::vector<std::string> log;

    HostWindow() {
        window->resize(420, 420);
        board->SetAnimateMoves(true);
        board->SetAnimationDelay(SlideDelayMs);
        QObject::connect(board, &TChessBrd::legalMove,
                         [this](Square f, Square t) { log.push_back(SquareName(f) + SquareName(t)); });
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(1);
    }
    bool HostMove(Square from, Square to) {
        ++moveDepth;
        const bool made = board->PerformMove(from, to);
        --moveDepth;
        return made;
    }
};

TEST(OneStep, RunsOnGlibsDispatcherWhereQtHasIt) {
    // The faults these tests guard against show with the glib dispatcher; say which one ran.
    const char* name = QAbstractEventDispatcher::instance()->metaObject()->className();
    RecordProperty("dispatcher", name);
    SUCCEED() << name;
}

// Ways a host schedules code; each is set up right before a slide starts, and each tries to make a move of
// the side that is about to move.
struct Scheduled {
    const char* name;
    std::function<void(QObject* context, std::function<void()> call)> schedule;
};

void PrintTo(const Scheduled& s, std::ostream* os) {
    *os << s.name;
}

class HostCodeDuringASlide : public testing::TestWithParam<Scheduled> {};

TEST_P(HostCodeDuringASlide, RunsAfterTheMoveAndFindsBlackToMove) {
    HostWindow host;
    bool ran = false, ranInsideMove = false, madeByHost = true;
    GetParam().schedule(host.board, [&] {
        ran = true;
        ranInsideMove = host.moveDepth > 0 || TChessBrdPrivate::get(host.board)->FloatingImageShown();
        madeByHost = host.board->PerformMove(Square::G1, Square::F3);
    });
    ASSERT_TRUE(host.HostMove(Square::E2, Square::E4));
    EXPECT_FALSE(ran) << "the host's code ran inside the move";
    EXPECT_GT(TChessBrdPrivate::get(host.board)->AnimationFrameCount(), 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    EXPECT_FALSE(ranInsideMove);
    EXPECT_FALSE(madeByHost) << "White moved twice";
    EXPECT_FALSE(host.board->WhiteToMove());
    EXPECT_EQ(host.log, (std::vector<std::string>{"e2e4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HostCodeDuringASlide,
    testing::Values(
        Scheduled{"TimerDueAtOnce", [](QObject* c, auto call) { QTimer::singleShot(0, c, call); }},
        Scheduled{"TimerDueMidSlide", [](QObject* c, auto call) { QTimer::singleShot(5, c, call); }},
        Scheduled{"PreciseTimer",
                  [](QObject* c, auto call) { QTimer::singleShot(3, Qt::PreciseTimer, c, call); }},
        Scheduled{"QueuedCall",
                  [](QObject* c, auto call) { QMetaObject::invokeMethod(c, call, Qt::QueuedConnection); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneStep, NewGameFromATimerWaitsForTheEnginesMove) {
    // The engine plays Black. The user's move schedules a new game a millisecond later, due while the
    // engine's reply slides (or before the engine hands it over). Either way the result is a new game with
    // White to move: never a new game with the engine's reply made on it.
    for (int run = 0; run < 5; ++run) {
        HostWindow host;
        TChessBrd& b = *host.board;
        b.SetSearchDepth(1);
        b.SetComputerPlaysBlack(true);
        int ticksInsideSlide = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (TChessBrdPrivate::get(b)->FloatingImageShown())
                ++ticksInsideSlide;
        });
        ticker.start();
        bool newGame = false;
        b.OnLegalMove = [&](TChessBrd*, Square from, Square) {
            if (from == Square::E2)
                QTimer::singleShot(1, &b, [&] {
                    b.NewGame();
                    newGame = true;
                });
        };
        ASSERT_TRUE(b.MovePiece(Square::E2, Square::E4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return newGame; }, 5000)) << "run " << run;
        QTest::qWait(300); // time for a stray engine move to show up
        EXPECT_EQ(ticksInsideSlide, 0) << "run " << run;
        EXPECT_TRUE(b.WhiteToMove()) << "run " << run;
        EXPECT_EQ(b.Position(), QString::fromLatin1(InitialPosition.data(), 64)) << "run " << run;
    }
}

TEST(OneStep, TheEnginesHandOverNeverLandsInsideTheHostsMove) {
    // The engine plays White and has its move ready at once; the host makes White's move itself while the
    // hand-over is pending. The engine's move comes after the host's and is refused: one move for White.
    for (int run = 0; run < 5; ++run) {
        HostWindow host;
        TChessBrd& b = *host.board;
        std::vector<int> depthAtMove;
        QObject::connect(&b, &TChessBrd::legalMove,
                         [&](Square, Square) { depthAtMove.push_back(host.moveDepth); });
        b.SetSearchDepth(1);
        b.SetComputerPlaysWhite(true);
        // Let the engine finish its search and post its move, without running the hand-over.
        QTest::qWait(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        host.HostMove(Square::D2, Square::D4);
        QTest::qWait(300);
        for (std::size_t i = 0; i < depthAtMove.size(); ++i)
            EXPECT_LE(depthAtMove[i], i == 0 ? 1 : 0) << "run " << run << ": a move inside the host's move";
        // White and Black alternate: never two moves of one side in a row.
        for (std::size_t i = 0; i + 1 < host.log.size(); ++i)
            EXPECT_NE(host.log[i][1] <= '4', host.log[i + 1][1] <= '4')
                << "run " << run << " after " << host.log[i];
        EXPECT_LE(host.log.size(), 1u) << "run " << run << ": the engine moved for White after the host";
    }
}

// Ways the host lets the board or its window go while a move slides.
struct Leaving {
    const char* name;
    int delayMs;
    bool closeWindow; // WA_DeleteOnClose window closed; else the board's deleteLater
};

void PrintTo(const Leaving& l, std::ostream* os) {
    *os << l.name;
}

class GoneDuringASlide : public testing::TestWithParam<Leaving> {};

TEST_P(GoneDuringASlide, IsGoneAfterTheMoveWithoutHarm) {
    // Against the engine: the user's move starts the engine, whose reply slides while the host's timer is
    // due. Run under AddressSanitizer, a use after free shows here.
    const Leaving& leaving = GetParam();
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(420, 420);
    QPointer<QWidget> windowAlive = window;
    QPointer<TChessBrd> board = new TChessBrd(window);
    board->SetAnimateMoves(true);
    board->SetAnimationDelay(SlideDelayMs);
    board->SetSearchDepth(1);
    board->SetComputerPlaysBlack(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTimer::singleShot(leaving.delayMs, [board, windowAlive, &leaving] {
        if (leaving.closeWindow && windowAlive)
            windowAlive->close();
        else if (board)
            board->deleteLater();
    });
    ASSERT_TRUE(board->MovePiece(Square::E2, Square::E4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.isNull(); }, 5000));
    if (!leaving.closeWindow)
        delete windowAlive.data();
    EXPECT_TRUE(windowAlive.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GoneDuringASlide,
    testing::Values(Leaving{"DeleteLaterAt1ms", 1, false}, Leaving{"DeleteLaterAt7ms", 7, false},
                    Leaving{"WindowClosedAt1ms", 1, true}, Leaving{"WindowClosedAt3ms", 3, true},
                    Leaving{"WindowClosedAt7ms", 7, true}, Leaving{"WindowClosedAt14ms", 14, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneStep, DeleteLaterFromTheMoveEventWhileTheEngineAnswers) {
    for (int run = 0; run < 10; ++run) {
        auto window = std::make_unique<QWidget>();
        window->resize(420, 420);
        QPointer<TChessBrd> board = new TChessBrd(window.get());
        board->SetAnimateMoves(true);
        board->SetAnimationDelay(SlideDelayMs);
        board->SetSearchDepth(1);
        board->SetComputerPlaysBlack(true);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The board goes as soon as the engine's reply is made.
        board->OnLegalMove = [](TChessBrd* sender, Square, Square) {
            if (sender->WhiteToMove())
                sender->deleteLater();
        };
        ASSERT_TRUE(board->MovePiece(Square::E2, Square::E4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return board.isNull(); }, 5000)) << "run " << run;
    }
}

// The paint event of a move comes last, also when the move's redraws reach the screen during its slide.
struct PaintCase {
    const char* name;
    bool boardLines;
    int size; // the board's side: larger than the default makes squares larger than the piece cells
};

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintEventOfASlide : public testing::TestWithParam<PaintCase> {};

TEST_P(PaintEventOfASlide, ComesAfterTheMoveEvent) {
    const PaintCase& c = GetParam();
    HostWindow host;
    TChessBrd& b = *host.board;
    b.SetBoardLines(c.boardLines);
    b.setGeometry(0, 0, c.size, c.size);
    QTest::qWait(20);
    std::vector<std::string> events;
    QObject::connect(&b, &TChessBrd::paint, [&] {
        if (host.moveDepth > 0)
            events.push_back("paint");
    });
    QObject::connect(&b, &TChessBrd::legalMove, [&](Square, Square) { events.push_back("legalMove"); });
    ASSERT_TRUE(host.HostMove(Square::G1, Square::F3));
    EXPECT_EQ(events, (std::vector<std::string>{"legalMove", "paint"}));
}

INSTANTIATE_TEST_SUITE_P(Boards, PaintEventOfASlide,
                         testing::Values(PaintCase{"Plain", false, 368}, PaintCase{"BoardLines", true, 368},
                                         PaintCase{"LargeSquares", false, 560},
                                         PaintCase{"LargeSquaresWithLines", true, 560}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OneStep, TheSlideIsOnTheScreenWhileItRuns) {
    // Each frame reaches the window before the next one: the window's picture, grabbed in the middle of
    // a slide, shows the pawn between its squares.
    HostWindow host;
    TChessBrd& b = *host.board;
    b.SetAnimationDelay(0);
    int frames = 0;
    QImage midway;
    // The board's own floating image is a child of the window; watch its moves.
    struct Watcher : QObject {
        std::function<void(QWidget*)> moved;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Move && o->isWidgetType() && qobject_cast<QLabel*>(o))
                moved(static_cast<QWidget*>(o));
            return false;
        }
    } watcher;
    // What the window system has of the window when frame 41 begins: frame 40 as it was painted.
    watcher.moved = [&](QWidget* label) {
        if (++frames == 41)
            midway = label->window()->screen()->grabWindow(label->window()->winId()).toImage();
    };
    qApp->installEventFilter(&watcher);
    ASSERT_TRUE(host.HostMove(Square::E2, Square::E4));
    qApp->removeEventFilter(&watcher);
    ASSERT_FALSE(midway.isNull());
    // Between e3 and e4: the square e3's middle column, somewhere above its top edge, differs from an empty
    // board's, since the pawn's image covers it.
    const QPoint e3 = b.mapTo(host.window.get(), b.SquareToPoint(Square::E3));
    const QPoint e4 = b.mapTo(host.window.get(), b.SquareToPoint(Square::E4));
    EXPECT_LT(e4.y(), e3.y());
    const int s = b.SizeOfSquare();
    int differing = 0;
    const QImage after = host.window->screen()->grabWindow(host.window->winId()).toImage();
    for (int y = e4.y(); y < e3.y() + s; ++y)
        if (midway.pixel(e3.x() + s / 2, y) != after.pixel(e3.x() + s / 2, y))
            ++differing;
    EXPECT_GT(differing, s / 4);
}

} // namespace
