// The optional hints: off, the board's pixels are those it always had; on, the last move's squares
// are tinted and the legal targets of the piece in hand carry dots (a ring round a piece to take).
#include "KeyboardFixture.h"
#include "board/ChessBrd_p.h"

#include <gtest/gtest.h>

using namespace Zugwerk;

namespace {

quint64 Fingerprint(const QImage& in) {
    const QImage img = in.convertToFormat(QImage::Format_RGB32);
    quint64 h = 1469598103934665603ull;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            h ^= (line[x] & 0xFFFFFFu);
            h *= 1099511628211ull;
        }
    }
    return h;
}

QImage Pattern(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(
                x, y,
                qRgb((x * 7 + seed * 31) % 256, (y * 5 + x * 3 + seed) % 256, (x * y + seed * 17) % 256));
    return img;
}

// The fingerprints of the board's picture after 1. e4 e5 2. Nf3, taken from a build without the hints: in
// the plain default look, and with textures, a frame picture, grid lines and White on top.
constexpr quint64 PlainLook = 0x2f7804eaf4604951ull;
constexpr quint64 TexturedLook = 0xb9a984bfb9dac910ull;

void Dress(TChessBrd& b, bool textured) {
    if (!textured)
        return;
    b.SetSquareLight(Pattern(37, 29, 1));
    b.SetSquareDark(Pattern(23, 41, 2));
    b.SetBorderBitmap(Pattern(50, 50, 3));
    b.SetBoardLines(true);
    b.SetWhiteOnTop(true);
}

TEST(BoardHints, OffTheBoardShowsTheSamePixelsAsBefore) {
    for (bool textured : {false, true}) {
        TChessBrd b;
        b.SetEngineLink(nullptr);
        b.SetAnimateMoves(false);
        EXPECT_FALSE(b.HighlightLastMove());
        EXPECT_FALSE(b.ShowLegalTargets());
        Dress(b, textured);
        b.PerformMove(Square::E2, Square::E4);
        b.PerformMove(Square::E7, Square::E5);
        b.PerformMove(Square::G1, Square::F3);
        b.Paint();
        EXPECT_EQ(Fingerprint(TChessBrdPrivate::get(b)->Canvas().toImage()),
                  textured ? TexturedLook : PlainLook);
    }
    // Played by keys and mouse, with pieces picked up, dragged and put back, the picture is the same.
    for (bool textured : {false, true}) {
        KeyboardFixture f;
        f.b.resize(368, 368);
        Dress(f.b, textured);
        f.Type("e2e4");
        f.PickAndDrop(Square::E7, Square::E5);
        f.WalkTo(Square::B1);
        f.Key(Qt::Key_Space);
        f.Key(Qt::Key_Escape);
        f.Press(f.Centre(Square::D2));
        f.Move(f.Centre(Square::D4));
        f.Release(f.Centre(Square::D2));
        f.Drag(Square::G1, Square::F3);
        EXPECT_EQ(Fingerprint(f.Canvas()), textured ? TexturedLook : PlainLook);
        f.b.Paint();
        EXPECT_EQ(Fingerprint(f.Canvas()), textured ? TexturedLook : PlainLook);
    }
}

const QRgb Red = qRgb(255, 0, 0) & 0xFFFFFFu, Blue = qRgb(0, 0, 255) & 0xFFFFFFu;

struct HintFixture : KeyboardFixture {
    HintFixture() {
        b.SetLastMoveColor(QColor(255, 0, 0));
        b.SetLegalTargetColor(QColor(0, 0, 255));
        b.SetHighlightLastMove(true);
        b.SetShowLegalTargets(true);
    }
    // A pixel in the square's corner, where no piece reaches, and one in its middle.
    QRgb Corner(Square sq) const { return CanvasPixel(sq, 1, 1); }
    QRgb Middle(Square sq) const { return CanvasPixel(sq, b.SizeOfSquare() / 2, b.SizeOfSquare() / 2); }
    // On the ring round a piece: the middle of the square's left edge.
    QRgb Ring(Square sq) const { return CanvasPixel(sq, 1, b.SizeOfSquare() / 2); }
};

TEST(BoardHints, LastMoveTintMovesWithEachMove) {
    HintFixture f;
    const QRgb e3 = f.Corner(Square::E3);
    f.Type("e2e4");
    EXPECT_EQ(f.Corner(Square::E2), Red);
    EXPECT_EQ(f.Corner(Square::E4), Red);
    EXPECT_EQ(f.Corner(Square::E3), e3);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->LastMoveFrom(), Square::E2);
    f.Drag(Square::E7, Square::E5);
    EXPECT_NE(f.Corner(Square::E2), Red);
    EXPECT_NE(f.Corner(Square::E4), Red);
    EXPECT_EQ(f.Corner(Square::E7), Red);
    EXPECT_EQ(f.Corner(Square::E5), Red);
    // A full repaint draws the same; a new position forgets the move.
    const QImage now = f.Canvas();
    f.b.Paint();
    EXPECT_EQ(f.Canvas(), now);
    f.b.SetPosition("init");
    EXPECT_NE(f.Corner(Square::E7), Red);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->LastMoveFrom(), Square::None);
}

TEST(BoardHints, DotsOnTheLegalTargetsOfThePieceInHand) {
    HintFixture f;
    const QRgb f3 = f.Middle(Square::F3);
    f.WalkTo(Square::G1);
    f.Key(Qt::Key_Space);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->MarkedTargets(), (std::vector<Square>{Square::F3, Square::H3}));
    EXPECT_EQ(f.Middle(Square::F3), Blue);
    EXPECT_EQ(f.Middle(Square::H3), Blue);
    EXPECT_NE(f.Middle(Square::G3), Blue);
    f.Key(Qt::Key_Escape);
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->MarkedTargets().empty());
    EXPECT_EQ(f.Middle(Square::F3), f3);

    // While the mouse drags, the same; a piece that can be taken gets a ring.
    f.Type("e2e4");
    f.Type("d7d5");
    f.Press(f.Centre(Square::E4));
    f.Move(f.Centre(Square::E5));
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->MarkedTargets(), (std::vector<Square>{Square::D5, Square::E5}));
    EXPECT_EQ(f.Ring(Square::D5), Blue);
    EXPECT_EQ(f.Middle(Square::E5), Blue);
    f.Release(f.Centre(Square::D5));
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->MarkedTargets().empty());
    EXPECT_NE(f.Ring(Square::D5), Blue);
    EXPECT_EQ(f.log.back(), "capture e4d5 p");

    // No targets while the engine thinks, since nothing would be taken.
    auto link = std::make_unique<ScriptedLink>();
    link->thinking = true;
    f.b.SetEngineLink(std::move(link));
    f.Press(f.Centre(Square::D8));
    f.Move(f.Centre(Square::D6));
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->MarkedTargets().empty());
    f.Release(f.Centre(Square::D6));
}

TEST(BoardHints, PublishedForFormFilesWithTheirDefaults) {
    TChessBrd b;
    EXPECT_EQ(b.property("HighlightLastMove"), QVariant(false));
    EXPECT_EQ(b.property("ShowLegalTargets"), QVariant(false));
    EXPECT_EQ(b.property("KeyboardPlay"), QVariant(true));
    EXPECT_EQ(b.property("LastMoveColor").value<QColor>(), b.LastMoveColor());
    // Both hint colours let the square's texture show through.
    EXPECT_LT(b.LastMoveColor().alpha(), 255);
    EXPECT_LT(b.LegalTargetColor().alpha(), 255);
    EXPECT_TRUE(b.setProperty("ShowLegalTargets", true));
    EXPECT_TRUE(b.setProperty("LegalTargetColor", QColor(1, 2, 3)));
    EXPECT_TRUE(b.ShowLegalTargets());
    EXPECT_EQ(b.LegalTargetColor(), QColor(1, 2, 3));
    EXPECT_TRUE(b.setProperty("KeyboardPlay", false));
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
}

TEST(BoardHints, TurnedOffTheBoardIsAsWithout) {
    HintFixture f;
    f.Type("e2e4");
    f.WalkTo(Square::G8);
    f.b.SetHighlightLastMove(false);
    f.b.SetShowLegalTargets(false);
    InputFixture plain;
    plain.b.PerformMove(Square::E2, Square::E4);
    plain.b.Paint();
    EXPECT_EQ(f.Canvas(), plain.Canvas());
}

} // namespace
