// The board at a device pixel ratio of 2: the canvas has twice the pixels while the geometry stays in
// logical pixels; built-in pictures come from their renditions at twice the size, a user's pictures
// are drawn as they are.
#include "board/ChessBrd_p.h"
#include "board/HighDensityPictures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

// 2 x 2 pixel blocks of the canvas over a square's piece area whose four pixels are not all equal: a
// pixel-doubled picture has none.
int SplitBlocks(const TChessBrd& b, Square sq) {
    const QImage canvas = TChessBrdPrivate::get(b)->Canvas().toImage();
    const QPoint at = b.SquareToPoint(sq) * 2;
    const int side = b.SizeOfSquare() * 2;
    int split = 0;
    for (int y = 0; y + 1 < side; y += 2)
        for (int x = 0; x + 1 < side; x += 2) {
            const QRgb p = canvas.pixel(at.x() + x, at.y() + y);
            split += canvas.pixel(at.x() + x + 1, at.y() + y) != p ||
                     canvas.pixel(at.x() + x, at.y() + y + 1) != p ||
                     canvas.pixel(at.x() + x + 1, at.y() + y + 1) != p;
        }
    return split;
}

const Square PieceSquares[] = {Square::A8, Square::B8, Square::C8, Square::D8, Square::E8, Square::A7,
                               Square::A2, Square::B1, Square::C1, Square::D1, Square::E1, Square::H1};

TEST(HighDensityBoard, CanvasHasTwiceThePixelsAndTheSameGeometry) {
    TChessBrd b;
    ASSERT_EQ(b.devicePixelRatioF(), 2.0) << "the test program runs at a scale factor of 2";
    b.Paint();
    EXPECT_EQ(b.size(), QSize(368, 368));
    EXPECT_EQ(TChessBrdPrivate::get(b)->Canvas().devicePixelRatio(), 2.0);
    EXPECT_EQ(TChessBrdPrivate::get(b)->Canvas().size(), QSize(736, 736));
    EXPECT_EQ(b.SquareToPoint(Square::A8), QPoint(24, 24));
    EXPECT_EQ(TChessBrdPrivate::get(b)->PieceSize(), 40);
    // The frame (black by default) and a light square lie where the logical geometry puts them.
    const QImage canvas = TChessBrdPrivate::get(b)->Canvas().toImage();
    EXPECT_EQ(canvas.pixel(2 * 10, 2 * 10) & 0xffffff, 0u);
    EXPECT_EQ(canvas.pixel(2 * (24 + 40 + 1), 2 * (24 + 40 + 1)) & 0xffffff, 0xC0C0C0u);
}

// The default board: its own set comes from the rendition at twice the size, with detail inside
// every 2 x 2 block over the pieces.
TEST(HighDensityBoard, DefaultBoardDrawsPiecesAtFullDensity) {
    TChessBrd b;
    b.Paint();
    for (Square sq : PieceSquares) {
        EXPECT_GT(SplitBlocks(b, sq), 40) << "square " << int(sq);
    }
    // The empty squares in the middle stay plain.
    EXPECT_EQ(SplitBlocks(b, Square::E4), 0);
}

// A user's set without a registered rendition is drawn as it is: every pixel doubled.
TEST(HighDensityBoard, UserSetIsPixelDoubled) {
    QImage set(240, 160, QImage::Format_RGB32);
    set.fill(Qt::white);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x)
            if ((y / 40) % 2 == 1 || ((x % 40) > 8 && (x % 40) < 32 && (y % 40) > 6))
                set.setPixel(x, y, (y / 40) % 2 ? qRgb(0, 0, 0) : qRgb((x * 7) & 255, (y * 5) & 255, 90));
    TChessBrd b;
    b.SetCustomPieceSet(set);
    b.Paint();
    for (Square sq : PieceSquares) {
        EXPECT_EQ(SplitBlocks(b, sq), 0) << "square " << int(sq);
    }
}

// A texture with a registered rendition shows the rendition's pixels, laid as one wallpaper from the
// control's corner in logical pixels.
TEST(HighDensityBoard, TextureUsesItsRegisteredRendition) {
    QImage light(64, 64, QImage::Format_RGB32), twice(128, 128, QImage::Format_RGB32);
    light.fill(qRgb(200, 190, 180));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            twice.setPixel(x, y, qRgb(x * 2, y * 2, 77));
    HighDensityPictures::Register(light, twice);
    TChessBrd b;
    b.SetSquareLight(light.copy());
    b.Paint();
    const QImage canvas = TChessBrdPrivate::get(b)->Canvas().toImage();
    // a8's top-left device pixel lies 24 logical pixels from the corner: 48 device pixels, which is
    // pixel 48 of the rendition.
    EXPECT_EQ(canvas.pixel(48, 48) & 0xffffff, twice.pixel(48, 48) & 0xffffff);
    EXPECT_EQ(canvas.pixel(49, 50) & 0xffffff, twice.pixel(49, 50) & 0xffffff);
}

} // namespace
