// The layer under the pieces (frame, coordinates, squares, lines) is drawn once and copied by every full
// paint: after any change of what it shows, a painted board looks exactly like a new board made with
// that setting, and the move hints lie over it as over squares drawn anew.
#include "board/ChessBrd_p.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

using namespace Zugwerk;

namespace {

QImage Texture(int seed) {
    QImage t(48, 40, QImage::Format_RGB32);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.setPixel(x, y, qRgb((x * 9 + seed) & 255, (y * 7 + seed) & 255, (x + y + seed) & 255));
    return t;
}

// A board with every part of the layer showing: textures, frame picture, coordinates on all sides, lines.
void Dress(TChessBrd& b) {
    b.resize(416, 416);
    b.SetSquareLight(Texture(10));
    b.SetSquareDark(Texture(120));
    b.SetBorderBitmap(Texture(200));
    b.SetDisplayCoords(
        CoordSet{DisplayCoords::West, DisplayCoords::East, DisplayCoords::North, DisplayCoords::South});
    b.SetBoardLines(true);
}

QImage CanvasOf(TChessBrd& b) {
    b.Paint();
    return TChessBrdPrivate::get(b)->Canvas().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Change {
    const char* name;
    std::function<void(TChessBrd&)> apply;
};

TEST(BoardLayer, EveryChangeOfTheLayerShowsAtTheNextPaint) {
    const Change changes[] = {
        {"light texture", [](TChessBrd& b) { b.SetSquareLight(Texture(77)); }},
        {"dark texture removed", [](TChessBrd& b) { b.SetSquareDark(QImage()); }},
        {"dark colour without texture",
         [](TChessBrd& b) {
             b.SetSquareDark(QImage());
             b.SetSquareColorDark(QColor(20, 90, 40));
         }},
        {"frame picture", [](TChessBrd& b) { b.SetBorderBitmap(Texture(33)); }},
        {"frame colour without picture",
         [](TChessBrd& b) {
             b.SetBorderBitmap(QImage());
             b.SetBorderColor(QColor(90, 20, 20));
         }},
        {"coordinate colour",
         [](TChessBrd& b) {
             TBoardFont font = b.CoordFont();
             font.Color = Qt::yellow;
             b.SetCoordFont(font);
         }},
        {"coordinate size",
         [](TChessBrd& b) {
             TBoardFont font = b.CoordFont();
             font.Font.setPointSize(11);
             b.SetCoordFont(font);
         }},
        {"coordinates on one side", [](TChessBrd& b) { b.SetDisplayCoords(CoordSet{DisplayCoords::North}); }},
        {"line colour", [](TChessBrd& b) { b.SetLineStyle(QPen(Qt::red)); }},
        {"line width", [](TChessBrd& b) { b.SetLineStyle(QPen(Qt::black, 3)); }},
        {"no lines", [](TChessBrd& b) { b.SetBoardLines(false); }},
        {"white on top", [](TChessBrd& b) { b.SetWhiteOnTop(true); }},
        {"border size",
         [](TChessBrd& b) {
             b.SetSizeOfBorder(10);
             b.resize(416, 416); // the setter sizes the control by its current squares
         }},
        {"board size", [](TChessBrd& b) { b.resize(300, 300); }},
        {"scaled pieces", [](TChessBrd& b) { b.SetScalePieces(true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TChessBrd changed, fresh;
        Dress(changed);
        const QImage before = CanvasOf(changed);
        change.apply(changed);
        Dress(fresh);
        change.apply(fresh);
        const QImage after = CanvasOf(changed);
        EXPECT_FALSE(after == before);
        EXPECT_TRUE(after == CanvasOf(fresh));
    }
}

// Hints come and go over the copied layer: a tinted last move, the legal targets of a piece in hand,
// and after a new game none of them, with the lines over the hinted squares as over every other square.
TEST(BoardLayer, HintsComeAndGoOverTheLayer) {
    TChessBrd b, plain;
    for (TChessBrd* board : {&b, &plain}) {
        Dress(*board);
        board->SetEngineLink(nullptr);
        board->SetAnimateMoves(false);
        board->SetHighlightLastMove(true);
        board->SetShowLegalTargets(true);
        board->SetLineStyle(QPen(QColor(255, 0, 0, 128)));
    }
    const QImage start = CanvasOf(plain);
    ASSERT_TRUE(b.PerformMove(Square::E2, Square::E4));
    TChessBrdPrivate::get(b)->MarkTargetsOf(Square::G8);
    const QImage hinted = CanvasOf(b);
    EXPECT_FALSE(hinted == start);
    // The same squares drawn one by one, as a move draws them, give the same picture as the full paint.
    TChessBrdPrivate::get(b)->m_needsFullPaint = true;
    b.DrawSquares();
    b.DrawPieces();
    const QImage drawnBySquares =
        TChessBrdPrivate::get(b)->Canvas().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(drawnBySquares == hinted);
    TChessBrdPrivate::get(b)->MarkTargetsOf(Square::None);
    b.NewGame();
    EXPECT_TRUE(CanvasOf(b) == start);
}

} // namespace
