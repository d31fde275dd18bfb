// The board's NOTIFY signals: every property that changes has one, and it fires once for each real
// change, whichever path made it (a setter, a move, a new game, a position, a resize), never for a
// value that stays.
#include "board/ChessBrd.h"

#include <QApplication>
#include <QImage>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

using namespace Zugwerk;

namespace {

// The board every case starts from: no engine link and no animated moves.
struct Board : TChessBrd {
    Board() {
        SetEngineLink(nullptr);
        SetAnimateMoves(false);
    }
};

// Stops at the first refused move and returns false, so later moves are not tried. The from-square
// is named from the start of each string and the to-square from its third character on, so "e2e4"
// gives E2 and E4.
bool Play(TChessBrd& b, std::initializer_list<const char*> moves) {
    for (const char* m : moves)
        if (!b.PerformMove(SquareNamed(m), SquareNamed(m + 2)))
            return false;
    return true;
}

// A spy on the NOTIFY signal the meta-object names for the property, so the table checks the wiring too.
std::unique_ptr<QSignalSpy> SpyOnNotify(QObject& object, const char* property) {
    // An unknown name makes indexOfProperty return -1, and property(-1) is an invalid
    // QMetaProperty without a notify signal. So a misspelt property and one lacking NOTIFY both
    // give nullptr, which the test reports as a failure.
    const QMetaObject* mo = object.metaObject();
    const QMetaProperty p = mo->property(mo->indexOfProperty(property));
    if (!p.hasNotifySignal())
        return nullptr;
    return std::make_unique<QSignalSpy>(&object, p.notifySignal());
}

// One action on a fresh board and how many times the property's NOTIFY signal must fire because of
// it.
struct NotifyCase {
    const char* property;
    const char* action;
    std::function<void(TChessBrd&)> act;
    int expected;
};

// Lets gtest name a failing parameter by its property and action instead of dumping its bytes.
void PrintTo(const NotifyCase& c, std::ostream* os) {
    *os << c.property << ": " << c.action;
}

// Each count is traced from the starting position, where no en passant square is set and all four
// castling rights are held.
const NotifyCase kCases[] = {
    {"EnPassant", "a double step", [](TChessBrd& b) { ASSERT_TRUE(Play(b, {"e2e4"})); }, 1},
    {"EnPassant", "a knight's move", [](TChessBrd& b) { ASSERT_TRUE(Play(b, {"g1f3"})); }, 0},
    {"EnPassant", "two double steps",
     [](TChessBrd& b) {
         // e2e4 sets E3 and e7e5 replaces it with E6: two changes.
         ASSERT_TRUE(Play(b, {"e2e4", "e7e5"}));
     },
     2},
    {"EnPassant", "a double step answered by a knight",
     [](TChessBrd& b) {
         // e2e4 sets E3 and the knight's move clears it: two changes.
         ASSERT_TRUE(Play(b, {"e2e4", "g8f6"}));
     },
     2},
    {"EnPassant", "a double step, then a new game",
     [](TChessBrd& b) {
         // The double step sets E3 and the new game clears it.
         ASSERT_TRUE(Play(b, {"e2e4"}));
         b.NewGame();
     },
     2},
    {"EnPassant", "a refused move", [](TChessBrd& b) { EXPECT_FALSE(b.PerformMove(Square::E2, Square::E5)); },
     0},
    {"EnPassant", "writing None (ignored)", [](TChessBrd& b) { b.SetEnPassant(Square::None); }, 0},
    {"EnPassant", "a double step, then the same position written",
     [](TChessBrd& b) {
         // Writing back the position just read leaves E3 as it is, so only the double step counts.
         ASSERT_TRUE(Play(b, {"e2e4"}));
         b.SetPosition(b.Position());
     },
     1},
    {"CastlingAllowed", "the king steps",
     [](TChessBrd& b) {
         // Only the king's step changes the rights; the pawn moves before it do not.
         ASSERT_TRUE(Play(b, {"e2e4", "e7e5", "e1e2"}));
     },
     1},
    {"CastlingAllowed", "the king steps, then a new game",
     [](TChessBrd& b) {
         ASSERT_TRUE(Play(b, {"e2e4", "e7e5", "e1e2"}));
         b.NewGame();
     },
     2},
    {"CastlingAllowed", "the king steps back and forth",
     [](TChessBrd& b) {
         // e1e2 drops White's rights and e8e7 drops Black's; stepping back to e1 restores none, so
         // there is no third change.
         ASSERT_TRUE(Play(b, {"e2e4", "e7e5", "e1e2", "e8e7", "e2e1"}));
     },
     2},
    {"CastlingAllowed", "pawn moves only",
     [](TChessBrd& b) {
         ASSERT_TRUE(Play(b, {"e2e4", "e7e5"}));
     },
     0},
    {"CastlingAllowed", "written with one right",
     [](TChessBrd& b) { b.SetCastlingAllowed(CastleSet{CanStillCastle::WhiteKingSide}); }, 1},
    {"CastlingAllowed", "written with the rights it has",
     [](TChessBrd& b) { b.SetCastlingAllowed(AllCastlingRights); }, 0},
    {"CastlingAllowed", "written through the property with a bit outside the four",
     [](TChessBrd& b) { b.setProperty("CastlingAllowed", 16); }, 0},
    {"SizeOfSquare", "written", [](TChessBrd& b) { b.SetSizeOfSquare(30); }, 1},
    {"SizeOfSquare", "written with its value", [](TChessBrd& b) { b.SetSizeOfSquare(b.SizeOfSquare()); }, 0},
    {"SizeOfSquare", "written beyond the largest, twice",
     [](TChessBrd& b) {
         // Both writes end at the same kept size, so only the first changes it.
         b.SetSizeOfSquare(TChessBrd::MaxSquareSize + 1);
         b.SetSizeOfSquare(TChessBrd::MaxSquareSize + 2);
     },
     1},
    {"WhiteToMove", "written twice with the same side",
     [](TChessBrd& b) {
         // White moves first, so the first write changes the side and the second repeats it.
         b.SetWhiteToMove(false);
         b.SetWhiteToMove(false);
     },
     1},
    {"WhiteOnTop", "the board turned round twice",
     [](TChessBrd& b) {
         // Each turn flips the side on top, so each one is a change.
         b.TurnBoard();
         b.TurnBoard();
     },
     2},
    {"LineStyle", "its width written", [](TChessBrd& b) { b.setProperty("LineStyleWidth", 3); }, 1},
    {"LineStyleColor", "a new pen of another colour and width",
     [](TChessBrd& b) { b.SetLineStyle(QPen(Qt::red, 4)); }, 1},
    {"LineStylePattern", "the pattern it has",
     [](TChessBrd& b) { b.setProperty("LineStylePattern", b.property("LineStylePattern")); }, 0},
    {"CoordFont", "colour and size written at once",
     [](TChessBrd& b) {
         // Colour and size arrive in one write, so the signal fires once, not once per field.
         TBoardFont f = b.CoordFont();
         f.Color = Qt::red;
         f.Font.setPixelSize(17);
         b.SetCoordFont(f);
     },
     1},
    {"CoordFontColor", "the colour written",
     [](TChessBrd& b) { b.setProperty("CoordFontColor", QColor(Qt::blue)); }, 1},
    {"SearchDepth", "beyond the deepest, twice",
     [](TChessBrd& b) {
         // Both depths end at the same kept value, so the second write is no change.
         b.SetSearchDepth(20);
         b.SetSearchDepth(30);
     },
     1},
    {"ResizeMinSize", "above the largest (kept at it)",
     [](TChessBrd& b) { b.SetResizeMinSize(b.ResizeMaxSize() + 100); }, 1},
    {"DragCursor", "a value that is no cursor shape",
     [](TChessBrd& b) { b.SetDragCursor(Qt::CursorShape(999)); }, 0},
    {"DragMode", "automatic", [](TChessBrd& b) { b.SetDragMode(TChessBrd::dmAutomatic); }, 1},
    {"BorderBitmap", "a picture, then the same picture again",
     [](TChessBrd& b) {
         // The copy is another object with the same pixels; the count of 1 shows pictures compare
         // by content.
         QImage tile(4, 4, QImage::Format_RGB32);
         tile.fill(Qt::darkGreen);
         b.SetBorderBitmap(tile);
         b.SetBorderBitmap(tile.copy());
     },
     1},
    {"CustomPieceSet", "a picture of the wrong shape (refused)",
     [](TChessBrd& b) { b.SetCustomPieceSet(QImage(7, 7, QImage::Format_RGB32)); }, 0},
    {"ScalePieces", "on, then on again",
     [](TChessBrd& b) {
         // The second write repeats the value, so it is silent.
         b.SetScalePieces(true);
         b.SetScalePieces(true);
     },
     1},
    {"ComputerPlaysBlack", "on", [](TChessBrd& b) { b.SetComputerPlaysBlack(true); }, 1},
    {"CustomEngine", "on", [](TChessBrd& b) { b.SetCustomEngine(true); }, 1},
    {"KeyboardPlay", "off", [](TChessBrd& b) { b.SetKeyboardPlay(false); }, 1},
    {"ThinkingPriority", "a level that is none (ignored)",
     [](TChessBrd& b) { b.setProperty("ThinkingPriority", 42); }, 0},
};

// Runs FiresOncePerRealChange once for each entry of kCases.
class BoardNotify : public testing::TestWithParam<NotifyCase> {};

TEST_P(BoardNotify, FiresOncePerRealChange) {
    const NotifyCase& c = GetParam();
    Board b;
    // Spies before the action, so every emission the action causes is counted.
    const auto spy = SpyOnNotify(b, c.property);
    ASSERT_TRUE(spy) << c.property << " has no NOTIFY signal";
    c.act(b);
    EXPECT_EQ(spy->count(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, BoardNotify, testing::ValuesIn(kCases));

// The signal carries the new value where it has a parameter.
TEST(BoardNotifyValues, CarryTheValueJustTaken) {
    // Signals are taken by pointer-to-member here, since their arguments are read and not just
    // counted.
    Board b;
    QSignalSpy enPassant(&b, &TChessBrd::enPassantChanged);
    QSignalSpy castling(&b, &TChessBrd::castlingAllowedChanged);
    ASSERT_TRUE(Play(b, {"e2e4", "e7e5", "e1e2"}));
    // E3 after e2e4, E6 after e7e5, then None after the king's step, which is no double step.
    ASSERT_EQ(enPassant.count(), 3);
    EXPECT_EQ(enPassant.at(0).at(0).value<TChessBrd::EnPassantSquare>(), TChessBrd::E3);
    EXPECT_EQ(enPassant.at(1).at(0).value<TChessBrd::EnPassantSquare>(), TChessBrd::E6);
    EXPECT_EQ(enPassant.at(2).at(0).value<TChessBrd::EnPassantSquare>(), TChessBrd::None);
    ASSERT_EQ(castling.count(), 1);
    // After e1e2 White has lost both rights, leaving Black's two.
    EXPECT_EQ(castling.at(0).at(0).value<TChessBrd::CastleFlags>(),
              TChessBrd::CastleFlags(TChessBrd::BlackKingSide | TChessBrd::BlackQueenSide));
}

// Writing a property the value it has is silent for every property, whatever its type: the pictures,
// pens and fonts compare by value, not by object.
TEST(BoardNotifyValues, WritingTheValueAPropertyHasIsSilent) {
    Board b;
    const QMetaObject* mo = b.metaObject();
    // Starting at propertyOffset skips the properties inherited from QWidget and its bases.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isWritable())
            continue;
        ASSERT_TRUE(p.hasNotifySignal()) << p.name();
        QSignalSpy spy(&b, p.notifySignal());
        // Each written property must accept its own value back and emit nothing.
        EXPECT_TRUE(p.write(&b, p.read(&b))) << p.name();
        EXPECT_EQ(spy.count(), 0) << p.name();
    }
}

// The layout gives the board more room: its squares grow, and SizeOfSquare says so once per new size.
TEST(BoardNotifyValues, SizeOfSquareFollowsTheLayout) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the layout hands the board the whole window, so a larger window always gives
    // it more room.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* b = new Board;
    layout->addWidget(b);
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Waits for the first layout pass to move the size off 40 before measuring.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->SizeOfSquare() != 40; }, 5000));
    const int before = b->SizeOfSquare();
    QSignalSpy spy(b, &TChessBrd::sizeOfSquareChanged);
    window.resize(500, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->SizeOfSquare() > before; }, 5000));
    // Lets any pending resize work run, so a second emission would be counted before the check.
    QApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    // The signal's argument is the size the board now reports.
    EXPECT_EQ(spy.at(0).at(0).toInt(), b->SizeOfSquare());
}

} // namespace
