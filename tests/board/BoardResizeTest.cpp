// Where a point falls on the board, resizing by the corner, the poll timer, and an animation that
// lets nothing else run.
#include "InputFixture.h"
#include "board/ChessBrd_p.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace Zugwerk;

namespace {

// With white below, (63,64) lies in the first column and second row counted from the top edge at
// 24, so a7; with white on top both axes flip and the same point is h2. The last inside pixel is
// 343 because 24 + 8 · 40 = 344.
TEST(BoardInput, SquareFromPointFollowsTheOrientation) {
    struct Row {
        int x, y;
        Square whiteBelow, whiteOnTop;
    };
    TChessBrd b; // squares of 40 in a frame of 24
    // Each point is checked in both orientations; a point one pixel outside the frame on either
    // axis, or far off the board, gives Square::None in both.
    for (Row r : {Row{24, 24, Square::A8, Square::H1}, Row{23, 24, Square::None, Square::None},
                  Row{24, 23, Square::None, Square::None}, Row{343, 343, Square::H1, Square::A8},
                  Row{344, 343, Square::None, Square::None}, Row{63, 64, Square::A7, Square::H2},
                  Row{64, 63, Square::B8, Square::G1}, Row{-1000, 50, Square::None, Square::None}}) {
        b.SetWhiteOnTop(false);
        EXPECT_EQ(b.SquareFromPoint(r.x, r.y), r.whiteBelow) << r.x << "," << r.y;
        b.SetWhiteOnTop(true);
        EXPECT_EQ(b.SquareFromPoint(r.x, r.y), r.whiteOnTop) << r.x << "," << r.y;
    }
}

// Hovering only changes the cursor. Pressing in the corner zone and then moving starts the resize.
// While the drag lasts, only the width follows the pointer, and the next Paint makes the board
// square again.
TEST(BoardResize, TheCornerDragSetsTheWidthAndThePaintMakesItSquare) {
    InputFixture f;
    TChessBrd& b = f.b;
    b.SetResizable(true);
    ASSERT_EQ(b.size(), QSize(368, 368));
    f.Move(QPoint(300, 300), Qt::NoButton);
    EXPECT_EQ(b.cursor().shape(), Qt::ArrowCursor);
    // Into the corner zone without a button: the cursor only.
    f.Move(QPoint(358, 358), Qt::NoButton);
    EXPECT_EQ(b.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_FALSE(TChessBrdPrivate::get(b)->Resizing());
    f.Press(QPoint(358, 358));
    f.Move(QPoint(368, 368));
    EXPECT_TRUE(TChessBrdPrivate::get(b)->Resizing());
    EXPECT_EQ(b.size(), QSize(368, 368));
    // The pointer at (400, 380) sets the width to 400 and leaves the height at 368 until the
    // paint.
    f.Move(QPoint(400, 380));
    EXPECT_EQ(b.size(), QSize(400, 368));
    b.Paint();
    EXPECT_EQ(b.size(), QSize(384, 384));
    EXPECT_EQ(b.SizeOfSquare(), 42);
    // Wherever the pointer goes, within the limits.
    b.SetResizeMaxSize(500);
    f.Move(QPoint(10, 450)); // the larger coordinate counts
    EXPECT_EQ(b.width(), 450);
    f.Move(QPoint(2000, 10));
    EXPECT_EQ(b.width(), 500);
    f.Move(QPoint(-40, 50));
    EXPECT_EQ(b.width(), 100);
    // Releasing ends the resize, so a later move with the button held changes nothing.
    f.Release(QPoint(-40, 50));
    EXPECT_FALSE(TChessBrdPrivate::get(b)->Resizing());
    f.Move(QPoint(50, 50), Qt::LeftButton); // no longer follows
    EXPECT_EQ(b.width(), 100);
    // The whole drag leaves the fixture's log empty.
    EXPECT_EQ(f.log, std::vector<std::string>{});
}

// While the board is not resizable, the corner zone neither resizes nor sets a cursor. Once it is
// resizable, the host's own cursor is saved on entering the zone and restored on leaving it.
TEST(BoardResize, TheCursorComesBackAndIsLeftAloneWhenNotResizable) {
    InputFixture f;
    TChessBrd& b = f.b;
    f.Move(QPoint(100, 100), Qt::NoButton);
    f.Press(QPoint(360, 360)); // not resizable: nothing happens in the corner
    f.Move(QPoint(365, 365));
    f.Move(QPoint(420, 420));
    f.Release(QPoint(420, 420));
    f.Move(QPoint(100, 100), Qt::NoButton);
    EXPECT_FALSE(b.testAttribute(Qt::WA_SetCursor)); // never touched
    EXPECT_EQ(b.size(), QSize(368, 368));
    EXPECT_FALSE(TChessBrdPrivate::get(b)->Resizing());

    b.setCursor(Qt::CrossCursor);
    b.SetResizable(true);
    f.Move(QPoint(365, 365), Qt::NoButton);
    EXPECT_EQ(b.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(TChessBrdPrivate::get(b)->SavedCursor().shape(), Qt::CrossCursor);
    f.Move(QPoint(200, 200), Qt::NoButton);
    EXPECT_EQ(b.cursor().shape(), Qt::CrossCursor);
}

// The poll timer is idle after construction and starts at the first Paint with a 500 ms interval.
// The wait allows up to 5 s for at least one more poll of the scripted engine.
TEST(BoardInput, PollTimerRunsPollEngineFromTheFirstPaint) {
    QWidget window;
    auto* b = new TChessBrd(&window);
    auto link = std::make_unique<ScriptedLink>();
    ScriptedLink& engine = *link;
    b->SetEngineLink(std::move(link));
    EXPECT_FALSE(TChessBrdPrivate::get(b)->PollTimer().isActive());
    b->Paint();
    EXPECT_TRUE(TChessBrdPrivate::get(b)->PollTimer().isActive());
    EXPECT_EQ(TChessBrdPrivate::get(b)->PollTimer().interval(), 500);
    const int before = engine.polls;
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.polls > before; }, 5000));
}

} // namespace
