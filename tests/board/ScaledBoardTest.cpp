// A board with ScalePieces on, at the device pixel ratio the program runs at (1 in the board's test
// program; 1.5 and 3 in zw_tests_scaled_board): every piece within its square at the chosen share,
// drawn from the vector source at that ratio; with it off, the picture of today exactly.
#include "board/ChessBrd.h"
#include "board/ChessBrd_p.h"
#include "board/HighDensityPictures.h"
#include "board/PieceRenderer.h"
#include "board/TiledFill.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

using namespace Zugwerk;

namespace {

QImage CanvasOf(TChessBrd& b) {
    b.Paint();
    return TChessBrdPrivate::get(b)->Canvas().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device-pixel box of the pixels where two canvases differ inside a square.
QRect Difference(const QImage& a, const QImage& b, const QRect& squareDevice) {
    QRect box;
    for (int y = squareDevice.top(); y <= squareDevice.bottom(); ++y)
        for (int x = squareDevice.left(); x <= squareDevice.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect ToDevice(const QRect& r, qreal ratio) {
    const int left = int(std::lround(r.left() * ratio)), top = int(std::lround(r.top() * ratio));
    return QRect(left, top, int(std::lround((r.left() + r.width()) * ratio)) - left,
                 int(std::lround((r.top() + r.height()) * ratio)) - top);
}

class ScaledBoard : public ::testing::TestWithParam<int> {};

TEST_P(ScaledBoard, EveryPieceStandsInItsSquareAtTheChosenShare) {
    TChessBrd b;
    b.resize(GetParam(), GetParam());
    b.SetScalePieces(true);
    const QImage withPieces = CanvasOf(b);
    const TChessBrdPrivate* d = TChessBrdPrivate::get(b);
    const qreal ratio = d->Canvas().devicePixelRatio();
    const int S = b.SizeOfSquare();
    ASSERT_EQ(b.width(), GetParam());
    const QString start = b.Position();
    b.SetPosition("");
    const QImage empty = CanvasOf(b);
    const int share = PieceRenderer::DeviceSide(S, ratio);
    int tallest[2] = {0, 0};
    for (int n = 1; n <= 64; ++n) {
        const char letter = start.at(n - 1).toLatin1();
        if (letter == ' ')
            continue;
        const Square sq = ToSquare(n);
        const QRect square = ToDevice(QRect(d->SquareToPoint(sq), QSize(S, S)), ratio);
        const QRect piece = Difference(withPieces, empty, square);
        SCOPED_TRACE(testing::Message() << "square " << n << " '" << letter << "' ratio " << ratio);
        ASSERT_FALSE(piece.isEmpty());
        // Inside the centred box of the share, to the device pixel.
        const QPointF at =
            PieceRenderer::PlaceInSquare(QRect(d->SquareToPoint(sq), QSize(S, S)), share, ratio);
        const QRect shareBox(QPoint(int(std::lround(at.x() * ratio)), int(std::lround(at.y() * ratio))),
                             QSize(share, share));
        EXPECT_TRUE(shareBox.contains(piece))
            << "piece " << piece.x() << "," << piece.y() << " " << piece.width() << "x" << piece.height();
        EXPECT_LE(std::abs((piece.left() - shareBox.left()) - (shareBox.right() - piece.right())),
                  2 + share / 30);
        tallest[std::isupper(static_cast<unsigned char>(letter)) ? 0 : 1] =
            std::max(tallest[std::isupper(static_cast<unsigned char>(letter)) ? 0 : 1], piece.height());
    }
    // The tallest piece of each side fills most of the share, as the set fills its cell.
    EXPECT_GE(tallest[0], share * 0.85);
    EXPECT_GE(tallest[1], share * 0.85);
}

// The pieces come from the vector source rendered at the board's ratio.
TEST_P(ScaledBoard, PiecesAreTheVectorSourceAtTheRatio) {
    TChessBrd b;
    b.resize(GetParam(), GetParam());
    b.SetScalePieces(true);
    b.Paint();
    const TChessBrdPrivate* d = TChessBrdPrivate::get(b);
    const qreal ratio = d->Canvas().devicePixelRatio();
    PieceRenderer reference;
    reference.SetPieceSet(QImage(QString::fromUtf8(ZW_SOURCE_DIR) + "/board/images/SETKORVEL40.bmp"));
    ASSERT_TRUE(reference.IsVector());
    const PieceRenderer::Pieces& expected = reference.InSquare(b.SizeOfSquare(), ratio);
    ASSERT_EQ(d->PieceImages().size(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_TRUE(d->PieceImages()[i].toImage() == expected[i].toImage()) << "piece " << i;
}

INSTANTIATE_TEST_SUITE_P(Sides, ScaledBoard, ::testing::Values(800, 200));

QImage Pattern(int side, int seed) {
    QImage t(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t.setPixel(x, y, qRgb((x * 5 + seed) & 255, (y * 11 + seed) & 255, (x * y + seed) & 255));
    return t;
}

// The squares' textures and the frame at the board's ratio: every device pixel is the pixel of the
// picture resampled once at that ratio (from its rendition at twice the size), laid from the board's
// corner; no paint scales them again.
TEST(ScaledBoardTextures, TexturesAndFrameAreSampledOnceAtTheRatio) {
    struct Picture {
        QImage once, twice;
    };
    Picture pictures[3];
    for (int i = 0; i < 3; ++i) {
        pictures[i] = {Pattern(64, 40 + 70 * i), Pattern(128, 90 + 70 * i)};
        HighDensityPictures::Register(pictures[i].once, pictures[i].twice);
    }
    TChessBrd b;
    b.SetScalePieces(true);
    b.SetSquareLight(pictures[0].once);
    b.SetSquareDark(pictures[1].once);
    b.SetBorderBitmap(pictures[2].once);
    b.resize(416, 416);
    b.SetPosition("");
    const QImage canvas = CanvasOf(b);
    const TChessBrdPrivate* d = TChessBrdPrivate::get(b);
    const qreal ratio = d->Canvas().devicePixelRatio();
    const int B = b.SizeOfBorder(), S = b.SizeOfSquare();
    const auto check = [&](const QRect& logical, const Picture& picture, const char* what) {
        const QImage tile =
            SampleAtRatio(picture.once, picture.twice, ratio).toImage().convertToFormat(QImage::Format_RGB32);
        // Inside by a device pixel: the edges of a fractional ratio are shared with the neighbours.
        const QRect device = ToDevice(logical, ratio).adjusted(1, 1, -1, -1);
        int wrong = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                wrong += canvas.pixel(x, y) != tile.pixel(x % tile.width(), y % tile.height());
        EXPECT_EQ(wrong, 0) << what << " at ratio " << ratio;
    };
    check(QRect(B, B, S, S), pictures[0], "light square a8");
    check(QRect(B + 4 * S, B + 4 * S, S, S), pictures[0], "light square e4");
    check(QRect(B + S, B, S, S), pictures[1], "dark square b8");
    check(QRect(B + 6 * S, B + 7 * S, S, S), pictures[1], "dark square g1");
    check(QRect(2, 2, 8 * S, B - 4), pictures[2], "top of the frame");
    check(QRect(2, B, B - 4, 8 * S), pictures[2], "left of the frame");
}

// Off (the default), the board draws as it always has: switching on and off again gives the same
// pixels as a board that never scaled.
TEST(ScaledBoardOff, DrawsTodaysPicture) {
    TChessBrd plain, toggled;
    EXPECT_FALSE(plain.ScalePieces());
    for (TChessBrd* b : {&plain, &toggled})
        b->resize(800, 800);
    toggled.SetScalePieces(true);
    const QImage scaled = CanvasOf(toggled);
    toggled.SetScalePieces(false);
    const QImage off = CanvasOf(toggled), today = CanvasOf(plain);
    EXPECT_TRUE(off == today);
    EXPECT_FALSE(scaled == today);
    EXPECT_EQ(TChessBrdPrivate::get(toggled)->PieceImages()[0].deviceIndependentSize().toSize(),
              QSize(40, 40));
}

} // namespace

namespace {

// Off, on squares smaller than the cells, the pieces are scaled down into their squares at the
// program's ratio: the canvas differs from an empty board's only inside occupied squares, and a move
// redraws them as a full paint does.
TEST(ScaledBoardOff, PiecesLargerThanTheSquaresStayInThem) {
    TChessBrd b;
    b.SetEngineLink(nullptr);
    b.SetAnimateMoves(false);
    b.resize(300, 300);
    const QImage withPieces = CanvasOf(b);
    const qreal ratio = TChessBrdPrivate::get(b)->Canvas().devicePixelRatio();
    const int S = b.SizeOfSquare();
    ASSERT_LT(S, 40);
    const QString start = b.Position();
    b.SetPosition("");
    const QImage empty = CanvasOf(b);
    QRegion occupied;
    for (int n = 1; n <= 64; ++n)
        if (start.at(n - 1) != ' ')
            occupied +=
                ToDevice(QRect(TChessBrdPrivate::get(b)->SquareToPoint(ToSquare(n)), QSize(S, S)), ratio);
    int outside = 0;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            outside += withPieces.pixel(x, y) != empty.pixel(x, y) && !occupied.contains(QPoint(x, y));
    EXPECT_EQ(outside, 0) << "at ratio " << ratio;

    b.SetPosition(start);
    CanvasOf(b);
    ASSERT_TRUE(b.PerformMove(Square::G1, Square::F3));
    const QImage moved = TChessBrdPrivate::get(b)->Canvas().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(moved == CanvasOf(b)) << "at ratio " << ratio;
}

} // namespace
