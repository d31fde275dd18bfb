// One wallpaper over many rectangles: the fill with a texture brush gives exactly the pixels of a tiled
// copy per rectangle, at ratio 1 and 2; pictures sampled once at the ratio they are drawn at.
#include "board/TiledFill.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

using Zugwerk::FillFromWallpaper;
using Zugwerk::SampleAtRatio;

namespace {

// Each channel is derived from x, y and x*y plus the seed, masked to 0..255, so neighbouring
// pixels differ and any shift of the tile shows in the result; a different seed gives a different
// picture of the same size.
QImage Pattern(int w, int h, int seed) {
    QImage t(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.setPixel(x, y, qRgb((x * 7 + seed) & 255, (y * 13 + seed) & 255, (x * y + seed) & 255));
    return t;
}

// Returns the 32 squares whose row plus column is even, laid from the border; Checker(24, 46)
// starts at (24, 24, 46, 46) and ends at (346, 346, 46, 46).
std::vector<QRect> Checker(int border, int square) {
    std::vector<QRect> rects;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if ((row + col) % 2 == 0)
                rects.emplace_back(border + col * square, border + row * square, square, square);
    return rects;
}

// The device size is side times ratio, truncated, and the ratio is set on the image so a painter
// works in logical coordinates; the black fill makes any pixel left unpainted visible.
QImage Canvas(int side, qreal ratio) {
    QImage c(int(side * ratio), int(side * ratio), QImage::Format_ARGB32_Premultiplied);
    c.setDevicePixelRatio(ratio);
    c.fill(Qt::black);
    return c;
}

TEST(TiledFill, OneBrushFillMatchesATiledCopyPerRectangle) {
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const QImage picture = Pattern(64, 48, 9);
        // At ratio 2 the tile is the 128x96 rendition marked with ratio 2, so its logical size is
        // 64x48, the same as the picture's.
        QPixmap tile = QPixmap::fromImage(ratio == 1 ? picture : Pattern(128, 96, 9));
        tile.setDevicePixelRatio(ratio);
        const std::vector<QRect> rects = Checker(24, 46);
        QImage expected = Canvas(416, ratio), actual = Canvas(416, ratio);
        {
            QPainter p(&expected);
            // Each rectangle is tiled on its own, starting at the tile's offset for that place (x
            // mod 64, y mod 48), so all squares read from one wallpaper anchored at the canvas
            // corner; a square at x 70 starts at tile column 6.
            for (const QRect& r : rects)
                p.drawTiledPixmap(r, tile, QPoint(r.x() % 64, r.y() % 48));
        }
        {
            QPainter p(&actual);
            // One call fills every rectangle; red is only the colour for a missing tile and never
            // shows here.
            FillFromWallpaper(p, rects, tile, Qt::red);
        }
        EXPECT_TRUE(actual == expected);
    }
}

// At a fractional ratio the tile is laid in device pixels from the canvas's corner: every device pixel
// of the squares is the tile's pixel at that place, and neighbouring squares leave no pixel out.
TEST(TiledFill, AtAFractionalRatioTheTileIsLaidPixelForPixel) {
    // At 1.5 a square of 45 is 67.5 device pixels, so square edges fall inside device pixels.
    const qreal ratio = 1.5;
    const QImage picture = Pattern(64, 48, 9);
    const QPixmap tiles[2] = {SampleAtRatio(picture, Pattern(128, 96, 9), ratio),
                              SampleAtRatio(Pattern(64, 48, 90), Pattern(128, 96, 90), ratio)};
    std::vector<QRect> rects[2];
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            rects[(row + col) % 2].emplace_back(24 + col * 45, 24 + row * 45, 45, 45);
    // 408 logical pixels give a 612-pixel canvas, enough for the border of 24 and eight squares of
    // 45.
    QImage canvas = Canvas(408, ratio);
    {
        QPainter p(&canvas);
        for (int c = 0; c < 2; ++c)
            FillFromWallpaper(p, rects[c], tiles[c], Qt::red);
    }
    const QImage images[2] = {tiles[0].toImage(), tiles[1].toImage()};
    // Logical 24 is device 36, and eight squares span 540 device pixels.
    for (int y = 36; y < 36 + 540; ++y)
        for (int x = 36; x < 36 + 540; ++x) {
            // Two device pixels per 135 gives the square's column and row; device x 103 lands in
            // column 0 and 104 in column 1, so a shared edge pixel must belong to exactly one
            // colour.
            const int c = ((x - 36) * 2 / 135 + (y - 36) * 2 / 135) % 2;
            const QImage& tile = images[c];
            // The tile is expected in device pixels from the canvas corner, with no offset per
            // square.
            ASSERT_EQ(canvas.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height()))
                << "device pixel " << x << "," << y;
        }
}

TEST(TiledFill, WithoutATileFillsTheColour) {
    QImage c = Canvas(100, 1);
    {
        QPainter p(&c);
        const QRect rects[] = {{10, 10, 5, 5}, {50, 60, 3, 4}};
        // A null pixmap falls back to a plain fill of the colour within each rectangle.
        FillFromWallpaper(p, rects, QPixmap(), Qt::green);
    }
    EXPECT_EQ(c.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(c.pixel(14, 14), qRgb(0, 255, 0));
    // (15, 15) is just past the 5x5 square at (10, 10), so it stays black.
    EXPECT_EQ(c.pixel(15, 15), qRgb(0, 0, 0));
    // (52, 63) is the last pixel of the 3x4 rectangle at (50, 60).
    EXPECT_EQ(c.pixel(52, 63), qRgb(0, 255, 0));
}

TEST(TiledFill, PicturesAreSampledAtTheRatio) {
    const QImage picture = Pattern(100, 100, 3), twice = Pattern(200, 200, 5);
    struct Row {
        qreal ratio;
        QSize size;
        bool fromTwice;
    };
    // Each row gives the ratio and the expected device size, which is 100 times the ratio.
    for (const Row& row : {Row{1, {100, 100}, false}, Row{1.25, {125, 125}, true}, Row{1.5, {150, 150}, true},
                           Row{2, {200, 200}, true}, Row{3, {300, 300}, true}}) {
        SCOPED_TRACE(testing::Message() << "ratio " << row.ratio);
        const QPixmap tile = SampleAtRatio(picture, twice, row.ratio);
        EXPECT_EQ(tile.size(), row.size);
        // Whatever the ratio, the logical size stays that of the picture.
        EXPECT_EQ(tile.deviceIndependentSize(), QSizeF(100, 100));
        // Only at ratios 1 and 2 does a source match the device size, so only there must the tile
        // equal it pixel for pixel.
        if (row.ratio == 1 || row.ratio == 2)
            EXPECT_TRUE(tile.toImage().convertToFormat(QImage::Format_RGB32) ==
                        (row.ratio == 1 ? picture : twice));
    }
    // Without a rendition the picture itself is resampled.
    EXPECT_EQ(SampleAtRatio(picture, QImage(), 1.5).size(), QSize(150, 150));
}

} // namespace
