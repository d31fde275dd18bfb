// The board's picture: geometry, frame, coordinates, squares, textures, grid lines and piece sets,
// read back from the canvas.
#include "board/ChessBrd_p.h"
#include "board/PieceSetLayout.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Zugwerk;

namespace {

// Colours as the canvas reads back, without alpha.
constexpr QRgb Rgb(int r, int g, int b) {
    return (QRgb(r) << 16) | (QRgb(g) << 8) | QRgb(b);
}
const QRgb kGrey = Rgb(128, 128, 128), kSilver = Rgb(192, 192, 192), kBlack = Rgb(0, 0, 0);

QRgb Pixel(const TChessBrd& b, int x, int y) {
    return TChessBrdPrivate::get(b)->Canvas().toImage().pixel(x, y) & 0xFFFFFFu;
}

// A piece set whose pieces are flat colours (White red-ish, Black blue-ish, green channel = kind) and
// whose masks are given by a function of the pixel inside the cell (true = opaque).
QImage MakeSet(int cell, const std::function<bool(int x, int y)>& opaque) {
    QImage set(6 * cell, 4 * cell, QImage::Format_RGB32);
    for (int kind = 0; kind < 6; ++kind)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const QRgb mask = opaque(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                set.setPixel(kind * cell + x, y, qRgb(250, kind * 20, 0));
                set.setPixel(kind * cell + x, cell + y, mask);
                set.setPixel(kind * cell + x, 2 * cell + y, qRgb(0, kind * 20, 250));
                set.setPixel(kind * cell + x, 3 * cell + y, mask);
            }
    return set;
}

QRgb WhitePiece(int kind) {
    return Rgb(250, kind * 20, 0);
}

// Bounding box of the pixels of one colour in the canvas.
QRect Find(const TChessBrd& b, QRgb colour) {
    const QImage img = TChessBrdPrivate::get(b)->Canvas().toImage();
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(BoardDrawing, NewBoardGeometryAndPlainLook) {
    TChessBrd b;
    EXPECT_EQ(b.size(), QSize(368, 368));
    EXPECT_EQ(b.SizeOfSquare(), 40);
    EXPECT_EQ(b.SizeOfBorder(), 24);
    EXPECT_EQ(TChessBrdPrivate::get(b)->BoardLeft(), 24);
    b.SetPosition("");
    b.Paint();
    EXPECT_EQ(b.size(), QSize(368, 368));
    EXPECT_EQ(b.SizeOfSquare(), 40);
    // The frame is all border colour (no coordinates), the squares plain with no grid lines.
    for (int y = 0; y < 368; ++y)
        for (int x = 0; x < 368; ++x) {
            const bool frame = x < 24 || y < 24 || x >= 344 || y >= 344;
            if (frame) {
                ASSERT_EQ(Pixel(b, x, y), kBlack) << x << "," << y;
            } else {
                const bool light = ((x - 24) / 40 + (y - 24) / 40) % 2 == 0;
                ASSERT_EQ(Pixel(b, x, y), light ? kSilver : kGrey) << x << "," << y;
            }
        }
}

TEST(BoardDrawing, PaintMakesTheBoardSquareFromTheMeanSize) {
    TChessBrd b;
    b.SetSizeOfSquare(50);
    EXPECT_EQ(b.size(), QSize(448, 368));
    b.Paint();
    EXPECT_EQ(b.size(), QSize(408, 408));
    EXPECT_EQ(b.SizeOfSquare(), 45);

    // A size the host gives is kept: the board is the largest that fits, centred.
    TChessBrd c;
    c.resize(416, 300);
    c.Paint();
    EXPECT_EQ(c.size(), QSize(416, 300));
    EXPECT_EQ(c.SizeOfSquare(), 31);
    EXPECT_EQ(c.SquareToPoint(Square::A8), QPoint(60 + 24, 2 + 24));

    // A new border width moves the square area and sets the width only; the paint averages it with the
    // height: (268 + 300) / 2 - 20 = 264, squares of 33.
    c.SetSizeOfBorder(10);
    EXPECT_EQ(c.size(), QSize(8 * 31 + 20, 300));
    EXPECT_EQ(TChessBrdPrivate::get(c)->BoardTop(), 10);
    c.Paint();
    EXPECT_EQ(c.size(), QSize(284, 284));
    EXPECT_EQ(c.SizeOfSquare(), 33);
}

TEST(BoardDrawing, WhiteOnTopTurnsSquaresAndCoordinates) {
    TChessBrd normal, turned;
    for (TChessBrd* b : {&normal, &turned}) {
        b->SetDisplayCoords(CoordSet{DisplayCoords::West, DisplayCoords::North});
        b->SetPosition("");
    }
    turned.SetWhiteOnTop(true);
    normal.Paint();
    turned.Paint();
    EXPECT_EQ(turned.SquareToPoint(Square::H1), QPoint(24, 24));
    EXPECT_TRUE(TChessBrdPrivate::get(turned)->IsLightSquare(Square::H1));
    EXPECT_EQ(Pixel(turned, 30, 30), kSilver);
    EXPECT_EQ(normal.SquareToPoint(Square::A8), QPoint(24, 24));
    EXPECT_FALSE(TChessBrdPrivate::get(normal)->IsLightSquare(Square::A1));
    // Turned, the label in column (row) i is the normal board's label in column (row) 7 - i.
    const QImage n = TChessBrdPrivate::get(normal)->Canvas().toImage(),
                 t = TChessBrdPrivate::get(turned)->Canvas().toImage();
    for (int i = 0; i < 8; ++i) {
        const QRect north(24 + i * 40, 0, 40, 23), north7(24 + (7 - i) * 40, 0, 40, 23);
        EXPECT_EQ(t.copy(north), n.copy(north7)) << "letter " << i;
        const QRect west(1, 24 + i * 40, 22, 40), west7(1, 24 + (7 - i) * 40, 22, 40);
        EXPECT_EQ(t.copy(west), n.copy(west7)) << "digit " << i;
        EXPECT_NE(n.copy(north),
                  n.copy(north7 == north ? QRect(24 + ((i + 1) % 8) * 40, 0, 40, 23) : north7));
    }
}

TEST(BoardDrawing, WestDigitsStartAtNine) {
    TChessBrd b;
    b.SetDisplayCoords(CoordSet{DisplayCoords::West});
    b.Paint();
    EXPECT_EQ(TChessBrdPrivate::get(b)->CoordTextOrigin(DisplayCoords::West, 0), QPoint(9, 24 + 16));
    // Text pixels (not border black) lie only in the west frame, right of x = 9.
    const QImage img = TChessBrdPrivate::get(b)->Canvas().toImage();
    int minX = 1000, count = 0;
    for (int y = 0; y < 368; ++y)
        for (int x = 0; x < 368; ++x) {
            const bool frame = x < 24 || y < 24 || x >= 344 || y >= 344;
            if (frame && (img.pixel(x, y) & 0xFFFFFFu) != kBlack) {
                ++count;
                minX = std::min(minX, x);
                ASSERT_LT(x, 24) << "text outside the west frame at " << x << "," << y << " " << std::hex
                                 << img.pixel(x, y);
            }
        }
    EXPECT_GT(count, 8 * 6);
    EXPECT_GE(minX, 9);
    EXPECT_LE(minX, 11);
}

TEST(BoardDrawing, LightTextureIsOneWallpaperFromTheCorner) {
    QImage texture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture.setPixel(x, y, qRgb(x * 4, y * 4, 77));
    TChessBrd b;
    b.resize(416, 416);
    b.SetSquareLight(texture);
    b.SetPosition("");
    b.Paint();
    ASSERT_EQ(b.SizeOfSquare(), 46);
    const QImage img = TChessBrdPrivate::get(b)->Canvas().toImage();
    for (int y = 24; y < 24 + 8 * 46; ++y)
        for (int x = 24; x < 24 + 8 * 46; ++x) {
            const bool light = ((x - 24) / 46 + (y - 24) / 46) % 2 == 0;
            const QRgb expected = light ? texture.pixel(x % 64, y % 64) & 0xFFFFFFu : kGrey;
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFFu, expected) << x << "," << y;
        }
    // A single square redrawn continues the same wallpaper.
    b.SetSquareColorDark(Qt::red);
    b.DrawSquare(Square::C6);
    const QPoint c6 = b.SquareToPoint(Square::C6);
    EXPECT_EQ(Pixel(b, c6.x() + 5, c6.y() + 7),
              texture.pixel((c6.x() + 5) % 64, (c6.y() + 7) % 64) & 0xFFFFFFu);
}

TEST(BoardDrawing, BoardLinesUseThePen) {
    TChessBrd b;
    b.SetPosition("");
    b.SetBoardLines(true);
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(3);
    b.SetLineStyle(pen);
    b.Paint();
    const QImage img = TChessBrdPrivate::get(b)->Canvas().toImage();
    const auto runs = [&](bool vertical) {
        std::vector<std::pair<int, int>> out; // (start, length) of red runs across the square area
        int start = -1;
        for (int i = 24; i <= 344; ++i) {
            const int x = vertical ? i : 24 + 20, y = vertical ? 24 + 20 : i;
            const bool red = i < 344 && (img.pixel(x, y) & 0xFFFFFFu) == Rgb(255, 0, 0);
            if (red && start < 0)
                start = i;
            if (!red && start >= 0) {
                out.push_back({start, i - start});
                start = -1;
            }
        }
        return out;
    };
    std::vector<std::pair<int, int>> expected;
    for (int i = 1; i <= 7; ++i)
        expected.push_back({24 + i * 40 - 1, 3});
    EXPECT_EQ(runs(true), expected);
    EXPECT_EQ(runs(false), expected);
    // The frames use the same pen.
    EXPECT_EQ(Pixel(b, 0, 100), Rgb(255, 0, 0));
    EXPECT_EQ(Pixel(b, 23, 100), Rgb(255, 0, 0));
}

TEST(BoardDrawing, PieceSetShapes) {
    TChessBrd b;
    const int builtIn = TChessBrdPrivate::get(b)->PieceSize();
    const QImage set300 = MakeSet(50, [](int, int) { return true; });
    b.SetCustomPieceSet(set300);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceSize(), 50);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImages().size(), 12u);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImages()[0].size(), QSize(50, 50));
    for (QImage refused : {QImage(240, 240, QImage::Format_RGB32), QImage(3, 2, QImage::Format_RGB32),
                           QImage(301, 200, QImage::Format_RGB32)}) {
        b.SetCustomPieceSet(refused);
        EXPECT_EQ(TChessBrdPrivate::get(b)->PieceSize(), 50);
        EXPECT_EQ(b.CustomPieceSet().size(), QSize(300, 200));
    }
    EXPECT_TRUE(TChessBrdPrivate::IsValidPieceSet(QImage(6, 4, QImage::Format_RGB32)));
    b.SetCustomPieceSet(QImage());
    EXPECT_TRUE(b.CustomPieceSet().isNull());
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceSize(), builtIn);
    EXPECT_EQ(builtIn, 40); // the built-in set
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImages().size(), 12u);
}

TEST(BoardDrawing, LargePiecesAreCentredAndMasked) {
    TChessBrd b;
    // Opaque on the left half of each cell only.
    b.SetCustomPieceSet(MakeSet(50, [](int x, int) { return x < 25; }));
    b.SetPosition(QString(27, ' ') + "K"); // a white king on d5 (square 28)
    b.Paint();
    const QPoint d5 = b.SquareToPoint(Square::D5);
    // 50-pixel images on 40-pixel squares are scaled down to the square: nothing reaches the neighbours.
    EXPECT_EQ(Find(b, WhitePiece(5)), QRect(d5, QSize(20, 40)));
    // Where the mask is white the square shows through.
    const bool light = TChessBrdPrivate::get(b)->IsLightSquare(Square::D5);
    EXPECT_EQ(Pixel(b, d5.x() + 30, d5.y() + 20), light ? kSilver : kGrey);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImageIndex('K'), 5);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImageIndex('p'), 6);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImageIndex('x'), -1);
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceImageIndex(' '), -1);
}

TEST(BoardDrawing, SettersRedrawAtOnceExceptWhileLoading) {
    TChessBrd b;
    int paints = 0;
    b.OnPaint = [&](TChessBrd* sender) {
        EXPECT_EQ(sender, &b);
        ++paints;
    };
    b.SetSquareColorLight(Qt::green); // never painted yet: only stored
    EXPECT_EQ(paints, 0);
    b.Paint();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(TChessBrdPrivate::get(b)->FirstPaintDone());
    EXPECT_EQ(TChessBrdPrivate::get(b)->PollTimer().interval(), 500);
    EXPECT_TRUE(TChessBrdPrivate::get(b)->PollTimer().isActive());
    EXPECT_EQ(Pixel(b, 30, 30), Rgb(0, 255, 0));
    b.SetSquareColorLight(Qt::blue);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(Pixel(b, 30, 30), Rgb(0, 0, 255));

    b.BeginLoading();
    b.SetSquareColorLight(Qt::yellow);
    b.SetSizeOfSquare(30);
    b.SetSizeOfBorder(10);
    b.Paint();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(Pixel(b, 30, 30), Rgb(0, 0, 255));
    b.EndLoading();
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(b.size(), QSize(308, 308)); // mean of 260 x 368 less the border: squares of 36
    EXPECT_EQ(Pixel(b, 12, 12), Rgb(255, 255, 0));
}

TEST(BoardDrawing, MoveRedrawsOnlyItsSquares) {
    TChessBrd b;
    b.SetCustomPieceSet(MakeSet(40, [](int, int) { return true; }));
    b.Paint();
    b.SetAnimateMoves(false);
    QImage before = TChessBrdPrivate::get(b)->Canvas().toImage();
    ASSERT_TRUE(b.PerformMove(Square::E2, Square::E4));
    const QImage after = TChessBrdPrivate::get(b)->Canvas().toImage();
    const QPoint e2 = b.SquareToPoint(Square::E2), e4 = b.SquareToPoint(Square::E4);
    EXPECT_EQ(after.pixel(e2 + QPoint(20, 20)) & 0xFFFFFFu,
              TChessBrdPrivate::get(b)->IsLightSquare(Square::E2) ? kSilver : kGrey);
    EXPECT_EQ(after.pixel(e4 + QPoint(20, 20)) & 0xFFFFFFu, WhitePiece(0));
    QRect changed;
    for (int y = 0; y < 368; ++y)
        for (int x = 0; x < 368; ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_EQ(changed, QRect(e4, QSize(40, 120))); // e4 down to e2
}

// A host that draws over the board in OnPaint: every repaint, also one the platform asks for, starts with
// the event, and the screen shows the canvas with the host's drawing.
TEST(BoardDrawing, EveryRepaintStartsWithThePaintEvent) {
    QWidget window;
    TChessBrd b(&window);
    b.SetCustomPieceSet(MakeSet(40, [](int, int) { return true; }));
    int paints = 0;
    b.OnPaint = [&](TChessBrd*) { ++paints; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 2000)); // the first paint is behind us
    paints = 0;
    b.OnPaint = [&](TChessBrd*) {
        ++paints;
        b.DrawSquare(Square::E2); // the pawn on e2 disappears from the picture
    };
    const QPoint e2 = b.SquareToPoint(Square::E2) + QPoint(20, 20);
    const QRgb emptyE2 = TChessBrdPrivate::get(b)->IsLightSquare(Square::E2) ? kSilver : kGrey;

    b.repaint();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(b.grab().toImage().pixel(e2) & 0xFFFFFFu, emptyE2);
    EXPECT_EQ(paints, 2); // grabbing is a repaint too

    const auto repaintedBy = [&](const std::function<void()>& action) {
        const int before = paints;
        action();
        return QTest::qWaitFor([&] { return paints > before; }, 2000);
    };
    EXPECT_TRUE(repaintedBy([&] {
        b.hide();
        b.show();
    }));
    EXPECT_TRUE(repaintedBy([&] {
        window.hide();
        window.show();
    }));
    // The host's drawing inside the event does not make the board paint again by itself.
    QTest::qWait(100);
    const int settled = paints;
    QTest::qWait(300);
    EXPECT_EQ(paints, settled);
}

} // namespace
