// Whatever happened to a board before, its picture equals that of a fresh board with the same
// appearance and position: after appearance changes (translucent colours included), moves, captures,
// castling, a piece put back on its square, and with squares smaller than the piece cells. Pieces are
// never drawn larger than their square.
#include "InputFixture.h"
#include "board/ChessBrd_p.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zugwerk;

namespace {

QImage CanvasOf(const TChessBrd& b) {
    return TChessBrdPrivate::get(b)->Canvas().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The first differing pixel, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
                       " instead of " + std::to_string(b.pixel(x, y));
    return "none";
}

// The look every board of a table starts with: translucent frame and squares, lines on.
void Dress(TChessBrd& b, int side) {
    b.SetEngineLink(nullptr);
    b.SetAnimateMoves(false);
    b.resize(side, side);
    b.SetBorderColor(QColor(255, 0, 0, 128));
    b.SetSquareColorLight(QColor(250, 250, 120, 160));
    b.SetSquareColorDark(QColor(20, 120, 40, 200));
    b.SetBoardLines(true);
    b.SetLineStyle(QPen(QColor(0, 0, 255, 140), 1));
}

struct Step {
    const char* name;
    std::function<void(TChessBrd&)> apply;
    bool appearance = false; // a fresh board takes it too; otherwise only the position is copied
};

Step Look(const char* name, std::function<void(TChessBrd&)> apply) {
    return {name, std::move(apply), true};
}

Step Moves(const char* name, std::vector<std::pair<Square, Square>> moves) {
    return {name, [moves](TChessBrd& b) {
                for (auto [from, to] : moves)
                    ASSERT_TRUE(b.PerformMove(from, to)) << SquareName(from) << SquareName(to);
            }};
}

// Runs the steps on one board; after each its canvas, as the step left it, equals the canvas of a fresh
// board given the same look and position.
void ExpectEveryStepLikeAFreshBoard(int side, const std::vector<Step>& steps,
                                    const std::function<void(TChessBrd&)>& startLook = {}) {
    const auto dress = [&](TChessBrd& b) {
        Dress(b, side);
        if (startLook)
            startLook(b);
    };
    TChessBrd played;
    dress(played);
    played.Paint();
    std::vector<const Step*> looks;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(played);
        if (step.appearance)
            looks.push_back(&step);
        TChessBrd fresh;
        dress(fresh);
        for (const Step* look : looks)
            look->apply(fresh);
        fresh.SetPosition(played.Position());
        fresh.Paint();
        const QImage now = CanvasOf(played), expected = CanvasOf(fresh);
        EXPECT_TRUE(now == expected) << "first difference " << FirstDifference(now, expected);
    }
}

const std::vector<Step>& Game() {
    static const std::vector<Step> steps = {
        Moves("1. e4 d5", {{Square::E2, Square::E4}, {Square::D7, Square::D5}}),
        Moves("2. exd5 Nf6", {{Square::E4, Square::D5}, {Square::G8, Square::F6}}),
        Moves("3. Nf3 Nxd5 4. Be2 e6 5. O-O", {{Square::G1, Square::F3},
                                               {Square::F6, Square::D5},
                                               {Square::F1, Square::E2},
                                               {Square::E7, Square::E6},
                                               {Square::E1, Square::G1}}),
    };
    return steps;
}

TEST(BoardRedraw, AppearanceChangesAndMovesLookLikeAFreshBoard) {
    std::vector<Step> steps = {
        Look("line colour over a translucent frame",
             [](TChessBrd& b) { b.SetLineStyle(QPen(Qt::white, 1)); }),
        Look("frame colour", [](TChessBrd& b) { b.SetBorderColor(QColor(0, 0, 255, 90)); }),
        Look("square colours",
             [](TChessBrd& b) {
                 b.SetSquareColorLight(QColor(255, 255, 255, 60));
                 b.SetSquareColorDark(QColor(90, 0, 90, 120));
             }),
    };
    steps.insert(steps.end(), Game().begin(), Game().end());
    steps.push_back(Look("coordinates", [](TChessBrd& b) {
        b.SetDisplayCoords(CoordSet{DisplayCoords::West, DisplayCoords::South});
    }));
    steps.push_back(Moves("5... Be7 6. d4", {{Square::F8, Square::E7}, {Square::D2, Square::D4}}));
    ExpectEveryStepLikeAFreshBoard(416, steps);
}

// Wide lines reach into the neighbouring squares; a full paint draws the pieces over them, and so must
// the redraw of a move. At a square's width the lines cover the whole square area.
TEST(BoardRedraw, WideLinesStayUnderThePieces) {
    for (const int width : {5, 9, 46}) {
        SCOPED_TRACE(width);
        ExpectEveryStepLikeAFreshBoard(
            416, Game(), [width](TChessBrd& b) { b.SetLineStyle(QPen(QColor(0, 0, 0, 200), width)); });
    }
}

// Squares smaller than the 40-pixel cells: the pieces are fitted to the squares, and moves, captures
// and castling draw them as a fresh board does.
TEST(BoardRedraw, SquaresSmallerThanThePieceCells) {
    for (const int side : {300, 200}) {
        SCOPED_TRACE(side);
        ExpectEveryStepLikeAFreshBoard(side, Game());
    }
}

// A piece dragged away and dropped back on its own square shows once, as on a fresh board.
TEST(BoardRedraw, APiecePutBackIsDrawnOnce) {
    for (const int side : {368, 300}) {
        SCOPED_TRACE(side);
        InputFixture f;
        TChessBrd& b = f.b;
        Dress(b, side);
        b.Paint();
        f.Drag(Square::G1, Square::G1);
        f.Drag(Square::B1, b.SquareToPoint(Square::B1) + QPoint(b.SizeOfSquare() - 2, 3));
        f.Drag(Square::E2, QPoint(-30, -30)); // off the board: put back as well
        TChessBrd fresh;
        Dress(fresh, side);
        fresh.Paint();
        ASSERT_EQ(b.Position(), fresh.Position());
        const QImage now = CanvasOf(b), expected = CanvasOf(fresh);
        EXPECT_TRUE(now == expected) << "first difference " << FirstDifference(now, expected);
    }
}

// With the last move tinted and a piece's targets marked, the squares a move redraws equal a full
// paint of the same board.
TEST(BoardRedraw, HintedSquaresRedrawnLikeAFullPaint) {
    TChessBrd b;
    Dress(b, 416);
    b.SetLineStyle(QPen(QColor(0, 0, 0, 200), 5));
    b.SetHighlightLastMove(true);
    b.SetShowLegalTargets(true);
    b.Paint();
    for (auto [from, to] :
         {std::pair{Square::E2, Square::E4}, {Square::D7, Square::D5}, {Square::E4, Square::D5}}) {
        SCOPED_TRACE(SquareName(from) + SquareName(to));
        ASSERT_TRUE(b.PerformMove(from, to));
        TChessBrdPrivate::get(b)->MarkTargetsOf(Square::D8);
        const QImage redrawn = CanvasOf(b);
        b.Paint();
        const QImage painted = CanvasOf(b);
        EXPECT_TRUE(redrawn == painted) << "first difference " << FirstDifference(redrawn, painted);
        TChessBrdPrivate::get(b)->MarkTargetsOf(Square::None);
    }
}

// --- Pieces never larger than their square --------------------------------------------------------

// The pixels where a board differs from the same board without pieces lie in the squares that hold a
// piece, at every size a layout may give; a piece that fits is drawn as cut, centred.
TEST(BoardRedraw, PiecesStayInTheirSquaresAtEverySize) {
    for (int side = 130; side <= 440; side += 17) {
        SCOPED_TRACE(side);
        TChessBrd withPieces, empty;
        for (TChessBrd* b : {&withPieces, &empty}) {
            b->SetEngineLink(nullptr);
            b->resize(side, side);
        }
        empty.SetPosition("");
        withPieces.Paint();
        empty.Paint();
        const QImage a = CanvasOf(withPieces), e = CanvasOf(empty);
        ASSERT_EQ(a.size(), e.size());
        const int s = withPieces.SizeOfSquare();
        QRegion occupied;
        for (int n = 1; n <= 64; ++n)
            if (TChessBrdPrivate::get(withPieces)->Game().Board()[std::size_t(n - 1)] != ' ')
                occupied += QRect(TChessBrdPrivate::get(withPieces)->SquareToPoint(ToSquare(n)), QSize(s, s));
        int outside = 0, inside = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != e.pixel(x, y))
                    ++(occupied.contains(QPoint(x, y)) ? inside : outside);
        EXPECT_EQ(outside, 0) << "squares of " << s;
        EXPECT_GT(inside, 0);
        // As large as the square allows, never larger than the cell.
        EXPECT_EQ(TChessBrdPrivate::get(withPieces)->PieceRect(Square::A1).size(),
                  QSize(std::min(s, 40), std::min(s, 40)));
    }
}

TEST(BoardRedraw, ACustomSetLargerThanTheSquaresIsScaledDownKeepingItsShape) {
    // Cells of 60 with a centred disc of radius 24 as the opaque part, on squares of 31.
    constexpr int cell = 60;
    QImage set(6 * cell, 4 * cell, QImage::Format_RGB32);
    for (int y = 0; y < 4 * cell; ++y)
        for (int x = 0; x < 6 * cell; ++x) {
            const int dx = x % cell - cell / 2, dy = y % cell - cell / 2;
            const bool disc = dx * dx + dy * dy < 24 * 24;
            const bool maskRow = (y / cell) % 2 == 1;
            set.setPixel(x, y, maskRow ? (disc ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) : qRgb(255, 0, 255));
        }
    TChessBrd b, empty;
    for (TChessBrd* board : {&b, &empty}) {
        board->SetEngineLink(nullptr);
        board->SetCustomPieceSet(set);
        board->resize(300, 300);
    }
    empty.SetPosition("");
    b.Paint();
    empty.Paint();
    ASSERT_EQ(b.SizeOfSquare(), 31);
    // The images as cut stay the cells; what is drawn is scaled to the square.
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImages()[0].size(), QSize(cell, cell));
    const QPoint e1 = TChessBrdPrivate::get(b)->SquareToPoint(Square::E1);
    const QImage a = CanvasOf(b).copy(QRect(e1, QSize(31, 31))),
                 e = CanvasOf(empty).copy(QRect(e1, QSize(31, 31)));
    QRect changed;
    bool softEdge = false;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x)
            if (a.pixel(x, y) != e.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
                softEdge |= a.pixel(x, y) != qRgb(255, 0, 255) && QColor(a.pixel(x, y)).red() > 0;
            }
    // A disc of 48/60 of the square, centred, round, with smoothed edges.
    EXPECT_NEAR(changed.width(), 31 * 48 / 60, 2);
    EXPECT_EQ(changed.width(), changed.height());
    EXPECT_LE(std::abs(changed.left() - (30 - changed.right())), 1);
    EXPECT_TRUE(softEdge);
}

} // namespace
