// With ScalePieces on, the coordinates and the keyboard cursor grow with the square, measured in the
// drawn picture; with it off they keep their size at every board size.
#include "KeyboardFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// The box of the pixels in `area` that differ from `background`.
QRect InkBox(const QImage& image, const QRect& area, QRgb background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != (background & 0xFFFFFFu))
                box |= QRect(x, y, 1, 1);
    return box;
}

struct Coordinates {
    int square = 0;
    QRect digit;  // "8" in the left band, in the band's own coordinates
    QRect letter; // "a" in the bottom band
};

// The board's frame is black and its coordinates white, so every other pixel in a band is text.
Coordinates CoordinatesAt(int side, bool scaled) {
    TChessBrd b;
    b.SetScalePieces(scaled);
    b.SetDisplayCoords(CoordSet{DisplayCoords::West, DisplayCoords::South});
    b.resize(side, side);
    b.Paint();
    const QImage canvas = TChessBrdPrivate::get(b)->Canvas().toImage().convertToFormat(QImage::Format_RGB32);
    const int B = b.SizeOfBorder(), S = b.SizeOfSquare(), H = canvas.height();
    Coordinates out;
    out.square = S;
    out.digit = InkBox(canvas, QRect(1, B, B - 2, S), qRgb(0, 0, 0)).translated(0, -B);
    out.letter = InkBox(canvas, QRect(B, H - B + 1, S, B - 2), qRgb(0, 0, 0)).translated(-B, -(H - B));
    return out;
}

TEST(ScaledMarks, CoordinatesGrowWithTheSquareOnlyWhenPiecesScale) {
    const Coordinates small = CoordinatesAt(416, true), large = CoordinatesAt(600, true);
    ASSERT_FALSE(small.digit.isEmpty());
    ASSERT_FALSE(small.letter.isEmpty());
    const double grown = double(large.square) / small.square;
    for (const auto& [name, a, b] :
         {std::tuple{"digit", small.digit, large.digit}, std::tuple{"letter", small.letter, large.letter}}) {
        SCOPED_TRACE(name);
        EXPECT_GE(b.height(), a.height() * grown * 0.75) << a.height() << " -> " << b.height();
        EXPECT_LE(b.height(), a.height() * grown * 1.3) << a.height() << " -> " << b.height();
        // Still centred on its square's row or column.
        const int centre = name == std::string("digit") ? b.center().y() : b.center().x();
        EXPECT_NEAR(centre, large.square / 2, large.square / 6);
    }
    // Off, the text is the same at both sizes.
    const Coordinates plainSmall = CoordinatesAt(416, false), plainLarge = CoordinatesAt(600, false);
    EXPECT_EQ(plainSmall.digit.size(), plainLarge.digit.size());
    EXPECT_EQ(plainSmall.letter.size(), plainLarge.letter.size());
}

// A large board's text grows no taller than half the frame it is written in (24 pixels), and stays in it.
TEST(ScaledMarks, LargeCoordinatesStayInTheFrame) {
    const Coordinates c = CoordinatesAt(1000, true), plain = CoordinatesAt(1000, false);
    EXPECT_GT(c.digit.height(), plain.digit.height());
    EXPECT_LE(c.digit.height(), 12 + 1);
    EXPECT_LE(c.letter.height(), 12 + 1);
    EXPECT_GE(c.digit.left(), 1);
    EXPECT_LE(c.digit.right(), 24 - 2);
    EXPECT_GE(c.letter.top(), 1);
    EXPECT_LE(c.letter.bottom(), 24 - 2);
}

// The keyboard cursor's frame on the empty square a3: the pixels from the square's left edge inward
// that differ from the picture under the marks.
int CursorFrameWidth(int side, bool scaled) {
    KeyboardFixture f;
    f.window.resize(side + 40, side + 40);
    f.b.SetScalePieces(scaled);
    f.b.resize(side, side);
    f.b.Paint();
    f.Key(Qt::Key_Up);
    f.Key(Qt::Key_Up);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->CursorSquare(), Square::A3);
    const QImage screen = f.Screen(), canvas = f.CanvasRgb();
    const QPoint corner = f.b.SquareToPoint(Square::A3);
    const int y = corner.y() + f.b.SizeOfSquare() / 3;
    int width = 0;
    while (width < f.b.SizeOfSquare() / 2 &&
           screen.pixel(corner.x() + width, y) != canvas.pixel(corner.x() + width, y))
        ++width;
    return width;
}

TEST(ScaledMarks, CursorFrameGrowsWithTheSquareOnlyWhenPiecesScale) {
    const int small = CursorFrameWidth(416, true), large = CursorFrameWidth(800, true);
    EXPECT_EQ(small, 4); // squares of 46: one pixel a band, as at the default size
    EXPECT_GE(large, 2 * small);
    EXPECT_EQ(CursorFrameWidth(416, false), 4);
    EXPECT_EQ(CursorFrameWidth(800, false), 4);
}

} // namespace
