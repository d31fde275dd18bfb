// Playing by keys: the cursor, picking up and putting down, typed moves, Escape and Backspace, the
// engine thinking, and a whole game whose events and position equal the same game dragged.
#include "KeyboardFixture.h"
#include "board/ChessBrd_p.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Zugwerk;

namespace {

// Initial lists the 64 squares from a8 along each rank down to h1: Black's two ranks, 32 empty
// squares, then White's two ranks. Tests compare Position() with it to show that nothing on the
// board moved.
const QString Initial = "rnbqkbnrpppppppp" + QString(32, ' ') + "PPPPPPPPRNBQKBNR";

// One move of ShortGame, and which way the keyboard side enters it.
struct GameMove {
    // Coordinate notation; a fifth letter names the promotion piece, as in "e7e8n".
    const char* move;
    bool typed; // typed letters and Enter, or cursor walk and Space twice
};

// Two castlings, an en-passant capture and a promotion to a knight.
const std::vector<GameMove> ShortGame = {
    {"e2e4", true},  {"g8f6", false}, {"e4e5", false}, {"g7g6", true},  {"g1f3", false},
    {"f8g7", false}, {"f1e2", true},  {"e8g8", false}, {"e1g1", true},  {"d7d5", false},
    {"e5d6", false}, {"b8c6", true},  {"d6e7", true},  {"a7a6", false}, {"e7e8n", true},
};

// The keyboard side alternates typed and walked moves, while the drag side plays every move with
// the mouse; both must end in the same position and the same host events.
TEST(BoardKeyboard, ShortGameByKeysEqualsTheSameGameDragged) {
    // The fixture gets the flag as its argument, and the comparison must hold for both settings.
    for (bool withEngine : {false, true}) {
        KeyboardFixture keys(withEngine);
        KeyboardFixture drag(withEngine);
        drag.promoteTo = 'n'; // a drag cannot name the piece: the host's handler does
        for (const GameMove& m : ShortGame) {
            const std::string text = m.move;
            // Only the first four letters are read, so for "e7e8n" the drag side drops the "n" and
            // gets its knight from promoteTo instead.
            const Square from = Sq(text.substr(0, 2)), to = Sq(text.substr(2, 2));
            if (m.typed)
                keys.Type(m.move);
            else
                keys.PickAndDrop(from, to);
            drag.Drag(from, to);
            // Stops at the first move where the two boards part, naming that move.
            ASSERT_EQ(keys.b.Position(), drag.b.Position()) << m.move;
        }
        // The whole logs must match, not only the tail checked below.
        EXPECT_EQ(keys.log, drag.log);
        // Every completed move logs "legal" first; castling, capture and promotion add a second
        // line. e5d6 is the en-passant capture and still reports the pawn "p", and "legal e7e8"
        // leaves out the promotion letter that the following line names.
        const std::vector<std::string> expected = {
            "legal e8g8", "castle e8g8",    "legal e1g1",      "castle e1g1", "legal d7d5",
            "legal e5d6", "capture e5d6 p", "legal b8c6",      "legal d6e7",  "capture d6e7 p",
            "legal a7a6", "legal e7e8",     "promotion e7e8 n"};
        // Takes the last thirteen entries; the cast keeps the iterator arithmetic signed.
        EXPECT_EQ(std::vector<std::string>(keys.log.end() - long(expected.size()), keys.log.end()), expected);
        // Board() is indexed from zero while ToInt counts squares from one; the capital N is a
        // white knight.
        EXPECT_EQ(keys.b.Board()[ToInt(Square::E8) - 1], 'N');
        EXPECT_EQ(keys.b.WhiteToMove(), drag.b.WhiteToMove());
        // Fifteen plies end with White's eighth move, so the count stands at 8 with Black to move.
        EXPECT_EQ(keys.b.CurrentMove(), 8);
        EXPECT_EQ(keys.b.CastlingAllowed(), drag.b.CastlingAllowed());
        EXPECT_EQ(keys.b.EnPassant(), drag.b.EnPassant());
        // The typed knight was for that move; the dragged one came from the handler and stays.
        EXPECT_EQ(keys.b.PromotionPiece(), 'q');
        EXPECT_EQ(drag.b.PromotionPiece(), 'n');
        // After the last move nothing is left in hand or half typed.
        EXPECT_EQ(TChessBrdPrivate::get(keys.b)->PickedUpSquare(), Square::None);
        EXPECT_TRUE(TChessBrdPrivate::get(keys.b)->TypedMove().isEmpty());
    }
}

TEST(BoardKeyboard, KeyboardMovesSlideWhenAnimatedAndChangeNoPixelWhilePickedUp) {
    KeyboardFixture f;
    // Taken before the pick-up, so the comparison below shows that lifting a piece changes no
    // canvas pixel.
    const QImage before = f.Canvas();
    f.WalkTo(Square::G1);
    f.Key(Qt::Key_Space);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->PickedUpSquare(), Square::G1);
    // The piece stays on its square; the mark lies over the picture, not in it.
    EXPECT_EQ(f.Canvas(), before);
    // The screen differs from the canvas only because the pick-up mark is drawn over the canvas.
    EXPECT_NE(f.ScreenPixel(Square::G1, 5, 20), f.CanvasPixel(Square::G1, 5, 20));
    // Read before the move, so a larger count afterwards shows that the keyboard move was
    // animated.
    const long long frames = TChessBrdPrivate::get(f.b)->AnimationFrameCount();
    f.WalkTo(Square::F3);
    // Return puts the piece down on the cursor's square, just as a second Space does.
    f.Key(Qt::Key_Return);
    // Picking up logs nothing; only the completed move is reported.
    EXPECT_EQ(f.log, (std::vector<std::string>{"legal g1f3"}));
    EXPECT_GT(TChessBrdPrivate::get(f.b)->AnimationFrameCount(), frames);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->PickedUpSquare(), Square::None);
}

// Ways a piece in hand goes back, and keys that make no move.
struct UnmadeKeys {
    // Used both as the test's name suffix and by PrintTo.
    const char* name;
    std::function<void(KeyboardFixture&)> keys;
    // The host events these keys must produce; an empty list means the host hears nothing.
    std::vector<std::string> log;
    friend void PrintTo(const UnmadeKeys& k, std::ostream* os) { *os << k.name; }
};

class BoardKeyboardUnmade : public ::testing::TestWithParam<UnmadeKeys> {};

// Whatever the keys do, the position, the side to move, the empty hand and every canvas pixel must
// end as they began.
TEST_P(BoardKeyboardUnmade, LeavesThePositionAlone) {
    KeyboardFixture f;
    const QImage before = f.Canvas();
    GetParam().keys(f);
    EXPECT_EQ(f.log, GetParam().log);
    EXPECT_EQ(f.b.Position(), Initial);
    EXPECT_TRUE(f.b.WhiteToMove());
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->PickedUpSquare(), Square::None);
    EXPECT_EQ(f.Canvas(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoardKeyboardUnmade,
    ::testing::Values(UnmadeKeys{"EscapePutsBack",
                                 [](KeyboardFixture& f) {
                                     // The cursor walk to e4 only moves the cursor; Escape then
                                     // returns the piece and reports "illegal" with the pick-up
                                     // square.
                                     f.WalkTo(Square::E2);
                                     f.Key(Qt::Key_Space);
                                     f.WalkTo(Square::E4);
                                     f.Key(Qt::Key_Escape);
                                 },
                                 {"illegal e2"}},
                      UnmadeKeys{"IllegalTargetPutsBack",
                                 [](KeyboardFixture& f) { f.PickAndDrop(Square::E2, Square::E5); },
                                 {"illegal e2"}},
                      UnmadeKeys{"BackOnItsOwnSquare",
                                 [](KeyboardFixture& f) { f.PickAndDrop(Square::E2, Square::E2); },
                                 {}},
                      UnmadeKeys{"OpponentsPieceIsNotPickedUp",
                                 [](KeyboardFixture& f) {
                                     // A black piece with White to move is refused at pick-up, so
                                     // Space leaves the hand empty.
                                     f.WalkTo(Square::E7);
                                     f.Key(Qt::Key_Space);
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->PickedUpSquare(), Square::None);
                                 },
                                 {}},
                      UnmadeKeys{"EmptySquareIsNotPickedUp",
                                 [](KeyboardFixture& f) {
                                     // Return on an empty square has nothing to lift and logs
                                     // nothing.
                                     f.WalkTo(Square::E4);
                                     f.Key(Qt::Key_Return);
                                 },
                                 {}},
                      UnmadeKeys{"FocusLeavingPutsBackSilently",
                                 [](KeyboardFixture& f) {
                                     f.WalkTo(Square::B1);
                                     f.Key(Qt::Key_Space);
                                     // A Tab focus change away from the board.
                                     f.other->setFocus(Qt::TabFocusReason);
                                 },
                                 {}}, // silently: the host never heard of the pick-up
                      UnmadeKeys{"ClickPutsBack",
                                 [](KeyboardFixture& f) {
                                     f.WalkTo(Square::B1);
                                     f.Key(Qt::Key_Space);
                                     // The click cancels the pick-up, hides the cursor and leaves
                                     // it on the clicked square.
                                     f.Press(f.Centre(Square::E4));
                                     f.Release(f.Centre(Square::E4));
                                     EXPECT_FALSE(TChessBrdPrivate::get(f.b)->CursorShown());
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->CursorSquare(), Square::E4);
                                 },
                                 {"illegal b1"}},
                      UnmadeKeys{"EscapeClearsTypedLetters",
                                 [](KeyboardFixture& f) {
                                     // keyClicks sends the letters without Enter, so they stay
                                     // pending.
                                     QTest::keyClicks(&f.b, "e2e4");
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "e2e4");
                                     f.Key(Qt::Key_Escape);
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "");
                                     // Enter now picks up the rook under the cursor, and Escape puts it back.
                                     f.Key(Qt::Key_Return);
                                     // The cursor still starts on a1, so the rook lifted there is
                                     // reported as "illegal a1".
                                     f.Key(Qt::Key_Escape);
                                 },
                                 {"illegal a1"}},
                      UnmadeKeys{"BackspaceTakesTheLastLetter",
                                 [](KeyboardFixture& f) {
                                     QTest::keyClicks(&f.b, "e2e4");
                                     f.Key(Qt::Key_Backspace);
                                     // Two Backspaces remove "e4", leaving the from-square.
                                     f.Key(Qt::Key_Backspace);
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "e2");
                                     // Of "9ue5", the 9 and the u are dropped and e5 is appended.
                                     QTest::keyClicks(&f.b, "9ue5"); // letters that fit no notation are not taken
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "e2e5");
                                     // Enter submits e2e5, which is illegal; the event names only
                                     // the from-square.
                                     f.Key(Qt::Key_Return);
                                 },
                                 {"illegal e2"}},
                      UnmadeKeys{"NamedPieceOnAMoveThatIsNoPromotion",
                                 [](KeyboardFixture& f) { f.Type("g1f3n"); },
                                 {"illegal g1"}},
                      UnmadeKeys{"IncompleteTypedMove",
                                 [](KeyboardFixture& f) {
                                     // Enter on three letters discards them without any event.
                                     f.Type("e2e");
                                     EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "");
                                 },
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape is left unaccepted when nothing is pending, so Qt passes it on to the parent widget,
// while arrow keys are always consumed.
TEST(BoardKeyboard, EscapeWithNothingToCancelIsLeftToTheWindow) {
    KeyboardFixture f;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f.b, &escape);
    EXPECT_FALSE(escape.isAccepted());
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&f.b, &left);
    EXPECT_TRUE(left.isAccepted());
}

TEST(BoardKeyboard, WhileThinkingKeysMoveTheCursorButMakeNoMove) {
    KeyboardFixture f;
    auto link = std::make_unique<ScriptedLink>();
    // The reference is taken before the link is moved into the board, since link is empty
    // afterwards.
    ScriptedLink& engine = *link;
    f.b.SetEngineLink(std::move(link));
    engine.thinking = true;
    // The cursor still follows the keys, but nothing is lifted.
    f.PickAndDrop(Square::E2, Square::E4);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->CursorSquare(), Square::E4);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->PickedUpSquare(), Square::None);
    f.Type("g1f3");
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->TypedMove(), "g1f3"); // kept for when the engine is done
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.b.Position(), Initial);
    engine.thinking = false;
    // Key_Enter submits the kept letters once the engine is done, like Return.
    f.Key(Qt::Key_Enter);
    EXPECT_EQ(f.log, (std::vector<std::string>{"legal g1f3"}));
}

// One arrow-key case: board orientation, starting square, key, and the square expected after it.
struct CursorStep {
    bool whiteOnTop;
    Square start;
    Qt::Key key;
    Square expected;
    // Labels each case in the test output.
    friend void PrintTo(const CursorStep& s, std::ostream* os) {
        *os << (s.whiteOnTop ? "top " : "bottom ") << SquareName(s.start) << " key " << s.key;
    }
};

class BoardKeyboardCursor : public ::testing::TestWithParam<CursorStep> {};

TEST_P(BoardKeyboardCursor, ArrowsGoInScreenDirections) {
    const CursorStep& s = GetParam();
    KeyboardFixture f;
    f.b.SetWhiteOnTop(s.whiteOnTop);
    // Sets the start square directly through the private interface instead of walking there.
    TChessBrdPrivate::get(f.b)->SetCursorSquare(s.start);
    f.Key(s.key);
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->CursorSquare(), s.expected);
    // The drawn cursor is there: a black outer and a white inner frame over the square.
    EXPECT_EQ(f.ScreenPixel(s.expected, 0, 0), qRgb(0, 0, 0) & 0xFFFFFFu);
    EXPECT_EQ(f.ScreenPixel(s.expected, 1, 5), qRgb(255, 255, 255) & 0xFFFFFFu);
    // The square the cursor left shows the bare canvas again, so the cursor frame leaves no trace.
    if (s.expected != s.start)
        EXPECT_EQ(f.ScreenPixel(s.start, 1, 5), f.CanvasPixel(s.start, 1, 5));
}

// Keys follow the screen, not the files and ranks: with White on top, Up goes toward rank 1 and
// Home toward the h-file. The Page keys jump to the screen's top or bottom edge, which is why
// PageUp normal and PageDown turned both reach e8. At an edge the cursor stays put.
INSTANTIATE_TEST_SUITE_P(Steps, BoardKeyboardCursor,
                         ::testing::Values(CursorStep{false, Square::E2, Qt::Key_Up, Square::E3},
                                           CursorStep{false, Square::E2, Qt::Key_Down, Square::E1},
                                           CursorStep{false, Square::E2, Qt::Key_Left, Square::D2},
                                           CursorStep{false, Square::E2, Qt::Key_Right, Square::F2},
                                           CursorStep{false, Square::E2, Qt::Key_Home, Square::A2},
                                           CursorStep{false, Square::E2, Qt::Key_End, Square::H2},
                                           CursorStep{false, Square::E2, Qt::Key_PageUp, Square::E8},
                                           CursorStep{false, Square::A1, Qt::Key_Left, Square::A1},
                                           CursorStep{false, Square::A1, Qt::Key_Down, Square::A1},
                                           CursorStep{true, Square::E2, Qt::Key_Up, Square::E1},
                                           CursorStep{true, Square::E2, Qt::Key_Down, Square::E3},
                                           CursorStep{true, Square::E2, Qt::Key_Left, Square::F2},
                                           CursorStep{true, Square::E2, Qt::Key_Right, Square::D2},
                                           CursorStep{true, Square::E2, Qt::Key_Home, Square::H2},
                                           CursorStep{true, Square::E2, Qt::Key_End, Square::A2},
                                           CursorStep{true, Square::E2, Qt::Key_PageDown, Square::E8},
                                           CursorStep{true, Square::H8, Qt::Key_Down, Square::H8}));

TEST(BoardKeyboard, CursorShowsForKeyboardFocusOnlyAndLeavesWithIt) {
    KeyboardFixture f;
    // The canvas corner of a1, the cursor's starting square, without any overlay.
    const QRgb plain = f.CanvasPixel(Square::A1, 0, 0);
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->CursorShown()); // focused by Tab
    EXPECT_NE(f.ScreenPixel(Square::A1, 0, 0), plain);
    f.other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->CursorShown());
    // With the cursor hidden the screen is exactly the canvas.
    EXPECT_EQ(f.Screen(), f.CanvasRgb());
    // A click gives the focus without the cursor, until a key is used.
    f.b.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(f.b.hasFocus());
    EXPECT_FALSE(TChessBrdPrivate::get(f.b)->CursorShown());
    EXPECT_EQ(f.Screen(), f.CanvasRgb());
    // The first key both shows the cursor and moves it, from a1 to b1.
    f.Key(Qt::Key_Right);
    EXPECT_TRUE(TChessBrdPrivate::get(f.b)->CursorShown());
    EXPECT_EQ(TChessBrdPrivate::get(f.b)->CursorSquare(), Square::B1);
    // Tab goes on to the next control, so the board never traps the focus.
    QTest::keyClick(&f.window, Qt::Key_Tab);
    // Tab is passed on to focus the next control in the window.
    EXPECT_FALSE(f.b.hasFocus());
}

TEST(BoardKeyboard, KeyboardPlayOffTakesNoFocusAndNoKeys) {
    KeyboardFixture f;
    // Turning keyboard play off also drops the focus the fixture gave.
    f.b.SetKeyboardPlay(false);
    EXPECT_FALSE(f.b.hasFocus());
    EXPECT_EQ(f.b.focusPolicy(), Qt::NoFocus);
    // Keys sent straight to the widget still make no move.
    QTest::keyClicks(&f.b, "e2e4");
    f.Key(Qt::Key_Return);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.b.Position(), Initial);
}

} // namespace
