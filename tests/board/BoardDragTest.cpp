// Dragging pieces with the mouse: the floating image, what a drop is accepted on, the move it makes,
// every way a drag is cancelled, and the events a host sees.
#include "InputFixture.h"
#include "board/ChessBrd_p.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace Zugwerk;

namespace {

const QString Initial = "rnbqkbnrpppppppp" + QString(32, ' ') + "PPPPPPPPRNBQKBNR";

TEST(BoardDrag, DraggingE2ToE4MakesTheMoveWithoutSliding) {
    for (bool withEngine : {false, true}) {
        InputFixture f(withEngine);
        const QImage before = f.Canvas();
        const QImage emptyE4 = f.SquarePicture(Square::E4); // same colour as e2
        const long long frames = TChessBrdPrivate::get(f.b)->AnimationFrameCount();

        f.Press(f.Centre(Square::E2));
        EXPECT_EQ(TChessBrdPrivate::get(f.b)->DragSquare(), Square::E2);
        f.Move(f.Centre(Square::E2) + QPoint(4, -4)); // within the threshold: nothing yet
        EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
        EXPECT_EQ(f.Canvas(), before);

        const QPoint over = f.Centre(Square::E3) + QPoint(3, 7);
        f.Move(over);
        // The piece has left its square on screen while the board still holds it, and its image
        // hangs half a square up and left of the pointer, in the window's coordinates.
        ASSERT_TRUE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
        EXPECT_EQ(f.SquarePicture(Square::E2), emptyE4);
        EXPECT_EQ(f.b.Board()[ToInt(Square::E2) - 1], 'P');
        ASSERT_NE(f.FloatingImage(), nullptr);
        EXPECT_EQ(f.FloatingImage()->pos(), over + QPoint(10 - 20, 20 - 20));

        // A full repaint meanwhile draws the piece on its square again.
        f.b.Paint();
        EXPECT_NE(f.SquarePicture(Square::E2), emptyE4);

        f.Move(f.Centre(Square::E4));
        f.Release(f.Centre(Square::E4));
        EXPECT_EQ(f.log, (std::vector<std::string>{"legal e2e4"})) << withEngine;
        EXPECT_EQ(TChessBrdPrivate::get(f.b)->AnimationFrameCount(), frames);
        EXPECT_EQ(TChessBrdPrivate::get(f.b)->DropSquare(), Square::E4);
        EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
        EXPECT_EQ(f.FloatingImage(), nullptr);
        EXPECT_EQ(f.SquarePicture(Square::E2), emptyE4);
        EXPECT_EQ(f.b.Position().mid(ToInt(Square::E4) - 1, 1), "P");
        EXPECT_FALSE(f.b.WhiteToMove());
    }
}

TEST(BoardDrag, TheFloatingImageIsCentredOnThePointerWhateverTheSquareSize) {
    // Squares of 40 (the cells' size), 46 and 58 pixels with the built-in 40-pixel cells: the image's
    // middle is under the pointer, as the piece was under it when it was picked up.
    for (int side : {368, 416, 512}) {
        InputFixture f;
        f.b.resize(side, side);
        f.b.Paint();
        f.Press(f.Centre(Square::E2));
        f.Move(f.Centre(Square::E2) + QPoint(6, 0));
        const QPoint over = f.Centre(Square::E3) + QPoint(3, 7);
        f.Move(over);
        ASSERT_NE(f.FloatingImage(), nullptr) << side;
        const QRect image = f.FloatingImage()->geometry();
        EXPECT_EQ(image.size(), QSize(40, 40)) << side;
        EXPECT_EQ(image.topLeft() + QPoint(20, 20), f.b.mapTo(&f.window, over)) << side;
        f.Release(over);
    }
}

// A drag that does not make a move leaves the board and its picture as they were.
struct UnmadeDrag {
    const char* name;
    std::function<void(InputFixture&)> gesture;
    std::vector<std::string> log;
    friend void PrintTo(const UnmadeDrag& d, std::ostream* os) { *os << d.name; }
};

class BoardDragUnmade : public ::testing::TestWithParam<UnmadeDrag> {};

TEST_P(BoardDragUnmade, PutsThePieceBack) {
    InputFixture f;
    const QImage before = f.Canvas();
    GetParam().gesture(f);
    EXPECT_EQ(f.log, GetParam().log);
    EXPECT_EQ(f.b.Position(), Initial);
    EXPECT_TRUE(f.b.WhiteToMove());
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->Dragging());
    EXPECT_EQ(f.Canvas(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, BoardDragUnmade,
    ::testing::Values(
        UnmadeDrag{"IllegalSquare", [](InputFixture& f) { f.Drag(Square::E2, Square::E5); }, {"illegal e2"}},
        UnmadeDrag{
            "OutsideTheBoard", [](InputFixture& f) { f.Drag(Square::E2, QPoint(-6, 200)); }, {"illegal e2"}},
        UnmadeDrag{
            "OnTheFrame", [](InputFixture& f) { f.Drag(Square::E2, QPoint(12, 200)); }, {"illegal e2"}},
        UnmadeDrag{"PressAndRelease",
                   [](InputFixture& f) {
                       f.Press(f.Centre(Square::E2));
                       f.Move(f.Centre(Square::E2) + QPoint(4, 4));
                       f.Release(f.Centre(Square::E2) + QPoint(4, 4));
                   },
                   {"illegal e2"}},
        UnmadeDrag{"BackOnItsSquare", [](InputFixture& f) { f.Drag(Square::E2, Square::E2); }, {}},
        UnmadeDrag{"BlackPieceOnWhitesTurn",
                   [](InputFixture& f) { f.Drag(Square::E7, Square::E5); },
                   {"illegal e7"}},
        UnmadeDrag{"BlackPieceBackOnItsSquare",
                   [](InputFixture& f) { f.Drag(Square::E7, f.Centre(Square::E7) + QPoint(-15, 12)); },
                   {}},
        UnmadeDrag{"MiddleButtonDrop",
                   [](InputFixture& f) {
                       f.Press(f.Centre(Square::E2), Qt::MiddleButton);
                       f.Move(f.Centre(Square::E4), Qt::MiddleButton);
                       f.Release(f.Centre(Square::E4), Qt::MiddleButton);
                   },
                   {"illegal e2"}},
        UnmadeDrag{"Escape",
                   [](InputFixture& f) {
                       f.Press(f.Centre(Square::G1));
                       f.Move(f.Centre(Square::F3));
                       QTest::keyClick(&f.b, Qt::Key_Escape);
                       EXPECT_EQ(f.log, (std::vector<std::string>{"illegal g1"}));
                       // The release that follows belongs to no drag.
                       f.Release(f.Centre(Square::F3));
                   },
                   {"illegal g1"}},
        UnmadeDrag{"BoardHidden",
                   [](InputFixture& f) {
                       f.Press(f.Centre(Square::E2));
                       f.Move(f.Centre(Square::E4));
                       f.b.hide();
                       f.b.show();
                       f.Release(f.Centre(Square::E4));
                   },
                   {"illegal e2"}},
        UnmadeDrag{"EmptySquare",
                   [](InputFixture& f) {
                       f.Press(f.Centre(Square::E4));
                       EXPECT_FALSE(TChessBrdPrivate::get(f.b)->Dragging());
                       f.Move(f.Centre(Square::E5));
                       f.Release(f.Centre(Square::E5));
                   },
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardDrag, NothingIsAcceptedWhileTheEngineThinks) {
    InputFixture f;
    auto link = std::make_unique<ScriptedLink>();
    ScriptedLink& engine = *link;
    f.b.SetEngineLink(std::move(link));
    engine.thinking = true;
    f.Drag(Square::E2, Square::E4);
    f.Drag(Square::E2, Square::E2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"illegal e2", "illegal e2"}));
    EXPECT_EQ(f.b.Position(), Initial);
    engine.thinking = false;
    f.Drag(Square::E2, Square::E4);
    EXPECT_EQ(f.log.back(), "legal e2e4");
}

TEST(BoardDrag, HostDragOverHandlerDecidesStartingFromAcceptance) {
    InputFixture f;
    const QImage before = f.Canvas();
    std::vector<TDragState> states;
    bool refuse = true;
    f.b.OnDragOver = [&](TChessBrd* sender, QObject* source, int, int, TDragState state, bool& accept) {
        EXPECT_EQ(sender, &f.b);
        EXPECT_EQ(source, &f.b);
        EXPECT_TRUE(accept);
        states.push_back(state);
        if (refuse)
            accept = false;
    };
    // The board's own rule still accepts the legal square over the host's refusal.
    f.Drag(Square::E2, Square::E4);
    EXPECT_EQ(f.log, (std::vector<std::string>{"legal e2e4"}));
    EXPECT_EQ(states, (std::vector<TDragState>{TDragState::dsDragEnter, TDragState::dsDragMove,
                                               TDragState::dsDragMove}));
    // Left alone, the host's acceptance takes a drop on the frame; the move is refused there and the
    // piece goes back without an event.
    refuse = false;
    f.log.clear();
    states.clear();
    f.Press(f.Centre(Square::E7));
    f.Move(QPoint(-5, 100)); // off the board: nobody is asked
    EXPECT_TRUE(states.empty());
    f.Move(QPoint(5, 100));
    f.Move(QPoint(-5, 100)); // leaving: one last call
    f.Release(QPoint(5, 100));
    EXPECT_EQ(states, (std::vector<TDragState>{TDragState::dsDragEnter, TDragState::dsDragLeave,
                                               TDragState::dsDragEnter}));
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->DropSquare(), Square::None);
    EXPECT_EQ(f.b.Position().mid(ToInt(Square::E7) - 1, 1), "p");
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
}

TEST(BoardDrag, HostSeesMouseEventsOnlyOutsideADrag) {
    InputFixture f;
    std::vector<std::string>& log = f.log;
    f.b.OnMouseDown = [&](TChessBrd*, Qt::MouseButton b, Qt::MouseButtons, Qt::KeyboardModifiers, int x,
                          int y) {
        log.push_back("down " + std::to_string(int(b)) + " " + SquareName(f.b.SquareFromPoint(x, y)));
    };
    f.b.OnMouseMove = [&](TChessBrd*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        log.push_back("move");
    };
    f.b.OnMouseUp = [&](TChessBrd*, Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        log.push_back("up");
    };
    f.b.OnClick = [&](TChessBrd*) { log.push_back("click"); };
    f.b.OnDblClick = [&](TChessBrd*) { log.push_back("dblclick"); };
    f.b.OnStartDrag = [&](TChessBrd*) { log.push_back("startdrag"); };
    f.b.OnDragDrop = [&](TChessBrd*, QObject*, int x, int y) {
        log.push_back("dragdrop " + SquareName(f.b.SquareFromPoint(x, y)));
    };
    f.b.OnEndDrag = [&](TChessBrd*, QObject* target, int, int) {
        log.push_back(target == &f.b ? "enddrag board" : "enddrag none");
    };

    f.Drag(Square::E2, Square::E4);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 e2", "startdrag", "dragdrop e4", "legal e2e4",
                                             "enddrag board"}));
    log.clear();
    f.Drag(Square::E7, Square::E4); // occupied by White's pawn: not legal
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 e7", "startdrag", "illegal e7", "enddrag none"}));
    log.clear();
    // On an empty square the host gets the whole gesture; a click needs the left button.
    f.Press(f.Centre(Square::D4));
    f.Move(f.Centre(Square::D5));
    f.Release(f.Centre(Square::D5));
    f.Press(f.Centre(Square::D4), Qt::RightButton);
    f.Release(f.Centre(Square::D4), Qt::RightButton);
    f.Mouse(QEvent::MouseButtonDblClick, f.Centre(Square::D4), Qt::LeftButton, Qt::LeftButton);
    f.Release(f.Centre(Square::D4));
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 d4", "move", "up", "click", "down 2 d4", "up",
                                             "dblclick", "down 1 d4", "up", "click"}));
}

TEST(BoardDrag, EngineMoveDuringADragTakesTheImageDownWithoutSliding) {
    InputFixture f;
    f.Press(f.Centre(Square::E2));
    f.Move(f.Centre(Square::E3));
    ASSERT_TRUE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
    const long long frames = TChessBrdPrivate::get(f.b)->AnimationFrameCount();
    // As the engine's move arrives: through PerformMove, with animation on.
    ASSERT_TRUE(f.b.PerformMove(Square::G1, Square::F3));
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->AnimationFrameCount(), frames);
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
    EXPECT_EQ(f.FloatingImage(), nullptr);
    // The next movement over the board shows it again; Black is to move now, so only home is taken.
    f.Move(f.Centre(Square::E4));
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->FloatingImageShown());
    f.Move(f.Centre(Square::E2));
    f.Release(f.Centre(Square::E2));
    EXPECT_EQ(f.log, (std::vector<std::string>{"legal g1f3"}));
    EXPECT_EQ(f.b.Position().mid(ToInt(Square::E2) - 1, 1), "P");
}

} // namespace
