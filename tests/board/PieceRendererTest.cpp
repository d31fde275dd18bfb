// Pieces at any size: built-in sets are known by their pixels and drawn from their vector sources,
// sharp at every device pixel ratio; a user's set is scaled smoothly; a size is rendered once.
#include "board/PieceRenderer.h"
#include "board/PieceSetLayout.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using Zugwerk::PieceRenderer;

namespace {

QString SourceRoot() {
    return QString::fromUtf8(ZW_SOURCE_DIR);
}

QImage BuiltInSet(const QString& name) {
    const QString path = name == "SETKORVEL40" ? SourceRoot() + "/board/images/SETKORVEL40.bmp"
                                               : SourceRoot() + "/app/pictures/images/sets/" + name + ".bmp";
    return QImage(path);
}

// A user's set: plain shapes with hard mask edges, in 40-pixel cells.
QImage UserSet() {
    QImage set(240, 160, QImage::Format_RGB32);
    set.fill(Qt::white);
    QPainter p(&set);
    for (int row = 0; row < 4; ++row)
        for (int kind = 0; kind < 6; ++kind) {
            const QColor c = row % 2 ? Qt::black : (row == 0 ? QColor(230, 220, 200) : QColor(60, 40, 30));
            p.fillRect(kind * 40 + 8, row * 40 + 4 + kind, 24, 32 - kind, c);
        }
    return set;
}

QImage Alpha(const QPixmap& piece) {
    return piece.toImage().convertToFormat(QImage::Format_ARGB32);
}

QRect OpaqueBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

int PartlyCovered(const QImage& image) {
    int partial = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            partial += a > 16 && a < 240;
        }
    return partial;
}

class BuiltInSetSource : public ::testing::TestWithParam<const char*> {};

// Every built-in bitmap, read from its file as a host would, finds its vector source.
TEST_P(BuiltInSetSource, IsKnownByItsPixelsAndDrawnFromVectors) {
    const QImage set = BuiltInSet(GetParam());
    ASSERT_FALSE(set.isNull());
    PieceRenderer r;
    r.SetPieceSet(set);
    EXPECT_TRUE(r.IsVector()) << "the manifest does not know the pixels of " << GetParam();
    // The same pixels in another format are the same set.
    r.SetPieceSet(set.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(r.IsVector());
    // One pixel changed: a user's set.
    QImage changed = set.convertToFormat(QImage::Format_RGB32);
    changed.setPixel(0, 0, changed.pixel(0, 0) ^ 0x010101);
    r.SetPieceSet(changed);
    EXPECT_FALSE(r.IsVector());
}

// At any size every piece fills most of its cell, centred across, like the bitmap; white and black
// differ in tone.
TEST_P(BuiltInSetSource, PiecesFillTheirCellAtEverySize) {
    PieceRenderer r;
    r.SetPieceSet(BuiltInSet(GetParam()));
    for (int side : {17, 42, 85, 254}) {
        const PieceRenderer::Pieces& pieces = r.At(side, 1);
        int tallest = 0;
        for (int i = 0; i < 12; ++i) {
            const QImage piece = Alpha(pieces[std::size_t(i)]);
            ASSERT_EQ(piece.size(), QSize(side, side));
            const QRect box = OpaqueBox(piece);
            ASSERT_FALSE(box.isEmpty()) << "piece " << i << " at " << side;
            EXPECT_LE(std::abs(box.left() - (side - 1 - box.right())), 1 + side / 40)
                << "piece " << i << " at " << side;
            tallest = std::max(tallest, box.height());
        }
        EXPECT_GE(tallest, side * 0.85) << "side " << side;
    }
}

// Drawn at ratios 1.5 and 3 from the vector source, the edges are as sharp as at ratio 1 (about one
// device pixel of partial cover round each piece), not the soft edges of the ratio-1 picture scaled up.
TEST_P(BuiltInSetSource, EdgesAreSharpAtEveryRatio) {
    PieceRenderer r;
    r.SetPieceSet(BuiltInSet(GetParam()));
    const int logical = 41; // a square of 46 at 0.9
    const QImage base = Alpha(r.At(logical, 1)[5]);
    for (qreal ratio : {1.5, 3.0}) {
        const int side = int(std::lround(logical * ratio));
        const QImage sharp = Alpha(r.At(side, ratio)[5]);
        const QImage scaledUp = base.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        int differ = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                differ += std::abs(qAlpha(sharp.pixel(x, y)) - qAlpha(scaledUp.pixel(x, y))) > 64;
        EXPECT_GT(differ, side / 2);
        EXPECT_LT(PartlyCovered(sharp), PartlyCovered(scaledUp) * 0.8);
        // Both cover the same shape.
        EXPECT_LE((OpaqueBox(sharp).center() - OpaqueBox(scaledUp).center()).manhattanLength(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, BuiltInSetSource,
                         ::testing::Values("SETKORVEL40", "set1", "set2", "set3", "set4", "set5"));

// A user's set with hard mask edges is scaled smoothly: partly covered pixels along its edges.
TEST(PieceRenderer, UserSetScalesSmoothly) {
    PieceRenderer r;
    r.SetPieceSet(UserSet());
    EXPECT_FALSE(r.IsVector());
    const QImage at1 = Alpha(r.At(40, 1)[0]);
    EXPECT_EQ(OpaqueBox(at1), QRect(8, 4, 24, 32));
    const QImage big = Alpha(r.At(100, 1)[0]);
    EXPECT_GT(PartlyCovered(big), 50);
    EXPECT_EQ(OpaqueBox(big).center().x(), 49);
}

// A size is rendered once, whatever number of times it is asked for; a new set starts again.
TEST(PieceRenderer, RendersEachSizeOnce) {
    PieceRenderer r;
    r.SetPieceSet(BuiltInSet("SETKORVEL40"));
    const qint64 key = r.At(60, 1.5)[3].cacheKey();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.At(60, 1.5)[3].cacheKey(), key);
    EXPECT_EQ(r.RenderCount(), 1);
    r.At(90, 1.5);
    r.At(60, 1.5);
    EXPECT_EQ(r.RenderCount(), 2);
    r.SetPieceSet(UserSet());
    EXPECT_EQ(r.RenderCount(), 0);
}

// The square images hold the scaled piece centred on a transparent square, from the cached render.
TEST(PieceRenderer, SquareImagesCentreThePiece) {
    PieceRenderer r;
    r.SetPieceSet(BuiltInSet("set2"));
    for (qreal ratio : {1.0, 1.5, 3.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const PieceRenderer::Pieces& images = r.InSquare(94, ratio);
        const int side = int(std::lround(94 * ratio));
        const QImage king = Alpha(images[11]);
        ASSERT_EQ(king.size(), QSize(side, side));
        EXPECT_EQ(images[11].deviceIndependentSize(), QSizeF(94, 94));
        const QRect box = OpaqueBox(king);
        const int piece = PieceRenderer::DeviceSide(94, ratio);
        EXPECT_GE(box.height(), piece * 0.85);
        EXPECT_LE(box.height(), piece);
        EXPECT_LE(std::abs(box.left() - (side - 1 - box.right())), 2);
        EXPECT_EQ(&r.InSquare(94, ratio), &images);
    }
}

TEST(PieceRenderer, PictureWithoutTheLayoutGivesNoPieces) {
    PieceRenderer r;
    r.SetPieceSet(QImage(240, 240, QImage::Format_RGB32));
    EXPECT_TRUE(r.At(40, 1)[0].isNull());
}

// A scaled piece sits centred in its square on whole device pixels.
TEST(PieceRenderer, PlacesPiecesOnWholeDevicePixels) {
    struct Row {
        QRect square;
        qreal ratio;
    };
    for (const Row& row : {Row{{24, 24, 46, 46}, 1}, Row{{24, 24, 46, 46}, 1.5}, Row{{119, 213, 94, 94}, 3},
                           Row{{24, 43, 19, 19}, 1.25}}) {
        const int side = PieceRenderer::DeviceSide(row.square.width(), row.ratio);
        EXPECT_NEAR(side, row.square.width() * 0.9 * row.ratio, 0.5);
        const QPointF at = PieceRenderer::PlaceInSquare(row.square, side, row.ratio);
        const QPointF device = at * row.ratio;
        EXPECT_NEAR(device.x(), std::round(device.x()), 1e-9);
        const qreal left = at.x() - row.square.x(),
                    right = row.square.right() + 1 - (at.x() + side / row.ratio);
        EXPECT_LE(std::abs(left - right), 1.0 / row.ratio + 1e-9);
    }
}

} // namespace
