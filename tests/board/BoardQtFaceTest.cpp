// The board as a Qt widget among others: its signals beside the On... events, NOTIFY, layouts, values
// from hostile forms, repainting after a new game, and switching to the host's engine.
#include "board/ChessBrd_p.h"
#include "engine/ChessThread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Zugwerk;

namespace {

// Turns a square into the text of a log entry, so that a from-square and a to-square joined give
// "e2e4" as in the expected lists below.
std::string Name(Square sq) {
    return SquareName(sq);
}

// Every event and every signal of one board, in the order they arrive.
struct EventLog {
    // Each entry is the event name, one space and its arguments, e.g. "Capture h5f7p"; callbacks
    // and signals append to the same vector, so order across both is kept.
    std::vector<std::string> entries;

    // Binds every On... callback and connects every signal under the same names and argument text,
    // so a callback and its signal produce identical entries; ExpectPairedInOrder depends on that.
    // Binding replaces whatever callback the board had before.
    void Watch(TChessBrd& b) {
        // The name is a string literal, so the pointer captured by the returned lambda stays valid
        // after Watch returns.
        const auto move = [this](const char* what) {
            return [this, what](TChessBrd*, Square f, Square t) { Add(what, Name(f) + Name(t)); };
        };
        b.OnLegalMove = move("LegalMove");
        b.OnCheck = move("Check");
        b.OnMate = move("Mate");
        b.OnCastle = move("Castle");
        b.OnStaleMate = move("StaleMate");
        // The captured piece's letter follows the squares: in the first table row Qh5xf7 is logged
        // as "Capture h5f7p".
        b.OnCapture = [this](TChessBrd*, Square f, Square t, char c) {
            Add("Capture", Name(f) + Name(t) + c);
        };
        // The piece arrives by reference, so a handler could choose it; this one only reads it, so
        // the board's own choice is logged, e.g. "a7a8q".
        b.OnPromotion = [this](TChessBrd*, Square f, Square t, char& p) {
            Add("Promotion", Name(f) + Name(t) + p);
        };
        b.OnIllegalMove = [this](TChessBrd*, Square sq) { Add("IllegalMove", Name(sq)); };
        b.OnDraw = [this](TChessBrd*) { Add("Draw", ""); };
        b.OnNoMatingMaterial = [this](TChessBrd*) { Add("NoMatingMaterial", ""); };
        b.OnThreefoldPosition = [this](TChessBrd*) { Add("ThreefoldPosition", ""); };
        // Signals carry no board pointer, so these lambdas take only the two squares.
        const auto signal = [this](const char* what) {
            return [this, what](Square f, Square t) { Add(what, Name(f) + Name(t)); };
        };
        QObject::connect(&b, &TChessBrd::legalMove, signal("LegalMove"));
        QObject::connect(&b, &TChessBrd::check, signal("Check"));
        QObject::connect(&b, &TChessBrd::mate, signal("Mate"));
        QObject::connect(&b, &TChessBrd::castle, signal("Castle"));
        QObject::connect(&b, &TChessBrd::staleMate, signal("StaleMate"));
        QObject::connect(&b, &TChessBrd::capture,
                         [this](Square f, Square t, char c) { Add("Capture", Name(f) + Name(t) + c); });
        QObject::connect(&b, &TChessBrd::promotion,
                         [this](Square f, Square t, char p) { Add("Promotion", Name(f) + Name(t) + p); });
        QObject::connect(&b, &TChessBrd::illegalMove, [this](Square sq) { Add("IllegalMove", Name(sq)); });
        QObject::connect(&b, &TChessBrd::draw, [this] { Add("Draw", ""); });
        QObject::connect(&b, &TChessBrd::noMatingMaterial, [this] { Add("NoMatingMaterial", ""); });
        QObject::connect(&b, &TChessBrd::threefoldPosition, [this] { Add("ThreefoldPosition", ""); });
    }
    // The parentheses make " " + args a std::string first; without them two const char* would be
    // added. Events without arguments end in a space, e.g. "Draw ".
    void Add(const char* what, const std::string& args) { entries.push_back(what + (" " + args)); }
};

// The board's events arrive twice each, the On... event first and its signal right after it.
void ExpectPairedInOrder(const std::vector<std::string>& log, const std::vector<std::string>& events) {
    // Each event is expected twice in a row, so {"IllegalMove a2"} becomes two identical entries.
    std::vector<std::string> expected;
    for (const std::string& e : events) {
        expected.push_back(e);
        expected.push_back(e);
    }
    // Compares whole vectors, so an extra, missing or reordered event fails the test.
    EXPECT_EQ(log, expected);
}

// Test board with a null engine link and animation off; the animated-move test switches animation
// back on for its own board.
struct Board : TChessBrd {
    Board() {
        SetEngineLink(nullptr);
        SetAnimateMoves(false);
    }
};

// Each move is four characters: m names the from-square and m + 2 the to-square. Stops at the
// first refused move and returns false, leaving later moves unplayed.
bool Play(TChessBrd& b, std::initializer_list<const char*> moves) {
    for (const char* m : moves)
        if (!b.PerformMove(SquareNamed(m), SquareNamed(m + 2)))
            return false;
    return true;
}

TEST(BoardSignals, FollowEachEventInTheSameOrder) {
    // One game per row: start position, side to move, moves, and the events listed once each.
    struct Row {
        const char* name;
        std::string position;
        bool whiteToMove;
        std::initializer_list<const char*> moves;
        std::vector<std::string> events;
    };
    const std::string start(InitialPosition);
    // Position strings hold 64 characters, one per square, so 8 + 48 + 8 puts rooks and kings on
    // their home squares for e1g1; in the promotion row the ninth character puts a White pawn on
    // a7, and the last puts the White king on h1.
    const Row rows[] = {
        {"capture, check and mate",
         start,
         true,
         {"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"},
         {"LegalMove e2e4", "LegalMove e7e5", "LegalMove f1c4", "LegalMove b8c6", "LegalMove d1h5",
          "LegalMove g8f6", "LegalMove h5f7", "Capture h5f7p", "Check h5f7", "Mate h5f7"}},
        {"castling",
         "r   k  r" + std::string(48, ' ') + "R   K  R",
         true,
         {"e1g1"},
         {"LegalMove e1g1", "Castle e1g1"}},
        {"promotion",
         "    k   P" + std::string(54, ' ') + "K",
         true,
         {"a7a8"},
         {"LegalMove a7a8", "Promotion a7a8q", "Check a7a8"}},
    };
    // A fresh board and log for each row, so nothing from one game reaches the next.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Board b;
        b.SetPosition(QString::fromStdString(r.position));
        b.SetWhiteToMove(r.whiteToMove);
        EventLog log;
        // Watching starts after the setup, so SetPosition and SetWhiteToMove leave nothing in the
        // log.
        log.Watch(b);
        ASSERT_TRUE(Play(b, r.moves));
        ExpectPairedInOrder(log.entries, r.events);
    }
}

TEST(BoardSignals, ARefusedDropIsReportedAsBoth) {
    Board b;
    EventLog log;
    log.Watch(b);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    // A piece picked up by keys and put back with Escape is a refused move.
    b.setFocus();
    QTest::keyClick(&b, Qt::Key_Up); // the cursor on a2
    QTest::keyClick(&b, Qt::Key_Space);
    QTest::keyClick(&b, Qt::Key_Escape);
    // The only event of the sequence, seen once as callback and once as signal.
    ExpectPairedInOrder(log.entries, {"IllegalMove a2"});
}

TEST(BoardSignals, AConnectedMateSignalEndsTheGameAsABoundEventDoes) {
    Board b;
    // Only the signal is connected here; no OnMate callback is bound.
    QSignalSpy mates(&b, &TChessBrd::mate);
    // Fool's mate: Qh4 mates after f3, e5, g4.
    ASSERT_TRUE(Play(b, {"f2f3", "e7e5", "g2g4", "d8h4"}));
    EXPECT_EQ(mates.count(), 1);
    EXPECT_TRUE(b.GameEnded());
}

TEST(BoardSignals, NotifyPositionSideAndMoveNumberOnlyWhenTheyChange) {
    Board b;
    QSignalSpy position(&b, &TChessBrd::positionChanged);
    QSignalSpy side(&b, &TChessBrd::whiteToMoveChanged);
    QSignalSpy number(&b, &TChessBrd::currentMoveChanged);
    // e2e4 changes the position once and passes the move to Black (false); the move number stays
    // at 1 until Black replies.
    ASSERT_TRUE(Play(b, {"e2e4"}));
    EXPECT_EQ(position.count(), 1);
    ASSERT_EQ(side.count(), 1);
    EXPECT_EQ(side.at(0).at(0).toBool(), false);
    EXPECT_EQ(number.count(), 0);
    ASSERT_TRUE(Play(b, {"e7e5"}));
    ASSERT_EQ(number.count(), 1);
    // Black's reply moves the number to 2.
    EXPECT_EQ(number.at(0).at(0).toInt(), 2);
    // A refused move and writing the same side change nothing.
    EXPECT_FALSE(b.PerformMove(Square::E4, Square::E6));
    b.SetWhiteToMove(true);
    // Counts still 2: the refused move and the unchanged side emitted nothing.
    EXPECT_EQ(position.count(), 2);
    EXPECT_EQ(side.count(), 2);
    b.NewGame();
    EXPECT_EQ(position.count(), 3);
    // NewGame changes position and move number once each; White was already to move, so no side
    // change.
    EXPECT_EQ(number.count(), 2);
    b.SetPosition(b.Position());
    // Writing back the current position emits nothing.
    EXPECT_EQ(position.count(), 3);
}

TEST(BoardSignals, PropertiesThatChangeByThemselvesHaveNotifyAndTheReadOnlyOnesAreNotDesignable) {
    const QMetaObject& mo = TChessBrd::staticMetaObject;
    // Properties the board changes itself must announce it.
    for (const char* name : {"Position", "WhiteToMove", "CurrentMove", "Thinking"}) {
        const QMetaProperty p = mo.property(mo.indexOfProperty(name));
        EXPECT_TRUE(p.hasNotifySignal()) << name;
    }
    // Read-only properties: neither writable nor offered to a form designer.
    for (const char* name : {"Thinking", "CurrentMove", "Version"}) {
        const QMetaProperty p = mo.property(mo.indexOfProperty(name));
        EXPECT_FALSE(p.isWritable()) << name;
        EXPECT_FALSE(p.isDesignable()) << name;
    }
    const QMetaMethod newGame = mo.method(mo.indexOfMethod("NewGame()"));
    EXPECT_EQ(newGame.methodType(), QMetaMethod::Slot);
    // Found by its signature, so it can be invoked by name.
    EXPECT_NE(mo.indexOfSlot("TurnBoard()"), -1);
}

TEST(BoardSignals, TurnBoardTurnsTheBoardRound) {
    Board b;
    b.TurnBoard();
    EXPECT_TRUE(b.WhiteOnTop());
    // The second turn goes through the meta-object, proving the slot works by name and restores
    // the orientation.
    QMetaObject::invokeMethod(&b, "TurnBoard");
    EXPECT_FALSE(b.WhiteOnTop());
}

// --- Repaint --------------------------------------------------------------------------------------

QImage Shown(QWidget& w) {
    // Pending updates are painted first; the fixed format lets two grabs compare pixel by pixel.
    QApplication::processEvents();
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(BoardRepaint, ANewGameShowsTheNewPositionAfterAMate) {
    // The old game's pieces must not stay on squares the new game's moves do not touch.
    Board played, fresh;
    for (TChessBrd* b : {static_cast<TChessBrd*>(&played), static_cast<TChessBrd*>(&fresh)}) {
        b->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    }
    // A handler that does nothing, so the mate is reached with a bound event.
    played.OnMate = [](TChessBrd*, Square, Square) {};
    ASSERT_TRUE(Play(played, {"f2f3", "e7e5", "g2g4", "d8h4"}));
    // Paints the mated position before the new game, so its pieces are on the widget when NewGame
    // runs.
    Shown(played);
    played.NewGame();
    ASSERT_TRUE(Play(played, {"e2e4", "e7e5", "g1f3", "b8c6"}));
    ASSERT_TRUE(Play(fresh, {"e2e4", "e7e5", "g1f3", "b8c6"}));
    EXPECT_EQ(Shown(played), Shown(fresh));
}

TEST(BoardRepaint, UpdateAfterANewGameShowsTheStartPosition) {
    Board played, fresh;
    for (TChessBrd* b : {static_cast<TChessBrd*>(&played), static_cast<TChessBrd*>(&fresh)}) {
        b->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    }
    ASSERT_TRUE(Play(played, {"e2e4", "d7d5", "e4d5"}));
    Shown(played);
    played.NewGame();
    // The test expects this explicit update to make the widget show the start position like a
    // board that never played.
    played.update();
    EXPECT_EQ(Shown(played), Shown(fresh));
}

TEST(BoardRepaint, AnAnimatedMoveRepaintsTheWindowButFiresThePaintEventOnlyAtBoardRepaints) {
    QWidget window;
    window.resize(500, 500);
    auto* b = new Board;
    b->setParent(&window);
    b->SetAnimateMoves(true);
    // Each animation frame waits at least 1 ms.
    b->SetAnimationDelay(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    int paintEvents = 0, windowRepaints = 0;
    b->OnPaint = [&](TChessBrd*) { ++paintEvents; };
    // Paints of the window's other widgets: the floating image showing each step.
    struct Counter : QObject {
        int* count;
        QWidget* window;
        QWidget* board;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Paint && w && w != board && w->window() == window)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &windowRepaints;
    counter.window = &window;
    counter.board = b;
    // Installed on the whole application, because the widget showing the floating image is not
    // known by pointer.
    qApp->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    // e2e4: 80 frames of at least 1 ms each.
    ASSERT_TRUE(b->PerformMove(Square::E2, Square::E4));
    // PerformMove returns only after the slide: 80 frames of at least 1 ms give at least 80 ms.
    EXPECT_GE(clock.elapsed(), 80);
    EXPECT_EQ(TChessBrdPrivate::get(b)->AnimationFrameCount(), 81);
    // Removed before the counter on the stack goes out of scope.
    qApp->removeEventFilter(&counter);
    // The window showed the slide as it went; the board's own paint event fired for no frame, only for
    // the end of the move and the repaint of its two squares.
    EXPECT_GT(windowRepaints, 10);
    EXPECT_LE(paintEvents, 2);
    // Once the move is done no floating image remains over the board.
    EXPECT_FALSE(TChessBrdPrivate::get(b)->FloatingImageShown());
}

// --- Layouts --------------------------------------------------------------------------------------

// The board's drawn square inside the control: from a8's corner to h1's far corner.
QRect DrawnBoard(const TChessBrd& b) {
    // Same rectangle as the placement tests use: the frame of width border around eight squares,
    // starting border pixels up and left of a8's corner.
    const int s = b.SizeOfSquare(), border = b.SizeOfBorder();
    const QPoint a8 = b.SquareToPoint(Square::A8);
    return QRect(a8 - QPoint(border, border), QSize(8 * s + 2 * border, 8 * s + 2 * border));
}

TEST(BoardLayout, StaysSquareInsideItsCellBesideOtherControls) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* board = new Board;
    auto* label = new QLabel(QStringLiteral("Zug"));
    layout->addWidget(board);
    layout->addWidget(new QLabel(QStringLiteral("→")));
    layout->addWidget(label);
    // A wide, a tall and a small window, each re-laid out by the layout.
    for (const QSize size : {QSize(900, 600), QSize(300, 700), QSize(160, 120)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const QRect cell = board->geometry();
        // The layout never gives the board less width than its minimum hint.
        EXPECT_GE(cell.width(), board->minimumSizeHint().width());
        EXPECT_TRUE(window.rect().contains(cell));
        EXPECT_FALSE(cell.intersects(label->geometry()));
        const QRect drawn = DrawnBoard(*board);
        EXPECT_TRUE(board->rect().contains(drawn)) << drawn.x() << "," << drawn.y() << " " << drawn.width();
        EXPECT_EQ(drawn.width(), drawn.height());
        // As large as fits, and centred.
        EXPECT_GT(drawn.width() + 8, std::min(cell.width(), cell.height()));
        // Compared with width rather than width - 1, so one pixel of the tolerance of 2 is that
        // offset.
        EXPECT_LE(std::abs((board->width() - drawn.right()) - drawn.left()), 2);
        // The control's picture: the frame's black corner at the drawn board's corner.
        const QImage shown = board->grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(drawn.topLeft())), QColor(Qt::black));
        // A click on a1 lands on a1.
        const QPoint a1 = board->SquareToPoint(Square::A1) + QPoint(2, 2);
        // SquareFromPoint maps a point two pixels inside a1's corner back to a1.
        EXPECT_EQ(board->SquareFromPoint(a1.x(), a1.y()), Square::A1);
    }
}

TEST(BoardLayout, OffersSizeHintsAndHeightForWidth) {
    Board b;
    // With the border of 24 implied by the 48 below, 368 leaves 320 pixels, eight squares of 40.
    EXPECT_EQ(b.sizeHint(), QSize(368, 368));
    EXPECT_TRUE(b.minimumSizeHint().isValid());
    EXPECT_GT(b.minimumSizeHint().width(), 2 * b.SizeOfBorder());
    EXPECT_TRUE(b.hasHeightForWidth());
    // Height equals width, so layouts keep the control square.
    EXPECT_EQ(b.heightForWidth(500), 500);
}

TEST(BoardLayout, PlacedByGeometryItKeepsItsRectangleAndCentresTheBoard) {
    QWidget window;
    auto* b = new Board;
    b->setParent(&window);
    b->setGeometry(10, 10, 500, 300);
    window.resize(600, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    // min(500, 300) - 48 = 252: squares of 31, the board of 296 centred in the rectangle.
    EXPECT_EQ(b->SizeOfSquare(), 31);
    EXPECT_EQ(b->geometry(), QRect(10, 10, 500, 300));
    // 500 - 296 = 204 and 300 - 296 = 4 halve to offsets 102 and 2.
    EXPECT_EQ(DrawnBoard(*b), QRect(102, 2, 296, 296));
}

// --- Values from forms ----------------------------------------------------------------------------

TEST(BoardForms, SizesAreKeptDrawable) {
    // Values far past any limit, the largest int, and a negative one.
    for (const int huge : {268435456, INT_MAX, -5}) {
        SCOPED_TRACE(huge);
        Board b;
        b.SetSizeOfSquare(huge);
        b.SetSizeOfBorder(huge);
        EXPECT_GE(b.SizeOfSquare(), 1);
        EXPECT_LE(b.SizeOfSquare(), TChessBrd::MaxSquareSize);
        EXPECT_GE(b.SizeOfBorder(), 0);
        EXPECT_LE(b.SizeOfBorder(), TChessBrd::MaxBorderSize);
        // Painting with clamped sizes must not build a canvas larger than twice the largest screen
        // side.
        b.Paint();
        // No canvas beyond what the screens show.
        const QSize canvas = TChessBrdPrivate::get(b)->Canvas().size();
        EXPECT_LE(canvas.width(), TChessBrdPrivate::get(b)->LargestSide() * 2);
        EXPECT_LE(canvas.height(), TChessBrdPrivate::get(b)->LargestSide() * 2);
    }
    Board b;
    // A control far larger than any screen still gets a bounded canvas.
    b.resize(1 << 20, 1 << 20);
    b.Paint();
    EXPECT_LE(TChessBrdPrivate::get(b)->Canvas().width(), TChessBrdPrivate::get(b)->LargestSide() * 2);
}

TEST(BoardForms, QtEnumerationValuesOutsideTheirTypeAreRefused) {
    Board b;
    // An int holding a valid cursor shape is accepted.
    ASSERT_TRUE(b.setProperty("DragCursor", int(Qt::OpenHandCursor)));
    EXPECT_EQ(b.DragCursor(), Qt::OpenHandCursor);
    b.setProperty("DragCursor", 999);
    b.setProperty("DragCursor", -3);
    // Out-of-range values were ignored; the earlier shape is kept.
    EXPECT_EQ(b.DragCursor(), Qt::OpenHandCursor);
    ASSERT_TRUE(b.setProperty("LineStylePattern", int(Qt::DotLine)));
    b.setProperty("LineStylePattern", 77);
    // CustomDashLine is a valid Qt value but is refused too, so the style stays DotLine.
    b.setProperty("LineStylePattern", int(Qt::CustomDashLine));
    EXPECT_EQ(b.LineStyle().style(), Qt::DotLine);
}

// --- Engine switch ---------------------------------------------------------------------------------

TEST(BoardEngineSwitch, TheHostsEngineTakesOverAtOnceAfterTheFirstPaint) {
    // The built-in engine plays White at depth 1; switched to the host's engine in the middle of its
    // search it must never make its move, and the host is not asked while the board is paused.
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        TChessBrd b;
        b.SetAnimateMoves(false);
        int hostAsked = 0;
        // Counts every time the board asks the host for a move.
        b.OnCalculateMove = [&](TChessBrd*, Square&, Square&) { ++hostAsked; };
        b.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
        // Handing White to the computer starts the built-in engine's search; the switch follows at
        // once.
        b.SetComputerPlaysWhite(true);
        b.SetCustomEngine(true);
        const QString start = b.Position();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Every fourth run waits 30 ms so later timers fire; the others wait 1 ms, varying where
        // the search is interrupted across 40 runs.
        QTest::qWait(run % 4 == 0 ? 30 : 1);
        // The start position is unchanged, so the built-in engine's move was never applied.
        EXPECT_EQ(b.Position(), start);
        EXPECT_FALSE(b.Thinking());
        EXPECT_EQ(hostAsked, 0);
    }
}

} // namespace
