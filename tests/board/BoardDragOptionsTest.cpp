// DragCursor and DragMode: the pointer's shape during a drag and when a drag gets under way.
#include "InputFixture.h"
#include "board/ChessBrd_p.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

TEST(BoardDragCursor, ShowsTheDragCursorOverTargetsAndNoDropElsewhereThenTheBoardsOwn) {
    // Runs twice: once with no cursor set on the board and once with its own cross cursor; either
    // way, the end of a drag must give back the shape the board had before.
    for (bool ownCursor : {false, true}) {
        InputFixture f;
        EXPECT_EQ(f.b.DragCursor(), Qt::DragMoveCursor);
        f.b.SetDragCursor(Qt::ClosedHandCursor);
        if (ownCursor)
            f.b.setCursor(Qt::CrossCursor);
        const Qt::CursorShape before = f.b.cursor().shape();

        // A press only arms the drag; the pointer changes once a move turns it into a drag.
        f.Press(f.Centre(Square::E2));
        EXPECT_EQ(f.b.cursor().shape(), before) << "a pending drag leaves the pointer alone";
        f.Move(f.Centre(Square::E3));
        EXPECT_EQ(f.b.cursor().shape(), Qt::ClosedHandCursor);
        f.Move(f.Centre(Square::E5)); // no legal target
        EXPECT_EQ(f.b.cursor().shape(), Qt::ForbiddenCursor);
        f.Move(QPoint(-30, 5)); // off the board
        EXPECT_EQ(f.b.cursor().shape(), Qt::ForbiddenCursor);
        f.Move(f.Centre(Square::E4));
        EXPECT_EQ(f.b.cursor().shape(), Qt::ClosedHandCursor);
        // The drop on a legal target logs the move, and afterwards WA_SetCursor is still set only
        // when the board had its own cursor to begin with.
        f.Release(f.Centre(Square::E4));
        EXPECT_EQ(f.log, (std::vector<std::string>{"legal e2e4"}));
        EXPECT_EQ(f.b.cursor().shape(), before);
        EXPECT_EQ(f.b.testAttribute(Qt::WA_SetCursor), ownCursor);

        // A cancelled drag gives the pointer back as well.
        f.Press(f.Centre(Square::E7));
        f.Move(f.Centre(Square::E6));
        EXPECT_EQ(f.b.cursor().shape(), Qt::ClosedHandCursor);
        // The extra move keeps the drag going; Escape is then sent to the enclosing window, not to
        // the board, and still ends the drag.
        f.Move(f.Centre(Square::E6) + QPoint(2, 2));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f.window, &escape);
        EXPECT_EQ(f.b.cursor().shape(), before);
        EXPECT_FALSE(TChessBrdPrivate::get(f.b)->Dragging());
    }
}

TEST(BoardDragMode, ManualWaitsForTheThresholdAutomaticStartsAtThePress) {
    InputFixture f;
    EXPECT_EQ(f.b.DragMode(), TChessBrd::dmManual);
    // In the default manual mode a press shows no floating image, and releasing on the same square
    // without moving is logged as an illegal move.
    f.Press(f.Centre(Square::G1));
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
    f.Release(f.Centre(Square::G1));
    EXPECT_EQ(f.log, (std::vector<std::string>{"illegal g1"})) << "a click on a piece is a cancelled drag";

    f.log.clear();
    // In automatic mode the drag starts at the press, so the pointer takes DragCursor at once,
    // because the piece's own square counts as a target; releasing there logs nothing.
    f.b.SetDragMode(TChessBrd::dmAutomatic);
    f.Press(f.Centre(Square::G1));
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->FloatingImageShown()) << "under way without moving";
    EXPECT_EQ(f.b.cursor().shape(), f.b.DragCursor()) << "back on its own square is a target";
    f.Release(f.Centre(Square::G1));
    EXPECT_TRUE(f.log.empty()) << "put back where it came from: a drop, not an illegal move";
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());

    // One pixel is enough to take the piece to its target.
    f.Press(f.Centre(Square::G1));
    // A single move to F3 before the release is enough to make the move.
    f.Move(f.Centre(Square::F3));
    f.Release(f.Centre(Square::F3));
    EXPECT_EQ(f.log, (std::vector<std::string>{"legal g1f3"}));
    // A press on an empty square starts nothing in either mode.
    f.Press(f.Centre(Square::E4));
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->Dragging());
    f.Release(f.Centre(Square::E4));
}

} // namespace
